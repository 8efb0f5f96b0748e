// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/ChatJournal.h"
#include "chatjournal/JournalStore.h"
#include "support/EventLoopWait.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

JournalLine line(const QString &text, int daysAgo = 0)
{
    JournalLine line;
    line.time = QDateTime::currentDateTime().addDays(-daysAgo);
    line.text = text;
    line.sender = u"Вася"_s;
    return line;
}

// The texts of every line of the journal at `path`, newest first, as another reader sees them
// (the journal under test may still hold some unwritten).
QStringList textsOnDisk(const QString &path)
{
    JournalStore store(path);
    if (!store.open().ok())
        return {u"not opened"_s};
    const QList<JournalLine> lines = store.search({}, 0, 100000).value();
    QStringList texts;
    for (const JournalLine &line : lines)
        texts.append(line.text);
    return texts;
}

QStringList texts(const Result<QList<JournalLine>> &found)
{
    QStringList texts;
    for (const JournalLine &line : found.value())
        texts.append(line.text);
    return found.ok() ? texts : QStringList{u"error: "_s + found.error()};
}

QTimer *writeTimer(ChatJournal &journal)
{
    return journal.findChild<QTimer *>(u"journalWriteTimer"_s);
}

// What the write timer does when it fires.
void tick(ChatJournal &journal)
{
    QMetaObject::invokeMethod(writeTimer(journal), "timeout");
}

} // namespace

class TestChatJournal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void testLinesWaitForTheTimer();
    void testBurstIsWrittenInSlices();
    void testFlushWritesEverythingGathered();
    void testDestructionWrites();
    void testDisabledKeepsNothing();
    void testSearchWritesFirst();
    void testClearDropsGatheredAndWritten();
    void testRetentionAtOpen_data();
    void testRetentionAtOpen();
    void testOpenFailureToldOnce();
    void testDamagedJournalToldAndReplaced();
    void testWriteFailureToldOnceAndRetried();
    void testLinesLostToAFullDiskToldAtTheEnd();
    void testLinesWaitWhileTheJournalOpens();
    void testEndWhileTheJournalOpens_data();
    void testEndWhileTheJournalOpens();
    void testLinesOverTheCapWhileTheJournalOpens();
    void testFailedOpenDropsWaitingLines();

private:
    QString path() const { return m_dir->filePath(u"config/chat.sqlite"_s); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestChatJournal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestChatJournal::testLinesWaitForTheTimer()
{
    ChatJournal journal(path());
    QSignalSpy failed(&journal, &ChatJournal::failed);
    QVERIFY(journal.open(90));
    QVERIFY(journal.isOpen());
    QTimer *timer = writeTimer(journal);
    QVERIFY(timer);
    QVERIFY(!timer->isActive());

    journal.record(line(u"раз"_s));
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), ChatJournal::WriteIntervalMilliseconds);
    for (int i = 0; i < 99; ++i)
        journal.record(line(u"ещё %1"_s.arg(i)));
    QCOMPARE(journal.pendingCount(), 100);
    QVERIFY(textsOnDisk(path()).isEmpty());

    tick(journal);
    QCOMPARE(journal.pendingCount(), 0);
    QVERIFY(!timer->isActive());
    const QStringList written = textsOnDisk(path());
    QCOMPARE(written.size(), 100);
    QCOMPARE(written.constLast(), u"раз"_s);
    QCOMPARE(written.constFirst(), u"ещё 98"_s);

    journal.record(line(u"два"_s)); // the next line starts the timer again
    QVERIFY(timer->isActive());
    QCOMPARE(failed.count(), 0);
}

