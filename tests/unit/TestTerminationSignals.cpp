// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

class TestTerminationSignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testSignalBecomesEvent_data();
    void testSignalBecomesEvent();
};

void TestTerminationSignals::testSignalBecomesEvent_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
#ifdef SIGHUP
    QTest::newRow("SIGHUP") << int(SIGHUP);
#endif
}

void TestTerminationSignals::testSignalBecomesEvent()
{
#ifndef Q_OS_UNIX
    QSKIP("no termination signals to translate here");
#endif
    QFETCH(int, number);
    TerminationSignals termination;
    QSignalSpy requested(&termination, &TerminationSignals::terminationRequested);
    std::raise(number); // the process lives on: the handler only queues an event
    QVERIFY(requested.wait(2000));
    QCOMPARE(requested.size(), 1);
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "TestTerminationSignals.moc"
