// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestKeyring.h"

#include "GlibSessionBus.h"
#include "PrivateSessionBus.h"
#include "ProcessStop.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kStartMilliseconds = 5000;
constexpr int kStopMilliseconds = 5000;
constexpr int kCallMilliseconds = 5000;
constexpr int kPollMilliseconds = 20;

const QString kSecretsService = u"org.freedesktop.secrets"_s;
const QString kSecretsPath = u"/org/freedesktop/secrets"_s;
const QString kServiceInterface = u"org.freedesktop.Secret.Service"_s;
const QString kCollectionInterface = u"org.freedesktop.Secret.Collection"_s;
const QString kItemInterface = u"org.freedesktop.Secret.Item"_s;
const QString kPropertiesInterface = u"org.freedesktop.DBus.Properties"_s;
// gnome-keyring's own interface for unlocking with a password instead of a prompt.
const QString kInternalInterface = u"org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"_s;
// The password of the throwaway login keyring; it guards nothing.
const QByteArray kUnlockPassword = QByteArrayLiteral("vatrel-test-keyring");

// Variables a keyring client reads to pick a desktop's keyring; without them QtKeychain takes
// the Secret Service.
const QStringList kDesktopVariables = {
    u"XDG_CURRENT_DESKTOP"_s, u"DESKTOP_SESSION"_s,     u"GNOME_DESKTOP_SESSION_ID"_s,
    u"KDE_FULL_SESSION"_s,    u"KDE_SESSION_VERSION"_s, u"GNOME_KEYRING_CONTROL"_s,
    u"QTKEYCHAIN_BACKEND"_s,
};

QString daemonProgram()
{
    return QStandardPaths::findExecutable(u"gnome-keyring-daemon"_s);
}

QString secretToolProgram()
{
    return QStandardPaths::findExecutable(u"secret-tool"_s);
}

QDBusMessage secretsCall(const QString &path, const QString &interface, const QString &method)
{
    return QDBusMessage::createMethodCall(kSecretsService, path, interface, method);
}

QDBusMessage propertyGet(const QString &path, const QString &interface, const QString &name)
{
    QDBusMessage message = secretsCall(path, kPropertiesInterface, u"Get"_s);
    message << interface << name;
    return message;
}

// The attributes as the a{ss} SearchItems takes; an odd last name is dropped.
QMap<QString, QString> attributeMap(const QStringList &attributes)
{
    QMap<QString, QString> map;
    for (qsizetype i = 0; i + 1 < attributes.size(); i += 2)
        map.insert(attributes.at(i), attributes.at(i + 1));
    return map;
}

} // namespace

bool TestKeyring::available()
{
    return PrivateSessionBus::available() && !daemonProgram().isEmpty() &&
           !secretToolProgram().isEmpty();
}

TestKeyring::TestKeyring(PrivateSessionBus &bus)
    : m_busAddress(bus.address()), m_connection(bus.connection(u"TestKeyring"_s))
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
    if (!start() && m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished(kStopMilliseconds);
    }
}

TestKeyring::~TestKeyring()
{
    // libsecret forgets this daemon's session first, so that a next keyring is met afresh.
    m_processBus.reset();
    stopProcess(m_daemon, kStopMilliseconds);
}

