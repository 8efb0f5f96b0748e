// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/HotkeyHook.h"
#include "app/MainWindow.h"
#include "autodoc/Autodoc.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "login/CharacterRoster.h"
#include "settings/ChatFlooderSettings.h"
#include "settings/OptionsFile.h"
#include "support/FakeBrowserFactory.h"
#include "support/KeyPressCounter.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestMainWindowStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void testStartUpLoadsAndCloseSaves();
    void testDamagedOptionsReportedOnce();
    void testHotkeys();

private:
    QString dir() const { return m_dir->path() + u"/config/"_s; }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingErrorReport> m_errors;
    FakeBrowserFactory m_browsers;
};

void TestMainWindowStartup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_errors = std::make_unique<RecordingErrorReport>();
}

void TestMainWindowStartup::testStartUpLoadsAndCloseSaves()
{
    QDir().mkpath(dir());
    TestFiles::writeAll(dir() + u"sites.ini"_s, "[sites]\nPasswordKey=9\n");
    OptionsRecord options = OptionsRecord::defaults();
    QVERIFY(CharacterRoster::add(options, u"hero"_s, u"pw"_s, u"capital"_s));
    QVERIFY(OptionsFile::saveOptions(dir() + u"options.vtl"_s, options, 9).ok());
    TestFiles::writeAll(dir() + u"friends.vtl"_s, "Ann\r\nhealer\r\n");

    {
        MainWindow window(dir(), m_browsers);
        QCOMPARE(window.windowTitle(), u"Vatrel"_s);
        QCOMPARE(QCoreApplication::applicationName(), u"Vatrel v0.41 "_s);
        // The key from sites.ini.
        QCOMPARE(CharacterRoster::character(window.state().options, 0)->password, u"pw"_s);
        QCOMPARE(window.state().friends.size(), 1);
        QVERIFY(window.autodoc()->autodocQueue().isEmpty());

        window.state().friends.append({u"Bob"_s, u"new"_s});
        window.show();
        QVERIFY(window.close());
        QCOMPARE(TestFiles::readAll(dir() + u"friends.vtl"_s),
                 QByteArray("Ann\r\nhealer\r\nBob\r\nnew\r\n"));
        TestFiles::writeAll(dir() + u"friends.vtl"_s, "changed on disk\r\n\r\n");
    }
    // Saved once: destroying the closed window writes nothing again.
    QCOMPARE(TestFiles::readAll(dir() + u"friends.vtl"_s), QByteArray("changed on disk\r\n\r\n"));
    QVERIFY(m_errors->texts.isEmpty());
}

void TestMainWindowStartup::testDamagedOptionsReportedOnce()
{
    QDir().mkpath(dir());
    TestFiles::writeAll(dir() + u"options.vtl"_s, "short");
    {
        MainWindow window(dir(), m_browsers);
        QCOMPARE(m_errors->texts.size(), 1);
        QVERIFY(ChatFlooderSettings(window.state().options).tradeRoomsOnly()); // the defaults
    }
    QCOMPARE(m_errors->texts.size(), 1);
    QCOMPARE(TestFiles::readAll(dir() + u"options.vtl.bak"_s), QByteArray("short"));
    QCOMPARE(TestFiles::readAll(dir() + u"options.vtl"_s).size(), OptionsRecord::Size);
}

void TestMainWindowStartup::testHotkeys()
{
    MainWindow window(dir(), m_browsers);
    auto *edit = new QLineEdit(window.centralWidget());
    int toggles = 0;
    window.hotkeyHook()->setCommand(Qt::Key_F5, [&] { ++toggles; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    KeyPressCounter counter(edit, Qt::Key_F5);

    // Typing in an edit of the main window: F5 is the hook's, with or without Ctrl.
    QTest::keyClick(edit, Qt::Key_F5);
    QTest::keyClick(edit, Qt::Key_F5, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_A);
    QCOMPARE(toggles, 2);
    QCOMPARE(counter.presses, 0);
    QCOMPARE(edit->text(), u"a"_s);

    // An extra browser window activated last: the hook lets the key pass, and the extra window,
    // which has the keyboard now, reloads its page.
    ExtraBrowserWindow *extra = window.extraWindows()->openNewWindow();
    extra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(extra));
    QCOMPARE(window.activeExtraWindow(), extra);
    QSignalSpy reloads(extra->findChild<QAction *>(u"RefreshAction"_s), &QAction::triggered);
    QTest::keyClick(extra, Qt::Key_F5);
    QCOMPARE(toggles, 2);
    QCOMPARE(reloads.size(), 1);

    // Activating the main window makes the keys the hook's again.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.activeExtraWindow(), nullptr);
    QTest::keyClick(edit, Qt::Key_F5);
    QCOMPARE(toggles, 3);

    // A closed extra window counts as none.
    ExtraBrowserWindow *closing = window.extraWindows()->openNewWindow();
    window.extraWindows()->setActiveExtraWindow(closing);
    delete closing;
    QTest::keyClick(edit, Qt::Key_F5);
    QCOMPARE(toggles, 4);
    QCOMPARE(counter.presses, 0);
    window.close();
}

QTEST_MAIN(TestMainWindowStartup)
#include "TestMainWindowStartup.moc"
