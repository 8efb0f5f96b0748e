// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalStore.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

using Ids = QList<qint64>;
using Fixture = std::function<void(const QString &path)>;
Q_DECLARE_METATYPE(Fixture)

namespace {

const char *const KillableWriterArgument = "--write-journal-until-killed";
constexpr int LinesPerBatch = 50;

// A connection of the test's own to a journal's file, beside the store's, to look at what the
// store wrote as SQLite sees it.
class Inspector {
public:
    explicit Inspector(const QString &path) : m_name(u"inspector-%1"_s.arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Inspector() { QSqlDatabase::removeDatabase(m_name); }

    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

    // The first column of each row `sql` gives; the error text as the only row when it fails.
    QStringList column(const QString &sql) const
    {
        QSqlQuery query(db());
        if (!query.exec(sql))
            return {u"error: "_s + query.lastError().text()};
        QStringList values;
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }
    QString value(const QString &sql) const { return column(sql).value(0); }
    bool exec(const QString &sql) const { return QSqlQuery(db()).exec(sql); }

private:
    static inline int s_count = 0;
    QString m_name;
};

JournalLine line(const QString &text, const QString &sender = {}, qint64 minutesAgo = 0)
{
    JournalLine line;
    line.time = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
    line.text = text;
    line.sender = sender;
    line.character = u"Герой"_s;
    line.city = u"capital"_s;
    return line;
}

JournalLine privateLine(const QString &text, const QString &sender, const QString &recipient)
{
    JournalLine result = line(text, sender);
    result.isPrivate = true;
    result.recipient = recipient;
    return result;
}

Ids idsOf(const QList<JournalLine> &lines)
{
    Ids ids;
    for (const JournalLine &line : lines)
        ids.append(line.id);
    return ids;
}

Ids idsOf(const Result<QList<JournalLine>> &found)
{
    return found.ok() ? idsOf(found.value()) : Ids{-1};
}

JournalQuery words(const QString &box)
{
    JournalQuery query;
    query.words = box;
    return query;
}

// "С" and "По" so many days before `today`; a negative number leaves that end open.
void setDaysAgo(JournalQuery &query, const QDate &today, int fromDaysAgo, int toDaysAgo)
{
    if (fromDaysAgo >= 0)
        query.from = today.addDays(-fromDaysAgo);
    if (toDaysAgo >= 0)
        query.to = today.addDays(-toDaysAgo);
}

// The ids of `lines[i]` for each i of `indexes`, in that order.
Ids idsAt(const QList<JournalLine> &lines, const QList<int> &indexes)
{
    Ids ids;
    for (int index : indexes)
        ids.append(lines[index].id);
    return ids;
}

// The version-0 journal, as the first program to keep one wrote it: the lines alone, no index,
// no version.
void writeFirstLayout(const QString &path, const QList<JournalLine> &lines)
{
    Inspector inspector(path);
    QSqlDatabase db = inspector.db();
    QVERIFY(
        inspector.exec(u"CREATE TABLE lines(id INTEGER PRIMARY KEY, time INTEGER, text,"
                       " character, city, sender, private INTEGER, recipient, ours INTEGER)"_s));
    QVERIFY(db.transaction());
    QSqlQuery insert(db);
    QVERIFY(insert.prepare(u"INSERT INTO lines(time, text, character, city, sender, private,"
                           " recipient, ours) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"_s));
    for (const JournalLine &line : lines) {
        insert.addBindValue(line.time.toMSecsSinceEpoch());
        insert.addBindValue(line.text);
        insert.addBindValue(line.character);
        insert.addBindValue(line.city);
        insert.addBindValue(line.sender);
        insert.addBindValue(line.isPrivate ? 1 : 0);
        insert.addBindValue(line.recipient);
        insert.addBindValue(line.ours ? 1 : 0);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    }
    insert.finish();
    QVERIFY(db.commit());
}

// A sound journal whose second page is overwritten: SQLite opens it, quick_check finds it bad.
void writeJournalWithBrokenPage(const QString &path)
{
    {
        JournalStore store(path);
        QVERIFY(store.open().ok());
        QList<JournalLine> lines;
        for (int i = 0; i < 200; ++i)
            lines.append(line(u"строка номер %1 с текстом подлиннее"_s.arg(i)));
        QVERIFY(store.insert(lines).ok());
    } // closing the last connection moves the log into the file
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.size() > 3 * 4096);
    file.seek(4096);
    file.write(QByteArray(4096, '\x5a'));
}

// The bytes of a file, whatever its permissions; empty for no file.
QByteArray contentOf(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    QFile::setPermissions(path, permissions | QFileDevice::ReadOwner);
    const QByteArray bytes = TestFiles::readAll(path);
    QFile::setPermissions(path, permissions);
    return bytes;
}

// The child of testKilledWriterKeepsEveryCommittedBatch: writes batches until it is killed,
// saying the number of each batch once it is committed.
int writeUntilKilled(const QString &path)
{
    JournalStore store(path);
    if (!store.open().ok())
        return 2;
    QTextStream out(stdout);
    for (int batch = 0; batch < 100000; ++batch) {
        QList<JournalLine> lines;
        for (int i = 0; i < LinesPerBatch; ++i)
            lines.append(line(u"пакет %1 строка %2 "_s.arg(batch).arg(i) + QString(200, u'ж')));
        if (!store.insert(lines).ok())
            return 3;
        out << batch << Qt::endl;
    }
    return 0;
}

} // namespace

class TestJournalStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void testCreatesOwnerOnlyJournalInWalMode();
    void testExistingFileMadeOwnerOnly();
    void testTextKeptAsItWas_data();
    void testTextKeptAsItWas();
    void testInsertGivesIncreasingIds();
    void testFailedInsertWritesNothing();
    void testClosedStoreRefuses();
    void testWords_data();
    void testWords();
    void testPagesNewestFirst_data();
    void testPagesNewestFirst();
    void testNickFilter_data();
    void testNickFilter();
    void testPrivateOnlyAndWords();
    void testDays_data();
    void testDays();
    void testCombinations_data();
    void testCombinations();
    void testDaysWhenTheClockSteppedBack_data();
    void testDaysWhenTheClockSteppedBack();
    void testDropOlderThanKeepsIndexInStep();
    void testClearKeepsIndexInStep();
    void testOlderSchemaUpgraded();
    void testFailedUpgradeLeavesOlderJournal();
    void testNewerSchemaLeftAlone();
    void testDamagedMovedAside_data();
    void testDamagedMovedAside();
    void testDamagedTakesNextFreeName();
    void testUnusableLeftAlone_data();
    void testUnusableLeftAlone();
    void testKilledWriterKeepsEveryCommittedBatch();

private:
    QString path() const { return m_dir->filePath(u"config/chat.sqlite"_s); }
    // Opens a store at path() holding `lines`, with their ids set.
    std::unique_ptr<JournalStore> storeWith(QList<JournalLine> &lines);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestJournalStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

std::unique_ptr<JournalStore> TestJournalStore::storeWith(QList<JournalLine> &lines)
{
    auto store = std::make_unique<JournalStore>(path());
    const Status opened = store->open();
    if (!opened.ok())
        qWarning() << opened.error();
    const Status inserted = store->insert(lines);
    if (!inserted.ok())
        qWarning() << inserted.error();
    return store;
}

void TestJournalStore::testCreatesOwnerOnlyJournalInWalMode()
{
    JournalStore store(path()); // its folder is not there yet
    QVERIFY(store.open().ok());
    QVERIFY(store.isOpen());
    QCOMPARE(store.path(), path());
    QVERIFY(store.movedAsideTo().isEmpty());
    QList<JournalLine> lines{line(u"первая"_s)};
    QVERIFY(store.insert(lines).ok());

#ifdef Q_OS_UNIX
    for (const QString &file : {path(), path() + u"-wal"_s, path() + u"-shm"_s}) {
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(TestFiles::modeBits(file), 0600);
    }
#endif
    Inspector inspector(path());
    QCOMPARE(inspector.value(u"PRAGMA journal_mode"_s), u"wal"_s);
    QCOMPARE(inspector.value(u"PRAGMA user_version"_s),
             QString::number(JournalStore::SchemaVersion));
    QCOMPARE(inspector.value(u"SELECT count(*) FROM lines"_s), u"1"_s);
}

void TestJournalStore::testExistingFileMadeOwnerOnly()
{
#ifndef Q_OS_UNIX
    QSKIP("permission bits are a Unix matter");
#endif
    QDir().mkpath(QFileInfo(path()).absolutePath());
    TestFiles::writeAll(path(), {}); // an empty file is an empty database
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QCOMPARE(TestFiles::modeBits(path()), 0644);
    JournalStore store(path());
    QVERIFY(store.open().ok());
    QCOMPARE(TestFiles::modeBits(path()), 0600);
}

void TestJournalStore::testTextKeptAsItWas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    const auto same = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << text;
    };
    same("quotes and tags", u"<b>жирный</b> \"кавычки\" 'апостроф' &amp; ; DROP TABLE lines; --"_s);
    same("control characters", u"a\u0001b\tc\rd\ne\u001b[0m\u007f"_s);
    same("NUL inside", u"до\u0000после"_s);
    same("emoji and other planes", u"смайл 😀 👍🏽 𝐀𝐁 𠀋"_s);
    same("blanks only", u"   "_s);
    same("empty", QString());
    same("100 KB", QString(100 * 1024, u'щ') + u" конец"_s);
    // SQLite would swallow the unit after a lone surrogate; it becomes U+FFFD instead.
    QTest::newRow("lone high surrogate") << u"a"_s + QChar(0xD83D) + u"b"_s << u"a\uFFFDb"_s;
    QTest::newRow("lone low surrogate at the end") << u"a"_s + QChar(0xDE00) << u"a\uFFFD"_s;
}

void TestJournalStore::testTextKeptAsItWas()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    JournalLine written = privateLine(text, u"Отправитель \"1\""_s, u"Кому-то, <i>ещё</i>"_s);
    written.time = QDateTime::fromMSecsSinceEpoch(1767225600123); // a millisecond kept
    written.character = u"Персонаж\t2"_s;
    written.city = u"demons"_s;
    written.ours = true;
    QList<JournalLine> lines{line(u"до"_s), written, line(u"после"_s)};
    const auto store = storeWith(lines);

    const Result<QList<JournalLine>> found = store->search({}, lines[2].id, 1);
    QVERIFY(found.ok());
    QCOMPARE(found.value().size(), 1);
    const JournalLine &read = found.value().first();
    QCOMPARE(read.id, lines[1].id);
    QCOMPARE(read.text.size(), kept.size());
    QCOMPARE(read.text, kept);
    QCOMPARE(read.time, written.time);
    QCOMPARE(read.time.toMSecsSinceEpoch(), 1767225600123);
    QCOMPARE(read.character, written.character);
    QCOMPARE(read.city, written.city);
    QCOMPARE(read.sender, written.sender);
    QCOMPARE(read.isPrivate, true);
    QCOMPARE(read.recipient, written.recipient);
    QCOMPARE(read.ours, true);
}

void TestJournalStore::testInsertGivesIncreasingIds()
{
    QList<JournalLine> first{line(u"a"_s), line(u"b"_s)};
    const auto store = storeWith(first);
    QList<JournalLine> second{line(u"c"_s)};
    QVERIFY(store->insert(second).ok());
    QVERIFY(first[0].id > 0);
    QVERIFY(first[1].id > first[0].id);
    QVERIFY(second[0].id > first[1].id);
    QList<JournalLine> none;
    QVERIFY(store->insert(none).ok());
}

