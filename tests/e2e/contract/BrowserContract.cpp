// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BrowserContract.h"

#include "BrowserEvents.h"
#include "browser/DomError.h"
#include "support/EventLoopWait.h"

#include "gamesim/FrameTable.h"

#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTimeoutMs = 20000;

// Runs one DOM call and waits for its answer, checking that it did not come inside the call.
template <typename T, typename Call>
DomResult<T> await(Call call)
{
    std::optional<DomResult<T>> result;
    bool calling = true;
    bool answeredInside = false;
    call([&](const DomResult<T> &answer) {
        answeredInside = calling;
        result = answer;
    });
    calling = false;
    if (answeredInside)
        return DomResult<T>::failure(u"answered inside the call"_s);
    if (!waitUntil([&] { return result.has_value(); }, kTimeoutMs))
        return DomResult<T>::failure(u"no answer"_s);
    return *result;
}

DomResult<QString> awaitText(std::function<void(DomCallback<QString>)> call)
{
    return await<QString>(std::move(call));
}

DomStatus awaitStatus(std::function<void(StatusCallback)> call)
{
    return await<std::monostate>(std::move(call));
}

bool waitForLine(const BrowserEvents &events, const QString &kind, const QString &url)
{
    return waitUntil([&] { return events.has(kind, url); }, kTimeoutMs);
}

// The frames of the game's top page, in index order, relative to its address (the main
// frame's without its random number).
QStringList frameSources()
{
    QStringList sources;
    for (const gamesim::FrameEntry &frame : gamesim::FrameTable::frames({}, 1))
        sources.append(frame.src.mid(1));
    return sources;
}

bool requested(const QList<SeenRequest> &requests, const QString &url)
{
    return std::any_of(requests.begin(), requests.end(),
                       [&](const SeenRequest &request) { return request.url == url; });
}

} // namespace

BrowserContract::BrowserContract(WorldFactory makeWorld) : m_makeWorld(std::move(makeWorld)) {}

BrowserContract::~BrowserContract() = default;

void BrowserContract::initTestCase()
{
    m_world = m_makeWorld();
    QVERIFY(m_world);
}

void BrowserContract::init()
{
    m_world->browser()->setPicturesEnabled(true);
    loadTopPage();
    m_world->clearRequests();
}

void BrowserContract::cleanupTestCase()
{
    m_world.reset();
}

void BrowserContract::loadTopPage()
{
    BrowserEvents events(m_world->browser());
    m_world->browser()->navigate(QUrl(m_world->topUrl()));
    QVERIFY(waitForLine(events, u"complete"_s, m_world->topUrl()));
}

void BrowserContract::testFrameEventsOfTopPage()
{
    Browser *browser = m_world->browser();
    BrowserEvents events(browser);
    const QString top = m_world->topUrl();
    browser->navigate(QUrl(top));
    QVERIFY(browser->busy());
    QVERIFY(waitForLine(events, u"complete"_s, top));

    // The top page: asked for, committed before any frame is, loaded after every frame.
    QVERIFY(events.indexOf(u"before"_s, top) >= 0);
    QCOMPARE(events.firstUrl(u"committed"_s, {}), top);
    const int topComplete = events.indexOf(u"complete"_s, top);
    for (const QString &source : frameSources()) {
        const QString url = events.firstUrl(u"complete"_s, top + source);
        QVERIFY2(!url.isEmpty(), qPrintable(source));
        const int before = events.indexOf(u"before"_s, url);
        const int committed = events.indexOf(u"committed"_s, url);
        const int complete = events.indexOf(u"complete"_s, url);
        QVERIFY2(before >= 0 && before < committed && committed < complete &&
                     complete < topComplete,
                 qPrintable(events.lines().join(u'\n')));
    }
    QCOMPARE(events.lines().count(u"complete "_s + top), 1);
    // The top page's address, whatever its frames committed after it.
    QCOMPARE(browser->url(), top);
    QVERIFY(waitUntil([&] { return !browser->busy(); }, kTimeoutMs));
    QVERIFY(events.progressDone() >= 1);
    QVERIFY2(events.titles().contains(u"Вателия"_s), qPrintable(events.titles().join(u'|')));

    const auto location =
        awaitText([&](auto done) { browser->location(FrameRef::index(7), done); });
    QVERIFY2(location.ok(), qPrintable(location.error()));
    QCOMPARE(location.value(), top + u"ch.pl?input"_s);
}

