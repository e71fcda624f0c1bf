// Letters and labels for every record of the last fire report or listing, printed from the
// report preview: the report's statement runs again, and each property it lists gets one
// letter (on pages of its own in the run's one print job, with the copies asked) or one label
// on a sheet that starts at its first label. The window gets back its record source and the parcel
// it showed, whatever ends the run.
#include "fire/finspections.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "corewindows/batchwarning.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/valueformat.h"
#include "fire/firereports.h"
#include "platform/db/connection.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/cataloguemerge.h"
#include "records/reportcolumns.h"
#include "records/reportframe.h"

#include <QLabel>
#include <QTextDocument>

#include <optional>

namespace {

// Asks before more than three letters or labels; false when cancelled.
bool confirmBatch(bool labels) {
    batchwarning &warning = ui::Forms::get<batchwarning>();
    warning.Label3->setText(labels ? QObject::tr("multiple labels.")
                                   : QObject::tr("multiple form letters."));
    gCancelled = true;
    ui::Forms::showModal(warning);
    ui::Forms::unload<batchwarning>();
    return !gCancelled;
}

// Opens the statement on the control; the row count, -1 when it could not be opened (the
// control's error event has told it).
long openRows(db::DataControl &control, const QString &connection, const QString &source) {
    try {
        control.setConnectionString(connection);
        control.setRecordSource(source);
        control.Refresh();
        db::Recordset &rs = control.Recordset();
        const long rows = long(rs.RecordCount());
        if (rows > 0) rs.MoveFirst();
        return rows;
    } catch (const db::Error &) {
        return -1;
    }
}

// The print engine lays out a copy of the box it prints: while a run merges letter after letter
// into the canvas box, the box itself is not laid out again at every value merged. It gets its
// page back, and with it its layout, at the end of the run.
class BoxLayoutPaused {
public:
    explicit BoxLayoutPaused(rtf::RichTextBox &box)
        : doc_(box.document()), page_(doc_->pageSize()) {
        doc_->setPageSize(QSizeF(0, 0));
    }
    ~BoxLayoutPaused() { doc_->setPageSize(page_); }
    BoxLayoutPaused(const BoxLayoutPaused &) = delete;
    BoxLayoutPaused &operator=(const BoxLayoutPaused &) = delete;

private:
    QTextDocument *doc_;
    QSizeF page_;
};

} // namespace

