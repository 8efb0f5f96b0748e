// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "app/HotkeyHook.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "extrawindows/WindowEntry.h"
#include "gamesite/GameFrames.h"
#include "support/FakeGamePages.h"

#include "gamesim/World.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCity = u"http://capital.localhost:18080/"_s;

} // namespace

// Opening a character's information and fight analysis: the search box on the toolbar and
// "Анализировать" (F8) on the players the chat input addresses.
class TestCharacterInfo : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }
    void testSearchBoxKeys_data();
    void testSearchBoxKeys();
    void testSearchBoxVisible();
    void testInfoDefaultsCityServer();
    void testAnalyseAddressedPlayers_data();
    void testAnalyseAddressedPlayers();
    void testAnalyseWithoutGamePage();

private:
    ExtraWindows *windows() const { return m_window->extraWindows(); }
    // The entries of the open windows, number by number, with the address each window was sent to.
    QStringList openedWindows() const;
    void loadGame();
};

QStringList TestCharacterInfo::openedWindows() const
{
    QStringList opened;
    for (int number = 1; number <= WindowTable::MaxWindows; ++number) {
        ExtraBrowserWindow *window = windows()->window(number);
        if (!window)
            continue;
        const auto *entry = m_window->findChild<WindowEntry *>(u"entry%1"_s.arg(number));
        QString address;
        for (const QString &call : static_cast<FakeBrowser *>(window->browser())->calls()) {
            if (call.startsWith(u"navigate "_s))
                address = call.mid(9);
        }
        opened.append(entry->text() + u" → "_s + address);
    }
    return opened;
}

void TestCharacterInfo::loadGame()
{
    FakeGamePages::install(m_browsers->web(), kCity, gamesim::World::defaults());
    gameBrowser()->navigate(QUrl(kCity));
    gameBrowser()->flush();
}

void TestCharacterInfo::testSearchBoxKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("opened"); // "info", "analysis" or nothing

    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << u"info"_s;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << u"info"_s;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << u"analysis"_s;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << QString();
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << QString();
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << QString();
}

void TestCharacterInfo::testSearchBoxKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, opened);

    QVERIFY(openWindow());
    m_window->session().setCityServer(u"sandcity"_s);
    auto *box = control<QLineEdit>(u"nickSearch"_s);
    box->setText(u"Bob Smith"_s);
    QTest::keyClick(box, Qt::Key(key), modifiers);

    QStringList expected;
    if (opened == u"info"_s)
        expected = {u"nw → http://sandcity.localhost:18080/inf.pl?login=Bob%20Smith"_s};
    if (opened == u"analysis"_s)
        expected = {
            u"Bob Smith - анализ → "_s +
            QString::fromLatin1(m_window->endpoints().analysisUrl(u"Bob Smith"_s).toEncoded())};
    QCOMPARE(openedWindows(), expected);
    QVERIFY(box->text().startsWith(u"Bob Smith"_s)); // the text stays for the next look
}

void TestCharacterInfo::testSearchBoxVisible()
{
    QVERIFY(openWindow());
    auto *box = control<QLineEdit>(u"nickSearch"_s);
    QCOMPARE(box->size(), QSize(121, 16));
    // An edge sets the box off from the toolbar; its corner pixel is not the toolbar's colour.
    const QImage toolbar = control<QWidget>(u"toolbar"_s)->grab().toImage();
    const QImage image = box->grab().toImage();
    QVERIFY(image.pixelColor(0, 0) != toolbar.pixelColor(2, 2));
    QVERIFY(image.pixelColor(0, 0) != image.pixelColor(60, 8));
    QCOMPARE(box->accessibleName(), u"Поиск персонажа"_s);
}

void TestCharacterInfo::testInfoDefaultsCityServer()
{
    QVERIFY(openWindow());
    QVERIFY(m_window->session().cityServer().isEmpty());
    const QString first = m_window->endpoints().defaultCityServer();
    auto *box = control<QLineEdit>(u"nickSearch"_s);
    QTest::keyClick(box, Qt::Key_Return); // an empty nick is not refused
    QCOMPARE(m_window->session().cityServer(), first);
    QCOMPARE(openedWindows(),
             QStringList{u"nw → http://%1.localhost:18080/inf.pl?login="_s.arg(first)});
}

void TestCharacterInfo::testAnalyseAddressedPlayers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("nicks");

    QTest::newRow("private and to")
        << u"private [Foo] to [Bar] привет"_s << QStringList{u"Foo"_s, u"Bar"_s};
    QTest::newRow("never closed") << u"[Foo"_s << QStringList();
    QTest::newRow("empty nick") << u"[]"_s << QStringList{QString()};
}

// The menu entry and F8 both read the chat input of the game page and open an analysis window
// per addressed player, in the order of the line.
void TestCharacterInfo::testAnalyseAddressedPlayers()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, nicks);

    QVERIFY(openWindow());
    loadGame();
    gameBrowser()->writeField(GameFrames::chatInput(), GameFrames::chatForm(),
                              GameFrames::chatTextField(), typed, {});
    QStringList expected;
    for (const QString &nick : nicks)
        expected.append(nick + u" - анализ → "_s +
                        QString::fromLatin1(m_window->endpoints().analysisUrl(nick).toEncoded()));

    QTest::keyClick(m_window.get(), Qt::Key_F8);
    gameBrowser()->flush();
    QCOMPARE(openedWindows(), expected);

    windows()->closeAll();
    m_window->findChild<QAction *>(u"analyzeAction"_s)->trigger();
    gameBrowser()->flush();
    QCOMPARE(openedWindows(), expected);
}

void TestCharacterInfo::testAnalyseWithoutGamePage()
{
    QVERIFY(openWindow());
    QTest::keyClick(m_window.get(), Qt::Key_F8);
    gameBrowser()->flush();
    QCOMPARE(openedWindows(), QStringList()); // and no error reported (fixture)

    // An answer that comes after the main window closed opens nothing behind it.
    loadGame();
    gameBrowser()->writeField(GameFrames::chatInput(), GameFrames::chatForm(),
                              GameFrames::chatTextField(), u"[Foo]"_s, {});
    m_window->analyzeAddressedPlayers();
    m_window->close();
    gameBrowser()->flush();
    QCOMPARE(openedWindows(), QStringList());
}

QTEST_MAIN(TestCharacterInfo)
#include "TestCharacterInfo.moc"
