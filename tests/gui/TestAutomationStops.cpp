// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"

#include "autodoc/Autodoc.h"
#include "flooders/ChatFlooder.h"
#include "flooders/PrivateFlooder.h"
#include "gamesite/GameFrames.h"
#include "settings/OptionsRecord.h"
#include "support/ChatFixture.h"
#include "support/FakeGamePages.h"

#include "gamesim/World.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Closing the main window stops the chat automation: no timer runs on, and no answer still
// under way says a line or starts anything again.
class TestAutomationStops : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }
    void testClosingStopsEveryTimer();

private:
    FakeBrowser *privateChatBrowser() const { return m_browsers->browsers.at(1); }
    void runBrowsers()
    {
        gameBrowser()->flush();
        privateChatBrowser()->flush();
        gameBrowser()->flush();
    }
    QStringList saidLines() const { return ChatFixture::saidLinesIn(m_browsers->web()); }
    // Every automation timer that runs, by name.
    QStringList runningTimers() const;
};

QStringList TestAutomationStops::runningTimers() const
{
    QList<QTimer *> timers;
    for (int row = 1; row <= FloodRowCount; ++row)
        timers.append(m_window->chatFlooder()->timer(row));
    timers.append(&m_window->privateFlooder()->timer());
    timers.append(&m_window->autodoc()->offerTimer());
    timers.append(&m_window->autodoc()->refreshTimer());
    QStringList running;
    for (QTimer *timer : timers) {
        if (timer->isActive())
            running.append(timer->objectName());
    }
    return running;
}

void TestAutomationStops::testClosingStopsEveryTimer()
{
    saveOptions(OptionsRecord::defaults());
    QVERIFY(openWindow());
    const QString city = u"http://capital.localhost:18080/"_s;
    FakeGamePages::install(m_browsers->web(), city, gamesim::World::defaults());
    gameBrowser()->navigate(QUrl(city));
    runBrowsers();

    // The autodoc on, its queue waiting (light: Bob, level 8, injured), the refresh running.
    control<QCheckBox>(u"autodocLight"_s)->click();
    control<QSpinBox>(u"autodocMaxLevel"_s)->setValue(20);
    control<QCheckBox>(u"autodocEnabled"_s)->click();
    control<QCheckBox>(u"refreshOnlineList"_s)->click();
    runBrowsers();
    QCOMPARE(m_window->autodoc()->autodocQueue(), QStringList({u"Bob"_s}));
    m_browsers->web().clearRequests();

    // Then, each with an answer still under way: a flooder row's room read, the private
    // flooder's start, a scan of a new load of the online list, and an offer.
    control<QLineEdit>(u"rowPhrase1"_s)->setText(u"продаю"_s);
    control<QCheckBox>(u"rowEnabled1"_s)->click();
    control<QCheckBox>(u"privateLight"_s)->setChecked(true); // light
    control<QPushButton>(u"privateStart"_s)->click();
    m_window->autodoc()->offerNext();
    m_window->autodoc()->reloadOnlineList();
    QCOMPARE(runningTimers(), QStringList({u"rowTimer1"_s, u"offerTimer"_s, u"refreshTimer"_s}));

    QVERIFY(m_window->close());
    QVERIFY(runningTimers().isEmpty());
    QVERIFY(!control<QCheckBox>(u"rowEnabled1"_s)->isChecked());
    QVERIFY(!control<QCheckBox>(u"autodocEnabled"_s)->isChecked());
    QVERIFY(!control<QCheckBox>(u"refreshOnlineList"_s)->isChecked());

    runBrowsers();
    gameBrowser()->navigateFrame(GameFrames::onlineList(), u"/ch.pl?online&room=1"_s);
    runBrowsers();
    QVERIFY(runningTimers().isEmpty());
    // Not even the offer whose form values were being read reached the game.
    QCOMPARE(saidLines(), QStringList());
    QCOMPARE(m_window->privateFlooder()->state(), PrivateFlooder::State::Idle);
}

QTEST_MAIN(TestAutomationStops)
#include "TestAutomationStops.moc"
