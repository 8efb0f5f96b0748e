// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The test keyring itself: what it stores is found again, locking hides secrets until unlock,
// each keyring starts empty, and a test process bound to the private bus outlives that bus.
#include "PrivateSessionBus.h"
#include "TestKeyring.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kService = u"org.vatrel.Vatrel"_s;

QStringList itemOf(const QString &key)
{
    return {u"user"_s, key, u"server"_s, kService, u"type"_s, u"plaintext"_s};
}

} // namespace

class TestTestKeyring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void testStoredSecretIsFound_data();
    void testStoredSecretIsFound();
    void testMissingItemHasNoSecretNorLabel();
    void testStoreReplacesItemWithSameAttributes();
    void testLockHidesSecretUntilUnlock();
    void testNextKeyringStartsEmpty();
    void testEnvironmentLeadsToPrivateBus();
    void testProcessOutlivesBusItWasConnectedTo();

private:
    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<TestKeyring> m_keyring;
};

void TestTestKeyring::init()
{
    if (!TestKeyring::available())
        QSKIP("gnome-keyring-daemon, secret-tool or dbus-daemon is not installed");
    m_bus = std::make_unique<PrivateSessionBus>();
    QVERIFY2(m_bus->isRunning(), qPrintable(m_bus->errorString()));
    m_keyring = std::make_unique<TestKeyring>(*m_bus);
    QVERIFY2(m_keyring->isRunning(), qPrintable(m_keyring->errorString()));
    QCOMPARE(m_keyring->isLocked(), std::optional<bool>(false));
}

void TestTestKeyring::cleanup()
{
    m_keyring.reset();
    m_bus.reset();
}

void TestTestKeyring::testStoredSecretIsFound_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("secret");

    QTest::newRow("latin") << u"org.vatrel.Vatrel"_s << u"secret-1"_s;
    QTest::newRow("cyrillic") << u"Ведьмак Ann"_s << u"Пароль Ёё"_s;
    QTest::newRow("blanks and quotes") << u"a \"label\""_s << u" two  words '\" "_s;
}

void TestTestKeyring::testStoredSecretIsFound()
{
    QFETCH(QString, label);
    QFETCH(QString, secret);

    QVERIFY(m_keyring->store(label, itemOf(u"Ann@capital"_s), secret));
    // Compared, never printed: a failure must not show a secret.
    const std::optional<QString> found = m_keyring->lookup(itemOf(u"Ann@capital"_s));
    QVERIFY(found.has_value());
    QVERIFY(*found == secret);
    QCOMPARE(m_keyring->label(itemOf(u"Ann@capital"_s)), std::optional<QString>(label));
    // A subset of the attributes finds the item too, as a client's search would.
    QVERIFY(m_keyring->lookup({u"user"_s, u"Ann@capital"_s}) == secret);
}

void TestTestKeyring::testMissingItemHasNoSecretNorLabel()
{
    QVERIFY(m_keyring->store(kService, itemOf(u"Ann@capital"_s), u"secret-1"_s));

    QVERIFY(!m_keyring->lookup(itemOf(u"Bob@capital"_s)).has_value());
    QVERIFY(!m_keyring->label(itemOf(u"Bob@capital"_s)).has_value());
    QVERIFY(!m_keyring->lookup({u"user"_s, u"Ann@capital"_s, u"server"_s, u"other"_s}));
}

void TestTestKeyring::testStoreReplacesItemWithSameAttributes()
{
    QVERIFY(m_keyring->store(u"first"_s, itemOf(u"Ann@capital"_s), u"secret-1"_s));
    QVERIFY(m_keyring->store(u"second"_s, itemOf(u"Ann@capital"_s), u"secret-2"_s));

    QVERIFY(m_keyring->lookup(itemOf(u"Ann@capital"_s)) == u"secret-2"_s);
    QCOMPARE(m_keyring->label(itemOf(u"Ann@capital"_s)), std::optional<QString>(u"second"_s));
}

void TestTestKeyring::testLockHidesSecretUntilUnlock()
{
    QVERIFY(m_keyring->store(kService, itemOf(u"Ann@capital"_s), u"secret-1"_s));

    QVERIFY(m_keyring->lock());
    QCOMPARE(m_keyring->isLocked(), std::optional<bool>(true));
    // No prompter runs on the private bus, so a lookup fails rather than waits.
    QVERIFY(!m_keyring->lookup(itemOf(u"Ann@capital"_s)).has_value());
    QCOMPARE(m_keyring->label(itemOf(u"Ann@capital"_s)), std::optional<QString>(kService));

    QVERIFY(m_keyring->unlock());
    QCOMPARE(m_keyring->isLocked(), std::optional<bool>(false));
    QVERIFY(m_keyring->lookup(itemOf(u"Ann@capital"_s)) == u"secret-1"_s);
}

void TestTestKeyring::testNextKeyringStartsEmpty()
{
    QVERIFY(m_keyring->store(kService, itemOf(u"Ann@capital"_s), u"secret-1"_s));
    m_keyring.reset();

    TestKeyring next(*m_bus);
    QVERIFY2(next.isRunning(), qPrintable(next.errorString()));
    QVERIFY(!next.lookup(itemOf(u"Ann@capital"_s)).has_value());
    QVERIFY(next.store(kService, itemOf(u"Ann@capital"_s), u"secret-2"_s));
    QVERIFY(next.lookup(itemOf(u"Ann@capital"_s)) == u"secret-2"_s);
}

void TestTestKeyring::testEnvironmentLeadsToPrivateBus()
{
    // A desktop variable of the developer's session would steer a client to KWallet.
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    const QProcessEnvironment environment = m_keyring->environment();
    if (desktop.isNull())
        qunsetenv("XDG_CURRENT_DESKTOP");
    else
        qputenv("XDG_CURRENT_DESKTOP", desktop);

    QCOMPARE(environment.value(u"DBUS_SESSION_BUS_ADDRESS"_s), m_bus->address());
    QVERIFY(!environment.contains(u"XDG_CURRENT_DESKTOP"_s));
    QVERIFY(environment.contains(u"PATH"_s));
}

// Last: it binds this process's GLib session connection to this test's bus for good.
void TestTestKeyring::testProcessOutlivesBusItWasConnectedTo()
{
    QVERIFY2(m_keyring->connectThisProcess(), qPrintable(m_keyring->errorString()));
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), m_bus->address().toUtf8());

    // GLib's connection notices the bus's end on a thread of its own; by default it would
    // end this process then.
    m_bus.reset();
    QTest::qWait(500);
    m_keyring.reset();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

QTEST_GUILESS_MAIN(TestTestKeyring)
#include "TestTestKeyring.moc"
