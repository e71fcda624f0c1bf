// Printing from the certificates window: the certificate of the record on screen, a template of
// the forms folder picked by its type and merged with the certificate and its permit, and the
// receipt dialog filled for the fee paid.
#include "certificates/ccertificates.h"

#include "certificates/certificateprint.h"
#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/notepadfrm.h"
#include "documents/plugvars.h"
#include "documents/printfrm.h"
#include "documents/valueformat.h"
#include "platform/db/datacontrol.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/cataloguemerge.h"
#include "records/formboxtext.h"
#include "records/formprint.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>

// The menu entry and the button share one slot, so both go through the same type check and print
// dialog.
void CCertificates::connectPrintCommands() {
    connect(doprint, &QAction::triggered, this, &CCertificates::doprint_Click);
    connect(iPrint, &RuvoXPButton::Click, this, &CCertificates::doprint_Click);
    connect(printreceipt, &QAction::triggered, this, &CCertificates::printreceipt_Click);
    connect(monthlycerts, &QAction::triggered, this, &CCertificates::monthlycerts_Click);
    connect(monthlyco, &QAction::triggered, this, &CCertificates::monthlyco_Click);
}

void CCertificates::doprint_Click() {
    const QString type = Combo1->currentText().toUpper().trimmed();
    // A line starting with '<' counts as no type chosen, just like an empty box.
    if (type.isEmpty() || type.startsWith(u'<')) {
        ui::MsgBox(tr("Certificate Type must be set in the record first."), ui::vbOKOnly);
        return;
    }
    // The entry goes in at index 1, so the count of 1 is also the index of the last entry.
    gPrintTypes[1] = QStringLiteral("Certificate");
    gPrintTypeCount = 1;
    // Cleared first, so that a True left by an earlier command is not taken for a cancelled
    // dialog.
    gCancelled = false;
    ui::Forms::showModal(ui::Forms::get<PrintFrm>());
    if (gCancelled) return;
    PrintCertificate();
}

// Works in a fixed order: empty the canvas, load the template, find the permit, merge, then
// preview or print. A failure at any step returns before something is printed.
void CCertificates::PrintCertificate() {
    // The copies asked in the print dialog; loading the canvas sets one copy.
    const int copies = gCopies;
    Editor &canvas = ui::Forms::get<Editor>();
    rtf::RichTextBox &body = *canvas.RichTextBox1;
    // The canvas is shared, so all three boxes are emptied of the last document, though only the
    // first is filled here.
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3}) {
        box->setText(QString());
        box->setSelStart(0);
    }

    // For a type "Other" that gives no file name, the path in the message ends in /certO.rtf, from
    // the first letter.
    const QString file = certificates::templateFileFor(Combo1->currentText());
    // A type that makes no file name is named in the message as the file it would be.
    const QString path = file.isEmpty() ? gFormsPath + QStringLiteral("/cert") +
                                              Combo1->currentText().left(1) + ".rtf"
                                        : sideFilePath(gFormsPath, file);
    // ValidatePermit below is called with this key, so it must hold the permit of the certificate
    // on screen by then.
    gCurrentKey = Text1[0]->text().trimmed();
    gLookupKey = gCurrentKey;
    // The empty name is tested by itself, since the path made up for the message could happen to
    // exist.
    if (file.isEmpty() || !FileExists(path)) {
        ui::MsgBox(tr("Cert file ") + QDir::toNativeSeparators(path) + tr(" cannot be found.") +
                       u'\n' + tr("If you have made a custom cert, you must create this") + u'\n' +
                       tr("file, otherwise, you have to set the cert type in the record."),
                   ui::vbOKOnly);
        return;
    }
    // A file there that cannot be read is named too; nothing is printed.
    if (!records::LoadFormTemplate(body, file)) return;

    // The permit lookup runs with the permit's catalogue; the certificate's is put back before the
    // merge.
    LoadPermitFieldCatalogue();
    // Set to True beforehand, so the permit counts as found only if the lookup clears it. A lookup
    // that ends early leaves it True and the print stops.
    gCancelled = true;
    passOver([] { mdb::get().ValidatePermit(gCurrentKey); });
    if (gCancelled) {
        ui::MsgBox(tr("Even though a Cert exists,") + u'\n' +
                       tr("the related Permit cannot found."),
                   ui::vbOKOnly);
        return;
    }
    LoadCertFieldCatalogue();
    // The certificate's own merge goes first and PlugVars then works on its result; the catalogue
    // loaded just above is the one the first merge relies on.
    PlugFormVars(body);
    PlugVars(body);
    body.setSelStart(int(body.Text().size()));

    // Uses the copies saved at the top, because gCopies was reset when the canvas loaded.
    if (!records::previewOrPrint(body, tr("Certificate %1").arg(Text8->text().trimmed()),
                                 {.copies = copies, .window = this}))
        return;
    // Leaves the certificate catalogue in place for the window, whichever one was loaded in the
    // meantime.
    LoadCertFieldCatalogue();
}

// Without an open recordset both gRS and the merge get a null pointer. Otherwise gRS goes on
// pointing at the window's own recordset after the call.
void CCertificates::PlugFormVars(rtf::RichTextBox &box) {
    db::Recordset *rs = datPrimaryRS->hasOpenRecordset() ? &datPrimaryRS->Recordset() : nullptr;
    gRS = rs;
    certificates::mergeCertificate(box, rs);
}

// Fills the receipt from the boxes on screen, not from the stored row, and shows it last, when its
// boxes are ready.
void CCertificates::printreceipt_Click() {
    QWidget &receipt = ui::Forms::byName(QStringLiteral("receipt"));
    const QString owner = Text2->text();
    QString location = Text7->text();
    // Both boxes are filled before SplitNameAddress gets the texts, so they show the owner and
    // location exactly as on screen.
    SetFormBoxText(receipt, QStringLiteral("Text1"), owner);
    SetFormBoxText(receipt, QStringLiteral("Text2"), location);
    SplitNameAddress(owner, location);
    // The closing 0 of the pattern forces the second decimal: a fee of 12.5 appears as 12.50.
    SetFormBoxText(receipt, QStringLiteral("Text3"),
                   Format(Text14->text().trimmed(), QStringLiteral("#######.#0")));
    SetFormBoxText(receipt, QStringLiteral("Text7"), Text8->text());
    SetFormBoxText(receipt, QStringLiteral("Text4"),
                   QStringLiteral("CERTIFICATE ") + Text8->text());
    ui::Forms::show(receipt);
}
