// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The online list parser against two floors of any reading of the same page: counting the
// records' "w('" in the page's windows-1251 bytes as the game sends them (memchr and
// std::string_view::find), and the same count in the program's own text (QString). All over
// one 500-record page of records as the game writes them, in turn, many times; prints the
// medians per record and the ratios.
// Usage: bench-online-list [repetitions]
#include "base/Windows1251.h"
#include "chat/OnlineListParser.h"

#include "BenchFigure.h"
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <string_view>

using namespace Qt::Literals::StringLiterals;
using BenchTiming::median;

namespace {

// A full online list: nicks of 3 to 20 characters, Latin and Cyrillic, every alignment, levels
// 0..21, one player in four injured with the game's injury text.
QString onlinePage()
{
    static const QString alignments[] = {u"0"_s, u"1"_s,    u"1.75"_s, u"2"_s,
                                         u"3"_s, u"3.01"_s, u"7"_s};
    static const QString injuries[] = {u"легкая травма"_s, u"средняя травма"_s,
                                       u"тяжелая травма"_s};
    QString page = u"<html><head><script>\nvar online = 1;\n"_s;
    for (int i = 0; i < MaxOnlineEntries; ++i) {
        const QString nick =
            (i % 2 ? u"Воин_"_s : u"Player-"_s) + QString::number(i * 7919) + QString(i % 9, u'x');
        const bool injured = i % 4 == 0;
        page += u"w('%1','%2','%3','','%4',0,%5,'%6');\n"_s.arg(
            nick, QString::number(100000 + i * 37).rightJustified(8, u'0'),
            alignments[i % std::size(alignments)], QString::number(i % 22),
            injured ? u"1"_s : u"0"_s, injured ? injuries[i % std::size(injuries)] : QString());
    }
    return page + u"</script></head><body></body></html>\n"_s;
}

qsizetype countRecords(QStringView page)
{
    qsizetype count = 0;
    for (qsizetype at = page.indexOf(u"w('"); at >= 0; at = page.indexOf(u"w('", at + 3))
        ++count;
    return count;
}

// The byte floor: std::string_view::find, which looks for the first byte with memchr.
qsizetype countRecords(std::string_view page)
{
    qsizetype count = 0;
    for (size_t at = page.find("w('"); at != std::string_view::npos; at = page.find("w('", at + 3))
        ++count;
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTextStream out(stdout);

    const QString page = onlinePage();
    const QByteArray bytes = Windows1251::encode(page);
    const std::string_view byteView(bytes.constData(), size_t(bytes.size()));
    const ParsedOnlineList check = parseOnlineList(page);
    if (!check.ok() || check.entries.size() != MaxOnlineEntries ||
        countRecords(QStringView(page)) != MaxOnlineEntries ||
        countRecords(byteView) != MaxOnlineEntries) {
        out << "the page does not read as " << MaxOnlineEntries << " records: " << check.error
            << Qt::endl;
        return 1;
    }

    QList<double> parse, scan, byteScan;
    qsizetype sink = 0; // keeps both loops from being optimized away
    for (int i = 0; i < repetitions + 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        sink += parseOnlineList(page).entries.size();
        const double parsed = double(timer.nsecsElapsed());

        timer.start();
        sink += countRecords(QStringView(page));
        const double scanned = double(timer.nsecsElapsed());

        timer.start();
        sink += countRecords(byteView);
        const double bytesScanned = double(timer.nsecsElapsed());
        if (i >= 50) { // warm-up: caches and the allocator
            parse.append(parsed / MaxOnlineEntries);
            scan.append(scanned / MaxOnlineEntries);
            byteScan.append(bytesScanned / MaxOnlineEntries);
        }
    }

    out.setRealNumberPrecision(1);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "Online list of " << MaxOnlineEntries << " records, " << page.size()
        << " characters, median of " << repetitions << ": parseOnlineList " << median(parse)
        << " ns/record, QString scan for \"w('\" " << median(scan)
        << " ns/record, windows-1251 byte scan " << median(byteScan) << " ns/record";
    out.setRealNumberPrecision(2);
    out << ", ratio to QString scan " << median(parse) / median(scan) << ", ratio to byte scan "
        << median(parse) / median(byteScan) << Qt::endl;

    using BenchFigure::number;
    const QString parsed = number(median(parse), 1) + u" ns/rec"_s;
    BenchFigure::print(out, u"ParseOnlineList / windows-1251 byte scan"_s, parsed,
                       number(median(byteScan), 1) + u" ns/rec"_s, median(parse) / median(byteScan),
                       u"-"_s, "-");
    BenchFigure::print(out, u"ParseOnlineList / QString scan"_s, parsed,
                       number(median(scan), 1) + u" ns/rec"_s, median(parse) / median(scan), u"-"_s,
                       "-");
    return sink == 0 ? 1 : 0;
}
