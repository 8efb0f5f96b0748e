// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "blowgenerator/BlowGenerator.h"
#include "gamesite/GameFrames.h"
#include "support/FakeBrowser.h"
#include "support/FakeWeb.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Elements = QList<FormElement>;
using Draw = BlowGenerator::Draw;

const QString kGame = u"http://capital.localhost:18080/"_s;

// A fight form: each group's five zones, every click recorded as "<name>=<value>", and a
// submit button that would send the form.
FakeForm fightForm(const QStringList &groups, QStringList *clicks)
{
    FakeForm form{u"fight"_s, u"/fight.pl"_s, {}};
    for (const QString &group : groups) {
        for (int zone = 1; zone <= BlowGenerator::Zones; ++zone) {
            const QString value = QString::number(zone);
            form.elements.append({group, value, u"radio"_s, [clicks, group, value](FakeBrowser &) {
                                      clicks->append(group + u'=' + value);
                                  }});
        }
    }
    form.elements.append({u"go"_s, u"Вперёд"_s, u"submit"_s, {}});
    return form;
}

FakePage gamePage()
{
    FakePage top;
    top.frames = {{u"top"_s, u"blank.html"_s},
                  {u"right"_s, u"blank.html"_s},
                  {u"main"_s, u"main.pl?fight=1"_s}};
    return top;
}

// A change the page makes to the fight form's elements, knowing what was drawn.
using Reshape = std::function<void(QList<FakeElement> &elements, const Draw &draw)>;

// The element of `group` (its index in BlowGenerator::Groups) with `value` in a fightForm of
// all four groups.
int indexOf(int group, int value)
{
    return group * BlowGenerator::Zones + value - 1;
}

// The draw a generator seeded with `seed` makes first, as the generator makes it.
Draw firstDraw(quint32 seed)
{
    QRandomGenerator random(seed);
    Draw draw;
    for (int &value : draw)
        value = int(random.bounded(1, BlowGenerator::Zones + 1));
    return draw;
}

} // namespace

Q_DECLARE_METATYPE(FormElement)
Q_DECLARE_METATYPE(Reshape)

class TestBlowGenerator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testChosen_data();
    void testChosen();
    void testDrawsAreInRange();
    void testClicksOneOfEachGroup();
    void testEveryFormGetsTheSameDraw();
    void testFormChangedBeforeItsClicks_data();
    void testFormChangedBeforeItsClicks();
    void testPageWithoutFormOrFrame();
};

void TestBlowGenerator::testChosen_data()
{
    QTest::addColumn<Elements>("elements");
    QTest::addColumn<Elements>("clicks");

    // Every row is chosen for the draw {3, 1, 5, 2} (testChosen).
    QTest::newRow("each group's drawn value")
        << Elements{{0, 0, u"defend"_s, u"1"_s},  {0, 1, u"defend"_s, u"3"_s},
                    {0, 2, u"attack0"_s, u"1"_s}, {0, 3, u"attack1"_s, u"5"_s},
                    {0, 4, u"attack2"_s, u"2"_s}, {0, 5, u"attack2"_s, u"3"_s}}
        << Elements{{0, 1, u"defend"_s, u"3"_s},
                    {0, 2, u"attack0"_s, u"1"_s},
                    {0, 3, u"attack1"_s, u"5"_s},
                    {0, 4, u"attack2"_s, u"2"_s}};
    QTest::newRow("values compared as numbers")
        << Elements{{0, 0, u"defend"_s, u"3.0"_s}, {0, 1, u"defend"_s, u" 3"_s}}
        << Elements{{0, 0, u"defend"_s, u"3.0"_s}, {0, 1, u"defend"_s, u" 3"_s}};
    QTest::newRow("names compared exactly") << Elements{{0, 0, u"Defend"_s, u"3"_s},
                                                        {0, 1, u"attack3"_s, u"1"_s},
                                                        {0, 2, u"defend "_s, u"3"_s}}
                                            << Elements{};
    QTest::newRow("a group without the drawn value keeps its choice")
        << Elements{{0, 0, u"defend"_s, u"1"_s}, {0, 1, u"attack0"_s, u"1"_s}}
        << Elements{{0, 1, u"attack0"_s, u"1"_s}};
    QTest::newRow("a value that is no number ends the list; the earlier clicks stay")
        << Elements{{0, 0, u"defend"_s, u"3"_s},
                    {0, 1, u"attack0"_s, u"голова"_s},
                    {0, 2, u"attack1"_s, u"5"_s}}
        << Elements{{0, 0, u"defend"_s, u"3"_s}};
    QTest::newRow("other elements may hold any value")
        << Elements{{0, 0, u"go"_s, u"Вперёд"_s}, {0, 1, u"defend"_s, u"3"_s}}
        << Elements{{0, 1, u"defend"_s, u"3"_s}};
}