bool TestKeyring::start()
{
    if (!available()) {
        m_error = u"gnome-keyring-daemon, secret-tool or dbus-daemon is not installed"_s;
        return false;
    }
    if (m_busAddress.isEmpty() || !m_connection.isConnected()) {
        m_error = u"the private session bus does not run"_s;
        return false;
    }
    if (!m_directory.isValid()) {
        m_error = u"no temporary directory: %1"_s.arg(m_directory.errorString());
        return false;
    }
    // The daemon keeps its keyrings under XDG_DATA_HOME and its control socket under
    // XDG_RUNTIME_DIR, which must be private to the user.
    QProcessEnvironment daemonEnvironment = environment();
    const QDir root(m_directory.path());
    const QList<std::pair<QString, QString>> folders = {
        {u"HOME"_s, u"home"_s},
        {u"XDG_DATA_HOME"_s, u"data"_s},
        {u"XDG_CONFIG_HOME"_s, u"config"_s},
        {u"XDG_CACHE_HOME"_s, u"cache"_s},
        {u"XDG_RUNTIME_DIR"_s, u"runtime"_s},
    };
    for (const auto &[variable, folder] : folders) {
        if (!root.mkpath(folder)) {
            m_error = u"cannot create %1"_s.arg(root.filePath(folder));
            return false;
        }
        daemonEnvironment.insert(variable, root.filePath(folder));
    }
    QFile::setPermissions(root.filePath(u"runtime"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No window of a prompter may open on the developer's screen.
    daemonEnvironment.remove(u"DISPLAY"_s);
    daemonEnvironment.remove(u"WAYLAND_DISPLAY"_s);

    m_daemon.setProcessEnvironment(daemonEnvironment);
    m_daemon.setWorkingDirectory(m_directory.path());
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    m_daemon.start(daemonProgram(), {u"--foreground"_s, u"--components=secrets"_s, u"--unlock"_s});
    if (!m_daemon.waitForStarted(kStartMilliseconds)) {
        m_error = u"gnome-keyring-daemon did not start: %1"_s.arg(m_daemon.errorString());
        return false;
    }
    // --unlock reads the login keyring's password up to the end of its input.
    // No event loop runs here, so the password is pushed out before the channel closes.
    m_daemon.write(kUnlockPassword);
    m_daemon.waitForBytesWritten(kStartMilliseconds);
    m_daemon.closeWriteChannel();
    m_ready = waitUntilReady();
    return m_ready;
}

bool TestKeyring::waitUntilReady()
{
    const QDeadlineTimer deadline(kStartMilliseconds);
    while (!deadline.hasExpired()) {
        if (m_daemon.state() != QProcess::Running) {
            m_error = u"gnome-keyring-daemon ended with code %1: %2"_s.arg(
                QString::number(m_daemon.exitCode()),
                QString::fromLocal8Bit(m_daemon.readAllStandardError()).trimmed());
            return false;
        }
        if (m_connection.interface()->isServiceRegistered(kSecretsService).value() &&
            isLocked() == false)
            return true;
        QThread::msleep(kPollMilliseconds);
    }
    m_error = u"gnome-keyring-daemon gave no unlocked default collection within %1 ms: %2"_s.arg(
        QString::number(kStartMilliseconds),
        QString::fromLocal8Bit(m_daemon.readAllStandardError()).trimmed());
    return false;
}

bool TestKeyring::isRunning() const
{
    return m_ready && m_daemon.state() == QProcess::Running;
}

QProcessEnvironment TestKeyring::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : kDesktopVariables)
        environment.remove(variable);
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_busAddress);
    return environment;
}

bool TestKeyring::connectThisProcess()
{
    if (!isRunning())
        return false;
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
    for (const QString &variable : kDesktopVariables)
        qunsetenv(variable.toLatin1().constData());
    m_processBus = std::make_unique<GlibSessionBus>();
    if (!m_processBus->open(m_busAddress)) {
        m_error = m_processBus->errorString();
        return false;
    }
    return true;
}

