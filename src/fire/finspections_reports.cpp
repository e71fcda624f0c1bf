// The fire window's "&Reports" menu: the five period reports over the visits, the owner and the
// occupant listings, and the sort preference. Each report is fixed-pitch text in the print
// canvas under its header template, shown as the report preview; its statement stays in
// reportQuery for the letters and labels the preview prints (finspections_bulk.cpp).
//
// The period reports and the occupant listing run on the visits' control ins; afterwards it
// holds the visits of the parcel in front again. The owner listing runs on the parcel control
// and gives it back on the parcel it stood on.
#include "fire/finspections.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/sortpref.h"
#include "data/sblkey.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/query.h"
#include "documents/valueformat.h"
#include "fire/firereports.h"
#include "fire/firevisit.h"
#include "fire/monthselectf.h"
#include "platform/db/connection.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/formboxtext.h"
#include "records/recordmodule.h"
#include "records/reportcolumns.h"
#include "records/reportframe.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>

#include <optional>

namespace {

QString fireConnection(const char *file) {
    return db::Connection::connectionStringFor(sideFilePath(gDataPath, QString::fromLatin1(file)));
}

QAction *reportItem(QMenu *menu, QAction *before, const char *name, const QString &text) {
    auto *a = new QAction(text, menu);
    a->setObjectName(QString::fromLatin1(name));
    menu->insertAction(before, a);
    return a;
}

} // namespace

void FInspections::buildReportMenu() {
    // Monthly Inspection Report.. stands first already; the others go before List by SQL...
    connect(monthly, &QAction::triggered, this, &FInspections::monthlyinspections_Click);
    auto add = [this](const char *name, const QString &text, auto handler) {
        connect(reportItem(options, listsql, name, text), &QAction::triggered, this, handler);
    };
    add("monthlysummary", tr("Report of Scheduled Inspections.."),
        &FInspections::monthlysummary_Click);
    add("reinspection", tr("Report of Scheduled ReInspection.."),
        &FInspections::reinspection_Click);
    add("monthlycomplaints", tr("Outstanding Balance List.."),
        &FInspections::monthlycomplaints_Click);
    options->insertSeparator(listsql);
    add("listown", tr("Listing of all Owners"), &FInspections::listown_Click);
    add("listocc", tr("Listing of Occupants"), &FInspections::listocc_Click);
    options->insertSeparator(listsql);
    add("reportbytype", tr("Report of Pending Inspections.."), &FInspections::reportbytype_Click);
    options->insertSeparator(listsql);
    add("sortdialog", tr("Report Sort Preference.."), &FInspections::sortdialog_Click);
}

void FInspections::monthlyinspections_Click() {
    periodReportCommand(fire::MonthlyInspections);
}
void FInspections::monthlysummary_Click() {
    periodReportCommand(fire::ScheduledInspections);
}
void FInspections::reportbytype_Click() {
    periodReportCommand(fire::PendingInspections);
}
void FInspections::monthlycomplaints_Click() {
    periodReportCommand(fire::OutstandingBalance);
}
void FInspections::reinspection_Click() {
    periodReportCommand(fire::ScheduledReInspection);
}

void FInspections::sortdialog_Click() {
    ui::Forms::showModal(ui::Forms::get<sortpref>());
}

void FInspections::periodReportCommand(int baseKind) {
    // Emptied first: OK on an incomplete choice writes nothing, and must not rerun the last
    // period.
    for (QLineEdit *box : {Pass1, Pass2, Pass3})
        box->clear();
    gCancelled = true;
    ui::Forms::get<MonthSelectF>().domonth(this);
    if (gCancelled) return;
    const int month = Pass1->text().trimmed().toInt();
    if (month < 1 || month > 13 || Pass2->text().trimmed().isEmpty()) return;
    const QString type = Pass3->text();
    const int kind = type == QLatin1String("<select>") ? baseKind : baseKind + fire::kTypedKind;
    runFireReport(month, fire::reportYear(Pass2->text()), kind, type);
}

void FInspections::runFireReport(int month, int year, int kind, const QString &type) {
    gReportKind = fire::kPeriodReportKind;
    gReportPeriod.clear();
    const QString source =
        fire::periodReportSource(kind, fire::reportPeriod(month, year), type, gSortOrder);
    if (source.isEmpty()) return;
    reportQuery = source;
    gReportPeriod = fire::periodReportTitle(kind, month, year, type);

    ReportFrame f;
    f.control = ins;
    f.connection = fireConnection("fins.mdb");
    f.source = source;
    f.headerFile = QStringLiteral("finsphead.rtf");
    f.title = gReportPeriod;
    // The header's visit codes take the report's first visit.
    f.mergeHeader = [this](rtf::RichTextBox &box) { PlugFinsVars(box); };
    f.saveView = [this] { saveBookmark(); };
    f.restoreView = [this] {
        LoadFireParcelFieldCatalogue();
        restoreBookmark();
        openParcelVisits();
    };
    const records::VoidTest voided = fire::visitModule().voidTest();
    f.voidTest = voided;
    f.skipVoided = !fire::listsVoidedVisits(kind);
    f.processEventsPerRow = true;
    f.opened = [this](long rows) { parcelCount = rows; };

    fire::PeriodTotals totals;
    records::ReportColumns columns;
    f.writeRow = [&](db::Recordset &rs, ReportText &out) {
        fire::writeVisitLines(columns, rs, out);
        ++totals.listed;
        // A voided visit is listed, but counts in no total.
        if (!voided.passedOver(columns.field(rs, voided.column)))
            totals.add(columns.field(rs, "FITOTFEE"), columns.field(rs, "FTOTPAID"),
                       columns.field(rs, "FTOTDUE"));
    };
    f.writeTotals = [&](ReportText &out) { fire::writePeriodTotals(kind, totals, out); };
    RunReport(f);
}

