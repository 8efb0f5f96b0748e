// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "World.h"

#include <QList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace gamesim {

class GameSim;

// The other players of the demo talk: a while after start, and then at a steady pace, one line
// of a fixed list, said into the world through GameSim::say(); after the last line the list
// starts again. Every third line is private to Ann, the demo's character. The talk runs on a
// thread of its own, so that it needs no event loop, and stops with stop() or the destructor.
class DemoChatter {
public:
    struct Timing {
        std::chrono::milliseconds first{10000}; // from start() to the first line
        std::chrono::milliseconds every{12000}; // between two lines
    };

    explicit DemoChatter(GameSim &sim); // the demo's pace
    DemoChatter(GameSim &sim, Timing timing);
    ~DemoChatter(); // stops
    DemoChatter(const DemoChatter &) = delete;
    DemoChatter &operator=(const DemoChatter &) = delete;

    void start(); // does nothing while running
    void stop();

    // The lines in the order they are said, the private ones with their "private [Ann] " prefix.
    static QList<HistoryLine> script();

private:
    void talk();

    GameSim &m_sim;
    Timing m_timing;
    std::thread m_thread;
    std::mutex m_mutex; // guards m_stopping
    std::condition_variable m_wake;
    bool m_stopping = false;
};

} // namespace gamesim
