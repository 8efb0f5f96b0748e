// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "settings/AutodocSettings.h"
#include "settings/ChatFlooderSettings.h"

#include "autodoc/Autodoc.h"
#include "autodoc/AutodocLists.h"
#include "autodoc/AutodocOffersFile.h"
#include "base/ListText.h"
#include "flooders/ChatFlooder.h"
#include "flooders/PhraseFile.h"
#include "flooders/PrivateFlooder.h"
#include "gamesite/GameFrames.h"
#include "settings/OptionsRecord.h"
#include "support/ChatFixture.h"
#include "support/FakeGamePages.h"
#include "support/TestFiles.h"

#include "gamesim/World.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCity = u"http://capital.localhost:18080/"_s;

} // namespace

// The panels of the chat automation in the main window: what they load and store, what their
// controls start and show, and the commands that open them.
class TestChatPanels : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }
    void testFlooderRowsLoadedAndStored();
    void testFlooderRowSaysAtOnce();
    void testTradeRoomsOption();
    void testPrivateFlooderPage();
    void testAutodocSettingsAndLists();
    void testAutodocIgnoreListButtons();
    void testAutodocScansWhileOn();
    void testInvlistSelectionSurvivesScans_data();
    void testInvlistSelectionSurvivesScans();
    void testScreenReaderToggleActsAsClick_data();
    void testScreenReaderToggleActsAsClick();
    void testMercenaryPanel();
    void testMercenaryPanelWithoutGame();

private:
    void loadGame(const gamesim::World &world = gamesim::World::defaults());
    QStringList saidLines() const { return ChatFixture::saidLinesIn(m_browsers->web()); }
    FakeBrowser *privateChatBrowser() const { return m_browsers->browsers.at(1); }
    void runBrowsers()
    {
        gameBrowser()->flush();
        privateChatBrowser()->flush();
        gameBrowser()->flush();
    }
    // What the check boxes switch: the flooder rows, the record's flags, the autodoc.
    QString switches() const;
};

void TestChatPanels::loadGame(const gamesim::World &world)
{
    FakeGamePages::install(m_browsers->web(), kCity, world);
    gameBrowser()->navigate(QUrl(kCity));
    gameBrowser()->flush();
    QCOMPARE(m_window->session().cityServer(), u"capital"_s);
    m_browsers->web().clearRequests();
    gameBrowser()->clearCalls();
}

void TestChatPanels::testFlooderRowsLoadedAndStored()
{
    saveOptions(OptionsRecord::defaults());
    FloodRows rows;
    rows[0] = {u"продаю+"_s, 5};
    rows[1] = {u"куплю"_s, 9999};
    rows[4] = {u"пятая"_s, 65};
    TestFiles::writeAll(dir() + u"fraz.vtl"_s, PhraseFile::serialize(rows));
    QVERIFY(openWindow());

    QCOMPARE(control<QLineEdit>(u"rowPhrase1"_s)->text(), u"продаю+"_s);
    // Stored intervals are held within 10..5000, and the timers follow them.
    const int expected[] = {10, 5000, 230, 230, 65};
    for (int row = 1; row <= 5; ++row) {
        const QString n = QString::number(row);
        QCOMPARE(control<QSpinBox>(u"rowInterval"_s + n)->value(), expected[row - 1]);
        QCOMPARE(m_window->chatFlooder()->timer(row)->interval(), expected[row - 1] * 1000);
        QVERIFY(!control<QCheckBox>(u"rowEnabled"_s + n)->isChecked());
        QVERIFY(!m_window->chatFlooder()->timer(row)->isActive());
    }
    auto *spin = control<QSpinBox>(u"rowInterval3"_s);
    QCOMPARE(spin->singleStep(), 5);
    // Only the arrows change it.
    QVERIFY(spin->findChild<QLineEdit *>()->isReadOnly());
    spin->stepUp();
    QCOMPARE(m_window->chatFlooder()->timer(3)->interval(), 235000);

    control<QLineEdit>(u"rowPhrase4"_s)->setText(u"новая"_s);
    m_window->close();
    FloodRows saved;
    QVERIFY(PhraseFile::parse(TestFiles::readAll(dir() + u"fraz.vtl"_s), &saved).ok());
    QCOMPARE(saved[0].phrase, u"продаю+"_s);
    QCOMPARE(saved[0].seconds, 10);
    QCOMPARE(saved[1].seconds, 5000);
    QCOMPARE(saved[2].seconds, 235);
    QCOMPARE(saved[3].phrase, u"новая"_s);
}

