/*
 * Shows an old parcel key with its owner and location, takes a replacement and, after checks and a
 * confirmation, has the records changed over. The constructor copies the globals into the window
 * once. iContinue_Click() checks the new key, opens warn and calls GlobalSBLReplace(), which hands
 * the work to replaceSBLEverywhere(). gCancelled carries the outcome between these steps, so it is
 * read right after each of them. The stored key in oldKey_ drives the change, while gOldSBL and
 * gNewSBL hold the printed forms.
 */
#include "parcels/changesbl.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/taskfrm.h"
#include "corewindows/warn.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "parcels/sblfrm.h"
#include "parcels/sblglobalchange.h"
#include "platform/db/error.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace {

QLabel *text(QWidget *parent, const QString &caption, int left, int top, int width, int height) {
    auto *l = new QLabel(caption, parent);
    l->setGeometry(twips(left, top, width, height));
    return l;
}

QLineEdit *box(QWidget *parent, int left, int top, int width, int maxLength,
               const QString &tip = {}) {
    auto *b = new QLineEdit(parent);
    b->setGeometry(twips(left, top, width, 315));
    // A maxLength of 0 leaves Qt's own limit in place, as for the location box.
    if (maxLength > 0) b->setMaxLength(maxLength);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// These four tables run in parallel, one entry for each key part. Part i belongs to the box at
// index i + 2, so the section is at 2 and the second sublot at 6, in Text1 for the old key and
// Text2 for the new.
const char *const kPartTips[] = {" Section", " Block", " Lot", " Sublot 1", " Sublot 2"};
const int kPartLengths[] = {6, 6, 4, 4, 4};
const int kPartLefts[] = {240, 1080, 1920, 2640, 3360};
const int kPartWidths[] = {780, 780, 660, 660, 660};

// The wait window's text per pass; the violation and fire-parcel passes keep the one before.
const char *const kPassTexts[] = {"Checking Permits..",
                                  "Checking Inspections..",
                                  "Checking Affidavits..",
                                  "Checking Certificates..",
                                  nullptr,
                                  "Checking Zoning..",
                                  "Checking Fire Inspections..",
                                  nullptr};

} // namespace

ChangeSBL::ChangeSBL(QWidget *parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("    SBL Global Change"));
    setFixedSize(twips(6000), twips(5400));
    text(this, tr("Section   Block       Lot"), 240, 120, 2400, 255);
    text(this, tr("s1       s2"), 2640, 120, 1200, 255);
    for (int i = 0; i < 5; ++i) {
        Text1[size_t(i + 2)] =
            box(this, kPartLefts[i], 390, kPartWidths[i], kPartLengths[i], tr(kPartTips[i]));
        // The old key is the one handed in: its boxes only show it.
        Text1[size_t(i + 2)]->setReadOnly(true);
    }
    text(this, tr("Associated Owner / Legend:"), 240, 810, 3000, 255);
    Text2[1] = box(this, 240, 1080, 5400, 20);
    text(this, tr("Associated Location / address:"), 240, 1470, 3000, 255);
    Text4 = box(this, 240, 1740, 5400, 0);
    Text2[1]->setReadOnly(true);
    Text4->setReadOnly(true);
    text(this, tr("Replacement S-B-L:"), 240, 2160, 3000, 255);
    text(this, tr("Section    Block     Lot"), 240, 2430, 2400, 255);
    text(this, tr("s1       s2"), 2640, 2430, 1200, 255);
    for (int i = 0; i < 5; ++i)
        Text2[size_t(i + 2)] =
            box(this, kPartLefts[i], 2700, kPartWidths[i], kPartLengths[i], tr(kPartTips[i]));
    Label1 = text(this, tr("CAUTION!"), 240, 3150, 1500, 255);
    Label6 = text(this,
                  tr("This global operation causes an                             action of the "
                     "replacement of all occurences to the new SBL you have entered. All records "
                     "bearing the old SBL will be modified. This includes: Inspections, "
                     "Affidavits, Certificates, and Violations."),
                  240, 3420, 5400, 1080);
    Label6->setWordWrap(true);
    // Its first line at the top, where the bold word set into its gap lies.
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label8 = text(this, tr("irreversible"), 2760, 3420, 1200, 255);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    iContinue = new RuvoXPButton(this);
    iContinue->setCaption(tr(" Continue to next step "));
    iContinue->setGeometry(twips(2400, 4680, 1920, 435));
    ICancel = new RuvoXPButton(this);
    ICancel->setCaption(tr(" Cancel "));
    ICancel->setGeometry(twips(4440, 4680, 1200, 435));
    connect(iContinue, &RuvoXPButton::Click, this, &ChangeSBL::iContinue_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &ChangeSBL::ICancel_Click);

    // The opening fill, once: gOldSBL turns into the printed key here.
    oldKey_ = gOldSBL;
    // oldKey_ must be taken before gOldSBL is overwritten below, since the replacement needs the
    // stored form. Both calls get a temporary copy, so neither can alter it. Another window opened
    // without setting gOldSBL again would start from the printed form.
    ExtractSBL(*this, QString(oldKey_));
    gOldSBL = mysbl2SBL(QString(oldKey_));
    Text2[1]->setText(gSBLAssoc);
    Text4->setText(gSBLLocation);
}

