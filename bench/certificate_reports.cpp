// Times the certificate listings over one year of certificates: "Certificates Issued" and "C.O.
// Issued" for the whole year, each from its statement to the finished report text in the print
// canvas, beside the sqlite3 shell running the same statement on the same file; each side the
// fastest of a few warm figures, each the mean of runs one after another.
//   certificate_reports [certificates]   (without: 10,000, 100,000 and 1,000,000)
#include "benchutil.h"
#include "certificates/ccertificates.h"
#include "certificates/certificatereports.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "documents/editor.h"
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
#include <algorithm>
#include <cstdio>

using namespace certificates;

namespace {

void seed(const QString &file, int rows) {
    // Six types in turn (one of them custom), every fiftieth row voided.
    db::Connection(file).execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO CERTOCCU (CERTNO, CERTOCCY, CERTOCCN, PERMIT, NAME, PLOCN, TYPE, COMONTH, "
        "CODATE, COYEAR, DATECO, SEC, SUD, BLK, LOT, LOD, SUB, STATUS) SELECT '24-' || (i + 1), "
        "24, i + 1, '24-' || (100000 + i), 'OWNER NUMBER ' || i, i || ' ELM ROAD', substr("
        "'OCDAFX', 1 + i % 6, 1), 1 + i % 12, 1 + i % 28, 24, printf('2024-%02d-%02d', 1 + i % "
        "12, 1 + i % 28), i % 90, CASE WHEN i % 7 = 0 THEN '2' ELSE '' END, i % 40, i % 25, ' ', "
        "' ', CASE WHEN i % 50 = 1 THEN 'V' ELSE '' END FROM n",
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
    QFile header(gFormsPath + "/certmonthly.rtf");
    if (header.open(QIODevice::WriteOnly))
        header.write("{\\rtf1\\ansi %mh %sh\\par CERT # OWNER LOCATION\\par}");
    header.close();
    const QString file = gDataPath + "/db4.mdb";
    seed(file, rows);
    gConnStr[Module::Certificates] = jetConnStr(moduleDbPath(Module::Certificates));
    gRecSource[Module::Certificates] = "Select * from CERTOCCU where [CERTNO] = '24-1'";
    CCertificates &window = ui::Forms::get<CCertificates>();

    std::printf("certificate listings over %d certificates of one year (target ratio <= 2)\n",
                rows);
    const struct {
        const char *what;
        int kind;
    } reports[] = {{"whole-year Certificates Issued", CertificatesIssued},
                   {"whole-year C.O. Issued", OccupancyIssued}};
    // Each side the fastest of a few runs (fewer where a run is long), the two taking turns.
    const int runs = std::clamp(300000 / rows, 3, 5);
    int failed = 0;
    for (const auto &r : reports) {
        // The shell counts the rows as the listing does first, then reads the columns the
        // listing reads (and the void test's).
        const QByteArray source = db::JetSql::translate(reportSource(r.kind, 13, 2024)).toUtf8();
        const QByteArray statement =
            bench::counting(source) +
            bench::selecting(source, "CERTNO, NAME, PLOCN, DATECO, COMONTH, CODATE, COYEAR, TYPE, "
                                     "PERMIT, SEC, SUD, BLK, LOT, LOD, SUB, STATUS") +
            ";\n";
        double ours = -1, shell = -1;
        const auto listing = [&] { window.buildCertificateReport(13, 2024, r.kind); };
        // Each listing's memory counts from here.
        const long startKb = bench::memoryStartAfter(listing);
        for (int run = 0; run < runs; ++run) {
            // Each listing starts with the preview of the one before closed.
            const double ms = bench::warmReportMs(listing);
            const double s = bench::shellOwnTimerWarmMs(file, statement);
            bench::keepBest(ours, ms);
            bench::keepBest(shell, s);
        }
        // The listing's peak, before its text is read out of the canvas once more below.
        const long peakKb = bench::statusKb("VmHWM");
        const QString body = ui::Forms::get<Editor>().RichTextBox1->Text();
        std::printf(" %s (%lld characters, ends \"%s\")\n", r.what, (long long)body.size(),
                    body.trimmed().section('\n', -1).toUtf8().constData());
        bench::report("statement to finished text", ours, shell);
        bench::reportPeakMemory(peakKb, startKb, body.size());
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
