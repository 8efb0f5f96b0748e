#include "config/SiteSettings.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

class TestSiteSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testPasswordKey_data();
    void testPasswordKey();
};

void TestSiteSettings::testPasswordKey_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty: no file
    QTest::addColumn<int>("key");

    QTest::newRow("no file") << QByteArray() << 77;
    QTest::newRow("no key") << QByteArray("[sites]\nGameDomain=localhost:18080\n") << 77;
    QTest::newRow("set") << QByteArray("[sites]\nPasswordKey=200\n") << 200;
    QTest::newRow("zero") << QByteArray("[sites]\nPasswordKey=0\n") << 0;
    QTest::newRow("too large") << QByteArray("[sites]\nPasswordKey=256\n") << 77;
    QTest::newRow("not a number") << QByteArray("[sites]\nPasswordKey=abc\n") << 77;
    QTest::newRow("other group") << QByteArray("[other]\nPasswordKey=5\n") << 77;
}

void TestSiteSettings::testPasswordKey()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, key);
    QTemporaryDir dir;
    if (!ini.isEmpty())
        TestFiles::writeAll(dir.filePath(QStringLiteral("sites.ini")), ini);
    QCOMPARE(int(SiteSettings::load(dir.path() + QStringLiteral("/")).passwordKey()), key);
}

QTEST_GUILESS_MAIN(TestSiteSettings)
#include "TestSiteSettings.moc"
