// The "&Reports" menu of the fee window and its reports: the fee lines of a case, of every case
// or of a parcel for a month or a year, the receivables, a parcel's history, the monthly summary
// by category, and the listing and billing letter of the open case. Each report gives the window
// back its own query and line.
#include "fees/feesfrm.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/monthselect.h"
#include "corewindows/winhelpers.h"
#include "data/sblkey.h"
#include "documents/editor.h"
#include "documents/notepadfrm.h"
#include "documents/valueformat.h"
#include "fees/feereports.h"
#include "platform/db/datacontrol.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/reportframe.h"
#include "records/textbox.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

namespace {

// A template of the forms folder that is missing is told; the report does not run.
bool formExists(const QString &file) {
    // The path is built once and used for both the test and the message, so the user is told the
    // same place that was looked in. Callers test the result before they touch the report canvas
    // or the recordset, so a missing template leaves the window as it was.
    const QString path = sideFilePath(gFormsPath, file);
    if (QFileInfo(path).isFile()) return true;
    ui::MsgBox(QObject::tr("The form %1 could not be read.").arg(QDir::toNativeSeparators(path)) +
                   QLatin1Char('\n') + QObject::tr("Nothing was printed."),
               ui::vbExclamation);
    return false;
}

// PlugFeeVars fills the codes %mh and %sh. Only the plain text of this header reaches the report,
// so its centring and font do not carry over.
const QString kSummaryHeader = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 "
    "Arial;}}{\\*\\generator Msftedit 5.41.15.1515;}\\viewkind4\\uc1\\pard\\qc\\f0\\fs20 "
    "%mh\\par\\pard\\ri36 %sh\\par}");

} // namespace

