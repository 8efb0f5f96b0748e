// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/SequentialReader.h"

#include "base/IntegerText.h"
#include "base/Windows1251.h"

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
    const std::optional<int> value = IntegerText::parse(QByteArrayView(token));
    if (!value)
        return Result<int>::failure(u"«%1» — не число"_s.arg(Windows1251::decode(token)));
    takeLine(); // the rest of the number's line
    return Result<int>::success(*value);
}