void BrowserContract::testReadField_data()
{
    QTest::addColumn<FrameRef>("frame");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected"); // the value, or the error text

    const FrameRef input = FrameRef::index(7);
    // The world names the form "f1": names are found as written, else regardless of case.
    QTest::newRow("chat form field") << input << u"F1"_s << u"sys"_s << true << u"<sys>"_s;
    QTest::newRow("form as written") << input << u"f1"_s << u"sys"_s << true << u"<sys>"_s;
    QTest::newRow("field in another case") << input << u"F1"_s << u"SYS"_s << true << u"<sys>"_s;
    QTest::newRow("frame name in another case")
        << FrameRef::named(u"INPUT"_s) << u"F1"_s << u"Sys"_s << true << u"<sys>"_s;
    QTest::newRow("frame by name")
        << FrameRef::named(u"input"_s) << u"F1"_s << u"text"_s << true << QString();
    QTest::newRow("no such frame") << FrameRef::index(42) << u"F1"_s << u"sys"_s << false
                                   << DomError::frameMissing(FrameRef::index(42));
    QTest::newRow("no frame of that name")
        << FrameRef::named(u"nosuch"_s) << u"F1"_s << u"sys"_s << false
        << DomError::frameMissing(FrameRef::named(u"nosuch"_s));
    QTest::newRow("no such form") << input << u"F9"_s << u"sys"_s << false
                                  << DomError::formMissing(input, u"F9"_s);
    QTest::newRow("no such field") << input << u"F1"_s << u"nope"_s << false
                                   << DomError::fieldMissing(input, u"F1"_s, u"nope"_s);
    QTest::newRow("frame without forms") << FrameRef::index(3) << u"F1"_s << u"sys"_s << false
                                         << DomError::formMissing(FrameRef::index(3), u"F1"_s);
}

void BrowserContract::testReadField()
{
    QFETCH(FrameRef, frame);
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    if (expected == u"<sys>")
        expected = m_world->chatSys();

    const auto result =
        awaitText([&](auto done) { m_world->browser()->readField(frame, form, field, done); });
    QCOMPARE(result.ok(), ok);
    QCOMPARE(ok ? result.value() : result.error(), expected);
}

void BrowserContract::testWriteFieldListAndSubmit()
{
    Browser *browser = m_world->browser();
    const FrameRef input = FrameRef::index(7);
    const QString phrase = u"привет мир"_s;
    const auto written = awaitStatus(
        [&](auto done) { browser->writeField(input, u"F1"_s, u"text"_s, phrase, done); });
    QVERIFY2(written.ok(), qPrintable(written.error()));

    const auto read =
        awaitText([&](auto done) { browser->readField(input, u"F1"_s, u"text"_s, done); });
    QCOMPARE(read.value(), phrase);

    const auto listed =
        await<QList<FormElement>>([&](auto done) { browser->formElements(input, done); });
    QVERIFY2(listed.ok(), qPrintable(listed.error()));
    QStringList names;
    for (const FormElement &element : listed.value())
        names.append(element.name);
    QCOMPARE(names, QStringList({u"text"_s, u"sys"_s, u"om"_s, u"lid"_s, u"go"_s}));
    QCOMPARE(listed.value().first(), (FormElement{0, 0, u"text"_s, phrase}));

    // The page sees the written value: its own submit sends it, encoded in its charset.
    BrowserEvents events(browser);
    const auto clicked = awaitStatus([&](auto done) { browser->clickElement(input, 0, 4, done); });
    QVERIFY2(clicked.ok(), qPrintable(clicked.error()));
    const QString sent =
        m_world->topUrl() + u"ch.pl?text=%EF%F0%E8%E2%E5%F2+%EC%E8%F0&sys="_s + m_world->chatSys();
    QVERIFY(waitUntil([&] { return !events.firstUrl(u"complete"_s, sent).isEmpty(); }, kTimeoutMs));
    QVERIFY(events.indexOf(u"before"_s, events.firstUrl(u"complete"_s, sent)) >= 0);
    const QList<SeenRequest> requests = m_world->requests();
    QVERIFY(std::any_of(requests.begin(), requests.end(),
                        [&](const SeenRequest &request) { return request.url.startsWith(sent); }));

    const auto missing = awaitStatus([&](auto done) { browser->clickElement(input, 0, 99, done); });
    QCOMPARE(missing.error(), DomError::elementMissing(input, 0, 99));
}

