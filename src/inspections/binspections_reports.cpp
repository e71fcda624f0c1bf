// The Reports menu of the inspections window: the pickers' answers go to buildInspectionReport,
// which lists the rows on the window's own data control through the report frame and shows the
// window's row again afterwards.
#include "inspections/binspections.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/dtrange.h"
#include "corewindows/monthselect.h"
#include "corewindows/monthselect2.h"
#include "corewindows/perioddialog.h"
#include "data/mdb.h"
#include "documents/editor.h"
#include "documents/plugvars.h"
#include "documents/templatemerge.h"
#include "inspections/inspectionreports.h"
#include "inspections/reportrows.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/cataloguemerge.h"
#include "records/reportframe.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

#include <optional>

using namespace inspections;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The header of the complaint listing, put into the canvas as rich text.
QString complaintHeader() {
    const QStringList lines = {
        QStringLiteral(
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fmodern\\fprq1"
            "\\fcharset0 Courier New;}}"),
        QStringLiteral("{\\*\\generator Msftedit 5.41.15.1515;}\\viewkind4\\uc1\\pard\\ri36\\qc\\f0"
                       "\\fs18 %mh\\par"),
        QStringLiteral("\\pard\\ri36 %sh\\par"),
        QStringLiteral("\\pard\\par"),
        QStringLiteral("DATE         S-B-L         POS. OWNER NAME           COMPLAINANT\\par"),
        QStringLiteral("INV.ASSGN        RES       COMPLAINT\\par"),
        QStringLiteral("=").repeated(71) + QStringLiteral("\\par"),
    };
    return lines.join(kCrLf) + kCrLf + QStringLiteral("}");
}

// The header's codes: the standard ones, "%sh", and the permit's columns when the permit is
// found (empty otherwise).
void mergeReportHeader(rtf::RichTextBox &box, const QString &permit) {
    gCancelled = true;
    if (!permit.isEmpty()) RecordWindow::passOver([&] { mdb::get().ValidatePermit(permit); });
    if (!gCancelled) {
        PlugVars(box);
        return;
    }
    MergeDateCodes(box);
    ReplaceCodes(QStringLiteral("%mh"), QString(gHeaderRTF), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%sh"), QString(gPassText), mergeAsIs, box);
    MergeAddressCodes(box);
    ReplaceCodes(QStringLiteral("%sbl"), QString(), mergeAsIs, box);
    LoadPermitFieldCatalogue();
    records::MergeCatalogueRow(box, nullptr);
}

// How an inspection report runs on the report frame's steps. The rows are stepped straight from
// the statement (ReportRows), not through the window's data control, which keeps its view.
struct InspectionRun {
    // The window's data control and view: a statement that cannot be run is told by the
    // control's error event, as the window's own are.
    db::DataControl *control = nullptr;
    std::function<void()> saveView, restoreView;
    QString connection;
    QString source;
    int slot = 0; // the gRecSource slot holding the statement while the report runs; 0 none
    std::vector<ReportRows::Column> columns;
    bool skipVoided = true;
    records::VoidTest voidTest;
    std::function<void()> opened;      // when rows are found
    std::function<void()> headerFirst; // before the rows
    // Writes the current row when it is not passed over.
    std::function<void(const ReportRows &, ReportText &)> row;
    std::function<void(ReportText &)> finish; // after the rows' CR LF; appends the rest
};

void runInspectionReport(const InspectionRun &r) {
    const QString prior = r.slot > 0 ? gRecSource[r.slot] : QString();
    if (r.slot > 0) gRecSource[r.slot] = r.source;
    const auto restore = [&] {
        if (r.slot > 0) gRecSource[r.slot] = prior;
    };
    ReportProgress wait;
    std::optional<ReportRows> rows;
    long count = 0;
    try {
        rows.emplace(r.connection, r.source, r.columns);
        count = rows->count();
    } catch (const db::Error &) {
        rows.reset();
        wait.close();
        r.saveView();
        try {
            r.control->setConnectionString(r.connection);
            r.control->setRecordSource(r.source);
            r.control->Refresh();
        } catch (const db::Error &) {
        }
        r.restoreView();
        gCancelled = true;
        restore();
        return;
    }
    if (count < 1) {
        rows.reset();
        wait.close();
        ShowNoRecordsFound();
        restore();
        return;
    }
    if (r.opened) r.opened();
    gCancelled = false;
    PrepareReportCanvas();
    // Held from the header on: laid out once, at the end, rather than at each code merged.
    std::optional<CanvasLayoutHold> hold(std::in_place);
    if (r.headerFirst) r.headerFirst();
    wait.setMessage(QObject::tr("Reading database.."));
    wait.start(count);
    ReportText out;
    try {
        while (rows->next()) {
            if (!r.skipVoided || !r.voidTest.passedOver(rows->text(ReportRows::STATUS)))
                r.row(*rows, out);
            AppendReportPiece(out);
            wait.advance(true);
        }
    } catch (const db::Error &) {
        // A row that cannot be read ends the rows; what was written is still shown.
    }
    rows.reset();
    out.newLine();
    r.finish(out);
    ReleaseReportCanvas(hold, restore);
    wait.close();
    gCancelled = false;
    ShowReportPreview();
}

// The period picker; the complaint listing's is taller, showing its inspector box and one
// verbose option of its own (the picker unloads itself when it closes).
bool pickMonth(QWidget *caller, bool complaints) {
    MonthSelect &picker = ui::Forms::get<MonthSelect>();
    if (complaints) {
        picker.setFixedHeight(twips(3200));
        picker.Check1->hide();
        picker.Check2->setText(QObject::tr("Verbose Complaint"));
    }
    gCancelled = true;
    picker.domonth(caller);
    return !gCancelled;
}

QDate passDate(const QString &text) {
    const auto value = VbDateValue(text.trimmed());
    return value ? value->date() : QDate();
}

} // namespace