void TestChatJournal::testBurstIsWrittenInSlices()
{
    ChatJournal journal(path());
    QVERIFY(journal.open(0));
    const int burst = ChatJournal::LinesPerWrite * 2 + 50;
    for (int i = 0; i < burst; ++i)
        journal.record(line(u"строка %1"_s.arg(i)));
    QTimer *timer = writeTimer(journal);

    QList<int> written;
    for (int slice = 0; slice < 3; ++slice) {
        tick(journal);
        written.append(int(textsOnDisk(path()).size()));
        // What is left follows at the next turn of the event loop, not a second later.
        QCOMPARE(timer->isActive(), slice < 2);
        if (slice < 2)
            QCOMPARE(timer->interval(), 0);
    }
    QCOMPARE(written,
             (QList<int>{ChatJournal::LinesPerWrite, ChatJournal::LinesPerWrite * 2, burst}));
    const QStringList texts = textsOnDisk(path());
    QCOMPARE(texts.constFirst(), u"строка %1"_s.arg(burst - 1)); // newest first, in order
    QCOMPARE(texts.constLast(), u"строка 0"_s);

    journal.record(line(u"после"_s)); // a new line waits its second again
    QCOMPARE(timer->interval(), ChatJournal::WriteIntervalMilliseconds);
}

void TestChatJournal::testFlushWritesEverythingGathered()
{
    ChatJournal journal(path());
    QVERIFY(journal.open(0));
    journal.record(line(u"раз"_s));
    journal.record(line(u"два"_s));
    journal.flush();
    QCOMPARE(journal.pendingCount(), 0);
    QVERIFY(!writeTimer(journal)->isActive());
    QCOMPARE(textsOnDisk(path()), (QStringList{u"два"_s, u"раз"_s}));
    journal.flush(); // nothing gathered: nothing written
    QCOMPARE(textsOnDisk(path()).size(), 2);
}

void TestChatJournal::testDestructionWrites()
{
    {
        ChatJournal journal(path());
        QVERIFY(journal.open(90));
        journal.record(line(u"последнее слово"_s));
        QCOMPARE(journal.pendingCount(), 1);
    }
    ChatJournal next(path());
    QVERIFY(next.open(90));
    JournalQuery query;
    query.words = u"слово"_s;
    QCOMPARE(texts(next.search(query, 0, 10)), QStringList{u"последнее слово"_s});
}

void TestChatJournal::testDisabledKeepsNothing()
{
    ChatJournal journal(path());
    QVERIFY(journal.open(90));
    QVERIFY(journal.isEnabled());
    journal.record(line(u"собрано"_s));
    journal.setEnabled(false);
    QVERIFY(!journal.isEnabled());
    QCOMPARE(journal.pendingCount(), 0);
    QVERIFY(!writeTimer(journal)->isActive());
    journal.record(line(u"не сохранять"_s));
    QCOMPARE(journal.pendingCount(), 0);
    journal.flush();
    QVERIFY(textsOnDisk(path()).isEmpty());

    journal.setEnabled(true);
    journal.record(line(u"снова"_s));
    QCOMPARE(texts(journal.search({}, 0, 10)), QStringList{u"снова"_s});
}

void TestChatJournal::testSearchWritesFirst()
{
    ChatJournal journal(path());
    QVERIFY(journal.open(90));
    journal.record(line(u"только что"_s));
    JournalQuery query;
    query.words = u"ЧТО"_s;
    const Result<QList<JournalLine>> found = journal.search(query, 0, 10);
    QCOMPARE(texts(found), QStringList{u"только что"_s});
    QVERIFY(found.value().first().id > 0);
    QCOMPARE(journal.pendingCount(), 0);
}

void TestChatJournal::testClearDropsGatheredAndWritten()
{
    ChatJournal journal(path());
    QVERIFY(journal.open(90));
    journal.record(line(u"записано"_s));
    journal.flush();
    journal.record(line(u"собрано"_s));
    QVERIFY(journal.clear().ok());
    QCOMPARE(journal.pendingCount(), 0);
    QVERIFY(!writeTimer(journal)->isActive());
    QVERIFY(texts(journal.search({}, 0, 10)).isEmpty());
    QVERIFY(textsOnDisk(path()).isEmpty());
}

