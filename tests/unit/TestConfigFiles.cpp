// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ConfigFiles.h"
#include "settings/OptionsFile.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr quint8 kKey = 77;

const QByteArray kInv = "Heal?\r\nAnn\r\n";
const QByteArray kInv2 = "Troll\r\n";
const QByteArray kPhrases = "buy\r\nsell\r\n\r\n\r\n\r\n60\r\n70\r\n80\r\n90\r\n100\r\n";
const QByteArray kFriends = "Ann\r\nhealer\r\n";

// A change to one text of the stored state, and a look at it and the text after it in its file.
using Edit = std::function<void(StoredState &, const QString &)>;
using Read = std::function<QStringList(const StoredState &)>;

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Read)

class TestConfigFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void testFirstStartCreatesFourFiles();
    void testLoadsEveryFile();
    void testUnchangedFilesSaveByteIdentical();
    void testInv2WithoutInv();
    void testOfferPhraseAtExit_data();
    void testOfferPhraseAtExit();
    void testPhraseErrorStopsLaterFiles();
    void testUnreadableOptionsStopsEverything();
    void testDamagedOptions();
    void testFriendsOverflowKeepsOriginal();
    void testWriteFailureKeepsFilesAndStops();
    void testWriteFailureKeepsUnreadFileInPlace();
    void testSaveInv();
    void testLineBreaksFlattened_data();
    void testLineBreaksFlattened();

private:
    QString dir() const { return m_dir->path() + u"/config/"_s; }
    QString file(const char *name) const { return dir() + QString::fromLatin1(name); }
    void put(const char *name, const QByteArray &bytes);
    void putAll();
    // Loads as start-up does: the record, then the text files when it could be read.
    bool load(ConfigFiles &files, StoredState &state);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingErrorReport> m_errors;
};

void TestConfigFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_errors = std::make_unique<RecordingErrorReport>();
}

void TestConfigFiles::put(const char *name, const QByteArray &bytes)
{
    QDir().mkpath(dir());
    TestFiles::writeAll(file(name), bytes);
}

void TestConfigFiles::putAll()
{
    OptionsRecord options = OptionsRecord::defaults();
    options.CharacterCount = 1;
    options.Logins[0].setText(u"hero");
    options.Passwords[0].setText(u"secret");
    QDir().mkpath(dir());
    QVERIFY(OptionsFile::saveOptions(file(ConfigFiles::OptionsName), options, kKey).ok());
    put(ConfigFiles::OffersFileName, kInv);
    put(ConfigFiles::IgnoreListFileName, kInv2);
    put(ConfigFiles::PhrasesName, kPhrases);
    put(ConfigFiles::FriendsName, kFriends);
}

bool TestConfigFiles::load(ConfigFiles &files, StoredState &state)
{
    return files.loadOptions(&state.options) && files.loadTextFiles(&state);
}

void TestConfigFiles::testFirstStartCreatesFourFiles()
{
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(load(files, state));
    QVERIFY(!QDir(dir()).exists()); // nothing is created at start-up
    QCOMPARE(state.options.toBytes(), OptionsRecord::defaults().toBytes());
    QCOMPARE(state.autodoc.offerPhrase, AutodocLists::defaultOfferPhrase());
    QCOMPARE(state.floodRows[0].seconds, FloodRow::DefaultSeconds);

    QVERIFY(files.saveAll(state));
    QStringList written = QDir(dir()).entryList(QDir::Files);
    written.sort();
    QCOMPARE(written,
             (QStringList{u"fraz.vtl"_s, u"friends.vtl"_s, u"inv2.txt"_s, u"options.vtl"_s}));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::FriendsName)), QByteArray());
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::PhrasesName)),
             QByteArray("\r\n\r\n\r\n\r\n\r\n230\r\n230\r\n230\r\n230\r\n230\r\n"));
    QVERIFY(m_errors->texts.isEmpty());
}

