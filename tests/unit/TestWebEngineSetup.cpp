// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The process model joins the switches QtWebEngine hands to Chromium without overriding a
// person's own, and without losing the switches of either channel (the flags variable, or the
// arguments after --webEngineArgs). The spelling dictionaries are found beside the program or
// where the package installs them.
#include "browser/webengine/WebEngineSetup.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kChromiumFlags = u"QTWEBENGINE_CHROMIUM_FLAGS"_s;
// A row's variable that is not set at all.
const QString kUnset = u"<unset>"_s;

QProcessEnvironment environmentWith(const QString &flags)
{
    QProcessEnvironment environment;
    if (flags != kUnset)
        environment.insert(kChromiumFlags, flags);
    return environment;
}

} // namespace

class TestWebEngineSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testProcessModelFlags_data();
    void testProcessModelFlags();
    void testDictionariesDir_data();
    void testDictionariesDir();
};

void TestWebEngineSetup::testProcessModelFlags_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // the variable's new value; null: left as it is

    const QStringList plain = {u"vatrel"_s};
    const QString ours = u"--process-per-site"_s;
    QTest::newRow("nothing given") << kUnset << plain << ours;
    QTest::newRow("variable set empty") << QString(u""_s) << plain << ours;
    QTest::newRow("variable with other flags")
        << u"--disable-gpu"_s << plain << u"--disable-gpu --process-per-site"_s;
    QTest::newRow("variable kept as written")
        << u"--disable-gpu  --no-sandbox "_s << plain
        << u"--disable-gpu  --no-sandbox --process-per-site"_s;
    QTest::newRow("variable chose per tab")
        << u"--disable-gpu --process-per-tab"_s << plain << QString();
    QTest::newRow("variable chose site per process")
        << u"--site-per-process"_s << plain << QString();
    QTest::newRow("variable chose single process, one dash")
        << u"-single-process"_s << plain << QString();
    QTest::newRow("variable chose ours already") << ours << plain << QString();
    QTest::newRow("a look-alike switch is no choice")
        << u"--process-per-site-limit=3"_s << plain << u"--process-per-site-limit=3 "_s + ours;
    // Setting the variable hides the arguments from QtWebEngine: they move into it.
    QTest::newRow("arguments carried into the variable")
        << kUnset
        << QStringList{u"vatrel"_s, u"--webEngineArgs"_s, u"--no-sandbox"_s, u"--disable-gpu"_s}
        << u"--no-sandbox --disable-gpu --process-per-site"_s;
    QTest::newRow("arguments chose per tab")
        << kUnset << QStringList{u"vatrel"_s, u"--webEngineArgs"_s, u"--process-per-tab"_s}
        << QString();
    QTest::newRow("arguments before --webEngineArgs are the program's")
        << kUnset << QStringList{u"vatrel"_s, u"--process-per-tab"_s} << ours;
    QTest::newRow("arguments unseen while the variable is set")
        << u"--disable-gpu"_s
        << QStringList{u"vatrel"_s, u"--webEngineArgs"_s, u"--process-per-tab"_s}
        << u"--disable-gpu --process-per-site"_s;
    // The variable is split at blanks: such a switch cannot move into it.
    QTest::newRow("argument with a blank")
        << kUnset << QStringList{u"vatrel"_s, u"--webEngineArgs"_s, u"--user-agent=a b"_s}
        << QString();
}

void TestWebEngineSetup::testProcessModelFlags()
{
    QFETCH(QString, variable);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    const QProcessEnvironment before = environmentWith(variable);
    const QString flags = WebEngineSetup::chromiumFlagsWithProcessModel(before, arguments);
    QCOMPARE(flags.isNull(), expected.isNull());
    QCOMPARE(flags, expected);

    // Whatever channel the switches came through, the sandbox is seen as before.
    QProcessEnvironment after = before;
    if (!flags.isNull())
        after.insert(kChromiumFlags, flags);
    QCOMPARE(WebEngineSetup::sandboxRefusal(true, after, arguments).isEmpty(),
             WebEngineSetup::sandboxRefusal(true, before, arguments).isEmpty());
}

void TestWebEngineSetup::testDictionariesDir_data()
{
    // Paths under a temporary root; the program is in "games".
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected"); // empty: none

    const QString beside = u"games/qtwebengine_dictionaries"_s;
    const QString installed = u"share/vatrel/qtwebengine_dictionaries"_s;
    QTest::newRow("none") << QStringList{u"games"_s} << QStringList() << QString();
    QTest::newRow("beside the program") << QStringList{beside} << QStringList() << beside;
    QTest::newRow("where the package installs them")
        << QStringList{u"games"_s, installed} << QStringList() << installed;
    QTest::newRow("beside the program first")
        << QStringList{beside, installed} << QStringList() << beside;
    QTest::newRow("a file of the name is no folder")
        << QStringList{u"games"_s, installed} << QStringList{beside} << installed;
    QTest::newRow("another program's share is not ours")
        << QStringList{u"games"_s, u"share/other/qtwebengine_dictionaries"_s} << QStringList()
        << QString();
}

void TestWebEngineSetup::testDictionariesDir()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir rootDir(root.path());
    for (const QString &folder : folders)
        QVERIFY(rootDir.mkpath(folder));
    for (const QString &file : files) {
        QFile written(rootDir.filePath(file));
        QVERIFY(written.open(QIODevice::WriteOnly));
    }
    const QString found = WebEngineSetup::dictionariesDir(rootDir.filePath(u"games"_s));
    QCOMPARE(found, expected.isEmpty() ? QString() : rootDir.filePath(expected));
    QCOMPARE(WebEngineSetup::dictionariesDir(QString()), QString());
}

QTEST_GUILESS_MAIN(TestWebEngineSetup)
#include "TestWebEngineSetup.moc"
