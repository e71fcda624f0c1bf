/*
 * Previews a report in RichTextBox1 and sends it to the printer, to a text file or on to a letter
 * or label job. AppendToEditor and PasteToEditor fill the box from outside. Print then offers the
 * choices that suit the current module, and either prints the box itself or hands over to
 * RunPrintJob and unloads the window. Choices and results travel through globals such as
 * gReportKind, gPrintType, gTemplateFile and gCancelled, so they have to be set before the dialog
 * or job that reads them.
 */
#include "documents/editor.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/taskfrm.h"
#include "corewindows/winhelpers.h"
#include "documents/cprint.h"
#include "documents/printfrm.h"
#include "documents/printjobs.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/commondialog.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>

namespace {

rtf::RichTextBox *canvasBox(QWidget *parent, const QRect &where) {
    auto *box = new rtf::RichTextBox(parent);
    box->setGeometry(where);
    // Fixed pitch, so that reports padded with blanks line up in columns.
    const QFont courier(QStringLiteral("Courier New"), 10);
    box->document()->setDefaultFont(courier);
    box->editor()->setFont(courier);
    // Filled and merged by the program, never typed in: no undo history to keep, which a long
    // report would fill with a step for each line.
    box->document()->setUndoRedoEnabled(false);
    return box;
}

RuvoXPButton *button(QWidget *parent, const QString &caption, const QRect &where) {
    auto *b = new RuvoXPButton(caption, parent);
    b->setGeometry(where);
    return b;
}

// "Print.txt" in the program folder, or the file of that name in another letter case.
QString printTextPath() {
    // An existing PRINT.TXT is reused, so a file system that tells letter cases apart does not end
    // up with two such files.
    const QDir dir(appPath());
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(QStringLiteral("Print.txt"), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(QStringLiteral("Print.txt"));
}

} // namespace

Editor::Editor(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("  Report Preview"));
    setFixedSize(twips(11655), twips(8205));
    RichTextBox1 = canvasBox(this, twips(120, 120, 11415, 7215));
    // Found by name by the core's commands, which cannot link the documents library.
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox2 = canvasBox(this, twips(120, 120, 2000, 600));
    RichTextBox2->hide();
    // The footer box of the print engine: PrintFooter empties and refills it for each page, so it
    // is needed although it is never seen.
    RichTextBox3 = canvasBox(this, twips(120, 120, 2000, 600));
    RichTextBox3->hide();
    Text1 = new QLineEdit(this);
    Text1->hide();
    iPrint = button(this, tr("Print "), twips(120, 7500, 1815, 495));
    iPrint2File = button(this, tr("Print to File"), twips(2055, 7500, 1815, 495));
    iContinue = button(this, tr("Continue"), twips(7785, 7500, 1815, 495));
    ICancel = button(this, tr("Cancel "), twips(9720, 7500, 1815, 495));
    // Kept from the window's design; they do nothing.
    Command5 = button(this, tr("Delete All Records In List"), twips(4320, 7500, 3000, 495));
    Command5->hide();
    Label1 = new QLabel(this);
    Label1->hide();

    connect(iPrint, &RuvoXPButton::Click, this, &Editor::iPrint_Click);
    connect(iPrint2File, &RuvoXPButton::Click, this, &Editor::iPrint2File_Click);
    connect(iContinue, &RuvoXPButton::Click, this, &Editor::iContinue_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &Editor::ICancel_Click);

    gCopies = 1;
    gLabelsOK = false;
}

