// Locator and surrounding-parcel timings over 200,000 parcels and 200,000 tax-roll rows (or the
// count given), each beside the sqlite3 shell running the same statements on the same file with
// the same indexes: each locator's search from Search to the filled list and its count (the
// shell: the list's ordered row ids and its first screen), and the surrounding-parcels query
// with its report; neither side warmed. Run by hand: parcel_search [rows].
#include "benchutil.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "data/mdb.h"
#include "parcels/locators.h"
#include "parcels/surrounding.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const kSeries =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
const char *const kKey = "(i / 1000) || '-0-0-' || (i % 1000) || '-1-0-0-0'";

// What a locator's list does with its query, as statements: the matching row ids read once in
// the list's order and kept, counted, and the first screen's rows read by their ids.
QByteArray listing(const QByteArray &table, const QByteArray &tail) {
    return "CREATE TEMP TABLE k AS SELECT rowid AS id FROM " + table + " " + tail +
           ";\nSELECT count(*) FROM k;\nSELECT t.rowid, t.* FROM k JOIN " + table +
           " t ON t.rowid = k.id WHERE k.rowid <= 40 ORDER BY k.rowid;\n";
}

// Opens the locator, types, searches and reads the first screen of the list.
template <class L> double search(const std::function<void(L &)> &type, long &rows) {
    L &dialog = ui::Forms::get<L>();
    type(dialog);
    const double ms = bench::timeMs([&] {
        dialog.iLook_Click();
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 5; ++c)
                dialog.listModel->index(r, c).data();
    });
    rows = long(dialog.MatchCount);
    ui::Forms::unload(&dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

int run(int rows) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kalvo-bench-XXXXXX"));
    setAppPath(home.path());
    gDataPath = home.filePath(QStringLiteral("databases"));
    db::ensureTemplateDatabases(home.filePath(QStringLiteral("wrk")));
    db::ensureTemplateDatabases(gDataPath);
    const char *modules[][2] = {{"db1.mdb", "BLDGPERM (PERMIT TEXT)"},
                                {"db2.mdb", "INSPDTL (PERMIT TEXT)"},
                                {"db4.mdb", "CERTOCCU (CERTNO TEXT, PERMIT TEXT, TYPE TEXT)"},
                                {"db6.mdb", "ORDINSP (VIOLNO TEXT)"},
                                {"db8.mdb", "ZONEDAT (ZNPERMIT TEXT, BLDGPRM TEXT)"}};
    for (const auto &m : modules)
        db::Connection(gDataPath + '/' + QLatin1String(m[0]))
            .execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QLatin1String(m[1]));
    // The 18-field repository, with its coordinate index.
    const QString sbl = gDataPath + QStringLiteral("/sbl.mdb");
    QFile::remove(sbl);
    QFile::copy(home.filePath(QStringLiteral("wrk/sbl18.mdb")), sbl);
    db::Connection(sbl).execute(
        QString::fromLatin1(kSeries) +
            "INSERT INTO SBL (SBLF, ASSOC, LOCN1, PERMIT, OTHER, FAILED, VIOL, CONTACT, MAILING, "
            "EASTCOORD, NORTHCOORD) SELECT " +
            kKey +
            ", 'OWNER ' || i, i || ' MAIN STREET', '', 0, 0, 0, 'CONTACT ' || i, 'PO BOX ' || i, "
            "(i % 1000) * 10, (i / 1000) * 10 FROM n",
        {rows - 1});
    const QString rps = gDataPath + QStringLiteral("/rps.mdb");
    db::Connection(rps).execute(QString::fromLatin1(kSeries) +
                                    "INSERT INTO RPS (RSBLF, RSSBL, RASSOC, RCONTACT, RLOCN1, "
                                    "RADDR1) SELECT " +
                                    kKey +
                                    ", i, 'OWNER ' || i, 'CONTACT ' || i, i || ' ELM ROAD', "
                                    "'PO BOX ' || i FROM n",
                                {rows - 1});
    const QString cont = gDataPath + QStringLiteral("/cont.mdb");
    db::Connection(cont).execute(QString::fromLatin1(kSeries) +
                                     "INSERT INTO CONBASE (RECNO, CINSCO1, CIADDR1, CINOTES) "
                                     "SELECT 'P' || i, 'BUILDER ' || i, i || ' MILL RD', '' "
                                     "FROM n",
                                 {rows - 1});
    for (const QString &f : {sbl, rps, cont})
        db::closeConnectionsTo(f);
    std::printf("%d parcels, tax-roll rows and contacts\n", rows);
    ui::TestHooks::activate(
        [](const QString &what) { std::fprintf(stderr, "unexpected: %s\n", qPrintable(what)); });
    ui::TestHooks::reset();

    long found = 0;
    double ms = search<adloc>([](adloc &d) { d.Text1[0]->setText("99 MAIN"); }, found);
    std::printf("  address locator: %ld matches\n", found);
    bench::report(
        "address locator search", ms,
        bench::shellTimerMs(sbl, listing("SBL", "where LOCN1 LIKE '%99 MAIN%' order by SBLF")));
    ms = search<sblloc>([](sblloc &d) { d.Text1[2]->setText("12"); }, found);
    std::printf("  parcel-key locator: %ld matches\n", found);
    bench::report("parcel-key locator search", ms,
                  bench::shellTimerMs(sbl, listing("SBL", "where SBLF LIKE '%12%' order by SBLF")));
    ms = search<rpsloc>(
        [](rpsloc &d) {
            d.Text1[0]->setText("9 ELM");
            d.Text2->setText("OWNER");
        },
        found);
    std::printf("  tax-parcel locator: %ld matches\n", found);
    bench::report("tax-parcel locator search", ms,
                  bench::shellTimerMs(rps, listing("RPS", "where RLOCN1 LIKE '%9 ELM%' AND RASSOC "
                                                          "LIKE '%OWNER%' order by RSBLF")));
    ms = search<conloc>([](conloc &d) { d.Text1[0]->setText("BUILDER 12"); }, found);
    std::printf("  contact locator: %ld matches\n", found);
    bench::report("contact locator search", ms,
                  bench::shellTimerMs(cont, listing("CONBASE", "where CINSCO1 LIKE '%BUILDER 12%' "
                                                               "order by CINSCO1")));

    // The surrounding parcels of a parcel in the middle of the grid, 750 feet around it.
    Surrounding &window = ui::Forms::get<Surrounding>();
    QString target = QStringLiteral("%1-0-0-500-1-0-0-0").arg(rows / 2000);
    double half = 750 / 3.28;
    window.Text1->setText(target);
    window.Text2->setText(target);
    window.SurroundingP(target, half); // warm: the canvas made, as the shell's cache is
    const double whole = bench::timeMs([&] { window.SurroundingP(target, half); });
    std::printf("  surrounding parcels: %ld listed\n", long(window.listCount));
    // The box query as SurroundingP runs it: its statement on the window's data control, counted.
    // After a change to the file, which leaves the window's data control nothing of the last run
    // to take again: it reads anew, as the shell does from its start.
    db::Connection(sbl).execute(
        QStringLiteral("UPDATE SBL SET NOTES = NOTES || '' WHERE rowid = 1"));
    long listed = 0;
    ms = bench::timeMs([&] {
        window.data2.setRecordSource(window.listSource());
        window.data2.Refresh();
        listed = window.data2.Recordset().RecordCount();
    });
    bench::report("surrounding parcels query", ms,
                  bench::shellTimerMs(sbl, window.listSource().toUtf8() + ";\n"));
    std::printf("  surrounding parcels query and report on the preview: %.1f ms (%ld lines)\n",
                whole, listed);
    ui::Forms::unloadAll();
    bench::reportPeakMemory();
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return run(argc > 1 ? std::atoi(argv[1]) : 200000);
}