void TestChatJournal::testRetentionAtOpen_data()
{
    QTest::addColumn<int>("retentionDays");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("90 days") << 90 << QStringList{u"сегодня"_s, u"89 дней"_s};
    QTest::newRow("1 day") << 1 << QStringList{u"сегодня"_s};
    QTest::newRow("0 keeps everything")
        << 0 << QStringList{u"сегодня"_s, u"89 дней"_s, u"91 день"_s, u"3 года"_s};
}

void TestChatJournal::testRetentionAtOpen()
{
    QFETCH(int, retentionDays);
    QFETCH(QStringList, kept);
    {
        JournalStore store(path());
        QVERIFY(store.open().ok());
        QList<JournalLine> lines{line(u"3 года"_s, 3 * 365), line(u"91 день"_s, 91),
                                 line(u"89 дней"_s, 89), line(u"сегодня"_s)};
        QVERIFY(store.insert(lines).ok());
    }
    ChatJournal journal(path());
    QSignalSpy failed(&journal, &ChatJournal::failed);
    QVERIFY(journal.open(retentionDays));
    QCOMPARE(texts(journal.search({}, 0, 10)), kept);
    QCOMPARE(failed.count(), 0);
}

void TestChatJournal::testOpenFailureToldOnce()
{
    QVERIFY(QDir().mkpath(path())); // a folder where the journal should be
    ChatJournal journal(path());
    QSignalSpy failed(&journal, &ChatJournal::failed);
    QVERIFY(!journal.open(90));
    QVERIFY(!journal.isOpen());
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.at(0).at(0).toString().startsWith(u"Журнал чата не открыт: "_s),
             qPrintable(failed.at(0).at(0).toString()));

    journal.record(line(u"в никуда"_s));
    QCOMPARE(journal.pendingCount(), 0);
    QVERIFY(!writeTimer(journal)->isActive());
    journal.flush();
    QVERIFY(!journal.search({}, 0, 10).ok());
    QVERIFY(!journal.open(90)); // another attempt: told of again, once
    QCOMPARE(failed.count(), 2);
    QVERIFY(QFileInfo(path()).isDir());
}

void TestChatJournal::testDamagedJournalToldAndReplaced()
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    TestFiles::writeAll(path(), QByteArray("not a journal\n").repeated(100));
    ChatJournal journal(path());
    QSignalSpy failed(&journal, &ChatJournal::failed);
    QVERIFY(journal.open(90));
    QCOMPARE(failed.count(), 1);
    const QString message = failed.at(0).at(0).toString();
    QVERIFY2(message.contains(path() + u".damaged"_s), qPrintable(message));
    QVERIFY2(message.contains(u"новый"_s), qPrintable(message));
    QCOMPARE(TestFiles::readAll(path() + u".damaged"_s),
             QByteArray("not a journal\n").repeated(100));

    journal.record(line(u"жизнь продолжается"_s));
    QCOMPARE(texts(journal.search({}, 0, 10)), QStringList{u"жизнь продолжается"_s});
    QCOMPARE(failed.count(), 1);
}

