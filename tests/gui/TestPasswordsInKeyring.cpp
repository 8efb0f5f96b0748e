// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "base/Windows1251.h"
#include "gamesite/SiteSettings.h"
#include "login/CharacterPasswords.h"
#include "login/CharacterRoster.h"
#include "settings/OptionsRecord.h"
#include "settings/PasswordPlaceFile.h"
#include "settings/TraySettings.h"
#include "support/FakePasswordStore.h"
#include "support/TestFiles.h"
#include "tray/TrayMode.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Answer = PasswordStore::Answer;

const QString kAnnPost =
    u"navigatePost http://capital.localhost:18080/enter.pl login=Ann&psw=ann1"_s;

// The password as the file would hold it, in the clear and scrambled with the site's key.
bool fileHolds(const QByteArray &file, const QString &password)
{
    const QByteArray clear = Windows1251::encode(password);
    QByteArray scrambled = clear;
    for (char &byte : scrambled)
        byte = char(quint8(byte) ^ SiteSettings().passwordKey());
    return file.contains(clear) || file.contains(scrambled);
}

} // namespace

class TestPasswordsInKeyring : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testLoginWaitsForKeyring();
    void testFileKeepsNoPasswordInKeyring();
    void testNoPasswordAsksThePlayer_data();
    void testNoPasswordAsksThePlayer();
    void testQuestionCancelledSendsNothing();
    void testLateAnswerBehindClosedWindow();
    void testQuestionWaitsOutTheTray();
    void testSettingsSayWherePasswordsAre_data();
    void testSettingsSayWherePasswordsAre();
    void testTurningKeyringOff();

private:
    void saveAnn()
    {
        OptionsRecord options = OptionsRecord::defaults();
        QVERIFY(CharacterRoster::add(options, u"Ann"_s, u"ann1"_s, u"capital"_s));
        saveOptions(options);
    }
    void clearCalls() const
    {
        for (FakeBrowser *browser : m_browsers->browsers)
            browser->clearCalls();
    }
    QDialog *question() const { return m_window->findChild<QDialog *>(u"passwordQuestion"_s); }
    void settle() const
    {
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    }
    QStringList gameCalls() const { return gameBrowser()->calls(); }

    std::unique_ptr<FakePasswordStore> m_store;
};

void TestPasswordsInKeyring::init()
{
    setUpWindowFixture();
    m_store = std::make_unique<FakePasswordStore>();
    m_passwordStore = m_store.get();
}

void TestPasswordsInKeyring::cleanup()
{
    tearDownWindowFixture();
    m_store.reset();
}

void TestPasswordsInKeyring::testLoginWaitsForKeyring()
{
    saveAnn();
    QVERIFY(openWindow());
    settle(); // moved to the keyring
    QVERIFY(CharacterRoster::character(m_window->state().options, 0)->password.isEmpty());

    m_store->hold();
    clearCalls();
    control<QAction>(u"loginAction1"_s)->trigger();
    QVERIFY2(gameCalls().isEmpty(), "posted before the keyring answered");
    QVERIFY(m_window->isEnabled());
    m_store->release();
    settle();
    QCOMPARE(gameCalls(), QStringList{kAnnPost});
    QCOMPARE(m_window->session().characterSlot(), 0);
}

void TestPasswordsInKeyring::testFileKeepsNoPasswordInKeyring()
{
    saveAnn();
    const QByteArray before = TestFiles::readAll(dir() + u"options.vtl"_s);
    QVERIFY(fileHolds(before, u"ann1"_s));
    QVERIFY(openWindow());
    settle();
    m_window->close();
    const QByteArray after = TestFiles::readAll(dir() + u"options.vtl"_s);
    QVERIFY2(!fileHolds(after, u"ann1"_s), "the password stayed in the file");
    QCOMPARE(after.size(), before.size());
    QCOMPARE(m_store->items.value(u"Ann@capital"_s).label, u"Vatrel: Ann (capital)"_s);

    // The next run logs in from the keyring.
    QVERIFY(openWindow());
    clearCalls();
    control<QAction>(u"loginAction1"_s)->trigger();
    settle();
    QCOMPARE(gameCalls(), QStringList{kAnnPost});
}

