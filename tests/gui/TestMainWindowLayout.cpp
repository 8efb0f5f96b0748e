// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "blowgenerator/BlowGeneratorButton.h"
#include "settings/BlowGeneratorSettings.h"
#include "settings/DisplaySettings.h"
#include "settings/OptionsFile.h"
#include "support/EventLoopWait.h"
#include "support/FakeBrowserFactory.h"
#include "support/RecordingErrorReport.h"
#include "ui/ToolPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// Where the window's parts lie as it is resized, where each command opens its panel, and how the
// panels follow the mouse.
class TestMainWindowLayout : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testFormResize_data();
    void testFormResize();
    void testWindowBarMovesAtOnce();
    void testPlacement_data();
    void testPlacement();
    void testF9ThenAutodocMenu();
    void testCloseButtonsOnlyHide_data();
    void testCloseButtonsOnlyHide();
    void testDrag_data();
    void testDrag();
    void testBlowGeneratorMouse_data();
    void testBlowGeneratorMouse();
    void testBlowGeneratorPlaceKept();

private:
    bool resizeOuter(const QSize &outer);
    QWidget *client() const { return m_window->centralWidget(); }

    // A toolbar button is clicked, a function key pressed on the window, a menu entry triggered.
    void run(const QString &command) const;

    // The mouse as the player moves it: events go to the control pressed, which keeps the mouse
    // while a button is down, at the point of the screen mapped into that control as it is now.
    void press(QWidget *control, const QPoint &screen, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mousePress(control, button, modifiers, control->mapFromGlobal(screen));
    }
    void move(QWidget *control, const QPoint &screen, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseEvent(QTest::MouseMove, control, Qt::NoButton, modifiers,
                          control->mapFromGlobal(screen));
    }
    void release(QWidget *control, const QPoint &screen, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseRelease(control, button, modifiers, control->mapFromGlobal(screen));
    }
};

void TestMainWindowLayout::init()
{
    setUpWindowFixture();
}

void TestMainWindowLayout::cleanup()
{
    tearDownWindowFixture();
}

// Sizes the window so that its outer size, frame included, is `outer`, and waits for the
// client area under the menu bar to follow.
bool TestMainWindowLayout::resizeOuter(const QSize &outer)
{
    const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
    m_window->resize(outer - frame);
    return waitUntil(
        [&] {
            const QSize clientSize(m_window->width(),
                                   m_window->height() - m_window->menuBar()->height());
            return m_window->frameGeometry().size() == outer && client()->size() == clientSize;
        },
        5000);
}

void TestMainWindowLayout::run(const QString &command) const
{
    static const QHash<QString, Qt::Key> keys = {
        {u"F5"_s, Qt::Key_F5}, {u"F6"_s, Qt::Key_F6}, {u"F7"_s, Qt::Key_F7}, {u"F9"_s, Qt::Key_F9}};
    if (keys.contains(command))
        QTest::keyClick(m_window.get(), keys.value(command));
    else if (auto *button = m_window->findChild<QToolButton *>(command))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        control<QAction>(command)->trigger();
}

void TestMainWindowLayout::testFormResize_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<bool>("onTop"); // from the record read at start-up

    QTest::newRow("designed size") << QSize(710, 495) << false;
    QTest::newRow("designed size, bar on top") << QSize(710, 495) << true;
    QTest::newRow("search box just right of its limit") << QSize(541, 400) << false;
    QTest::newRow("search box at its limit") << QSize(540, 400) << false;
    QTest::newRow("narrower than 540") << QSize(480, 300) << false;
    QTest::newRow("narrower than 540, bar on top") << QSize(480, 300) << true;
    QTest::newRow("large") << QSize(1400, 1000) << false;
    QTest::newRow("large, bar on top") << QSize(1400, 1000) << true;
}

