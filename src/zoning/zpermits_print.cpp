// Printing from the zoning window: the printout types offered in the print dialog (the four
// fixed ones and the department's own from zcustom.txt) and the print of the one picked, a
// template of the forms folder merged with the stored permit by the window's own merge; the
// owner's mailing label; and the receipt dialog filled for the permit's fees.
#include "zoning/zpermits.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "corewindows/winhelpers.h"
#include "data/sblkey.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/notepadfrm.h"
#include "documents/templatemerge.h"
#include "documents/valueformat.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/cataloguemerge.h"
#include "records/formboxtext.h"
#include "records/formprint.h"
#include "records/textbox.h"
#include "records/waitwindow.h"
#include "zoning/zoningprintouts.h"

namespace {

void emptyCanvas() {
    Editor &canvas = ui::Forms::get<Editor>();
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3}) {
        box->setText(QString());
        box->setSelStart(0);
    }
}

} // namespace

// ---- Offering the printouts --------------------------------------------------------------------

void ZPermits::doprint_Click() {
    gCancelled = false;
    const CustomPrintoutList custom = zoning::ReadCustomPrintouts(gFormsPath);
    customPrintouts = custom.entries;
    if (!offerPrintouts(zoning::fixedPrintoutTypes(), custom)) return;

    // A custom entry wins over a fixed type of the same name or beginning.
    const QString file = customTemplateFor(customPrintouts, gPrintType);
    const int kind = file.isEmpty() ? zoning::printKind(gPrintType) : int(zoning::CustomForm);
    if (kind == zoning::LabelPrint) {
        if (labelChosen()) printOwnerLabel();
        return;
    }
    gCurrentKey = Text1[1]->text().trimmed();
    gLookupKey = gCurrentKey;
    printPermitForm(kind, file);
    // The key is used up: left set, the next opening of the table would take it for a hop.
    gLookupKey.clear();
}

// ---- The permit on a template ------------------------------------------------------------------

void ZPermits::printPermitForm(int kind, const QString &templateName) {
    // The copies asked in the print dialog; loading the canvas sets one copy.
    const int copies = gCopies;
    emptyCanvas();
    rtf::RichTextBox &body = *ui::Forms::get<Editor>().RichTextBox1;
    gCurrentKey = Text1[1]->text().trimmed();
    if (!records::LoadFormTemplate(body, zoning::printTemplate(kind, gPrintType, templateName)))
        return;

    // The stored applicant is printed, not edits on the screen.
    QString address = getdata(QStringLiteral("ZAPPADDR1"));
    SplitNameAddress(getdata(QStringLiteral("ZAPPNAME1")), address);
    PlugFormVars(body);
    body.setSelStart(int(body.Text().size()));

    records::previewOrPrint(body, tr("Zoning permit %1").arg(gCurrentKey),
                            {.copies = copies, .bar = true});
}

// ---- The merge ----------------------------------------------------------------------------------

void ZPermits::PlugFormVars(rtf::RichTextBox &box) {
    // The catalogue is shared; another module may have loaded its own since.
    LoadZoningFieldCatalogue();
    records::MergeCurrentRecord(box, *datPrimaryRS);
}

// ---- The owner's mailing label -----------------------------------------------------------------

void ZPermits::printOwnerLabel() {
    // One label, in the start cell picked in the label dialog.
    PrintLabelSheet(
        {{getdata(QStringLiteral("ZOWNRNAME1")), getdata(QStringLiteral("ZOWNRADDR1"))}});
    ui::SetMousePointer(ui::vbDefault);
}

// ---- The receipt --------------------------------------------------------------------------------

void ZPermits::printreceipt_Click() {
    QWidget &receipt = ui::Forms::byName(QStringLiteral("receipt"));
    const QString applicant = Text1[8]->text();
    QString address = Text1[9]->text();
    SetFormBoxText(receipt, QStringLiteral("Text1"), applicant);
    SetFormBoxText(receipt, QStringLiteral("Text2"), address);
    SplitNameAddress(applicant, address);
    SetFormBoxText(receipt, QStringLiteral("Text3"),
                   Format(Text1[57]->text().trimmed(), QStringLiteral("#######.#0")));
    SetFormBoxText(receipt, QStringLiteral("Text7"), Text1[1]->text());
    SetFormBoxText(receipt, QStringLiteral("Text4"),
                   QStringLiteral("ZONING PERMIT ") + Text1[1]->text());
    ui::Forms::show(receipt);
}
