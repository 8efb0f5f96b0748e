// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DirectoryEvents.h"
#include "autodoc/AutodocOffersFile.h"
#include "base/ListText.h"
#include "base/SafeFile.h"
#include "flooders/FloodRow.h"
#include "flooders/PhraseFile.h"
#include "friends/FriendsFile.h"
#include "settings/OptionsRecord.h"
#include "support/TestFiles.h"
#include "support/WebEngineTestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr quint8 kKey = 77; // no "sites.ini": the default key
const QString kOptions = u"options.vtl"_s;
const QString kInv = u"inv.txt"_s;
const QString kInv2 = u"inv2.txt"_s;
const QString kPhrases = u"fraz.vtl"_s;
const QString kFriends = u"friends.vtl"_s;
// What the program writes at exit. "inv.txt" it leaves alone while nothing in it changed.
const QStringList kWritten = {kOptions, kInv2, kPhrases, kFriends};
const QStringList kAll = {kOptions, kInv, kInv2, kPhrases, kFriends};
constexpr int kValidFriends = 12;

using Files = QMap<QString, QByteArray>;

// Every file of the directory for the number `k`, each different from that of any other number.
Files version(int k, int friendCount)
{
    OptionsRecord options = OptionsRecord::defaults();
    options.CharacterCount = quint8(1 + k % OptionsRecord::MaxCharacters);
    for (int slot = 0; slot < options.CharacterCount; ++slot) {
        options.Logins[slot].setText(u"герой%1_%2"_s.arg(k).arg(slot));
        options.Passwords[slot].setText(u"пароль%1"_s.arg(k));
        options.Cities[slot].setText(u"capital"_s);
    }
    options.GenLeft = qint16(k % 700);
    options.RestorePassword.setText(u"r%1"_s.arg(k));
    options.scramblePasswords(kKey);

    AutodocLists autodoc;
    autodoc.offerPhrase = u"Полечить %1?"_s.arg(k);
    autodoc.offered = {u"Ann%1"_s.arg(k)};
    for (int i = 0; i < 30; ++i)
        autodoc.ignoreList.append(u"Тролль%1_%2"_s.arg(k).arg(i));
    FloodRows rows;
    for (int row = 0; row < FloodRowCount; ++row) {
        rows[row].phrase = u"Продаю %1, ряд %2"_s.arg(k).arg(row);
        rows[row].seconds = FloodRow::MinSeconds + (k * 7 + row) % 4990;
    }
    QList<FriendEntry> friends;
    for (int i = 0; i < friendCount; ++i)
        friends.append({u"Друг%1_%2"_s.arg(k).arg(i), u"знакомый %1"_s.arg(k)});

    return {{kOptions, options.toBytes()},
            {kInv, AutodocOffersFile::serialize(autodoc)},
            {kInv2, ListText::serialize(autodoc.ignoreList)},
            {kPhrases, PhraseFile::serialize(rows)},
            {kFriends, FriendsFile::serialize(friends)}};
}

// What the program writes at exit after it has read `files`: the same serializers over what it
// keeps in memory.
Files writtenAfterReading(const Files &files)
{
    FloodRows rows;
    [[maybe_unused]] const Status parsed = PhraseFile::parse(files[kPhrases], &rows);
    return {{kOptions, files[kOptions]},
            {kInv2, ListText::serialize(ListText::parse(files[kInv2]))},
            {kPhrases, PhraseFile::serialize(rows)},
            {kFriends, FriendsFile::serialize(FriendsFile::parse(files[kFriends]).friends)}};
}

// The name QSaveFile or QFile::copy gives a temporary file beside its target.
const QRegularExpression kTemporary(
    u"^(options\\.vtl|inv\\.txt|inv2\\.txt|fraz\\.vtl|friends\\.vtl|qt_temp)\\.[A-Za-z0-9]{6}$"_s);

int settingFromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

double ms(qint64 nsecs)
{
    return double(nsecs) / 1e6;
}

} // namespace

// The real program killed (SIGKILL) at random moments while it saves at exit on SIGTERM. The
// files on disk are changed while it runs, so that each file tells whether the save reached it:
// afterwards it must be the file as changed (old) or what the program writes for what it read at
// start-up (new), whole, and nothing left beside it may trouble a later start. The number of
// kills per scenario comes from VATREL_SAVE_KILLS (5 by default).
class TestKilledWhileSaving : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void testKilledSaveLeavesOldOrNewFiles_data();
    void testKilledSaveLeavesOldOrNewFiles();