void Editor::iPrint_Click() {
    // Page number and margins are set again at every Print, as footers raise gPageNo and other
    // code shares these globals. PrintSetup's callers turn the inches into twips, 0.8 into 1152.
    gPageNo = 1;
    gMarginTop = 0.7;
    gMarginLeft = 0.7;
    gMarginBottom = 0.8;
    gMarginRight = 0.8;
    print::Printer::instance().setOrientation(print::vbPRORPortrait);

    // The hidden Text1 serves as a flag: the text "SUR" marks the preview as belonging to the
    // listing.
    const bool listing = Text1->text() == QLatin1String("SUR");
    bool listBuilt = false;
    if (listing) {
        gPrintTypes[1] = QStringLiteral("Current report");
        gPrintTypes[2] = QStringLiteral("Labels for mailing");
        gPrintTypeCount = 2;
        // Not 0, so the choice of print type below is offered.
        gReportKind = 99;
        listBuilt = true;
    } else if (gModule == Module::Permits || gModule >= Module::Zoning) {
        // This branch takes Permits and, by the order of the enum, Zoning and every module after
        // it; moving enum values would change who gets here.
        struct Kind {
            int kind;
            const char *letters, *labels, *templ;
        };
        static const Kind kinds[] = {
            {1, "Letters for Expired Permits", "Labels for Expired Permits", "expired.rtf"},
            {2, "Letters for Anticipated Expiring Permits",
             "Labels for Anticipated Expiring Permits", "expiring.rtf"},
            {81, "Letters for Expired Zoning Permits", "Labels for Expired Zoning Permits",
             "zexpired.rtf"},
            {82, "Letters for Anticipated Expiring Permits",
             "Labels for Anticipated Expiring Permits", "zexpiring.rtf"},
        };
        // Entries of gPrintTypes count from 1, with the current report first.
        gPrintTypeCount = 3;
        gPrintTypes[1] = QStringLiteral("Current report");
        // Kinds 3 and 4 have no letters or labels. Setting the kind to 0 skips the dialog below,
        // and the report is printed straight away.
        if (gReportKind == 3 || gReportKind == 4) {
            gPrintTypeCount = 1;
            gReportKind = 0;
        }
        // Kind 81, for example, offers "Letters for Expired Zoning Permits" and the matching
        // labels, and sets zexpired.rtf as the template.
        for (const Kind &k : kinds)
            if (k.kind == gReportKind) {
                gPrintTypes[2] = QString::fromLatin1(k.letters);
                gPrintTypes[3] = QString::fromLatin1(k.labels);
                gTemplateFile = QString::fromLatin1(k.templ);
            }
        if (gModule == Module::FireInsDB) {
            const char *const fire[] = {"Current report",
                                        "Scheduled Inspection Notice to Owner",
                                        "Scheduled Inspection Notice to Occupant",
                                        "Fee Due Notice to Owner",
                                        "Fee Due Notice to Occupant",
                                        "Custom Letter 1",
                                        "Custom Letter 2",
                                        "Labels for Current Report"};
            // Replaces the list built above, filling entries 1 to 8. The order matters, because
            // the chosen index is passed on to the bulk printing job.
            for (int i = 0; i < 8; ++i)
                gPrintTypes[i + 1] = QString::fromLatin1(fire[i]);
            gPrintTypeCount = 8;
        }
        // Only the label choice further down sets it again, so an earlier label run does not carry
        // over.
        gLabelsOK = false;
        listBuilt = true;
    }

    if (listBuilt && gReportKind != 0) {
        ui::Forms::showModal(ui::Forms::get<PrintFrm>());
        // Cancelling here or in the label dialog returns with the preview still open, ready for
        // another try.
        if (gCancelled) return;
        // The first three letters steer the rest: CUR falls through to printCurrentReport, LAB
        // asks for the label layout and swaps the template for lab.rtf, and anything else keeps
        // the template already set.
        const QString job = gPrintType.left(3);
        if (job != QLatin1String("CUR")) {
            if (job == QLatin1String("LAB")) {
                gLabelsOK = true;
                gTemplateFile = QStringLiteral("lab.rtf");
                ui::Forms::showModal(ui::Forms::byName(QStringLiteral("LabelFrm")));
                if (gCancelled) return;
            }
            // Hiding ends the modal show, which is fine here because the window is unloaded once
            // the job is done.
            hide();
            if (listing)
                RunPrintJob(QStringLiteral("Surrounding.lablisting"), 1);
            else if (gModule == Module::Permits)
                RunPrintJob(QStringLiteral("APermits.labexpexpired"), gReportKind);
            else if (gModule == Module::Zoning)
                RunPrintJob(QStringLiteral("ZPermits.labexpexpired"), gReportKind);
            else if (gModule == Module::FireInsDB)
                RunPrintJob(QStringLiteral("FInspections.fBulkPrinting"), gPrintTypeIndex);
            ui::Forms::unload(this);
            return;
        }
    }
    printCurrentReport();
}

