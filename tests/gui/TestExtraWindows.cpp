// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "base/Windows1251.h"
#include "browser/NewWindowRequest.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "extrawindows/InfoPageCommands.h"
#include "extrawindows/WindowEntry.h"
#include "gamesite/GameFrames.h"
#include "quickmagic/QuickMagic.h"
#include "settings/DisplaySettings.h"
#include "settings/OptionsFile.h"
#include "support/EventLoopWait.h"
#include "support/TestFiles.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kGame = u"http://capital.localhost:18080/"_s;
const QString kInfoBob = u"http://capital.localhost:18080/inf.pl?login=Bob"_s;

FakePage gameFrameset()
{
    FakePage top;
    top.frames = {{u"top"_s, u"frames/top.html"_s},
                  {u"right"_s, u"frames/right.html"_s},
                  {u"main"_s, u"main.pl?rnd=1"_s}};
    return top;
}

template <typename Widget>
Widget *in(QWidget *window, const QString &name)
{
    return findControl<Widget>(window, name);
}

} // namespace

// The window bar, the openers and the extra window ExtraBrowserWindow, over fake browsers.
class TestExtraWindows : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { setUpWindowFixture(); }
    void cleanup();
    void testBarEntries();
    void testScrolling();
    void testAllNumbersTaken();
    void testEntryCommands();
    void testTitles();
    void testHistoryButtons();
    void testAddressBoxAndReturn();
    void testAddressSetByAnAssistiveTechnology();
    void testCommandsKeepTheExactAddress_data();
    void testCommandsKeepTheExactAddress();
    void testStatusAndProgress();
    void testMagicMenuAndConfirmations();
    void testPageTextShownAsWritten();
    void testAttack();
    void testInformationMenu();
    void testFinishedFightsCity_data();
    void testFinishedFightsCity();
    void testFullInfoRedirect();
    void testPopups();
    void testPicturesFollowSettings();
    void testForum();
    void testMainWindowClosesThem();
    void testClosedWindowLeavesTheBar();
    void testAccessibleNames();

private:
    ExtraWindows *windows() const { return m_window->extraWindows(); }
    FakeBrowser *browserOf(ExtraBrowserWindow *window) const
    {
        return static_cast<FakeBrowser *>(window->browser());
    }
    // None when the number has no entry.
    WindowEntry *entry(int number) const
    {
        return m_window->findChild<WindowEntry *>(u"entry%1"_s.arg(number));
    }
    QWidget *strip() const { return control<QWidget>(u"strip"_s); }
    // Opens a window with "Новое окно" and has it show `page` at `url`.
    ExtraBrowserWindow *windowShowing(const QString &url, const FakePage &page);
    // Replaces the text of `box` by typing `text`, as a player would.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The confirmation the window asks; none when it asks none.
    static QMessageBox *confirmation(ExtraBrowserWindow *window)
    {
        return window->findChild<QMessageBox *>(u"confirm"_s);
    }
    static void answer(QMessageBox *box, QMessageBox::StandardButton button)
    {
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    }
    void fillMagicTable();
};

void TestExtraWindows::cleanup()
{
    // Windows a test left open go with the main window.
    tearDownWindowFixture();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *left : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ExtraBrowserWindow *>(left));
}

ExtraBrowserWindow *TestExtraWindows::windowShowing(const QString &url, const FakePage &page)
{
    m_browsers->web().setPage(url, page);
    ExtraBrowserWindow *window = windows()->openNewWindow();
    if (!window)
        return nullptr;
    window->browser()->navigate(QUrl(url));
    browserOf(window)->flush();
    return window;
}

void TestExtraWindows::testBarEntries()
{
    QVERIFY(openWindow());
    auto *newWindow = control<QToolButton>(u"newWindow"_s);
    QCOMPARE(newWindow->text(), u"Новое окно"_s);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(newWindow, Qt::LeftButton);
    QCOMPARE(windows()->table().lastEntryLeft(), 210);
    for (int number = 1; number <= 3; ++number) {
        QCOMPARE(entry(number)->pos(), QPoint((number - 1) * 105, 6));
        QCOMPARE(entry(number)->size(), QSize(100, 20));
        QCOMPARE(entry(number)->text(), u"nw"_s);
        QCOMPARE(entry(number)->accessibleName(), u"nw"_s);
        QCOMPARE(entry(number)->toolTip(), QString()); // "Новое окно" gives no hint
        QVERIFY(windows()->window(number)->isVisible());
        QCOMPARE(windows()->window(number)->number(), number);
    }

    // The middle one closes by its own close box: the third moves into its place.
    windows()->window(2)->close();
    QVERIFY(!entry(2));
    QCOMPARE(entry(3)->pos().x(), 105);
    QCOMPARE(windows()->table().lastEntryLeft(), 105);
    // The freed number is taken again, its entry at the right end.
    QTest::mouseClick(newWindow, Qt::LeftButton);
    QCOMPARE(entry(2)->pos().x(), 210);
    QCOMPARE(windows()->table().numbersInUse(), (QList<int>{1, 2, 3}));
}