// ---- The menu ----------------------------------------------------------------------------

void BInspections::monthlyinspections_Click() {
    if (!pickMonth(this, false)) return;
    buildInspectionReport(ToInt(Val(Pass1->text())), PeriodYear(Pass2->text()), DetailedReport);
}

void BInspections::monthlysummary_Click() {
    if (!pickMonth(this, false)) return;
    buildInspectionReport(ToInt(Val(Pass1->text())), PeriodYear(Pass2->text()), SummaryReport);
}

void BInspections::monthlycomplaints_Click() {
    if (!pickMonth(this, true)) return;
    buildInspectionReport(ToInt(Val(Pass1->text())), PeriodYear(Pass2->text()), ComplaintReport);
}

void BInspections::reportbytype_Click() {
    gCancelled = true;
    ui::Forms::get<MonthSelect2>().domonth(this);
    if (gCancelled) return;
    reportCategory = picked(3).left(1).toUpper().trimmed();
    reportTypeCode = picked(4).left(2).toUpper().trimmed();
    buildInspectionReport(ToInt(Val(Pass1->text())), PeriodYear(Pass2->text()), TypeReport);
}

void BInspections::nextinsp_Click() {
    gCancelled = true;
    ui::Forms::showModal(ui::Forms::get<dtrange>());
    if (gCancelled) return;
    // The picker's days lie one outside the range picked.
    const QDate after = passDate(Pass1->text()), before = passDate(Pass2->text());
    if (!after.isValid() || !before.isValid()) return;
    nextInspSQL = nextInspectionSource(after, before);
    buildInspectionReport(0, before.addDays(-1).year(), NextInspectionReport);
}

void BInspections::inspbyaddress_Click() {
    if (!pickParcel(ParcelPick::Listing)) return;
    buildInspectionReport(0, 0, ParcelReport);
}

void BInspections::complaintsbyaddress_Click() {
    if (!pickParcel(ParcelPick::Listing)) return;
    complaintsByAddress = true;
    buildInspectionReport(0, 0, ComplaintReport);
    complaintsByAddress = false;
}

// ---- Building ----------------------------------------------------------------------------

