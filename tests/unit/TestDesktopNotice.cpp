// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Desktop notices against a notification service on a bus of the test's own: what reaches the
// service, lines grouped into one notice, clicks, and the fallback where no service answers.
#include "notice/DesktopNotice.h"

#include "FakeNotificationService.h"
#include "PrivateSessionBus.h"

#include <QColor>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kInterface = u"org.freedesktop.Notifications"_s;
const QString kClient = u"client"_s;
const QString kBarrierKey = u"test-barrier"_s;
constexpr uint kBarrierId = 0xfffffff0u;
constexpr int kLongGroup = 60 * 1000;

struct FallbackCall {
    QString title;
    QString body;
};

// Counts the barrier signals that reach the client's connection.
class BarrierCounter : public QObject {
    Q_OBJECT

public:
    int count = 0;

public Q_SLOTS:
    void actionInvoked(uint id, const QString &actionKey)
    {
        if (id == kBarrierId && actionKey == kBarrierKey)
            ++count;
    }
};

} // namespace

class TestDesktopNotice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void testNoticeReachesService();
    void testIconBecomesImageData_data();
    void testIconBecomesImageData();
    void testMarkupIsEscapedOnlyWhereServiceReadsIt_data();
    void testMarkupIsEscapedOnlyWhereServiceReadsIt();
    void testServiceThatTakesOverIsAskedAgain();
    void testControlCharactersBecomeBlanks_data();
    void testControlCharactersBecomeBlanks();
    void testLongLineIsCut_data();
    void testLongLineIsCut();
    void testLinesWithinGroupTimeReplaceOneNotice();
    void testLinesInQuickSuccessionShareOneNotice();
    void testNewGroupWhileFirstIsSentGetsOwnNotice();
    void testGroupOfSeveralSendersNamesThem();
    void testGroupKeepsNewestLines();
    void testDiscreetNoticeTellsNoSenderNorText();
    void testLineAfterGroupTimeStartsNewNotice();
    void testLineAfterNoticeClosedStartsNewNotice_data();
    void testLineAfterNoticeClosedStartsNewNotice();
    void testDefaultActionOfOwnNoticeIsClick();
    void testDisabledSendsNothing();
    void testFallbackWithoutService();
    void testFallbackWhenNotifyFails();
    void testFallbackAtOnceWithoutBus();
    void testFallbackThatShowsNothing();

private:
    // Whether the client has taken every signal that the service sent before: the service
    // sends one more, and a connection hands signals over in the order they came.
    bool waitForSignalsDelivered();
    QString lastBody() const;
    const FakeNotificationService::Notification &notification(int index) const
    {
        return m_service->notifications().at(index);
    }

    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<FakeNotificationService> m_service;
    std::unique_ptr<DesktopNotice> m_notice;
    std::unique_ptr<BarrierCounter> m_barrier;
    QList<FallbackCall> m_fallbackCalls;
    bool m_fallbackShows = true;
};

void TestDesktopNotice::init()
{
    if (!PrivateSessionBus::available())
        QSKIP("dbus-daemon is not installed");
    m_bus = std::make_unique<PrivateSessionBus>();
    QVERIFY2(m_bus->isRunning(), qPrintable(m_bus->errorString()));
    m_service = std::make_unique<FakeNotificationService>(m_bus->connection());
    QVERIFY(m_service->isRegistered());

    m_notice = std::make_unique<DesktopNotice>(m_bus->connection(kClient));
    m_notice->setAppName(u"Vatrel"_s);
    m_fallbackCalls.clear();
    m_fallbackShows = true;
    m_notice->setFallback([this](const QString &title, const QString &body) {
        m_fallbackCalls.append({title, body});
        return m_fallbackShows;
    });

    m_barrier = std::make_unique<BarrierCounter>();
    QVERIFY(m_bus->connection(kClient).connect(kService, kPath, kInterface, u"ActionInvoked"_s,
                                               m_barrier.get(),
                                               SLOT(actionInvoked(uint, QString))));
}

void TestDesktopNotice::cleanup()
{
    m_notice.reset();
    m_barrier.reset();
    m_service.reset();
    m_bus.reset();
}

