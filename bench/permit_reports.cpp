// Times the monthly permit report (query, rows written into the print canvas, preview shown)
// over a month of many permits, against the sqlite3 shell running the same statement on the
// same file, and reports the memory the program kept.
//   QT_QPA_PLATFORM=offscreen permit_reports [permits]     (default 50000)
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

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using bench::shellMs;
using bench::statusKb;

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

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int permits = argc > 1 ? std::atoi(argv[1]) : 50000;
    QTemporaryDir dir;
    setAppPath(dir.path());
    ResetGlobals();
    gDataPath = dir.filePath("databases");
    gFormsPath = dir.filePath("forms");
    db::ensureTemplateDatabases(gDataPath);
    const QString file = gDataPath + "/db1.mdb";
    {
        db::Connection c(file);
        db::Transaction t(c);
        for (int i = 0; i < permits; ++i)
            c.execute("INSERT INTO BLDGPERM (PERMIT, STATUS, SEC, BLK, LOT, OWNNAME1, LOCN1, "
                      "FILEMONTH, FILEDATE, FILEYEAR, VD3, USEBLDG, PRMFOR, FILEFEE, COFEE) VALUES "
                      "(?,?,?,?,?,?,?,3,?,12,?,'Addition','Dwelling',?,?)",
                      {QString("12-%1").arg(100000 + i), i % 50 == 0 ? "V" : "",
                       QString::number(i % 90), QString::number(i % 40), QString::number(i % 25),
                       QString("OWNER NUMBER %1").arg(i), QString("%1 ELM ROAD").arg(i), 1 + i % 31,
                       QString("2012-03-%1").arg(1 + i % 31, 2, 10, QChar('0')),
                       QString::number(50 + i % 300) + ".25", i % 3 == 0 ? "25" : "0"});
        t.commit();
    }
    gConnStr[Module::Permits] = jetConnStr(file);
    gRecSource[Module::Permits] = "Select * from BLDGPERM order by PERMIT";
    Window window;
    window.control.setConnectionString(gConnStr[Module::Permits]);
    window.control.setRecordSource(gRecSource[Module::Permits]);
    window.control.Refresh();

    const long before = statusKb("VmRSS");
    QElapsedTimer t;
    t.start();
    buildPeriodReport(window, 3, 12, {}, {});
    const double ours = double(t.nsecsElapsed()) / 1e6;
    const QString text = ui::Forms::get<Editor>().RichTextBox1->Text();
    const QString sql = PeriodReportSource(3, 12, false, {}, {});
    const double shell = shellMs(file, db::JetSql::translate(sql).toUtf8() + ";\n");

    std::printf("monthly report, %d permits: %.1f ms (canvas %lld characters, ends \"%s\")\n",
                permits, ours, (long long)text.size(),
                text.trimmed().section('\n', -1).toUtf8().constData());
    std::printf("same statement in the sqlite3 shell: %.1f ms   ratio %.1f\n", shell,
                shell > 0 ? ours / shell : 0.0);
    std::printf("memory: +%ld kB resident for the report, peak %ld kB\n",
                statusKb("VmRSS") - before, statusKb("VmHWM"));
    return 0;
}