void TestPasswordsInKeyring::testNoPasswordAsksThePlayer_data()
{
    QTest::addColumn<std::optional<Answer>>("readAnswer");
    QTest::addColumn<bool>("keyringTakesIt");
    QTest::addColumn<QString>("why");

    QTest::newRow("item missing")
        << std::optional<Answer>() << true
        << u"Связка ключей не дала пароль этого персонажа: его там нет, или она заперта."_s;
    QTest::newRow("keyring locked")
        << std::optional(Answer::Locked) << false << u"Связка ключей заперта."_s;
}

// Never an empty login: the player is asked, and the typed password is kept where it can be.
void TestPasswordsInKeyring::testNoPasswordAsksThePlayer()
{
    QFETCH(std::optional<Answer>, readAnswer);
    QFETCH(bool, keyringTakesIt);
    QFETCH(QString, why);

    saveAnn();
    QVERIFY(openWindow());
    settle();
    m_store->items.clear();
    m_store->readAnswer = readAnswer;
    if (!keyringTakesIt)
        m_store->writeAnswer = Answer::Locked;
    clearCalls();
    control<QAction>(u"loginAction1"_s)->trigger();
    settle();
    QVERIFY(gameCalls().isEmpty());
    QDialog *asked = question();
    QVERIFY(asked && asked->isVisible());
    QCOMPARE(asked->findChild<QLabel *>(u"passwordQuestionWhy"_s)->text(), why);
    QCOMPARE(asked->findChild<QLabel *>(u"passwordQuestionWhy"_s)->textFormat(), Qt::PlainText);
    auto *password = asked->findChild<QLineEdit *>(u"passwordQuestionPassword"_s);
    auto *logIn = asked->findChild<QPushButton *>(u"passwordQuestionLogIn"_s);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY2(!logIn->isEnabled(), "an empty password could be sent");
    QTest::keyClicks(password, u"ann1"_s);
    QVERIFY(asked->findChild<QCheckBox *>(u"passwordQuestionKeep"_s)->isChecked());
    QTest::mouseClick(logIn, Qt::LeftButton);
    settle();

    QCOMPARE(gameCalls(), QStringList{kAnnPost});
    const QString inRecord = CharacterRoster::character(m_window->state().options, 0)->password;
    const QString place = control<QLabel>(u"passwordPlace"_s)->text();
    if (keyringTakesIt) {
        QVERIFY(inRecord.isEmpty());
        QVERIFY(m_store->items.value(u"Ann@capital"_s).password == u"ann1"_s);
        QCOMPARE(place, u"Пароли хранятся в связке ключей."_s);
    } else {
        QVERIFY2(inRecord == u"ann1"_s, "the typed password was kept nowhere");
        QCOMPARE(place, u"Пароли хранятся в связке ключей; в файле настроек пока: Ann."_s);
    }
}

void TestPasswordsInKeyring::testQuestionCancelledSendsNothing()
{
    saveAnn();
    QVERIFY(openWindow());
    settle();
    m_store->readAnswer = Answer::Locked;
    clearCalls();
    control<QAction>(u"loginAction1"_s)->trigger();
    settle();
    QVERIFY(question());
    QTest::keyClicks(question()->findChild<QLineEdit *>(u"passwordQuestionPassword"_s), u"x"_s);
    QTest::mouseClick(question()->findChild<QPushButton *>(u"passwordQuestionCancel"_s),
                      Qt::LeftButton);
    settle();
    QVERIFY(gameCalls().isEmpty());
    QCOMPARE(m_window->session().characterSlot(), -1);
}

