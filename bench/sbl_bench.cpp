// Parcel repository timings, each beside the sqlite3 shell doing the same work on the same
// file: 1,000 SBLExists for keys spread over the repository, the repository window's refresh of
// its list, and the 13-to-18 column layout conversion of every row (the fastest of three runs
// per side). Run by hand: sbl_bench [rows]
// (without: 10,000, 100,000 and 1,000,000 parcels).
#include "benchutil.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "data/mdb.h"
#include "parcels/sblfrm.h"
#include "parcels/sbllistmodel.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kLookups = 1000;

QString keyOf(int i) {
    return QStringLiteral("%1-%2-0-%3-%4-0-0-0")
        .arg(i / 100000)
        .arg(i % 7)
        .arg(i / 100)
        .arg(i % 100);
}

int run(int rows) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kalvo-bench-XXXXXX"));
    setAppPath(home.path());
    gDataPath = home.filePath(QStringLiteral("databases"));
    db::ensureTemplateDatabases(home.filePath(QStringLiteral("wrk")));
    db::ensureTemplateDatabases(gDataPath);
    // Module tables whose schema is not written yet, so the load step opens everything.
    const char *modules[][2] = {{"db1.mdb", "BLDGPERM (PERMIT TEXT)"},
                                {"db2.mdb", "INSPDTL (PERMIT TEXT)"},
                                {"db4.mdb", "CERTOCCU (CERTNO TEXT, PERMIT TEXT, TYPE TEXT)"},
                                {"db6.mdb", "ORDINSP (VIOLNO TEXT)"},
                                {"db8.mdb", "ZONEDAT (ZNPERMIT TEXT, BLDGPRM TEXT)"}};
    for (const auto &m : modules)
        db::Connection(gDataPath + '/' + QLatin1String(m[0]))
            .execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QLatin1String(m[1]));
    const QString sbl = gDataPath + QStringLiteral("/sbl.mdb");
    db::Connection(sbl).execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO SBL (SBLF, ASSOC, LOCN1, PERMIT, HISTORICAL, NOTES, OTHER, FAILED, VIOL, "
            "CITY, STATE, ZIP) SELECT (i / 100000) || '-' || (i % 7) || '-0-' || (i / 100) || '-' "
            "|| (i % 100) || '-0-0-0', 'OWNER ' || i, i || ' MAIN STREET', '24-' || i, '*24-' || "
            "i, '', 0, 0, 0, 'TOWN', 'NY', '12345' FROM n"),
        {rows - 1});
    db::closeConnectionsTo(sbl);
    std::printf("repository of %d parcels\n", rows);

    // Lookups spread evenly over the table, each a key that is there; the shell looks each key
    // up by a statement of its own, as SBLExists does.
    QStringList keys;
    QByteArray script, values;
    for (int k = 0; k < kLookups; ++k) {
        keys << keyOf(int(qint64(k) * rows / kLookups + rows / (2 * kLookups)));
        script +=
            "SELECT PERMIT, ASSOC, LOCN1 FROM SBL WHERE SBLF = '" + keys.back().toUtf8() + "';\n";
        values += (k ? ",('" : "('") + keys.back().toUtf8() + "')";
    }
    mdb &m = mdb::get();
    int found = 0;
    const double lookups = bench::timeMs([&] {
        for (QString key : keys)
            found += m.SBLExists(key) ? 1 : 0;
    });
    if (found != kLookups) std::printf("  only %d of %d keys found\n", found, kLookups);
    bench::report("1,000 SBLExists", lookups, bench::shellTimerMs(sbl, script));
    // For reference: all keys by one statement, in one read. That is other work than a lookup
    // per key, each its own statement and its own read as SBLExists does (and the shell's
    // script above), so it is no anchor for a ratio.
    bench::reportReference(
        "  all of them by one joined statement",
        bench::shellTimerMs(sbl, "SELECT s.PERMIT, s.ASSOC, s.LOCN1 FROM (VALUES " + values +
                                     ") AS k JOIN SBL s ON s.SBLF = k.column1;\n"));

    // The window's refresh after the repository changed (an import, a synchronisation, an edit
    // in another window): the list opened anew, counted, and the first screen of rows read as the
    // view shows them. The change leaves neither side anything to reuse. The shell does what the
    // list does: the count and the first row ids in the list's order read by one statement and
    // kept, then the first screen's rows read by their ids; timed by its own .timer. The
    // window's one-second wait is left out.
    ui::TestHooks::activate(
        [](const QString &what) { std::fprintf(stderr, "unexpected: %s\n", qPrintable(what)); });
    ui::TestHooks::reset();
    sblfrm &window = ui::Forms::get<sblfrm>();
    const auto change = [&] {
        db::Connection(sbl).execute(
            QStringLiteral("UPDATE SBL SET NOTES = NOTES || '' WHERE rowid = 1"));
    };
    const auto refresh = [&] {
        window.resetdb();
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 5; ++c)
                window.listModel->index(r, c).data();
    };
    constexpr int kRefreshes = 3;
    const double ourRefresh = bench::bestMs(kRefreshes, [&] {
        change();
        return bench::timeMs(refresh);
    });
    if (window.listModel->rowCount() != rows)
        std::printf("  only %d of %d rows listed\n", window.listModel->rowCount(), rows);
    const double shellRefresh = bench::bestMs(kRefreshes, [&] {
        change();
        return bench::shellOwnTimerMs(
            sbl, "CREATE TEMP TABLE k AS SELECT rowid AS id, (SELECT count(*) FROM SBL) AS n "
                 "FROM SBL ORDER BY SBLF LIMIT 4096;\nSELECT s.rowid, s.* FROM k JOIN SBL s ON "
                 "s.rowid = k.id WHERE k.rowid <= 40 ORDER BY k.rowid;\n");
    });
    bench::report("repository window refresh after a change", ourRefresh, shellRefresh);
    std::printf("    (target ratio <= 2)\n");
    ui::Forms::unload(&window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Each side the fastest of three conversions, each into a fresh copy of the template (the
    // conversion replaces its own target).
    constexpr int kConversions = 3;
    const double convert = bench::bestMs(
        kConversions, [&] { return bench::timeMs([&] { m.convertOldSBLtoSBL18(); }); });
    const QString target = home.filePath(QStringLiteral("sbl18.mdb"));
    const qlonglong converted =
        db::Connection(target).scalar(QStringLiteral("SELECT COUNT(*) FROM SBL")).toLongLong();
    if (gCancelled || converted != rows) std::printf("  conversion failed: %lld rows\n", converted);
    ui::Forms::unloadAll();
    db::closeConnectionsTo(target);

    // The shell copies into a fresh copy of the same template, in one transaction as we do.
    const QString shellTarget = home.filePath(QStringLiteral("shell18.mdb"));
    const QByteArray insert =
        "ATTACH '" + shellTarget.toUtf8() +
        "' AS t;\nBEGIN;\nINSERT INTO t.SBL (SBLF, ASSOC, LOCN1, OTHER, FAILED, VIOL, PERMIT, "
        "CITY, STATE, ZIP, HISTORICAL, NOTES, GISLINK, CONTACT, MAILING, EASTCOORD, NORTHCOORD) "
        "SELECT substr(SBLF, 1, 40), substr(ASSOC, 1, 30), substr(LOCN1, 1, 80), OTHER, FAILED, "
        "VIOL, PERMIT, CITY, STATE, ZIP, HISTORICAL, NOTES, '', substr(ASSOC, 1, 30), "
        "substr(LOCN1, 1, 80), 0, 0 FROM SBL;\nCOMMIT;\n";
    const double shellConvert = bench::bestMs(kConversions, [&] {
        QFile::remove(shellTarget);
        QFile::copy(home.filePath(QStringLiteral("wrk/sbl18.mdb")), shellTarget);
        return bench::shellTimerMs(sbl, insert);
    });
    bench::report("convertOldSBLtoSBL18 vs INSERT ... SELECT", convert, shellConvert);
    bench::reportPeakMemory();
    return found == kLookups && converted == rows ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return bench::runSizes(argc, argv, run);
}