// The helper gives each action an object name and uses the window as context of the connection, so
// a handler cannot run once the window is destroyed. The two historical and all-cases entries that
// need no period call reportFees with month and year 0; the monthly ones go through monthReport.
void feesfrm::buildReportsMenu() {
    auto item = [this](const char *name, const QString &text, auto handler) {
        QAction *a = options->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    item("monthlynumber", tr("Fees by Month.."), [this] { monthReport(fees::CaseByMonth); });
    item("monthlyAllnumber", tr("Fees by Month (All cases)"),
         [this] { monthReport(fees::AllByMonth); });
    item("monthlySBL", tr("Fees by SBL.."), [this] {
        if (takeParcelKey()) monthReport(fees::ParcelByMonth);
    });
    item("monthlySBLall", tr("Fees by SBL (Historical)"), [this] {
        if (takeParcelKey()) reportFees(0, 0, fees::ParcelHistory);
    });
    // The typed case becomes feeCase before the period is asked for, because reportFees takes its
    // query and title from feeCase and not from the box. The window's own query is built from the
    // same field after the report.
    item("monthlybyCase", tr("Fees by Case.."), [this] {
        if (Text2->text().trimmed().isEmpty()) {
            ui::MsgBox(tr("You must fill in the Case # field first."), ui::vbOKOnly);
            return;
        }
        feeCase = Text2->text().trimmed();
        vPass1->setText(feeCase);
        monthReport(fees::CaseByMonth);
    });
    monthlyCat = item("monthlyCat", tr("Fees by Category.."), [this] { collectedFees(true); });
    dailyFees = item("dailyFees", tr("Fees by Date Range.."), [this] { collectedFees(false); });
    item("msummary", tr("Monthly Summary"), [this] { monthReport(fees::MonthlySummary); });
    options->addSeparator();
    item("exppermits", tr("Report of Receivables.."), [this] { printFeeListing(1); });
    item("lettersofexppermits", tr("Receivables (All cases)"),
         [this] { reportFees(0, 0, fees::Receivables); });
    item("expiringsoon", tr("Report of Receivables.."), [] {})->setVisible(false);
    options->addSeparator()->setVisible(false);
    item("reportfu", tr("Report of Permits requiring a Follow-Up"), [] {})->setVisible(false);
}

// Sets feeParcel and vPass4 from the boxes as a side effect. The parcel reports read feeParcel
// later, so they must run only when this returns true; on an empty field both keep their old
// values.
bool feesfrm::takeParcelKey() {
    if (Text1[2]->text().trimmed().isEmpty()) {
        ui::MsgBox(tr("You must fill in the SBL field first."), ui::vbOKOnly);
        return false;
    }
    feeParcel = MakeSBL(*this);
    vPass4->setText(feeParcel);
    return true;
}

// The picker answers through the window's own boxes: the month in Pass1 and the year in Pass2.
// Text that is no number turns into month 0 and is refused along with everything outside 1 to 13;
// an empty year also ends the call without a report.
void feesfrm::monthReport(int kind) {
    // An earlier period left in the boxes must not run again when the picker answers nothing.
    Pass1->clear();
    Pass2->clear();
    // Set before the picker opens, so a picker that ends without clearing the flag counts as
    // cancelled.
    gCancelled = true;
    ui::Forms::get<MonthSelect>().domonth(this);
    if (gCancelled) return;
    const int month = Pass1->text().trimmed().toInt();
    if (month < 1 || month > 13 || Pass2->text().trimmed().isEmpty()) return;
    reportFees(month, fees::periodYear(Pass2->text()), kind);
}

// Runs one report by filling a ReportFrame with the query, the title and the callbacks, then
// handing it to RunReport. The query gets a two-digit year, so 2024 goes in as 24, while the
// period words are made from the full year.
void feesfrm::reportFees(int month, int fullYear, int kind) {
    gReportPeriod = fees::periodWords(month, fullYear);
    const int year2 = fullYear % 100;
    // mysbl2SBL is given this copy, so feeParcel stays in the form the query needs.
    QString parcel = feeParcel;
    QString title;
    switch (kind) {
    case fees::CaseByMonth:
        title = tr("FEES FOR CASE ") + feeCase;
        break;
    case fees::AllByMonth:
        title = tr("ALL FEES FOR ") + gReportPeriod;
        break;
    case fees::Receivables:
        title = tr("ALL RECEIVABLES AS OF ") +
                QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
        break;
    case fees::ParcelByMonth:
        title = tr("ALL FEES FOR SBL ") + mysbl2SBL(parcel) + tr(" FOR ") + gReportPeriod;
        break;
    case fees::ParcelHistory:
        title = tr("HISTORICAL ALL FEES FOR SBL ") + mysbl2SBL(parcel);
        break;
    default:
        title = tr("SUMMARY OF FEES FOR ") + gReportPeriod;
    }
    // The summary has its header in kSummaryHeader, so it needs no template and can run when
    // feeshead.rtf is missing.
    const bool summary = kind == fees::MonthlySummary;
    if (!summary && !formExists(QStringLiteral("feeshead.rtf"))) return;

    ReportFrame f;
    f.control = datPrimaryRS;
    f.connection = gConnStr[moduleNo];
    f.source = fees::reportSource(kind, month, year2, feeCase, feeParcel);
    f.slot = moduleNo;
    f.title = title;
    f.voidTest = moduleSpec().voidTest();
    f.saveView = [this] { savePosition(); };
    f.restoreView = [this] { restorePosition(); };
    if (summary) {
        // The header passes through a box of its own to turn its RTF into plain text, which goes
        // in at the end of the body. The codes are merged next, and since that changes the length
        // of the text, the end is measured again before the row of 60 equals signs is added.
        f.mergeHeader = [this](rtf::RichTextBox &body) {
            rtf::RichTextBox header;
            header.setTextRTF(kSummaryHeader);
            body.setSelStart(int(body.Text().size()));
            body.setSelText(header.Text() + QStringLiteral("\r\n"));
            PlugFeeVars(body);
            body.setSelStart(int(body.Text().size()));
            body.setSelText(QString(60, QLatin1Char('=')) + QStringLiteral("\r\n"));
        };
    } else {
        f.headerFile = QStringLiteral("feeshead.rtf");
        f.mergeHeader = [this](rtf::RichTextBox &body) { PlugFeeVars(body); };
    }
    fees::FeeReportLines lines(verboseCode(feeCase).isEmpty(), {11, 36, 12, 10, 10, 10}, kind);
    fees::FeeSummary totals;
    // This callback and the two below refer to the locals lines and totals, so RunReport has to be
    // finished with them before this function returns.
    f.opened = [&](long rows) {
        lineCount = double(rows);
        if (rows > 0) lines.open(datPrimaryRS->Recordset());
    };
    f.writeRow = [&](db::Recordset &rs, ReportText &out) {
        if (summary)
            totals.add(rs);
        else
            lines.write(rs, rs.AbsolutePosition() == 1, out);
    };
    f.writeTotals = [&](ReportText &out) {
        if (summary)
            totals.writeTotals(out);
        else
            lines.writeTotals(out);
    };
    RunReport(f);
    // The report ran its own query on the window's data control. Setting the slot's source back to
    // the case query makes later loads show the open case again.
    gRecSource[moduleNo] = caseQuery(feeCase);
}

// Kind 2 merges the billing letter from feesd.rtf; any other kind prints the listing under
// feeshead.rtf. Both read the open case's recordset as it stands, without a new query, so the
// position is saved first and restored after the rows have been walked.
void feesfrm::printFeeListing(int kind) {
    const QString file = kind == 2 ? QStringLiteral("feesd.rtf") : QStringLiteral("feeshead.rtf");
    if (!formExists(file)) return;
    ReportProgress wait(tr("Printing to default printer..."));
    savePosition();
    gCancelled = false;
    PrepareReportCanvas();
    Editor &canvas = ui::Forms::get<Editor>();
    rtf::RichTextBox &body = *canvas.RichTextBox1;
    QString address = Text3[7]->text();
    SplitNameAddress(Text3[6]->text(), address);
    if (kind == 2) {
        body.LoadFile(sideFilePath(gFormsPath, file));
        gCurrentKey = feeCase;
        PlugFeeVars(body);
        WaitSeconds(1);
    } else {
        AppendReportHeader(file, tr("FEES FOR ") + feeCase,
                           [this](rtf::RichTextBox &b) { PlugFeeVars(b); });
        db::Recordset &rs = datPrimaryRS->Recordset();
        long n = 0;
        // If MoveFirst fails, the count is not read and n stays 0, so the report prints the line
        // saying that no fees were found.
        passOver([&] {
            rs.MoveFirst();
            n = rs.RecordCount();
        });
        ReportText out;
        fees::FeeReportLines lines(verboseCode(feeCase).isEmpty(), {12, 35, 12, 10, 10, 10},
                                   fees::CaseByMonth);
        if (n >= 1) {
            wait.start(n);
            passOver([&] { lines.open(rs); });
            const records::VoidTest voided = moduleSpec().voidTest();
            // Both the count and the end of the recordset bound the loop. A voided line is not
            // written but still moves the bar, and a line that fails while being written is passed
            // over without ending the listing. A failed MoveNext must end it, or the same row
            // would be printed again.
            for (long i = 1; i <= n && !rs.isEOF(); ++i) {
                passOver([&] {
                    if (!voided.passedOver(rs.Fields(QStringLiteral("PBFSTATUS")).text()))
                        lines.write(rs, i == 1, out);
                });
                if (!passOver([&] { rs.MoveNext(); })) break;
                wait.advance();
            }
        } else {
            out.text(tr("NO FEES FOUND FOR ") + feeCase).newLine();
        }
        out.newLine();
        lines.writeTotals(out);
        AppendReportText(out);
    }
    restorePosition();
    wait.close();
    // PlugFeeVars puts this text in place of %sh, so it is emptied only after the merge, and must
    // be, or it would turn up in the header of the next report.
    gPassText.clear();
    if (gPreviewEdit)
        ShowInEditorPad(body);
    else
        ShowReportPreview();
}