void TestConfigFiles::testLoadsEveryFile()
{
    putAll();
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(load(files, state));
    QCOMPARE(state.options.Passwords[0].text(), u"secret"_s);
    QCOMPARE(state.autodoc.offerPhrase, u"Heal?"_s);
    QCOMPARE(state.autodoc.offered, QStringList{u"Ann"_s});
    QCOMPARE(state.autodoc.ignoreList, QStringList{u"Troll"_s});
    QCOMPARE(state.floodRows[1].phrase, u"sell"_s);
    QCOMPARE(state.floodRows[4].seconds, 100);
    QCOMPARE(state.friends, (QList<FriendEntry>{{u"Ann"_s, u"healer"_s}}));
    QVERIFY(m_errors->texts.isEmpty());
}

void TestConfigFiles::testUnchangedFilesSaveByteIdentical()
{
    putAll();
    const QByteArray options = TestFiles::readAll(file(ConfigFiles::OptionsName));
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(load(files, state));
    QVERIFY(files.saveAll(state));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::OptionsName)), options);
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::OffersFileName)), kInv);
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::IgnoreListFileName)), kInv2);
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::PhrasesName)), kPhrases);
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::FriendsName)), kFriends);
    QCOMPARE(QDir(dir()).entryList(QDir::Files).size(), 5); // no backups
}

// The ignore list is the player's own: it does not wait for the autodoc's first scan.
void TestConfigFiles::testInv2WithoutInv()
{
    put(ConfigFiles::IgnoreListFileName, kInv2);
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(load(files, state));
    QCOMPARE(state.autodoc.ignoreList, QStringList{u"Troll"_s});
    QVERIFY(files.saveAll(state));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::IgnoreListFileName)), kInv2);
    QVERIFY(!QFileInfo::exists(file(ConfigFiles::OffersFileName)));
}

void TestConfigFiles::testOfferPhraseAtExit_data()
{
    QTest::addColumn<bool>("invExists");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<bool>("scanned"); // a scan wrote "inv.txt" as it is before the exit
    QTest::addColumn<QByteArray>("expected");
    const QStringList ann{u"Ann"_s};
    const QByteArray marker = "left by the scan\r\n";
    QTest::newRow("as read: untouched") << true << u"Heal?"_s << ann << false << kInv;
    QTest::newRow("phrase edited: written")
        << true << u"Лечу"_s << ann << false << QByteArray("\xCB\xE5\xF7\xF3\r\nAnn\r\n");
    QTest::newRow("list cleared by hand: written")
        << true << u"Heal?"_s << QStringList() << false << QByteArray("Heal?\r\n");
    QTest::newRow("written by a scan: not again")
        << true << u"Лечу"_s << QStringList{u"Ann"_s, u"Bob"_s} << true << marker;
    QTest::newRow("no file, nothing changed: none made")
        << false << AutodocLists::defaultOfferPhrase() << QStringList() << false << QByteArray();
    QTest::newRow("no file, phrase edited: made")
        << false << u"Лечу"_s << QStringList() << false << QByteArray("\xCB\xE5\xF7\xF3\r\n");
}

// "inv.txt" is written by the autodoc's scans; at exit only when what it holds would be lost.
void TestConfigFiles::testOfferPhraseAtExit()
{
    QFETCH(bool, invExists);
    QFETCH(QString, phrase);
    QFETCH(QStringList, offered);
    QFETCH(bool, scanned);
    QFETCH(QByteArray, expected);
    QDir().mkpath(dir());
    if (invExists)
        put(ConfigFiles::OffersFileName, kInv);
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(load(files, state));
    state.autodoc.offerPhrase = phrase;
    state.autodoc.offered = offered;
    if (scanned) {
        QVERIFY(files.saveAutodocOffers(state.autodoc));
        put(ConfigFiles::OffersFileName, expected); // a write at exit would replace it
    }
    QVERIFY(files.saveAll(state));
    QCOMPARE(QFileInfo::exists(file(ConfigFiles::OffersFileName)), !expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(TestFiles::readAll(file(ConfigFiles::OffersFileName)), expected);
    QVERIFY(m_errors->texts.isEmpty());
}

void TestConfigFiles::testPhraseErrorStopsLaterFiles()
{
    putAll();
    put(ConfigFiles::PhrasesName, "a\r\nb\r\nc\r\nd\r\ne\r\nletters\r\n");
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(!load(files, state));
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY(m_errors->texts[0].contains(u"fraz.vtl"_s));
    QVERIFY(m_errors->texts[0].contains(u"letters"_s));
    QCOMPARE(state.autodoc.ignoreList, QStringList{u"Troll"_s}); // read before the failure
    QVERIFY(state.friends.isEmpty());                            // never read

    // At exit the files that were not read are kept aside before they are overwritten.
    QVERIFY(files.saveAll(state));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::FriendsName) + u".bak"_s), kFriends);
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::FriendsName)), QByteArray());
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::PhrasesName) + u".bak"_s),
             QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nletters\r\n"));
    QVERIFY(!QFileInfo::exists(file(ConfigFiles::IgnoreListFileName) + u".bak"_s));

    // Once written whole, a second run reads everything and keeps no more copies.
    ConfigFiles again(dir(), kKey);
    StoredState next;
    QVERIFY(load(again, next));
    QVERIFY(again.saveAll(next));
    QCOMPARE(QDir(dir()).entryList({u"*.bak*"_s}).size(), 2);
}

