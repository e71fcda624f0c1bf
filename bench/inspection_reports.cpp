// Times the inspection reports over one year of many inspections (about one in ten a
// complaint) against the permits they name: the whole-year detailed report, the summary and the
// complaint listing, each from its statement to the finished report text in the print canvas,
// beside the sqlite3 shell running the same statement on the same file (the detailed one joined
// to the attached permit file for owner and location); then the time to the shown preview.
//   inspection_reports [inspections]     (without: 10,000, 100,000 and 1,000,000)
#include "benchutil.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "documents/editor.h"
#include "inspections/binspections.h"
#include "inspections/inspectionreports.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/templates.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "reportpreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace inspections;

namespace {

void writeForm(const QString &path, const QByteArray &text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write("{\\rtf1\\ansi " + text + "}");
}

void seed(const QString &inspections, const QString &permits, int rows) {
    db::Connection(permits).execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO BLDGPERM (PERMIT, OWNNAME1, LOCN1, SEC, BLK, LOT) SELECT '05-' || "
        "(100000 + i), 'OWNER NUMBER ' || i, i || ' ELM ROAD', i % 90, i % 40, i % 25 FROM n",
        {rows / 2 - 1});
    // Two inspections a permit; every tenth row a complaint, every fiftieth voided, one permit
    // in a hundred missing from the permit file.
    db::Connection(inspections)
        .execute(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO INSPDTL (RECNO, PERMIT, INSPCATEG, INSPTYPE, INSPMONT, INSPYEAR, "
            "DATEINSP, INSPDATE, INSPRESULT, INSPINIT, INSPCOMM1, NRECNO, STATUS, SEC, BLK, LOT, "
            "OWNNAME1, COMNAME1, INSVEST, NATURE) SELECT i + 1, CASE WHEN i % 100 = 7 THEN "
            "'05-9' || i ELSE '05-' || (100000 + i / 2) END, CASE WHEN i % 10 = 0 THEN 'C' WHEN "
            "i % 3 = 0 THEN 'O' ELSE 'B' END, CASE WHEN i % 3 = 0 THEN char(65 + i % 16) || '1' "
            "ELSE printf('%02d', 1 + i % 9) END, 1 + i % 12, 5, printf('2005-%02d-%02d', 1 + i % "
            "12, 1 + i % 28), "
            "printf('2005-%02d-%02d', 1 + i % 12, 1 + (i + 7) % 28), CASE WHEN i % 4 = 0 THEN "
            "'F' ELSE 'P' END, 'JD', 'Comment on inspection number ' || i, CASE WHEN i % 10 = 0 "
            "THEN "
            "printf('2005-%02d-%02d', 1 + i % 12, 1 + i % 28) END, CASE WHEN i % 50 = 1 THEN 'V' "
            "ELSE '' END, i % 90, i % 40, "
            "i % 25, 'OWNER ' || i, 'NEIGHBOUR ' || i, 'SMITH', CASE WHEN i % 10 = 0 THEN 'Nature "
            "of "
            "complaint ' || i ELSE '' END FROM n",
            {rows - 1});
}

int run(int rows) {
    QTemporaryDir dir;
    setAppPath(dir.path());
    ResetGlobals();
    ui::TestHooks::activate([](const QString &) {});
    gDataPath = dir.filePath("databases");
    gFormsPath = dir.filePath("forms");
    QDir().mkpath(gFormsPath);
    db::ensureTemplateDatabases(gDataPath);
    writeForm(gFormsPath + "/inspdhead.rtf", "%mh %sh\\par TYPE DATE RES BY COMMENTS\\par");
    writeForm(gFormsPath + "/inspshead.rtf", "%mh %sh\\par COUNT CODE TYPE\\par");
    const QString inspections = gDataPath + "/db2.mdb", permits = gDataPath + "/db1.mdb";
    seed(inspections, permits, rows);
    for (int m : {Module::Permits, Module::Inspections})
        gConnStr[m] = jetConnStr(moduleDbPath(m));
    gRecSource[Module::Permits] = "Select * from BLDGPERM order by PERMIT";
    gRecSource[Module::Inspections] = "Select * from INSPDTL where [RECNO] = 1";
    BInspections &window = ui::Forms::get<BInspections>();

    const ReportPeriod year{13, 2005};
    const QString detailedSql = periodSource(DetailedReport, year);
    const QString complaintSql = complaintSource(year, {});
    const QByteArray attach = "ATTACH '" + permits.toUtf8() + "' AS p;\n";
    // Each report counts the rows of its statement first.
    const QByteArray detailedCount = bench::counting(db::JetSql::translate(detailedSql).toUtf8());
    const QByteArray joined = detailedCount +
                              "SELECT i.PERMIT, i.INSPTYPE, i.INSPRESULT, i.INSPINIT, "
                              "i.INSPCOMM1, i.STATUS, i.DATEINSP, b.OWNNAME1, b.LOCN1 FROM (" +
                              db::JetSql::translate(detailedSql).toUtf8() +
                              ") i LEFT JOIN p.BLDGPERM b ON b.PERMIT = i.PERMIT;\n";

    // The shell reads the columns each report reads.
    std::printf("inspection reports over %d inspections of one year (target ratio <= 2)\n", rows);
    const struct {
        const char *what;
        int kind;
        QByteArray shellScript;
        QByteArray shellSetup; // run once, before the script's untimed first run
    } reports[] = {
        {"whole-year detailed report", DetailedReport, joined, attach},
        {"whole-year summary",
         SummaryReport,
         bench::counting(db::JetSql::translate(periodSource(SummaryReport, year)).toUtf8()) +
             bench::selecting(db::JetSql::translate(periodSource(SummaryReport, year)).toUtf8(),
                              "INSPTYPE, STATUS") +
             ";\n",
         {}},
        {"whole-year complaint listing",
         ComplaintReport,
         bench::counting(db::JetSql::translate(complaintSql).toUtf8()) +
             bench::selecting(db::JetSql::translate(complaintSql).toUtf8(),
                              "NRECNO, SEC, SUD, BLK, LOT, LOD, SUB, OWNNAME1, COMNAME1, INSVEST, "
                              "INSPRESULT, NATURE") +
             ";\n",
         {}},
    };
    int failed = 0;
    for (const auto &r : reports) {
        gPeriodText.clear();
        // Each report's memory counts from here: the report before closed and what it freed
        // given back, so that its leftovers neither hide this one's memory nor count in it.
        const auto build = [&] { window.buildInspectionReport(13, 2005, r.kind); };
        const long startKb = bench::memoryStartAfter(build);
        // Each side the fastest of three warm figures, taking turns; each run of ours starts
        // with the preview of the run before closed.
        const auto [ours, shell] = bench::bestInTurns(
            3, [&] { return bench::warmReportMs(build); },
            [&] { return bench::shellOwnTimerWarmMs(inspections, r.shellScript, r.shellSetup); });
        // The report's peak, before its preview is painted and its text read out once more.
        const long peakKb = bench::statusKb("VmHWM");
        const bench::ShownPreview shown = bench::showPreview();
        const QString body = ui::Forms::get<Editor>().RichTextBox1->Text();
        std::printf(" %s (%lld characters, ends \"%s\")\n", r.what, (long long)body.size(),
                    body.trimmed().section('\n', -1).toUtf8().constData());
        bench::report("statement to finished text", ours, shell);
        bench::reportPeakMemory(peakKb, startKb, body.size());
        bench::reportShownPreview("then the shown preview", shown);
        if (!body.contains("TOTAL")) failed = 1;
    }
    ui::Forms::unloadAll();
    return failed;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runSizes(argc, argv, run);
}
