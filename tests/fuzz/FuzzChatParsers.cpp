// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chat parsers (and the nicks a chat line addresses) over arbitrary page text, read both as
// UTF-8 and as windows-1251: none may read past its input, the online list must read as a plain
// copy-and-delete reading of the same records does, and a chat line must be its sender, its
// recipients' prefixes and its message, in that order, every prefix at its start read.
#include "base/Windows1251.h"
#include "chat/ChatLineParser.h"
#include "chat/HiddenReply.h"
#include "chat/OnlineListParser.h"
#include "chat/PrivatePrefix.h"
#include "extrawindows/BracketedNicks.h"
#include "mercenaries/FightLine.h"

#include "FuzzCheck.h"

#include <QRegularExpression>

#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace {

// The online list read the slow way, on copies with 1-based positions; 0 means not found.
struct SlowList {
    QList<OnlineEntry> entries;
    bool ok = true;
};

qsizetype pos(QStringView needle, const QString &t, qsizetype from)
{
    if (from > t.size())
        return 0;
    const qsizetype at = t.indexOf(needle, from - 1);
    return at < 0 ? 0 : at + 1;
}

// From `from` up to the quote at `quote`, or to the end when there is none.
QString field(const QString &t, qsizetype from, qsizetype quote)
{
    return quote ? t.mid(from - 1, quote - from) : t.mid(from - 1);
}

bool slowLevel(const QString &text, int *level)
{
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(u"([+-]?)0*([0-9]+)"_s));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || m.captured(2).size() > 3)
        return false;
    *level = m.captured(2).toInt();
    return *level <= 255 && (m.captured(1) != u"-"_s || *level == 0);
}

SlowList slowParse(QStringView text)
{
    SlowList list;
    QString t = text.toString();
    while (list.entries.size() < MaxOnlineEntries) {
        const qsizetype p = pos(u"w('", t, 1);
        if (p == 0)
            break;
        const qsizetype q1 = pos(u"'", t, p + 3);
        const QString name = field(t, p + 3, q1);
        const qsizetype qa = pos(u"'", t, q1 + 14);
        const QString alignment = field(t, q1 + 14, qa);
        const qsizetype q2 = qa ? qa : q1;
        const qsizetype comma = pos(u",", t, q2 + 2);
        const qsizetype c = comma ? comma : q2;
        const qsizetype ql = pos(u"'", t, c + 2);
        int level = 0;
        if (!slowLevel(field(t, c + 2, ql), &level))
            return {{}, false};
        const qsizetype q4 = ql ? ql : c;
        if (t.size() < q4 + 4)
            return {{}, false};
        list.entries.append(
            OnlineEntry{name.left(40), quint8(level), t[q4 + 3] != u'0', alignment.left(6)});
        t.remove(0, q4);
    }
    return list;
}

void checkOnlineList(QStringView text)
{
    const ParsedOnlineList list = parseOnlineList(text);
    check(list.entries.size() <= MaxOnlineEntries);
    check(list.ok() || list.entries.isEmpty());
    const SlowList slow = slowParse(text);
    check(list.ok() == slow.ok);
    check(list.entries == slow.entries);
    // A prefix whose reading stops short of its end reads as the whole text: the program reads
    // long lists from the part before their 501st record. Cuts at every tenth position.
    for (qsizetype cut = 0; cut < text.size(); cut += 1 + text.size() / 10) {
        const ParsedOnlineList part = parseOnlineList(text.first(cut));
        check(part.reachedEnd || (part.error == list.error && part.entries == list.entries));
    }
}

void checkHiddenReply(QStringView html)
{
    const HiddenReply reply = parseHiddenReply(html);
    check(reply.slidArgument.size() <= 8 && !reply.slidArgument.contains(u')'));
    check(reply.callSlid || reply.slidArgument.isEmpty());
    check(reply.callSlid == html.contains(u"top.slid") || !reply.callAm);
    check(reply.callAm || reply.message.isEmpty());
    check(html.contains(u".am(") || reply.message.isEmpty());
    check(reply.message.size() <= html.size());
}

void checkFightLine(QStringView line)
{
    const FightSides sides = splitFightLine(line);
    check(sides.left == u"Null"_s || line.startsWith(sides.left));
    check(sides.right == u"Null"_s || (line.contains(sides.right) && sides.right.endsWith(u'»')));
    for (const QStringView side : {QStringView(sides.left), QStringView(sides.right), line}) {
        const QString command = buildPrivateCommand(side, u"!"_s);
        check(side == u"Null"_s ? command == u"Неизвестная строка."_s : command.endsWith(u'!'));
        check(command.size() <= 11 * side.size() + 1);
    }
}