void TestExtraWindows::testScrolling()
{
    QVERIFY(openWindow());
    auto *left = control<QToolButton>(u"scrollLeft"_s);
    auto *right = control<QToolButton>(u"scrollRight"_s);
    QCOMPARE(left->text(), u"<"_s);
    QCOMPARE(right->text(), u">"_s);
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(strip()->x(), 96);

    for (int i = 0; i < 4; ++i)
        windows()->openNewWindow();
    QTest::mouseClick(left, Qt::LeftButton);
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(strip()->x(), 96 - 210);
    // Closing a window while scrolled scrolls back one step.
    windows()->window(1)->close();
    QCOMPARE(strip()->x(), 96 - 105);
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(strip()->x(), 96);
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(strip()->x(), 96);
    // Entries scrolled left of the strip's home lie under the panel of "Новое окно".
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(strip()->x(), 96 - 105);
    auto *panel3 = control<QWidget>(u"newWindowBox"_s);
    QWidget *shown = control<QWidget>(u"windowBar"_s)->childAt(50, 15);
    QVERIFY(shown == panel3 || panel3->isAncestorOf(shown));
}

void TestExtraWindows::testAllNumbersTaken()
{
    QVERIFY(openWindow());
    for (int i = 0; i < 200; ++i)
        QVERIFY(windows()->openNewWindow());
    QCOMPARE(windows()->table().freeNumber(), 0);
    const qsizetype browsers = m_browsers->browsers.size();

    // Every opener does nothing; no message for the person's own commands.
    QTest::mouseClick(control<QToolButton>(u"newWindow"_s), Qt::LeftButton);
    QVERIFY(!windows()->openInfoWindow(u"Bob"_s));
    QVERIFY(!windows()->openUrlWindow(QUrl(kGame)));
    QCOMPARE(m_window->session().cityServer(), QString()); // not defaulted either
    QCOMPARE(m_browsers->browsers.size(), browsers);
    QCOMPARE(control<QLabel>(u"statusText"_s)->text(), QString());

    // A page's pop-up is dropped, never loaded over the game, and the status line says why.
    gameBrowser()->showPage(kGame, gameFrameset());
    m_browsers->web().setPage(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    gameBrowser()->requestNewWindow(kInfoBob);
    gameBrowser()->flush();
    QCOMPARE(m_browsers->browsers.size(), browsers);
    QVERIFY(!gameBrowser()->calls().join(u'\n').contains(u"inf.pl"_s));
    QVERIFY(control<QLabel>(u"statusText"_s)->text().contains(u"200"_s));
}

void TestExtraWindows::testEntryCommands()
{
    QVERIFY(openWindow());
    ExtraBrowserWindow *first = windows()->openNewWindow();
    ExtraBrowserWindow *second = windows()->openNewWindow();
    QVERIFY(QTest::qWaitForWindowExposed(second));

    // A click restores a minimised window and brings it to the front.
    first->showMinimized();
    QVERIFY(waitUntil([&] { return first->isMinimized(); }));
    QTest::mouseClick(entry(1), Qt::LeftButton);
    QVERIFY(!first->isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(first));
    QCOMPARE(windows()->activeExtraWindow(), first);

    // The right button offers "Закрыть" for that entry, and activates nothing.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(windows()->activeExtraWindow(), nullptr);
    QTest::mouseClick(entry(2), Qt::RightButton);
    auto *menu = control<QMenu>(u"entryMenu"_s);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->actions().constFirst()->text(), u"Закрыть"_s);
    QVERIFY(!second->isActiveWindow());
    QPointer<ExtraBrowserWindow> closing = second;
    menu->actions().constFirst()->trigger();
    menu->hide();
    QVERIFY(!entry(2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closing.isNull());
    QVERIFY(entry(1));
}

void TestExtraWindows::testTitles()
{
    QVERIFY(openWindow());
    ExtraBrowserWindow *window = windows()->openNewWindow();
    QCOMPARE(window->windowTitle(), u"Окно"_s);
    auto *magic = in<QToolButton>(window, u"magic"_s);
    auto *info = in<QToolButton>(window, u"info"_s);
    QVERIFY(!magic->isVisibleTo(window));

    const struct {
        QString title, caption, nick;
        bool commands;
    } pages[] = {
        {u"Информация о Bob"_s, u"Bob"_s, u"Bob"_s, true},
        {u"Форум"_s, u"Форум"_s, {}, false},
        {u"Клан Eldvar: Информация о персонаже Кира"_s, u"Кира"_s, u"Кира"_s, true},
        {u"Q&A форум"_s, u"Q&A форум"_s, {}, false}, // "&" takes no key
    };
    int n = 0;
    for (const auto &page : pages) {
        const QString url = kGame + u"page%1"_s.arg(++n);
        m_browsers->web().setPage(url, FakePage::titled(page.title));
        window->browser()->navigate(QUrl(url));
        browserOf(window)->flush();
        QCOMPARE(window->windowTitle(), page.title);
        QCOMPARE(entry(1)->caption(), page.caption);
        QCOMPARE(entry(1)->accessibleName(), page.caption);
        QVERIFY(entry(1)->shortcut().isEmpty());
        QCOMPARE(entry(1)->toolTip(), page.caption);
        QCOMPARE(magic->isVisibleTo(window), page.commands);
        QCOMPARE(info->isVisibleTo(window), page.commands);
        if (page.commands)
            QCOMPARE(window->infoPageCommands()->targetNick(), page.nick);
    }

    // An analysis window keeps its caption whatever its page's title.
    m_browsers->web().setPage(u"http://analysis.localhost:18080/"_s,
                              FakePage::titled(u"Bob - анализ боев"_s));
    ExtraBrowserWindow *analysis = windows()->openAnalysisWindow(u"Bob"_s);
    QCOMPARE(entry(2)->text(), u"Bob - анализ"_s);
    QCOMPARE(entry(2)->toolTip(), u"Bob - анализ"_s);
    browserOf(analysis)->flush();
    QCOMPARE(analysis->windowTitle(), u"Bob - анализ боев"_s);
    QCOMPARE(entry(2)->text(), u"Bob - анализ"_s);
}

void TestExtraWindows::testHistoryButtons()
{
    QVERIFY(openWindow());
    for (const QString &name : {u"a"_s, u"b"_s, u"c"_s, u"d"_s})
        m_browsers->web().setPage(kGame + name, FakePage::titled(name.toUpper()));
    ExtraBrowserWindow *window = windowShowing(kGame + u"a"_s, FakePage::titled(u"A"_s));
    auto *back = in<QToolButton>(window, u"back"_s);
    auto *forward = in<QToolButton>(window, u"forward"_s);
    QCOMPARE(back->text(), u"Назад"_s);
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());

    const auto go = [&](const QString &name) {
        window->browser()->navigate(QUrl(kGame + name));
        browserOf(window)->flush();
    };
    go(u"b"_s);
    go(u"c"_s);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    browserOf(window)->flush();
    QCOMPARE(window->windowTitle(), u"B"_s);
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    browserOf(window)->flush();
    QVERIFY(!back->isEnabled());
    go(u"d"_s);
    QCOMPARE(window->history().entries(), (QStringList{kGame + u"a"_s, kGame + u"d"_s}));
    QVERIFY(!forward->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    browserOf(window)->flush();
    QCOMPARE(window->windowTitle(), u"A"_s);

    // Stop stops the browser.
    browserOf(window)->clearCalls();
    QTest::mouseClick(in<QToolButton>(window, u"stop"_s), Qt::LeftButton);
    QCOMPARE(browserOf(window)->calls(), QStringList{u"stop"_s});
}

void TestExtraWindows::testAddressBoxAndReturn()
{
    QVERIFY(openWindow());
    ExtraBrowserWindow *window = windowShowing(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    auto *addressBox = in<QLineEdit>(window, u"address"_s);
    QCOMPARE(addressBox->text(), kInfoBob);

    // Enter opens what was typed, "Обновить" too; a Cyrillic query goes out in windows-1251.
    browserOf(window)->clearCalls();
    retype(addressBox, u"capital.localhost:18080/inf.pl?login=Кира"_s);
    QTest::keyClick(addressBox, Qt::Key_Return);
    QCOMPARE(browserOf(window)->calls().value(0),
             u"navigate http://capital.localhost:18080/inf.pl?login=%CA%E8%F0%E0"_s);
    browserOf(window)->flush();
    QCOMPARE(addressBox->text(), u"http://capital.localhost:18080/inf.pl?login=Кира"_s);
    browserOf(window)->clearCalls();
    retype(addressBox, u"capital.localhost:18080/inf.pl?login=Кира"_s);
    QTest::mouseClick(in<QToolButton>(window, u"refresh"_s), Qt::LeftButton);
    QCOMPARE(browserOf(window)->calls().value(0),
             u"navigate http://capital.localhost:18080/inf.pl?login=%CA%E8%F0%E0"_s);
    browserOf(window)->flush();

    // Esc in the box, Esc in the window and "Вернуться" bring the main window up; the extra
    // window stays.
    const auto backToMain = [&](const std::function<void()> &act) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        act();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(window->isVisible());
    };
    backToMain([&] { QTest::keyClick(addressBox, Qt::Key_Escape); });
    backToMain([&] { QTest::keyClick(window, Qt::Key_Escape); });
    auto *ret = in<QToolButton>(window, u"returnToMain"_s);
    QCOMPARE(ret->text(), u"Вернуться"_s);
    backToMain([&] { ret->click(); });
}

// The box shows the address decoded for reading; left as shown, the commands load the page's
// exact address, and "Обновить" is the engine's reload.
void TestExtraWindows::testCommandsKeepTheExactAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");

    QTest::newRow("escaped plus") << kGame + u"inf.pl?login=A%2BB"_s
                                  << kGame + u"inf.pl?login=A+B"_s;
    QTest::newRow("escaped ampersand")
        << kGame + u"inf.pl?login=A%26B"_s << kGame + u"inf.pl?login=A&B"_s;
    QTest::newRow("windows-1251 nick")
        << kGame + u"inf.pl?login=%CA%E8%F0%E0"_s << kGame + u"inf.pl?login=Кира"_s;
}