void BInspections::buildInspectionReport(int month, int year, int kind) {
    const ReportPeriod period{month, year};
    const bool byPeriod = kind == DetailedReport || kind == SummaryReport || kind == TypeReport ||
                          (kind == ComplaintReport && !complaintsByAddress);
    if (byPeriod && (month < 1 || month > 13)) return;
    const SBLBoxes parcel = sblBoxesOf(Text1);
    const QString parcelText = parcelWords(Text17->text(), Text11->text());
    if (kind == ParcelReport) {
        gReportPeriod = parcelText;
    } else if (kind == TypeReport) {
        QString code = reportTypeCode;
        gReportPeriod =
            periodWords(kind, period,
                        typeWords(code.isEmpty() ? QString() : BCode2Combo(code), reportCategory));
    } else {
        gReportPeriod = periodWords(kind, period);
    }

    InspectionRun r;
    r.control = datPrimaryRS;
    r.saveView = [this] { keepPosition(); };
    r.restoreView = [this] { restorePosition(); };
    r.connection = gConnStr[Module::Inspections];
    r.slot = kind == ComplaintReport ? 0 : int(Module::Inspections);
    r.voidTest = moduleSpec().voidTest();
    switch (kind) {
    case ComplaintReport:
        r.source =
            complaintsByAddress ? parcelSource(kind, parcel) : complaintSource(period, gPeriodText);
        break;
    case NextInspectionReport:
        r.source = nextInspSQL;
        break;
    case ParcelReport:
        r.source = parcelSource(kind, parcel);
        break;
    default:
        r.source = periodSource(kind, period, reportTypeCode, reportCategory);
    }
    using C = ReportRows;

    if (kind == ComplaintReport) {
        const QString title = complaintsByAddress ? "COMPLAINTS FOR " + parcelText
                                                  : complaintTitle(period, gPeriodText);
        const bool verbose = gPeriodOpt2;
        long listed = 0;
        r.columns = {C::NRECNO, C::SEC,      C::SUD,      C::BLK,     C::LOT,        C::LOD,
                     C::SUB,    C::OWNNAME1, C::COMNAME1, C::INSVEST, C::INSPRESULT, C::NATURE};
        r.skipVoided = false;
        r.headerFirst = [&title] {
            gPassText = title;
            rtf::RichTextBox &body = *ui::Forms::get<Editor>().RichTextBox1;
            body.setSelStart(int(body.Text().size()));
            body.setSelRTF(complaintHeader());
            // The fragment's last paragraph mark ends its rule line.
            if (!body.Text().endsWith(u'\n')) AppendToEditor(kCrLf);
            mergeReportHeader(body, QString());
            body.setSelStart(int(body.Text().size()));
        };
        r.row = [&](const ReportRows &rows, ReportText &out) {
            writeComplaintEntry(out, rows, verbose);
            ++listed;
        };
        r.finish = [&listed](ReportText &out) {
            out.text("TOTAL = " + QString::number(listed)).newLine();
            AppendReportText(std::move(out));
        };
        runInspectionReport(r);
        return;
    }

    TypeCounts counts;
    TypeCodes codes;
    const QString permit = Text1[0]->text().trimmed();
    const auto mergeHeader = [permit](rtf::RichTextBox &box) {
        gCurrentKey = permit;
        mergeReportHeader(box, permit);
    };

    if (kind == SummaryReport) {
        r.columns = {C::INSPTYPE, C::STATUS};
        r.row = [&](const ReportRows &rows, ReportText &) {
            counts.count(codes[rows.text(C::INSPTYPE)].slot);
        };
        r.finish = [&](ReportText &out) {
            AppendReportText(out);
            AppendReportHeader(QStringLiteral("inspshead.rtf"),
                               "MONTHLY FIELD INSPECTIONS SUMMARY FOR " + gReportPeriod,
                               mergeHeader);
            out.clear();
            out.text(summaryLines(counts));
            AppendReportText(std::move(out));
        };
        runInspectionReport(r);
        return;
    }

    // The permits of the entries, read once for the whole report.
    PermitDirectory permits;
    r.opened = [&permits] {
        records::WaitWindow(records::WaitWindow::Borrows)
            .setMessage(QObject::tr("Reading database.."));
        const QString source = gRecSource[Module::Permits].isEmpty()
                                   ? QStringLiteral("Select * from BLDGPERM order by PERMIT")
                                   : gRecSource[Module::Permits];
        permits.read(jetConnStr(moduleDbPath(Module::Permits)), source);
    };
    r.columns = {C::PERMIT,
                 C::INSPTYPE,
                 C::INSPRESULT,
                 C::INSPINIT,
                 C::INSPCOMM1,
                 C::STATUS,
                 kind == NextInspectionReport ? C::INSPDATE : C::DATEINSP};
    r.headerFirst = [&] {
        AppendReportHeader(QStringLiteral("inspdhead.rtf"),
                           "FIELD INSPECTIONS FOR " + gReportPeriod, mergeHeader);
    };
    r.row = [&](const ReportRows &rows, ReportText &out) {
        const TypeCodes::Code &type = codes[rows.text(C::INSPTYPE)];
        counts.count(type.slot);
        writeInspectionEntry(out, rows, kind, type, permits);
    };
    r.finish = [&counts](ReportText &out) {
        out.text("TOTAL = " + QString::number(counts.total())).newLine();
        AppendReportText(std::move(out));
    };
    runInspectionReport(r);
}