void TestBlowGenerator::testChosen()
{
    QFETCH(Elements, elements);
    QFETCH(Elements, clicks);
    QCOMPARE(BlowGenerator::chosen(elements, Draw{3, 1, 5, 2}), clicks);
}

void TestBlowGenerator::testDrawsAreInRange()
{
    // Over many seeds every zone comes up in every group, and nothing outside 1..5.
    QList<QSet<int>> seen(4);
    for (quint32 seed = 1; seed <= 200; ++seed) {
        const Draw draw = firstDraw(seed);
        for (int group = 0; group < 4; ++group)
            seen[group].insert(draw[group]);
    }
    for (const QSet<int> &values : seen)
        QCOMPARE(values, (QSet<int>{1, 2, 3, 4, 5}));
}

void TestBlowGenerator::testClicksOneOfEachGroup()
{
    QStringList clicks;
    FakeWeb web;
    FakePage fight = FakePage::titled(u"Бой"_s, u"<h3>Бой</h3>"_s);
    fight.forms = {fightForm({u"defend"_s, u"attack0"_s, u"attack1"_s, u"attack2"_s}, &clicks)};
    web.setPage(kGame + u"main.pl"_s, fight);
    FakeBrowser gameBrowser(&web);
    gameBrowser.showPage(kGame, gamePage());
    web.clearRequests();

    for (const quint32 seed : {7u, 8u, 9u}) {
        clicks.clear();
        QRandomGenerator random(seed);
        BlowGenerator generator(gameBrowser, random);
        generator.generate();
        gameBrowser.flush();
        const Draw draw = firstDraw(seed);
        QCOMPARE(clicks, (QStringList{u"defend=%1"_s.arg(draw[0]), u"attack0=%1"_s.arg(draw[1]),
                                      u"attack1=%1"_s.arg(draw[2]), u"attack2=%1"_s.arg(draw[3])}));
    }
    // Nothing submitted.
    QCOMPARE(web.requestedUrls(), QStringList());
}

void TestBlowGenerator::testEveryFormGetsTheSameDraw()
{
    QStringList clicks;
    FakeWeb web;
    FakePage fight = FakePage::titled(u"Бой"_s);
    fight.forms = {fightForm({u"defend"_s, u"attack0"_s}, &clicks),
                   fightForm({u"defend"_s}, &clicks)};
    web.setPage(kGame + u"main.pl"_s, fight);
    FakeBrowser gameBrowser(&web);
    gameBrowser.showPage(kGame, gamePage());

    QRandomGenerator random(42);
    BlowGenerator generator(gameBrowser, random);
    generator.generate();
    gameBrowser.flush();
    const Draw draw = firstDraw(42);
    QCOMPARE(clicks, (QStringList{u"defend=%1"_s.arg(draw[0]), u"attack0=%1"_s.arg(draw[1]),
                                  u"defend=%1"_s.arg(draw[0])}));
    // All of them in one call, each with what it was when the forms were read.
    QCOMPARE(
        gameBrowser.calls().filter(u"click"_s),
        QStringList{u"clickRadioButtons frame 2 0 %1 defend=%2|0 %3 attack0=%4|1 %1 defend=%2"_s
                        .arg(draw[0] - 1)
                        .arg(draw[0])
                        .arg(5 + draw[1] - 1)
                        .arg(draw[1])});

    // Each click draws afresh.
    clicks.clear();
    for (int i = 0; i < 20; ++i)
        generator.generate();
    gameBrowser.flush();
    QCOMPARE(clicks.size(), 60);
    QVERIFY(QSet<QString>(clicks.begin(), clicks.end()).size() > 3);
}