void TestJournalStore::testFailedInsertWritesNothing()
{
    QList<JournalLine> before{line(u"было"_s)};
    const auto store = storeWith(before);
    QList<JournalLine> batch;
    for (int i = 0; i < 300; ++i)
        batch.append(line(u"большая строка %1 "_s.arg(i) + QString(2000, u'ы')));
    {
        const qint64 largest =
            std::max(QFileInfo(path()).size(), QFileInfo(path() + u"-wal"_s).size());
        TestFiles::FileSizeLimit full(largest + 4096);
        if (!full.active())
            QSKIP("no file size limit here");
        const Status written = store->insert(batch);
        QVERIFY(!written.ok());
        QVERIFY2(written.error().startsWith(u"Журнал чата не записан: "_s),
                 qPrintable(written.error()));
    }
    for (const JournalLine &line : std::as_const(batch))
        QCOMPARE(line.id, 0);
    QCOMPARE(idsOf(store->search({}, 0, 1000)), Ids{before[0].id});
    QVERIFY(store->search(words(u"большая"_s), 0, 10).value().isEmpty());

    QVERIFY(store->insert(batch).ok()); // the same lines, once there is room
    QCOMPARE(store->search(words(u"большая"_s), 0, 1000).value().size(), batch.size());
}

void TestJournalStore::testClosedStoreRefuses()
{
    JournalStore store(path());
    QList<JournalLine> lines{line(u"a"_s)};
    QVERIFY(!store.isOpen());
    QVERIFY(!store.insert(lines).ok());
    QVERIFY(!store.search({}, 0, 10).ok());
    QVERIFY(!store.dropOlderThan(QDateTime::currentDateTime()).ok());
    QVERIFY(!store.clear().ok());
    QVERIFY(store.open().ok());
    store.close();
    QVERIFY(!store.isOpen());
    QVERIFY(!store.insert(lines).ok());
    QCOMPARE(lines[0].id, 0);
    QVERIFY(store.open().ok()); // the same store opens again
    QVERIFY(store.insert(lines).ok());
}

void TestJournalStore::testWords_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QList<int>>("found"); // indexes into the lines below, newest first

    QTest::newRow("empty box: every line") << u""_s << QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("blanks only") << u"  \t "_s << QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("word") << u"меч"_s << QList<int>{2, 0};
    QTest::newRow("Cyrillic case") << u"МЕЧ"_s << QList<int>{2, 0};
    QTest::newRow("Latin case") << u"HELLO"_s << QList<int>{4};
    QTest::newRow("ё") << u"Ёлка"_s << QList<int>{3};
    QTest::newRow("words in any order") << u"продам меч"_s << QList<int>{0};
    QTest::newRow("every word required") << u"меч щит"_s << QList<int>{};
    QTest::newRow("phrase in order") << u"\"продам меч\""_s << QList<int>{0};
    QTest::newRow("phrase out of order") << u"\"меч продам\""_s << QList<int>{};
    QTest::newRow("phrase and word") << u"куплю \"острый меч\""_s << QList<int>{2};
    QTest::newRow("unbalanced quote takes the rest") << u"\"острый меч"_s << QList<int>{2};
    QTest::newRow("quote inside a word") << u"ку\"плю"_s << QList<int>{};
    QTest::newRow("empty phrase") << u"\"\" меч"_s << QList<int>{2, 0};
    QTest::newRow("one letter") << u"я"_s << QList<int>{1};
    QTest::newRow("two letters") << u"ок"_s << QList<int>{1};
    QTest::newRow("digits") << u"100500"_s << QList<int>{5};
    QTest::newRow("a word is not a prefix") << u"мечи"_s << QList<int>{};
    QTest::newRow("NOT is a word") << u"NOT меч"_s << QList<int>{};
    QTest::newRow("OR is a word") << u"меч OR щит"_s << QList<int>{};
    QTest::newRow("AND alone") << u"AND"_s << QList<int>{6};
    QTest::newRow("star") << u"ме*"_s << QList<int>{};
    QTest::newRow("caret and plus") << u"^меч +куплю"_s << QList<int>{2};
    QTest::newRow("minus excludes nothing") << u"меч -продам"_s << QList<int>{0};
    QTest::newRow("column filter") << u"text:меч"_s << QList<int>{};
    QTest::newRow("NEAR") << u"NEAR(меч продам)"_s << QList<int>{};
    QTest::newRow("brackets") << u"(меч)"_s << QList<int>{2, 0};
    QTest::newRow("signs alone: found as text") << u"!!!"_s << QList<int>{7};
    QTest::newRow("smiley as text") << u":)"_s << QList<int>{8, 7};
    QTest::newRow("emoji as text") << u"😀"_s << QList<int>{9};
    QTest::newRow("signs and a word") << u":) ок"_s << QList<int>{};
    QTest::newRow("signs and a word found") << u":) привет"_s << QList<int>{8};
    QTest::newRow("quote alone") << u"\""_s << QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("lone surrogate") << u"a"_s + QChar(0xD800) << QList<int>{};
    QTest::newRow("NUL") << u"меч\u0000"_s << QList<int>{2, 0};
    QTest::newRow("backslash and percent") << u"50%_\\"_s << QList<int>{5};
    // More signs than SQLite takes conditions: asked together, found all the same.
    QStringList manySigns;
    for (int i = 0; i < 1500; ++i)
        manySigns.append(i % 2 ? u":)"_s : u"!!!"_s);
    QTest::newRow("a thousand terms of signs") << manySigns.join(u' ') << QList<int>{7};
    QTest::newRow("a thousand terms, one not there")
        << manySigns.join(u' ') + u" %%"_s << QList<int>{};
}

