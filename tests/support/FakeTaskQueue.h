// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>

#include <deque>
#include <functional>

// The one queue of a FakeBrowser: DOM answers and load steps wait here, first in first out, and
// run one per turn of the event loop, as the real browser answers from its own.
class FakeTaskQueue {
public:
    struct Task {
        quint64 load = 0; // the load whose step this is; 0 for an answer
        std::function<void()> run;
    };

    FakeTaskQueue();

    void push(Task task);
    bool empty() const { return m_tasks.empty(); }
    // Runs the oldest task now; false if nothing waits.
    bool runNext();
    // Runs everything that waits, and what that queues in turn, until nothing is left.
    void flush();
    // Drops the waiting steps of loads for which `dropped` holds.
    void dropLoads(const std::function<bool(quint64 load)> &dropped);

private:
    std::deque<Task> m_tasks;
    QTimer m_pump;
};
