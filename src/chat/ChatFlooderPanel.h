#pragma once

#include "config/FloodRow.h"

#include <QWidget>

#include <array>

class ChatFlooder;
class QCheckBox;
class QLineEdit;
class QSpinBox;
struct TOptions;

// The page "Флудер": five rows of phrase, interval and switch, and the trade-rooms option.
// The rows' phrases and intervals are kept in `rows` as they change, for "fraz.vtl".
class ChatFlooderPanel : public QWidget {
    Q_OBJECT

public:
    ChatFlooderPanel(ChatFlooder &flooder, FloodRows &rows, TOptions &options,
                     QWidget *parent = nullptr);

    // Puts the stored phrases and intervals into the rows (intervals held in 10..5000), and
    // the trade-rooms option into its check box.
    void showStoredRows();
    void showOptions();

    QLineEdit *chattext(int row) const { return m_text.at(row - 1); }
    QSpinBox *chattime(int row) const { return m_time.at(row - 1); }
    QCheckBox *chatvkl(int row) const { return m_on.at(row - 1); }

private:
    void CheckBox4Click(bool checked);

    ChatFlooder &m_flooder;
    FloodRows &m_rows;
    TOptions &m_options;
    std::array<QLineEdit *, FloodRowCount> m_text{};
    std::array<QSpinBox *, FloodRowCount> m_time{};
    std::array<QCheckBox *, FloodRowCount> m_on{};
    QCheckBox *m_tradeRoomsOnly = nullptr;
};