// The browser fills what the toolbar above it and the window bar and status line below it leave;
// the search box keeps to the window's right edge but never goes left of 400.
void TestMainWindowLayout::testFormResize()
{
    QFETCH(QSize, outer);
    QFETCH(bool, onTop);

    OptionsRecord options = OptionsRecord::defaults();
    DisplaySettings(options).setWindowBarOnTop(onTop);
    saveOptions(options);
    QVERIFY(openWindow());
    QCOMPARE(control<QCheckBox>(u"windowBarOnTop"_s)->isChecked(), onTop);
    QVERIFY(resizeOuter(outer));

    const int clientWidth = client()->width();
    const int clientHeight = client()->height();
    const QRect findchar = control<QLineEdit>(u"nickSearch"_s)->geometry();
    QCOMPARE(findchar.x(), std::max(outer.width() - 140, 400));
    QCOMPARE(findchar.y(), 9);

    QCOMPARE(control<QWidget>(u"toolbar"_s)->geometry(), QRect(0, 2, clientWidth, 33));
    const QRect gameBrowser = control<QWidget>(u"gameView"_s)->geometry();
    const QRect panel1 = control<QWidget>(u"windowBar"_s)->geometry();
    const QRect bevel2 = control<QWidget>(u"windowBarRule"_s)->geometry();
    const QRect panel2 = control<QWidget>(u"statusLine"_s)->geometry();
    QCOMPARE(gameBrowser.height(), clientHeight - 86);
    QCOMPARE(panel2, QRect(0, clientHeight - 17, clientWidth, 17));
    for (const QRect &part : {gameBrowser, panel1, bevel2})
        QCOMPARE(part.width(), clientWidth);
    if (onTop) {
        QCOMPARE(panel1.y(), 35);
        QCOMPARE(bevel2.y(), 67);
        QCOMPARE(gameBrowser.y(), 69);
    } else {
        QCOMPARE(gameBrowser.y(), 35);
        QCOMPARE(panel1.y(), clientHeight - 51);
        QCOMPARE(bevel2.y(), clientHeight - 19);
    }
    // Whichever way, the parts stack without gap or overlap down to the status line.
    const QRect stack[] = {onTop ? panel1 : gameBrowser, onTop ? bevel2 : panel1,
                           onTop ? gameBrowser : bevel2};
    QCOMPARE(stack[0].y(), 35);
    QCOMPARE(stack[2].y() + stack[2].height(), panel2.y());
}

