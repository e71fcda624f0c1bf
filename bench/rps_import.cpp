// Tax-roll timings, each beside the sqlite3 shell doing the same work on the same data: the
// analysis of a generated roll, its import into an empty RPS (the shell's .import of the same
// values), the re-import (the shell's same upserts), the peak memory of the import, and the
// repository synchronisation of the roll into a repository that holds half of its parcels;
// each the best of three runs on fresh copies.
// Run by hand: rps_import [parcels].
#include "benchutil.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "data/mdb.h"
#include "parcels/rps.h"
#include "parcels/rpsimport.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

namespace {

QByteArray printKey(int i) {
    return QByteArray::number(i / 1000) + '-' + QByteArray::number(i % 10) + '-' +
           QByteArray::number(i % 1000);
}

// One 437-byte parcel record.
QByteArray record(int i) {
    QByteArray line(435, ' ');
    auto put = [&](int column, const QByteArray &text) {
        line.replace(column - 1, text.size(), text);
    };
    put(1, "123456");
    put(65, printKey(i));
    put(90, QByteArray::number(600000 + i % 1000));
    put(97, QByteArray::number(1200000 + i % 1000));
    put(133, QByteArray::number(i % 900 + 1));
    put(108, "MAIN STREET");
    put(277, "OWNER " + QByteArray::number(i));
    put(302, "SECOND NAME");
    put(352, "PO BOX " + QByteArray::number(i));
    put(402, "ALDER NY");
    put(427, "    12000");
    return line + "14";
}

constexpr int kRuns = 3;

void report(const char *what, double ours, double shell, double target) {
    if (shell > 0)
        std::printf("%-44s %8.3f s   sqlite3 %8.3f s   ratio %5.2f (target %.1f)\n", what, ours,
                    shell, ours / shell, target);
    else
        std::printf("%-44s %8.3f s   sqlite3 (not run)\n", what, ours);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int parcels = argc > 1 ? std::atoi(argv[1]) : 200000;
    ui::TestHooks::activate([](const QString &) {});
    ui::TestHooks::reset(); // no boxes to answer, no waits

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kalvo-bench-XXXXXX"));
    setAppPath(home.path());
    gDataPath = home.filePath(QStringLiteral("databases"));
    const QString wrk = home.filePath(QStringLiteral("wrk"));
    db::ensureTemplateDatabases(wrk);
    db::ensureTemplateDatabases(gDataPath);
    QFile::remove(gDataPath + QStringLiteral("/sbl18.mdb"));

    // The roll, with a filler line after every hundred records, and the same values as CSV (the
    // mailing field, which holds a comma, quoted: one field a column, as the shell must read it).
    const QString rollPath = home.filePath(QStringLiteral("roll.txt"));
    const QString csvPath = home.filePath(QStringLiteral("roll.csv"));
    {
        QFile roll(rollPath), csv(csvPath);
        roll.open(QIODevice::WriteOnly);
        csv.open(QIODevice::WriteOnly);
        for (int i = 0; i < parcels; ++i) {
            roll.write(record(i) + "\r\n");
            if (i % 100 == 0) roll.write("FILLER LINE OF ANOTHER RECORD TYPE 05\r\n");
            const QByteArray key = printKey(i);
            csv.write(key + ",\"" + key + "\",OWNER " + QByteArray::number(i) +
                      " SECOND NAME,"
                      "OWNER " +
                      QByteArray::number(i) + " SECOND NAME," + QByteArray::number(i % 900 + 1) +
                      " MAIN STREET,\"PO BOX " + QByteArray::number(i) +
                      "  , ALDER NY     12000\"," + QByteArray::number(600000 + i % 1000) + ',' +
                      QByteArray::number(1200000 + i % 1000) + ",,,,2026-01-01 00:00:00,\n");
        }
    }
    std::printf("tax roll of %d parcels (%lld bytes)\n", parcels,
                qlonglong(QFileInfo(rollPath).size()));

    const long startKb = bench::statusKb("VmRSS");
    rpsimport &window = ui::Forms::get<rpsimport>();
    window.Text15->setText(rollPath);
    const double analysis = bench::timeMs([&] { window.ImportIn(1); }) / 1000.0;
    const long analysisPeakKb = bench::statusKb("VmHWM");
    report("analysis pass", analysis, -1, 0);

    // Each side imports and re-imports kRuns times, each time from an empty table, and counts
    // with its best run: on a busy machine one run says more about the neighbours than the work.
    const QString rollDb = gDataPath + QStringLiteral("/rps.mdb");
    const QString shellDb = home.filePath(QStringLiteral("shell.mdb"));
    // The shell with the page cache our connections set, as the rest of its settings are alike.
    const QByteArray importScript = "PRAGMA cache_size=-16384;\n.mode csv\nBEGIN;\n.import '" +
                                    csvPath.toUtf8() + "' RPS\nCOMMIT;\n";
    const QByteArray upsertScript =
        "PRAGMA cache_size=-16384;\n.mode csv\nCREATE TEMP TABLE t AS SELECT * FROM RPS WHERE "
        "0;\n.import '" +
        csvPath.toUtf8() +
        "' t\nBEGIN;\nINSERT INTO RPS SELECT * FROM t WHERE 1 ON CONFLICT (RSBLF) DO UPDATE SET "
        "RSSBL = excluded.RSSBL, RASSOC = excluded.RASSOC, RCONTACT = excluded.RCONTACT, "
        "RLOCN1 = excluded.RLOCN1, RADDR1 = excluded.RADDR1, RCOORD1 = excluded.RCOORD1, "
        "RCOORD2 = excluded.RCOORD2, RMAP = excluded.RMAP, RPRICE = excluded.RPRICE, RNOTES = "
        "excluded.RNOTES, TSTAMP = excluded.TSTAMP, FLAG = excluded.FLAG;\nCOMMIT;\n";
    double import = -1, reimport = -1, shellImport = -1, shellUpsert = -1;
    long importPeakKb = 0;
    for (int run = 0; run < kRuns; ++run) {
        db::copyDatabase(wrk + QStringLiteral("/rps.mdb"), rollDb);
        if (run == 0) {
            // The import's peak on its own: what the analysis freed handed back first.
            malloc_trim(0);
            bench::resetPeakMemory();
        }
        bench::keepBest(import, bench::timeMs([&] { window.ImportIn(2); }) / 1000.0);
        if (run == 0) importPeakKb = bench::statusKb("VmHWM");
        bench::keepBest(reimport, bench::timeMs([&] { window.ImportIn(2); }) / 1000.0);
        QFile::remove(shellDb);
        QFile::copy(wrk + QStringLiteral("/rps.mdb"), shellDb);
        bench::keepBest(shellImport, bench::shellRunMs(shellDb, importScript) / 1000.0);
        bench::keepBest(shellUpsert, bench::shellRunMs(shellDb, upsertScript) / 1000.0);
    }
    report("import into an empty RPS", import, shellImport, 1.5);
    report("re-import into a full RPS", reimport, shellUpsert, 2.0);
    // The analysis keeps each key it has read, for the notice of a repeated one; the import
    // keeps nothing from row to row.
    std::printf("%-44s %8.1f MB\n", "analysis: peak memory above the start",
                double(analysisPeakKb - startKb) / 1024.0);
    std::printf("%-44s %8.1f MB (target within 64 MB, flat)\n",
                "import: peak memory above the start", double(importPeakKb - startKb) / 1024.0);
    const long rows = db::Connection(rollDb).scalar("SELECT COUNT(*) FROM RPS").toLongLong();
    if (rows != parcels) std::printf("RPS holds %ld rows, not %d\n", rows, parcels);

    // The repository holds every second parcel of the roll already.
    const QString sbl = gDataPath + QStringLiteral("/sbl.mdb");
    {
        db::Connection repository(sbl);
        repository.execute(QStringLiteral("ATTACH DATABASE ? AS r"), {rollDb});
        repository.execute(QStringLiteral(
            "INSERT INTO SBL (SBLF, ASSOC, LOCN1) SELECT RSBLF, 'OLD', 'OLD' FROM r.RPS WHERE "
            "rowid % 2 = 0"));
        repository.execute(QStringLiteral("DETACH DATABASE r"));
    }
    const QString shellSbl = home.filePath(QStringLiteral("shellsbl.mdb"));
    const QString startSbl = home.filePath(QStringLiteral("startsbl.mdb"));
    db::copyDatabase(sbl, startSbl);
    rps &table = ui::Forms::get<rps>();
    const QByteArray syncScript =
        "PRAGMA cache_size=-16384;\nATTACH '" + rollDb.toUtf8() +
        "' AS r;\nPRAGMA r.cache_size=-16384;\nBEGIN;\nDELETE FROM SBL WHERE length(ifnull(SBLF, "
        "'')) - "
        "length(replace(ifnull(SBLF, ''), '-', '')) > 7;\nUPDATE SBL SET (ASSOC, LOCN1) = (SELECT "
        "substr(RASSOC, 1, 20), substr(RLOCN1, 1, 80) FROM r.RPS WHERE RSBLF = SBL.SBLF) WHERE "
        "SBLF IN (SELECT RSBLF FROM r.RPS);\nINSERT INTO SBL (SBLF, ASSOC, LOCN1) SELECT RSBLF, "
        "substr(RASSOC, 1, 20), substr(RLOCN1, 1, 80) FROM r.RPS WHERE RSBLF NOT IN (SELECT SBLF "
        "FROM SBL);\nCOMMIT;\n";
    double sync = -1, shellSync = -1;
    for (int run = 0; run < kRuns; ++run) {
        db::copyDatabase(startSbl, sbl);
        bench::keepBest(sync, bench::timeMs([&] { table.syncSBL(); }) / 1000.0);
        QFile::remove(shellSbl);
        QFile::copy(startSbl, shellSbl);
        bench::keepBest(shellSync, bench::shellTimerMs(shellSbl, syncScript) / 1000.0);
    }
    report("sync of the roll, half already there", sync, shellSync, 2.0);
    ui::Forms::unloadAll();
    if (bench::anchorBroken()) std::printf("FAILED: an anchor printed warnings or errors\n");
    return bench::anchorBroken() ? 1 : 0;
}