void TestChatPanels::testFlooderRowSaysAtOnce()
{
    QVERIFY(openWindow());
    loadGame();
    control<QLineEdit>(u"rowPhrase2"_s)->setText(u"a+b & c"_s);
    control<QCheckBox>(u"rowEnabled2"_s)->click();
    runBrowsers();
    QCOMPARE(saidLines(), QStringList({u"a+b & c"_s}));
    QVERIFY(m_window->chatFlooder()->timer(2)->isActive());
    control<QCheckBox>(u"rowEnabled2"_s)->click();
    QVERIFY(!m_window->chatFlooder()->timer(2)->isActive());
}

void TestChatPanels::testTradeRoomsOption()
{
    QVERIFY(openWindow()); // no record: the option is on
    auto *box = control<QCheckBox>(u"tradeRoomsOnly"_s);
    QCOMPARE(box->text(), u"Только в торговом и комиссионке"_s);
    QVERIFY(box->isChecked());
    box->click();
    QVERIFY(!ChatFlooderSettings(m_window->state().options).tradeRoomsOnly());

    OptionsRecord options = OptionsRecord::defaults();
    ChatFlooderSettings(options).setTradeRoomsOnly(false);
    saveOptions(options);
    QVERIFY(openWindow());
    QVERIFY(!control<QCheckBox>(u"tradeRoomsOnly"_s)->isChecked());
}

void TestChatPanels::testPrivateFlooderPage()
{
    QVERIFY(openWindow());
    gamesim::World world = gamesim::World::defaults();
    loadGame(world);
    auto *start = control<QPushButton>(u"privateStart"_s);
    auto *pause = control<QPushButton>(u"privatePause"_s);
    auto *bar = control<QProgressBar>(u"privateProgress"_s);
    QCOMPARE(control<QSpinBox>(u"privateMinLevel"_s)->value(), 0);
    QCOMPARE(control<QSpinBox>(u"privateMaxLevel"_s)->value(), 10);
    QCOMPARE(bar->maximum(), 100);
    QVERIFY(control<QListWidget>(u"privateRecipients"_s)->isHidden());

    // The default world: Bob (8, light, injured), Воин (10, dark, injured), Grey (0, grey).
    control<QCheckBox>(u"privateLight"_s)->setChecked(true);
    control<QCheckBox>(u"privateDark"_s)->setChecked(true);
    control<QCheckBox>(u"privateGrey"_s)->setChecked(true);
    control<QCheckBox>(u"privateInjuredOnly"_s)->setChecked(true);
    control<QLineEdit>(u"privatePhrase"_s)->setText(u"привет"_s);
    start->click();
    QVERIFY(!start->isEnabled());
    runBrowsers();
    QCOMPARE(saidLines(), QStringList({u"private [Bob] привет"_s}));
    QCOMPARE(bar->maximum(), 2);
    QCOMPARE(bar->value(), 1);
    QCOMPARE(control<QListWidget>(u"privateRecipients"_s)->count(), 1);

    pause->click();
    QCOMPARE(pause->text(), u"Продолж."_s);
    pause->click();
    QCOMPARE(pause->text(), u"Пауза"_s);
    m_window->privateFlooder()->tick();
    runBrowsers();
    QCOMPARE(bar->value(), 2);
    m_window->privateFlooder()->tick();
    QVERIFY(start->isEnabled());
    QCOMPARE(saidLines(), QStringList({u"private [Bob] привет"_s, u"private [Воин] привет"_s}));
}