std::optional<QString> TestKeyring::runSecretTool(const QStringList &arguments,
                                                  const QByteArray &input) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(secretToolProgram(), arguments);
    if (!tool.waitForStarted(kCallMilliseconds))
        return std::nullopt;
    if (!input.isEmpty()) {
        tool.write(input);
        tool.waitForBytesWritten(kCallMilliseconds);
    }
    tool.closeWriteChannel();
    if (!tool.waitForFinished(kCallMilliseconds)) {
        tool.kill();
        tool.waitForFinished(kStopMilliseconds);
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

std::optional<QString> TestKeyring::lookup(const QStringList &attributes) const
{
    return runSecretTool(QStringList{u"lookup"_s} + attributes);
}

bool TestKeyring::store(const QString &label, const QStringList &attributes, const QString &secret)
{
    return runSecretTool(QStringList{u"store"_s, u"--label="_s + label} + attributes,
                         secret.toUtf8())
        .has_value();
}

std::optional<QString> TestKeyring::label(const QStringList &attributes) const
{
    QDBusMessage search = secretsCall(kSecretsPath, kServiceInterface, u"SearchItems"_s);
    search << QVariant::fromValue(attributeMap(attributes));
    const QDBusMessage found = m_connection.call(search, QDBus::Block, kCallMilliseconds);
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().size() != 2)
        return std::nullopt;
    // Unlocked items first, then locked ones: a label can be read from either.
    QList<QDBusObjectPath> items = qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(0));
    items += qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(1));
    if (items.isEmpty())
        return std::nullopt;
    const QDBusMessage reply =
        m_connection.call(propertyGet(items.first().path(), kItemInterface, u"Label"_s),
                          QDBus::Block, kCallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return qdbus_cast<QDBusVariant>(reply.arguments().first()).variant().toString();
}

QString TestKeyring::defaultCollection() const
{
    QDBusMessage readAlias = secretsCall(kSecretsPath, kServiceInterface, u"ReadAlias"_s);
    readAlias << u"default"_s;
    const QDBusMessage reply = m_connection.call(readAlias, QDBus::Block, kCallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QString path = qdbus_cast<QDBusObjectPath>(reply.arguments().first()).path();
    return path == u"/"_s ? QString() : path;
}

std::optional<bool> TestKeyring::isLocked() const
{
    const QString collection = defaultCollection();
    if (collection.isEmpty())
        return std::nullopt;
    const QDBusMessage reply =
        m_connection.call(propertyGet(collection, kCollectionInterface, u"Locked"_s), QDBus::Block,
                          kCallMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return qdbus_cast<QDBusVariant>(reply.arguments().first()).variant().toBool();
}

bool TestKeyring::lock()
{
    const QString collection = defaultCollection();
    if (collection.isEmpty())
        return false;
    QDBusMessage lockCall = secretsCall(kSecretsPath, kServiceInterface, u"Lock"_s);
    lockCall << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(collection)});
    const QDBusMessage reply = m_connection.call(lockCall, QDBus::Block, kCallMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage && isLocked() == true;
}

bool TestKeyring::unlock()
{
    const QString collection = defaultCollection();
    if (collection.isEmpty())
        return false;
    // The password travels as a secret of a "plain" session opened on this connection.
    QDBusMessage openSession = secretsCall(kSecretsPath, kServiceInterface, u"OpenSession"_s);
    openSession << u"plain"_s << QVariant::fromValue(QDBusVariant(QString()));
    const QDBusMessage opened = m_connection.call(openSession, QDBus::Block, kCallMilliseconds);
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() != 2)
        return false;
    const QDBusObjectPath session = qdbus_cast<QDBusObjectPath>(opened.arguments().at(1));

    QDBusArgument secret;
    secret.beginStructure();
    secret << session << QByteArray() << kUnlockPassword << u"text/plain"_s;
    secret.endStructure();
    QDBusMessage unlockCall =
        secretsCall(kSecretsPath, kInternalInterface, u"UnlockWithMasterPassword"_s);
    unlockCall << QVariant::fromValue(QDBusObjectPath(collection)) << QVariant::fromValue(secret);
    const QDBusMessage reply = m_connection.call(unlockCall, QDBus::Block, kCallMilliseconds);

    QDBusMessage closeSession = QDBusMessage::createMethodCall(
        kSecretsService, session.path(), u"org.freedesktop.Secret.Session"_s, u"Close"_s);
    m_connection.call(closeSession, QDBus::Block, kCallMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage && isLocked() == false;
}
