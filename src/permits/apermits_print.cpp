// Printing from the permit window: the printout types offered in the print dialog and the
// print of the one picked (a template of the forms folder merged with the stored permit), the
// owner's mailing label, the receipt dialog filled for the permit fee, and the summary of the
// permit's insurance.
#include "permits/apermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/notepadfrm.h"
#include "documents/plugvars.h"
#include "documents/templatemerge.h"
#include "documents/valueformat.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/cataloguemerge.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextDocument>
#include <exception>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void emptyBox(rtf::RichTextBox &box) {
    box.setText(QString());
    box.setSelStart(0);
}

// Loads a template of the forms folder into the box. A template that is missing or cannot be
// read is reported and nothing is loaded (false).
bool loadTemplate(rtf::RichTextBox &box, const QString &file) {
    const QString path = sideFilePath(gFormsPath, file);
    if (IsPlainFileName(file) && QFileInfo(path).isFile() && box.LoadFile(path)) return true;
    ui::MsgBox(QObject::tr("The form %1 could not be read.").arg(QDir::toNativeSeparators(path)) +
                   QLatin1Char('\n') + QObject::tr("Nothing was printed."),
               ui::vbExclamation);
    return false;
}

// Sets a box of another window found by its name (a one-line or a several-line box).
void setBoxText(QWidget &window, const char *name, const QString &text) {
    const QString n = QString::fromLatin1(name);
    if (auto *line = window.findChild<QLineEdit *>(n))
        line->setText(text);
    else if (auto *box = window.findChild<TextBox *>(n))
        box->setText(text);
}

} // namespace

// ---- Offering the printouts --------------------------------------------------------------------

void APermits::doprint_Click() {
    gCancelled = false;
    const CustomPrintoutList custom = ReadCustomPrintouts(gFormsPath);
    customPrintouts = custom.entries;
    if (!offerPrintouts(fixedPrintoutTypes(), custom)) return;

    // A custom entry wins over a fixed type of the same name or beginning.
    const QString file = customTemplateFor(customPrintouts, gPrintType);
    const int kind = file.isEmpty() ? permitPrintKind(gPrintType) : int(kCustomForm);
    if (kind == kLabelPrint) {
        if (labelChosen()) printPermitLabel();
        return;
    }
    gCurrentKey = Text1[1]->text().trimmed();
    gLookupKey = gCurrentKey;
    printPermit(kind, file);
    // The key is used up: left set, the next opening of the table (a reread, a report) would
    // take it for a hop.
    gLookupKey.clear();
}

// ---- Printing a permit form -------------------------------------------------------------------

void APermits::printPermit(int kind, const QString &templateFile) {
    // The copies asked in the print dialog; loading the canvas and the window coming back to
    // the front each set one copy.
    const int copies = gCopies;
    Editor &canvas = ui::Forms::get<Editor>();
    rtf::RichTextBox &body = *canvas.RichTextBox1;
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3})
        emptyBox(*box);

    const PermitPageSetup page = permitPageSetup(kind, gPrintType, templateFile);
    print::Printer &printer = print::Printer::instance();
    if (page.landscape) printer.setOrientation(print::vbPRORLandscape);
    if (page.fixedMargins) gMarginLeft = gMarginTop = gMarginRight = gMarginBottom = 0.1;
    gCurrentKey = Text1[1]->text().trimmed();

    const auto backToPortrait = [&] {
        if (page.landscape) printer.setOrientation(print::vbPRORPortrait);
    };
    if (!loadTemplate(body, page.templateFile)) {
        backToPortrait();
        return;
    }
    QString address = getdata(QStringLiteral("OWNADDR1"));
    SplitNameAddress(getdata(QStringLiteral("OWNNAME1")), address);

    // The stored row is printed, not edits on screen; a permit no longer there prints nothing.
    mdb::get().ValidatePermit(gCurrentKey);
    if (gCancelled) {
        emptyBox(body);
        backToPortrait();
        ui::MsgBox(tr("Permit %1 could not be found in the permit table.").arg(gCurrentKey) +
                       QLatin1Char('\n') + tr("Nothing was printed."),
                   ui::vbExclamation);
        return;
    }
    PlugVars(body);
    body.setSelStart(int(body.Text().size()));

    if (!page.mayEdit || !gPreviewEdit) {
        records::WaitWindow wait;
        wait.setMessage(tr("Printing to default printer..."));
        gDocFile.clear();
        ui::DoEvents();
        WaitSeconds(1);
        gCopies = copies;
        // A print the printer did not take was told with its reason; the page goes back.
        if (PrintDocument(body, tr("Permit %1").arg(gCurrentKey)))
            printer.setOrientation(print::vbPRORPortrait);
        else
            backToPortrait();
    } else {
        ShowInEditorPad(body);
    }
}

// ---- The owner's mailing label ---------------------------------------------------------------

void APermits::printPermitLabel() {
    // One label, in the start cell picked in the label dialog.
    PrintLabelSheet({{getdata(QStringLiteral("OWNNAME1")), getdata(QStringLiteral("OWNADDR1"))}});
}