void FInspections::fBulkPrinting(int &number) {
    const std::optional<fire::BulkPrintout> printout = fire::bulkPrintoutOf(number);
    gCancelled = false;
    if (!printout) return;
    const int copies = gCopies;
    const QString priorSource = gRecSource[gModule];
    unitsSeen_.clear();
    saveBookmark();
    gLabelJob = true;
    // After the owner listing the run walks its parcel rows, and each row's own owner is used.
    const bool parcelRows = gReportKind == fire::kOwnerListKind;
    db::DataControl &control = parcelRows ? *datPrimaryRS : *ins;
    const QString fdb =
        db::Connection::connectionStringFor(sideFilePath(gDataPath, QStringLiteral("fdb.mdb")));
    const QString fins =
        db::Connection::connectionStringFor(sideFilePath(gDataPath, QStringLiteral("fins.mdb")));
    db::DataControl &parcels = mdb::get().datFPrimaryRS;

    std::optional<ReportProgress> wait;
    long leftOut = 0;
    // The window's record source, its parcel and its visits come back on every way out.
    auto finish = [&] {
        gRecSource[gModule] = priorSource;
        if (parcelRows) {
            passOver([&] {
                datPrimaryRS->setRecordSource(savedSource);
                datPrimaryRS->Refresh();
            });
        }
        LoadFireParcelFieldCatalogue();
        restoreBookmark();
        if (parcelRows) showParcel();
        openParcelVisits();
        if (wait) wait->close();
        ui::SetMousePointer(ui::vbDefault);
        if (leftOut > 0)
            ui::MsgBox(tr("%n letter(s) to an owner were not printed: the visit's parcel is not in "
                          "the fire parcel file.",
                          nullptr, int(leftOut)),
                       ui::vbOKOnly | ui::vbInformation, tr(" Bulk printing"));
    };

    if (reportQuery.isEmpty()) {
        gCancelled = true;
        ShowNoRecordsFound();
        finish();
        return;
    }
    gRecSource[gModule] = reportQuery;
    wait.emplace();
    WaitSeconds(1);
    const long rows = openRows(control, parcelRows ? fdb : fins, reportQuery);
    if (rows < 1) {
        wait->close();
        if (rows == 0) ShowNoRecordsFound();
        gCancelled = true;
        finish();
        return;
    }
    wait->start(rows);
    Editor &canvas = ui::Forms::get<Editor>();
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3}) {
        box->setText(QString());
        box->setSelStart(0);
    }
    if (rows > 3 && !confirmBatch(printout->labels)) {
        finish();
        return;
    }

    // The template or the label file is checked once: a missing one is told and ends the run.
    std::optional<LabelSheet> sheet;
    QString letterRtf;
    if (printout->labels) {
        if (!labelTemplateReady()) {
            finish();
            return;
        }
        sheet.emplace();
        if (!sheet->start()) {
            finish();
            return;
        }
    } else {
        if (!records::LoadFormTemplate(*canvas.RichTextBox2, printout->templateFile)) {
            gCancelled = true;
            finish();
            return;
        }
        letterRtf = canvas.RichTextBox2->TextRTF();
        if (printout->customLetter) gReportKind = fire::kPeriodReportKind;
    }
    if (!parcelRows) parcels.setConnectionString(fdb);

    records::ReportColumns columns;
    rtf::RichTextBox &body = *canvas.RichTextBox1;
    // The letters go out as one job, each on pages of its own, as many times as asked.
    std::optional<PrintRun> letters;
    if (!sheet) letters.emplace(tr("Fire inspection letters"));
    const BoxLayoutPaused paused(body);
    try {
        db::Recordset &rs = control.Recordset();
        rs.MoveFirst();
        for (long i = 1; i <= rows && !rs.isEOF(); ++i, rs.MoveNext(), wait->advance(true)) {
            QString key, name, address;
            bool parcelFound = true;
            if (parcelRows) {
                key = columns.field(rs, "FSBL");
                if (!isNewUnit(key)) continue;
                name = columns.field(rs, "FOWNRNAME1");
                address = columns.field(rs, "FOWNRADDR1");
            } else {
                key = columns.field(rs, "FISBL");
                if (!isNewUnit(fire::bulkVisitKey(key, columns.field(rs, "FIUNIT")))) continue;
                // The visit's own parcel, by its key: its owner and its fields, or none. A
                // label to the occupant uses nothing of it.
                if (printout->toOwner || !sheet) {
                    parcels.setRecordSource(fire::parcelLookupSource(key));
                    parcels.Refresh();
                    parcelFound = parcels.Recordset().RecordCount() > 0;
                    if (parcelFound) parcels.Recordset().MoveFirst();
                }
                if (printout->toOwner) {
                    if (!parcelFound) {
                        ++leftOut;
                        continue;
                    }
                    name = records::field(parcels.Recordset(), "FOWNRNAME1");
                    address = records::field(parcels.Recordset(), "FOWNRADDR1");
                } else {
                    name = columns.field(rs, "FOCCNAME1");
                    address = columns.field(rs, "FOCCADDR1");
                }
            }
            gCurrentKey = key;
            if (sheet) {
                sheet->print(name, address);
                continue;
            }
            body.setTextRTF(letterRtf);
            SplitNameAddress(name, address);
            if (parcelRows) {
                PlugFDBVars(body);
            } else {
                PlugFinsVars(body);
                PlugFDBMDBVars(body, key);
            }
            gCopies = copies;
            const QString job =
                letters->oneJob() ? QString() : tr("Fire inspection letter %1").arg(key);
            if (!PrintDocument(body, job)) break;
        }
    } catch (const db::Error &) {
        // A row that cannot be read ends the run; what was printed stays printed.
    }
    if (letters) letters->finish();
    if (sheet) {
        if (!gCancelled) sheet->finish();
        // The sheet confirmed in the label dialog is used up: a later occupant listing lists.
        gLabelsOK = false;
    }
    finish();
}
