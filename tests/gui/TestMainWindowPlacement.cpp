// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QRect kDesigned(229, 118, 710, 495);

} // namespace

// The main window's size, place and maximised state through "window.ini", over fake browsers
// on the offscreen platform's one screen.
class TestMainWindowPlacement : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testFirstStartAsDesignedWritesNoFile();
    void testOpensAsSaved_data();
    void testOpensAsSaved();
    void testChangedPlacementSavedAtClose();
    void testFailedWriteReportedOthersSaved();

private:
    QString placementPath() const { return dir() + u"window.ini"_s; }
};

void TestMainWindowPlacement::init()
{
    setUpWindowFixture();
}

void TestMainWindowPlacement::cleanup()
{
    tearDownWindowFixture();
}

void TestMainWindowPlacement::testFirstStartAsDesignedWritesNoFile()
{
    QVERIFY(openWindow());
    QCOMPARE(m_window->geometry(), kDesigned);
    QVERIFY(m_window->close());
    QVERIFY(QFile::exists(dir() + u"options.vtl"_s));
    QVERIFY(!QFile::exists(placementPath()));
}

void TestMainWindowPlacement::testOpensAsSaved_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("maximized");

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("on the screen")
        << QByteArray("[window]\nx=30\ny=60\nwidth=500\nheight=400\nmaximized=false\n")
        << QRect(30, 60, 500, 400) << false;
    QTest::newRow("beyond the screen's right edge")
        << QByteArray("[window]\nx=2000\ny=60\nwidth=500\nheight=400\nmaximized=false\n")
        << QRect(screen.right() + 1 - 500, 60, 500, 400) << false;
    QTest::newRow("maximised")
        << QByteArray("[window]\nx=30\ny=60\nwidth=500\nheight=400\nmaximized=true\n")
        << QRect(30, 60, 500, 400) << true;
    QTest::newRow("damaged") << QByteArray("[window]\nx=30\ny=sixty\n") << kDesigned << false;
}

// Left as it opened, the window leaves the file as it found it.
void TestMainWindowPlacement::testOpensAsSaved()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, expected);
    QFETCH(bool, maximized);

    TestFiles::writeAll(placementPath(), bytes);
    QVERIFY(openWindow());
    QCOMPARE(m_window->isMaximized(), maximized);
    QCOMPARE(maximized ? m_window->normalGeometry() : m_window->geometry(), expected);
    QVERIFY(m_window->close());
    QCOMPARE(TestFiles::readAll(placementPath()), bytes);
}

void TestMainWindowPlacement::testChangedPlacementSavedAtClose()
{
    QVERIFY(openWindow());
    m_window->setGeometry(40, 50, 600, 420);
    QVERIFY(m_window->close());
    QCOMPARE(TestFiles::readAll(placementPath()),
             QByteArray("[window]\nx=40\ny=50\nwidth=600\nheight=420\nmaximized=false\n"));

    // Maximised: the size it comes back to is kept with it.
    QVERIFY(openWindow());
    QCOMPARE(m_window->geometry(), QRect(40, 50, 600, 420));
    m_window->showMaximized();
    QTRY_VERIFY(m_window->isMaximized());
    QVERIFY(m_window->close());
    QCOMPARE(TestFiles::readAll(placementPath()),
             QByteArray("[window]\nx=40\ny=50\nwidth=600\nheight=420\nmaximized=true\n"));
}

void TestMainWindowPlacement::testFailedWriteReportedOthersSaved()
{
    // A directory where the file should be: the write fails whoever runs the test.
    QVERIFY(QDir().mkpath(placementPath()));
    QVERIFY(openWindow());
    QCOMPARE(m_window->geometry(), kDesigned);
    m_window->resize(600, 420);
    QVERIFY(m_window->close());

    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY2(m_errors->texts.first().contains(QDir::toNativeSeparators(placementPath())),
             qPrintable(m_errors->texts.first()));
    m_errors->texts.clear();
    for (const char *name : {"options.vtl", "inv2.txt", "fraz.vtl", "friends.vtl"})
        QVERIFY2(QFile::exists(dir() + QString::fromLatin1(name)), name);
}

QTEST_MAIN(TestMainWindowPlacement)
#include "TestMainWindowPlacement.moc"
