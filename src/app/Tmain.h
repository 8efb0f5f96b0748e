#pragma once

#include "app/ConfigFiles.h"
#include "app/StoredState.h"

#include <QMainWindow>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>

class HotkeyHook;

// The main window. Its creation runs the start-up sequence (settings record, lists, text files,
// hotkey hook); its closing runs the shutdown sequence that saves them again.
class Tmain : public QMainWindow {
    Q_OBJECT
public:
    static QString applicationTitle() { return QStringLiteral("Vatrel v0.41 "); }

    // `configDir` is where the files are kept (ConfigDir() in the program).
    explicit Tmain(const QString &configDir, QWidget *parent = nullptr);
    ~Tmain() override;

    StoredState &state() { return m_state; }
    HotkeyHook *hotkeyHook() const { return m_hotkeyHook; }

    // Nicks waiting for the autodoc's offer.
    QStringList AutodocQueue;

    // The extra browser window activated most recently, or none.
    QWidget *ActiveExtraWindow() const { return m_activeExtraWindow; }
    void setActiveExtraWindow(QWidget *window) { m_activeExtraWindow = window; }

    void FormActivate();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void FormDestroy();

    ConfigFiles m_files;
    StoredState m_state;
    QRandomGenerator m_random; // the blow generator draws from it
    QPointer<QWidget> m_activeExtraWindow;
    HotkeyHook *m_hotkeyHook = nullptr;
    bool m_saved = false;
};