void TestPasswordsInKeyring::testLateAnswerBehindClosedWindow()
{
    saveAnn();
    QVERIFY(openWindow());
    settle();
    m_store->hold();
    clearCalls();
    control<QAction>(u"loginAction1"_s)->trigger();
    m_window->close();
    m_store->release();
    settle();
    QVERIFY2(gameCalls().isEmpty(), "a login went out behind the closed window");
    QVERIFY(!question());
}

// The keyring answers once the player has gone to the tray: the question, which names the
// character, waits hidden for the restore password like every window of the program.
void TestPasswordsInKeyring::testQuestionWaitsOutTheTray()
{
    OptionsRecord options = OptionsRecord::defaults();
    QVERIFY(CharacterRoster::add(options, u"Ann"_s, u"ann1"_s, u"capital"_s));
    TraySettings(options).setMinimizeToTray(true);
    TraySettings(options).setRestorePassword(u"xab"_s);
    saveOptions(options);
    QVERIFY(openWindow());
    m_window->setTrayAvailable(true);
    settle();
    m_store->items.clear();
    m_store->hold();
    control<QAction>(u"loginAction1"_s)->trigger();
    m_window->showMinimized();
    QTRY_VERIFY(m_window->trayMode()->inTray());

    m_store->release();
    settle();
    QVERIFY(question());
    QVERIFY2(!question()->isVisible(), "the question showed around the restore password");
    m_window->trayMode()->restoreFromTray();
    QTRY_VERIFY(question()->isVisible());
}

void TestPasswordsInKeyring::testSettingsSayWherePasswordsAre_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<QByteArray>("placeFile");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("place");

    QTest::newRow("keyring") << true << QByteArray() << true
                             << u"Пароли хранятся в связке ключей."_s;
    QTest::newRow("keyring, kept in the file")
        << true << QByteArray("keyring=0\n") << false << u"Пароли хранятся в файле настроек."_s;
    QTest::newRow("no keyring") << false << QByteArray() << false
                                << u"Связки ключей нет: пароли хранятся в файле настроек."_s;
}

void TestPasswordsInKeyring::testSettingsSayWherePasswordsAre()
{
    QFETCH(bool, available);
    QFETCH(QByteArray, placeFile);
    QFETCH(bool, checked);
    QFETCH(QString, place);

    saveAnn();
    if (!placeFile.isEmpty())
        TestFiles::writeAll(dir() + PasswordPlaceFile::fileName(), placeFile);
    m_store->isAvailable = available;
    QVERIFY(openWindow());
    settle();
    auto *box = control<QCheckBox>(u"keepPasswordsInKeyring"_s);
    QCOMPARE(box->isChecked(), checked);
    QCOMPARE(box->isEnabled(), available);
    QCOMPARE(control<QLabel>(u"passwordPlace"_s)->text(), place);
    // Kept in the file, the password stays there; nothing is asked of the keyring.
    QCOMPARE(CharacterRoster::character(m_window->state().options, 0)->password.isEmpty(), checked);
    if (!checked)
        QCOMPARE(m_store->calls, QStringList());
}

void TestPasswordsInKeyring::testTurningKeyringOff()
{
    saveAnn();
    QVERIFY(openWindow());
    settle();
    // Set as an assistive technology would: the box's state counts, not a click.
    control<QCheckBox>(u"keepPasswordsInKeyring"_s)->setChecked(false);
    settle();
    QCOMPARE(TestFiles::readAll(dir() + PasswordPlaceFile::fileName()), QByteArray("keyring=0\n"));
    QCOMPARE(control<QLabel>(u"passwordPlace"_s)->text(), u"Пароли хранятся в файле настроек."_s);
    m_window->close();
    QVERIFY(fileHolds(TestFiles::readAll(dir() + u"options.vtl"_s), u"ann1"_s));
}

QTEST_MAIN(TestPasswordsInKeyring)
#include "TestPasswordsInKeyring.moc"