void BrowserContract::testClickRadioButtons()
{
    Browser *browser = m_world->browser();
    const FrameRef main = FrameRef::index(2);
    const QString fight = m_world->topUrl() + u"main.pl?fight=1"_s;
    BrowserEvents events(browser);
    QVERIFY(awaitStatus([&](auto done) { browser->setLocation(main, fight, done); }).ok());
    QVERIFY(waitForLine(events, u"complete"_s, fight));

    const auto listed =
        await<QList<FormElement>>([&](auto done) { browser->formElements(main, done); });
    QVERIFY2(listed.ok(), qPrintable(listed.error()));
    const QList<FormElement> &elements = listed.value();
    QCOMPARE(elements.size(), 21);
    const FormElement defence = elements[2];
    QCOMPARE(defence, (FormElement{0, 2, u"defend"_s, u"3"_s}));
    const FormElement submit = elements.last();
    QCOMPARE(submit.name, u"go"_s);
    FormElement renamed = elements[6];
    renamed.name = u"attack1"_s;
    FormElement revalued = elements[11];
    revalued.value = u"4"_s;

    // Only the radio that is still as expected is clicked: never the submit button, though its
    // name and value are right, nor an element that differs from what was expected.
    m_world->clearRequests();
    const auto clicked = await<int>([&](auto done) {
        browser->clickRadioButtons(main,
                                   {submit, renamed, revalued, defence,
                                    FormElement{0, 99, u"defend"_s, u"1"_s},
                                    FormElement{3, 0, u"defend"_s, u"1"_s}},
                                   done);
    });
    QVERIFY2(clicked.ok(), qPrintable(clicked.error()));
    QCOMPARE(clicked.value(), 1);
    const QString report = m_world->topUrl() + u"fight.pl?click=defend&value=3"_s;
    QVERIFY(waitUntil([&] { return requested(m_world->requests(), report); }, kTimeoutMs));
    const QList<SeenRequest> requests = m_world->requests();
    QVERIFY(std::none_of(requests.begin(), requests.end(), [&](const SeenRequest &request) {
        return request.url.contains(u"fight.pl"_s) && request.url != report;
    }));

    const FrameRef nowhere = FrameRef::named(u"nosuch"_s);
    const auto missing =
        await<int>([&](auto done) { browser->clickRadioButtons(nowhere, {defence}, done); });
    QCOMPARE(missing.error(), DomError::frameMissing(nowhere));
}