bool TestDesktopNotice::waitForSignalsDelivered()
{
    const int expected = m_barrier->count + 1;
    m_service->invokeAction(kBarrierId, kBarrierKey);
    return QTest::qWaitFor([&] { return m_barrier->count == expected; });
}

QString TestDesktopNotice::lastBody() const
{
    return m_service->notifications().isEmpty() ? QString()
                                                : m_service->notifications().last().body;
}

void TestDesktopNotice::testNoticeReachesService()
{
    m_notice->notify(u"Ann"_s, u"Привет!"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);

    const FakeNotificationService::Notification &sent = notification(0);
    QVERIFY(sent.id != 0);
    QCOMPARE(sent.appName, u"Vatrel"_s);
    QCOMPARE(sent.replacesId, 0u);
    QCOMPARE(sent.appIcon, u"org.vatrel.Vatrel"_s);
    QCOMPARE(sent.summary, u"Ann"_s);
    QCOMPARE(sent.body, u"Привет!"_s);
    QCOMPARE(sent.actions, (QStringList{u"default"_s, u"Открыть"_s}));
    QCOMPARE(sent.expireTimeout, -1);
    QCOMPARE(sent.hints.value(u"desktop-entry"_s).toString(), u"org.vatrel.Vatrel"_s);
    QCOMPARE(sent.hints.value(u"category"_s).toString(), u"im.received"_s);
    const QVariant urgency = sent.hints.value(u"urgency"_s);
    QCOMPARE(urgency.metaType(), QMetaType::fromType<uchar>());
    QCOMPARE(urgency.value<uchar>(), uchar(1));

    // The capabilities are asked once, not for every notice.
    m_notice->setGroupMilliseconds(0);
    m_notice->notify(u"Bob"_s, u"Ещё"_s);
    QTRY_COMPARE(m_service->notifyCount(), 2);
    QCOMPARE(m_service->capabilitiesRequests(), 1);
}

void TestDesktopNotice::testIconBecomesImageData_data()
{
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<QSize>("sentSize");

    QTest::newRow("no icon") << QSize() << QSize();
    QTest::newRow("small, kept") << QSize(16, 16) << QSize(16, 16);
    QTest::newRow("odd width, kept") << QSize(13, 7) << QSize(13, 7);
    QTest::newRow("largest kept") << QSize(64, 64) << QSize(64, 64);
    QTest::newRow("wide, scaled down") << QSize(128, 96) << QSize(64, 48);
    QTest::newRow("tall, scaled down") << QSize(40, 200) << QSize(12, 64);
}

void TestDesktopNotice::testIconBecomesImageData()
{
    QFETCH(QSize, iconSize);
    QFETCH(QSize, sentSize);

    if (iconSize.isValid()) {
        QImage icon(iconSize, QImage::Format_ARGB32);
        icon.fill(QColor(10, 20, 30));
        m_notice->setIcon(icon);
    }
    m_notice->notify(u"Ann"_s, u"Привет"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);

    const FakeNotificationService::Notification &sent = notification(0);
    if (!sentSize.isValid()) {
        QVERIFY(!sent.hints.contains(u"image-data"_s));
        return;
    }
    QCOMPARE(sent.imageSignature, u"(iiibiiay)"_s);
    const FakeNotificationService::Image &image = sent.image;
    QCOMPARE(QSize(image.width, image.height), sentSize);
    QCOMPARE(image.rowStride, sentSize.width() * 4);
    QCOMPARE(image.hasAlpha, true);
    QCOMPARE(image.bitsPerSample, 8);
    QCOMPARE(image.channels, 4);
    QCOMPARE(image.pixels.size(), qsizetype(image.rowStride) * image.height);
    // Red, green, blue, alpha in this byte order, whatever the machine's.
    const QByteArray rgba("\x0a\x14\x1e\xff", 4);
    QCOMPARE(image.pixels.first(4), rgba);
    QCOMPARE(image.pixels.last(4), rgba);
}