// The preview stays up under the wait window while the report prints (hiding a modal window
// would end its modal show), and comes back ready for another Print.
void Editor::printCurrentReport() {
    TaskFrm &task = ui::Forms::get<TaskFrm>();
    task.Label1->setText(tr("Printing to default printer..."));
    task.setProgressWidth(0);
    ui::Forms::show(task);
    SetTopMost(&task);
    // Paints the wait window at once instead of leaving it to the event loop, which the printing
    // below holds up.
    task.repaint();
    WaitSeconds(1);
    ui::DoEvents();
    WaitSeconds(1);
    // Each Print of the preview prints one copy, also the second time.
    gCopies = 1;
    // Has to live until PrintRTF returns, since the job is started in there; the former name comes
    // back when this method ends.
    const PrintJobName name(reportName.trimmed().isEmpty() ? tr("Report") : reportName);
    // Codes are merged into the preview's own box, so the text on screen changes too. PrintRTF
    // ends the job and tells of a failure itself, and the wait window is closed either way.
    PrintRTF(*RichTextBox1, 0);
    ui::Forms::unload<TaskFrm>();
}

void Editor::iPrint2File_Click() {
    gCancelled = false;
    const QString path = printTextPath();
    QString text = RichTextBox1->Text();
    // Each line feed becomes a carriage return and line feed, so "a", line feed, "b" is written as
    // four bytes. The copy further down reuses the same bytes.
    text.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray bytes = text.toUtf8();
    if (!writeTextFile(path, bytes)) return;
    // The file is named as it is on disk, with the folder it is in.
    const QFileInfo written(path);
    ui::MsgBox(tr("Text written to a file called '%1'").arg(written.fileName()) + u'\n' +
                   tr("inside the application directory (%1).")
                       .arg(QDir::toNativeSeparators(written.absolutePath())),
               ui::vbInformation, tr(" Text Written"));
    // A copy where the user wants it as well; Cancel leaves Print.txt alone.
    ui::FileDialogOptions options;
    options.title = tr("Save a Copy of the Text");
    options.filter = tr("Text files (*.txt)|*.txt|All files|*.*");
    options.initialDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    options.fileName = written.fileName();
    options.confirmOverwrite = true;
    options.defaultSuffix = QStringLiteral("txt");
    const auto copy = ui::saveFileName(this, options);
    // Choosing Print.txt itself as the copy needs no second write.
    if (copy && QFileInfo(*copy).absoluteFilePath() != written.absoluteFilePath())
        writeTextFile(*copy, bytes);
}

// QSaveFile writes to a temporary file and puts it in place only on commit(), so a full disk or a
// short write leaves the former file as it was. A failed write returns -1 or too small a count,
// and either one stops the chain before the commit.
bool Editor::writeTextFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    ui::MsgBox(tr("The text could not be written to %1.").arg(QDir::toNativeSeparators(path)),
               ui::vbExclamation, tr(" Text Written"));
    return false;
}

void Editor::unloadWithListing() {
    // The listing goes first and this window last, so nothing here runs on a window already
    // unloaded.
    ui::Forms::unload(QStringLiteral("Surrounding"));
    ui::Forms::unload(this);
}

void Editor::iContinue_Click() {
    unloadWithListing();
}

void Editor::ICancel_Click() {
    // The only difference from Continue: whoever opened the preview can tell from the flag that
    // the user backed out.
    gCancelled = true;
    unloadWithListing();
}

// Escape and the window's close button arrive here, so they count as Cancel and also unload the
// listing.
void Editor::reject() {
    ICancel_Click();
}

void AppendToEditor(QString text) {
    if (text.isEmpty()) return;
    ui::Forms::get<Editor>().RichTextBox1->appendText(std::move(text));
}

// Puts the text in front of what the box holds and leaves it on the clipboard as well. The caret
// returns to its former number, not its former place: from 10, after inserting 5 characters, it
// stands before the character that used to be at 5.
void PasteToEditor(const QString &text) {
    rtf::RichTextBox &box = *ui::Forms::get<Editor>().RichTextBox1;
    const int start = box.SelStart();
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    ui::DoEvents();
    ui::DoEvents();
    // Inserted directly: a clipboard that another program holds cannot lose the text.
    box.setSelStart(0);
    box.setSelText(text);
    box.setSelStart(start);
}
