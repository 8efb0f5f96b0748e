// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyring/DesktopKeyring.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QMap>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSecretService = u"org.freedesktop.secrets"_s;
const QString kSecretPath = u"/org/freedesktop/secrets"_s;
// The names a keyring answers under: the Secret Service, and KWallet's own where KDE runs it
// without one.
const QStringList kKeyringNames{kSecretService, u"org.kde.kwalletd6"_s, u"org.kde.kwalletd5"_s};

QString service()
{
    return QString::fromLatin1(DesktopKeyring::Service);
}

PasswordStore::Answer answerOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return PasswordStore::Answer::Done;
    case QKeychain::EntryNotFound:
        return PasswordStore::Answer::Missing;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return PasswordStore::Answer::Locked;
    case QKeychain::NoBackendAvailable:
        return PasswordStore::Answer::NoKeyring;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        break;
    }
    return PasswordStore::Answer::Failed;
}

// Whether the session has a bus of its own. Without one, D-Bus would launch a bus for the X
// display, and the keyring started on it would ask the person to create a keyring: a bare
// window manager keeps its passwords in the file instead.
bool sessionBusConfigured()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + u"/bus"_s).exists();
}

} // namespace

DesktopKeyring::DesktopKeyring(QObject *parent) : QObject(parent) {}

bool DesktopKeyring::available() const
{
    if (m_available)
        return *m_available;
    m_available = false;
    if (!sessionBusConfigured())
        return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    const QStringList activatable = bus.interface()->activatableServiceNames();
    for (const QString &name : kKeyringNames) {
        if (bus.interface()->isServiceRegistered(name) || activatable.contains(name)) {
            m_available = true;
            break;
        }
    }
    return *m_available;
}

void DesktopKeyring::read(const QString &key, Callback done)
{
    auto *job = new QKeychain::ReadPasswordJob(service(), this);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        Reply reply{answerOf(job->error()), {}};
        if (reply.answer == Answer::Done)
            reply.password = job->textData();
        done(reply);
    });
    job->start();
}

void DesktopKeyring::write(const QString &key, const QString &label, const QString &password,
                           Callback done)
{
    auto *job = new QKeychain::WritePasswordJob(service(), this);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [this, job, key, label, done = std::move(done)] {
        const Answer answer = answerOf(job->error());
        if (answer != Answer::Done) {
            done({answer, {}});
            return;
        }
        relabel(key, label, [done] { done({Answer::Done, {}}); });
    });
    job->start();
}

void DesktopKeyring::remove(const QString &key, Callback done)
{
    auto *job = new QKeychain::DeletePasswordJob(service(), this);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        const Answer answer = answerOf(job->error());
        done({answer == Answer::Missing ? Answer::Done : answer, {}});
    });
    job->start();
}

void DesktopKeyring::relabel(const QString &key, const QString &label, std::function<void()> done)
{
    // Only the Secret Service has labels to set; the item is found by the attributes
    // QtKeychain's Secret Service backend gives it. A label that cannot be set leaves the
    // service's name, and the password is stored all the same.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr ||
        !bus.interface()->isServiceRegistered(kSecretService)) {
        done();
        return;
    }
    static const QMetaType attributesType = qDBusRegisterMetaType<QMap<QString, QString>>();
    Q_UNUSED(attributesType);
    QDBusMessage search = QDBusMessage::createMethodCall(
        kSecretService, kSecretPath, u"org.freedesktop.Secret.Service"_s, u"SearchItems"_s);
    search << QVariant::fromValue(
        QMap<QString, QString>{{u"user"_s, key}, {u"server"_s, service()}});
    auto *searching = new QDBusPendingCallWatcher(bus.asyncCall(search), this);
    connect(searching, &QDBusPendingCallWatcher::finished, this,
            [bus, label, done = std::move(done)](QDBusPendingCallWatcher *watcher) mutable {
                const QDBusPendingReply<QList<QDBusObjectPath>, QList<QDBusObjectPath>> found =
                    *watcher;
                if (found.isError()) {
                    watcher->deleteLater();
                    done();
                    return;
                }
                const QList<QDBusObjectPath> items = found.argumentAt<0>();
                if (items.isEmpty()) {
                    watcher->deleteLater();
                    done();
                    return;
                }
                auto left = std::make_shared<qsizetype>(items.size());
                for (const QDBusObjectPath &item : items) {
                    QDBusMessage set = QDBusMessage::createMethodCall(
                        kSecretService, item.path(), u"org.freedesktop.DBus.Properties"_s,
                        u"Set"_s);
                    set << u"org.freedesktop.Secret.Item"_s << u"Label"_s
                        << QVariant::fromValue(QDBusVariant(label));
                    auto *setting = new QDBusPendingCallWatcher(bus.asyncCall(set), watcher);
                    QObject::connect(setting, &QDBusPendingCallWatcher::finished, setting,
                                     [left, done, watcher] {
                                         if (--*left == 0) {
                                             watcher->deleteLater();
                                             done();
                                         }
                                     });
                }
            });
}