void TestDesktopNotice::testMarkupIsEscapedOnlyWhereServiceReadsIt_data()
{
    QTest::addColumn<bool>("serviceReadsMarkup");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");

    QTest::newRow("tags, markup service")
        << true << u"<i>Ann</i>"_s << u"<b>hi</b> & bye"_s << u"<i>Ann</i>"_s
        << u"&lt;b&gt;hi&lt;/b&gt; &amp; bye"_s;
    QTest::newRow("tags, plain service") << false << u"<i>Ann</i>"_s << u"<b>hi</b> & bye"_s
                                         << u"<i>Ann</i>"_s << u"<b>hi</b> & bye"_s;
    QTest::newRow("link, markup service")
        << true << u"Ann"_s << u"<a href=\"http://x.test/\">x</a>"_s << u"Ann"_s
        << u"&lt;a href=\"http://x.test/\"&gt;x&lt;/a&gt;"_s;
    QTest::newRow("entity, markup service")
        << true << u"Ann"_s << u"a &amp; b"_s << u"Ann"_s << u"a &amp;amp; b"_s;
    QTest::newRow("entity, plain service")
        << false << u"Ann"_s << u"a &amp; b"_s << u"Ann"_s << u"a &amp; b"_s;
}

void TestDesktopNotice::testMarkupIsEscapedOnlyWhereServiceReadsIt()
{
    QFETCH(bool, serviceReadsMarkup);
    QFETCH(QString, sender);
    QFETCH(QString, text);
    QFETCH(QString, summary);
    QFETCH(QString, body);

    QStringList capabilities{u"actions"_s, u"body"_s};
    if (serviceReadsMarkup)
        capabilities.append(u"body-markup"_s);
    m_service->setCapabilities(capabilities);

    m_notice->notify(sender, text);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    QCOMPARE(notification(0).summary, summary);
    QCOMPARE(notification(0).body, body);
}

void TestDesktopNotice::testServiceThatTakesOverIsAskedAgain()
{
    m_notice->setGroupMilliseconds(0);
    m_notice->notify(u"Ann"_s, u"<b>1</b>"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    QCOMPARE(notification(0).body, u"<b>1</b>"_s);

    // What the first service said must not decide for one that reads markup.
    m_service.reset();
    m_service = std::make_unique<FakeNotificationService>(m_bus->connection(u"other"_s));
    QVERIFY(m_service->isRegistered());
    m_service->setCapabilities({u"actions"_s, u"body"_s, u"body-markup"_s});
    // The bus tells the client of the new owner before it passes on anything the new service
    // sends; a line within that moment would still go out as the old service wanted it.
    QVERIFY(waitForSignalsDelivered());
    m_notice->notify(u"Ann"_s, u"<b>2</b>"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    QCOMPARE(notification(0).body, u"&lt;b&gt;2&lt;/b&gt;"_s);
    QCOMPARE(m_service->capabilitiesRequests(), 1);
}

void TestDesktopNotice::testControlCharactersBecomeBlanks_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");

    QTest::newRow("line breaks kept in the body")
        << u"Ann"_s << u"one\ntwo"_s << u"Ann"_s << u"one\ntwo"_s;
    QTest::newRow("tab and carriage return")
        << u"Ann"_s << u"a\tb\r\nc"_s << u"Ann"_s << u"a b \nc"_s;
    QTest::newRow("terminal escape") << u"Ann"_s << u"\x1b[31mred"_s << u"Ann"_s << u" [31mred"_s;
    QTest::newRow("nul, delete, next line")
        << u"Ann"_s << u"a"_s + QChar(0) + u"b"_s + QChar(0x7f) + QChar(0x85) << u"Ann"_s
        << u"a b  "_s;
    QTest::newRow("title on one line") << u"Ann\nBob\t"_s << u"x"_s << u"Ann Bob "_s << u"x"_s;
}

void TestDesktopNotice::testControlCharactersBecomeBlanks()
{
    QFETCH(QString, sender);
    QFETCH(QString, text);
    QFETCH(QString, summary);
    QFETCH(QString, body);

    m_notice->notify(sender, text);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    QCOMPARE(notification(0).summary, summary);
    QCOMPARE(notification(0).body, body);
}

void TestDesktopNotice::testLongLineIsCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("body");

    const QString longest(300, u'x');
    QTest::newRow("longest kept") << longest << longest;
    QTest::newRow("longer, cut") << QString(1000, u'x') << QString(299, u'x') + u'…';
    // A character outside the BMP is two QChars; the cut must not split them.
    QTest::newRow("pair at the cut")
        << QString(298, u'x') + u"😀"_s + QString(50, u'y') << QString(298, u'x') + u'…';
}