void TestChatPanels::testAutodocSettingsAndLists()
{
    OptionsRecord options = OptionsRecord::defaults();
    // A level beyond the box is held at 99.
    AutodocSettings(options).setFilter({.dark = true, .minLevel = 3, .maxLevel = 120});
    saveOptions(options);
    AutodocLists lists;
    lists.offerPhrase = u"Лечу!"_s;
    lists.offered = {u"Ann"_s, u"Bob"_s};
    TestFiles::writeAll(dir() + u"inv.txt"_s, AutodocOffersFile::serialize(lists));
    TestFiles::writeAll(dir() + u"inv2.txt"_s, ListText::serialize({u"Zed"_s}));
    QVERIFY(openWindow());

    QVERIFY(control<QCheckBox>(u"autodocDark"_s)->isChecked());
    QVERIFY(!control<QCheckBox>(u"autodocGrey"_s)->isChecked());
    QCOMPARE(control<QSpinBox>(u"autodocMinLevel"_s)->value(), 3);
    QCOMPARE(control<QSpinBox>(u"autodocMaxLevel"_s)->value(), 99);
    QCOMPARE(control<QLineEdit>(u"offerPhrase"_s)->text(), u"Лечу!"_s);
    QCOMPARE(control<QListWidget>(u"offeredList"_s)->count(), 2);
    QCOMPARE(control<QListWidget>(u"ignoreList"_s)->item(0)->text(), u"Zed"_s);
    QVERIFY(!control<QCheckBox>(u"autodocEnabled"_s)->isChecked());

    // Each control stores its part of the filter.
    control<QCheckBox>(u"autodocGrey"_s)->click();
    control<QCheckBox>(u"autodocDark"_s)->click();
    control<QCheckBox>(u"autodocNeutral"_s)->click();
    control<QCheckBox>(u"autodocLight"_s)->click();
    control<QSpinBox>(u"autodocMinLevel"_s)->setValue(7);
    control<QSpinBox>(u"autodocMaxLevel"_s)->setValue(8);
    const AutodocFilter filter = AutodocSettings(m_window->state().options).filter();
    QVERIFY(filter.grey && !filter.dark && filter.neutral && filter.light);
    QCOMPARE(filter.minLevel, 7);
    QCOMPARE(filter.maxLevel, 8);

    // Refresh: the box switches the timer, the spin box sets its interval.
    Autodoc *autodoc = m_window->autodoc();
    control<QCheckBox>(u"refreshOnlineList"_s)->click();
    QVERIFY(autodoc->refreshTimer().isActive());
    control<QSpinBox>(u"refreshInterval"_s)->setValue(125);
    QCOMPARE(autodoc->refreshTimer().interval(), 125000);
    control<QCheckBox>(u"refreshOnlineList"_s)->click();
    QVERIFY(!autodoc->refreshTimer().isActive());

    // Lists: delete needs a selection; clear empties.
    auto *offered = control<QListWidget>(u"offeredList"_s);
    control<QPushButton>(u"removeOffered"_s)->click();
    QCOMPARE(offered->count(), 2);
    offered->setCurrentRow(1);
    control<QPushButton>(u"removeOffered"_s)->click();
    QCOMPARE(m_window->state().autodoc.offered, QStringList({u"Ann"_s}));
    control<QPushButton>(u"clearOffered"_s)->click();
    QCOMPARE(offered->count(), 0);

    // A phrase edited after the last scan is saved at exit, with the list as it is now.
    control<QLineEdit>(u"offerPhrase"_s)->setText(u"другая"_s);
    m_window->close();
    AutodocLists saved;
    AutodocOffersFile::parse(TestFiles::readAll(dir() + u"inv.txt"_s), &saved);
    QCOMPARE(saved.offerPhrase, u"другая"_s);
    QVERIFY(saved.offered.isEmpty());
}

void TestChatPanels::testAutodocIgnoreListButtons()
{
    saveOptions(OptionsRecord::defaults());
    QVERIFY(openWindow());
    auto *nick = control<QLineEdit>(u"ignoreNick"_s);
    auto *ignore = control<QListWidget>(u"ignoreList"_s);
    control<QPushButton>(u"addIgnored"_s)->click(); // an empty text is added too
    nick->setText(u"Bob"_s);
    control<QPushButton>(u"addIgnored"_s)->click();
    QCOMPARE(m_window->state().autodoc.ignoreList, QStringList({QString(), u"Bob"_s}));
    QVERIFY(nick->text().isEmpty());
    QCOMPARE(ignore->count(), 2);

    control<QPushButton>(u"removeIgnored"_s)->click(); // no selection: nothing
    QCOMPARE(ignore->count(), 2);
    ignore->setCurrentRow(0);
    control<QPushButton>(u"removeIgnored"_s)->click();
    QCOMPARE(m_window->state().autodoc.ignoreList, QStringList({u"Bob"_s}));

    m_window->close();
    QCOMPARE(ListText::parse(TestFiles::readAll(dir() + u"inv2.txt"_s)), QStringList({u"Bob"_s}));

    // The autodoc never scanned, so there is no "inv.txt": the list comes back all the same.
    QVERIFY(!QFile::exists(dir() + u"inv.txt"_s));
    QVERIFY(openWindow());
    ignore = control<QListWidget>(u"ignoreList"_s);
    QCOMPARE(ignore->count(), 1);
    QCOMPARE(ignore->item(0)->text(), u"Bob"_s);
}

