// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakePasswordStore.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

void FakePasswordStore::read(const QString &key, Callback done)
{
    calls.append(u"read "_s + key);
    answerLater([this, key, done = std::move(done)] {
        if (readAnswer)
            return done({*readAnswer, {}});
        const auto item = items.constFind(key);
        if (item == items.cend())
            return done({Answer::Missing, {}});
        done({Answer::Done, readsBackChanged ? item->password + u"x"_s : item->password});
    });
}

void FakePasswordStore::write(const QString &key, const QString &label, const QString &password,
                              Callback done)
{
    calls.append(u"write "_s + key);
    answerLater([this, key, label, password, done = std::move(done)] {
        if (writeAnswer)
            return done({*writeAnswer, {}});
        items.insert(key, {label, password});
        done({Answer::Done, {}});
    });
}

void FakePasswordStore::remove(const QString &key, Callback done)
{
    calls.append(u"remove "_s + key);
    answerLater([this, key, done = std::move(done)] {
        if (removeAnswer)
            return done({*removeAnswer, {}});
        items.remove(key);
        done({Answer::Done, {}});
    });
}

void FakePasswordStore::release()
{
    const QList<std::function<void()>> pending = std::exchange(m_pending, {});
    for (const std::function<void()> &answer : pending)
        answer();
}

void FakePasswordStore::answerLater(std::function<void()> answer)
{
    if (m_holding) {
        m_pending.append(std::move(answer));
        return;
    }
    QTimer::singleShot(0, this, std::move(answer));
}