void BrowserContract::testSetLocation_data()
{
    QTest::addColumn<FrameRef>("frame");
    QTest::addColumn<QString>("address");  // as assigned, "<top>" standing for the top page's
    QTest::addColumn<QString>("expected"); // relative to the top page

    const QString send = u"ch.pl?qqq=1&z=&color=000000&sys=1&om=&lid=7&text=hi%2Bthere"_s;
    QTest::newRow("chat send frame") << FrameRef::index(8) << u"<top>"_s + send << send;
    QTest::newRow("frame named refreshed")
        << FrameRef::named(u"refreshed"_s) << u"<top>"_s + send << send;
    // Relative to the frame's document; the query goes out in the page's windows-1251.
    QTest::newRow("relative, Cyrillic query")
        << FrameRef::index(2) << u"main.pl?attack=Вася"_s << u"main.pl?attack=%C2%E0%F1%FF"_s;
    // A character the page's charset cannot hold goes out as its HTML character reference.
    QTest::newRow("character outside windows-1251")
        << FrameRef::index(2) << u"main.pl?attack=a☃"_s << u"main.pl?attack=a%26%239731%3B"_s;
}

void BrowserContract::testSetLocation()
{
    QFETCH(FrameRef, frame);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    address.replace(u"<top>"_s, m_world->topUrl());
    const QString full = m_world->topUrl() + expected;
    Browser *browser = m_world->browser();
    BrowserEvents events(browser);

    const auto set = awaitStatus([&](auto done) { browser->setLocation(frame, address, done); });
    QVERIFY2(set.ok(), qPrintable(set.error()));
    QVERIFY(waitForLine(events, u"complete"_s, full));
    QVERIFY(events.indexOf(u"before"_s, full) >= 0);
    QVERIFY(events.indexOf(u"before"_s, full) < events.indexOf(u"committed"_s, full));
    QVERIFY(requested(m_world->requests(), full));
    QCOMPARE(awaitText([&](auto done) { browser->location(frame, done); }).value(), full);

    // Reloading the frame asks for the same address again.
    m_world->clearRequests();
    BrowserEvents again(browser);
    QVERIFY(awaitStatus([&](auto done) { browser->reload(frame, done); }).ok());
    QVERIFY(waitForLine(again, u"complete"_s, full));
    QVERIFY(requested(m_world->requests(), full));
}

void BrowserContract::testCancelledNavigationSendsNothing()
{
    Browser *browser = m_world->browser();
    BrowserEvents events(browser);
    events.cancelWhen([](const QString &url) { return url.contains(u"zayavka.pl"_s); });
    const QString cancelled = m_world->topUrl() + u"zayavka.pl?logs=1&filter=x"_s;
    QVERIFY(awaitStatus([&](auto done) {
                browser->setLocation(FrameRef::index(8), cancelled, done);
            }).ok());
    // A navigation that goes through afterwards shows the cancelled one is over.
    const QString next = m_world->topUrl() + u"frames/blank.html?after"_s;
    QVERIFY(
        awaitStatus([&](auto done) { browser->setLocation(FrameRef::index(6), next, done); }).ok());
    QVERIFY(waitForLine(events, u"complete"_s, next));
    QVERIFY(events.has(u"before"_s, cancelled));
    QVERIFY(!events.has(u"committed"_s, cancelled));
    QVERIFY(!requested(m_world->requests(), cancelled));
}

void BrowserContract::testFieldAtCommit_data()
{
    QTest::addColumn<bool>("topPage"); // the send is loaded as the top page, not into frame 8
    QTest::addColumn<FrameRef>("frame");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected"); // the value, or the error text

    const FrameRef input = FrameRef::index(7);
    QTest::newRow("chat input before the answer empties it")
        << false << input << u"F1"_s << u"text"_s << true << u"typed"_s;
    QTest::newRow("names in another case")
        << false << FrameRef::named(u"Input"_s) << u"f1"_s << u"TEXT"_s << true << u"typed"_s;
    QTest::newRow("no such frame") << false << FrameRef::index(42) << u"F1"_s << u"text"_s << false
                                   << DomError::frameMissing(FrameRef::index(42));
    QTest::newRow("no such field") << false << input << u"F1"_s << u"nope"_s << false
                                   << DomError::fieldMissing(input, u"F1"_s, u"nope"_s);
    // A top page just committed has no frames yet.
    QTest::newRow("top page committed")
        << true << input << u"F1"_s << u"text"_s << false << DomError::frameMissing(input);
}

