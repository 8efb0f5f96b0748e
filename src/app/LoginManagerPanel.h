#pragma once

#include <QFrame>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct TOptions;

// The character manager "loginmanager": the list of stored characters, and the form that adds
// one or deletes the selected one.
class LoginManagerPanel : public QFrame {
    Q_OBJECT

public:
    // `cities` are the eight city labels offered for a new character.
    LoginManagerPanel(TOptions &options, const QStringList &cities, QWidget *parent = nullptr);

    // Rebuilds the list from the record.
    void refr();
    // Selects the first city label, as opening the panel does.
    void selectFirstCity();

Q_SIGNALS:
    // A character was added or deleted; the list is already rebuilt.
    void charactersChanged();

private:
    TOptions &m_options;
};
