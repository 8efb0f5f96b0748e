// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The "key=value" files of the configuration directory over arbitrary bytes, each read from
// disk as the program reads it: window.ini must read as a slow reading of its lines does, load
// what it parses up to its size limit, write and read back what it read, and come onto the
// screens whatever it holds; journal.ini must read as a slow reading does and write and read
// back what it read, in the format the program writes. A file that cannot be used is reported
// on stderr: run it with -close_fd_mask=2.
#include "app/WindowPlacement.h"
#include "chatjournal/JournalSettingsFile.h"

#include "FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A directory of its own for the whole run, each file written anew for each input; in memory
// where there is such a file system, as every save syncs its file to the disk.
QString writtenFile(const QString &name, const QByteArray &bytes)
{
    static const QString base = QDir(u"/dev/shm"_s).exists() ? u"/dev/shm"_s : QDir::tempPath();
    static QTemporaryDir dir(base + u"/vatrel-fuzz-XXXXXX"_s);
    const QString path = dir.filePath(name);
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(bytes) == bytes.size());
    return path;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The blanks that a line and a value may have around them.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

QByteArray stripped(const QByteArray &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// A decimal number with an optional sign and nothing else, held to within ±2^40.
std::optional<qint64> slowNumber(const QByteArray &text)
{
    const bool sign = text.startsWith('+') || text.startsWith('-');
    const QByteArray digits = text.sliced(sign ? 1 : 0);
    if (digits.isEmpty())
        return std::nullopt;
    constexpr qint64 Far = qint64(1) << 40;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min(value * 10 + (c - '0'), Far);
    }
    return text.startsWith('-') ? -value : value;
}

std::optional<int> slowNumber(const QByteArray &text, int min, int max)
{
    const std::optional<qint64> value = slowNumber(text);
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return int(*value);
}

// window.ini the slow way: the last value of each key counts, a bad one as none.
std::optional<WindowPlacement> slowPlacement(const QByteArray &bytes)
{
    std::optional<int> x, y, width, height;
    std::optional<bool> maximized;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QByteArray line = stripped(raw);
        if (line.isEmpty() || (line.front() == '[' && line.back() == ']'))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            return std::nullopt;
        const QByteArray key = stripped(line.first(equals));
        const QByteArray value = stripped(line.sliced(equals + 1));
        if (key == "x")
            x = slowNumber(value, -32768, 32767);
        else if (key == "y")
            y = slowNumber(value, -32768, 32767);
        else if (key == "width")
            width = slowNumber(value, 1, 32767);
        else if (key == "height")
            height = slowNumber(value, 1, 32767);
        else if (key == "maximized" && value != "true" && value != "false")
            return std::nullopt;
        else if (key == "maximized")
            maximized = value == "true";
    }
    if (!x || !y || !width || !height || !maximized)
        return std::nullopt;
    return WindowPlacement{QRect(*x, *y, *width, *height), *maximized};
}

qint64 area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// A placement read, against layouts of screens that do not overlap, the primary first: it stays
// where it lies wholly on them, else it comes wholly onto the screen that held most of it.
void checkOnScreens(const WindowPlacement &placement)
{
    constexpr int TitleBar = 30;
    static const QList<QList<QRect>> layouts = {
        {QRect(0, 0, 1920, 1040)},
        {QRect(0, 0, 1366, 728), QRect(1366, -200, 1024, 1280)},
        {QRect(0, 0, 800, 600), QRect(-1280, 0, 1280, 1024), QRect(800, 0, 1920, 1080)},
    };
    const QRect framed = placement.geometry.adjusted(0, -TitleBar, 0, 0);
    for (const QList<QRect> &screens : layouts) {
        const WindowPlacement placed = placement.onScreens(screens, TitleBar);
        check(placed.maximized == placement.maximized);
        qint64 onScreens = 0;
        qint64 most = 0;
        for (const QRect &screen : screens) {
            onScreens += area(framed.intersected(screen));
            most = std::max(most, area(framed.intersected(screen)));
        }
        if (onScreens == area(framed)) {
            check(placed == placement);
            continue;
        }
        const QRect placedFramed = placed.geometry.adjusted(0, -TitleBar, 0, 0);
        const auto home = std::find_if(screens.cbegin(), screens.cend(), [&](const QRect &screen) {
            return area(framed.intersected(screen)) == most;
        });
        check(home->contains(placedFramed) && !placed.geometry.isEmpty());
    }
}

void checkWindowFile(const QByteArray &bytes)
{
    const std::optional<WindowPlacement> parsed = WindowPlacement::parse(bytes);
    check(parsed == slowPlacement(bytes));

    const QString path = writtenFile(QString::fromLatin1(WindowPlacement::FileName), bytes);
    // A file above 4 KiB was not written by the program: it is not read.
    check(WindowPlacement::load(path) == (bytes.size() <= 4096 ? parsed : std::nullopt));
    if (!parsed)
        return;
    check(WindowPlacement::parse(parsed->serialize()) == parsed);
    check(parsed->save(path).ok());
    check(fileBytes(path) == parsed->serialize());
    check(WindowPlacement::load(path) == parsed);
    checkOnScreens(*parsed);
}

// journal.ini the slow way: the last good value of each key counts, a bad one leaves it be.
JournalSettings slowJournalSettings(const QByteArray &bytes)
{
    JournalSettings settings;
    for (const QString &line : QString::fromUtf8(bytes).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.first(equals).trimmed();
        const QByteArray value = line.sliced(equals + 1).trimmed().toUtf8();
        const bool flag = value == "0" || value == "1";
        if (key == u"enabled"_s && flag)
            settings.enabled = value == "1";
        else if (key == u"notices"_s && flag)
            settings.notices = value == "1";
        // Days, any number of digits, brought into 0..3650.
        else if (const std::optional<qint64> days = slowNumber(value);
                 key == u"retention_days"_s && days)
            settings.retentionDays = int(std::clamp<qint64>(*days, 0, 3650));
    }
    return settings;
}

bool same(const JournalSettings &a, const JournalSettings &b)
{
    return a.enabled == b.enabled && a.retentionDays == b.retentionDays && a.notices == b.notices;
}

void checkJournalFile(const QByteArray &bytes)
{
    const QString path = writtenFile(JournalSettingsFile::fileName(), bytes);
    const Result<JournalSettings> read = JournalSettingsFile::read(path);
    check(read.ok());
    check(same(read.value(), slowJournalSettings(bytes)));

    const JournalSettings &settings = read.value();
    check(JournalSettingsFile::write(path, settings).ok());
    check(fileBytes(path) == "enabled=" + QByteArray::number(int(settings.enabled)) +
                                 "\nretention_days=" + QByteArray::number(settings.retentionDays) +
                                 "\nnotices=" + QByteArray::number(int(settings.notices)) + "\n");
    const Result<JournalSettings> again = JournalSettingsFile::read(path);
    check(again.ok() && same(again.value(), settings));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // An exact copy, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkWindowFile(bytes);
    checkJournalFile(bytes);
    return 0;
}