// Unchecking "Панель с кнопками вверху" puts the bar back above the status line at once, with no
// resize of the window in between; checking it again stacks it under the toolbar.
void TestMainWindowLayout::testWindowBarMovesAtOnce()
{
    OptionsRecord options = OptionsRecord::defaults();
    DisplaySettings(options).setWindowBarOnTop(true);
    saveOptions(options);
    QVERIFY(openWindow());
    QVERIFY(resizeOuter({710, 495}));
    const QSize clientSize = client()->size();
    const int clientHeight = clientSize.height();
    QCOMPARE(control<QWidget>(u"windowBar"_s)->y(), 35);

    run(u"settingsAction"_s);
    auto *box = control<QCheckBox>(u"windowBarOnTop"_s);
    QCOMPARE(box->text(), u"Панель с кнопками вверху"_s);
    const QPoint indicator(6, box->height() / 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
    QVERIFY(!box->isChecked());
    QVERIFY(!DisplaySettings(m_window->state().options).windowBarOnTop());
    QCOMPARE(client()->size(), clientSize);
    QCOMPARE(control<QWidget>(u"windowBar"_s)->y(), clientHeight - 51);
    QCOMPARE(control<QWidget>(u"windowBarRule"_s)->y(), clientHeight - 19);
    QCOMPARE(control<QWidget>(u"gameView"_s)->geometry(),
             QRect(0, 35, clientSize.width(), clientHeight - 86));

    QTest::mouseClick(box, Qt::LeftButton, {}, indicator);
    QVERIFY(DisplaySettings(m_window->state().options).windowBarOnTop());
    QCOMPARE(control<QWidget>(u"windowBar"_s)->y(), 35);
    QCOMPARE(control<QWidget>(u"windowBarRule"_s)->y(), 67);
    QCOMPARE(control<QWidget>(u"gameView"_s)->geometry(),
             QRect(0, 69, clientSize.width(), clientHeight - 86));
}

namespace {

// A panel first put somewhere else, as a drag leaves it.
const QPoint kElsewhere(3, 7);

} // namespace

void TestMainWindowLayout::testPlacement_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("toggles"); // else the command only shows

    const QSize designed(710, 495);
    // Smaller than every panel: the placements go negative, truncated toward zero.
    const QSize small(200, 150);
    const QSize large(1201, 901);
    auto row = [](const char *name, const QString &command, const QString &panel, QSize outer,
                  QPoint place, bool toggles = true) {
        QTest::newRow(name) << command << panel << outer << place << toggles;
    };
    row("chat", u"chatButton"_s, u"chat"_s, designed, {122, 90});
    row("chat, small", u"chatButton"_s, u"chat"_s, small, {-132, -82});
    row("chat, large", u"chatButton"_s, u"chat"_s, large, {368, 293});
    row("friends", u"friendsButton"_s, u"friends"_s, designed, {230, 46});
    row("friends, small", u"friendsButton"_s, u"friends"_s, small, {-24, -126});
    row("characters", u"charactersAction"_s, u"characterManager"_s, designed, {230, 97}, false);
    row("characters, small", u"charactersAction"_s, u"characterManager"_s, small, {-24, -75},
        false);
    row("calculator, menu", u"traderAction"_s, u"trader"_s, designed, {246, 112});
    row("calculator, F5", u"F5"_s, u"trader"_s, designed, {246, 112});
    row("calculator, F5, small", u"F5"_s, u"trader"_s, small, {-8, -60});
    row("mercenaries, menu", u"mercenariesAction"_s, u"mercenaries"_s, designed, {138, 87});
    row("mercenaries, F7", u"F7"_s, u"mercenaries"_s, small, {-116, -85});
    row("autodoc, menu", u"autodocAction"_s, u"autodoc"_s, designed, {192, 50});
    row("autodoc, menu, small", u"autodocAction"_s, u"autodoc"_s, small, {-63, -122});
    row("autodoc, F9", u"F9"_s, u"autodoc"_s, designed, {198, 64});
    row("autodoc, F9, small", u"F9"_s, u"autodoc"_s, small, {-56, -108});
    // settings and quick magic: their own size, 40 added to the height.
    row("settings", u"settingsAction"_s, u"settings"_s, designed, {190, 111});
    row("settings, small", u"settingsAction"_s, u"settings"_s, small, {-64, -61});
    row("settings, large", u"settingsAction"_s, u"settings"_s, large, {436, 314});
    row("quick magic", u"quickMagicAction"_s, u"quickMagic"_s, designed, {224, 131});
    row("quick magic, small", u"quickMagicAction"_s, u"quickMagic"_s, small, {-31, -41});
    // The blow generator keeps wherever it was.
    row("blow generator, menu", u"blowGeneratorAction"_s, u"blowGenerator"_s, designed, kElsewhere);
    row("blow generator, F6", u"F6"_s, u"blowGenerator"_s, small, kElsewhere);
}

// Each command puts its panel at its place whether it opens or closes it; a toggle closes an
// open panel, a show leaves it open.
void TestMainWindowLayout::testPlacement()
{
    QFETCH(QString, command);
    QFETCH(QString, panel);
    QFETCH(QSize, outer);
    QFETCH(QPoint, place);
    QFETCH(bool, toggles);

    QVERIFY(openWindow());
    QVERIFY(resizeOuter(outer));
    auto *widget = control<QWidget>(panel);
    QVERIFY(!widget->isVisible());
    widget->move(kElsewhere);

    run(command);
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->pos(), place);

    widget->move(kElsewhere);
    run(command);
    QCOMPARE(widget->isVisible(), !toggles);
    QCOMPARE(widget->pos(), place);

    run(command);
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->pos(), place);
}