void TestBlowGenerator::testFormChangedBeforeItsClicks_data()
{
    QTest::addColumn<Reshape>("reshape");
    // Whether the page changes the form as the first chosen radio is clicked, from its own
    // script, rather than after the form was read and before any click.
    QTest::addColumn<bool>("onFirstClick");
    QTest::addColumn<QStringList>("clickedGroups");

    QTest::newRow("the submit button moved to the drawn defence's place")
        << Reshape([](QList<FakeElement> &elements, const Draw &draw) {
               elements.insert(indexOf(0, draw[0]), elements.takeLast());
           })
        << false << QStringList();
    QTest::newRow("another group's radios where the defence was")
        << Reshape([](QList<FakeElement> &elements, const Draw &) {
               for (int value = 1; value <= BlowGenerator::Zones; ++value)
                   elements.swapItemsAt(indexOf(0, value), indexOf(1, value));
           })
        << false << QStringList{u"attack1"_s, u"attack2"_s};
    QTest::newRow("the drawn defence now a submit button of its name and value")
        << Reshape([](QList<FakeElement> &elements, const Draw &draw) {
               FakeElement &defence = elements[indexOf(0, draw[0])];
               defence.type = u"submit"_s;
               defence.onClick = {};
           })
        << false << QStringList{u"attack0"_s, u"attack1"_s, u"attack2"_s};
    QTest::newRow("the first click's own script moves the submit button first")
        << Reshape([](QList<FakeElement> &elements, const Draw &) {
               elements.prepend(elements.takeLast());
           })
        << true << QStringList{u"defend"_s};
}

void TestBlowGenerator::testFormChangedBeforeItsClicks()
{
    QFETCH(Reshape, reshape);
    QFETCH(bool, onFirstClick);
    QFETCH(QStringList, clickedGroups);

    QStringList clicks;
    FakeWeb web;
    FakePage fight = FakePage::titled(u"Бой"_s);
    fight.forms = {fightForm({u"defend"_s, u"attack0"_s, u"attack1"_s, u"attack2"_s}, &clicks)};
    web.setPage(kGame + u"main.pl"_s, fight);
    FakeBrowser gameBrowser(&web);
    gameBrowser.showPage(kGame, gamePage());
    web.clearRequests();

    constexpr quint32 seed = 7;
    const Draw draw = firstDraw(seed);
    const auto elements = [&] {
        return &gameBrowser.document(GameFrames::mainGame())->forms()[0].elements;
    };
    if (onFirstClick) {
        FakeElement &defence = (*elements())[indexOf(0, draw[0])];
        defence.onClick = [record = defence.onClick, reshape, draw,
                           elements](FakeBrowser &browser) {
            record(browser);
            reshape(*elements(), draw);
        };
    }

    QRandomGenerator random(seed);
    BlowGenerator generator(gameBrowser, random);
    generator.generate();
    QVERIFY(gameBrowser.runNext()); // the form is read, the clicks are asked for
    if (!onFirstClick)
        reshape(*elements(), draw);
    gameBrowser.flush();

    // Only the radios still as they were read are clicked; nothing in place of the others.
    QStringList expected;
    for (const QString &group : clickedGroups) {
        const auto at =
            std::find(BlowGenerator::Groups.begin(), BlowGenerator::Groups.end(), group);
        expected.append(group + u'=' + QString::number(draw[at - BlowGenerator::Groups.begin()]));
    }
    QCOMPARE(clicks, expected);
    QCOMPARE(web.requestedUrls(), QStringList());
}

void TestBlowGenerator::testPageWithoutFormOrFrame()
{
    FakeWeb web;
    web.setPage(kGame + u"main.pl"_s, FakePage::titled(u"Главная"_s, u"<p>Нет боя</p>"_s));
    FakeBrowser gameBrowser(&web);
    QRandomGenerator random(1);
    BlowGenerator generator(gameBrowser, random);

    // No game page at all, then a main page without a form.
    generator.generate();
    gameBrowser.flush();
    gameBrowser.showPage(kGame, gamePage());
    generator.generate();
    gameBrowser.flush();
    QCOMPARE(gameBrowser.calls(),
             (QStringList{u"formElements frame 2"_s, u"formElements frame 2"_s}));
}

QTEST_GUILESS_MAIN(TestBlowGenerator)
#include "TestBlowGenerator.moc"