void TestConfigFiles::testUnreadableOptionsStopsEverything()
{
    putAll();
    QVERIFY(QFile::remove(file(ConfigFiles::OptionsName)));
    QVERIFY(QDir(dir()).mkdir(u"options.vtl"_s));
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(!files.loadOptions(&state.options));
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY(m_errors->texts[0].contains(u"options.vtl"_s));
    QCOMPARE(state.options.toBytes(), OptionsRecord::defaults().toBytes());
}

void TestConfigFiles::testDamagedOptions()
{
    put(ConfigFiles::OptionsName, QByteArray(500, 'x'));
    put(ConfigFiles::FriendsName, kFriends);
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(load(files, state)); // reported, then start-up goes on
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY(m_errors->texts[0].contains(u"повреждён"_s));
    QCOMPARE(state.options.toBytes(), OptionsRecord::defaults().toBytes());
    QCOMPARE(state.friends.size(), 1);

    QVERIFY(files.saveAll(state));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::OptionsName) + u".bak"_s), QByteArray(500, 'x'));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::OptionsName)),
             OptionsRecord::defaults().toBytes());
    QCOMPARE(m_errors->texts.size(), 1);
}

void TestConfigFiles::testFriendsOverflowKeepsOriginal()
{
    QByteArray many;
    for (int i = 0; i < 45; ++i)
        many += "nick" + QByteArray::number(i) + "\r\n\r\n";
    put(ConfigFiles::FriendsName, many);
    put(ConfigFiles::FriendsName + QByteArray(".bak"), "an older copy");
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(load(files, state));
    QCOMPARE(state.friends.size(), MaxFriends);
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY(m_errors->texts[0].contains(u"41"_s));

    QVERIFY(files.saveAll(state));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::FriendsName) + u".bak"_s), "an older copy");
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::FriendsName) + u".bak2"_s), many);
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::FriendsName)).count("\r\n"), 2 * MaxFriends);
}

void TestConfigFiles::testWriteFailureKeepsFilesAndStops()
{
    putAll();
    const QByteArray options = TestFiles::readAll(file(ConfigFiles::OptionsName));
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(load(files, state));
    state.options.GenLeft = 50;
    state.autodoc.ignoreList.append(u"Other"_s);
    state.friends.append({u"Bob"_s, u""_s});
    bool saved = true;
    {
        TestFiles::FileSizeLimit limit(1000); // "options.vtl" needs 1038 bytes
        if (!limit.active())
            QSKIP("no file size limit on this system");
        saved = files.saveAll(state);
    }
    QVERIFY(!saved);
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY(m_errors->texts[0].contains(u"options.vtl"_s));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::OptionsName)), options);
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::IgnoreListFileName)), kInv2); // not written
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::FriendsName)), kFriends);     // not written
    QCOMPARE(QDir(dir()).entryList(QDir::Files).size(), 5);                     // no leftovers
}