// ---- The receipt --------------------------------------------------------------------------------

void APermits::printreceipt_Click() {
    QWidget &receipt = ui::Forms::byName(QStringLiteral("receipt"));
    const QString owner = Text1[18]->text();
    QString address = Text1[17]->text();
    setBoxText(receipt, "Text1", owner);
    setBoxText(receipt, "Text2", address);
    SplitNameAddress(owner, address);
    setBoxText(receipt, "Text3", Format(Text1[11]->text().trimmed(), QStringLiteral("#######.#0")));
    setBoxText(receipt, "Text7", Text1[1]->text());
    setBoxText(receipt, "Text4", QStringLiteral("PERMIT ") + Text1[1]->text());
    ui::Forms::show(receipt);
}

// ---- The insurance summary ---------------------------------------------------------------------

void APermits::iInsPrint_Click() {
    printInsurance(1);
}

void APermits::plugInsVars(rtf::RichTextBox &box) {
    setInsFields();
    records::MergeRecordHeader(box);
    // A column that cannot be read leaves its codes as they are.
    for (int i = 1; i <= gFieldCount; ++i) {
        const QString name = gFieldName[i];
        try {
            db::Recordset &rs = ins->Recordset();
            if (rs.isBOF() || rs.isEOF()) continue;
            MergeColumnCodes(box, rs.Fields(name), gFieldBox[i] == 8);
        } catch (const std::exception &) {
        }
    }
    LoadPermitFieldCatalogue();
}

namespace {

// One insurance entry of the summary, from the current row.
QString summaryEntry(APermits &w, db::Recordset &rs) {
    auto column = [&w](const char *name) { return w.getInsdata(QLatin1String(name)); };
    auto padded = [](QString text) {
        PadRight(text, 35);
        return text;
    };
    auto date = [&rs](const char *name) {
        QVariant value;
        try {
            value = rs.Fields(QLatin1String(name)).Value();
        } catch (const std::exception &) {
        }
        return insDateText(value);
    };
    QString text = padded(QObject::tr("PERMIT: ") + column("RECNO"));
    text += QObject::tr("INSURANCE TYPE: ") + column("ITYP1") + kCrLf;
    if (date("IFR1") != kNotApplicable)
        text += QObject::tr("POLICY EFFECTIVE DATE FROM: ") + date("IFR1") + QObject::tr(" TO ") +
                date("ITO1");
    text += kCrLf;
    text += padded(QObject::tr("CARRIER: ") + column("INSCO1"));
    text += QObject::tr("PHONE CONTACT: ") + column("IPHONE1") + kCrLf;
    text += QString(9, QLatin1Char(' ')) + column("IADDR1") + kCrLf;
    text += QObject::tr("CERT HOLDER: ") + column("ISSUED") + kCrLf;
    text += QObject::tr("PROJECT: ") + column("IPROJ") + kCrLf;
    text += QObject::tr("NOTES / PROVISIONS: ") + column("INOTES") + kCrLf;
    text += QString(68, QLatin1Char('-')) + kCrLf + kCrLf;
    return text;
}

} // namespace

void APermits::printInsurance(int /*mode*/) {
    gMarginLeft = 0.8;
    gMarginRight = 0.8;
    gMarginTop = 0.67;
    gMarginBottom = 0.67;
    std::optional<records::WaitWindow> wait(std::in_place);
    wait->setMessage(tr("Printing to default printer..."));

    Editor &canvas = ui::Forms::get<Editor>();
    rtf::RichTextBox &body = *canvas.RichTextBox1;
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(gFontSize > 0 ? gFontSize : 9);
    for (rtf::RichTextBox *box : {canvas.RichTextBox3, canvas.RichTextBox2, canvas.RichTextBox1}) {
        emptyBox(*box);
        box->document()->setDefaultFont(courier);
        box->setSelFontName(courier.family());
        box->setSelFontSize(courier.pointSizeF());
    }
    gCurrentKey = Text1[1]->text().trimmed();

    // The row shown comes back after the summary, which walks the rows.
    QVariant shown;
    passOver([&] { shown = ins->Recordset().Bookmark(); });
    const auto showAgain = [&] {
        passOver([this] { ins->Recordset().Requery(); });
        fillInsList();
        if (shown.isValid() && passOver([&] { ins->Recordset().setBookmark(shown); }))
            showInsRecord();
    };

    if (!loadTemplate(body, QStringLiteral("ins.rtf"))) return;
    plugInsVars(body);
    body.setSelStart(int(body.Text().size()));

    long rows = 0;
    passOver([&] { rows = ins->Recordset().RecordCount(); });
    if (rows < 1) {
        wait.reset();
        ui::MsgBox(tr("Nothing to print."));
        return;
    }
    passOver([&] {
        db::Recordset &rs = ins->Recordset();
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
            AppendToEditor(summaryEntry(*this, rs));
            ui::DoEvents();
        }
    });
    ui::DoEvents();
    WaitSeconds(1);
    PrintDocument(body, tr("Permit %1 insurance").arg(gCurrentKey));
    wait.reset();
    showAgain();
}