void BrowserContract::testFieldAtCommit()
{
    QFETCH(bool, topPage);
    QFETCH(FrameRef, frame);
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(bool, ok);
    QFETCH(QString, expected);

    Browser *browser = m_world->browser();
    const FrameRef input = FrameRef::index(7);
    QVERIFY(awaitStatus([&](auto done) {
                browser->writeField(input, u"F1"_s, u"text"_s, u"typed"_s, done);
            }).ok());
    const QString fragment = u"ch.pl?qqq=1"_s;
    browser->watchFieldAtCommit(fragment, frame, form, field);

    BrowserEvents events(browser);
    QStringList seen; // "url|fragment|ok|value or error", with the events it came between
    QObject context;
    connect(browser, &Browser::fieldAtCommit, &context,
            [&](const QString &url, const QString &watched, const DomResult<QString> &value) {
                seen.append(u"%1|%2|%3|%4|%5"_s.arg(url, watched)
                                .arg(value.ok())
                                .arg(value.ok() ? value.value() : value.error())
                                .arg(events.indexOf(u"committed"_s, url)));
            });
    const QString send =
        m_world->topUrl() + u"ch.pl?qqq=1&z=&color=000000&sys=1&om=&lid=7&text=ping"_s;
    if (topPage) {
        browser->navigate(QUrl(send));
    } else {
        QVERIFY(awaitStatus([&](auto done) {
                    browser->setLocation(FrameRef::index(8), send, done);
                }).ok());
    }
    QVERIFY2(waitForLine(events, u"complete"_s, send), qPrintable(events.lines().join(u'\n')));
    // Once, before the commit's own event.
    QCOMPARE(seen, QStringList{u"%1|%2|%3|%4|-1"_s.arg(send, fragment).arg(ok).arg(expected)});
    QVERIFY(events.has(u"committed"_s, send));
}

void BrowserContract::testCallFunction_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("quotes and backslashes") << uR"(Он сказал "it's" C:\temp\ '); x(')"_s;
    QTest::newRow("script closing tag and line break") << u"a</script>\nb"_s;
}

void BrowserContract::testCallFunction()
{
    QFETCH(QString, argument);
    Browser *browser = m_world->browser();
    const FrameRef chat = FrameRef::index(3);
    const auto called =
        awaitStatus([&](auto done) { browser->callFunction(chat, u"am"_s, argument, done); });
    QVERIFY2(called.ok(), qPrintable(called.error()));

    // "am" shows its argument as HTML; read it back as the text of the messages.
    const auto body = awaitText([&](auto done) { browser->bodyHtml(chat, done); });
    QVERIFY2(body.value().contains(argument.section(u'<', 0, 0)), qPrintable(body.value()));

    const auto missing =
        awaitStatus([&](auto done) { browser->callFunction(chat, u"nosuch"_s, argument, done); });
    QCOMPARE(missing.error(), DomError::functionMissing(chat, u"nosuch"_s));
}

void BrowserContract::testVariables()
{
    Browser *browser = m_world->browser();
    const FrameRef top = FrameRef::top();
    QCOMPARE(awaitText([&](auto done) { browser->readVariable(top, u"CLR1"_s, done); }).value(),
             m_world->clr1());
    QCOMPARE(awaitText([&](auto done) { browser->readVariable(top, u"CLR2"_s, done); }).value(),
             QString());
    QVERIFY(awaitStatus([&](auto done) {
                browser->copyVariable(top, u"CLR1"_s, u"CLR2"_s, done);
            }).ok());
    QCOMPARE(awaitText([&](auto done) { browser->readVariable(top, u"CLR2"_s, done); }).value(),
             m_world->clr1());

    QCOMPARE(awaitText([&](auto done) { browser->readVariable(top, u"NOPE"_s, done); }).error(),
             DomError::variableMissing(top, u"NOPE"_s));
    QCOMPARE(awaitStatus([&](auto done) {
                 browser->copyVariable(top, u"NOPE"_s, u"CLR2"_s, done);
             }).error(),
             DomError::variableMissing(top, u"NOPE"_s));
}

