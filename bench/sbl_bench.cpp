// Parcel repository timings, each beside the sqlite3 shell doing the same work on the same
// file: SBLExists for keys spread over a large repository, the repository window's refresh of
// its list, and the 13-to-18 column layout conversion of every row. Run by hand:
// sbl_bench [rows] [lookups].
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
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString keyOf(int i) {
    return QStringLiteral("%1-%2-0-%3-%4-0-0-0")
        .arg(i / 100000)
        .arg(i % 7)
        .arg(i / 100)
        .arg(i % 100);
}

// Seconds the sqlite3 shell takes to run the script on the file, or -1 when it cannot run.
double shellSeconds(const QString &file, const QByteArray &script) {
    const double ms = bench::shellMs(file, script);
    return ms < 0 ? -1 : ms / 1000.0;
}

void report(const char *what, double ours, double shell) {
    if (shell > 0)
        std::printf("%-44s %9.3f s   sqlite3 %8.3f s   ratio %7.1f\n", what, ours, shell,
                    ours / shell);
    else
        std::printf("%-44s %9.3f s   sqlite3 (not run)\n", what, ours);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int lookups = argc > 2 ? std::atoi(argv[2]) : 1000;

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
    {
        db::Connection c(sbl);
        c.execute(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO SBL (SBLF, ASSOC, LOCN1, PERMIT, HISTORICAL, NOTES, OTHER, "
                      "FAILED, VIOL, CITY, STATE, ZIP) SELECT "
                      "(i / 100000) || '-' || (i % 7) || '-0-' || (i / 100) || '-' || (i % 100) "
                      "|| '-0-0-0', 'OWNER ' || i, i || ' MAIN STREET', '24-' || i, '*24-' || i, "
                      "'', 0, 0, 0, 'TOWN', 'NY', '12345' FROM n"),
                  {rows - 1});
    }
    db::closeConnectionsTo(sbl);
    std::printf("repository of %d parcels, %d lookups\n", rows, lookups);

    // Lookups spread evenly over the table, each a key that is there.
    QStringList keys;
    QByteArray script = ".output /dev/null\n";
    for (int k = 0; k < lookups; ++k) {
        const QString key = keyOf(int(qint64(k) * rows / lookups + rows / (2 * lookups)));
        keys << key;
        script += "SELECT PERMIT, ASSOC, LOCN1 FROM SBL WHERE SBLF = '" + key.toUtf8() + "';\n";
    }
    QElapsedTimer t;
    t.start();
    mdb &m = mdb::get();
    const double load = t.elapsed() / 1000.0;
    t.restart();
    int found = 0;
    for (QString key : keys)
        found += m.SBLExists(key) ? 1 : 0;
    const double ours = t.elapsed() / 1000.0;
    if (found != lookups) std::printf("only %d of %d keys found\n", found, lookups);
    report("load step (opens the repository)", load, -1);
    report("SBLExists, keys spread over the table", ours, shellSeconds(sbl, script));

    // The window's refresh: the whole ordered table opened, counted and listed, and the first
    // screen of rows read as the view shows them. Its one-second wait is left out.
    ui::TestHooks::activate(
        [](const QString &what) { std::fprintf(stderr, "unexpected: %s\n", qPrintable(what)); });
    ui::TestHooks::reset();
    sblfrm &window = ui::Forms::get<sblfrm>();
    const auto refresh = [&] {
        window.resetdb();
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 5; ++c)
                window.listModel->index(r, c).data();
    };
    refresh(); // warm, as the shell's page cache is
    const double ourRefresh = bench::timeMs(refresh) / 1000.0;
    if (window.listModel->rowCount() != rows)
        std::printf("only %d of %d rows listed\n", window.listModel->rowCount(), rows);
    report("repository window refresh (whole list)", ourRefresh,
           shellSeconds(sbl, ".output /dev/null\nSelect * from SBL order by [SBLF];\n"));
    ui::Forms::unload(&window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    t.restart();
    m.convertOldSBLtoSBL18();
    const double convert = t.elapsed() / 1000.0;
    const QString target = home.filePath(QStringLiteral("sbl18.mdb"));
    const qlonglong converted =
        db::Connection(target).scalar(QStringLiteral("SELECT COUNT(*) FROM SBL")).toLongLong();
    if (gCancelled || converted != rows) std::printf("conversion failed: %lld rows\n", converted);
    ui::Forms::unloadAll();
    db::closeConnectionsTo(target);

    const QString shellTarget = home.filePath(QStringLiteral("shell18.mdb"));
    QFile::copy(home.filePath(QStringLiteral("wrk/sbl18.mdb")), shellTarget);
    const QByteArray insert =
        "ATTACH '" + shellTarget.toUtf8() +
        "' AS t;\nBEGIN;\nINSERT INTO t.SBL (SBLF, ASSOC, LOCN1, OTHER, FAILED, VIOL, PERMIT, "
        "CITY, STATE, ZIP, HISTORICAL, NOTES, GISLINK, CONTACT, MAILING, EASTCOORD, NORTHCOORD) "
        "SELECT substr(SBLF, 1, 40), substr(ASSOC, 1, 30), substr(LOCN1, 1, 80), OTHER, FAILED, "
        "VIOL, PERMIT, CITY, STATE, ZIP, HISTORICAL, NOTES, '', substr(ASSOC, 1, 30), "
        "substr(LOCN1, 1, 80), 0, 0 FROM SBL;\nCOMMIT;\n";
    report("convertOldSBLtoSBL18 of every row", convert, shellSeconds(sbl, insert));
    return 0;
}
