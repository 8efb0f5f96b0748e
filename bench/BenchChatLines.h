// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chatjournal/JournalLine.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <random>

// Chat-like journal lines for the benchmarks, the same in every run: 4 to 14 words each from a
// vocabulary of 4000, half Russian and half Latin, with Zipf's frequencies (the first words are
// in most lines, the last ones in a few); 500 nicks; one line in twenty the game's own, one in
// ten private (a quarter of those to two nicks); spread evenly over the last 90 days, oldest
// first, as a journal receives them.
class BenchChatLines {
public:
    static constexpr int VocabularySize = 4000;
    static constexpr int Days = 90;

    explicit BenchChatLines(qint64 lines)
        : m_random(20260101), m_words(vocabulary(m_random)), m_nicks(nicks(m_random, m_words)),
          m_start(QDateTime::currentMSecsSinceEpoch() - Days * DayMilliseconds),
          m_step(Days * DayMilliseconds / std::max<qint64>(lines, 1))
    {
        QList<double> weights;
        for (int rank = 0; rank < VocabularySize; ++rank)
            weights.append(1.0 / (rank + 1));
        m_rank = std::discrete_distribution<int>(weights.cbegin(), weights.cend());
    }

    // The vocabulary, the most frequent word first.
    const QStringList &words() const { return m_words; }
    const QStringList &nickList() const { return m_nicks; }
    // Two words that stand together in a line made, from a line every 10,000 or so.
    const QStringList &phrases() const { return m_phrases; }
    qint64 rawBytes() const { return m_rawBytes; }

    JournalLine next()
    {
        using namespace Qt::Literals::StringLiterals;
        JournalLine line;
        line.time = QDateTime::fromMSecsSinceEpoch(m_start + m_made * m_step);
        const int count = 4 + int(m_random() % 11);
        QString firstTwo;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                line.text += (m_random() % 8 == 0) ? u", "_s : u" "_s;
            const QString &word = m_words.at(m_rank(m_random));
            line.text += word;
            if (i == 0)
                firstTwo = word;
            else if (i == 1)
                firstTwo += u' ' + word;
        }
        if (m_made % 10007 == 5000)
            m_phrases.append(firstTwo);
        if (m_random() % 10 == 0)
            line.text += u" :)"_s;
        line.character = u"Персонаж"_s;
        line.city = u"capital"_s;
        if (m_random() % 20 != 0) // the rest: the game's own lines
            line.sender = pickNick();
        if (m_random() % 10 == 0) {
            line.isPrivate = true;
            line.recipient = pickNick();
            if (m_random() % 4 == 0)
                line.recipient += u", "_s + pickNick();
        }
        m_rawBytes += line.text.toUtf8().size();
        ++m_made;
        return line;
    }

private:
    static constexpr qint64 DayMilliseconds = 24LL * 3600 * 1000;

    // Words made of syllables, half Russian and half Latin.
    static QStringList vocabulary(std::mt19937 &random)
    {
        using namespace Qt::Literals::StringLiterals;
        static const QStringList russian = {u"ка"_s,  u"ро"_s,  u"ми"_s,  u"ла"_s, u"то"_s, u"не"_s,
                                            u"пра"_s, u"сво"_s, u"дру"_s, u"жи"_s, u"бе"_s, u"ще"_s,
                                            u"ё"_s,   u"зо"_s,  u"вый"_s, u"ник"_s};
        static const QStringList latin = {u"ka"_s,  u"ro"_s,  u"mi"_s,  u"la"_s, u"to"_s, u"ne"_s,
                                          u"pra"_s, u"sto"_s, u"dru"_s, u"zi"_s, u"be"_s, u"ing"_s,
                                          u"qu"_s,  u"zo"_s,  u"er"_s,  u"ix"_s};
        QStringList words;
        QSet<QString> seen;
        while (words.size() < VocabularySize) {
            const QStringList &syllables = words.size() % 2 ? latin : russian;
            QString word;
            const int length = 1 + int(random() % 4);
            for (int i = 0; i < length; ++i)
                word += syllables.at(int(random() % syllables.size()));
            if (!seen.contains(word)) {
                seen.insert(word);
                words.append(word);
            }
        }
        return words;
    }

    static QStringList nicks(std::mt19937 &random, const QStringList &words)
    {
        using namespace Qt::Literals::StringLiterals;
        QStringList nicks;
        for (int i = 0; i < 500; ++i) {
            QString nick = words.at(int(random() % words.size()));
            nick[0] = nick.at(0).toUpper();
            nicks.append(nick + (i % 3 ? u"_"_s + QString::number(i) : QString::number(i)));
        }
        return nicks;
    }

    QString pickNick() { return m_nicks.at(int(m_random() % m_nicks.size())); }

    std::mt19937 m_random;
    QStringList m_words;
    QStringList m_nicks;
    QStringList m_phrases;
    std::discrete_distribution<int> m_rank;
    qint64 m_start;
    qint64 m_step;
    qint64 m_made = 0;
    qint64 m_rawBytes = 0;
};
