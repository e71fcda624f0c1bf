// Printing from the fee window: the printout choice of "&Print..", the receipt filled from the
// line on screen, the mailing label of its responsible party, and the template codes of the
// open case and its current line.
#include "fees/feesfrm.h"

#include "core/globals.h"
#include "core/vbformat.h"
#include "data/sblkey.h"
#include "documents/labelfrm.h"
#include "documents/labels.h"
#include "documents/plugvars.h"
#include "documents/printfrm.h"
#include "documents/templatemerge.h"
#include "documents/valueformat.h"
#include "fees/feelines.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "records/formboxtext.h"
#include "records/textbox.h"

void feesfrm::doprint_Click() {
    gPrintTypeCount = 4;
    gPrintTypes[1] = tr("Listing of Fees");
    gPrintTypes[2] = tr("Receipt");
    gPrintTypes[3] = tr("Billing Letter");
    gPrintTypes[4] = tr("Label for Mailing");
    gLabelJob = false;
    gCancelled = false;
    ui::Forms::showModal(ui::Forms::get<PrintFrm>());
    if (gCancelled) return;
    const QString kind = gPrintType.left(3);
    if (kind == QLatin1String("LAB")) {
        ui::Forms::showModal(ui::Forms::get<LabelFrm>());
        if (gCancelled) return;
        gTemplateFile = QStringLiteral("lab.rtf");
        printMailingLabel();
    } else if (kind == QLatin1String("LIS") || kind == QLatin1String("BIL")) {
        gCurrentKey = feeCase;
        gLookupKey = feeCase;
        printFeeListing(kind == QLatin1String("LIS") ? 1 : 2);
    } else if (kind == QLatin1String("REC")) {
        printreceipt_Click();
    }
}

void feesfrm::printreceipt_Click() {
    QWidget &form = ui::Forms::byName(QStringLiteral("receipt"));
    const QString name = Text3[6]->text();
    QString address = Text3[7]->text();
    SetFormBoxText(form, QStringLiteral("Text1"), name);
    SetFormBoxText(form, QStringLiteral("Text2"), address);
    SplitNameAddress(name, address);
    SetFormBoxText(form, QStringLiteral("Text3"),
                   Format(Text3[3]->text().trimmed(), QStringLiteral("#######.#0")));
    SetFormBoxText(form, QStringLiteral("Text7"), Text2->text() + Text3[5]->text());
    SetFormBoxText(form, QStringLiteral("Text4"), Text3[1]->text());
    ui::Forms::show(form);
}

void feesfrm::printMailingLabel() {
    PrintLabelSheet(
        {{getdata(QStringLiteral("PBFAPPNAME1")), getdata(QStringLiteral("PBFAPPADDR1"))}});
}

void feesfrm::PlugFeeVars(rtf::RichTextBox &box) {
    if (gPageNo < 1) gPageNo = 1;
    setFeeFields();
    MergeDateCodes(box);
    ReplaceCodes(QStringLiteral("%mh"), QString(gHeaderRTF), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%sh"), QString(gPassText), mergeAsIs, box);
    MergeAddressCodes(box);
    ReplaceCodes(QStringLiteral("%proj"), QString(gFeeCase), mergeAsIs, box);
    QString key = feeParcel;
    ReplaceCodes(QStringLiteral("%sbl"), mysbl2SBL(key), mergeAsIs, box);
    // Field-table order: a code that begins with an earlier field's name ("%PBFPAIDMM" after
    // "%PBFPAID") takes that field's value followed by the rest of the code.
    // A column whose name the box does not hold has no code there: it is not read, so a report's
    // header merge leaves the report's rows to read only the columns they print.
    db::Recordset &rs = datPrimaryRS->Recordset();
    for (int i = 1; i <= gFieldCount; ++i) {
        if (box.Find(gFieldName[i], 0, -1, rtf::rtfNoHighlight) < 0) continue;
        if (!passOver([&] { MergeColumnCodes(box, rs.Fields(gFieldName[i])); }))
            MergeFieldCodes(box, gFieldName[i], QString());
    }
}
