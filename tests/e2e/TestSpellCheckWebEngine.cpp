// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A misspelt word typed into a page's text field (a text area, or a line such as the game's chat
// input) is marked, in Russian and in English, and the engine's context menu request for it
// names the word and suggests the correction; a correct word beside it stays unmarked. The
// factory's switch takes the marks away and brings them back. The dictionaries are the ones the
// build converted, found the way the program finds them (WebEngineSetup).
#include "WebEngineTestApplication.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebPage.h"
#include "support/EventLoopWait.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the engine's context menu request said about the word under the pointer.
struct MenuRequest {
    QString misspelledWord;
    QStringList suggestions;
};

// The engine loads a dictionary when a page first needs it: about a second for the Russian one
// on a quiet machine; the limit leaves room for a busy one.
constexpr int kMarkTimeoutMs = 30000;

// A text area and a line, each with its first line of text at the top of its box.
const QString kPage =
    u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
    u"body { margin: 0 }"
    u"textarea, input { position: absolute; left: 0; width: 600px; margin: 0; border: 0;"
    u"  padding: 0; font: 20px sans-serif }"
    u"</style></head><body>"
    u"<textarea id=\"area\" style=\"top: 0; height: 100px\"></textarea>"
    u"<input id=\"line\" type=\"text\" style=\"top: 130px; height: 24px\">"
    u"</body></html>"_s;

} // namespace

class TestSpellCheckWebEngine : public QObject {
    Q_OBJECT

public:
    explicit TestSpellCheckWebEngine(const QString &storageDir) : m_storageDir(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void testMisspeltWordMarked_data();
    void testMisspeltWordMarked();
    void testSwitchedOffAndOn_data();
    void testSwitchedOffAndOn();

private:
    bool loadPage();
    // Clicks into the field until it has the caret, then types `text` at its end.
    bool typeInto(const QString &field, const QString &text);
    // The middle of the word that starts at `start` in the field's text, in the view.
    std::optional<QPoint> wordCentre(const QString &field, int start, int length);
    // Right-clicks at `point` and reads the engine's request; nothing when none came.
    std::optional<MenuRequest> requestAt(QPoint point);
    // Right-clicks at `point` until the request's misspelt word is `word` (empty: none); the
    // engine tells no other way when its marks change.
    bool waitForMark(QPoint point, const QString &word, MenuRequest *last = nullptr);
    QVariant evaluate(const QString &script);
    // Evaluates `script` until it gives `answer`.
    bool waitForAnswer(const QString &script, const QVariant &answer, int timeoutMs);
    static void pause(int ms);

    const QString m_storageDir;
    std::unique_ptr<WebEngineBrowserFactory> m_factory;
    std::unique_ptr<WebEngineBrowser> m_browser;
    std::unique_ptr<QWidget> m_window;
    QWebEngineView *m_view = nullptr;
};

void TestSpellCheckWebEngine::initTestCase()
{
    // Set before the engine started: the build's copies beside the test, unless the person
    // running it chose others. Without them nothing would be marked, and the engine says nothing.
    const QString dictionaries = qEnvironmentVariable("QTWEBENGINE_DICTIONARIES_PATH");
    QVERIFY2(!dictionaries.isEmpty(), "QTWEBENGINE_DICTIONARIES_PATH is not set");
    for (const QString &language : WebEngineBrowserFactory::spellCheckLanguages()) {
        const QString file = dictionaries + u'/' + language + u".bdic"_s;
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file + u" is missing"_s));
    }

    m_factory = std::make_unique<WebEngineBrowserFactory>(m_storageDir);
    QVERIFY(m_factory->spellCheckEnabled());
    QCOMPARE(m_factory->profile()->spellCheckLanguages(),
             WebEngineBrowserFactory::spellCheckLanguages());
}

void TestSpellCheckWebEngine::init()
{
    m_factory->setSpellCheckEnabled(true);
    m_browser.reset(m_factory->create());
    m_window = std::make_unique<QWidget>();
    m_window->resize(640, 200);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = static_cast<QWebEngineView *>(m_factory->createView(m_browser.get(), m_window.get()));
    // The request is read here, never shown: the menu is no part of this test.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_view);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(loadPage());
}