void TestChatPanels::testAutodocScansWhileOn()
{
    saveOptions(OptionsRecord::defaults());
    QVERIFY(openWindow());
    loadGame();
    control<QCheckBox>(u"autodocLight"_s)->click(); // light: Bob, level 8, injured
    control<QSpinBox>(u"autodocMaxLevel"_s)->setValue(20);

    // Off: a load of the online list is not scanned.
    gameBrowser()->navigateFrame(GameFrames::onlineList(), u"/ch.pl?online&room=1"_s);
    runBrowsers();
    QVERIFY(m_window->autodoc()->autodocQueue().isEmpty());

    // On: the list is loaded again at once, and that load is scanned.
    control<QCheckBox>(u"autodocEnabled"_s)->click();
    runBrowsers();
    QCOMPARE(m_window->autodoc()->autodocQueue(), QStringList({u"Bob"_s}));
    auto *queue = control<QListWidget>(u"autodocQueue"_s);
    QCOMPARE(queue->count(), 1);
    QCOMPARE(control<QListWidget>(u"offeredList"_s)->item(0)->text(), u"Bob"_s);
    QVERIFY(QFile::exists(dir() + u"inv.txt"_s));

    m_window->autodoc()->offerNext();
    runBrowsers();
    QCOMPARE(saidLines(), QStringList({u"private [Bob] Привет, полечить?"_s}));
    QCOMPARE(queue->count(), 0);
}

void TestChatPanels::testInvlistSelectionSurvivesScans_data()
{
    QTest::addColumn<bool>("scanAddsNick");
    QTest::newRow("scan leaves the list as it was") << false;
    QTest::newRow("scan adds a nick") << true;
}

// Each scan shows offered again: the nick the player selected stays selected for "Удалить".
void TestChatPanels::testInvlistSelectionSurvivesScans()
{
    QFETCH(bool, scanAddsNick);
    saveOptions(OptionsRecord::defaults());
    AutodocLists lists;
    lists.offered = {u"Lev"_s, u"Zed"_s, u"Kim"_s}; // none of them in the room: kept
    TestFiles::writeAll(dir() + u"inv.txt"_s, AutodocOffersFile::serialize(lists));
    QVERIFY(openWindow());
    loadGame();
    QVERIFY(QFile::remove(dir() + u"inv.txt"_s)); // a scan writes it again
    if (scanAddsNick) {
        control<QCheckBox>(u"autodocLight"_s)->click(); // light: Bob, level 8, injured
        control<QSpinBox>(u"autodocMaxLevel"_s)->setValue(20);
    }
    auto *offered = control<QListWidget>(u"offeredList"_s);
    offered->setCurrentRow(1);

    control<QCheckBox>(u"autodocEnabled"_s)->click();
    runBrowsers();
    QVERIFY(QFile::exists(dir() + u"inv.txt"_s));
    QCOMPARE(offered->count(), scanAddsNick ? 4 : 3);
    QVERIFY(offered->currentItem() && offered->currentItem()->isSelected());
    QCOMPARE(offered->currentItem()->text(), u"Zed"_s);

    control<QPushButton>(u"removeOffered"_s)->click();
    QStringList expected = {u"Lev"_s, u"Kim"_s};
    if (scanAddsNick)
        expected.append(u"Bob"_s);
    QCOMPARE(m_window->state().autodoc.offered, expected);
    control<QPushButton>(u"removeOffered"_s)->click(); // nothing selected now
    QCOMPARE(m_window->state().autodoc.offered, expected);
    QCOMPARE(offered->count(), expected.size());
    control<QCheckBox>(u"autodocEnabled"_s)->click();
}

QString TestChatPanels::switches() const
{
    QString text;
    for (int row = 1; row <= FloodRowCount; ++row)
        text += m_window->chatFlooder()->isRowEnabled(row) ? u'1' : u'0';
    OptionsRecord &record = m_window->state().options;
    const AutodocFilter filter = AutodocSettings(record).filter();
    const Autodoc *autodoc = m_window->autodoc();
    for (bool on : {ChatFlooderSettings(record).tradeRoomsOnly(), autodoc->isEnabled(), filter.grey,
                    filter.dark, filter.neutral, filter.light,
                    m_window->autodoc()->refreshTimer().isActive()})
        text += on ? u'1' : u'0';
    return text;
}

