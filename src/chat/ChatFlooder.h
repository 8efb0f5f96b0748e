#pragma once

#include "config/FloodRow.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class Browser;
class ChatSender;
class QTimer;
struct TOptions;

// Five chat phrases, each said in the common chat on its own interval. A row runs while it is
// switched on; with TradeRoomsOnly set, a tick speaks only while the online list shows one of
// the two trade rooms, and that is looked at anew at every tick.
class ChatFlooder : public QObject {
    Q_OBJECT

public:
    // Rows are numbered 1..FloodRowCount. `options` supplies TradeRoomsOnly.
    ChatFlooder(ChatSender &sender, Browser &wb, const TOptions &options,
                QObject *parent = nullptr);

    // The phrase of a row at the moment of its tick (the row's edit).
    std::function<QString(int row)> phraseOfRow;

    QTimer *timer(int row) const;

    // A spin box change: the row's timer ticks every `seconds` (held in 10..5000) seconds.
    void chattimeChange(int row, int seconds);
    // The row's check box: starts or stops its timer; switching on says the phrase at once.
    void chatvklClick(int row, bool on);
    // One tick of a row's timer.
    void chattimer1Timer(int row);

    // Whether an online list's text names one of the trade rooms.
    static bool isTradeRoom(const QString &onlineListHtml);

private:
    void say(int row);

    ChatSender &m_sender;
    Browser &m_wb;
    const TOptions &m_options;
    std::array<QTimer *, FloodRowCount> m_timers{};
};
