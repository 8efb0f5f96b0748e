// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "blowgenerator/BlowGeneratorButton.h"
#include "gamesite/GameFrames.h"
#include "login/CharacterRoster.h"
#include "quickmagic/QuickMagic.h"
#include "settings/OptionsFile.h"
#include "settings/QuickMagicSettings.h"
#include "support/TestFiles.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kGame = u"http://capital.localhost:18080/"_s;

// A sets file as the program writes it: the owner, then names and codes.
QByteArray kitFile(const QByteArray &owner, const QList<QByteArray> &namesAndCodes)
{
    QByteArray bytes = owner + "\r\n";
    for (const QByteArray &line : namesAndCodes)
        bytes += line + "\r\n";
    for (qsizetype i = namesAndCodes.size(); i < 40; ++i)
        bytes += "\r\n";
    return bytes;
}

FakePage gameFrameset()
{
    FakePage top;
    top.frames = {{u"top"_s, u"frames/top.html"_s},
                  {u"right"_s, u"frames/right.html"_s},
                  {u"main"_s, u"main.pl?rnd=1"_s}};
    return top;
}

} // namespace

// The sets menu, the quick magic panel and the blow generator's button in the main window.
class TestGameTools : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }
    void testSetsMenuAfterLogin();
    void testSetsMenuCommands();
    void testUnreadableKitFileReported();
    void testQuickMagicPanel();
    void testQuickMagicSwitch();
    void testGeneratorClick();

private:
    FakeBrowser *setsBrowser() const { return m_browsers->browsers.at(2); }
    void saveCharacters(const QStringList &logins) const
    {
        OptionsRecord options = OptionsRecord::defaults();
        for (const QString &login : logins)
            QVERIFY(CharacterRoster::add(options, login, u"pw"_s, u"capital"_s));
        saveOptions(options);
    }
    // The items after the separator: what the menu shows for each.
    QStringList setItems() const
    {
        QStringList shown;
        const QList<QAction *> items = control<QMenu>(u"setsMenu"_s)->actions();
        for (qsizetype i = 3; i < items.size(); ++i)
            shown.append(items[i]->iconText()); // the caption without accelerator marks
        return shown;
    }
};

void TestGameTools::testSetsMenuAfterLogin()
{
    saveCharacters({u"Ann"_s, u"Bob"_s});
    QDir().mkpath(dir());
    TestFiles::writeAll(dir() + u"0.k"_s, kitFile("Ann", {"\xC1\xEE\xE5\xE2\xEE\xE9", "a1b2c3d4e5",
                                                          "", "", "Fish & chips", "k1l2m3n4o5"}));
    TestFiles::writeAll(dir() + u"1.k"_s, kitFile("Ann", {"Stolen", "x1x2x3x4x5"}));
    QVERIFY(openWindow());

    auto *setsMenu = control<QMenu>(u"setsMenu"_s);
    const QList<QAction *> fixed = setsMenu->actions();
    QCOMPARE(fixed.size(), 3);
    QCOMPARE(fixed[0]->text(), u"Обновить"_s);
    QCOMPARE(fixed[1]->text(), u"Снять все"_s);
    QVERIFY(fixed[2]->isSeparator());

    control<QAction>(u"loginAction1"_s)->trigger();
    QCOMPARE(setItems(), (QStringList{u"Боевой"_s, u"Fish & chips"_s}));
    // The "&" is a letter of the name, not an accelerator mark.
    QCOMPARE(setsMenu->actions()[4]->text(), u"Fish && chips"_s);

    // Bob's slot holds Ann's sets: none shown. "Чужой компьютер" has no file yet.
    control<QAction>(u"loginAction2"_s)->trigger();
    QCOMPARE(setItems(), QStringList());
    control<QAction>(u"loginAction1"_s)->trigger();
    control<QAction>(u"loginByHandAction"_s)->trigger();
    QCOMPARE(setItems(), QStringList());
}

void TestGameTools::testSetsMenuCommands()
{
    saveCharacters({u"Ann"_s});
    QDir().mkpath(dir());
    TestFiles::writeAll(dir() + u"0.k"_s, kitFile("Ann", {"Set", "a1b2c3d4e5"}));
    QVERIFY(openWindow());
    control<QAction>(u"loginAction1"_s)->trigger();
    auto *setsMenu = control<QMenu>(u"setsMenu"_s);

    // "Комплекты" pops the menu up.
    QTest::mouseClick(control<QToolButton>(u"setsButton"_s), Qt::LeftButton);
    QTRY_VERIFY(setsMenu->isVisible());
    setsMenu->hide();

    // With no game page shown there is no city to send to.
    setsBrowser()->clearCalls();
    for (QAction *item : setsMenu->actions())
        item->trigger();
    QCOMPARE(setsBrowser()->calls(), QStringList());

    m_window->session().setCityServer(u"capital"_s);
    for (QAction *item : setsMenu->actions())
        item->trigger();
    QCOMPARE(setsBrowser()->calls(),
             (QStringList{u"navigate "_s + kGame + u"main.pl?edit=1"_s,
                          u"navigate "_s + kGame + u"main.pl?setdown=all"_s,
                          u"navigate "_s + kGame + u"main.pl?skmp=a1b2c3d4e5"_s}));
    setsBrowser()->stop();
}

