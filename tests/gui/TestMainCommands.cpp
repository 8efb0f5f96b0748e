// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "ui/ToolPanel.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The menu a row's entry belongs in, by its title, or its name for the tools menu.
QString menuOf(MainCommand::Place place)
{
    switch (place) {
    case MainCommand::Place::LoginMenu:
        return u"Вход"_s;
    case MainCommand::Place::SettingsMenu:
        return u"Настройки"_s;
    case MainCommand::Place::HelpMenu:
        return u"Справка"_s;
    case MainCommand::Place::ToolsMenu:
        return u"toolsMenu"_s;
    case MainCommand::Place::Toolbar:
    case MainCommand::Place::HiddenOnToolbar:
        break;
    }
    return {};
}

// What a command shows when it runs: a panel, the blow generator's button or a menu. The rest
// are tested where their effect is: reloadButton (TestMainWindowCommands), loginByHandAction
// (ibid.), browserDataAction (ibid.), aboutAction (ibid.), forumAction (TestExtraWindows),
// analyzeAction and F8 (TestCharacterInfo).
const QHash<QString, QString> kShows{
    {u"chatButton"_s, u"chat"_s},
    {u"friendsButton"_s, u"friends"_s},
    {u"toolsButton"_s, u"toolsMenu"_s},
    {u"setsButton"_s, u"setsMenu"_s},
    {u"autodocButton"_s, u"autodoc"_s},
    {u"charactersAction"_s, u"characterManager"_s},
    {u"settingsAction"_s, u"settings"_s},
    {u"quickMagicAction"_s, u"quickMagic"_s},
    {u"traderAction"_s, u"trader"_s},
    {u"blowGeneratorAction"_s, u"blowGenerator"_s},
    {u"mercenariesAction"_s, u"mercenaries"_s},
    {u"autodocAction"_s, u"autodoc"_s},
    {u"journalAction"_s, u"chatJournal"_s},
};
const QSet<QString> kTestedElsewhere{u"reloadButton"_s,      u"loginByHandAction"_s,
                                     u"browserDataAction"_s, u"aboutAction"_s,
                                     u"forumAction"_s,       u"analyzeAction"_s};

const MainCommand &rowNamed(const QString &name)
{
    for (const MainCommand &row : MainCommands::all()) {
        if (row.name == name)
            return row;
    }
    qFatal("no row %s", qPrintable(name));
}

} // namespace

// The table of the main window's commands, and the menus, toolbar buttons and keys made from it.
class TestMainCommands : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testRows();
    void testControlsFollowRows();
    void testMenus_data();
    void testMenus();
    void testCommandShows_data();
    void testCommandShows();
};

void TestMainCommands::init()
{
    setUpWindowFixture();
}

void TestMainCommands::cleanup()
{
    tearDownWindowFixture();
}

// Each name and each key in one row only: a second row of a key would take it from the first
// without a word. A key is shown in a menu, and rows sharing a handler open its panel alike.
void TestMainCommands::testRows()
{
    QSet<QString> names;
    QHash<int, QString> keys;
    for (const MainCommand &row : MainCommands::all()) {
        QVERIFY2(!row.name.isEmpty() && !row.caption.isEmpty(), qPrintable(row.name));
        QVERIFY2(!names.contains(row.name), qPrintable(row.name));
        names.insert(row.name);
        QVERIFY2(row.run, qPrintable(row.name));

        if (row.key != MainCommand::NoKey) {
            QVERIFY2(row.key >= Qt::Key_F1 && row.key <= Qt::Key_F35, qPrintable(row.name));
            QVERIFY2(!keys.contains(row.key),
                     qPrintable(row.name + u" and "_s + keys.value(row.key)));
            keys.insert(row.key, row.name);
            QVERIFY2(!menuOf(row.place).isEmpty(), qPrintable(row.name));
        }
        // What the key runs otherwise comes with a key, and with its own size.
        QVERIFY2(!row.runByKey || row.key != MainCommand::NoKey, qPrintable(row.name));
        QCOMPARE(row.keyPanelSize.isValid(), row.runByKey != nullptr);

        const MainCommand &first = MainCommands::of(row.run);
        QVERIFY2(first.panelSize == row.panelSize, qPrintable(row.name));
    }
    QCOMPARE(keys.size(), 6); // F4..F9
}