void TestChatJournal::testWriteFailureToldOnceAndRetried()
{
    ChatJournal journal(path());
    QSignalSpy failed(&journal, &ChatJournal::failed);
    QVERIFY(journal.open(90));
    journal.record(line(u"до беды"_s));
    journal.flush();
    const QString big(300, u'ж');
    {
        const qint64 largest =
            std::max(QFileInfo(path()).size(), QFileInfo(path() + u"-wal"_s).size());
        TestFiles::FileSizeLimit full(largest + 4096);
        if (!full.active())
            QSKIP("no file size limit here");
        for (int i = 0; i < 10005; ++i)
            journal.record(line(u"строка %1 "_s.arg(i) + big));
        QCOMPARE(journal.pendingCount(), 10000); // the oldest five gone
        tick(journal);
        QCOMPARE(failed.count(), 1);
        QVERIFY2(failed.at(0).at(0).toString().startsWith(u"Журнал чата не записан: "_s),
                 qPrintable(failed.at(0).at(0).toString()));
        QCOMPARE(journal.pendingCount(), 10000);
        QVERIFY(writeTimer(journal)->isActive()); // to try again at the next tick

        journal.record(line(u"ещё одна "_s + big));
        QCOMPARE(journal.pendingCount(), 10000);
        tick(journal);
        QCOMPARE(failed.count(), 1); // told once
        QVERIFY(writeTimer(journal)->isActive());
    }
    // Room again: the lines go a slice a tick, and the first slice written tells how many
    // lines the wait cost: the oldest five, then one more.
    tick(journal);
    QCOMPARE(failed.count(), 2);
    const QString lost = failed.at(1).at(0).toString();
    QVERIFY2(lost.startsWith(u"Журнал чата: не записано строк: 6"_s), qPrintable(lost));
    int ticks = 1;
    while (journal.pendingCount() > 0 && ticks < 1000) {
        tick(journal);
        ++ticks;
    }
    QCOMPARE(ticks, 10000 / ChatJournal::LinesPerWrite);
    QVERIFY(!writeTimer(journal)->isActive());
    QCOMPARE(failed.count(), 2); // each told once
    const QStringList written = textsOnDisk(path());
    QCOMPARE(written.size(), 1 + 10000);
    QCOMPARE(written.constLast(), u"до беды"_s);
    QCOMPARE(written.at(written.size() - 2), u"строка 6 "_s + big);
    QCOMPARE(written.constFirst(), u"ещё одна "_s + big);
}

void TestChatJournal::testLinesLostToAFullDiskToldAtTheEnd()
{
    ChatJournal journal(path());
    QSignalSpy failed(&journal, &ChatJournal::failed);
    QVERIFY(journal.open(90));
    journal.record(line(u"до беды"_s));
    journal.flush();
    const QString big(300, u'ж');
    const qint64 largest = std::max(QFileInfo(path()).size(), QFileInfo(path() + u"-wal"_s).size());
    TestFiles::FileSizeLimit full(largest + 4096);
    if (!full.active())
        QSKIP("no file size limit here");
    for (int i = 0; i < ChatJournal::MostPendingLines + 3; ++i)
        journal.record(line(u"строка %1 "_s.arg(i) + big));
    tick(journal);
    QCOMPARE(failed.count(), 1); // not written

    // The disk stays full to the end: what was lost is told then, once.
    journal.flush();
    QCOMPARE(failed.count(), 2);
    const QString lost = failed.at(1).at(0).toString();
    QVERIFY2(lost.startsWith(u"Журнал чата: не записано строк: 3"_s), qPrintable(lost));
    journal.flush();
    QCOMPARE(failed.count(), 2);
}

void TestChatJournal::testLinesWaitWhileTheJournalOpens()
{
    {
        JournalStore store(path());
        QVERIFY(store.open().ok());
        QList<JournalLine> lines{line(u"давнее"_s, 100), line(u"вчерашнее"_s, 1)};
        QVERIFY(store.insert(lines).ok());
    }
    ChatJournal journal(path());
    QSignalSpy opened(&journal, &ChatJournal::opened);
    QSignalSpy failed(&journal, &ChatJournal::failed);
    journal.startOpening(90);
    // Until the event loop hears from the opening thread, the journal is opening, however
    // quickly that thread is done.
    QVERIFY(journal.isOpening());
    QVERIFY(!journal.isOpen());
    journal.record(line(u"пока открывается"_s));
    QCOMPARE(journal.pendingCount(), 1);
    QVERIFY(!writeTimer(journal)->isActive());
    tick(journal); // nothing to write to yet
    QCOMPARE(journal.pendingCount(), 1);
    const Result<QList<JournalLine>> found = journal.search({}, 0, 10);
    QVERIFY(!found.ok());
    QVERIFY2(found.error().contains(u"открывается"_s), qPrintable(found.error()));
    const Status cleared = journal.clear();
    QVERIFY(!cleared.ok());
    QVERIFY2(cleared.error().contains(u"открывается"_s), qPrintable(cleared.error()));
    QCOMPARE(journal.pendingCount(), 1);

    // The line that waited goes at the next turn of the event loop, not a second later.
    int writeAfterOpen = -1;
    connect(&journal, &ChatJournal::opened, this, [&] {
        QTimer *timer = writeTimer(journal);
        writeAfterOpen = timer->isActive() ? timer->interval() : -1;
    });
    QVERIFY(waitUntil([&] { return journal.isOpen(); }));
    QVERIFY(!journal.isOpening());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(writeAfterOpen, 0);
    QVERIFY(waitUntil([&] { return journal.pendingCount() == 0; }));
    QCOMPARE(textsOnDisk(path()), (QStringList{u"пока открывается"_s, u"вчерашнее"_s}));
    QCOMPARE(failed.count(), 0);

    journal.startOpening(90); // open already: nothing to do
    QVERIFY(!journal.isOpening());
    QCOMPARE(opened.count(), 1);
}