void TestGameTools::testUnreadableKitFileReported()
{
    saveCharacters({u"Ann"_s});
    QVERIFY(QDir().mkpath(dir() + u"0.k"_s)); // a directory where the file should be
    QVERIFY(openWindow());
    control<QAction>(u"loginAction1"_s)->trigger();
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY(m_errors->texts.first().contains(u"0.k"_s));
    QCOMPARE(setItems(), QStringList());
    m_errors->texts.clear();
}

void TestGameTools::testQuickMagicPanel()
{
    QVERIFY(openWindow());
    auto *quickMagic = control<QWidget>(u"quickMagic"_s);
    QVERIFY(!quickMagic->isVisible());
    control<QAction>(u"quickMagicAction"_s)->trigger();
    QVERIFY(quickMagic->isVisible());
    const QSize outer = m_window->frameGeometry().size();
    QCOMPARE(quickMagic->pos(), QPoint((outer.width() - quickMagic->width()) / 2,
                                       (outer.height() - quickMagic->height() - 40) / 2));

    // The magic of the main frame, as a scan finds it.
    auto *list = control<QListWidget>(u"magicList"_s);
    QCOMPARE(list->count(), 0);
    gameBrowser()->showPage(kGame, gameFrameset());
    gameBrowser()
        ->document(GameFrames::mainGame())
        ->setBodyHtml(u"magicklogin('Лечение','/magic.pl','heal','1') "
                      u"UseMagick('Огненный шар','/magic.pl','fire','x','3')"_s);
    m_window->quickMagic()->scanMagic();
    gameBrowser()->flush();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), u"Лечение"_s);
    QCOMPARE(list->item(1)->text(), u"Огненный шар"_s);

    auto *close = control<QPushButton>(u"quickMagicClose"_s);
    QCOMPARE(close->text(), u"Закрыть"_s);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!quickMagic->isVisible());
}

void TestGameTools::testQuickMagicSwitch()
{
    OptionsRecord options = OptionsRecord::defaults();
    QuickMagicSettings(options).setEnabled(false);
    saveOptions(options);
    QVERIFY(openWindow());
    auto *enable = control<QCheckBox>(u"quickMagicEnabled"_s);
    QCOMPARE(enable->text(), u"Включить"_s);
    QVERIFY(!enable->isChecked());

    // A screen reader's toggle action switches it like a click.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(enable);
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(QuickMagicSettings(m_window->state().options).enabled());
    QTest::keyClick(enable, Qt::Key_Space);
    QVERIFY(!QuickMagicSettings(m_window->state().options).enabled());

    // Switched off, a main page is not scanned.
    gameBrowser()->showPage(kGame, gameFrameset());
    gameBrowser()->clearCalls();
    Q_EMIT gameBrowser()->documentComplete(kGame.chopped(1) + u"/main.pl?rnd=2"_s);
    gameBrowser()->flush();
    QCOMPARE(gameBrowser()->calls(), QStringList());
    enable->click();
    Q_EMIT gameBrowser()->documentComplete(u"http://capital.localhost:18080/main.pl?rnd=2"_s);
    gameBrowser()->flush();
    QCOMPARE(gameBrowser()->calls(), QStringList{u"rootHtml frame 2"_s});
}

void TestGameTools::testGeneratorClick()
{
    QVERIFY(openWindow());
    auto *generatorButton = control<BlowGeneratorButton>(u"blowGenerator"_s);
    control<QAction>(u"blowGeneratorAction"_s)->trigger();
    QVERIFY(generatorButton->isVisible());
    gameBrowser()->clearCalls();

    // A click with Ctrl held starts a drag: it generates nothing. A plain click generates.
    QTest::mouseClick(generatorButton, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 5));
    QCOMPARE(gameBrowser()->calls(), QStringList());
    QTest::mouseClick(generatorButton, Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(gameBrowser()->calls(), QStringList{u"formElements frame 2"_s});
    gameBrowser()->flush();

    // The keyboard and a screen reader press it too; the reader finds a button.
    gameBrowser()->clearCalls();
    QTest::keyClick(generatorButton, Qt::Key_Space);
    QTest::keyClick(generatorButton, Qt::Key_Return);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(generatorButton);
    QVERIFY(accessible && accessible->actionInterface());
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), u"Генерировать"_s);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(gameBrowser()->calls(), QStringList(3, u"formElements frame 2"_s));
    gameBrowser()->flush();
}

QTEST_MAIN(TestGameTools)
#include "TestGameTools.moc"