void checkBracketedNicks(QStringView text)
{
    const QStringList nicks = BracketedNicks::find(text);
    check(nicks.size() <= text.count(u']'));
    qsizetype from = 0;
    for (const QString &nick : nicks) {
        // Each one stands in the text in its brackets, after the one before it.
        check(!nick.contains(u']'));
        const qsizetype at = text.indexOf(u'[' + nick + u']', from);
        check(at >= from);
        from = at + nick.size() + 2;
    }
}

// A nick as the chat line parser takes one, written apart from its code: no brackets, no blank
// at either end, 1 to MaxNickLength characters.
bool isNick(QStringView nick)
{
    if (nick.isEmpty() || nick.size() > ChatLineParser::MaxNickLength)
        return false;
    if (nick.front().isSpace() || nick.back().isSpace())
        return false;
    return !nick.contains(u'[') && !nick.contains(u']');
}

// Walks the recipients' prefixes from `at` as they must stand in `text`, each "private [nick]"
// with at most one blank after it; gives where the last one ends.
qsizetype afterPrefixes(QStringView text, qsizetype at, const QStringList &recipients)
{
    for (const QString &nick : recipients) {
        check(isNick(nick));
        const QString prefix = privatePrefixOpening() + nick + u']';
        check(text.sliced(at).startsWith(prefix));
        at += prefix.size();
        if (at < text.size() && text[at] == u' ')
            ++at;
    }
    return at;
}

void checkOutgoing(const QString &text)
{
    const ParsedChatLine sent = ChatLineParser::parseOutgoing(text);
    check(sent.sender.isEmpty());
    check(sent.isPrivate == !sent.recipients.isEmpty());
    check(text.sliced(afterPrefixes(text, 0, sent.recipients)) == sent.message);
    // Every prefix at the start was read: none is left at the message's start.
    check(ChatLineParser::parseOutgoing(sent.message).recipients.isEmpty());

    // Written again with the program's own prefixes, it reads the same, sent or received.
    QString written;
    for (const QString &nick : sent.recipients)
        written += privatePrefix(nick);
    written += sent.message;
    const ParsedChatLine again = ChatLineParser::parseOutgoing(written);
    check(again.recipients == sent.recipients && again.message == sent.message);
    if (sent.isPrivate) {
        const ParsedChatLine received = ChatLineParser::parse(u"[Bob] "_s + written);
        check(received.isPrivate && received.sender == u"Bob"_s);
        check(received.recipients == sent.recipients && received.message == sent.message);
    }
}

void checkChatLine(QStringView view)
{
    const QString line = view.toString();
    const ParsedChatLine parsed = ChatLineParser::parse(line);
    check(parsed.isPrivate == !parsed.recipients.isEmpty());
    if (parsed.isPrivate) {
        // "[sender] ", the prefixes, the message: the rest read as a line sent reads the same.
        check(isNick(parsed.sender));
        const QString head = u'[' + parsed.sender + u"] "_s;
        check(line.startsWith(head));
        check(line.sliced(afterPrefixes(line, head.size(), parsed.recipients)) == parsed.message);
        const ParsedChatLine rest = ChatLineParser::parseOutgoing(line.sliced(head.size()));
        check(rest.recipients == parsed.recipients && rest.message == parsed.message);
    } else if (!parsed.sender.isEmpty()) {
        // "sender: message", the nick ending at the first ": ".
        check(isNick(parsed.sender) && !parsed.sender.contains(u": "_s));
        check(line == parsed.sender + u": "_s + parsed.message);
    } else {
        // The game's own line, whole: it is neither form.
        check(parsed.message == line);
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u"] "_s);
            check(close < 0 || !isNick(QStringView(line).sliced(1, close - 1)) ||
                  ChatLineParser::parseOutgoing(line.sliced(close + 2)).recipients.isEmpty());
        } else {
            const qsizetype colon = line.indexOf(u": "_s);
            check(colon < 0 || !isNick(QStringView(line).first(colon)));
        }
    }
    checkOutgoing(line);
}

void checkAll(QStringView text)
{
    checkOnlineList(text);
    checkHiddenReply(text);
    checkFightLine(text);
    checkBracketedNicks(text);
    checkChatLine(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Exact copies, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString utf8 = QString::fromUtf8(bytes);
    checkAll(QStringView(utf8.constData(), utf8.size()));
    const QString cp1251 = Windows1251::decode(bytes);
    checkAll(QStringView(cp1251.constData(), cp1251.size()));
    return 0;
}
