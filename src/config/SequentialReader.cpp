// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/SequentialReader.h"

#include "config/Windows1251.h"

#include <QByteArrayView>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr int kMaxNumberLength = 32;

bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A signed 32-bit number: an optional sign, then decimal digits or "$" and hexadecimal digits.
// Hexadecimal takes all 32 bits ("$FFFFFFFF" is -1), as the old reader did.
bool parseNumber(QByteArrayView token, int *value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < token.size() && token[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == token.size())
        return false;
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    qint64 magnitude = 0;
    for (; i < token.size(); ++i) {
        const int digit = digitValue(token[i]);
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return false;
    }
    // Conversion to int is modular (C++20), so the sign of a 32-bit hexadecimal value holds.
    const qint64 bits = base == 16 ? qint64(qint32(quint32(magnitude))) : magnitude;
    *value = static_cast<int>(negative ? -bits : bits);
    return true;
}

} // namespace

SequentialReader::SequentialReader(QByteArray bytes) : m_bytes(std::move(bytes))
{
    const qsizetype stop = m_bytes.indexOf(kEndOfFile);
    m_end = stop < 0 ? m_bytes.size() : stop;
}

bool SequentialReader::atEnd() const
{
    return m_pos >= m_end;
}

QByteArrayView SequentialReader::takeLine()
{
    const qsizetype start = m_pos;
    while (m_pos < m_end && peek() != kCr)
        ++m_pos;
    const QByteArrayView line = QByteArrayView(m_bytes).sliced(start, m_pos - start);
    if (m_pos < m_end) {
        ++m_pos; // the CR
        if (m_pos < m_end && peek() == kLf)
            ++m_pos;
    }
    return line;
}

QString SequentialReader::readLine()
{
    return Windows1251::decode(takeLine());
}

Result<int> SequentialReader::readNumber()
{
    while (m_pos < m_end && isBlankOrControl(peek()))
        ++m_pos;
    if (atEnd())
        return Result<int>::success(0);
    const qsizetype start = m_pos;
    while (m_pos < m_end && m_pos - start < kMaxNumberLength && !isBlankOrControl(peek()))
        ++m_pos;
    const QByteArray token = m_bytes.sliced(start, m_pos - start);
    int value = 0;
    if (!parseNumber(token, &value))
        return Result<int>::failure(u"«%1» — не число"_s.arg(Windows1251::decode(token)));
    takeLine(); // the rest of the number's line
    return Result<int>::success(value);
}
