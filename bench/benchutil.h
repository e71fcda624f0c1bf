#pragma once
// What the benchmarks share: the process's memory, timing a piece of work, timing the sqlite3
// command-line shell on the same file for comparison, and the sizes a benchmark runs at.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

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

// Each side's fastest of `runs` runs, the two taking turns, so that a busy machine weighs on
// both alike: {ours, the shell's}.
inline std::pair<double, double> bestInTurns(int runs, const std::function<double()> &ours,
                                             const std::function<double()> &shell) {
    double o = -1, s = -1;
    for (int i = 0; i < std::max(1, runs); ++i) {
        keepBest(o, ours());
        keepBest(s, shell());
    }
    return {o, s};
}

// Set once an anchor could not run, failed, or printed warnings: the benchmark then fails, as
// its ratios compare against other work than ours.
inline bool &anchorBroken() {
    static bool broken = false;
    return broken;
}

// Milliseconds the sqlite3 shell process takes from its start to its end running the script
// (read from standard input; rows written to /dev/null unless the script sends them elsewhere),
// or -1 when it cannot run, fails, or says anything on its error channel (a warning such as
// "extras ignored" means it did other work than ours).
inline double shellMs(const QString &file, const QByteArray &script) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file});
    if (!p.waitForStarted()) {
        anchorBroken() = true;
        return -1;
    }
    p.write(script);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const QByteArray errors = p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !errors.isEmpty()) {
        std::fprintf(stderr, "sqlite3 (the anchor is broken): %.400s\n", errors.constData());
        anchorBroken() = true;
        return -1;
    }
    return ms;
}

// The shell's time for the script, as a whole: the process's total less that of an empty run on
// the same file (its start-up, the best of two), or -1 as shellMs. One figure for the whole
// batch, so a thousand short statements count as long as the shell really took for them.
inline double shellRunMs(const QString &file, const QByteArray &script) {
    double start = -1;
    for (int i = 0; i < 2; ++i) {
        const double s = shellMs(file, QByteArray());
        if (s >= 0 && (start < 0 || s < start)) start = s;
    }
    const double run = shellMs(file, script);
    return run < 0 || start < 0 ? -1 : std::max(0.0, run - start);
}

// The same with the rows of the script's statements thrown away (".output /dev/null").
inline double shellTimerMs(const QString &file, const QByteArray &script) {
    return shellRunMs(file, ".output /dev/null\n" + script);
}

// The shell's own `.timer` for the script's statements (rows thrown away): the real times it
// prints, added up; -1 as shellMs. The shell's start-up and its reading of the script are not
// in it, nor untimedFirst, run before it in the same process.
inline double shellOwnTimerMs(const QString &file, const QByteArray &script,
                              const QByteArray &untimedFirst = QByteArray()) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file});
    if (!p.waitForStarted()) {
        anchorBroken() = true;
        return -1;
    }
    p.write(".output /dev/null\n" + untimedFirst + ".timer on\n" + script);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QByteArray errors = p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !errors.isEmpty()) {
        std::fprintf(stderr, "sqlite3 (the anchor is broken): %.400s\n", errors.constData());
        anchorBroken() = true;
        return -1;
    }
    double seconds = 0;
    int timed = 0;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        // "Run Time: real 0.012 user 0.010000 sys 0.001000"
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 4 && words[0] == "Run" && words[2] == "real") {
            seconds += words[3].toDouble();
            ++timed;
        }
    }
    if (timed == 0) {
        std::fprintf(stderr, "sqlite3 (the anchor is broken): no timer lines\n");
        anchorBroken() = true;
        return -1;
    }
    return seconds * 1000.0;
}

// How many times a warm figure's work runs back to back, their mean counting: the shell runs
// its script so many times in one process (shellOwnTimerWarmMs), and ours runs as many times one
// after another (warmMeanMs), so that neither side finds its caches warmer than the other.
constexpr int kWarmTimes = 5;

// The mean of kWarmTimes runs of the work one after another, each after `before` (untimed).
inline double warmMeanMs(const std::function<void()> &before, const std::function<void()> &work) {
    double sum = 0;
    for (int i = 0; i < kWarmTimes; ++i) {
        before();
        sum += timeMs(work);
    }
    return sum / kWarmTimes;
}

// The shell's own `.timer` for the script run again in the same process after an untimed first
// run (after setup, run once): its page cache then holds what the first run read, as the
// program's does for every run after its first (its connection stays open between runs). The
// timer shows whole milliseconds, so the script runs `times` times timed and the mean counts.
inline double shellOwnTimerWarmMs(const QString &file, const QByteArray &script,
                                  const QByteArray &setup = QByteArray(), int times = kWarmTimes) {
    const double ms = shellOwnTimerMs(file, script.repeated(times), setup + script);
    return ms < 0 ? ms : ms / times;
}

// The same after one run of the script that warms the shell, for work of ours that was warmed
// by a run before the one that counts.
inline double shellWarmedMs(const QString &file, const QByteArray &script) {
    if (shellTimerMs(file, script) < 0) return -1;
    return shellTimerMs(file, script);
}

// A statement of the program ("SELECT * FROM …") narrowed to the columns the program reads of
// its rows, so that the shell produces and prints no more than we read.
inline QByteArray selecting(const QByteArray &statement, const QByteArray &columns) {
    QByteArray s = statement.trimmed();
    if (s.left(9).toUpper() == "SELECT * ") s = "SELECT " + columns + " " + s.mid(9);
    return s;
}

// The count of a statement's rows that a report takes before it reads them (its wait bar and
// the data layer's row count need the total first), as the program takes it: over the rows
// the statement selects, in no order, for the shell to run before the statement itself.
inline QByteArray counting(const QByteArray &statement) {
    QByteArray s = statement.trimmed();
    const qsizetype order = s.toUpper().lastIndexOf(" ORDER BY ");
    if (order > 0 && s.indexOf(')', order) < 0) s.truncate(order);
    return "SELECT count(*) FROM (" + s + ");\n";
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

// Starts the peak memory (VmHWM) afresh at the memory in use now.
inline void resetPeakMemory() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

inline void reportPeakMemory() {
    std::printf("  peak memory %ld kB\n", statusKb("VmHWM"));
}

// The peak beside the memory in use before the report (startKb, VmRSS) and the report's text as
// held in memory (two bytes a character): how far the report's own memory follows its text.
inline void reportPeakMemory(long peakKb, long startKb, long long characters) {
    const double textKb = double(characters) * 2 / 1024;
    const long above = std::max(0L, peakKb - startKb); // the counters lag by a few pages
    std::printf("  peak memory %ld kB, %ld kB above the start: %.2f x the text's %.0f kB\n", peakKb,
                above, textKb > 0 ? double(above) / textKb : 0.0, textKb);
}

// With a size as first argument, runs(size) once. Without, runs this program again for 10,000,
// 100,000 and 1,000,000 rows, one process each so that each peak memory is its own.
inline int runSizes(int argc, char **argv, const std::function<int(int)> &run) {
    if (argc > 1) {
        const int failed = run(std::atoi(argv[1]));
        if (anchorBroken()) std::printf("  FAILED: an anchor printed warnings or errors\n");
        return failed | (anchorBroken() ? 1 : 0);
    }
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
