// Times the zoning window's report of expired permits over a year of many permits: from the
// menu command to the report's complete text in the print canvas, against the sqlite3 shell
// running the same statement on the same file, and from there to the first page of the preview.
// Run by record_listings, with its record count.
// The date-range picker is answered at once and the command's deliberate one-second pause
// returns at once (waits are instant), so that the figure is the work the report does. Each
// side is the best of three warm figures, each the mean of runs one after another.
#include "benchutil.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/dtrange.h"
#include "corewindows/pickerforms.h"
#include "documents/editor.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/templates.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "reportpreview.h"
#include "zoning/zoningforms.h"
#include "zoning/zoningreports.h"
#include "zoning/zpermits.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kRuns = 3;
} // namespace

int runExpiredPermitsBench(int permits) {
    QTemporaryDir dir;
    setAppPath(dir.path());
    ResetGlobals();
    ui::TestHooks::activate([](const QString &what) {
        std::fprintf(stderr, "unexpected: %s\n", what.toUtf8().constData());
    });
    gDataPath = dir.filePath("databases");
    gFormsPath = dir.filePath("forms");
    db::ensureTemplateDatabases(gDataPath);
    // The report's header template, as an installation ships it.
    QDir().mkpath(gFormsPath);
    QFile::copy(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms/exphead.rtf"),
                gFormsPath + "/exphead.rtf");
    const QString file = gDataPath + "/db8.mdb";
    // Expiring through 2012, one in fifty voided.
    db::Connection(file).execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO ZONEDAT (ZNPERMIT, ZSTATUS, SEC, BLK, LOT, ZOWNRNAME1, ZOWNRADDR1, ZLOCN1, "
        "ZUSE, ZTOTALFEE, ZEXPIRYDATE, ZFILEDATE, FILEMONTH, FILEDATE, FILEYEAR, BLDGPERMYY, "
        "BLDGPRM, ZSIGNLIGHTED, ZSITEPLAN) SELECT '11-' || (100000 + i), "
        "CASE WHEN i % 50 = 0 THEN 'V' ELSE '' END, i % 90, i % 40, i % 25, 'OWNER NUMBER ' || i, "
        "i || ' ELM ROAD, TOWN NY 10001', i || ' OAK AVENUE', 'Fence', 50 + i % 300 + 0.25, "
        "date('2012-01-01', '+' || (i % 366) || ' days'), '2011-06-01', 6, 1, 11, 11, 100000 + i, "
        "0, 0 FROM n",
        {permits - 1});

    registerPickerForms();
    registerZoningForms();
    gModule = Module::Zoning;
    gConnStr[Module::Zoning] = jetConnStr(file);
    gRecSource[Module::Zoning] = "Select * from ZONEDAT order by BLDGPRM";
    gZoningNext = QStringLiteral("11-200000");
    ZPermits &window = ui::Forms::get<ZPermits>();

    const QDate from(2012, 1, 1), to(2012, 12, 31);
    // The complete text: the query, every block written, the canvas filled, the window's own
    // rows back, the preview shown. The best of three runs, as for the shell below: the
    // machine's other work comes and goes.
    QAction *command = window.findChild<QAction *>(QStringLiteral("exppermits"));
    double text = -1;
    // The year picked in the range dialog the command opens.
    const auto pickYear = [from, to] {
        ui::TestHooks::answerModal([from, to](QWidget &form) {
            auto &picker = static_cast<dtrange &>(form);
            picker.DTPicker1->setDate(from);
            picker.DTPicker2->setDate(to);
            picker.ok_Click();
        });
    };
    // The listing's memory counts from here: the filled file, the open window and what a first
    // listing loads are not its own.
    const long startKb = bench::memoryStartAfter([&] {
        pickYear();
        command->trigger();
    });
    for (int run = 0; run < kRuns; ++run) {
        // Each run starts as the first does, without a preview to empty.
        const double ms = bench::warmMeanMs(
            [&] {
                bench::closeReportPreview();
                pickYear();
            },
            [&] { command->trigger(); });
        text = text < 0 ? ms : std::min(text, ms);
    }
    // The listing's peak, before its first preview page is painted.
    const long peakKb = bench::statusKb("VmHWM");
    const bench::ShownPreview firstPage = bench::showPreview();
    Editor &canvas = ui::Forms::get<Editor>();
    QTextDocument *document = canvas.RichTextBox1->document();
    const QString lastLine = canvas.RichTextBox1->Text().trimmed().section(u'\n', -1).trimmed();
    const QString sql =
        zoning::ExpiryReportSource(from.addDays(-1), to.addDays(1)); // as the picker hands over
    double shell = -1;
    for (int run = 0; run < kRuns; ++run) {
        // The columns the listing reads.
        const double ms = bench::shellOwnTimerWarmMs(
            file, bench::selecting(db::JetSql::translate(sql).toUtf8(),
                                   "ZNPERMIT, SEC, SUD, BLK, LOT, LOD, SUB, FILEMONTH, FILEDATE, "
                                   "FILEYEAR, ZUSE, ZOWNRNAME1, ZLOCN1, ZEXPIRYDATE, ZFOLLOWUPBY, "
                                   "ZTOTALFEE, ZSTATUS") +
                      ";\n");
        if (ms > 0) shell = shell < 0 ? ms : std::min(shell, ms);
    }

    std::printf("expired zoning permits, %d permits (%d characters, ends \"%s\")\n", permits,
                document->characterCount() - 1, lastLine.toUtf8().constData());
    bench::report("command to complete text vs. statement", text, shell);
    bench::reportPeakMemory(peakKb, startKb, document->characterCount() - 1);
    bench::reportShownPreview("then the first preview page", firstPage);
    ui::Forms::unloadAll();
    return lastLine.startsWith(QLatin1String("TOTAL PERMIT FEES")) ? 0 : 1;
}