void TestJournalStore::testWords()
{
    QFETCH(QString, box);
    QFETCH(QList<int>, found);
    QList<JournalLine> lines{
        line(u"Продам меч, недорого"_s),            // 0
        line(u"я ок"_s),                            // 1
        line(u"Куплю острый МЕЧ"_s),                // 2
        line(u"Ёлка стоит"_s),                      // 3
        line(u"Hello world"_s),                     // 4
        line(u"скидка 100500 рублей, 50%_\\"_s),    // 5
        line(u"tom AND jerry"_s),                   // 6
        line(u"ура!!! :)"_s),                       // 7
        line(u"привет :)"_s),                       // 8
        line(u"<b>жирный</b> 😀 \"цитата\" щ-ит"_s), // 9
    };
    const auto store = storeWith(lines);
    Ids expected;
    for (int index : found)
        expected.append(lines[index].id);
    const Result<QList<JournalLine>> result = store->search(words(box), 0, 100);
    QVERIFY2(result.ok(), qPrintable(result.error()));
    QCOMPARE(idsOf(result.value()), expected);
}

void TestJournalStore::testPagesNewestFirst_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("all lines") << u""_s;
    QTest::newRow("through the index") << u"общая"_s;
    QTest::newRow("as text") << u"#"_s;
}

void TestJournalStore::testPagesNewestFirst()
{
    QFETCH(QString, box);
    QList<JournalLine> lines;
    for (int i = 0; i < 25; ++i)
        lines.append(line(u"общая строка # %1"_s.arg(i)));
    const auto store = storeWith(lines);

    Ids pages;
    qint64 olderThan = 0;
    for (int page = 0; page < 10; ++page) {
        const Result<QList<JournalLine>> found = store->search(words(box), olderThan, 10);
        QVERIFY(found.ok());
        QVERIFY(found.value().size() <= 10);
        if (found.value().isEmpty())
            break;
        pages += idsOf(found.value());
        olderThan = found.value().constLast().id;
    }
    Ids expected = idsOf(lines);
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(pages, expected);
    QVERIFY(store->search(words(box), 0, 0).value().isEmpty());
}

void TestJournalStore::testNickFilter_data()
{
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QList<int>>("found");

    QTest::newRow("sender") << u"Вася"_s << QList<int>{3, 0};
    QTest::newRow("Cyrillic in another case") << u"вАСЯ"_s << QList<int>{3, 0};
    QTest::newRow("blanks around") << u"  Вася "_s << QList<int>{3, 0};
    QTest::newRow("recipient first") << u"петя"_s << QList<int>{4, 2, 1};
    QTest::newRow("recipient in the middle, and sender") << u"Маша"_s << QList<int>{4, 3, 1};
    QTest::newRow("recipient last") << u"КОЛЯ"_s << QList<int>{4};
    QTest::newRow("not a part of a longer nick") << u"Пет"_s << QList<int>{};
    QTest::newRow("longer nick alone") << u"Петя_2"_s << QList<int>{5};
    QTest::newRow("percent is no wildcard") << u"Петя%"_s << QList<int>{};
    QTest::newRow("underscore is no wildcard") << u"Пет_"_s << QList<int>{};
    QTest::newRow("percent nick") << u"100%"_s << QList<int>{6};
    QTest::newRow("Latin") << u"JOHN"_s << QList<int>{6, 2};
}

void TestJournalStore::testNickFilter()
{
    QFETCH(QString, nick);
    QFETCH(QList<int>, found);
    QList<JournalLine> lines{
        line(u"раз"_s, u"Вася"_s),                               // 0
        privateLine(u"два"_s, u"Маша"_s, u"Петя"_s),             // 1
        privateLine(u"три"_s, u"John"_s, u"Петя"_s),             // 2
        privateLine(u"четыре"_s, u"Вася"_s, u"Маша"_s),          // 3
        privateLine(u"пять"_s, u"Оля"_s, u"Петя, Маша, Коля"_s), // 4
        privateLine(u"шесть"_s, u"Оля"_s, u"Петя_2"_s),          // 5
        privateLine(u"семь"_s, u"100%"_s, u"john"_s),            // 6
    };
    const auto store = storeWith(lines);
    JournalQuery query;
    query.nick = nick;
    Ids expected;
    for (int index : found)
        expected.append(lines[index].id);
    QCOMPARE(idsOf(store->search(query, 0, 100)), expected);
}

void TestJournalStore::testPrivateOnlyAndWords()
{
    QList<JournalLine> lines{
        line(u"общий привет"_s, u"Вася"_s),
        privateLine(u"тайный привет"_s, u"Вася"_s, u"Маша"_s),
        privateLine(u"тайный пока"_s, u"Маша"_s, u"Вася"_s),
    };
    const auto store = storeWith(lines);
    JournalQuery query;
    query.privateOnly = true;
    QCOMPARE(idsOf(store->search(query, 0, 100)), (Ids{lines[2].id, lines[1].id}));
    query.words = u"привет"_s;
    QCOMPARE(idsOf(store->search(query, 0, 100)), Ids{lines[1].id});
    query.privateOnly = false;
    query.nick = u"маша"_s;
    QCOMPARE(idsOf(store->search(query, 0, 100)), Ids{lines[1].id});
}

void TestJournalStore::testDays_data()
{
    QTest::addColumn<int>("fromDaysAgo"); // -1: no bound
    QTest::addColumn<int>("toDaysAgo");
    QTest::addColumn<QList<int>>("found");

    QTest::newRow("no bounds") << -1 << -1 << QList<int>{4, 3, 2, 1, 0};
    QTest::newRow("one day, from its first to its last millisecond") << 2 << 2 << QList<int>{3, 2};
    QTest::newRow("from a day on") << 2 << -1 << QList<int>{4, 3, 2};
    QTest::newRow("up to a day, itself included") << -1 << 2 << QList<int>{3, 2, 1, 0};
    QTest::newRow("a day with nothing") << 1 << 1 << QList<int>{};
    QTest::newRow("from after to") << 0 << 2 << QList<int>{};
}