void TestChatPanels::testScreenReaderToggleActsAsClick_data()
{
    QTest::addColumn<QString>("box");
    for (int row = 1; row <= FloodRowCount; ++row) {
        const QString name = u"rowEnabled"_s + QString::number(row);
        QTest::newRow(qPrintable(name)) << name;
    }
    for (const QString &name :
         {u"tradeRoomsOnly"_s, u"autodocEnabled"_s, u"autodocGrey"_s, u"autodocDark"_s,
          u"autodocNeutral"_s, u"autodocLight"_s, u"refreshOnlineList"_s})
        QTest::newRow(qPrintable(name)) << name;
}

// A screen reader's toggle action (QAbstractButton::toggle(), no click) has the click's effect.
void TestChatPanels::testScreenReaderToggleActsAsClick()
{
    QFETCH(QString, box);
    QVERIFY(openWindow());
    loadGame();
    auto *check = control<QCheckBox>(box);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(check);
    QVERIFY(accessible && accessible->actionInterface());
    QAccessibleActionInterface *actions = accessible->actionInterface();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    QVERIFY(actions->actionNames().contains(toggle));

    const bool checked = check->isChecked();
    const QString before = switches();
    actions->doAction(toggle);
    runBrowsers();
    QCOMPARE(check->isChecked(), !checked);
    const QString toggled = switches();
    QVERIFY2(toggled != before, qPrintable(before));
    actions->doAction(toggle);
    runBrowsers();
    QCOMPARE(switches(), before);

    check->click();
    runBrowsers();
    QCOMPARE(switches(), toggled);
    check->click();
    runBrowsers();
}

void TestChatPanels::testMercenaryPanel()
{
    QVERIFY(openWindow());
    loadGame();
    FakeDocument *main = gameBrowser()->document(GameFrames::mainGame());
    main->setSelection(u"Ann [10], Bob [9] против Cat [8] »» (бой идет)"_s);
    control<QLineEdit>(u"mercenaryPhrase"_s)->setText(u"нападаю+"_s);
    m_window->toggleMercenaryPanel();
    auto *mercenaries = control<QWidget>(u"mercenaries"_s);
    QVERIFY(mercenaries->isVisible());
    gameBrowser()->flush();
    QCOMPARE(control<QLineEdit>(u"fightLine"_s)->text(),
             u"Ann [10], Bob [9] против Cat [8] »» (бой идет)"_s);
    QCOMPARE(control<QLineEdit>(u"firstCommand"_s)->text(),
             u"private [Ann] private [Bob] нападаю+"_s);
    QCOMPARE(control<QLineEdit>(u"secondCommand"_s)->text(), u"private [Cat] нападаю+"_s);

    control<QPushButton>(u"saySecond"_s)->click();
    runBrowsers();
    QVERIFY(!gameBrowser()->calls().filter(u"setLocation frame \"refreshed\" http"_s).isEmpty());
    QCOMPARE(saidLines(), QStringList({u"private [Cat] нападаю+"_s}));

    // Enter in the line splits what is typed there.
    auto *line = control<QLineEdit>(u"fightLine"_s);
    line->setText(u"без сторон"_s);
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(control<QLineEdit>(u"firstCommand"_s)->text(), u"Неизвестная строка."_s);
    QCOMPARE(control<QLineEdit>(u"secondCommand"_s)->text(), u"Неизвестная строка."_s);

    m_window->toggleMercenaryPanel();
    QVERIFY(!mercenaries->isVisible());
}

void TestChatPanels::testMercenaryPanelWithoutGame()
{
    QVERIFY(openWindow());
    control<QLineEdit>(u"firstCommand"_s)->setText(u"прежняя"_s);
    control<QLineEdit>(u"fightLine"_s)->setText(u"старая строка"_s);
    m_window->toggleMercenaryPanel();
    gameBrowser()->flush();
    // No game frame: the line is emptied, and the commands keep their texts.
    QVERIFY(control<QLineEdit>(u"fightLine"_s)->text().isEmpty());
    QCOMPARE(control<QLineEdit>(u"firstCommand"_s)->text(), u"прежняя"_s);
}

QTEST_MAIN(TestChatPanels)
#include "TestChatPanels.moc"