private:
    QString dir() const { return m_dir->path() + u"/config/"_s; }
    QString path(const QString &name) const { return dir() + name; }
    void writeFiles(const Files &files);
    Files readFiles(const QStringList &names) const;
    QStringList temporaryFiles() const;
    // Starts the program and waits until it has read the last file of start-up.
    void start(DirectoryEvents &events);
    // SIGTERM, and the moments, from it, at which the save made names appear; the run must end
    // by itself.
    void terminate(DirectoryEvents &events, QList<qint64> *appeared);
    // SIGTERM, then SIGKILL `delay` later.
    void terminateAndKill(std::chrono::nanoseconds delay);
    // Every report the run wrote on stderr about the files: none, or only ones holding `allowed`.
    void checkReports(const QString &allowed);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QProcess> m_vatrel;
    int m_kills = 5;
    quint32 m_seed = 0;
    int m_number = 0; // of the next pair of versions
};

void TestKilledWhileSaving::initTestCase()
{
#ifndef Q_OS_LINUX
    QSKIP("reads the directory's events and sends signals");
#endif
    m_kills = settingFromEnvironment("VATREL_SAVE_KILLS", 5);
    m_seed = quint32(settingFromEnvironment("VATREL_SAVE_SEED",
                                            int(QRandomGenerator::global()->bounded(1 << 30))));
    std::printf("kills per scenario: %d, seed: %u (VATREL_SAVE_SEED repeats it)\n", m_kills,
                m_seed);
    std::fflush(stdout);
}

void TestKilledWhileSaving::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_home->isValid());
    QVERIFY(QDir().mkpath(dir()));
}

void TestKilledWhileSaving::cleanup()
{
    if (m_vatrel && m_vatrel->state() != QProcess::NotRunning) {
        m_vatrel->kill();
        m_vatrel->waitForFinished(10000);
    }
    m_vatrel.reset();
}

void TestKilledWhileSaving::writeFiles(const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const auto mode = it.key() == kOptions ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               : QFileDevice::Permissions();
        QVERIFY(SafeFile::write(path(it.key()), it.value(), mode).ok());
    }
}

