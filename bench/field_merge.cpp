// A collection of changed field records as the collection form runs it: the change log read and
// parsed, the records announced to the engine, then each line's table opened and its
// record merged,
// over several module databases (the engine's backups, bound lookups, stamp checks and read-back
// included), beside the sqlite3 shell backing each file up and doing ATTACH + INSERT OR REPLACE
// of the same rows in one transaction on copies of the same files.
// Each size runs on one database (the headline: one process on each side, nothing side by side)
// and on four. Run by hand: field_merge [rows]   (without: 5,000, 20,000 and 80,000 rows, to show
// the cost grows with the rows).
#include "admin/changeline.h"
#include "admin/fieldmerge.h"
#include "benchutil.h"
#include "core/changelog.h"
#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const std::vector<int> kModules = {2, 5, 6, 10}; // INSPDTL, VIOLDATA, ORDINSP, CONBASE

void fill(const QString &path, const QString &table, int first, int rows, const QString &note,
          const QString &stamp) {
    db::createDatabase(path, "CREATE TABLE " + table +
                                 " (RECNO VARCHAR(10) COLLATE NOCASE UNIQUE, PERMIT VARCHAR(20), "
                                 "NOTE VARCHAR(40), INSPECTOR VARCHAR(20), AMOUNT INTEGER, "
                                 "CODE VARCHAR(4), TSTAMP DATETIME);");
    db::Connection c(path);
    db::Transaction t(c);
    for (int i = 0; i < rows; ++i)
        c.execute("INSERT INTO " + table + " VALUES (?,?,?,?,?,?,?)",
                  {QString::number(first + i), QStringLiteral("26-%1").arg(i), note,
                   QStringLiteral("SMITH"), i, QStringLiteral("01"), stamp});
    t.commit();
}

// Each side runs this many times on fresh copies, and counts with its best run: on a busy
// machine a single run says more about the neighbours than about the work.
constexpr int kRuns = 7;

// One collection of rows changed records over the databases of the modules given.
int run(int rows, const std::vector<int> &kModules) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kalvo-bench-XXXXXX"));
    const QString master = home.filePath("master"), local = home.filePath("local"),
                  field = home.filePath("field"), shell = home.filePath("shell");
    for (const QString &d : {master, field})
        QDir().mkpath(d);
    const int perModule = rows / int(std::size(kModules));
    for (int m : kModules) {
        const QString file = moduleDbFile(m), table = moduleTable(m);
        fill(master + '/' + file, table, 0, perModule, "master", "2026-01-01 10:00:00");
        fill(field + '/' + file, table, 0, perModule, "field", "2026-02-01 10:00:00");
    }
    // The field's change log: one line per changed record.
    const QString log = field + QStringLiteral("/changed.txt");
    {
        QFile out(log);
        if (!out.open(QIODevice::WriteOnly)) return 1;
        const QDateTime when(QDate(2026, 2, 1), QTime(10, 0));
        for (int m : kModules)
            for (int i = 0; i < perModule; ++i)
                out.write((ChangeLogLine(QString::number(m), QStringLiteral("RECNO"),
                                         QString::number(i).leftJustified(25), when) +
                           "\r\n")
                              .toUtf8());
    }
    // Fresh copies of the master's files for one side's run.
    const auto copies = [&](const QString &folder) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (int m : kModules)
            QFile::copy(master + '/' + moduleDbFile(m), folder + '/' + moduleDbFile(m));
    };
    std::printf("field merge, %d changed rows over %d database%s (best of %d runs)%s\n", rows,
                int(std::size(kModules)), kModules.size() == 1 ? "" : "s", kRuns,
                kModules.size() == 1 ? ": the headline, one process against one shell"
                                     : ", the shells side by side");
    double ours = -1, theirs = -1, opening = -1;
    for (int run = 0; run < kRuns; ++run) {
        copies(local);
        int merged = 0;
        double opened = 0;
        const double ms = bench::timeMs([&] {
            QFile in(log);
            if (!in.open(QIODevice::ReadOnly)) return;
            const std::vector<ChangeLine> lines = readChangeLog(in);
            FieldMerge merge(field, local);
            std::vector<FieldMerge::Request> requests;
            requests.reserve(lines.size());
            for (const ChangeLine &cl : lines)
                requests.push_back({cl.module, cl.keyField, cl.keyValue});
            merge.expect(std::move(requests));
            int last = -1;
            for (const ChangeLine &cl : lines) {
                bool usable = false;
                if (cl.module != last)
                    opened += bench::timeMs([&] { usable = merge.open(cl.module); });
                else
                    usable = merge.open(cl.module);
                last = cl.module;
                if (!usable) return;
                merged += merge.merge(cl.keyField, cl.keyValue) == mergestatus::kChanges;
            }
            merge.finish();
        });
        if (merged != perModule * int(std::size(kModules))) {
            std::fprintf(stderr, "only %d rows merged\n", merged);
            return 1;
        }
        if (ours < 0 || ms < ours) {
            ours = ms;
            opening = opened;
        }
        copies(shell);
        // The merge decides its modules side by side: so do the shells, one a module, all at
        // once; their time runs from the first start to the last end, less one's start-up.
        const double startUp = bench::shellMs(shell + '/' + moduleDbFile(kModules[0]), {});
        std::vector<std::unique_ptr<QProcess>> shells;
        QElapsedTimer wall;
        wall.start();
        for (int m : kModules) {
            const QString file = moduleDbFile(m), table = moduleTable(m);
            auto p = std::make_unique<QProcess>();
            p->setStandardOutputFile(QProcess::nullDevice());
            p->start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), shell + '/' + file});
            // A backup of the file first, as the merge keeps one of each database it changes.
            p->write((".backup main '" + shell + '/' + file + ".bak'\nATTACH '" + field + '/' +
                      file + "' AS r;\nBEGIN;\n" + "INSERT OR REPLACE INTO main." + table +
                      " SELECT * FROM r." + table + ";\nCOMMIT;\n")
                         .toUtf8());
            p->closeWriteChannel();
            shells.push_back(std::move(p));
        }
        bool shellsOk = startUp >= 0;
        for (auto &p : shells) {
            p->waitForFinished(-1);
            const QByteArray errors = p->readAllStandardError();
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0 ||
                !errors.isEmpty()) {
                std::fprintf(stderr, "sqlite3 (the anchor is broken): %s\n", errors.constData());
                bench::anchorBroken() = true;
                shellsOk = false;
            }
        }
        const double shellMs = shellsOk ? std::max(0.0, wall.nsecsElapsed() / 1e6 - startUp) : -1;
        if (shellMs >= 0 && (theirs < 0 || shellMs < theirs)) theirs = shellMs;
    }
    bench::report("collection (backups, read-back)", ours, theirs);
    bench::report("  of which opening (backups, records decided)", opening, -1);
    bench::reportPeakMemory();
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    int failed = 0;
    // One database, where neither side runs anything side by side, and all four, where the
    // merge decides its databases side by side and the shells run side by side.
    const auto both = [&](int rows) {
        failed |= run(rows, {kModules.front()});
        failed |= run(rows, kModules);
    };
    if (argc > 1)
        both(std::atoi(argv[1]));
    else
        for (int rows : {5000, 20000, 80000})
            both(rows);
    if (bench::anchorBroken()) std::printf("FAILED: an anchor printed warnings or errors\n");
    return failed | (bench::anchorBroken() ? 1 : 0);
}