void TestExtraWindows::testCommandsKeepTheExactAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QVERIFY(openWindow());
    ExtraBrowserWindow *window = windowShowing(address, FakePage::titled(u"Информация"_s));
    auto *addressBox = in<QLineEdit>(window, u"address"_s);
    QCOMPARE(addressBox->text(), shown);
    FakeBrowser *browser = browserOf(window);

    browser->clearCalls();
    QTest::mouseClick(in<QToolButton>(window, u"refresh"_s), Qt::LeftButton);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(browser->calls(), (QStringList{u"reload top"_s, u"reload top"_s}));
    browser->flush();

    browser->clearCalls();
    QTest::keyClick(addressBox, Qt::Key_Return);
    QCOMPARE(browser->calls().value(0), u"navigate "_s + address);
    browser->flush();

    // Typed over, even with the same text, the box is what the player asked for.
    browser->clearCalls();
    retype(addressBox, shown);
    QTest::mouseClick(in<QToolButton>(window, u"refresh"_s), Qt::LeftButton);
    QVERIFY(browser->calls().value(0).startsWith(u"navigate "_s));
    browser->flush();
}

void TestExtraWindows::testAddressSetByAnAssistiveTechnology()
{
    // Voice control or a screen reader's text entry sets the box's text through the
    // accessibility interface, not through its keys: Enter and "Обновить" open that address.
    QVERIFY(openWindow());
    ExtraBrowserWindow *window = windowShowing(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    auto *addressBox = in<QLineEdit>(window, u"address"_s);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(addressBox);
    QVERIFY(spoken);
    FakeBrowser *browser = browserOf(window);
    const struct {
        QString nick, encoded;
        std::function<void()> act;
    } commands[] = {
        {u"Кира"_s, u"%CA%E8%F0%E0"_s, [&] { QTest::keyClick(addressBox, Qt::Key_Return); }},
        {u"Зоя"_s, u"%C7%EE%FF"_s,
         [&] { QTest::mouseClick(in<QToolButton>(window, u"refresh"_s), Qt::LeftButton); }},
    };
    for (const auto &command : commands) {
        spoken->setText(QAccessible::Value, kGame + u"inf.pl?login="_s + command.nick);
        QVERIFY(!addressBox->isModified());
        browser->clearCalls();
        command.act();
        QCOMPARE(browser->calls().value(0),
                 u"navigate "_s + kGame + u"inf.pl?login="_s + command.encoded);
        browser->flush();
    }
}

void TestExtraWindows::testStatusAndProgress()
{
    QVERIFY(openWindow());
    ExtraBrowserWindow *window = windowShowing(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    browserOf(window)->showStatusText(u"http://capital.localhost:18080/main.pl"_s);
    browserOf(window)->flush();
    QCOMPARE(in<QLabel>(window, u"statusText"_s)->text(),
             u"http://capital.localhost:18080/main.pl"_s);

    auto *bar = in<QProgressBar>(window, u"loadProgress"_s);
    const struct {
        int progress, max, shown;
    } steps[] = {{30, 100, 30}, {50, 0, 30}, {2, 3, 66}, {-1, 100, 100}, {-1, 0, 100}};
    for (const auto &step : steps) {
        Q_EMIT window->browser()->progressChanged(step.progress, step.max);
        QCOMPARE(bar->value(), step.shown);
    }
}

void TestExtraWindows::fillMagicTable()
{
    gameBrowser()->showPage(kGame, gameFrameset());
    gameBrowser()
        ->document(GameFrames::mainGame())
        ->setBodyHtml(u"magicklogin('Лечение','/magic.pl','heal','1') "
                      u"magicklogin('Сундук','/magic.pl','box_lock','2') "
                      u"UseMagick('Огненный шар','/magic.pl','fire','x','3')"_s);
    m_window->quickMagic()->scanMagic();
    gameBrowser()->flush();
    QCOMPARE(m_window->quickMagic()->table().magicCount(), 3);
}

void TestExtraWindows::testMagicMenuAndConfirmations()
{
    QVERIFY(openWindow());
    fillMagicTable();
    ExtraBrowserWindow *window = windowShowing(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    auto *magic = in<QToolButton>(window, u"magic"_s);
    QTest::mouseClick(magic, Qt::LeftButton);
    QMenu *menu = window->infoPageCommands()->magicMenu();
    QVERIFY(menu->isVisible());
    QCOMPARE(window->infoPageCommands()->magicMenuPosition(), window->pos() + QPoint(653, 60));
    QStringList items;
    for (QAction *action : menu->actions())
        items.append(action->isSeparator() ? u"-"_s : action->text());
    // No "box_lock" row; the menu is built anew at each click.
    QCOMPARE(items, (QStringList{u"Напасть (цп)"_s, u"-"_s, u"Лечение"_s, u"Огненный шар"_s}));
    menu->hide();
    QTest::mouseClick(magic, Qt::LeftButton);
    QCOMPARE(menu->actions().size(), 4);
    menu->hide();

    // Cancel sends nothing and leaves the main window where it is.
    gameBrowser()->clearCalls();
    menu->actions().at(3)->trigger();
    QMessageBox *box = confirmation(window);
    QVERIFY(box);
    QCOMPARE(box->text(), u"Применить \"Огненный шар\" на \"Bob\"?"_s);
    QVERIFY(box->isVisible()); // asked without blocking this test
    answer(box, QMessageBox::Cancel);
    QTest::qWait(50);
    QCOMPARE(gameBrowser()->calls(), QStringList());
    QVERIFY(!m_window->isActiveWindow());

    // OK sends the spell through the game's main frame and brings the main window up.
    menu->actions().at(3)->trigger();
    box = confirmation(window);
    QVERIFY(box);
    answer(box, QMessageBox::Ok);
    QCOMPARE(gameBrowser()->calls(),
             (QStringList{u"setLocation frame 2 /magic.pl?use=fire&n=3&param=Bob"_s}));
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    // A later title without "Информация о " hides the commands; the menu does not pop up.
    window->browser()->navigate(QUrl(kGame + u"forum"_s));
    m_browsers->web().setPage(kGame + u"forum"_s, FakePage::titled(u"Форум"_s));
    browserOf(window)->flush();
    window->infoPageCommands()->magicClick();
    QVERIFY(!menu->isVisible());
    gameBrowser()->clearCalls();
    menu->actions().at(2)->trigger(); // an item still there does nothing
    QVERIFY(!confirmation(window));
    QCOMPARE(gameBrowser()->calls(), QStringList());
}

// A page's title, status text and spells, shown as written: never read as markup or as a
// keyboard shortcut.
void TestExtraWindows::testPageTextShownAsWritten()
{
    QVERIFY(openWindow());
    gameBrowser()->showPage(kGame, gameFrameset());
    gameBrowser()
        ->document(GameFrames::mainGame())
        ->setBodyHtml(u"magicklogin('<b>Огонь</b> & лёд','/magic.pl','fire','1')"_s);
    m_window->quickMagic()->scanMagic();
    gameBrowser()->flush();
    const QString title = u"Информация о <b>Bob</b>"_s;
    ExtraBrowserWindow *window = windowShowing(kInfoBob, FakePage::titled(title));
    const auto shownAsWritten = [](const QString &markup, const QString &text) {
        QTextDocument document;
        document.setHtml(markup);
        return !Qt::mightBeRichText(markup) ? markup == text : document.toPlainText() == text;
    };

    // The window bar's hint.
    WindowEntry *hinted = entry(1);
    QCOMPARE(hinted->toolTip(), u"<b>Bob</b>"_s);
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), hinted->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(hinted, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(shownAsWritten(QToolTip::text(), u"<b>Bob</b>"_s), qPrintable(QToolTip::text()));
    QToolTip::hideText();

    // The page's status text.
    browserOf(window)->showStatusText(u"<img src=x>"_s);
    browserOf(window)->flush();
    QCOMPARE(in<QLabel>(window, u"statusText"_s)->textFormat(), Qt::PlainText);

    // The spell's item and the questions.
    window->infoPageCommands()->magicClick();
    QAction *spell = window->infoPageCommands()->magicMenu()->actions().value(2);
    QVERIFY(spell);
    QVERIFY(QKeySequence::mnemonic(spell->text()).isEmpty());
    window->infoPageCommands()->magicMenu()->hide();
    spell->trigger();
    QMessageBox *box = confirmation(window);
    QVERIFY(box);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), u"Применить \"<b>Огонь</b> & лёд\" на \"<b>Bob</b>\"?"_s);
    answer(box, QMessageBox::Cancel);
    window->infoPageCommands()->magicMenu()->actions().constFirst()->trigger();
    box = confirmation(window);
    QVERIFY(box);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    answer(box, QMessageBox::Cancel);
}

void TestExtraWindows::testAttack()
{
    QVERIFY(openWindow());
    ExtraBrowserWindow *window = windowShowing(kGame + u"inf.pl?login=%CA%E8%F0%E0"_s,
                                               FakePage::titled(u"Информация о Кира & Co"_s));
    gameBrowser()->clearCalls();
    window->infoPageCommands()->magicMenu()->actions().constFirst()->trigger();
    QMessageBox *box = confirmation(window);
    QVERIFY(box);
    QCOMPARE(box->text(), u"Напасть на Кира & Co?"_s);
    answer(box, QMessageBox::Cancel);
    QTest::qWait(20);
    QCOMPARE(gameBrowser()->calls(), QStringList());

    window->infoPageCommands()->magicMenu()->actions().constFirst()->trigger();
    answer(confirmation(window), QMessageBox::Ok);
    // The nick is escaped: its "&" cannot add a field to the game's request.
    QCOMPARE(gameBrowser()->calls(),
             (QStringList{u"setLocation frame 2 main.pl?attack=%CA%E8%F0%E0%20%26%20Co"_s}));
}

void TestExtraWindows::testInformationMenu()
{
    QVERIFY(openWindow());
    ExtraBrowserWindow *window = windowShowing(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    auto *info = in<QToolButton>(window, u"info"_s);
    QTest::mouseClick(info, Qt::LeftButton);
    QMenu *menu = window->infoPageCommands()->infoMenu();
    QVERIFY(menu->isVisible());
    QCOMPARE(window->infoPageCommands()->infoMenuPosition(), window->pos() + QPoint(595, 60));
    QStringList items;
    for (QAction *action : menu->actions())
        items.append(action->text());
    QCOMPARE(items, (QStringList{u"Полная информация"_s, u"Завершенные бои"_s, u"Анализ боев"_s}));
    menu->hide();

    menu->actions().at(0)->trigger();
    ExtraBrowserWindow *full = windows()->window(2);
    QVERIFY(full);
    QCOMPARE(entry(2)->toolTip(), u"nw"_s);
    QCOMPARE(browserOf(full)->calls().last(),
             u"navigate http://altinfo.localhost:18080/inf.php?login=Bob"_s);

    menu->actions().at(2)->trigger();
    ExtraBrowserWindow *analysis = windows()->window(3);
    QCOMPARE(entry(3)->text(), u"Bob - анализ"_s);
    QCOMPARE(
        browserOf(analysis)->calls().last(),
        u"navigate http://analysis.localhost:18080/statdesk/analyze.php?nick=Bob&max_logs=7"_s);
}

void TestExtraWindows::testFinishedFightsCity_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("cityServer");
    QTest::addColumn<QString>("host");

    QTest::newRow("upper case cell") << u"<TABLE><TR><TD>Foo city</TD></TR></TABLE>"_s
                                     << u"capital"_s << u"foocity"_s; // hosts go lower case
    QTest::newRow("lower case cell")
        << u"<table><tr><td>sandcity</td></tr></table>"_s << u"capital"_s << u"sandcity"_s;
    QTest::newRow("none: the current city")
        << u"<p>Город: столица</p>"_s << u"mooncity"_s << u"mooncity"_s;
    QTest::newRow("none, no city yet: the default one")
        << u"<p>Город: столица</p>"_s << QString() << u"capital"_s;
}

void TestExtraWindows::testFinishedFightsCity()
{
    QFETCH(QString, body);
    QFETCH(QString, cityServer);
    QFETCH(QString, host);

    QVERIFY(openWindow());
    m_window->session().setCityServer(cityServer);
    ExtraBrowserWindow *window =
        windowShowing(kInfoBob, FakePage::titled(u"Информация о Bob"_s, body));
    window->infoPageCommands()->infoMenu()->actions().at(1)->trigger();
    QVERIFY(waitUntil([&] { return windows()->window(2) != nullptr; }));
    QCOMPARE(browserOf(windows()->window(2))->calls().last(),
             u"navigate http://%1.localhost:18080/zayavka.pl?logs=1&filter=Bob"_s.arg(host));
    QCOMPARE(m_window->session().cityServer(), cityServer.isEmpty() ? u"capital"_s : cityServer);
    // The page read is kept in "q.txt", windows-1251, with a line break.
    const QByteArray kept = TestFiles::readAll(dir() + u"q.txt"_s);
    QVERIFY(kept.endsWith("\r\n"));
    QVERIFY(kept.contains(Windows1251::encode(body)));
}

void TestExtraWindows::testFullInfoRedirect()
{
    OptionsRecord options = OptionsRecord::defaults();
    DisplaySettings(options).setAlwaysFullInfo(true);
    saveOptions(options);
    QVERIFY(openWindow());
    m_browsers->web().setPage(u"http://altinfo.localhost:18080/"_s,
                              FakePage::titled(u"Полная информация о Bob"_s));

    ExtraBrowserWindow *byLogin = windows()->openInfoWindow(u"Bob"_s);
    QVERIFY(waitUntil([&] { return byLogin->windowTitle() == u"Полная информация о Bob"_s; }));
    QCOMPARE(byLogin->history().entries(),
             QStringList{u"http://altinfo.localhost:18080/inf.php?login=Bob"_s});

    ExtraBrowserWindow *byKey = windows()->openUrlWindow(QUrl(kGame + u"inf.pl?00000002"_s));
    QVERIFY(waitUntil([&] { return !byKey->history().entries().isEmpty(); }));
    QCOMPARE(byKey->history().entries(),
             QStringList{u"http://altinfo.localhost:18080/inf.php?id=00000002"_s});

    // The game's own pages never reached the server.
    for (const FakeRequest &request : m_browsers->web().requests())
        QVERIFY2(!request.url.contains(u"inf.pl"_s), qPrintable(request.url));

    // With the flag clear, nothing is redirected.
    DisplaySettings(m_window->state().options).setAlwaysFullInfo(false);
    m_browsers->web().setPage(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    ExtraBrowserWindow *plain = windows()->openInfoWindow(u"Bob"_s);
    browserOf(plain)->flush();
    QCOMPARE(plain->history().entries(), QStringList{kInfoBob});
}

void TestExtraWindows::testPopups()
{
    QVERIFY(openWindow());
    m_browsers->web().setPage(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    // The game view's pop-up opens in an extra window, which loads the page itself.
    gameBrowser()->showPage(kGame, gameFrameset());
    gameBrowser()->requestNewWindow(kInfoBob);
    QVERIFY(waitUntil(
        [&] { return windows()->window(1) && windows()->window(1)->windowTitle() != u"Окно"_s; }));
    ExtraBrowserWindow *popup = windows()->window(1);
    QCOMPARE(popup->windowTitle(), u"Информация о Bob"_s);
    QCOMPARE(entry(1)->text(), u"Bob"_s);
    QCOMPARE(entry(1)->toolTip(), u"Bob"_s);
    QVERIFY(!gameBrowser()->calls().join(u'\n').contains(u"inf.pl"_s));

    // So does an extra window's own.
    browserOf(popup)->requestNewWindow(u"/inf.pl?login=Bob"_s);
    QVERIFY(waitUntil(
        [&] { return windows()->window(2) && windows()->window(2)->windowTitle() != u"Окно"_s; }));
}

void TestExtraWindows::testPicturesFollowSettings()
{
    QVERIFY(openWindow());
    ExtraBrowserWindow *with = windows()->openNewWindow();
    QVERIFY(with->browser()->picturesEnabled());
    QTest::mouseClick(control<QCheckBox>(u"picturesOff"_s), Qt::LeftButton);
    QVERIFY(DisplaySettings(m_window->state().options).picturesOff());
    ExtraBrowserWindow *without = windows()->openNewWindow();
    QVERIFY(!without->browser()->picturesEnabled());
    QVERIFY(with->browser()->picturesEnabled()); // windows open already keep theirs
}

void TestExtraWindows::testForum()
{
    QVERIFY(openWindow());
    control<QAction>(u"forumAction"_s)->trigger();
    ExtraBrowserWindow *forum = windows()->window(1);
    QVERIFY(forum);
    QCOMPARE(entry(1)->text(), u"nw"_s);
    QCOMPARE(browserOf(forum)->calls().last(),
             u"navigate http://support.localhost:18080/forum/viewforum.php?f=45"_s);
}

void TestExtraWindows::testMainWindowClosesThem()
{
    QVERIFY(openWindow());
    QList<QPointer<ExtraBrowserWindow>> open;
    for (int i = 0; i < 3; ++i)
        open.append(windows()->openNewWindow());
    windows()->window(2)->close();
    m_window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<ExtraBrowserWindow> &window : open)
        QVERIFY(window.isNull());
    QVERIFY(windows()->table().numbersInUse().isEmpty());
}

// A closed window lives on until its deletion, and so does its browser: nothing the window hears
// then reaches the bar, whose number may already serve another window. A window deleted without
// closing takes its entry with it.
void TestExtraWindows::testClosedWindowLeavesTheBar()
{
    QVERIFY(openWindow());
    QPointer<ExtraBrowserWindow> closing =
        windowShowing(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    closing->close();
    ExtraBrowserWindow *next = windows()->openNewWindow();
    QCOMPARE(next->number(), 1);
    const qsizetype browsers = m_browsers->browsers.size();

    closing->infoPageCommands()->fullInfoClick();
    closing->infoPageCommands()->fightAnalysisClick();
    m_browsers->web().setPage(kGame + u"forum"_s, FakePage::titled(u"Форум"_s));
    closing->browser()->navigate(QUrl(kGame + u"forum"_s));
    browserOf(closing)->requestNewWindow(kInfoBob);
    browserOf(closing)->flush();
    QCOMPARE(closing->windowTitle(), u"Форум"_s);
    QCOMPARE(entry(1)->caption(), u"nw"_s);
    QCOMPARE(windows()->table().numbersInUse(), QList<int>{1});
    QCOMPARE(m_browsers->browsers.size(), browsers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closing.isNull());
    QVERIFY(entry(1));

    delete next;
    QVERIFY(!entry(1));
    QVERIFY(windows()->table().numbersInUse().isEmpty());
}

void TestExtraWindows::testAccessibleNames()
{
    QVERIFY(openWindow());
    ExtraBrowserWindow *window = windowShowing(kInfoBob, FakePage::titled(u"Информация о Bob"_s));
    QStringList names;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->objectName().startsWith(u"qt_"_s) || qobject_cast<QMenu *>(widget))
            continue;
        const bool control =
            qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget) ||
            qobject_cast<QProgressBar *>(widget) || widget->objectName() == u"statusText"_s ||
            widget->objectName() == u"browserView"_s;
        if (!control)
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        names.append(name);
    }
    for (const QString &expected :
         {u"Назад"_s, u"Вперед"_s, u"Стоп"_s, u"Обновить"_s, u"Адрес"_s, u"Информация"_s,
          u"Магия"_s, u"Вернуться"_s, u"Строка состояния"_s, u"Загрузка"_s, u"Страница"_s})
        QVERIFY2(names.contains(expected), qPrintable(expected));
    // The menus name themselves for screen readers.
    QCOMPARE(window->infoPageCommands()->magicMenu()->title(), u"Магия"_s);
    QCOMPARE(window->infoPageCommands()->infoMenu()->title(), u"Информация"_s);
    // The bar's entry speaks its caption.
    QAccessibleInterface *entryAccessible = QAccessible::queryAccessibleInterface(entry(1));
    QCOMPARE(entryAccessible->text(QAccessible::Name), u"Bob"_s);
    QCOMPARE(entryAccessible->role(), QAccessible::Button);
}

QTEST_MAIN(TestExtraWindows)
#include "TestExtraWindows.moc"
