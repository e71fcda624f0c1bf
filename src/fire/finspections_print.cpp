// Printing from the fire window: the printout types of the tab shown and the letter picked, the
// inspection report's second page with the visit's two-column checklist, the checklist form,
// a parcel's inspection run, the window's template merges and the visit's receipt.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/notepadfrm.h"
#include "documents/plugvars.h"
#include "documents/printfrm.h"
#include "documents/templatemerge.h"
#include "documents/twocols.h"
#include "documents/valueformat.h"
#include "fire/firechecklist.h"
#include "fire/fireprint.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/cataloguemerge.h"
#include "records/formboxtext.h"
#include "records/notapplicabledate.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QTabWidget>
#include <QTextDocument>
#include <exception>

namespace {

// Empties the canvas's three boxes; the body and the work box take the font.
rtf::RichTextBox &prepareCanvas(const QString &family, double size) {
    // The form is shared, so preparing the canvas again empties the box that an earlier caller
    // still refers to. printFireLetter must be done with its text before printReportPage2 starts.
    Editor &canvas = ui::Forms::get<Editor>();
    canvas.RichTextBox3->setText(QString());
    QFont font(family);
    // A font size must be above zero, so a missing one becomes 9 points.
    font.setPointSizeF(size > 0 ? size : 9);
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2}) {
        box->setText(QString());
        // The default font covers text without a format of its own, the selection font what is
        // inserted next.
        box->document()->setDefaultFont(font);
        box->setSelFontName(font.family());
        box->setSelFontSize(font.pointSizeF());
    }
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2, canvas.RichTextBox3})
        box->setSelStart(0);
    return *canvas.RichTextBox1;
}

void caretToEnd(rtf::RichTextBox &box) {
    box.setSelStart(int(box.Text().size()));
}

// The standard codes of the window's merges, "##" to "%file".
void mergeStandardCodes(rtf::RichTextBox &box) {
    records::MergeRecordHeader(box);
    // Both numbers come from globals that movedbintofields fills, so they are those of the parcel
    // shown last, not of the row being merged.
    ReplaceCodes(QStringLiteral("%cert"), QString(gFireCertNo), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%file"), QString(gFireFileNo), mergeAsIs, box);
}

// The display key of the row's parcel into "%sbl".
void mergeKey(rtf::RichTextBox &box, db::Recordset *rs) {
    // Without a row, or when the key cannot be read, a key of eight zeros is merged, so the code
    // itself does not appear in print.
    QString key = QStringLiteral("0-0-0-0-0-0-0-0");
    try {
        if (rs && !rs->isBOF() && !rs->isEOF()) key = currentSBL(*rs);
    } catch (const std::exception &) {
    }
    ReplaceCodes(QStringLiteral("%sbl"), mysbl2SBL(key), mergeAsIs, box);
}

// A date column's value as the merge shows it, "mm/dd/yyyy"; "" for Null.
QString dateText(const QVariant &stored) {
    if (stored.isNull()) return {};
    if (stored.typeId() == QMetaType::QDate) return stored.toDate().toString(u"MM/dd/yyyy");
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date().toString(u"MM/dd/yyyy");
    // A text column that reads as a date gets the same form as a real one; other text passes
    // unchanged.
    const auto when = VbDateValue(stored.toString());
    return when ? when->date().toString(u"MM/dd/yyyy") : stored.toString();
}

// The field codes of the loaded catalogue from the row; a step that fails is skipped.
void mergeFields(rtf::RichTextBox &box, db::Recordset *rs, bool withTime) {
    // Tested once for all columns. Without a current row the codes are still replaced, with
    // nothing, so none is left in the letter.
    const bool current = rs && rs->isOpen() && !rs->isBOF() && !rs->isEOF();
    // The catalogue counts from 1, and entries beyond 200 are not merged.
    for (int i = 1; i <= gFieldCount && i <= 200; ++i) {
        const QString name = gFieldName[i];
        QString value;
        try {
            if (current) {
                const db::Field field = rs->Fields(name);
                MergeColumnCodes(box, field, gFieldBox[i] == 8);
                // This value serves the "%v1" code below: a date column in the fixed form, any
                // other as its text.
                value = field.Type() == db::adDate ? dateText(field.Value()) : field.text();
                // Asked for only by the visit merge: "%^" with the column name gives the field's
                // own text, not the shortened date.
                if (withTime)
                    ReplaceCodes(QStringLiteral("%^") + name, QString(field.text()), mergeAsIs,
                                 box);
            } else {
                MergeFieldCodes(box, name, QString());
            }
        } catch (const std::exception &) {
            // Also skips the two steps below for this column; the next column goes on as usual.
            continue;
        }
        fire::subVerify(QStringLiteral("%v1") + name, value, kNoDate, box);
        // "%of" in a template marks where the checklist begins. A result replaces gChecklistTop,
        // which printChecklist reads later.
        if (const auto top = fire::subHang(QStringLiteral("%of"), box)) gChecklistTop = *top;
    }
}

// The values are inches, in the order top, left, right, bottom. Only the globals change; setUpPage
// is what passes them to the printer.
void setMargins(double top, double left, double right, double bottom) {
    gMarginTop = top;
    gMarginLeft = left;
    gMarginRight = right;
    gMarginBottom = bottom;
}

// PrintSetup on the margin globals; false (gCancelled set) when the printer cannot be prepared.
bool setUpPage() {
    // Inches become twips: 0.5 inch at 1440 twips to the inch is 720.
    double l = gMarginLeft * print::kTwipsPerInch, t = gMarginTop * print::kTwipsPerInch;
    double r = gMarginRight * print::kTwipsPerInch, b = gMarginBottom * print::kTwipsPerInch;
    PrintSetup(l, t, r, b);
    return !gCancelled;
}

} // namespace

