// The Reports menu of the inspections window: the pickers' answers go to buildInspectionReport,
// which lists the rows on the window's own data control through the report frame and shows the
// window's row again afterwards.
#include "inspections/binspections.h"

#include "core/dtrange.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/monthselect.h"
#include "core/monthselect2.h"
#include "core/perioddialog.h"
#include "core/vbformat.h"
#include "data/mdb.h"
#include "documents/editor.h"
#include "documents/plugvars.h"
#include "documents/templatemerge.h"
#include "inspections/inspectionreports.h"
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

// The frame's steps for the summary and the complaint listing, whose headers do not stand
// before the rows as in the frame's own run: headerFirst (if any) goes before the rows, finish
// appends the rows' text and what follows it.
bool runComposedReport(const ReportFrame &f, const std::function<void()> &headerFirst,
                       const std::function<void(ReportText &)> &finish) {
    const QString prior = f.slot > 0 ? gRecSource[f.slot] : QString();
    if (f.slot > 0) gRecSource[f.slot] = f.source;
    const auto restore = [&] {
        f.restoreView();
        if (f.slot > 0) gRecSource[f.slot] = prior;
    };
    ReportProgress wait;
    f.saveView();
    db::DataControl &control = *f.control;
    long rows = 0;
    try {
        control.setConnectionString(f.connection);
        control.setRecordSource(f.source);
        control.Refresh();
        rows = control.Recordset().RecordCount();
        if (rows > 0) control.Recordset().MoveFirst();
    } catch (const db::Error &) {
        wait.close();
        gCancelled = true;
        restore();
        return false;
    }
    if (rows < 1) {
        wait.close();
        ShowNoRecordsFound();
        restore();
        return false;
    }
    gCancelled = false;
    PrepareReportCanvas();
    if (headerFirst) headerFirst();
    wait.setMessage(QObject::tr("Reading database.."));
    wait.start(rows);
    db::Recordset &rs = control.Recordset();
    ReportText out;
    std::optional<CanvasLayoutHold> hold(std::in_place);
    try {
        for (long i = 1; i <= rows && !rs.isEOF(); ++i) {
            const bool voided =
                f.skipVoided &&
                f.voidTest.passedOver(rs.Fields(QLatin1String(f.voidTest.column)).text());
            if (!voided) f.writeRow(rs, out);
            rs.MoveNext();
            wait.advance(f.processEventsPerRow);
        }
    } catch (const db::Error &) {
        // A row that cannot be read ends the rows; what was written is still shown.
    }
    out.newLine();
    finish(out);
    hold.reset();
    restore();
    wait.close();
    gCancelled = false;
    ShowReportPreview();
    return true;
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
    clearAll();
    gCancelled = true;
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("adloc")));
    if (gCancelled) return;
    buildInspectionReport(0, 0, ParcelReport);
}

void BInspections::complaintsbyaddress_Click() {
    clearAll();
    gCancelled = true;
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("adloc")));
    if (gCancelled) return;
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

    ReportFrame f;
    f.control = datPrimaryRS;
    f.connection = gConnStr[Module::Inspections];
    f.slot = kind == ComplaintReport ? 0 : int(Module::Inspections);
    f.saveView = [this] { keepPosition(); };
    f.restoreView = [this] { restorePosition(); };
    f.voidTest = moduleSpec().voidTest();
    f.processEventsPerRow = true;
    switch (kind) {
    case ComplaintReport:
        f.source =
            complaintsByAddress ? parcelSource(kind, parcel) : complaintSource(period, gPeriodText);
        break;
    case NextInspectionReport:
        f.source = nextInspSQL;
        break;
    case ParcelReport:
        f.source = parcelSource(kind, parcel);
        break;
    default:
        f.source = periodSource(kind, period, reportTypeCode, reportCategory);
    }

    std::optional<InspectionColumns> columns;
    const auto columnsOf = [&columns](db::Recordset &rs) -> const InspectionColumns & {
        if (!columns) columns.emplace(rs);
        return *columns;
    };

    if (kind == ComplaintReport) {
        const QString title = complaintsByAddress ? "COMPLAINTS FOR " + parcelText
                                                  : complaintTitle(period, gPeriodText);
        const bool verbose = gPeriodOpt2;
        long listed = 0;
        f.skipVoided = false;
        f.writeRow = [&](db::Recordset &rs, ReportText &out) {
            out.text(complaintEntry(rs, columnsOf(rs), verbose));
            ++listed;
        };
        runComposedReport(
            f,
            [&title] {
                gPassText = title;
                rtf::RichTextBox &body = *ui::Forms::get<Editor>().RichTextBox1;
                body.setSelStart(int(body.Text().size()));
                body.setSelRTF(complaintHeader());
                // The fragment's last paragraph mark ends its rule line.
                if (!body.Text().endsWith(u'\n')) AppendToEditor(kCrLf);
                mergeReportHeader(body, QString());
                body.setSelStart(int(body.Text().size()));
            },
            [&listed](ReportText &out) {
                out.text("TOTAL = " + QString::number(listed)).newLine();
                AppendReportText(out);
            });
        return;
    }

    // The permits of the entries, read once for the whole report.
    PermitDirectory permits;
    f.opened = [&permits](long rows) {
        if (rows < 1) return;
        records::WaitWindow(records::WaitWindow::Borrows)
            .setMessage(QObject::tr("Reading database.."));
        const QString source = gRecSource[Module::Permits].isEmpty()
                                   ? QStringLiteral("Select * from BLDGPERM order by PERMIT")
                                   : gRecSource[Module::Permits];
        permits.read(jetConnStr(moduleDbPath(Module::Permits)), source);
    };
    TypeCounts counts;
    TypeCodes codes;
    const QString permit = Text1[0]->text().trimmed();
    const auto mergeHeader = [permit](rtf::RichTextBox &box) {
        gCurrentKey = permit;
        mergeReportHeader(box, permit);
    };

    if (kind == SummaryReport) {
        f.writeRow = [&](db::Recordset &rs, ReportText &) {
            counts.count(codes[columnsOf(rs).text(rs, InspectionColumns::INSPTYPE)].slot);
        };
        f.opened = nullptr;
        runComposedReport(f, nullptr, [&](ReportText &out) {
            AppendReportText(out);
            AppendReportHeader(QStringLiteral("inspshead.rtf"),
                               "MONTHLY FIELD INSPECTIONS SUMMARY FOR " + gReportPeriod,
                               mergeHeader);
            out.clear();
            out.text(summaryLines(counts));
            AppendReportText(out);
        });
        return;
    }

    f.headerFile = QStringLiteral("inspdhead.rtf");
    f.title = "FIELD INSPECTIONS FOR " + gReportPeriod;
    f.mergeHeader = mergeHeader;
    f.writeRow = [&](db::Recordset &rs, ReportText &out) {
        const InspectionColumns &c = columnsOf(rs);
        const TypeCodes::Code &type = codes[c.text(rs, InspectionColumns::INSPTYPE)];
        counts.count(type.slot);
        out.text(inspectionEntry(rs, c, kind, type, permits));
    };
    f.writeTotals = [&counts](ReportText &out) {
        out.text("TOTAL = " + QString::number(counts.total())).newLine();
    };
    RunReport(f);
}