void TestJournalStore::testDays()
{
    QFETCH(int, fromDaysAgo);
    QFETCH(int, toDaysAgo);
    QFETCH(QList<int>, found);
    const QDate today = QDate::currentDate();
    const auto at = [](const QDateTime &time) {
        JournalLine result = line(u"строка"_s);
        result.time = time;
        return result;
    };
    const QDateTime dayBefore = today.addDays(-2).startOfDay();
    QList<JournalLine> lines{
        at(dayBefore.addDays(-1)),  // 0: three days ago
        at(dayBefore.addMSecs(-1)), // 1: the last millisecond of the day before
        at(dayBefore),              // 2: the first millisecond of the day
        at(today.addDays(-1).startOfDay().addMSecs(-1)), // 3: its last millisecond
        at(QDateTime::currentDateTime()),                // 4
    };
    const auto store = storeWith(lines);
    JournalQuery query;
    setDaysAgo(query, today, fromDaysAgo, toDaysAgo);
    const Ids expected = idsAt(lines, found);
    QCOMPARE(idsOf(store->search(query, 0, 100)), expected);
}

void TestJournalStore::testCombinations_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<bool>("privateOnly");
    QTest::addColumn<int>("fromDaysAgo"); // -1: no bound
    QTest::addColumn<int>("toDaysAgo");
    QTest::addColumn<QList<int>>("found"); // indexes into the lines below, newest first

    const QString sword = u"меч"_s;
    const QString phrase = u"\"острый меч\""_s;
    QTest::newRow("nothing") << u""_s << u""_s << false << -1 << -1
                             << QList<int>{6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("from and to, edges included")
        << u""_s << u""_s << false << 2 << 1 << QList<int>{4, 3, 2, 1};
    QTest::newRow("from alone") << u""_s << u""_s << false << 1 << -1 << QList<int>{6, 5, 4};
    QTest::newRow("to alone") << u""_s << u""_s << false << -1 << 2 << QList<int>{3, 2, 1, 0};
    QTest::newRow("word") << sword << u""_s << false << -1 << -1 << QList<int>{5, 4, 3, 2, 1, 0};
    QTest::newRow("word, from and to")
        << sword << u""_s << false << 2 << 1 << QList<int>{4, 3, 2, 1};
    QTest::newRow("word, to alone") << sword << u""_s << false << -1 << 3 << QList<int>{0};
    QTest::newRow("phrase") << phrase << u""_s << false << -1 << -1 << QList<int>{3, 2};
    QTest::newRow("phrase, from and to") << phrase << u""_s << false << 2 << 1 << QList<int>{3, 2};
    QTest::newRow("phrase, a day without it") << phrase << u""_s << false << 3 << 3 << QList<int>{};
    QTest::newRow("signs, from alone") << u":)"_s << u""_s << false << 0 << -1 << QList<int>{6};
    QTest::newRow("nick: sender and recipient")
        << u""_s << u"вася"_s << false << -1 << -1 << QList<int>{5, 4, 3, 1, 0};
    QTest::newRow("nick, from and to")
        << u""_s << u"Вася"_s << false << 2 << 1 << QList<int>{4, 3, 1};
    QTest::newRow("nick to themselves, once")
        << u""_s << u"Петя"_s << false << -1 << -1 << QList<int>{6, 3, 2};
    QTest::newRow("private") << u""_s << u""_s << true << -1 << -1 << QList<int>{6, 5, 3, 1};
    QTest::newRow("private, from and to") << u""_s << u""_s << true << 2 << 1 << QList<int>{3, 1};
    QTest::newRow("nick and private")
        << u""_s << u"Вася"_s << true << -1 << -1 << QList<int>{5, 3, 1};
    QTest::newRow("nick, private, from and to")
        << u""_s << u"Вася"_s << true << 2 << 1 << QList<int>{3, 1};
    QTest::newRow("word and nick")
        << u"острый"_s << u"Петя"_s << false << -1 << -1 << QList<int>{3, 2};
    QTest::newRow("phrase and nick") << phrase << u"Вася"_s << false << -1 << -1 << QList<int>{3};
    QTest::newRow("word and private") << sword << u""_s << true << -1 << -1 << QList<int>{5, 3, 1};
    QTest::newRow("everything") << sword << u"Вася"_s << true << 2 << 1 << QList<int>{3, 1};
    QTest::newRow("everything, nothing found")
        << u"острый"_s << u"Маша"_s << true << 2 << 1 << QList<int>{};
    QTest::newRow("everything with signs")
        << sword + u" ,"_s << u"Вася"_s << true << 2 << 1 << QList<int>{3};
}

void TestJournalStore::testCombinations()
{
    QFETCH(QString, box);
    QFETCH(QString, nick);
    QFETCH(bool, privateOnly);
    QFETCH(int, fromDaysAgo);
    QFETCH(int, toDaysAgo);
    QFETCH(QList<int>, found);
    const QDate today = QDate::currentDate();
    const auto at = [](JournalLine line, const QDateTime &time) {
        line.time = time;
        return line;
    };
    QList<JournalLine> lines{
        at(line(u"продам меч"_s, u"Вася"_s), today.addDays(-3).startOfDay().addSecs(43200)),
        // The first millisecond of the day before yesterday.
        at(privateLine(u"меч за сто"_s, u"Маша"_s, u"Вася"_s), today.addDays(-2).startOfDay()),
        at(line(u"куплю острый меч"_s, u"Петя"_s), today.addDays(-2).startOfDay().addSecs(36000)),
        at(privateLine(u"острый меч, недорого"_s, u"Вася"_s, u"Петя"_s),
           today.addDays(-2).startOfDay().addSecs(54000)),
        // The last millisecond of yesterday, and the first of today.
        at(line(u"меч уходит"_s, u"Вася"_s), today.startOfDay().addMSecs(-1)),
        at(privateLine(u"меч ушёл"_s, u"Маша"_s, u"Вася"_s), today.startOfDay()),
        at(privateLine(u"всем привет :)"_s, u"Петя"_s, u"Петя"_s), today.startOfDay().addMSecs(1)),
    };
    const auto store = storeWith(lines);
    JournalQuery query = words(box);
    query.nick = nick;
    query.privateOnly = privateOnly;
    setDaysAgo(query, today, fromDaysAgo, toDaysAgo);
    const Ids expected = idsAt(lines, found);
    QCOMPARE(idsOf(store->search(query, 0, 100)), expected);

    // Page by page, two lines a page: the same lines, none twice.
    Ids paged;
    qint64 olderThan = 0;
    for (int page = 0; page < 10; ++page) {
        const Ids ids = idsOf(store->search(query, olderThan, 2));
        paged += ids;
        if (ids.size() < 2)
            break;
        olderThan = ids.constLast();
    }
    QCOMPARE(paged, expected);

    // However many lines there are, the first page and the next are read in the order of the
    // lines, never gathered whole and sorted.
    for (const qint64 olderThanId : {qint64(0), lines[5].id}) {
        const Result<QStringList> plan = store->searchPlan(query, olderThanId, 201);
        QVERIFY2(plan.ok(), qPrintable(plan.error()));
        QVERIFY2(!plan.value().join(u'\n').contains(u"TEMP B-TREE"_s),
                 qPrintable(plan.value().join(u'\n')));
    }
}