// ---- The merges -------------------------------------------------------------------------------

void FInspections::PlugFinsVars(rtf::RichTextBox &box) {
    // mergeFields goes by whichever catalogue is loaded, so the visit's fields are set up first.
    setInsFields();
    mergeStandardCodes(box);
    gRS = ins->hasOpenRecordset() ? &ins->Recordset() : nullptr;
    mergeKey(box, gRS);
    mergeFields(box, gRS, true);
}

// Loads the parcel catalogue in place of the visit's and leaves gRS on the parcel recordset. A
// visit merge after this one has to set up its own fields again, as PlugFinsVars does.
void FInspections::PlugFDBVars(rtf::RichTextBox &box) {
    LoadFireParcelFieldCatalogue();
    mergeStandardCodes(box);
    gRS = datPrimaryRS->hasOpenRecordset() ? &datPrimaryRS->Recordset() : nullptr;
    mergeKey(box, gRS);
    mergeFields(box, gRS, false);
}

// Merges from the data-access form's parcel recordset, not this window's. The key comes from the
// caller and is not compared with the row, so that recordset must already stand on the same
// parcel.
void FInspections::PlugFDBMDBVars(rtf::RichTextBox &box, const QString &key) {
    LoadFireParcelFieldCatalogue();
    mergeStandardCodes(box);
    ReplaceCodes(QStringLiteral("%sbl"), mysbl2SBL(QString(key)), mergeAsIs, box);
    db::DataControl &parcels = mdb::get().datFPrimaryRS;
    mergeFields(box, parcels.hasOpenRecordset() ? &parcels.Recordset() : nullptr, false);
}

void FInspections::subVerify(const QString &code, const QString &value, rtf::RichTextBox &box) {
    fire::subVerify(code, value, kNoDate, box);
}

// A template without the code leaves gChecklistTop as it was, which is why the callers reset it
// between printouts.
void FInspections::subHang(const QString &code, rtf::RichTextBox &box) {
    if (const auto top = fire::subHang(code, box)) gChecklistTop = *top;
}

// ---- Offering the printouts -------------------------------------------------------------------

