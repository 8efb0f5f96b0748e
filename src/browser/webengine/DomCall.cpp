// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/DomCall.h"

#include "browser/DomError.h"

#include <QFile>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

const QString &DomCall::function()
{
    static const QString source = [] {
        QFile file(u":/vatrel/browser/dom-call.js"_s);
        file.open(QIODevice::ReadOnly);
        // Every call compiles this text anew: leave out whole-line comments and indentation.
        QStringList lines;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const QString code = line.trimmed();
            if (!code.isEmpty() && !code.startsWith(u"//"))
                lines.append(code);
        }
        return lines.join(u'\n');
    }();
    return source;
}

QJsonObject DomCall::frameArgument(const FrameRef &frame)
{
    switch (frame.kind()) {
    case FrameRef::Kind::Top:
        return {{u"kind"_s, u"top"_s}};
    case FrameRef::Kind::Index:
        return {{u"kind"_s, u"index"_s}, {u"index"_s, frame.frameIndex()}};
    case FrameRef::Kind::Name:
        return {{u"kind"_s, u"name"_s}, {u"name"_s, frame.name()}};
    }
    return {};
}

DomCall::DomCall(const FrameRef &frame, const QString &op) : m_frame(frame)
{
    m_args.insert(u"frame"_s, frameArgument(frame));
    m_args.insert(u"op"_s, op);
}

DomCall &DomCall::arg(const QString &key, const QJsonValue &value)
{
    m_args.insert(key, value);
    return *this;
}

bool DomCall::needsPageScript() const
{
    const QString op = m_args.value(u"op"_s).toString();
    return op == u"readVariable" || op == u"copyVariable" || op == u"call";
}

QString DomCall::argumentText() const
{
    QString json = QString::fromUtf8(QJsonDocument(m_args).toJson(QJsonDocument::Compact));
    // JSON allows these two raw in strings; older script parsers took them for line ends.
    json.replace(QChar(0x2028), u"\\u2028"_s).replace(QChar(0x2029), u"\\u2029"_s);
    return json;
}

QString DomCall::script() const
{
    return function() + u"("_s + argumentText() + u")"_s;
}

namespace {

const QString kNotInstalled = u"__vatrelCall is not installed"_s;

} // namespace

QString DomCall::installedScript() const
{
    // A few hundred characters instead of the whole function with every call.
    return u"typeof __vatrelCall === 'function' ? __vatrelCall("_s + argumentText() + u") : '"_s +
           kNotInstalled + u"'"_s;
}

bool DomCall::isNotInstalled(const QVariant &answer)
{
    return answer.typeId() == QMetaType::QString && answer.toString() == kNotInstalled;
}

QString DomCall::isolatedScript() const
{
    return script();
}

DomResult<QVariant> DomCall::result(const QVariant &answer) const
{
    const QVariantMap map = answer.toMap();
    if (map.isEmpty()) // no answer: the page went away or has no document
        return DomResult<QVariant>::failure(DomError::notLoaded(m_frame));
    if (map.value(u"ok"_s).toBool())
        return DomResult<QVariant>::success(map.value(u"value"_s));

    const QString kind = map.value(u"kind"_s).toString();
    const QString detail = map.value(u"detail"_s).toString();
    const auto text = [this](const char16_t *key) {
        return m_args.value(QString::fromUtf16(key)).toString();
    };
    QString error;
    if (kind == u"frame")
        error = DomError::frameMissing(m_frame);
    else if (kind == u"notLoaded")
        error = DomError::notLoaded(m_frame);
    else if (kind == u"form")
        error = DomError::formMissing(m_frame, text(u"form"));
    else if (kind == u"field")
        error = DomError::fieldMissing(m_frame, text(u"form"), text(u"field"));
    else if (kind == u"element")
        error = DomError::elementMissing(m_frame, m_args.value(u"form"_s).toInt(),
                                         m_args.value(u"index"_s).toInt());
    else if (kind == u"function")
        error = DomError::functionMissing(m_frame, text(u"name"));
    else if (kind == u"variable")
        error = DomError::variableMissing(m_frame, m_args.contains(u"from"_s) ? text(u"from")
                                                                              : text(u"name"));
    else
        error = DomError::scriptError(m_frame, detail);
    return DomResult<QVariant>::failure(error);
}
