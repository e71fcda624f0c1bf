// Letters and mailing labels for the permits of an expired or expiring listing.
#include "core/globals.h"
#include "corewindows/batchwarning.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/plugvars.h"
#include "documents/query.h"
#include "documents/valueformat.h"
#include "permits/permitreportrows.h"
#include "permits/permitreports.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "records/reportframe.h"

#include <QCoreApplication>
#include <QLabel>

#include <optional>

using namespace permitreports;

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("APermits", text);
}

// The permits of the run: the listing's rows, closed permits left out as the listing left them.
long openRun(PermitReportHost &window, const QString &source) {
    db::DataControl &control = window.permitControl();
    try {
        control.setConnectionString(gConnStr[Module::Permits]);
        control.setRecordSource(source);
        control.Refresh();
        const long rows = control.Recordset().RecordCount();
        if (rows > 0) control.Recordset().MoveFirst();
        return rows;
    } catch (const db::Error &) {
        return -1;
    }
}

// Asks before many letters or labels of an expiring listing; false when cancelled.
bool confirmBatch(long rows) {
    batchwarning &warning = ui::Forms::get<batchwarning>();
    warning.Label3->setText(QString::number(rows) +
                            (gLabelsOK ? tr(" labels.") : tr(" form letters.")));
    ui::Forms::showModal(warning);
    ui::Forms::unload<batchwarning>();
    return !gCancelled;
}

// One letter: the permit's fields merged into the letter template, printed as its own job.
// False (the user told, nothing printed) when the printer could not be prepared or did not
// take the letter.
bool printLetter(int copies) {
    Editor &canvas = ui::Forms::get<Editor>();
    mdb::get().ValidatePermit(gCurrentKey);
    PlugVars(*canvas.RichTextBox1);
    gCopies = copies;
    return PrintDocument(*canvas.RichTextBox1, tr("Permit %1 letter").arg(gCurrentKey));
}

} // namespace

void labexpexpired(PermitReportHost &window, int kind) {
    const int copies = gCopies;
    gCancelled = false;
    const QString source = expiryListingSource(kind);
    if (source.isEmpty()) {
        gCancelled = true;
        return;
    }
    gLabelJob = true;
    const QString priorSource = gRecSource[Module::Permits];
    gRecSource[Module::Permits] = source;

    ReportProgress wait;
    WaitSeconds(1);
    window.savePosition();
    auto finish = [&] {
        window.restorePosition();
        gRecSource[Module::Permits] = priorSource;
        wait.close();
        ui::SetMousePointer(ui::vbDefault);
    };

    const long rows = openRun(window, source);
    if (rows < 1) {
        wait.close();
        if (rows == 0) ShowNoRecordsFound();
        gCancelled = true;
        finish();
        return;
    }
    gCancelled = false;
    wait.start(rows);
    Editor &canvas = ui::Forms::get<Editor>();
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3}) {
        box->setText(QString());
        box->setSelStart(0);
    }
    if (kind != ExpiredPermits && rows > 3 && !confirmBatch(rows)) {
        finish();
        return;
    }

    db::Recordset &rs = window.permitControl().Recordset();
    std::optional<LabelSheet> sheet;
    if (gLabelsOK) {
        sheet.emplace();
        if (!sheet->start()) {
            finish();
            return;
        }
    }
    const QString letterTemplate = gTemplateFile;
    try {
        rs.MoveFirst();
        for (long i = 1; i <= rows && !rs.isEOF(); ++i) {
            PrepareReportCanvas();
            if (field(rs, "STATUS").trimmed().isEmpty()) {
                gCurrentKey = field(rs, "PERMIT");
                if (sheet) {
                    sheet->print(field(rs, "OWNNAME1"), field(rs, "OWNADDR1"));
                } else {
                    gTemplateFile = letterTemplate;
                    ui::Forms::get<query>().DoMemoForm();
                    QString address = field(rs, "OWNADDR1");
                    SplitNameAddress(field(rs, "OWNNAME1"), address);
                    if (!printLetter(copies)) break;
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