void FInspections::doprint_Click() {
    // Kept for the whole command, so the list offered and the reading of the choice go by the same
    // tab.
    const bool parcelTab = SSTab1->currentIndex() == 0;
    gCurrentKey = parcelKey;
    gLookupKey = parcelKey;
    const QStringList fixed = parcelTab ? fire::parcelPrintTypes() : fire::visitPrintTypes();
    // Types count from 1; position 0 is kept to mean that nothing was picked.
    for (int i = 0; i < fixed.size(); ++i)
        gPrintTypes[i + 1] = fixed[i];
    gPrintTypeCount = int(fixed.size());
    customPrintouts.clear();
    if (!parcelTab) {
        // Decision of the list: only what fits after the fixed types, templates of the forms
        // folder only.
        const CustomPrintoutList custom = ReadCustomPrintouts(
            gFormsPath, QStringLiteral("fcustom.txt"), fire::kMaxPrintTypes - gPrintTypeCount);
        customPrintouts = custom.entries;
        for (const CustomPrintout &entry : customPrintouts)
            gPrintTypes[++gPrintTypeCount] = entry.name;
        if (!custom.problems.isEmpty())
            ui::MsgBox(custom.problems.join(QLatin1Char('\n')), ui::vbInformation);
    }
    gCancelled = false;
    gLabelJob = false;
    ui::Forms::showModal(ui::Forms::get<PrintFrm>());
    // The position of the type picked: the entry the dialog's text names (a text typed into
    // the dialog that names no entry prints nothing).
    int position = 0;
    // Runs downwards so that the first of two equal names wins: matches at 5 and 2 leave 2. The
    // list is compared in capitals, so gPrintType must arrive in capitals.
    for (int i = gPrintTypeCount; i >= 1; --i)
        if (gPrintTypes[i].toUpper() == gPrintType) position = i;
    gPrintTypeIndex = position;
    if (!gCancelled && position > 0) {
        if (parcelTab) {
            // On the parcel tab the second entry is the run over the parcel's visits. The others
            // are translated into a letter number, and one without a number prints nothing.
            if (position == 2)
                printParcelInspections(parcelKey);
            else if (const auto number = fire::parcelPrintoutNumber(position))
                printFireLetter(*number);
        } else {
            // A custom template is passed as kCustomPrintout with its file. For a fixed type the
            // position is itself the letter number.
            const QString file = customTemplateFor(customPrintouts, gPrintType);
            printFireLetter(file.isEmpty() ? position : fire::kCustomPrintout, file);
        }
    }
    // The key is used up: left set, the next opening of the table would take it for a hop.
    gLookupKey.clear();
}

// ---- One letter -------------------------------------------------------------------------------

// The name of a fire printout's jobs: the printout type picked and the parcel.
QString FInspections::printoutJobName() const {
    // The index is checked at both ends before the table is read; without a type the job gets the
    // general name below.
    const QString type = gPrintTypeIndex > 0 && gPrintTypeIndex < int(std::size(gPrintTypes))
                             ? gPrintTypes[gPrintTypeIndex].trimmed()
                             : QString();
    return type.isEmpty() ? tr("Fire inspection %1").arg(parcelKey)
                          : tr("%1 %2").arg(type, parcelKey);
}

// Prints one letter: the template is loaded into the canvas, the address set, the codes merged,
// and the text shown in the editor pad or printed. An unknown number does nothing, and a template
// that cannot be loaded ends the command before any merge.
void FInspections::printFireLetter(int number, const QString &customTemplate) {
    const auto printout = fire::printoutOf(number, customTemplate);
    if (!printout) return;
    const PrintJobName name(printoutJobName());
    // The copies asked in the print dialog; loading the canvas sets one copy.
    const int copies = gCopies;
    rtf::RichTextBox &body = prepareCanvas(QStringLiteral("Courier New"), gFontSize);
    gCurrentKey = parcelKey;
    if (!records::LoadFormTemplate(body, printout->templateFile)) return; // told
    // The owner's address comes from the parcel row, the occupant's from the visit row.
    if (printout->addressee == fire::Addressee::Owner) {
        QString address = getdata(QStringLiteral("FOWNRADDR1"));
        SplitNameAddress(getdata(QStringLiteral("FOWNRNAME1")), address);
    } else if (printout->addressee == fire::Addressee::Occupant) {
        QString address = getInsdata(QStringLiteral("FOCCADDR1"));
        SplitNameAddress(getInsdata(QStringLiteral("FOCCNAME1")), address);
    }
    // The visit goes first, so a code known to both merges takes the visit's value; the parcel
    // merge then fills what is left.
    if (printout->visitMerge) PlugFinsVars(body);
    PlugFDBVars(body);
    caretToEnd(body);
    if (gPreviewEdit) {
        ShowInEditorPad(body);
    } else {
        records::WaitWindow wait;
        wait.setMessage(tr("Printing to default printer..."));
        ui::DoEvents();
        WaitSeconds(1);
        gCopies = copies;
        PrintDocument(body);
    }
    // These letters forget the checklist start, so a position from an earlier template does not
    // carry over. The second page's "%of" code can set a new one; otherwise printChecklist uses
    // its default.
    if ((number >= 1 && number <= 2) || (number >= 7 && number <= 9) ||
        (number >= 11 && number <= 14))
        gChecklistTop = 0;
    // The second page follows whether the letter went to the editor pad or to the printer.
    if (printout->reportPage2) printReportPage2(number);
}