// Each row has its control: a toolbar button or a menu entry of its name and caption, the entry
// showing the key after a tab. No entry takes a key as its shortcut: the hook has them.
void TestMainCommands::testControlsFollowRows()
{
    QVERIFY(openWindow());
    for (const MainCommand &row : MainCommands::all()) {
        if (row.onToolbar()) {
            auto *button = control<QToolButton>(row.name);
            QCOMPARE(button->parentWidget()->objectName(), u"toolbar"_s);
            QCOMPARE(button->text(), row.caption);
            QCOMPARE(button->isVisible(), row.place == MainCommand::Place::Toolbar);
            continue;
        }
        auto *entry = control<QAction>(row.name);
        const QString key =
            row.key == MainCommand::NoKey ? QString() : u"\tF%1"_s.arg(row.key - Qt::Key_F1 + 1);
        QCOMPARE(entry->text(), row.caption + key);
        auto *menu = qobject_cast<QMenu *>(entry->parent());
        QVERIFY(menu);
        QCOMPARE(menu->title().isEmpty() ? menu->objectName() : menu->title(), menuOf(row.place));
    }
    for (const QAction *action : m_window->findChildren<QAction *>())
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
}

void TestMainCommands::testMenus_data()
{
    QTest::addColumn<QString>("menu");        // a title, or the tools menu's name
    QTest::addColumn<QStringList>("entries"); // "|" for a separator

    QTest::newRow("Вход") << u"Вход"_s << QStringList{u"charactersAction"_s, u"|"_s,
                                                      u"loginAction1"_s,     u"loginAction2"_s,
                                                      u"loginAction3"_s,     u"loginAction4"_s,
                                                      u"loginAction5"_s,     u"|"_s,
                                                      u"loginByHandAction"_s};
    QTest::newRow("Настройки") << u"Настройки"_s
                               << QStringList{u"settingsAction"_s, u"quickMagicAction"_s, u"|"_s,
                                              u"browserDataAction"_s};
    QTest::newRow("Справка") << u"Справка"_s << QStringList{u"forumAction"_s, u"aboutAction"_s};
    QTest::newRow("Полезности") << u"toolsMenu"_s
                                << QStringList{u"traderAction"_s,      u"blowGeneratorAction"_s,
                                               u"mercenariesAction"_s, u"analyzeAction"_s,
                                               u"autodocAction"_s,     u"|"_s,
                                               u"journalAction"_s};
}

// The menus hold their entries in their order and groups; the bar holds the three menus.
void TestMainCommands::testMenus()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);

    QVERIFY(openWindow());
    QMenu *found = nullptr;
    for (QMenu *candidate : m_window->findChildren<QMenu *>()) {
        if (candidate->title() == menu || candidate->objectName() == menu)
            found = candidate;
    }
    QVERIFY(found);
    QStringList names;
    for (const QAction *action : found->actions())
        names.append(action->isSeparator() ? u"|"_s : action->objectName());
    QCOMPARE(names, entries);

    QStringList bar;
    for (const QAction *action : m_window->menuBar()->actions())
        bar.append(action->text());
    QCOMPARE(bar, QStringList({u"Вход"_s, u"Настройки"_s, u"Справка"_s}));
}

void TestMainCommands::testCommandShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("shown");

    for (const MainCommand &row : MainCommands::all()) {
        if (kTestedElsewhere.contains(row.name))
            continue;
        QVERIFY2(kShows.contains(row.name), qPrintable(u"no test for "_s + row.name));
        const QString shown = kShows.value(row.name);
        QTest::newRow(qPrintable(row.name)) << row.name << false << shown;
        if (row.key != MainCommand::NoKey)
            QTest::newRow(qPrintable(QKeySequence(row.key).toString()))
                << row.name << true << shown;
    }
}

// Every command run from its control or its key shows what it opens; a panel at the size of its
// row, F9's autodoc at the key's own.
void TestMainCommands::testCommandShows()
{
    QFETCH(QString, name);
    QFETCH(bool, byKey);
    QFETCH(QString, shown);
    const MainCommand &row = rowNamed(name);

    QVERIFY(openWindow());
    auto *widget = control<QWidget>(shown);
    QVERIFY(!widget->isVisible());

    if (byKey)
        QTest::keyClick(m_window.get(), Qt::Key(row.key));
    else if (row.onToolbar())
        control<QToolButton>(row.name)->click(); // the hidden one too
    else
        control<QAction>(row.name)->trigger();

    if (auto *menu = qobject_cast<QMenu *>(widget)) {
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        return;
    }
    QVERIFY(widget->isVisible());
    const MainCommand::Handler run = byKey ? row.keyHandler() : row.run;
    if (!(run == row.runByKey ? row.keyPanelSize : row.panelSize).isValid())
        return; // the blow generator's button keeps its place
    QCOMPARE(widget->pos(), ToolPanel::centeredIn(m_window->frameGeometry().size(),
                                                  MainCommands::panelSize(run, widget->size())));
}

QTEST_MAIN(TestMainCommands)
#include "TestMainCommands.moc"