// F9 and the "Автодок" menu entry toggle the same panel from different places: each closes what
// the other opened, after putting it at its own place.
void TestMainWindowLayout::testF9ThenAutodocMenu()
{
    QVERIFY(openWindow());
    QVERIFY(resizeOuter({710, 495}));
    auto *autodoc = control<QWidget>(u"autodoc"_s);
    QCOMPARE(control<QAction>(u"autodocAction"_s)->text(), u"Автодок\tF9"_s);

    QTest::keyClick(m_window.get(), Qt::Key_F9);
    QVERIFY(autodoc->isVisible());
    QCOMPARE(autodoc->pos(), QPoint(198, 64));

    run(u"autodocAction"_s);
    QVERIFY(!autodoc->isVisible());
    QCOMPARE(autodoc->pos(), QPoint(192, 50));

    run(u"autodocAction"_s);
    QVERIFY(autodoc->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_F9);
    QVERIFY(!autodoc->isVisible());
    QCOMPARE(autodoc->pos(), QPoint(198, 64));
}

void TestMainWindowLayout::testCloseButtonsOnlyHide_data()
{
    QTest::addColumn<QString>("command"); // empty: no command opens it yet
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");

    const QString close = u"Закрыть"_s;
    QTest::newRow("chat") << u"chatButton"_s << u"chat"_s << u"chatClose"_s << close;
    QTest::newRow("friends") << u"friendsButton"_s << u"friends"_s << u"friendsClose"_s << close;
    QTest::newRow("characters") << u"charactersAction"_s << u"characterManager"_s
                                << u"characterManagerClose"_s << close;
    QTest::newRow("calculator") << u"traderAction"_s << u"trader"_s << u"traderClose"_s << close;
    QTest::newRow("mercenaries") << u"mercenariesAction"_s << u"mercenaries"_s
                                 << u"mercenariesClose"_s << close;
    QTest::newRow("autodoc") << u"autodocAction"_s << u"autodoc"_s << u"autodocClose"_s << close;
    QTest::newRow("settings") << u"settingsAction"_s << u"settings"_s << u"settingsClose"_s
                              << close;
    QTest::newRow("quick magic") << u"quickMagicAction"_s << u"quickMagic"_s << u"quickMagicClose"_s
                                 << close;
    QTest::newRow("add a friend") << QString() << u"newFriend"_s << u"newFriendCancel"_s
                                  << u"Отмена"_s;
}

// The button hides its own panel and changes nothing else: not its place, not another panel,
// not the settings.
void TestMainWindowLayout::testCloseButtonsOnlyHide()
{
    QFETCH(QString, command);
    QFETCH(QString, panel);
    QFETCH(QString, button);
    QFETCH(QString, caption);

    QVERIFY(openWindow());
    auto *widget = control<QWidget>(panel);
    if (command.isEmpty())
        widget->show();
    else
        run(command);
    QVERIFY(widget->isVisible());
    auto *other = control<QWidget>(u"blowGenerator"_s); // open beside it
    other->show();

    auto *close = widget->findChild<QPushButton *>(button);
    QVERIFY(close);
    QCOMPARE(close->text(), caption);
    QVERIFY(close->isVisible());
    QVERIFY(widget->rect().contains(close->geometry()));

    const QPoint place = widget->pos();
    const QByteArray record = m_window->state().options.toBytes();
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!widget->isVisible());
    QCOMPARE(widget->pos(), place);
    QVERIFY(other->isVisible());
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->state().options.toBytes(), record);
}