void TestChatJournal::testEndWhileTheJournalOpens_data()
{
    QTest::addColumn<bool>("destroy"); // else flush()

    QTest::newRow("flush at exit") << false;
    QTest::newRow("destruction") << true;
}

void TestChatJournal::testEndWhileTheJournalOpens()
{
    QFETCH(bool, destroy);
    auto journal = std::make_unique<ChatJournal>(path());
    journal->startOpening(0);
    QVERIFY(journal->isOpening());
    journal->record(line(u"последнее слово"_s));
    // The end waits for the open, then writes.
    if (destroy) {
        journal.reset();
    } else {
        journal->flush();
        QVERIFY(journal->isOpen());
        QCOMPARE(journal->pendingCount(), 0);
    }
    QCOMPARE(textsOnDisk(path()), QStringList{u"последнее слово"_s});
}

void TestChatJournal::testLinesOverTheCapWhileTheJournalOpens()
{
    ChatJournal journal(path());
    QSignalSpy failed(&journal, &ChatJournal::failed);
    journal.startOpening(0);
    for (int i = 0; i < ChatJournal::MostPendingLines + 5; ++i)
        journal.record(line(u"строка %1"_s.arg(i)));
    QCOMPARE(journal.pendingCount(), ChatJournal::MostPendingLines); // the oldest five gone
    QCOMPARE(failed.count(), 0);

    // Told once, when the lines that stayed are written.
    QVERIFY(waitUntil([&] { return journal.isOpen() && journal.pendingCount() == 0; }));
    QCOMPARE(failed.count(), 1);
    const QString lost = failed.at(0).at(0).toString();
    QVERIFY2(lost.startsWith(u"Журнал чата: не записано строк: 5"_s), qPrintable(lost));
    const QStringList written = textsOnDisk(path());
    QCOMPARE(written.size(), ChatJournal::MostPendingLines);
    QCOMPARE(written.constLast(), u"строка 5"_s);
    journal.flush();
    QCOMPARE(failed.count(), 1);
}

void TestChatJournal::testFailedOpenDropsWaitingLines()
{
    QVERIFY(QDir().mkpath(path())); // a folder where the journal should be
    ChatJournal journal(path());
    QSignalSpy failed(&journal, &ChatJournal::failed);
    QSignalSpy opened(&journal, &ChatJournal::opened);
    journal.startOpening(90);
    journal.record(line(u"в никуда"_s));
    QCOMPARE(journal.pendingCount(), 1);
    QVERIFY(waitUntil([&] { return !journal.isOpening(); }));
    QVERIFY(!journal.isOpen());
    QCOMPARE(journal.pendingCount(), 0);
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.at(0).at(0).toString().startsWith(u"Журнал чата не открыт: "_s),
             qPrintable(failed.at(0).at(0).toString()));
    QCOMPARE(opened.count(), 0);
    journal.record(line(u"и это"_s));
    QCOMPARE(journal.pendingCount(), 0);
}

QTEST_GUILESS_MAIN(TestChatJournal)
#include "TestChatJournal.moc"