void TestJournalStore::testDaysWhenTheClockSteppedBack_data()
{
    QTest::addColumn<int>("fromDaysAgo"); // -1: no bound
    QTest::addColumn<int>("toDaysAgo");
    QTest::addColumn<QList<int>>("found");

    // The days are a stretch of the journal in the order the lines came: from the first line
    // stamped on or after the first day's start to the last stamped before the last day's end.
    // Within it, each line's own stamp decides, and the lines stay in the order they came.
    QTest::newRow("from and to") << 2 << 1 << QList<int>{5, 4, 2, 1};
    QTest::newRow("from alone") << 2 << -1 << QList<int>{7, 6, 5, 4, 2, 1};
    QTest::newRow("to alone") << -1 << 1 << QList<int>{5, 4, 3, 2, 1, 0};
    QTest::newRow("the day the clock went back to") << 3 << 3 << QList<int>{3, 0};
    QTest::newRow("today") << 0 << 0 << QList<int>{6};
}

void TestJournalStore::testDaysWhenTheClockSteppedBack()
{
    QFETCH(int, fromDaysAgo);
    QFETCH(int, toDaysAgo);
    QFETCH(QList<int>, found);
    const QDate today = QDate::currentDate();
    const QDateTime from = today.addDays(-2).startOfDay();
    const QDateTime end = today.startOfDay(); // the end of yesterday
    const auto at = [](const QDateTime &time) {
        JournalLine result = line(u"строка"_s);
        result.time = time;
        return result;
    };
    QList<JournalLine> lines{
        at(from.addSecs(-7200)), // 0: before the days
        at(from),                // 1: the first line of the days, at their first millisecond
        at(from.addSecs(43200)), // 2
        at(from.addSecs(-1800)), // 3: the clock set back to before the days
        at(from.addSecs(39600)), // 4: and on, an hour behind line 2
        at(end.addMSecs(-1)),    // 5: the last millisecond of the days
        at(end.addSecs(30)),     // 6: today
        // 7: the clock set back 40 seconds, into the last day after its last line: left out of
        // the days, as it came after their end.
        at(end.addSecs(-10)),
    };
    const auto store = storeWith(lines);
    JournalQuery query;
    setDaysAgo(query, today, fromDaysAgo, toDaysAgo);
    const Ids expected = idsAt(lines, found);
    QCOMPARE(idsOf(store->search(query, 0, 100)), expected);
}

void TestJournalStore::testDropOlderThanKeepsIndexInStep()
{
    QList<JournalLine> lines{line(u"старая весть"_s, {}, 300), line(u"старая весть"_s, {}, 200),
                             line(u"новая весть"_s, {}, 10), line(u"свежая весть"_s)};
    lines[1].isPrivate = lines[2].isPrivate = true;
    lines[1].recipient = u"Маша, Петя"_s;
    lines[2].recipient = u"Маша"_s;
    const auto store = storeWith(lines);
    const Result<int> dropped =
        store->dropOlderThan(QDateTime::currentDateTime().addSecs(-60 * 100));
    QVERIFY(dropped.ok());
    QCOMPARE(dropped.value(), 2);
    QVERIFY(store->search(words(u"старая"_s), 0, 10).value().isEmpty());
    QCOMPARE(idsOf(store->search(words(u"весть"_s), 0, 10)), (Ids{lines[3].id, lines[2].id}));
    QCOMPARE(store->dropOlderThan(QDateTime::currentDateTime().addSecs(-60 * 100)).value(), 0);
    JournalQuery query;
    query.nick = u"маша"_s;
    QCOMPARE(idsOf(store->search(query, 0, 10)), Ids{lines[2].id});

    Inspector inspector(path());
    QCOMPARE(inspector.value(u"SELECT count(*) FROM addressees"_s), u"1"_s);
    QVERIFY(
        inspector.exec(u"INSERT INTO lines_fts(lines_fts, rank) VALUES('integrity-check', 1)"_s));
}

void TestJournalStore::testClearKeepsIndexInStep()
{
    QList<JournalLine> lines{line(u"прощай"_s), privateLine(u"прощай"_s, u"Вася"_s, u"Маша"_s)};
    const auto store = storeWith(lines);
    QVERIFY(store->clear().ok());
    QVERIFY(store->search({}, 0, 10).value().isEmpty());
    QVERIFY(store->search(words(u"прощай"_s), 0, 10).value().isEmpty());
    QList<JournalLine> later{line(u"прощай снова"_s)};
    QVERIFY(store->insert(later).ok());
    QCOMPARE(idsOf(store->search(words(u"прощай"_s), 0, 10)), Ids{later[0].id});

    Inspector inspector(path());
    QCOMPARE(inspector.value(u"SELECT count(*) FROM addressees"_s), u"0"_s);
    QVERIFY(
        inspector.exec(u"INSERT INTO lines_fts(lines_fts, rank) VALUES('integrity-check', 1)"_s));
}