void BrowserContract::testCallsWithoutCallback()
{
    // The calls are made all the same and their answers dropped; the calls that follow are
    // answered after them.
    Browser *browser = m_world->browser();
    const FrameRef input = FrameRef::index(7);
    browser->writeField(input, u"F1"_s, u"text"_s, u"unheard"_s, {});
    browser->rootHtml(input, {});
    browser->formElements(input, {});
    browser->readField(FrameRef::index(42), u"F1"_s, u"text"_s, {});
    QCOMPARE(
        awaitText([&](auto done) { browser->readField(input, u"F1"_s, u"text"_s, done); }).value(),
        u"unheard"_s);
}

void BrowserContract::testRootHtmlAndSelection()
{
    Browser *browser = m_world->browser();
    const auto root = awaitText([&](auto done) { browser->rootHtml(FrameRef::index(7), done); });
    QVERIFY2(root.ok(), qPrintable(root.error()));
    QVERIFY2(root.value().startsWith(u"<head>"_s), qPrintable(root.value()));
    QVERIFY(root.value().contains(u"name=\"f1\""_s));

    const auto selection =
        awaitText([&](auto done) { browser->selectionText(FrameRef::index(5), done); });
    QCOMPARE(selection.value(), u"выделенный текст"_s);
}

// The reads that leave the HTML in the page answer as the whole HTML would.
void BrowserContract::testPartsOfRootHtml()
{
    Browser *browser = m_world->browser();
    const FrameRef input = FrameRef::index(7);
    const QString root = awaitText([&](auto done) { browser->rootHtml(input, done); }).value();
    QVERIFY(root.count(u"<input"_s) >= 2);

    const auto contains = [&](const QStringList &texts) {
        return await<bool>([&](auto done) { browser->rootHtmlContains(input, texts, done); });
    };
    QCOMPARE(contains({u"name=\"f1\""_s}).value(), true);
    QCOMPARE(contains({u"нет такого"_s, u"name=\"f1\""_s}).value(), true);
    QCOMPARE(contains({u"нет такого"_s}).value(), false);
    QCOMPARE(contains({}).value(), false);

    const auto upTo = [&](int count) {
        return await<HtmlPrefix>(
            [&](auto done) { browser->rootHtmlUpTo(input, u"<input"_s, count, done); });
    };
    const qsizetype second = root.indexOf(u"<input"_s, root.indexOf(u"<input"_s) + 1);
    QCOMPARE(upTo(1).value(), (HtmlPrefix{root.first(root.indexOf(u"<input"_s)), false}));
    QCOMPARE(upTo(2).value(), (HtmlPrefix{root.first(second), false}));
    QCOMPARE(upTo(1000).value(), (HtmlPrefix{root, true}));
    QCOMPARE(upTo(0).value(), (HtmlPrefix{root, true}));

    const auto missing = await<bool>(
        [&](auto done) { browser->rootHtmlContains(FrameRef::index(42), {u"x"_s}, done); });
    QCOMPARE(missing.error(), DomError::frameMissing(FrameRef::index(42)));
}

