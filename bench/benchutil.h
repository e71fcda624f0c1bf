#pragma once
// What the benchmarks share: the process's memory, timing a piece of work, and timing the
// sqlite3 command-line shell on the same file for comparison.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <functional>

namespace bench {

// Kilobytes of a field of /proc/self/status ("VmRSS", "VmHWM"), or -1.
inline long statusKb(const char *field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QByteArray name(field);
    if (!name.endsWith(':')) name += ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    return -1;
}

inline double timeMs(const std::function<void()> &work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Milliseconds the sqlite3 shell takes to run the script (read from standard input, output
// thrown away) on the file, or -1 when it cannot run or fails.
inline double shellMs(const QString &file, const QByteArray &script) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {file});
    if (!p.waitForStarted()) return -1;
    p.write(script);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

} // namespace bench
