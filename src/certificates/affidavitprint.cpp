// The affidavits window's printout: the affidavit on screen merged into affidavit.rtf of the
// forms folder, then shown in the editor pad or printed on the default printer, and the window's
// own merge of the current row (the monthly listing merges its header with it too).
#include "certificates/caffidavits.h"

#include "certificates/affidavitrecord.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "data/sblkey.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/notepadfrm.h"
#include "documents/printfrm.h"
#include "documents/templatemerge.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "records/cataloguemerge.h"
#include "records/formprint.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

void CAffidavits::doprint_Click() {
    // The merge needs a current row: an empty table or a search that found nothing prints
    // nothing (the Print button is off then too).
    if (dbisempty()) return;
    gPrintTypeCount = 1;
    gPrintTypes[1] = QStringLiteral("Affidavit");
    ui::Forms::showModal(ui::Forms::get<PrintFrm>());
    if (gCancelled) return;
    gCurrentKey = Text9->text().trimmed();
    gLookupKey = gCurrentKey;
    PrintAffidavit();
}

void CAffidavits::PrintAffidavit() {
    Editor &canvas = ui::Forms::get<Editor>();
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3}) {
        box->setText(QString());
        box->setSelStart(0);
    }
    rtf::RichTextBox &doc = *canvas.RichTextBox1;
    // A template that cannot be read is told by its name; nothing is printed.
    if (!records::LoadFormTemplate(doc, QStringLiteral("affidavit.rtf"))) return;
    PlugFormVars(doc);
    doc.setSelStart(int(doc.Text().size()));
    records::previewOrPrint(doc, tr("Affidavit %1").arg(gCurrentKey), {.copies = {}, .bar = true});
}

void CAffidavits::PlugFormVars(rtf::RichTextBox &box) {
    // The catalogue as this window's table has it, whatever window loaded its own meanwhile.
    setCFields();
    MergeDateCodes(box);
    ReplaceCodes(QStringLiteral("%mh"), QString(gHeaderRTF), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%sh"), QString(gPassText), mergeAsIs, box);
    db::Recordset *rs = datPrimaryRS->hasOpenRecordset() ? &datPrimaryRS->Recordset() : nullptr;
    gRS = rs;
    QString key = QStringLiteral("0-0-0-0-0-0-0-0");
    if (rs) passOver([&] { key = currentSBL(*rs); });
    ReplaceCodes(QStringLiteral("%sbl"), mysbl2SBL(key), mergeAsIs, box);
    records::MergeCatalogueRow(
        box, rs,
        [](const QString &column, const QString &value) {
            return column == QLatin1String("APPLTYPE") ? certificates::applicantTypeWord(value)
                                                       : value;
        },
        records::CatalogueCodes::PlainAndMoney);
}