void TestJournalStore::testOlderSchemaUpgraded()
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QList<JournalLine> old{line(u"Старый добрый МЕЧ"_s, u"Вася"_s, 60),
                           privateLine(u"тайное слово"_s, u"John"_s, u"ПЕТЯ, Маша"_s)};
    writeFirstLayout(path(), old);
    {
        Inspector inspector(path());
        QCOMPARE(inspector.value(u"PRAGMA user_version"_s), u"0"_s);
    }

    JournalStore store(path());
    const Status opened = store.open();
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    QVERIFY(store.movedAsideTo().isEmpty());
    const QList<JournalLine> found = store.search(words(u"меч"_s), 0, 10).value();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].text, old[0].text);
    QCOMPARE(found[0].sender, u"Вася"_s);
    QCOMPARE(found[0].time.toMSecsSinceEpoch(), old[0].time.toMSecsSinceEpoch());
    JournalQuery query;
    query.nick = u"вася"_s;
    QCOMPARE(store.search(query, 0, 10).value().size(), 1);
    query.nick = u"петя"_s;
    QCOMPARE(store.search(query, 0, 10).value().size(), 1);

    QList<JournalLine> newer{line(u"новый меч"_s)};
    QVERIFY(store.insert(newer).ok());
    QCOMPARE(store.search(words(u"меч"_s), 0, 10).value().size(), 2);
    QCOMPARE(store.dropOlderThan(QDateTime::currentDateTime().addSecs(-60 * 30)).value(), 1);
    Inspector inspector(path());
    QCOMPARE(inspector.value(u"PRAGMA user_version"_s),
             QString::number(JournalStore::SchemaVersion));
    QVERIFY(
        inspector.exec(u"INSERT INTO lines_fts(lines_fts, rank) VALUES('integrity-check', 1)"_s));
}

void TestJournalStore::testFailedUpgradeLeavesOlderJournal()
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QList<JournalLine> old;
    for (int i = 0; i < 2000; ++i)
        old.append(line(u"старая строка %1 с длинным хвостом "_s.arg(i) + QString(100, u'ю')));
    writeFirstLayout(path(), old);
    const QByteArray before = TestFiles::readAll(path());
    QVERIFY(!QFileInfo::exists(path() + u"-wal"_s));
    {
        // The upgrade writes the whole table again into the log: more than the file holds.
        TestFiles::FileSizeLimit full(before.size());
        if (!full.active())
            QSKIP("no file size limit here");
        JournalStore store(path());
        const Status opened = store.open();
        QVERIFY(!opened.ok());
        QVERIFY2(opened.error().startsWith(u"Журнал чата не открыт: "_s),
                 qPrintable(opened.error()));
        QVERIFY(!store.isOpen());
        QVERIFY(store.movedAsideTo().isEmpty());
    }
    QCOMPARE(TestFiles::readAll(path()), before);
    QVERIFY(!QFileInfo::exists(path() + u".damaged"_s));

    JournalStore store(path());
    QVERIFY(store.open().ok());
    QCOMPARE(store.search(words(u"старая"_s), 0, 5000).value().size(), old.size());
}

void TestJournalStore::testNewerSchemaLeftAlone()
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    {
        Inspector inspector(path());
        QVERIFY(inspector.exec(u"CREATE TABLE lines(id INTEGER PRIMARY KEY, future)"_s));
        QVERIFY(inspector.exec(u"PRAGMA user_version = %1"_s.arg(JournalStore::SchemaVersion + 1)));
    }
    const QByteArray before = TestFiles::readAll(path());
    JournalStore store(path());
    const Status opened = store.open();
    QVERIFY(!opened.ok());
    QVERIFY2(opened.error().startsWith(u"Журнал чата не открыт: "_s), qPrintable(opened.error()));
    QVERIFY(opened.error().contains(u"более новой версией"_s));
    QVERIFY(!store.isOpen());
    QVERIFY(store.movedAsideTo().isEmpty());
    QCOMPARE(TestFiles::readAll(path()), before);
    QVERIFY(!QFileInfo::exists(path() + u".damaged"_s));
    Inspector inspector(path());
    QCOMPARE(inspector.value(u"PRAGMA journal_mode"_s), u"delete"_s); // not even switched to WAL
}

void TestJournalStore::testDamagedMovedAside_data()
{
    QTest::addColumn<Fixture>("damage");

    QTest::newRow("garbage bytes") << Fixture([](const QString &path) {
        TestFiles::writeAll(path, QByteArray("this is no database at all\n").repeated(200));
    });
    QTest::newRow("a few bytes") << Fixture(
        [](const QString &path) { TestFiles::writeAll(path, QByteArray("\x01\x02")); });
    QTest::newRow("a broken page") << Fixture(writeJournalWithBrokenPage);
    QTest::newRow("another program's database") << Fixture([](const QString &path) {
        Inspector inspector(path);
        inspector.exec(u"CREATE TABLE bookmarks(url, title)"_s);
    });
    QTest::newRow("a journal without its index") << Fixture([](const QString &path) {
        {
            JournalStore store(path);
            QVERIFY(store.open().ok());
        }
        Inspector inspector(path);
        QVERIFY(inspector.exec(u"DROP TABLE lines_fts"_s));
    });
}

void TestJournalStore::testDamagedMovedAside()
{
    QFETCH(Fixture, damage);
    QDir().mkpath(QFileInfo(path()).absolutePath());
    damage(path());
    if (QTest::currentTestFailed())
        return;
    const QByteArray before = TestFiles::readAll(path());
    QVERIFY(!before.isEmpty());

    JournalStore store(path());
    const Status opened = store.open();
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    const QString aside = path() + u".damaged"_s;
    QCOMPARE(store.movedAsideTo(), aside);
    QCOMPARE(TestFiles::readAll(aside), before);
    QVERIFY(store.search({}, 0, 10).value().isEmpty());
    QList<JournalLine> lines{line(u"с чистого листа"_s)};
    QVERIFY(store.insert(lines).ok());
    QCOMPARE(idsOf(store.search(words(u"листа"_s), 0, 10)), Ids{lines[0].id});

    store.close();
    QVERIFY(store.open().ok()); // the new journal is sound
    QVERIFY(store.movedAsideTo().isEmpty());
}