// Brings the repository window back before this one goes; no record has been touched by then.
void ChangeSBL::ICancel_Click() {
    ui::Forms::show(ui::Forms::get<sblfrm>());
    ui::Forms::unload(this);
}

void ChangeSBL::iContinue_Click() {
    // Without admin rights the click does nothing and shows no message.
    if (!gIsAdmin) return;
    QString newKey = MakeSBL2(*this);
    if (newKey == QLatin1String("0-0-0-0-0-0-0-0") || oldKey_.trimmed().isEmpty()) {
        ui::MsgBox(tr("Invalid SBL."), ui::vbOKOnly);
        gCancelled = true;
        return;
    }
    if (mdb::get().SBLExists(newKey)) {
        ui::MsgBox(tr("The replacement SBL already exist in the SBL Repository.") +
                       QStringLiteral("\n") +
                       tr("Doing so will cause a duplicate SBL in the repository."),
                   ui::vbOKOnly);
        gCancelled = true;
        return;
    }
    gNewSBL = mysbl2SBL(QString(newKey));
    // Unloading first means warn is built anew, with the gNewSBL set just above, and not shown in
    // the state of an earlier question.
    ui::Forms::unload<warn>();
    ui::Forms::showModal(ui::Forms::get<warn>());
    if (gCancelled) return;
    GlobalSBLReplace();
    if (gCancelled) return; // failed: nothing changed, the dialog stays
    // Forms loaded before the change may still hold the old key, so they are dropped and sblfrm is
    // created again. This window is unloaded last because its own method is still running.
    ui::Forms::unload<mdb>();
    ui::Forms::unload<sblfrm>();
    ui::Forms::unload<TaskFrm>();
    ui::Forms::show(ui::Forms::get<sblfrm>());
    ui::Forms::unload(this);
}

void ChangeSBL::GlobalSBLReplace() {
    // Failure is assumed from the start and withdrawn only near the end, so an early return leaves
    // the caller with true.
    gCancelled = true;
    const QString crlf = QStringLiteral("\r\n");
    // The notice goes on top, then a blank line and the old notes, so earlier text is kept below
    // it. gWarnNewSBL and gWarnOldSBL must be set before this method is called.
    const QString notice = QStringLiteral("SBL Change Notice: ") + gWarnNewSBL +
                           QStringLiteral(" replaced SBL ") + gWarnOldSBL + QStringLiteral(" on ") +
                           QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")) + crlf +
                           crlf + gOldSBLNotes;
    // The data-access layer lets go of the record files so that the one transaction can
    // write them all; its next use opens them again.
    ui::Forms::unload<mdb>();
    TaskFrm &wait = ui::Forms::get<TaskFrm>();
    SBLChangeCounts counts;
    try {
        // The callback's pass number indexes kPassTexts directly, so it must lie within 0 to 7.
        // Passes 4 and 7 have no text and return at once, leaving window and bar as they are; any
        // other pass sets its text and starts the bar again from 0.
        counts = replaceSBLEverywhere(oldKey_, sblBoxesOf(Text2), notice, [&wait](int pass) {
            if (!kPassTexts[pass]) return;
            wait.Label1->setText(QString::fromLatin1(kPassTexts[pass]));
            ui::Forms::show(wait);
            wait.setProgressWidth(0);
            wait.Label2->show();
            // The passes hold this thread, so the window can repaint only when events are let
            // through here.
            ui::DoEvents();
        });
    } catch (const db::Error &e) {
        // The wait window goes before the message appears, and the wait reference must not be used
        // after this. gCancelled is still true, which keeps the dialog open with the key as typed.
        ui::Forms::unload<TaskFrm>();
        ui::MsgBox(tr("The SBL could not be replaced: %1").arg(e.description()) +
                       QStringLiteral("\n") + tr("Nothing was changed."),
                   ui::vbCritical + ui::vbOKOnly);
        return;
    }
    // Reached only when nothing was thrown. The wait window stays up with a full bar through the
    // summary and the one-second pause; iContinue_Click() unloads it.
    wait.setProgressWidth(mdb::kProgressFull);
    ui::MsgBox(sblChangeSummary(counts), ui::vbOKOnly);
    gCancelled = false;
    WaitSeconds(1);
    ui::Forms::unload<mdb>();
}
