// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ProcessTree.h"

#include <QDir>
#include <QFile>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray readProc(qint64 pid, const char *name)
{
    QFile file(u"/proc/%1/"_s.arg(pid) + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sum of the `fields` of smaps_rollup over `pids`, in KiB.
qint64 rollupKiB(const QList<qint64> &pids, const QList<QByteArray> &fields)
{
    qint64 total = 0;
    for (qint64 pid : pids) {
        for (const QByteArray &line : readProc(pid, "smaps_rollup").split('\n')) {
            for (const QByteArray &field : fields) {
                if (line.startsWith(field))
                    total += line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
            }
        }
    }
    return total;
}

} // namespace

QList<qint64> ProcessTree::descendants(qint64 root)
{
    QHash<qint64, QList<qint64>> children;
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        // "pid (comm) state ppid ...": comm may hold blanks and parentheses.
        const QByteArray stat = readProc(pid, "stat");
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] != "Z" && fields[0] != "X")
            children[fields[1].toLongLong()].append(pid);
    }
    QList<qint64> found;
    QList<qint64> pending = children.value(root);
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        found.append(pid);
        pending.append(children.value(pid));
    }
    return found;
}

int ProcessTree::renderers(const QList<qint64> &pids)
{
    // A renderer forked by Chromium's zygote keeps the zygote's command line: it is told by its
    // parent, a zygote, and not by its own arguments.
    const auto zygote = [](qint64 pid) {
        return readProc(pid, "cmdline").split('\0').contains("--type=zygote");
    };
    int count = 0;
    for (qint64 pid : pids) {
        const QByteArray stat = readProc(pid, "stat");
        const qint64 parent = stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
        count += readProc(pid, "cmdline").split('\0').contains("--type=renderer") ||
                 (zygote(pid) && zygote(parent));
    }
    return count;
}

qint64 ProcessTree::pssKiB(const QList<qint64> &pids)
{
    return rollupKiB(pids, {"Pss:"});
}

qint64 ProcessTree::privateKiB(const QList<qint64> &pids)
{
    return rollupKiB(pids, {"Pss_Anon:", "Pss_Shmem:"});
}

qint64 ProcessTree::cpuTicks(const QList<qint64> &pids)
{
    qint64 total = 0;
    for (qint64 pid : pids) {
        // "pid (comm) state ppid ... utime stime": fields 14 and 15, counted from 1.
        const QByteArray stat = readProc(pid, "stat");
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() >= 13)
            total += fields[11].toLongLong() + fields[12].toLongLong();
    }
    return total;
}