void TestJournalStore::testDamagedTakesNextFreeName()
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    TestFiles::writeAll(path() + u".damaged"_s, "earlier");
    TestFiles::writeAll(path() + u".damaged2-wal"_s, "earlier log");
    TestFiles::writeAll(path(), QByteArray(5000, '\xff'));
    TestFiles::writeAll(path() + u"-wal"_s, QByteArray(3000, '\xee'));
    JournalStore store(path());
    QVERIFY(store.open().ok());
    QCOMPARE(store.movedAsideTo(), path() + u".damaged3"_s);
    QCOMPARE(TestFiles::readAll(path() + u".damaged"_s), QByteArray("earlier"));
    QCOMPARE(TestFiles::readAll(path() + u".damaged3"_s), QByteArray(5000, '\xff'));
    // SQLite itself drops a log that belongs to no database when it closes the damaged one;
    // whatever the log held, none of it reaches the new journal.
    QVERIFY(store.search({}, 0, 10).value().isEmpty());
    QList<JournalLine> lines{line(u"новый"_s)};
    QVERIFY(store.insert(lines).ok());
    Inspector inspector(path());
    QCOMPARE(inspector.value(u"PRAGMA integrity_check"_s), u"ok"_s);
}

void TestJournalStore::testUnusableLeftAlone_data()
{
    QTest::addColumn<Fixture>("block");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("byPermissions");

    QTest::newRow("a folder at the path") << Fixture([](const QString &path) {
        QVERIFY(QDir().mkpath(path)); // with the folders above it
        TestFiles::writeAll(path + u"/inside"_s, "kept");
    }) << u"папка"_s << false;
    QTest::newRow("a journal without permissions") << Fixture([](const QString &path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        TestFiles::writeAll(path, QByteArray("SQLite format 3"));
        QVERIFY(QFile::setPermissions(path, {}));
    }) << u"нет прав"_s << true;
    QTest::newRow("a read-only journal") << Fixture([](const QString &path) {
        {
            JournalStore store(path);
            QVERIFY(store.open().ok());
        }
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    }) << u"нет прав"_s << true;
    QTest::newRow("a folder that cannot be made") << Fixture([](const QString &path) {
        // A file where the journal's folder should be.
        TestFiles::writeAll(QFileInfo(path).absolutePath(), "not a folder");
    }) << u"папку"_s << false;
}

void TestJournalStore::testUnusableLeftAlone()
{
    QFETCH(Fixture, block);
    QFETCH(QString, reason);
    QFETCH(bool, byPermissions);
    if (byPermissions) {
#ifdef Q_OS_UNIX
        if (::geteuid() == 0)
            QSKIP("root reads and writes whatever the permissions say");
#else
        QSKIP("permission bits are a Unix matter");
#endif
    }
    block(path());
    if (QTest::currentTestFailed())
        return;
    const QDir folder = QFileInfo(path()).absoluteDir();
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray bytes = contentOf(path());
    const int mode = TestFiles::modeBits(path());

    JournalStore store(path());
    const Status opened = store.open();
    QVERIFY(!opened.ok());
    QVERIFY2(opened.error().startsWith(u"Журнал чата не открыт: "_s), qPrintable(opened.error()));
    QVERIFY2(opened.error().contains(reason), qPrintable(opened.error()));
    QVERIFY(!store.isOpen());
    QVERIFY(store.movedAsideTo().isEmpty());
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(TestFiles::modeBits(path()), mode);
    QCOMPARE(contentOf(path()), bytes);
}

void TestJournalStore::testKilledWriterKeepsEveryCommittedBatch()
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QProcess writer;
    writer.setProcessChannelMode(QProcess::SeparateChannels);
    writer.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(KillableWriterArgument), path()});
    QVERIFY(writer.waitForStarted());
    int reported = -1;
    while (reported < 40 && writer.state() == QProcess::Running) {
        if (!writer.canReadLine() && !writer.waitForReadyRead(5000))
            break;
        while (writer.canReadLine())
            reported = QString::fromLatin1(writer.readLine()).trimmed().toInt();
    }
    QVERIFY2(reported >= 40, qPrintable(QString::fromLocal8Bit(writer.readAllStandardError())));
    writer.kill(); // SIGKILL, in the middle of some batch
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    while (writer.canReadLine()) // committed before the kill, read after it
        reported = QString::fromLatin1(writer.readLine()).trimmed().toInt();

    {
        Inspector inspector(path());
        QCOMPARE(inspector.value(u"PRAGMA integrity_check"_s), u"ok"_s);
    }
    JournalStore store(path());
    QVERIFY(store.open().ok());
    QVERIFY(store.movedAsideTo().isEmpty());
    const QList<JournalLine> lines = store.search({}, 0, 1000000).value();
    // Every batch said to be committed is there whole; a batch under way is all there or not.
    QVERIFY(lines.size() % LinesPerBatch == 0);
    const int batches = int(lines.size()) / LinesPerBatch;
    QVERIFY2(batches == reported + 1 || batches == reported + 2,
             qPrintable(u"%1 batches kept, %2 said"_s.arg(batches).arg(reported + 1)));
    QVERIFY(lines.constLast().text.startsWith(u"пакет 0 строка 0 "_s));
    QCOMPARE(store.search(words(u"\"пакет %1\""_s.arg(reported)), 0, 1000).value().size(),
             LinesPerBatch);
    Inspector inspector(path());
    QVERIFY(
        inspector.exec(u"INSERT INTO lines_fts(lines_fts, rank) VALUES('integrity-check', 1)"_s));
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], KillableWriterArgument) == 0) {
        QCoreApplication app(argc, argv);
        return writeUntilKilled(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestJournalStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TestJournalStore.moc"
