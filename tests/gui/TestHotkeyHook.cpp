// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/HotkeyHook.h"
#include "support/KeyPressCounter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

class TestHotkeyHook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testKeys_data();
    void testKeys();
};

void TestHotkeyHook::testKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("extraWindowActive");
    QTest::addColumn<int>("runs"); // times the command ran; otherwise the edit saw the key

    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << false << false << 1;
    QTest::newRow("F9") << int(Qt::Key_F9) << int(Qt::NoModifier) << false << false << 1;
    QTest::newRow("auto-repeat") << int(Qt::Key_F5) << int(Qt::NoModifier) << true << false << 1;
    QTest::newRow("ctrl") << int(Qt::Key_F5) << int(Qt::ControlModifier) << false << false << 1;
    QTest::newRow("shift") << int(Qt::Key_F6) << int(Qt::ShiftModifier) << false << false << 1;
    QTest::newRow("alt passes") << int(Qt::Key_F5) << int(Qt::AltModifier) << false << false << 0;
    QTest::newRow("extra window active")
        << int(Qt::Key_F5) << int(Qt::NoModifier) << false << true << 0;
    QTest::newRow("no command passes")
        << int(Qt::Key_F8) << int(Qt::NoModifier) << false << false << 0;
    QTest::newRow("F4 passes") << int(Qt::Key_F4) << int(Qt::NoModifier) << false << false << 0;
}

void TestHotkeyHook::testKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, extraWindowActive);
    QFETCH(int, runs);

    HotkeyHook hook([&] { return extraWindowActive; });
    int ran = 0;
    for (const int k : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F9})
        hook.setCommand(k, [&] { ++ran; });
    qApp->installEventFilter(&hook);

    QLineEdit edit;
    KeyPressCounter counter(&edit, key);
    edit.show();
    edit.setFocus();

    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QApplication::sendEvent(&edit, &press);
    QCOMPARE(ran, runs);
    QCOMPARE(counter.presses, runs == 0 ? 1 : 0);

    // The release is never taken.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(&edit, &release);
    QCOMPARE(ran, runs);
}

QTEST_MAIN(TestHotkeyHook)
#include "TestHotkeyHook.moc"