// Prints the report's second page with the checklist in the same job. It reuses the letter's
// canvas, so the first page must be finished. If the template fails to load or the page setup is
// cancelled, no checklist is printed.
void FInspections::printReportPage2(int number) {
    rtf::RichTextBox &body = prepareCanvas(QStringLiteral("Arial"), 8);
    gCurrentKey = parcelKey;
    if (!records::LoadFormTemplate(body, QStringLiteral("frep2.rtf"))) return; // told
    PlugFinsVars(body); // a "%of" code sets where the checklist starts
    caretToEnd(body);
    setMargins(0.2, 0.5, 0.5, 0.5);
    if (!setUpPage()) return;
    PrintRTFPlain(body, 0);
    // The text above needed its own margins; the checklist runs with none at top and bottom, as
    // gChecklistTop says where it starts. The page is already set up, so setUpPage is not called
    // again.
    setMargins(0, 0.5, 0.5, 0);
    printChecklist(number); // ends the job
}

// Check[6] chooses between the two forms: ticked, fcl.rtf is printed without any merge; otherwise
// fcl2.rtf gets the visit's values.
void FInspections::printChecklistForm(int number) {
    const PrintJobName name(printoutJobName());
    records::WaitWindow wait;
    wait.setMessage(tr("Printing to default printer..."));
    rtf::RichTextBox &body = prepareCanvas(QStringLiteral("Arial"), 9);
    const bool blank = Check[6]->isChecked();
    gCurrentKey = parcelKey;
    if (records::LoadFormTemplate(body,
                                  blank ? QStringLiteral("fcl.rtf") : QStringLiteral("fcl2.rtf"))) {
        if (!blank) PlugFinsVars(body);
        setMargins(0.2, 0.5, 0.5, 0.7);
        if (setUpPage()) {
            PrintRTFPlain(body, 0);
            printChecklist(number);
        }
    }
    // Reached after a failed load or a cancelled setup too, so the choice of a blank form holds
    // for one attempt only.
    Check[6]->setChecked(false);
}

// ---- The two-column checklist -----------------------------------------------------------------

bool FInspections::hasItem(int group) {
    return fire::hasItem(group);
}

bool FInspections::hasIFail(int group) {
    return fire::hasIFail(group);
}

// Collects the checklist in the TwoCols form. Boxes 1 and 4 become the two printed columns; 2 and
// 3 are work boxes for a single piece. The notes are read from the screen, so the visit must be
// shown there first.
void FInspections::CRPrintCKL(int number) {
    gCancelled = false;
    TwoCols &columns = ui::Forms::get<TwoCols>();
    for (rtf::RichTextBox *box :
         {columns.RichTextBox1, columns.RichTextBox2, columns.RichTextBox3, columns.RichTextBox4})
        box->setText(QString());
    QStringList notes;
    // The list counts from 0, so the note of group 1 lands at index 0.
    for (int g = 1; g <= fire::kMaxGroups; ++g)
        notes << Text2[std::size_t(g)]->text();
    for (fire::ChecklistPiece &piece : fire::checklistPieces(number, notes)) {
        // Emptied before each piece, so nothing of the one before is added again.
        columns.RichTextBox2->setText(QString());
        columns.RichTextBox3->setText(QString());
        TwoColAdd(piece.column, piece.text, piece.style);
        // TwoColAdd tells of a cancel through the flag. The columns may be half filled then, and
        // printChecklist does not print them.
        if (gCancelled) return;
    }
}

void FInspections::printChecklist(int number) {
    gCancelled = false;
    TwoCols &columns = ui::Forms::get<TwoCols>();
    CRPrintCKL(number);
    if (!gCancelled) {
        // No start was set by a template, so 1700 is used.
        if (gChecklistTop < 1) gChecklistTop = 1700;
        // Number 99 starts at 1280 whatever a template set, and both columns are put into Arial
        // 10. The whole text is selected for the font to reach it, then the caret returns to the
        // start.
        if (number == 99) {
            gChecklistTop = 1280;
            QFont arial(QStringLiteral("Arial"));
            arial.setPointSize(10);
            for (rtf::RichTextBox *box : {columns.RichTextBox1, columns.RichTextBox4}) {
                box->setSelStart(0);
                box->setSelLength(int(box->Text().size()));
                box->setSelFontName(arial.family());
                box->setSelFontSize(10);
                box->document()->setDefaultFont(arial);
                box->setSelStart(0);
            }
        }
        PrintTwoCols(*columns.RichTextBox1, *columns.RichTextBox4, gChecklistTop);
    }
    // Runs after a cancel as well, so the job begun with the page's text is closed either way.
    PrintEndTwoCols(*columns.RichTextBox1, *columns.RichTextBox4);
}

