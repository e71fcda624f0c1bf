#pragma once
// What the benchmarks share: the process's memory, timing a piece of work, timing the sqlite3
// command-line shell on the same file for comparison, and the sizes a benchmark runs at.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// The fastest of several runs of the same work (a busy machine slows single runs by much
// more than the work itself varies). Each side of a ratio is taken the same way.
inline double bestMs(int runs, const std::function<double()> &run) {
    double best = -1;
    for (int i = 0; i < std::max(1, runs); ++i) {
        const double ms = run();
        if (ms < 0) return ms;
        if (best < 0 || ms < best) best = ms;
    }
    return best;
}

// Keeps the faster of a figure and another run's (a negative run did not run; a negative
// figure has none yet), for sides that take turns run by run.
inline void keepBest(double &best, double ms) {
    if (ms >= 0 && (best < 0 || ms < best)) best = ms;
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

// Milliseconds the statements of the script take inside one sqlite3 shell, by its own timer
// (".timer on"; the shell's start-up and the reading of the script are not counted; rows go to
// /dev/null), or -1 when it cannot run or fails. The timer shows real time in whole
// milliseconds and processor time in microseconds: each statement counts with the larger, so
// that a thousand short statements do not add up to nothing.
inline double shellTimerMs(const QString &file, const QByteArray &script) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file});
    if (!p.waitForStarted()) return -1;
    p.write(".output /dev/null\n.timer on\n" + script);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    static const QRegularExpression runTime(
        QStringLiteral(R"(Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+))"));
    double seconds = 0;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = runTime.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        seconds +=
            std::max(m.captured(1).toDouble(), m.captured(2).toDouble() + m.captured(3).toDouble());
    }
    return seconds * 1000.0;
}

// For a script whose work lies in dot-commands the shell's timer does not count (".import"):
// milliseconds of the whole shell run less those of an empty one on the same file (its start-up),
// each the best of two runs, or -1 when it cannot run or fails.
inline double shellRunMs(const QString &file, const QByteArray &script) {
    double run = -1, start = -1;
    for (int i = 0; i < 2; ++i) {
        const double s = shellMs(file, QByteArray());
        if (s >= 0 && (start < 0 || s < start)) start = s;
    }
    run = shellMs(file, script);
    return run < 0 || start < 0 ? -1 : std::max(0.0, run - start);
}

// One line of figures: ours beside the shell's, as a ratio.
inline void report(const char *what, double ours, double shell) {
    if (shell > 0)
        std::printf("  %-40s %10.1f ms   sqlite3 %10.1f ms   ratio %5.2f\n", what, ours, shell,
                    ours / shell);
    else
        std::printf("  %-40s %10.1f ms\n", what, ours);
}

// A shell figure of other work, shown for reference beside a line of report(): no ratio.
inline void reportReference(const char *what, double shell) {
    std::printf("  %-40s %13s   sqlite3 %10.1f ms   (for reference)\n", what, "", shell);
}

inline void reportPeakMemory() {
    std::printf("  peak memory %ld kB\n", statusKb("VmHWM"));
}

// With a size as first argument, runs(size) once. Without, runs this program again for 10,000,
// 100,000 and 1,000,000 rows, one process each so that each peak memory is its own.
inline int runSizes(int argc, char **argv, const std::function<int(int)> &run) {
    if (argc > 1) return run(std::atoi(argv[1]));
    int failed = 0;
    for (const char *size : {"10000", "100000", "1000000"}) {
        std::fflush(stdout);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(size)});
        p.waitForFinished(-1);
        failed |= p.exitCode();
    }
    return failed;
}

} // namespace bench
