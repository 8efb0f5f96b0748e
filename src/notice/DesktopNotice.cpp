// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "notice/DesktopNotice.h"

#include "notice/NotificationImage.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kInterface = u"org.freedesktop.Notifications"_s;
// The installed icon and desktop entry share the application's id.
const QString kApplicationId = u"org.vatrel.Vatrel"_s;
const QString kDefaultAction = u"default"_s;

constexpr int kMaxLines = 5;
constexpr int kMaxLineLength = 300;
constexpr int kMaxOwnIds = 32;
constexpr uchar kNormalUrgency = 1;
constexpr int kServerDecidesTimeout = -1;

// Control characters would reach the service's text layout as they are; a line break is kept
// where the text may have one.
QString withoutControls(QString text, bool keepLineBreaks)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control && !(keepLineBreaks && c == u'\n'))
            c = u' ';
    }
    return text;
}

QString cutLine(const QString &text)
{
    if (text.size() <= kMaxLineLength)
        return text;
    qsizetype keep = kMaxLineLength - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + u'…';
}

// Only these three are markup in the subset a service reads; quotes are plain in element text.
QString escapeMarkup(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            escaped += u"&amp;"_s;
        else if (c == u'<')
            escaped += u"&lt;"_s;
        else if (c == u'>')
            escaped += u"&gt;"_s;
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

DesktopNotice::DesktopNotice(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus)
{
    NotificationImage::registerDBusType();
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kInterface, u"ActionInvoked"_s, this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, u"NotificationClosed"_s, this,
                  SLOT(notificationClosed(uint, uint)));
    // Another service may read markup differently and knows nothing of our ids.
    auto *watcher =
        new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &DesktopNotice::serviceOwnerChanged);
}

void DesktopNotice::setAppName(const QString &name)
{
    m_appName = name;
}

void DesktopNotice::setIcon(const QImage &icon)
{
    const NotificationImage image = NotificationImage::fromImage(icon);
    m_image = image.isNull() ? QVariant() : QVariant::fromValue(image);
}

void DesktopNotice::setFallback(std::function<bool(const QString &, const QString &)> fallback)
{
    m_fallback = std::move(fallback);
}

void DesktopNotice::setDiscreet(std::function<bool()> discreet)
{
    m_discreet = std::move(discreet);
}

void DesktopNotice::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        endGroup();
}

void DesktopNotice::setGroupMilliseconds(int milliseconds)
{
    m_groupMilliseconds = milliseconds;
}

void DesktopNotice::notify(const QString &sender, const QString &text)
{
    if (!m_enabled)
        return;
    const bool joinsGroup = !m_lines.isEmpty() && m_groupClock.isValid() &&
                            m_groupClock.elapsed() < m_groupMilliseconds;
    if (!joinsGroup) {
        endGroup();
        m_groupClock.start();
    }
    m_lines.append({withoutControls(sender, false), cutLine(withoutControls(text, true))});
    if (m_lines.size() > kMaxLines)
        m_lines.removeFirst();
    show();
}

void DesktopNotice::endGroup()
{
    m_lines.clear();
    m_shownId = 0;
    m_groupClock.invalidate();
    ++m_group;
}

void DesktopNotice::show()
{
    if (!m_bus.isConnected()) {
        showByFallback();
        return;
    }
    if (m_capabilities != Capabilities::Known) {
        askCapabilities();
        return;
    }
    if (m_sending) {
        m_changedWhileSending = true;
        return;
    }
    sendNotify();
}

void DesktopNotice::askCapabilities()
{
    if (m_capabilities == Capabilities::Asking)
        return;
    m_capabilities = Capabilities::Asking;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, u"GetCapabilities"_s);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            &DesktopNotice::capabilitiesAnswered);
}

void DesktopNotice::capabilitiesAnswered(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    const QDBusPendingReply<QStringList> reply = *call;
    if (reply.isError()) {
        // No service (or a broken one): ask again at the next line, it may have started.
        m_capabilities = Capabilities::Unknown;
        if (!m_lines.isEmpty())
            showByFallback();
        return;
    }
    m_capabilities = Capabilities::Known;
    m_bodyMarkup = reply.value().contains(u"body-markup"_s);
    if (!m_lines.isEmpty())
        show();
}

void DesktopNotice::sendNotify()
{
    m_sending = true;
    m_changedWhileSending = false;

    const QString body = m_bodyMarkup ? escapeMarkup(plainBody()) : plainBody();
    const QStringList actions{kDefaultAction, u"Открыть"_s};
    QVariantMap hints{
        {u"desktop-entry"_s, kApplicationId},
        {u"category"_s, u"im.received"_s},
        {u"urgency"_s, QVariant::fromValue(kNormalUrgency)},
    };
    if (m_image.isValid())
        hints.insert(u"image-data"_s, m_image);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, u"Notify"_s);
    call << m_appName << m_shownId << kApplicationId << title() << body << actions << hints
         << qint32(kServerDecidesTimeout);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    const quint64 group = m_group;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, group](QDBusPendingCallWatcher *answered) { notifyAnswered(answered, group); });
}

void DesktopNotice::notifyAnswered(QDBusPendingCallWatcher *call, quint64 group)
{
    call->deleteLater();
    m_sending = false;
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
        m_changedWhileSending = false;
        m_capabilities = Capabilities::Unknown;
        if (!m_lines.isEmpty())
            showByFallback();
        return;
    }
    rememberOwnId(reply.value());
    if (group == m_group)
        m_shownId = reply.value();
    if (m_changedWhileSending && !m_lines.isEmpty())
        show();
}

void DesktopNotice::showByFallback()
{
    // Whether it could show anything, there is nowhere else to go.
    if (m_fallback)
        m_fallback(title(), plainBody());
}

void DesktopNotice::rememberOwnId(uint id)
{
    if (m_ownIds.contains(id))
        return;
    m_ownIds.append(id);
    if (m_ownIds.size() > kMaxOwnIds)
        m_ownIds.removeFirst();
}

void DesktopNotice::actionInvoked(uint id, const QString &actionKey)
{
    if (actionKey != kDefaultAction || !m_ownIds.contains(id))
        return;
    // The player has read it: a later line gets a notice of its own, not one added to this.
    if (id == m_shownId)
        endGroup();
    Q_EMIT clicked();
}

void DesktopNotice::notificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    if (!m_ownIds.removeOne(id))
        return;
    // A line after the player has closed the notice gets a notice of its own.
    if (id == m_shownId)
        endGroup();
}

void DesktopNotice::serviceOwnerChanged()
{
    if (m_capabilities == Capabilities::Known)
        m_capabilities = Capabilities::Unknown;
    m_ownIds.clear();
    m_shownId = 0;
}

QString DesktopNotice::title() const
{
    if (m_discreet && m_discreet())
        return discreetTitle();
    QStringList senders;
    for (const Line &line : m_lines) {
        if (!senders.contains(line.sender))
            senders.append(line.sender);
    }
    return senders.join(u", "_s);
}

QString DesktopNotice::plainBody() const
{
    if (m_discreet && m_discreet())
        return QString();
    const bool severalSenders =
        std::any_of(m_lines.cbegin(), m_lines.cend(),
                    [this](const Line &line) { return line.sender != m_lines.first().sender; });
    QStringList lines;
    for (const Line &line : m_lines)
        lines.append(severalSenders ? line.sender + u": "_s + line.text : line.text);
    return lines.join(u'\n');
}