void TestDesktopNotice::testLongLineIsCut()
{
    QFETCH(QString, text);
    QFETCH(QString, body);

    m_notice->notify(u"Ann"_s, text);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    QCOMPARE(notification(0).body, body);
}

void TestDesktopNotice::testLinesWithinGroupTimeReplaceOneNotice()
{
    m_notice->setGroupMilliseconds(kLongGroup);
    m_notice->notify(u"Ann"_s, u"один"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    const uint firstId = notification(0).id;

    m_notice->notify(u"Ann"_s, u"два"_s);
    QTRY_COMPARE(m_service->notifyCount(), 2);
    QCOMPARE(notification(1).replacesId, firstId);
    QCOMPARE(notification(1).id, firstId);
    QCOMPARE(notification(1).summary, u"Ann"_s);
    QCOMPARE(notification(1).body, u"один\nдва"_s);
}

void TestDesktopNotice::testLinesInQuickSuccessionShareOneNotice()
{
    // A first notice of its own, so that the capabilities are known and the next line's
    // Notify goes out at once: the lines after it come while that call waits for its id, and
    // none of them may open a second notice.
    m_notice->setGroupMilliseconds(kLongGroup);
    m_notice->notify(u"Ann"_s, u"раньше"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    m_service->close(notification(0).id);
    QVERIFY(waitForSignalsDelivered());

    m_notice->notify(u"Ann"_s, u"1"_s);
    m_notice->notify(u"Ann"_s, u"2"_s);
    m_notice->notify(u"Ann"_s, u"3"_s);
    QTRY_COMPARE(lastBody(), u"1\n2\n3"_s);

    const uint groupId = notification(1).id;
    QCOMPARE(notification(1).replacesId, 0u);
    QVERIFY(groupId != notification(0).id);
    for (int i = 2; i < m_service->notifyCount(); ++i) {
        QCOMPARE(notification(i).replacesId, groupId);
        QCOMPARE(notification(i).id, groupId);
    }
}

void TestDesktopNotice::testNewGroupWhileFirstIsSentGetsOwnNotice()
{
    // Capabilities known, so that the first line's Notify goes out at once; the second line
    // starts a group of its own while that call waits for its id.
    m_notice->setGroupMilliseconds(0);
    m_notice->notify(u"Ann"_s, u"раньше"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);

    m_notice->notify(u"Ann"_s, u"1"_s);
    m_notice->notify(u"Bob"_s, u"2"_s);
    QTRY_COMPARE(m_service->notifyCount(), 3);
    QCOMPARE(notification(1).body, u"1"_s);
    QCOMPARE(notification(2).body, u"2"_s);
    QCOMPARE(notification(2).replacesId, 0u);
    QVERIFY(notification(2).id != notification(1).id);
}

void TestDesktopNotice::testGroupOfSeveralSendersNamesThem()
{
    m_notice->setGroupMilliseconds(kLongGroup);
    m_notice->notify(u"Ann"_s, u"привет"_s);
    m_notice->notify(u"Bob"_s, u"здравствуй"_s);
    m_notice->notify(u"Ann"_s, u"снова я"_s);
    QTRY_COMPARE(lastBody(), u"Ann: привет\nBob: здравствуй\nAnn: снова я"_s);
    QCOMPARE(m_service->notifications().last().summary, u"Ann, Bob"_s);
}

void TestDesktopNotice::testGroupKeepsNewestLines()
{
    m_notice->setGroupMilliseconds(kLongGroup);
    for (int i = 1; i <= 7; ++i)
        m_notice->notify(u"Ann"_s, u"line %1"_s.arg(i));
    QTRY_COMPARE(lastBody(), u"line 3\nline 4\nline 5\nline 6\nline 7"_s);
}

void TestDesktopNotice::testDiscreetNoticeTellsNoSenderNorText()
{
    // While discreet (the restore password guards the tray), whoever sits at the desk learns
    // only that a private message came; a group begun before is told over discreetly too.
    bool discreet = false;
    m_notice->setDiscreet([&discreet] { return discreet; });
    m_notice->setGroupMilliseconds(kLongGroup);
    m_notice->notify(u"Ann"_s, u"при окне"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    discreet = true;
    m_notice->notify(u"Bob"_s, u"пароль от склада 1234"_s);
    QTRY_COMPARE(m_service->notifyCount(), 2);
    const FakeNotificationService::Notification &told = notification(1);
    QCOMPARE(told.replacesId, notification(0).id);
    QCOMPARE(told.summary, u"Личное сообщение"_s);
    QCOMPARE(told.body, QString());

    // The fallback tells no more.
    m_service.reset();
    m_notice->setGroupMilliseconds(0);
    m_notice->notify(u"Cat"_s, u"тайна"_s);
    QTRY_COMPARE(m_fallbackCalls.size(), 1);
    QCOMPARE(m_fallbackCalls.at(0).title, u"Личное сообщение"_s);
    QCOMPARE(m_fallbackCalls.at(0).body, QString());
}

void TestDesktopNotice::testLineAfterGroupTimeStartsNewNotice()
{
    m_notice->setGroupMilliseconds(200);
    m_notice->notify(u"Ann"_s, u"первая"_s);
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    QTRY_COMPARE(m_service->notifyCount(), 1);

    QTRY_VERIFY(sinceFirst.hasExpired(200));
    m_notice->notify(u"Ann"_s, u"вторая"_s);
    QTRY_COMPARE(m_service->notifyCount(), 2);
    QCOMPARE(notification(1).replacesId, 0u);
    QVERIFY(notification(1).id != notification(0).id);
    QCOMPARE(notification(1).body, u"вторая"_s);
}

void TestDesktopNotice::testLineAfterNoticeClosedStartsNewNotice_data()
{
    QTest::addColumn<bool>("clicked");
    QTest::newRow("closed") << false;
    QTest::newRow("clicked") << true;
}

void TestDesktopNotice::testLineAfterNoticeClosedStartsNewNotice()
{
    QFETCH(bool, clicked);
    m_notice->setGroupMilliseconds(kLongGroup);
    m_notice->notify(u"Ann"_s, u"первая"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);

    // Closed, or clicked and so read, whether or not the service closes it after the click.
    if (clicked)
        m_service->invokeAction(notification(0).id, u"default"_s);
    else
        m_service->close(notification(0).id);
    QVERIFY(waitForSignalsDelivered());
    m_notice->notify(u"Ann"_s, u"вторая"_s);
    QTRY_COMPARE(m_service->notifyCount(), 2);
    QCOMPARE(notification(1).replacesId, 0u);
    QCOMPARE(notification(1).body, u"вторая"_s);
}

void TestDesktopNotice::testDefaultActionOfOwnNoticeIsClick()
{
    QSignalSpy clicked(m_notice.get(), &DesktopNotice::clicked);
    m_notice->setGroupMilliseconds(0);
    m_notice->notify(u"Ann"_s, u"первая"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    m_notice->notify(u"Bob"_s, u"вторая"_s);
    QTRY_COMPARE(m_service->notifyCount(), 2);
    const uint olderId = notification(0).id;
    const uint newerId = notification(1).id;

    // Another program's notice, and another action of ours.
    m_service->invokeAction(newerId + 100, u"default"_s);
    m_service->invokeAction(newerId, u"reply"_s);
    QVERIFY(waitForSignalsDelivered());
    QCOMPARE(clicked.count(), 0);

    m_service->invokeAction(newerId, u"default"_s);
    QTRY_COMPARE(clicked.count(), 1);
    // An older notice of ours that is still on screen brings the program up as well.
    m_service->invokeAction(olderId, u"default"_s);
    QTRY_COMPARE(clicked.count(), 2);
}

void TestDesktopNotice::testDisabledSendsNothing()
{
    m_notice->setEnabled(false);
    QVERIFY(!m_notice->isEnabled());
    m_notice->notify(u"Ann"_s, u"не показывать"_s);

    // Calls from one connection arrive in order: one sent while disabled would come first.
    m_notice->setEnabled(true);
    m_notice->notify(u"Ann"_s, u"показать"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    QCOMPARE(notification(0).body, u"показать"_s);
    QCOMPARE(notification(0).replacesId, 0u);
    QVERIFY(m_fallbackCalls.isEmpty());
}

void TestDesktopNotice::testFallbackWithoutService()
{
    m_service.reset();
    m_notice->notify(u"Ann"_s, u"<b>привет</b>"_s);
    QTRY_COMPARE(m_fallbackCalls.size(), 1);
    QCOMPARE(m_fallbackCalls.at(0).title, u"Ann"_s);
    QCOMPARE(m_fallbackCalls.at(0).body, u"<b>привет</b>"_s);

    // A service that starts later gets the next notice.
    m_service = std::make_unique<FakeNotificationService>(m_bus->connection());
    QVERIFY(m_service->isRegistered());
    m_notice->setGroupMilliseconds(0);
    m_notice->notify(u"Bob"_s, u"пока"_s);
    QTRY_COMPARE(m_service->notifyCount(), 1);
    QCOMPARE(notification(0).body, u"пока"_s);
    QCOMPARE(m_fallbackCalls.size(), 1);
}

void TestDesktopNotice::testFallbackWhenNotifyFails()
{
    m_service->setNotifyError(u"org.freedesktop.DBus.Error.Failed"_s);
    m_notice->notify(u"Ann"_s, u"привет"_s);
    QTRY_COMPARE(m_fallbackCalls.size(), 1);
    QCOMPARE(m_fallbackCalls.at(0).title, u"Ann"_s);
    QCOMPARE(m_fallbackCalls.at(0).body, u"привет"_s);
    QCOMPARE(m_service->notifyCount(), 1);
}

void TestDesktopNotice::testFallbackAtOnceWithoutBus()
{
    const QString connectionName = u"TestDesktopNotice-nowhere"_s;
    {
        const QDBusConnection nowhere = QDBusConnection::connectToBus(
            u"unix:path=/nonexistent/vatrel-test-bus"_s, connectionName);
        QVERIFY(!nowhere.isConnected());
        DesktopNotice offline(nowhere);
        QList<FallbackCall> calls;
        offline.setFallback([&calls](const QString &title, const QString &body) {
            calls.append({title, body});
            return true;
        });

        offline.notify(u"Ann"_s, u"привет"_s);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).title, u"Ann"_s);
        QCOMPARE(calls.at(0).body, u"привет"_s);

        offline.setEnabled(false);
        offline.notify(u"Ann"_s, u"не показывать"_s);
        QCOMPARE(calls.size(), 1);
    }
    QDBusConnection::disconnectFromBus(connectionName);
}

void TestDesktopNotice::testFallbackThatShowsNothing()
{
    QSignalSpy clicked(m_notice.get(), &DesktopNotice::clicked);
    m_service.reset();
    m_fallbackShows = false;

    m_notice->setGroupMilliseconds(kLongGroup);
    m_notice->notify(u"Ann"_s, u"один"_s);
    QTRY_COMPARE(m_fallbackCalls.size(), 1);
    // Nothing is retried: the next line calls the fallback once more, with the group's lines.
    m_notice->notify(u"Ann"_s, u"два"_s);
    QTRY_COMPARE(m_fallbackCalls.size(), 2);
    QCOMPARE(m_fallbackCalls.at(1).body, u"один\nдва"_s);
    QCOMPARE(clicked.count(), 0);
}

QTEST_GUILESS_MAIN(TestDesktopNotice)

#include "TestDesktopNotice.moc"