void BrowserContract::testPostBodyArrivesUnchanged()
{
    Browser *browser = m_world->browser();
    // "login=Тест&psw=a+b%c" in windows-1251, sent with no escaping.
    const QByteArray body =
        QByteArray("login=") + QByteArray::fromHex("d2e5f1f2") + QByteArray("&psw=a+b%c");
    const QString enter = m_world->topUrl() + u"enter.pl"_s;
    BrowserEvents events(browser);
    browser->navigatePost(QUrl(enter), body,
                          {{"Content-Type", "application/x-www-form-urlencoded"}});
    QVERIFY(waitUntil([&] { return requested(m_world->requests(), enter); }, kTimeoutMs));
    const QList<SeenRequest> requests = m_world->requests();
    const auto post =
        std::find_if(requests.begin(), requests.end(),
                     [&](const SeenRequest &request) { return request.url == enter; });
    QCOMPARE(post->method, QByteArray("POST"));
    QCOMPARE(post->body, body);
    QVERIFY(events.has(u"before"_s, enter));
    // Logged in, the game shows its frameset (the real server by a redirect to its root);
    // let it finish before the next test.
    QVERIFY(waitUntil(
        [&] {
            return events.has(u"complete"_s, m_world->topUrl()) || events.has(u"complete"_s, enter);
        },
        kTimeoutMs));
}

void BrowserContract::testReloadOfAPostedPageAsksForItsAddress()
{
    // Loaded again, a page a post brought is asked for by its address: its form never goes a
    // second time behind the player's back.
    Browser *browser = m_world->browser();
    const QString enter = m_world->topUrl() + u"enter.pl"_s;
    BrowserEvents posted(browser);
    browser->navigatePost(QUrl(enter), "login=Ann&psw=x",
                          {{"Content-Type", "application/x-www-form-urlencoded"}});
    QVERIFY(waitUntil([&] { return posted.has(u"complete"_s, browser->url()); }, kTimeoutMs));
    const QString shown = browser->url();

    m_world->clearRequests();
    BrowserEvents again(browser);
    QVERIFY(awaitStatus([&](auto done) { browser->reload(FrameRef::top(), done); }).ok());
    QVERIFY(waitForLine(again, u"complete"_s, shown));
    const QList<SeenRequest> requests = m_world->requests();
    QVERIFY(requested(requests, shown));
    for (const SeenRequest &request : requests)
        QVERIFY2(request.method != "POST", qPrintable(request.url));
}

void BrowserContract::testNewWindowOpensInSecondBrowser()
{
    Browser *browser = m_world->browser();
    Browser *second = m_world->second();
    QObject context;
    connect(browser, &Browser::newWindowRequested, &context,
            [second](NewWindowRequest *request) { request->target = second; });
    BrowserEvents events(second);

    // The main game frame's link opens a character's information in a new window.
    const FrameRef main = FrameRef::index(2);
    const auto listed =
        await<QList<FormElement>>([&](auto done) { browser->formElements(main, done); });
    QVERIFY2(listed.ok(), qPrintable(listed.error()));
    const auto opener =
        std::find_if(listed.value().begin(), listed.value().end(),
                     [](const FormElement &element) { return element.name == u"info"; });
    QVERIFY(opener != listed.value().end());
    QVERIFY(awaitStatus([&](auto done) {
                browser->clickElement(main, opener->form, opener->index, done);
            }).ok());
    const QString info = m_world->topUrl() + u"inf.pl?login="_s;
    QVERIFY(waitUntil([&] { return !events.firstUrl(u"complete"_s, info).isEmpty(); }, kTimeoutMs));
}

void BrowserContract::testPictures_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void BrowserContract::testPictures()
{
    QFETCH(bool, pictures);
    Browser *browser = m_world->browser();
    browser->setPicturesEnabled(pictures);
    QCOMPARE(browser->picturesEnabled(), pictures);
    m_world->clearRequests();
    BrowserEvents events(browser);
    const QString page = m_world->topUrl() + u"main.pl?rnd=5"_s;
    browser->navigate(QUrl(page));
    QVERIFY(waitForLine(events, u"complete"_s, page));
    QCOMPARE(requested(m_world->requests(), m_world->topUrl() + u"i/logo.gif"_s), pictures);
}