void TestMainWindowLayout::testDrag_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("handle"); // the control pressed
    QTest::addColumn<bool>("draggable");
    QTest::addColumn<bool>("doubleClick"); // the drag starts with the second press of one

    auto row = [](const char *name, const QString &panel, const QString &handle, bool draggable,
                  bool doubleClick = false) {
        QTest::newRow(name) << panel << handle << draggable << doubleClick;
    };
    row("chat", u"chat"_s, u"chat"_s, true);
    row("chat by its caption", u"chat"_s, u"chatCaption"_s, true);
    row("friends by its caption", u"friends"_s, u"friendsCaption"_s, true);
    row("calculator by its caption", u"trader"_s, u"traderCaption"_s, true);
    row("mercenaries", u"mercenaries"_s, u"mercenaries"_s, true);
    row("mercenaries by their caption", u"mercenaries"_s, u"mercenariesCaption"_s, true);
    row("mercenaries, double click", u"mercenaries"_s, u"mercenaries"_s, true, true);
    row("mercenaries by their caption, double click", u"mercenaries"_s, u"mercenariesCaption"_s,
        true, true);
    row("settings", u"settings"_s, u"settings"_s, true);
    row("quick magic", u"quickMagic"_s, u"quickMagic"_s, true);
    row("autodoc", u"autodoc"_s, u"autodoc"_s, true);
    row("characters", u"characterManager"_s, u"characterManager"_s, false);
    row("add a friend", u"newFriend"_s, u"newFriend"_s, false);
    row("add a friend, double click", u"newFriend"_s, u"newFriend"_s, false, true);
}

// A draggable panel follows the mouse pressed on it or on its caption, with no bound: it may
// leave the window. isDragging() holds for the length of the drag.
void TestMainWindowLayout::testDrag()
{
    QFETCH(QString, panel);
    QFETCH(QString, handle);
    QFETCH(bool, draggable);
    QFETCH(bool, doubleClick);

    QVERIFY(openWindow());
    QVERIFY(resizeOuter({710, 495}));
    auto *widget = control<QWidget>(panel);
    auto *tool = qobject_cast<ToolPanel *>(widget);
    auto *grip = handle == panel ? widget : widget->findChild<QWidget *>(handle);
    QVERIFY(grip);
    widget->move(100, 80);
    widget->show();
    widget->raise();

    // On a caption, its middle; on the panel, a point near its top right corner that no control
    // covers.
    const QPoint local = grip == widget ? QPoint(widget->width() - 4, 3) : grip->rect().center();
    QCOMPARE(widget->childAt(local), grip == widget ? nullptr : grip);
    const QPoint start = grip->mapToGlobal(local);

    if (doubleClick) {
        press(grip, start, Qt::LeftButton);
        release(grip, start, Qt::LeftButton);
        QTest::mouseDClick(grip, Qt::LeftButton, {}, local);
    } else {
        press(grip, start, Qt::LeftButton);
    }
    if (tool)
        QCOMPARE(tool->isDragging(), draggable);
    move(grip, start + QPoint(30, 20));
    QCOMPARE(widget->pos(), draggable ? QPoint(130, 100) : QPoint(100, 80));
    move(grip, start + QPoint(-260, -200));
    QCOMPARE(widget->pos(), draggable ? QPoint(-160, -120) : QPoint(100, 80));
    if (tool)
        QCOMPARE(tool->isDragging(), draggable);
    release(grip, start + QPoint(-260, -200), Qt::LeftButton);
    if (tool)
        QCOMPARE(tool->isDragging(), false);
    QCOMPARE(widget->pos(), draggable ? QPoint(-160, -120) : QPoint(100, 80));
    QVERIFY(widget->isVisible());
}