void TestSpellCheckWebEngine::cleanup()
{
    m_window.reset();
    m_view = nullptr;
    m_browser.reset();
}

void TestSpellCheckWebEngine::testMisspeltWordMarked_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<QString>("misspelt");
    QTest::addColumn<QString>("suggested");

    // The first row loads the Russian dictionary: its time is the engine's first load.
    QTest::newRow("Russian, text area")
        << u"area"_s << u"здравствуй"_s << u"превет"_s << u"привет"_s;
    QTest::newRow("English, text area") << u"area"_s << u"hello"_s << u"wrold"_s << u"world"_s;
    QTest::newRow("Russian, line")
        << u"line"_s << u"спасибо"_s << u"пажалуйста"_s << u"пожалуйста"_s;
    QTest::newRow("English, line") << u"line"_s << u"thanks"_s << u"freind"_s << u"friend"_s;
}

void TestSpellCheckWebEngine::testMisspeltWordMarked()
{
    QFETCH(QString, field);
    QFETCH(QString, correct);
    QFETCH(QString, misspelt);
    QFETCH(QString, suggested);

    QVERIFY(typeInto(field, correct + u' ' + misspelt + u' '));
    QElapsedTimer typed;
    typed.start();
    const std::optional<QPoint> wrong = wordCentre(field, correct.size() + 1, misspelt.size());
    QVERIFY(wrong);
    MenuRequest request;
    QVERIFY2(waitForMark(*wrong, misspelt, &request),
             qPrintable(u"misspelt word \"%1\", suggestions: %2"_s.arg(
                 request.misspelledWord, request.suggestions.join(u", "_s))));
    qInfo("marked %lld ms after typing; suggestions: %s", typed.elapsed(),
          qPrintable(request.suggestions.join(u", "_s)));
    QVERIFY2(request.suggestions.contains(suggested),
             qPrintable(request.suggestions.join(u", "_s)));

    // The field is checked by now: a correct word has no mark.
    const std::optional<QPoint> right = wordCentre(field, 0, correct.size());
    QVERIFY(right);
    const std::optional<MenuRequest> onCorrect = requestAt(*right);
    QVERIFY(onCorrect);
    QCOMPARE(onCorrect->misspelledWord, QString());
    QCOMPARE(onCorrect->suggestions, QStringList());
}

void TestSpellCheckWebEngine::testSwitchedOffAndOn_data()
{
    QTest::addColumn<QString>("field");

    QTest::newRow("text area") << u"area"_s;
    QTest::newRow("line") << u"line"_s;
}

void TestSpellCheckWebEngine::testSwitchedOffAndOn()
{
    QFETCH(QString, field);

    const QString misspelt = u"превет"_s;
    QVERIFY(typeInto(field, misspelt + u' '));
    const std::optional<QPoint> word = wordCentre(field, 0, misspelt.size());
    QVERIFY(word);
    QVERIFY(waitForMark(*word, misspelt));

    // The marks of an open page go with the switch.
    m_factory->setSpellCheckEnabled(false);
    QVERIFY(!m_factory->spellCheckEnabled());
    QVERIFY(waitForMark(*word, QString()));

    // They come back at the latest when the player types on: the engine may or may not check
    // the field again by itself.
    m_factory->setSpellCheckEnabled(true);
    QVERIFY(m_factory->spellCheckEnabled());
    QVERIFY(typeInto(field, u"и "_s));
    QVERIFY(waitForMark(*word, misspelt));
}

bool TestSpellCheckWebEngine::loadPage()
{
    bool loaded = false;
    QObject context;
    connect(m_browser->page(), &QWebEnginePage::loadFinished, &context,
            [&](bool ok) { loaded = ok; });
    m_browser->page()->setHtml(kPage);
    return waitUntil([&] { return loaded; });
}