// The copy kept aside must not cost the file its place: a save that fails after it (a full
// disk, or the process killed) would leave the next start with nothing to report or read.
void TestConfigFiles::testWriteFailureKeepsUnreadFileInPlace()
{
    const QByteArray damaged(500, 'x');
    put(ConfigFiles::OptionsName, damaged);
    QFile::setPermissions(file(ConfigFiles::OptionsName),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ConfigFiles files(dir(), kKey);
    StoredState state;
    QVERIFY(load(files, state));
    QCOMPARE(m_errors->texts.size(), 1);
    bool saved = true;
    {
        TestFiles::FileSizeLimit limit(1000); // the copy fits, the new record does not
        if (!limit.active())
            QSKIP("no file size limit on this system");
        saved = files.saveAll(state);
    }
    QVERIFY(!saved);
    QVERIFY(QFileInfo::exists(file(ConfigFiles::OptionsName)));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::OptionsName)), damaged);
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::OptionsName) + u".bak"_s), damaged);
    // The copy may hold passwords: it is no more open than the file.
    QCOMPARE(TestFiles::modeBits(file(ConfigFiles::OptionsName) + u".bak"_s), 0600);

    // The next start finds the same damage and reports it again.
    ConfigFiles again(dir(), kKey);
    StoredState next;
    QVERIFY(load(again, next));
    QCOMPARE(m_errors->texts.size(), 3);
    QVERIFY(m_errors->texts[2].contains(u"повреждён"_s));
}

void TestConfigFiles::testSaveInv()
{
    ConfigFiles files(dir(), kKey);
    QDir().mkpath(dir());
    AutodocLists lists;
    lists.offerPhrase = u"Полечить?"_s;
    lists.offered = {u"Ann"_s, u"Bob"_s};
    QVERIFY(files.saveAutodocOffers(lists));
    QCOMPARE(TestFiles::readAll(file(ConfigFiles::OffersFileName)),
             QByteArray("\xCF\xEE\xEB\xE5\xF7\xE8\xF2\xFC?\r\nAnn\r\nBob\r\n"));
}

// A text with a line break in it (a pasted one) is stored as one line: every later line of the
// file stays where it was.
void TestConfigFiles::testLineBreaksFlattened_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Read>("read"); // the edited text and the one after it in the file

    const auto friends = [](const StoredState &state) {
        QStringList texts;
        for (const FriendEntry &entry : state.friends)
            texts << entry.nick << entry.description;
        return texts;
    };
    QTest::newRow("friend's nick")
        << Edit([](StoredState &s, const QString &t) { s.friends[0].nick = t; })
        << Read([=](const StoredState &s) { return friends(s).mid(0, 2); });
    QTest::newRow("friend's description")
        << Edit([](StoredState &s, const QString &t) { s.friends[0].description = t; })
        << Read([=](const StoredState &s) { return friends(s).mid(1, 2); });
    QTest::newRow("phrase") << Edit([](StoredState &s, const QString &t) {
        s.floodRows[0].phrase = t;
    }) << Read([](const StoredState &s) {
        return QStringList{s.floodRows[0].phrase, s.floodRows[1].phrase};
    });
    QTest::newRow("offer phrase") << Edit([](StoredState &s, const QString &t) {
        s.autodoc.offerPhrase = t;
    }) << Read([](const StoredState &s) {
        return QStringList{s.autodoc.offerPhrase} + s.autodoc.offered;
    });
    QTest::newRow("ignore list") << Edit([](StoredState &s, const QString &t) {
        s.autodoc.ignoreList[0] = t;
    }) << Read([](const StoredState &s) { return s.autodoc.ignoreList; });
}

void TestConfigFiles::testLineBreaksFlattened()
{
    QFETCH(Edit, edit);
    QFETCH(Read, read);
    putAll();
    put(ConfigFiles::FriendsName, "Ann\r\nhealer\r\nBob\r\ntank\r\n");
    put(ConfigFiles::IgnoreListFileName, "Troll\r\nOgre\r\n");
    StoredState state;
    {
        ConfigFiles files(dir(), kKey);
        QVERIFY(load(files, state));
        const QString after = read(state).value(1);
        edit(state, u"first\r\nsecond\nthird\r"_s);
        QVERIFY(files.saveAll(state));
        QCOMPARE(read(state).value(1), after);
    }
    const QStringList before = read(state);
    ConfigFiles again(dir(), kKey);
    StoredState loaded;
    QVERIFY(load(again, loaded));
    QCOMPARE(read(loaded), (QStringList{u"first  second third "_s, before.value(1)}));
    QVERIFY(m_errors->texts.isEmpty());
}

QTEST_GUILESS_MAIN(TestConfigFiles)
#include "TestConfigFiles.moc"
