// Times the monthly permit report over a month of many permits: to its complete text in the print
// canvas, against the sqlite3 shell running the same statement on the same file, and from there
// to the first page of the preview; with the peak memory.
//   permit_reports [permits]     (without: 10,000, 100,000 and 1,000,000 permits)
#include "benchutil.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "documents/editor.h"
#include "permits/permitreports.h"
#include "platform/db/connection.h"
#include "platform/db/datacontrol.h"
#include "platform/db/jetsql.h"
#include "platform/db/templates.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "reportpreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>

namespace {

// The permit window as far as the report needs it: its data control and its view.
class Window : public PermitReportHost {
public:
    db::DataControl control{"datPrimaryRS"}, ins{"ins"};
    QVariant bookmark;
    QString source;
    db::DataControl &permitControl() override { return control; }
    db::DataControl &insuranceControl() override { return ins; }
    double permitCount() override { return double(control.Recordset().RecordCount()); }
    void savePosition() override {
        bookmark = control.Recordset().Bookmark();
        source = control.RecordSource();
    }
    void restorePosition() override {
        control.setRecordSource(source);
        control.Refresh();
        control.Recordset().setBookmark(bookmark);
    }
    void openReportRows() override {}
    void resetWholeTable() override {}
    QString permitOnScreen() override { return {}; }
    void plugInsVars(rtf::RichTextBox &) override {}
    void setInsuranceCount(double) override {}
    void setPermitSBL(const QString &) override {}
};

int run(int permits) {
    QTemporaryDir dir;
    setAppPath(dir.path());
    ResetGlobals();
    gDataPath = dir.filePath("databases");
    gFormsPath = dir.filePath("forms");
    db::ensureTemplateDatabases(gDataPath);
    // The report's header template, as an installation ships it.
    QDir().mkpath(gFormsPath);
    QFile::copy(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms/permhead.rtf"),
                gFormsPath + "/permhead.rtf");
    const QString file = gDataPath + "/db1.mdb";
    db::Connection(file).execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO BLDGPERM (PERMIT, STATUS, SEC, BLK, LOT, OWNNAME1, LOCN1, FILEMONTH, "
        "FILEDATE, FILEYEAR, VD3, USEBLDG, PRMFOR, FILEFEE, COFEE) SELECT '12-' || (100000 + i), "
        "CASE WHEN i % 50 = 0 THEN 'V' ELSE '' END, i % 90, i % 40, i % 25, 'OWNER NUMBER ' || i, "
        "i || ' ELM ROAD', 3, 1 + i % 31, 12, printf('2012-03-%02d', 1 + i % 31), 'Addition', "
        "'Dwelling', (50 + i % 300) || '.25', CASE WHEN i % 3 = 0 THEN '25' ELSE '0' END FROM n",
        {permits - 1});
    gConnStr[Module::Permits] = jetConnStr(file);
    gRecSource[Module::Permits] = "Select * from BLDGPERM order by PERMIT";
    Window window;
    window.control.setConnectionString(gConnStr[Module::Permits]);
    window.control.setRecordSource(gRecSource[Module::Permits]);
    window.control.Refresh();

    // The complete text: the query, every row written and the canvas filled and shown.
    // Each side the fastest of a few runs, as many at every size. A run lasts about as long at
    // every size (the report made this many times in a row, its time divided out): this
    // machine's speed swings from one second to the next, so the fastest of a few short runs
    // would catch its quickest moments where a long run takes their mean, and the sizes would
    // not compare.
    const int runs = 3;
    // The report's memory counts from here: the filled file, the open window and what a first
    // report loads are not its own.
    const long startKb = bench::memoryStartAfter([&] { buildPeriodReport(window, 3, 12, {}, {}); });
    const int repeat = std::max(1, 1000000 / permits);
    const double text = bench::bestMs(runs, [&] {
        double ms = 0;
        for (int k = 0; k < repeat; ++k) {
            bench::closeReportPreview();
            ms += bench::timeMs([&] { buildPeriodReport(window, 3, 12, {}, {}); });
        }
        return ms / repeat;
    });
    // The report's peak, before its first preview page is painted and the check below reads
    // the canvas.
    const long peakKb = bench::statusKb("VmHWM");
    const bench::ShownPreview firstPage = bench::showPreview();
    Editor &canvas = ui::Forms::get<Editor>();
    QTextDocument *document = canvas.RichTextBox1->document();
    const QString lastLine = canvas.RichTextBox1->Text().trimmed().section(u'\n', -1).trimmed();
    const QString sql = PeriodReportSource(3, 12, false, {}, {});
    // The shell reads the columns the report reads.
    const QByteArray statement =
        bench::selecting(db::JetSql::translate(sql).toUtf8(),
                         "PERMIT, SEC, SUD, BLK, LOT, LOD, SUB, FILEMONTH, FILEDATE, "
                         "FILEYEAR, USEBLDG, PRMFOR, FILEFEE, OWNNAME1, LOCN1, COFEE, STATUS") +
        ";\n";
    const double shell = bench::bestMs(
        runs, [&] { return bench::shellOwnTimerMs(file, statement.repeated(repeat)) / repeat; });

    std::printf("monthly report of %d permits (%d characters, ends \"%s\")\n", permits,
                document->characterCount() - 1, lastLine.toUtf8().constData());
    bench::report("complete text vs. the statement", text, shell);
    bench::reportPeakMemory(peakKb, startKb, document->characterCount() - 1);
    bench::reportShownPreview("then the first preview page", firstPage);
    ui::Forms::unloadAll();
    return lastLine.startsWith(QLatin1String("TOTAL FEES")) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runSizes(argc, argv, run);
}
