// The zoning window's "&Reports" menu: permits by month, expired and expiring permits and the
// permits that need a follow-up, each a fixed-pitch report in the print canvas shown as the
// report preview; and the letters and labels the preview prints for an expiry listing.
//
// Every report runs on the window's own data control and leaves the window as it found it: the
// same record source, the same permit shown, and the zoning slot of gRecSource holding its
// former statement.
#include "zoning/zpermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/batchwarning.h"
#include "corewindows/monthselect.h"
#include "corewindows/winhelpers.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/query.h"
#include "documents/templatemerge.h"
#include "documents/valueformat.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/clock.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "records/reportcolumns.h"
#include "records/reportframe.h"
#include "records/textbox.h"
#include "zoning/zoningreports.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <optional>

using namespace zoning;

namespace {

// The fee sum and count of the permits listed.
struct Listed {
    long count = 0;
    Money fees;
};

} // namespace

void ZPermits::connectPrinting() {
    auto on = [this](const char *name, auto handler) {
        if (auto *a = findChild<QAction *>(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, handler);
    };
    on("monthlynumber", [this] {
        gCancelled = true;
        ui::Forms::get<MonthSelect>().domonth(this);
        if (gCancelled) return;
        monthlyReport(ToInt(Val(Pass1->text())), ToInt(Val(Pass2->text().trimmed().right(2))));
    });
    on("exppermits", [this] {
        gReportKind = 81;
        expiryReport(ExpiredReport);
    });
    on("expiringsoon", [this] {
        gReportKind = 82;
        Pass1->setText(records::shortDate(gToday));
        Pass2->setText(records::shortDate(gToday.addDays(60)));
        expiryReport(ExpiringReport);
    });
    on("reportfu", [this] { followUpReport(); });
    connect(doprint, &QAction::triggered, this, &ZPermits::doprint_Click);
    connect(iPrint, &RuvoXPButton::Click, this, &ZPermits::doprint_Click);
    connect(printreceipt, &QAction::triggered, this, &ZPermits::printreceipt_Click);
}

ReportFrame ZPermits::reportFrame(const QString &source) {
    ReportFrame f;
    f.control = datPrimaryRS;
    f.connection = gConnStr[Module::Zoning];
    f.source = source;
    f.slot = Module::Zoning;
    // The header's column codes take the report's first permit.
    f.mergeHeader = [this](rtf::RichTextBox &box) {
        gCurrentKey = Text1[1]->text().trimmed();
        PlugFormVars(box);
    };
    f.saveView = [this] { saveBookmark(); };
    f.restoreView = [this] { restoreBookmark(); };
    f.voidTest = moduleSpec().voidTest();
    return f;
}

namespace {

void addRows(ReportFrame &f, int kind, Listed &listed, records::ReportColumns &columns) {
    f.writeRow = [kind, &listed, &columns](db::Recordset &rs, ReportText &out) {
        listed.fees += Money::parseOrZero(WritePermitBlock(kind, columns, rs, out));
        ++listed.count;
    };
    f.writeTotals = [kind, &listed](ReportText &out) {
        if (kind == FollowUpReport) {
            out.text("TOTAL FOLLOW UP = " + QString::number(listed.count)).newLine();
            return;
        }
        out.text("TOTAL = " + QString::number(listed.count)).newLine();
        out.text(kind == MonthlyReport ? QStringLiteral("TOTAL FEES = ")
                                       : QStringLiteral("TOTAL PERMIT FEES = "))
            .money(listed.fees, 6)
            .newLine();
    };
}

} // namespace

void ZPermits::monthlyReport(int month, int year2) {
    if (month < 1 || month > 13) return;
    gReportPeriod = records::PeriodWords(month, year2, true);
    ReportFrame f = reportFrame(MonthlyReportSource(month, year2));
    f.headerFile = QStringLiteral("permhead.rtf");
    f.title = MonthlyReportTitle(month, year2);
    Listed listed;
    records::ReportColumns columns;
    addRows(f, MonthlyReport, listed, columns);
    RunReport(f);
}

void ZPermits::expiryReport(int kind) {
    gCancelled = false;
    if (kind == ExpiredReport) {
        gCancelled = true;
        ui::Forms::showModal(ui::Forms::byName(QStringLiteral("dtrange")));
        if (gCancelled) return;
    }
    const QDate after = records::ReportDate(Pass1->text()),
                before = records::ReportDate(Pass2->text());
    if (!after.isValid() || !before.isValid()) {
        gCancelled = true;
        return;
    }
    // The category is the expired report's alone, and needs the column older tables lack.
    QString category = kind == ExpiredReport ? picked(3).trimmed() : QString();
    if (!category.isEmpty() && !HasCategoryColumn(gConnStr[Module::Zoning])) category.clear();
    baseSource = gRecSource[Module::Zoning];
    const QString source = ExpiryReportSource(after, before, category);
    // The preview's letters and labels go to the permits this listing shows.
    expirySource_[kind == ExpiringReport ? 1 : 0] = source;
    gLabelJob = true;
    gReportPeriod.clear();

    ReportFrame f = reportFrame(source);
    f.saveView = [this] {
        saveBookmark();
        WaitSeconds(1);
    };
    f.headerFile = QStringLiteral("exphead.rtf");
    f.title = ExpiryReportTitle(kind, after, before);
    Listed listed;
    records::ReportColumns columns;
    addRows(f, kind, listed, columns);
    RunReport(f);
}

void ZPermits::followUpReport() {
    gCancelled = false;
    baseSource = gRecSource[Module::Zoning];
    gLabelJob = true;
    gReportPeriod.clear();
    ReportFrame f = reportFrame(FollowUpReportSource());
    f.headerFile = QStringLiteral("exphead.rtf");
    f.title = FollowUpReportTitle(sys::today());
    Listed listed;
    records::ReportColumns columns;
    addRows(f, FollowUpReport, listed, columns);
    RunReport(f);
}

// ---- Letters and labels of an expiry listing ---------------------------------------------------

namespace {

// Asks before many letters or labels of an expiring listing; false when cancelled.
bool confirmBatch(long rows) {
    batchwarning &warning = ui::Forms::get<batchwarning>();
    warning.Label3->setText(QString::number(rows) +
                            (gLabelsOK ? QObject::tr(" labels.") : QObject::tr(" form letters.")));
    gCancelled = true;
    ui::Forms::showModal(warning);
    ui::Forms::unload<batchwarning>();
    return !gCancelled;
}

} // namespace

void ZPermits::labexpexpired(int kind) {
    const int copies = gCopies;
    gCancelled = false;
    if (kind > 80) kind -= 80;
    const QString source = expirySource_[kind == ExpiringReport ? 1 : 0];
    if (source.isEmpty()) {
        gCancelled = true;
        return;
    }
    baseSource = gRecSource[Module::Zoning];
    gLabelJob = true;
    const QString priorSource = gRecSource[Module::Zoning];
    gRecSource[Module::Zoning] = source;

    ReportProgress wait;
    saveBookmark();
    WaitSeconds(1);
    // The window's view and the zoning slot come back on every way out.
    auto finish = [&] {
        restoreBookmark();
        gRecSource[Module::Zoning] = priorSource;
        wait.close();
        ui::SetMousePointer(ui::vbDefault);
    };

    long rows = 0;
    try {
        datPrimaryRS->setConnectionString(gConnStr[Module::Zoning]);
        datPrimaryRS->setRecordSource(source);
        datPrimaryRS->Refresh();
        rows = datPrimaryRS->Recordset().RecordCount();
    } catch (const db::Error &) {
        // The data control's error event has told it.
        rows = -1;
    }
    if (rows < 1) {
        wait.close();
        if (rows == 0) ShowNoRecordsFound();
        gCancelled = true;
        finish();
        return;
    }
    gCancelled = false;
    Editor &canvas = ui::Forms::get<Editor>();
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3}) {
        box->setText(QString());
        box->setSelStart(0);
    }
    if (kind == ExpiringReport && rows > 3 && !confirmBatch(rows)) {
        finish();
        return;
    }

    wait.start(rows);
    std::optional<LabelSheet> sheet;
    if (gLabelsOK) {
        sheet.emplace();
        if (!sheet->start()) {
            finish();
            return;
        }
    }
    const QString letterTemplate = gTemplateFile;
    const records::VoidTest voided = moduleSpec().voidTest();
    db::Recordset &rs = datPrimaryRS->Recordset();
    try {
        rs.MoveFirst();
        for (long i = 1; i <= rows && !rs.isEOF(); ++i) {
            PrepareReportCanvas();
            if (!voided.passedOver(records::field(rs, "ZSTATUS"))) {
                gCurrentKey = records::field(rs, "ZNPERMIT");
                const QString owner = records::field(rs, "ZOWNRNAME1");
                QString address = records::field(rs, "ZOWNRADDR1");
                if (sheet) {
                    sheet->print(owner, address);
                } else {
                    gTemplateFile = letterTemplate;
                    ui::Forms::get<query>().DoMemoForm();
                    // A template that could not be loaded was told once; no letter is printed.
                    if (canvas.RichTextBox1->Text().isEmpty()) break;
                    SplitNameAddress(owner, address);
                    PlugFormVars(*canvas.RichTextBox1);
                    gCopies = copies;
                    if (!PrintDocument(*canvas.RichTextBox1,
                                       tr("Zoning permit %1 letter").arg(gCurrentKey)))
                        break;
                }
            }
            rs.MoveNext();
            wait.advance(true);
        }
    } catch (const db::Error &) {
        // A row that cannot be read ends the run; what was printed stays printed.
    }
    if (sheet) sheet->endRun();
    finish();
}
