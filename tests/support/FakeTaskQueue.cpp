// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeTaskQueue.h"

#include <QtGlobal>

FakeTaskQueue::FakeTaskQueue()
{
    m_pump.setSingleShot(true);
    m_pump.setInterval(0);
    QObject::connect(&m_pump, &QTimer::timeout, [this] {
        runNext();
        if (!m_tasks.empty())
            m_pump.start();
    });
}

void FakeTaskQueue::push(Task task)
{
    m_tasks.push_back(std::move(task));
    if (!m_pump.isActive())
        m_pump.start();
}

bool FakeTaskQueue::runNext()
{
    if (m_tasks.empty())
        return false;
    Task task = std::move(m_tasks.front());
    m_tasks.pop_front();
    task.run();
    return true;
}

void FakeTaskQueue::flush()
{
    // A page that navigates again whenever it completes would never settle.
    constexpr int kLimit = 100000;
    for (int run = 0; runNext(); ++run) {
        if (run == kLimit)
            qFatal("FakeBrowser::flush: the queue never empties");
    }
}

void FakeTaskQueue::dropLoads(const std::function<bool(quint64)> &dropped)
{
    std::erase_if(m_tasks, [&](const Task &task) { return task.load && dropped(task.load); });
}