// ---- The listings ------------------------------------------------------------------------------

void FInspections::OwnerReport() {
    gReportKind = fire::kOwnerListKind;
    gReportPeriod.clear();
    const QString source = fire::ownerListSource(gSortOrder);
    reportQuery = source;
    gReportPeriod = QStringLiteral("OWNER LIST ");

    // The parcel control comes back on its own statement and row.
    const QString priorSource = datPrimaryRS->RecordSource();
    ReportFrame f;
    f.control = datPrimaryRS;
    f.connection = fireConnection("fdb.mdb");
    f.source = source;
    f.headerFile = QStringLiteral("fownhead.rtf");
    f.title = gReportPeriod;
    f.mergeHeader = [this](rtf::RichTextBox &box) { PlugFinsVars(box); };
    f.saveView = [this] { saveBookmark(); };
    f.restoreView = [this, priorSource] {
        LoadFireParcelFieldCatalogue();
        passOver([&] {
            datPrimaryRS->setRecordSource(priorSource);
            datPrimaryRS->Refresh();
        });
        restoreBookmark();
        showParcel();
    };
    f.skipVoided = false;
    f.processEventsPerRow = true;
    f.opened = [this](long rows) { parcelCount = rows; };
    records::ReportColumns columns;
    f.writeRow = [&columns](db::Recordset &rs, ReportText &out) {
        fire::writeContactLine(columns.field(rs, "FOWNRNAME1"), columns.field(rs, "FOWNTEL"),
                               columns.field(rs, "FOWNRADDR1"), out);
    };
    RunReport(f);
}

void FInspections::OccupantReport() {
    gReportKind = fire::kOccupantListKind;
    gReportPeriod.clear();
    const QString source = fire::occupantListSource(parcelKey);
    reportQuery = source;
    gReportPeriod = QStringLiteral("OCCUPANT LIST ") + mysbl2SBL(QString(parcelKey));
    gRecSource[gModule] = source;
    unitsSeen_.clear();
    // Label mode: a label sheet was confirmed in the label dialog and not used yet.
    if (gLabelsOK)
        occupantLabels(source);
    else
        occupantList(source);
    gLabelsOK = false;
}

void FInspections::occupantList(const QString &source) {
    ReportFrame f;
    f.control = ins;
    f.connection = fireConnection("fins.mdb");
    f.source = source;
    f.headerFile = QStringLiteral("fownhead.rtf");
    f.title = gReportPeriod;
    f.mergeHeader = [this](rtf::RichTextBox &box) { PlugFinsVars(box); };
    f.restoreView = [this] {
        setInsFields();
        openParcelVisits();
    };
    f.skipVoided = false;
    f.processEventsPerRow = true;
    f.opened = [this](long rows) { parcelCount = rows; };
    records::ReportColumns columns;
    f.writeRow = [this, &columns](db::Recordset &rs, ReportText &out) {
        // The first visit of each unit stands for it: the occupant whose name sorts first.
        if (!isNewUnit(columns.field(rs, "FIUNIT"))) return;
        fire::writeContactLine(columns.field(rs, "FOCCNAME1"), columns.field(rs, "FOCCTEL"),
                               columns.field(rs, "FOCCADDR1"), out);
    };
    RunReport(f);
}

void FInspections::occupantLabels(const QString &source) {
    if (!labelTemplateReady()) return;
    ReportProgress wait;
    long rows = 0;
    passOver([&] {
        ins->setConnectionString(fireConnection("fins.mdb"));
        ins->setRecordSource(source);
        ins->Refresh();
        rows = ins->Recordset().RecordCount();
    });
    if (rows < 1 || !ins->hasOpenRecordset()) {
        wait.close();
        ShowNoRecordsFound();
        openParcelVisits();
        return;
    }
    gCancelled = false;
    parcelCount = rows;
    wait.start(rows);
    gLabelJob = true; // the sheet starts at its first label
    LabelSheet sheet;
    if (sheet.start()) {
        records::ReportColumns columns;
        passOver([&] {
            db::Recordset &rs = ins->Recordset();
            rs.MoveFirst();
            for (long i = 1; i <= rows && !rs.isEOF(); ++i) {
                if (isNewUnit(columns.field(rs, "FIUNIT")))
                    sheet.print(columns.field(rs, "FOCCNAME1"), columns.field(rs, "FOCCADDR1"));
                rs.MoveNext();
                wait.advance(true);
            }
        });
        sheet.finish();
    }
    setInsFields();
    openParcelVisits();
}

bool FInspections::labelTemplateReady() {
    if (sideFileExists(labelsFolder(), QStringLiteral("lab.rtf"))) return true;
    ui::MsgBox(tr("The label template %1 cannot be found, so no labels are printed.")
                   .arg(QDir::toNativeSeparators(labelsFolder() + QStringLiteral("/lab.rtf"))),
               ui::vbOKOnly | ui::vbExclamation, tr(" Labels"));
    gCancelled = true;
    return false;
}