// ---- A parcel's inspection run ----------------------------------------------------------------

void FInspections::printParcelInspections(const QString &key) {
    // The display form of the key goes to the printouts only; parcelKey keeps the stored key,
    // so later visit queries and new visits use the right FISBL.
    const QString shownKey = mysbl2SBL(QString(key));
    // printReportPage2 takes its key from parcelKey, so the member is exchanged for each printout
    // and put back from this copy.
    const QString storedKey = parcelKey;
    const PrintJobName name(tr("Fire inspections of %1").arg(shownKey));
    // Eight visits give steps of 545. With none or one the full length is used, which also avoids
    // a division by zero.
    progressStep = insCount < 2 ? 4360.0 : 4360.0 / double(insCount);
    progressPos = 0;
    records::WaitWindow wait;
    wait.setMessage(tr("Reading database.."));
    ui::DoEvents();
    if (insCount < 1 || !ins->hasOpenRecordset()) {
        // The button stays off until fillParcelList finds parcels and switches it on again.
        iInsPrint->setEnabled(false);
        resetResults();
        return;
    }
    passOver([&] {
        db::Recordset &rs = ins->Recordset();
        rs.MoveFirst();
        // The count is taken afresh, and the loop also ends at the last row, so a count that is
        // too high does no harm.
        insCount = rs.RecordCount();
        for (qint64 i = 0; i < insCount && !rs.isEOF(); ++i) {
            if (fire::printedInRun(getInsdata(QStringLiteral("FIRESULT")))) {
                // The checklist notes are read from the Text2 boxes, so the visit must be on
                // screen before its page is built.
                moveInsdbintofields();
                // Each visit starts without a position from the one before; the template or the
                // default sets it.
                gChecklistTop = 0;
                parcelKey = shownKey;
                printReportPage2(0);
                // Put back before the cancel test, so leaving early keeps the stored key too.
                parcelKey = storedKey;
                if (gCancelled) return; // stays on that visit
            }
            rs.MoveNext();
            progressPos += progressStep;
            wait.setProgress(progressPos);
            ui::DoEvents();
        }
        rs.MoveFirst();
    });
    // Needed when an error breaks off the run between the two exchanges: passOver goes on from
    // here, and the display key would otherwise remain in parcelKey.
    parcelKey = storedKey;
}

// ---- The receipt --------------------------------------------------------------------------------

void FInspections::printreceipt_Click() {
    QWidget &receipt = ui::Forms::byName(QStringLiteral("receipt"));
    // The receipt is filled from the boxes, not from the row, so it carries what the screen shows
    // at this moment.
    const QString name = Text1[24]->text();
    QString address = Text1[25]->text();
    SetFormBoxText(receipt, QStringLiteral("Text1"), name);
    SetFormBoxText(receipt, QStringLiteral("Text2"), address);
    SplitNameAddress(name, address);
    SetFormBoxText(receipt, QStringLiteral("Text3"),
                   Format(Text1[32]->text().trimmed(), QStringLiteral("#######.#0")));
    SetFormBoxText(receipt, QStringLiteral("Text6"), FormatDate(Text1[43]->text()));
    SetFormBoxText(receipt, QStringLiteral("Text7"), Text1[1]->text());
    QString what = QStringLiteral("FIRE INSPECTION ") + Text1[1]->text() + QLatin1Char('\n');
    // The balance is added only when it reads as a number other than zero: "0.00" or an empty box
    // leaves it out. The text is printed as it stands in the box, not as the converted number.
    const QString due = Text1[33]->text().trimmed();
    if (const auto amount = VbNumberValue(due); amount && *amount != 0)
        what += QStringLiteral("(BAL DUE ") + due + QLatin1Char(')');
    SetFormBoxText(receipt, QStringLiteral("Text4"), what);
    ui::Forms::show(receipt);
}