Files TestKilledWhileSaving::readFiles(const QStringList &names) const
{
    Files files;
    for (const QString &name : names) {
        QFile file(path(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

QStringList TestKilledWhileSaving::temporaryFiles() const
{
    return QDir(dir()).entryList(QDir::Files | QDir::Hidden).filter(kTemporary);
}

void TestKilledWhileSaving::start(DirectoryEvents &events)
{
    // The program runs QtWebEngine headless: what it needs is set here and inherited.
    WebEngineTestEnvironment::prepare();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, m_home->path());
    environment.insert(u"XDG_CONFIG_HOME"_s, m_home->path() + u"/.config"_s);
    m_vatrel = std::make_unique<QProcess>();
    m_vatrel->setProcessEnvironment(environment);
    m_vatrel->setWorkingDirectory(QDir::tempPath());
    m_vatrel->setStandardOutputFile(QProcess::nullDevice());
    m_vatrel->setStandardErrorFile(m_dir->filePath(u"stderr.txt"_s)); // never blocks it
    m_vatrel->start(QStringLiteral(VATREL_EXECUTABLE), {u"--config"_s, dir()});
    QVERIFY(m_vatrel->waitForStarted());

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        for (const DirectoryEvents::Event &event : events.read(100, waited)) {
            if (event.kind == DirectoryEvents::Kind::ReadClosed && event.name == kFriends)
                return;
        }
        if (m_vatrel->waitForFinished(0))
            break;
    }
    checkReports({});
    QFAIL("the program did not read its files");
}

void TestKilledWhileSaving::terminate(DirectoryEvents &events, QList<qint64> *appeared)
{
    events.read(0, QElapsedTimer());
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(m_vatrel->processId()), SIGTERM);
    bool finished = false;
    while (!finished && clock.elapsed() < 30000) {
        finished = m_vatrel->waitForFinished(0);
        for (const DirectoryEvents::Event &event : events.read(finished ? 0 : 5, clock)) {
            if (event.kind == DirectoryEvents::Kind::Appeared)
                appeared->append(event.nsecs);
        }
    }
    QVERIFY(finished);
    QCOMPARE(m_vatrel->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_vatrel->exitCode(), 0);
}

void TestKilledWhileSaving::terminateAndKill(std::chrono::nanoseconds delay)
{
    const auto pid = pid_t(m_vatrel->processId());
    const auto sent = std::chrono::steady_clock::now();
    ::kill(pid, SIGTERM);
    std::this_thread::sleep_until(sent + delay);
    ::kill(pid, SIGKILL);
    QVERIFY(m_vatrel->waitForFinished(30000));
}

void TestKilledWhileSaving::checkReports(const QString &allowed)
{
    const QString errors =
        QString::fromLocal8Bit(TestFiles::readAll(m_dir->filePath(u"stderr.txt"_s)));
    for (const QString &line : errors.split(u'\n')) {
        const bool aboutFiles = line.contains(u"Ошибка"_s) ||
                                std::any_of(kAll.cbegin(), kAll.cend(), [&](const QString &name) {
                                    return line.contains(name);
                                });
        if (aboutFiles && (allowed.isEmpty() || !line.contains(allowed)))
            QFAIL(qPrintable(u"reported: "_s + line));
    }
}

void TestKilledWhileSaving::testKilledSaveLeavesOldOrNewFiles_data()
{
    QTest::addColumn<int>("friendCount");
    QTest::addColumn<QString>("report");

    QTest::newRow("every file read") << kValidFriends << QString();
    // The list keeps 41: the file is kept aside before it is replaced, and must not go missing
    // on the way.
    QTest::newRow("friends past the list") << MaxFriends + 4 << kFriends;
}

void TestKilledWhileSaving::testKilledSaveLeavesOldOrNewFiles()
{
    QFETCH(int, friendCount);
    QFETCH(QString, report);
    QElapsedTimer total;
    total.start();
    QRandomGenerator random(m_seed);

    // Undisturbed runs: what the save writes, and when, counted from SIGTERM.
    const int calibrationRuns = std::clamp(m_kills / 20, 2, 10);
    QList<std::pair<qint64, qint64>> windows; // from the first name to the last, in each run
    for (int run = 0; run < calibrationRuns; ++run) {
        const int k = m_number++;
        const Files before = version(2 * k, friendCount);
        const Files changed = version(2 * k + 1, kValidFriends);
        writeFiles(before);
        DirectoryEvents events(dir());
        QVERIFY(events.isValid());
        start(events);
        if (QTest::currentTestFailed())
            return;
        writeFiles(changed);
        QList<qint64> appeared;
        terminate(events, &appeared);
        if (QTest::currentTestFailed())
            return;
        checkReports(report);
        QVERIFY(!appeared.isEmpty());
        const auto [first, last] = std::minmax_element(appeared.cbegin(), appeared.cend());
        windows.append({*first, *last});
        std::printf("undisturbed save %d: names appeared %.2f to %.2f ms after SIGTERM\n", run + 1,
                    ms(*first), ms(*last));
        std::fflush(stdout);
        const Files written = writtenAfterReading(before);
        QCOMPARE(readFiles(kWritten), written);
        QCOMPARE(readFiles({kInv}).value(kInv), changed[kInv]);
        QCOMPARE(temporaryFiles(), QStringList());
        for (const QString &aside : QDir(dir()).entryList({u"*.bak*"_s}, QDir::Files))
            QVERIFY(QFile::remove(path(aside)));
    }

    // Each kill falls within the save of one of those runs, from a little before its first name
    // (the first file is written before its name appears) to a little after its last. The
    // moment the save starts varies from run to run far more than the save lasts.
    const auto killDelay = [&] {
        const auto [first, last] = windows[random.bounded(qsizetype(windows.size()))];
        const qint64 margin = std::max<qint64>(last - first, 2000000);
        const qint64 from = std::max<qint64>(0, first - margin);
        return from + qint64(random.bounded(double(last + margin / 2 - from)));
    };

    int before = 0;
    int during = 0;
    int after = 0;
    QMap<QString, int> newFiles; // of each name
    int keptAside = 0;
    QStringList temporary = temporaryFiles();
    for (int kill = 0; kill < m_kills; ++kill) {
        const int k = m_number++;
        const Files old = version(2 * k + 1, kValidFriends);
        const Files initial = version(2 * k, friendCount);
        const Files written = writtenAfterReading(initial);
        for (const QString &aside : QDir(dir()).entryList({u"*.bak*"_s}, QDir::Files))
            QVERIFY(QFile::remove(path(aside)));
        // Over whatever the last kill left, temporary files included.
        writeFiles(initial);
        DirectoryEvents events(dir());
        start(events);
        if (QTest::currentTestFailed())
            return;
        checkReports(report);
        writeFiles(old);
        const qint64 delay = killDelay();
        terminateAndKill(std::chrono::nanoseconds(delay));
        if (QTest::currentTestFailed())
            return;

        const QString when = u"kill %1, %2 ms after SIGTERM: "_s.arg(kill + 1).arg(ms(delay));
        const Files now = readFiles(kAll);
        int renewed = 0;
        for (const QString &name : kWritten) {
            QVERIFY2(now.contains(name), qPrintable(when + name + u" is missing"_s));
            const bool isOld = now[name] == old[name];
            QVERIFY2(isOld || now[name] == written[name],
                     qPrintable(when + name +
                                u" is neither the old file nor the new one (%1 bytes)"_s.arg(
                                    now[name].size())));
            renewed += isOld ? 0 : 1;
            newFiles[name] += isOld ? 0 : 1;
        }
        QVERIFY2(now.value(kInv) == old[kInv], qPrintable(when + u"inv.txt was touched"_s));
        QCOMPARE(TestFiles::modeBits(path(kOptions)), 0600);
        // A copy kept aside is the file that was there, whole.
        const QString aside = path(kFriends) + u".bak"_s;
        if (QFile::exists(aside)) {
            ++keptAside;
            QVERIFY2(TestFiles::readAll(aside) == old[kFriends],
                     qPrintable(when + u"the copy kept aside differs"_s));
        } else {
            QVERIFY2(report.isEmpty() || now[kFriends] == old[kFriends],
                     qPrintable(when + u"replaced with no copy kept aside"_s));
        }

        // Nothing else beside them but the browser's folder, the lock the kill left, and
        // temporary files, which the program does not read.
        const QStringList nowTemporary = temporaryFiles();
        for (const QString &entry :
             QDir(dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            // The chat journal is a database of its own, with its log while open.
            const bool known = kAll.contains(entry) || entry == u"browser"_s ||
                               entry.startsWith(u"chat.sqlite"_s) || entry == u"vatrel.lock"_s ||
                               entry == kFriends + u".bak"_s || nowTemporary.contains(entry);
            QVERIFY2(known, qPrintable(when + u"left "_s + entry));
        }
        for (const QString &left : nowTemporary) {
            if (left.startsWith(kOptions))
                QCOMPARE(TestFiles::modeBits(path(left)), 0600); // it holds the passwords
        }

        const bool leftTemporary = nowTemporary.size() > temporary.size();
        temporary = nowTemporary;
        if (renewed == 0 && !leftTemporary)
            ++before;
        else if (renewed == kWritten.size() && !leftTemporary)
            ++after;
        else
            ++during;
    }

    // A start over what the last kill left reads every file and reports nothing: what it saves
    // is what it read. Temporary files, whole or cut short, are not the program's to read or to
    // remove (a name of that form may be the player's own copy): they stay as they are.
    const Files left = readFiles(kAll);
    Files planted;
    for (const QString &name : kAll)
        planted.insert(name + u".Kil1ed"_s, left.value(name).left(7));
    writeFiles(planted);
    {
        DirectoryEvents events(dir());
        start(events);
        if (QTest::currentTestFailed())
            return;
        QList<qint64> appeared;
        terminate(events, &appeared);
        if (QTest::currentTestFailed())
            return;
        checkReports({});
        QCOMPARE(readFiles(kAll), left);
        QCOMPARE(readFiles(planted.keys()), planted);
    }

    QString files;
    for (const QString &name : kWritten)
        files +=
            u" %1 %2 old, %3 new;"_s.arg(name).arg(m_kills - newFiles[name]).arg(newFiles[name]);
    std::printf("%s: %d kills, %d before the save, %d during it, %d after it;%s copies kept "
                "aside: %d; temporary files left: %lld; %.1f s\n",
                QTest::currentDataTag(), m_kills, before, during, after, qPrintable(files),
                keptAside, qlonglong(temporary.size()), double(total.elapsed()) / 1000);
    std::fflush(stdout);
}

QTEST_GUILESS_MAIN(TestKilledWhileSaving)
#include "TestKilledWhileSaving.moc"
