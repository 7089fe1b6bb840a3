#pragma once
// The processor time of a PostgreSQL server started by pg_ctl (not a child of ours), read from
// /proc: the postmaster's own time and that of the children it has reaped (its backends, one per
// connection, which end with the connection), plus the own and reaped time of every child still
// alive (the background processes, and a backend not reaped yet). The sum only grows, so the
// difference of two readings is the work the whole server did in between.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QThread>

#include <unistd.h>

#include <optional>

namespace ServerProcessorTime {

struct ProcessTimes {
    qint64 parent = 0;
    qint64 ticks = 0;   // utime + stime + cutime + cstime
};

// Fields 4 (ppid) and 14 to 17 (utime, stime, cutime, cstime) of /proc/PID/stat; the command name
// in field 2 may hold spaces and parentheses, so the fields are counted after its last ')'.
inline std::optional<ProcessTimes> readStat(const QString& pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');   // fields[0] is field 3 (state)
    if (fields.size() < 15)
        return std::nullopt;
    ProcessTimes times;
    times.parent = fields.at(1).toLongLong();
    for (int field = 14; field <= 17; ++field)
        times.ticks += fields.at(field - 3).toLongLong();
    return times;
}

// The postmaster of the cluster in `dataFolder`: the first line of its postmaster.pid.
inline QString postmasterOf(const QString& dataFolder)
{
    QFile file(QDir(dataFolder).filePath(QStringLiteral("postmaster.pid")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine()).trimmed();
}

// The children of `postmaster` alive (or not reaped) now.
inline QSet<QString> childrenOf(const QString& postmaster)
{
    QSet<QString> children;
    const qint64 parent = postmaster.toLongLong();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!entry.front().isDigit())
            continue;
        const std::optional<ProcessTimes> times = readStat(entry);
        if (times && times->parent == parent)
            children.insert(entry);
    }
    return children;
}

// The whole server's processor time so far, in seconds (nullopt when the postmaster is gone).
inline std::optional<double> seconds(const QString& postmaster)
{
    const std::optional<ProcessTimes> own = readStat(postmaster);
    if (!own)
        return std::nullopt;
    qint64 ticks = own->ticks;
    // A child reaped while this is read is counted in neither place; the caller reads between runs,
    // after the run's own backends were reaped (waitForNewChildren).
    for (const QString& child : childrenOf(postmaster))
        if (const std::optional<ProcessTimes> times = readStat(child))
            ticks += times->ticks;
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// Waits (up to `limitMs`) until every child of the postmaster not in `before` has ended and been
// reaped, so that a backend's last work (its exit after the client left) is in the next reading.
inline void waitForNewChildren(const QString& postmaster, const QSet<QString>& before, int limitMs = 2000)
{
    for (int waited = 0; waited < limitMs; ++waited) {
        bool newOne = false;
        for (const QString& child : childrenOf(postmaster))
            newOne = newOne || !before.contains(child);
        if (!newOne)
            return;
        QThread::msleep(1);
    }
}

}
