// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DemoChatter.h"

#include "GameSim.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

DemoChatter::DemoChatter(GameSim &sim) : DemoChatter(sim, Timing()) {}

DemoChatter::DemoChatter(GameSim &sim, Timing timing) : m_sim(sim), m_timing(timing) {}

DemoChatter::~DemoChatter()
{
    stop();
}

QList<HistoryLine> DemoChatter::script()
{
    // Players of the demo world; the list's length is a multiple of three, so that every third
    // line stays private to Ann when it starts again.
    return {
        {u"Mirra"_s, u"Продаю комплект \"Боевой\", недорого. Пишите в приват!"_s},
        {u"Светлана"_s, u"Всем привет! Кто идёт в Зал Воинов?"_s},
        {u"Bob"_s, u"private [Ann] Привет, Ann! Не поможешь с травмой?"_s},
        {u"Странник"_s, u"Подскажите, где купить зелье лечения?"_s},
        {u"Mirra"_s, u"Куплю ледяные стрелы, плачу хорошо."_s},
        {u"Mirra"_s, u"private [Ann] Ann, есть свиток невидимости, отдам за 50 монет."_s},
        {u"Тень"_s, u"Кто со мной в бой? Ищу напарника 9-10 уровня."_s},
        {u"Ошкар"_s, u"Добрый вечер, город!"_s},
        {u"Светлана"_s, u"private [Ann] Спасибо за лечение, с меня причитается."_s},
        {u"Bob"_s, u"Меняю улов с рыбалки на зелья, кому надо?"_s},
        {u"Странник"_s, u"Как пройти в Комиссионку?"_s},
        {u"Тень"_s, u"private [Ann] Не хочешь сразиться в Бойцовском клубе?"_s},
    };
}

void DemoChatter::start()
{
    if (m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_thread = std::thread([this] { talk(); });
}

void DemoChatter::stop()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void DemoChatter::talk()
{
    const QList<HistoryLine> lines = script();
    auto next = std::chrono::steady_clock::now() + m_timing.first;
    for (qsizetype n = 0;; n = (n + 1) % lines.size()) {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_until(lock, next, [this] { return m_stopping; }))
            return;
        lock.unlock();
        m_sim.say(lines[n].speaker, lines[n].text);
        // From now, not from the last turn: after a suspended machine wakes, no burst of lines.
        next = std::chrono::steady_clock::now() + m_timing.every;
    }
}

} // namespace gamesim
