// The repository window's whole-file jobs, each beside the sqlite3 shell doing the same work on
// the same files: the global key change over the eight record tables of 100,000 rows each with
// 1,000 of them on the old key (the shell: the same eight UPDATEs and the repository's in one
// transaction on copies of the attached files), the parcel list's text over a repository of
// 200,000 parcels (the shell: the SELECT of the same columns in the list's order) with the
// canvas fill printed apart, and the history of a parcel with about 500 records (printed).
// Run by hand: parcel_jobs [rows per table]   (without: 100,000; the repository holds twice that)
#include "benchutil.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "data/sblkey.h"
#include "documents/editor.h"
#include "parcels/sblfrm.h"
#include "parcels/sblglobalchange.h"
#include "parcels/sbllistmodel.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "records/reportframe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const kSeries =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";

// The key change's old parcel 12-0-0-3-45 holds every hundredth row; the history's parcel
// 1-0-0-1-1 holds a few hundred more of the first tables; the rest lie on other lots.
const char *const kParts = "CASE WHEN i % 100 = 0 THEN '12' WHEN i % 100 = 1 AND i < 8300 THEN "
                           "'1' ELSE '7' END, '', CASE WHEN i % 100 = 0 THEN '3' ELSE '1' END, "
                           "CASE WHEN i % 100 = 0 THEN '45' WHEN i % 100 = 1 AND i < 8300 THEN "
                           "'1' ELSE i END, '', ''";

struct Table {
    int module;
    const char *table, *columns, *values;
};
// Each record table with its own identifying columns (unique where the template says so).
const Table kTables[] = {
    {Module::Permits, "BLDGPERM", "PERMIT, OWNNAME1, STATUS", "'P' || i, 'OWNER ' || i, ''"},
    {Module::Inspections, "INSPDTL", "RECNO, PERMIT", "'I' || i, 'P' || i"},
    {Module::Affidavits, "AFFIDAVI", "FILENO, PERMIT", "'A' || i, 'P' || i"},
    {Module::Certificates, "CERTOCCU", "CERTNO, PERMIT", "'C' || i, 'P' || i"},
    {Module::Violations, "VIOLDATA", "RECNO, NAME1", "'V' || i, 'NAME ' || i"},
    {Module::Zoning, "ZONEDAT", "ZNPERMIT", "'Z' || i"},
    {Module::FireInsp, "FINSP", "FISBL", "'F' || i"},
    {Module::FireInsDB, "FPARCEL", "FSBL", "'F' || i"},
};

// The key change's statements as the shell runs them: the engine's text with its values.
QByteArray shellKeyChange(const QString &folder, const QString &newKey) {
    const QString match =
        QStringLiteral("(CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 = %3 ELSE "
                       "(CASE WHEN %1 IS NULL OR trim(%1) IN ('', '0') THEN '' ELSE "
                       "upper(trim(%1)) END) = '%2' END)");
    const QString where = match.arg("SEC", "12", "12.0") + " AND " + match.arg("SUD", "", "0.0") +
                          " AND " + match.arg("BLK", "3", "3.0") + " AND " +
                          match.arg("LOT", "45", "45.0") + " AND " + match.arg("LOD", "", "0.0") +
                          " AND " + match.arg("SUB", "", "0.0");
    QString script;
    for (int pass = 0; pass < SBLChangePassCount; ++pass)
        script +=
            QStringLiteral("ATTACH '%1' AS f%2;\n")
                .arg(folder + '/' + QString::fromLatin1(moduleEntry(kTables[pass].module)->file))
                .arg(pass);
    script += "BEGIN;\n";
    for (int pass = 0; pass < SBLChangePassCount; ++pass) {
        const QString table = QString::fromLatin1(kTables[pass].table);
        script += QStringLiteral("UPDATE f%1.%2 SET SEC = '14', BLK = '3', LOT = '46', LOD = '', "
                                 "SUB = '', SUD = ''")
                      .arg(pass)
                      .arg(table);
        if (table == "FINSP") script += ", FISBL = '" + newKey + "'";
        if (table == "FPARCEL") script += ", FSBL = '" + newKey + "'";
        script += " WHERE " + where + ";\n";
    }
    script += "UPDATE SBL SET NOTES = 'NOTICE', SBLF = '" + newKey +
              "' WHERE SBLF = '12-0-0-3-45-0-0-0';\nCOMMIT;\n";
    return script.toUtf8();
}