void TestMainWindowLayout::testBlowGeneratorMouse_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("pressKeys");
    QTest::addColumn<Qt::KeyboardModifiers>("moveKeys");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<bool>("hides");
    QTest::addColumn<int>("draggingAtClick"); // isDragging() seen by the click; -1: no click

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("left press, no Ctrl: a click")
        << Qt::LeftButton << none << ctrl << false << false << 0;
    QTest::newRow("Ctrl + left press: a drag")
        << Qt::LeftButton << ctrl << ctrl << true << false << 1;
    QTest::newRow("Ctrl let go while moving")
        << Qt::LeftButton << ctrl << none << false << false << 1;
    QTest::newRow("Ctrl + right press hides")
        << Qt::RightButton << ctrl << ctrl << false << true << -1;
    QTest::newRow("right press, no Ctrl")
        << Qt::RightButton << none << none << false << false << -1;
}

// The blow generator's button moves only with Ctrl held, hides on Ctrl + right press, and its
// click, sent before the drag ends, can tell a click from the end of a drag by isDragging().
void TestMainWindowLayout::testBlowGeneratorMouse()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, pressKeys);
    QFETCH(Qt::KeyboardModifiers, moveKeys);
    QFETCH(bool, moves);
    QFETCH(bool, hides);
    QFETCH(int, draggingAtClick);

    QVERIFY(openWindow());
    auto *generatorButton = control<BlowGeneratorButton>(u"blowGenerator"_s);
    run(u"blowGeneratorAction"_s);
    QVERIFY(generatorButton->isVisible());
    generatorButton->move(200, 150);
    QList<int> draggingAtClicks;
    connect(generatorButton, &BlowGeneratorButton::clicked, generatorButton,
            [&] { draggingAtClicks.append(generatorButton->isDragging()); });

    const QPoint start = generatorButton->mapToGlobal(QPoint(10, 5));
    const QPoint to = start + QPoint(60, 12); // still on the button if it stays
    press(generatorButton, start, button, pressKeys);
    move(generatorButton, to, moveKeys);
    QCOMPARE(generatorButton->pos(), moves ? QPoint(260, 162) : QPoint(200, 150));
    QCOMPARE(generatorButton->isVisible(), !hides);
    release(generatorButton, to, button, moveKeys);
    QCOMPARE(generatorButton->isDragging(), false);
    QCOMPARE(draggingAtClicks, draggingAtClick < 0 ? QList<int>() : QList<int>{draggingAtClick});
    // Where the press left it is kept in the settings.
    QCOMPARE(BlowGeneratorSettings(m_window->state().options).place(), generatorButton->pos());
}

// A Ctrl-drag out of the window's top left corner is kept, negative, and the next start puts the
// button back there.
void TestMainWindowLayout::testBlowGeneratorPlaceKept()
{
    QVERIFY(openWindow());
    auto *generatorButton = control<BlowGeneratorButton>(u"blowGenerator"_s);
    QCOMPARE(generatorButton->pos(), QPoint(0, 0)); // a first start: the record's zeros
    run(u"F6"_s);
    const QPoint start = generatorButton->mapToGlobal(QPoint(40, 12));
    press(generatorButton, start, Qt::LeftButton, Qt::ControlModifier);
    move(generatorButton, start + QPoint(-20, -5), Qt::ControlModifier);
    move(generatorButton, start + QPoint(-65, -31), Qt::ControlModifier);
    QCOMPARE(generatorButton->pos(), QPoint(-65, -31));
    // Stored on mouse up only.
    QCOMPARE(BlowGeneratorSettings(m_window->state().options).place(), QPoint(0, 0));
    release(generatorButton, start + QPoint(-65, -31), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(BlowGeneratorSettings(m_window->state().options).place(), QPoint(-65, -31));

    QVERIFY(m_window->close());
    m_window.reset();
    QVERIFY(openWindow());
    generatorButton = control<BlowGeneratorButton>(u"blowGenerator"_s);
    QCOMPARE(generatorButton->pos(), QPoint(-65, -31));
    QVERIFY(!generatorButton->isVisible());
}

QTEST_MAIN(TestMainWindowLayout)
#include "TestMainWindowLayout.moc"