bool TestSpellCheckWebEngine::typeInto(const QString &field, const QString &text)
{
    const QString element = u"document.getElementById('%1')"_s.arg(field);
    const QVariantList box =
        evaluate(u"(function () {"
                 u"  var box = %1.getBoundingClientRect();"
                 u"  return [box.left + box.width / 2, box.top + box.height / 2];"
                 u"})()"_s.arg(element))
            .toList();
    if (box.size() != 2)
        return false;
    // A click puts the caret there, as a player's would; one soon after the load may go unseen,
    // and another follows.
    bool focused = false;
    for (int click = 0; click < 10 && !focused; ++click) {
        QTest::mouseClick(m_view->focusProxy(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(box[0].toInt(), box[1].toInt()));
        focused = waitForAnswer(
            u"document.hasFocus() && document.activeElement === %1"_s.arg(element), true, 1000);
    }
    if (!focused)
        return false;
    // A right click may have selected a word, which typing would replace.
    const QString before = evaluate(u"(function () { var field = %1, end = field.value.length;"
                                    u"  field.setSelectionRange(end, end);"
                                    u"  return field.value; })()"_s.arg(element))
                               .toString();
    // keyClicks takes Latin-1 only; a key event may carry any text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, m_view->focusProxy(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    return waitForAnswer(element + u".value"_s, before + text, 5000);
}

std::optional<QPoint> TestSpellCheckWebEngine::wordCentre(const QString &field, int start,
                                                          int length)
{
    // The field's own font measured on a canvas; the words sit on its first line.
    const QVariantList point =
        evaluate(u"(function () {"
                 u"  var field = document.getElementById('%1');"
                 u"  var context = document.createElement('canvas').getContext('2d');"
                 u"  context.font = getComputedStyle(field).font;"
                 u"  var before = context.measureText(field.value.substring(0, %2)).width;"
                 u"  var word = context.measureText(field.value.substr(%2, %3)).width;"
                 u"  var box = field.getBoundingClientRect();"
                 u"  return [box.left + before + word / 2, box.top + Math.min(box.height / 2, 12)];"
                 u"})()"_s.arg(field)
                     .arg(start)
                     .arg(length))
            .toList();
    if (point.size() != 2)
        return std::nullopt;
    return QPoint(qRound(point[0].toDouble()), qRound(point[1].toDouble()));
}

std::optional<MenuRequest> TestSpellCheckWebEngine::requestAt(QPoint point)
{
    bool requested = false;
    QObject context;
    connect(m_view, &QWidget::customContextMenuRequested, &context, [&] { requested = true; });
    QTest::mouseClick(m_view->focusProxy(), Qt::RightButton, Qt::NoModifier, point);
    if (!waitUntil([&] { return requested; }, 5000))
        return std::nullopt;
    const QWebEngineContextMenuRequest *request = m_view->lastContextMenuRequest();
    if (!request)
        return std::nullopt;
    return MenuRequest{request->misspelledWord(), request->spellCheckerSuggestions()};
}

bool TestSpellCheckWebEngine::waitForMark(QPoint point, const QString &word, MenuRequest *last)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kMarkTimeoutMs) {
        const std::optional<MenuRequest> request = requestAt(point);
        if (request) {
            if (last)
                *last = *request;
            if (request->misspelledWord == word)
                return true;
        }
        pause(100);
    }
    return false;
}

QVariant TestSpellCheckWebEngine::evaluate(const QString &script)
{
    QVariant result;
    bool answered = false;
    m_browser->page()->runJavaScript(script, QWebEngineScript::MainWorld,
                                     [&](const QVariant &value) {
                                         result = value;
                                         answered = true;
                                     });
    waitUntil([&] { return answered; });
    return result;
}

bool TestSpellCheckWebEngine::waitForAnswer(const QString &script, const QVariant &answer,
                                            int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (evaluate(script) != answer) {
        if (waited.elapsed() > timeoutMs)
            return false;
        pause(50);
    }
    return true;
}

void TestSpellCheckWebEngine::pause(int ms)
{
    // A real event loop: the engine works on the main thread meanwhile.
    waitUntil([] { return false; }, ms);
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestSpellCheckWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestSpellCheckWebEngine.moc"