int run(int rows) {
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kalvo-bench-XXXXXX"));
    setAppPath(home.path());
    ResetGlobals();
    gDataPath = home.filePath(QStringLiteral("databases"));
    gFormsPath = home.filePath(QStringLiteral("forms"));
    db::ensureTemplateDatabases(home.filePath(QStringLiteral("wrk")));
    db::ensureTemplateDatabases(gDataPath);
    QFile::remove(gDataPath + QStringLiteral("/sbl18.mdb"));
    for (const Table &t : kTables) {
        db::Connection c(moduleDbPath(t.module));
        c.execute(QString::fromLatin1(kSeries) + "INSERT INTO " + t.table + " (" + t.columns +
                      ", SEC, SUD, BLK, LOT, LOD, SUB) SELECT " + t.values + ", " + kParts +
                      " FROM n",
                  {rows - 1});
    }
    // The history's permits get their inspections' and violations' actions as the report reads
    // them; the repository: the two parcels and twice the rows of a table besides.
    db::Connection(moduleDbPath(Module::Actions))
        .execute(QString::fromLatin1(kSeries) +
                     "INSERT INTO ORDINSP (RECNO, SEQ, DTEINSP, ANOTES) SELECT 'V' || (i * 100 + "
                     "1), 1, '03/04/2011', 'FOLLOW-UP' FROM n",
                 {82});
    const QString sbl = gDataPath + QStringLiteral("/sbl.mdb");
    db::Connection(sbl).execute(
        QString::fromLatin1(kSeries) +
            "INSERT INTO SBL (SBLF, ASSOC, LOCN1, PERMIT, OTHER, FAILED, VIOL) SELECT (i / 1000 + "
            "20) || '-0-0-3-' || (i % 1000) || '-0-0-0', 'OWNER ' || i, i || ' MAIN STREET', 'P' "
            "|| i, 0, 0, 0 FROM n UNION ALL SELECT '1-0-0-1-1-0-0-0', 'HISTORY', '1 ELM', '', 0, "
            "0, "
            "0 UNION ALL SELECT '12-0-0-3-45-0-0-0', 'OLD OWNER', '45 ELM', '', 0, 0, 0",
        {2 * rows - 3});
    for (const Table &t : kTables)
        db::closeConnectionsTo(moduleDbPath(t.module));
    db::closeConnectionsTo(sbl);
    // The shell's copies of every file, taken before the change.
    const QString shellFolder = home.filePath(QStringLiteral("shell"));
    QDir().mkpath(shellFolder);
    for (const QString &f : QDir(gDataPath).entryList({"*.mdb"}, QDir::Files))
        QFile::copy(gDataPath + '/' + f, shellFolder + '/' + f);

    ui::TestHooks::activate([](const QString &) {});
    ui::TestHooks::reset();
    std::printf("%d rows in each of the eight record tables, %d parcels\n", rows, 2 * rows);

    // The history, from the list's first row (the parcel 1-0-0-1-1).
    sblfrm &window = ui::Forms::get<sblfrm>();
    window.ListView1_ItemClick(0);
    const double history = bench::timeMs([&] { window.iPrint_Click(); });
    const int historyLines =
        int(ui::Forms::get<Editor>().RichTextBox1->Text().count(QStringLiteral("\n")));
    ui::Forms::unload<Editor>();

    // The parcel list: its text, then the canvas.
    window.iReset_Click();
    // The list and the shell's statement of it, each the fastest of three runs, taking turns.
    constexpr int kListRuns = 3;
    ReportText text;
    double list = -1, shellList = -1;
    for (int run = 0; run < kListRuns; ++run) {
        bench::keepBest(list, bench::timeMs([&] {
                            ReportProgress progress(QStringLiteral("Generating SBL List.."));
                            text = window.listText(progress);
                        }));
        bench::keepBest(shellList, bench::shellTimerMs(shellFolder + QStringLiteral("/sbl.mdb"),
                                                       "SELECT SBLF, ASSOC, LOCN1, PERMIT FROM SBL "
                                                       "ORDER BY SBLF;\n"));
    }
    const double fill = bench::timeMs([&] {
        PrepareReportCanvas();
        AppendReportText(std::move(text));
    });
    const int listLines =
        int(ui::Forms::get<Editor>().RichTextBox1->Text().count(QStringLiteral("\n")));
    ui::Forms::unloadAll();

    // The key change, the data-access form letting go of the files as the window has it.
    SBLBoxes boxes{QStringLiteral("14"), QStringLiteral("3"), QStringLiteral("46"), QString(),
                   QString()};
    const QString newKey = MakeSBL(boxes);
    SBLChangeCounts counts;
    const double change = bench::timeMs([&] {
        counts = replaceSBLEverywhere(QStringLiteral("12-0-0-3-45-0-0-0"), boxes,
                                      QStringLiteral("NOTICE"));
    });
    qint64 changed = 0;
    for (qint64 n : counts.rows)
        changed += n;

    std::printf("  history: %d lines; list: %d lines; key change: %lld records re-keyed\n",
                historyLines, listLines, qlonglong(changed));
    bench::report("key change over eight tables", change,
                  bench::shellTimerMs(shellFolder + QStringLiteral("/sbl.mdb"),
                                      shellKeyChange(shellFolder, newKey)));
    bench::report("parcel list text", list, shellList);
    bench::report("  then its canvas fill", fill, -1);
    bench::report("history of a parcel (about 500 records)", history, -1);
    bench::reportPeakMemory();
    return changed > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return run(argc > 1 ? std::atoi(argv[1]) : 100000);
}
