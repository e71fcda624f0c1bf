/*
 * Edits one document in a window of its own, with its path in gDocFile and its unsaved state in
 * gTextChanged. Menu actions and fileCommand end in the same handlers; those for files go through
 * loadDocument and saveDocument, which report failure by their result and gCancelled. The font
 * dialog leaves what it changed in the gPadFont globals, and ApplyPadFont gives it to an empty
 * document on focus. ShowInEditorPad hands over another box's document through a temporary file,
 * named in gDocFile before the window is asked for.
 */
#include "documents/notepadfrm.h"

#include "core/globals.h"
#include "corewindows/taskfrm.h"
#include "corewindows/windowglobals.h"
#include "corewindows/winhelpers.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/commondialog.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char *const kDocumentFilter = "Documents (*.rtf;*.txt)|*.rtf;*.txt|All Files|*.*";

// Colours are kept as the classic RGB number: red + 256 green + 65536 blue.
double rgbNumber(const QColor &c) {
    // Red 255, green 128, blue 0 gives 255 + 256 * 128 = 33023; a double holds such numbers
    // exactly.
    return c.red() + 256.0 * c.green() + 65536.0 * c.blue();
}
QColor fromRgbNumber(double n) {
    // The way back takes one byte per colour from the low end: 33023 gives 255, 128 and 0 again.
    // Bits above the third byte are dropped.
    const auto v = qint64(n);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

} // namespace

NotepadFrm::NotepadFrm(QWidget *parent) : QWidget(parent), RichTextKit(this, Kind::Pad) {
    setWindowFlag(Qt::Window);
    setWindowTitle(tr(" Editor Pad"));
    setMinimumSize(twips(5380), twips(3000));
    resize(twips(10900), twips(7200));

    menuBar = new QMenuBar(this);
    mFile = menuBar->addMenu(tr("File"));
    newdoc = mFile->addAction(tr("New"));
    opendoc = mFile->addAction(tr("Open"));
    savedoc = mFile->addAction(tr("Save"));
    saveasdoc = mFile->addAction(tr("Save As.."));
    mFile->addSeparator();
    printdoc = mFile->addAction(tr("Print.."));
    mFile->addSeparator();
    Quit = mFile->addAction(tr("Exit"));
    menuBar->addMenu(medit);
    mformat = menuBar->addMenu(tr("Format"));
    font = mformat->addAction(tr("Font.."));
    mformat->addSeparator();
    leftjust = mformat->addAction(tr("Left Justify"));
    centerjust = mformat->addAction(tr("Center Justify"));
    rightjust = mformat->addAction(tr("Right Justify"));
    connect(newdoc, &QAction::triggered, this, &NotepadFrm::newdoc_Click);
    connect(opendoc, &QAction::triggered, this, &NotepadFrm::opendoc_Click);
    connect(savedoc, &QAction::triggered, this, &NotepadFrm::savedoc_Click);
    connect(saveasdoc, &QAction::triggered, this, &NotepadFrm::saveasdoc_Click);
    connect(printdoc, &QAction::triggered, this, &NotepadFrm::printdoc_Click);
    connect(Quit, &QAction::triggered, this, &NotepadFrm::Quit_Click);
    connect(font, &QAction::triggered, this, &NotepadFrm::font_Click);
    connect(leftjust, &QAction::triggered, this, &NotepadFrm::leftjust_Click);
    connect(centerjust, &QAction::triggered, this, &NotepadFrm::centerjust_Click);
    connect(rightjust, &QAction::triggered, this, &NotepadFrm::rightjust_Click);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    for (QLabel *&panel : panels_) {
        panel = new QLabel(StatusBar1);
        panel->setFrameShape(QFrame::StyledPanel);
    }
    panels_[0]->setText(tr("Document Type"));
    panels_[2]->setToolTip(tr("Current Time"));
    panels_[3]->setToolTip(tr("Current Date"));
    StatusBar1->addWidget(panels_[0]);
    StatusBar1->addWidget(panels_[1], 1);
    StatusBar1->addPermanentWidget(panels_[2]);
    StatusBar1->addPermanentWidget(panels_[3]);
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &NotepadFrm::showClock);
    clock_->start();
    showClock();

    // The box is 220 twips narrower than the window.
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(twips(110), 0, twips(110), 0);
    auto *bar = new QHBoxLayout;
    bar->addWidget(Toolbar1);
    bar->addWidget(Combo1);
    bar->addWidget(Combo2);
    bar->addStretch();
    Combo1->setMinimumWidth(twips(2400));
    layout->addLayout(bar);
    layout->addWidget(RichTextBox1, 1);
    layout->addWidget(StatusBar1);

    // The filter goes on the inner editor, since that widget, and not the box around it, is the
    // one eventFilter compares with when focus comes in.
    RichTextBox1->editor()->installEventFilter(this);
    connect(RichTextBox1, &rtf::RichTextBox::Change, this, [] { gTextChanged = true; });

    // A path set before the window is created is loaded here, which is how ShowInEditorPad passes
    // its document. Loading can raise Change, connected just above, so the flag is cleared
    // afterwards.
    if (!gDocFile.isEmpty()) loadDocument(gDocFile);
    gTextChanged = false;
}

NotepadFrm::~NotepadFrm() {
    gFormOpen[FormSlot::NotepadFrm] = false;
}

// The index counts from 1: Panels(2) is the file path, panels_[1]. Numbers outside 1 to 4 give
// null, so callers must be ready for it.
QLabel *NotepadFrm::Panels(int index) const {
    return index >= 1 && index <= 4 ? panels_[index - 1] : nullptr;
}

void NotepadFrm::showClock() {
    panels_[2]->setText(QTime::currentTime().toString(QStringLiteral("h:mm AP")));
    panels_[3]->setText(QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
}

bool NotepadFrm::event(QEvent *event) {
    const bool handled = QWidget::event(event);
    // Runs at each activation, not only the first, and after the base class has handled the event.
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return handled;
}

void NotepadFrm::Form_Activate() {
    MarkFormOpen(FormSlot::NotepadFrm);
    RichTextBox1->setFocus();
    // Each activation puts the width back to the 10900 twips of the constructor; the height stays
    // as the user left it.
    resize(twips(10800) + twips(100), height());
    // This only turns gCanPaste on; a clipboard with nothing usable leaves it as it was.
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        if (const QMimeData *data = clipboard->mimeData())
            if (data->hasText() || data->hasImage() || data->hasHtml() ||
                data->hasFormat(QStringLiteral("text/rtf")))
                gCanPaste = true;
    Toolbar1->update();
    SelChange();
    BuildFontList();
    SetComboDropHeight(this, Combo1, 29);
    SetComboDropHeight(this, Combo2, 14);
}

// The box's GotFocus: an empty document takes the pad's current font.
bool NotepadFrm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == RichTextBox1->editor() && event->type() == QEvent::FocusIn) {
        if (RichTextBox1->Text().isEmpty()) ApplyPadFont();
        gActiveEditor = RichTextBox1;
        SelChange();
    }
    return QWidget::eventFilter(watched, event);
}

// File commands by number, sent to the handlers of the menu so that both ways behave alike; other
// numbers do nothing.
void NotepadFrm::fileCommand(int index) {
    switch (index) {
    case 1:
        savedoc_Click();
        break;
    case 2:
        opendoc_Click();
        break;
    case 3:
        newdoc_Click();
        break;
    case 4:
        printdoc_Click();
        break;
    }
}

// Where the pad would ask about unsaved changes; it asks nothing.
void NotepadFrm::ClearChangeFlags() {
    gCancelled = false;
    gTextChanged = false;
}

// gCancelled is the answer closeEvent reads. ClearChangeFlags sets it to false, so the close goes
// on and unsaved text is dropped; code that wants to keep the window open has to leave it true.
void NotepadFrm::CheckUnsavedOnClose() {
    gCancelled = false;
    if (gTextChanged) {
        ClearChangeFlags();
        if (gCancelled) return;
    }
    gTextChanged = false;
}

// The message is only for a file whose format is not recognised; other failures show just in the
// result and gCancelled. Setting gDocFile is left to the caller.
bool NotepadFrm::loadDocument(const QString &path) {
    if (RichTextBox1->LoadFile(path)) return true;
    if (RichTextBox1->lastError() == QLatin1String(rtf::kUnrecognizableFormat))
        ui::MsgBox(tr(rtf::kUnrecognizableFormat));
    gCancelled = true;
    return false;
}

// A write that fails is reported (the user would otherwise think the document stored); the
// old file stays whole.
bool NotepadFrm::saveDocument(const QString &path) {
    if (path.isEmpty()) {
        ui::MsgBox(tr("The document has no file name yet. Use Save As.. to store it."),
                   ui::vbExclamation);
        gCancelled = true;
        return false;
    }
    if (!RichTextBox1->SaveFile(path)) {
        ui::MsgBox(
            tr("The document could not be saved to %1.").arg(QDir::toNativeSeparators(path)) +
                u'\n' + RichTextBox1->lastError(),
            ui::vbExclamation);
        gCancelled = true;
        return false;
    }
    // The text now matches the file. gDocFile is not touched here, since Save As sets it only
    // after this has succeeded.
    gCancelled = false;
    gTextChanged = false;
    return true;
}

void NotepadFrm::newdoc_Click() {
    ClearChangeFlags();
    if (gCancelled) return;
    RichTextBox1->setText(QString());
    // Emptying the box can raise Change, so the flag is cleared after it. With gDocFile empty, the
    // next Save asks for Save As.. instead of writing over the former file.
    gTextChanged = false;
    gDocFile.clear();
    panels_[1]->clear();
}

void NotepadFrm::opendoc_Click() {
    ui::FileDialogOptions o;
    o.title = tr("Load a Document");
    o.filter = QString::fromLatin1(kDocumentFilter);
    const std::optional<QString> picked = ui::openFileName(this, o);
    if (!picked || picked->isEmpty()) {
        gCancelled = true;
        return;
    }
    if (!loadDocument(*picked)) return;
    gDocFile = *picked;
    gCancelled = false;
    gTextChanged = false;
    panels_[1]->setText(gDocFile);
}

void NotepadFrm::savedoc_Click() {
    saveDocument(gDocFile);
}

void NotepadFrm::saveasdoc_Click() {
    ui::FileDialogOptions o;
    o.title = tr("Save a Document");
    o.filter = QString::fromLatin1(kDocumentFilter);
    o.fileMustExist = false;
    const std::optional<QString> picked = ui::saveFileName(this, o);
    if (!picked || picked->isEmpty()) {
        gCancelled = true;
        return;
    }
    if (!saveDocument(*picked)) return;
    gDocFile = *picked;
    panels_[1]->setText(gDocFile);
}

void NotepadFrm::printdoc_Click() {
    gCopies = 1;
    gCancelled = false;
    TaskFrm &wait = ui::Forms::get<TaskFrm>();
    wait.Label1->setText(tr("Printing to default printer..."));
    wait.setProgressWidth(0);
    ui::Forms::show(wait);
    wait.repaint();
    Editor &canvas = ui::Forms::get<Editor>();
    // The shared canvas may still hold an earlier job, and its RichTextBox3 is the footer of the
    // print engine, so both boxes are emptied before PrintRTF prints the pad's own box.
    canvas.RichTextBox1->setText(QString());
    canvas.RichTextBox3->setText(QString());
    ui::DoEvents();
    WaitSeconds(1);
    // A named local lives to the end of the function, so it is still there while PrintRTF runs; an
    // unnamed temporary would be gone before. A document "offer.v2.rtf" gives the job name
    // "offer.v2".
    const PrintJobName name(gDocFile.isEmpty() ? tr("Document")
                                               : QFileInfo(gDocFile).completeBaseName());
    PrintRTF(*RichTextBox1, 0);
    ui::Forms::unload(&wait);
    activateWindow();
}

void NotepadFrm::Quit_Click() {
    // Exit sets the shared printer to portrait, then close() leads into closeEvent.
    print::Printer::instance().setOrientation(print::vbPRORPortrait);
    close();
}

void NotepadFrm::closeEvent(QCloseEvent *event) {
    CheckUnsavedOnClose();
    if (gCancelled) {
        event->ignore();
        return;
    }
    event->accept();
    // The mark is cleared before ShowMenuIfNoneOpen is called, so that the pad is no longer marked
    // open by then.
    gFormOpen[FormSlot::NotepadFrm] = false;
    ShowMenuIfNoneOpen(FormSlot::NotepadFrm);
}

void NotepadFrm::setAlignment(int alignment) {
    if (rtf::RichTextBox *box = focusedBox()) box->setSelAlignment(alignment);
}
void NotepadFrm::leftjust_Click() {
    setAlignment(rtf::rtfLeft);
}
void NotepadFrm::centerjust_Click() {
    setAlignment(rtf::rtfCenter);
}
void NotepadFrm::rightjust_Click() {
    setAlignment(rtf::rtfRight);
}

void NotepadFrm::font_Click() {
    rtf::RichTextBox *box = focusedBox();
    if (!box) return;
    // The dialog starts from the selection; what it holds then is the "before" of each
    // attribute, and only an attribute that differs afterwards is applied and remembered.
    QFont before;
    // Without this the default family would stay in place when the selection has no single font
    // name, and picking that family would look like no change.
    before.setFamilies({});
    if (const auto name = box->SelFontName()) before.setFamily(*name);
    before.setPointSizeF(box->SelFontSize().value_or(fontDialogSize_));
    before.setBold(box->SelBold().value_or(false));
    before.setItalic(box->SelItalic().value_or(false));
    before.setUnderline(box->SelUnderline().value_or(false));
    before.setStrikeOut(box->SelStrikethru().value_or(false));
    const QColor beforeColor = box->SelColor().value_or(QColor(Qt::black));

    const std::optional<ui::FontChoice> picked = ui::pickFontAndColor(this, {before, beforeColor});
    if (!picked) return;
    const QFont &after = picked->font;
    fontDialogSize_ = after.pointSizeF();

    gEditorBusy = true;
    // Each attribute in turn: when changed, remembered and applied. An attribute the box
    // refuses ends the command.
    auto changed = [box](auto now, auto was, auto &current, auto set) {
        // An unchanged attribute counts as success, so the chain below goes on. From plain Arial
        // 10 to Arial 12 bold, only the size and bold steps set a global and call the box; the
        // others return at once.
        if (now == was) return true;
        current = now;
        return (box->*set)(now);
    };
    bool applied =
        changed(after.family(), before.family(), gPadFontName, &rtf::RichTextBox::setSelFontName) &&
        changed(after.pointSizeF(), before.pointSizeF(), gPadFontSize,
                &rtf::RichTextBox::setSelFontSize) &&
        changed(after.bold(), before.bold(), gPadFontBold, &rtf::RichTextBox::setSelBold) &&
        changed(after.italic(), before.italic(), gPadFontItalic, &rtf::RichTextBox::setSelItalic) &&
        changed(after.underline(), before.underline(), gPadFontUnderline,
                &rtf::RichTextBox::setSelUnderline) &&
        changed(after.strikeOut(), before.strikeOut(), gPadFontStrikethru,
                &rtf::RichTextBox::setSelStrikethru);
    // Compared by rgb(), since == on QColor also compares the colour model, and one shade could
    // then count as two.
    if (applied && picked->color.rgb() != beforeColor.rgb()) {
        gPadFontColor = rgbNumber(picked->color);
        applied = box->setSelColor(picked->color);
    }
    if (applied) gTextChanged = true;
    gEditorBusy = false;
}

// Before the font dialog was ever used the name is empty and the size 0: those are not applied,
// so an empty document keeps the box's starting font.
void NotepadFrm::ApplyPadFont() {
    // Both flags are put back as found, not cleared: the caller may itself be busy, and the
    // setters can raise Change, which sets gTextChanged.
    const bool wasBusy = gEditorBusy;
    const bool wasChanged = gTextChanged; // formatting the caret is no edit
    gEditorBusy = true;
    if (rtf::RichTextBox *box = focusedBox()) {
        if (!gPadFontName.isEmpty()) box->setSelFontName(gPadFontName);
        if (gPadFontSize > 0) box->setSelFontSize(gPadFontSize);
        box->setSelBold(gPadFontBold);
        box->setSelItalic(gPadFontItalic);
        box->setSelUnderline(gPadFontUnderline);
        box->setSelColor(fromRgbNumber(gPadFontColor));
    }
    gTextChanged = wasChanged;
    gEditorBusy = wasBusy;
}

bool ShowInEditorPad(rtf::RichTextBox &box) {
    const QString path = sys::uniqueTempFile(QStringLiteral("tmpXXXXXX.rtf"));
    if (path.isEmpty() || !box.SaveFile(path)) {
        ui::MsgBox(QObject::tr("The document could not be handed to the editor pad: no file could "
                               "be written in the temporary folder %1.")
                       .arg(QDir::toNativeSeparators(sys::tempFolder())),
                   ui::vbExclamation);
        return false;
    }
    // Must come before get<NotepadFrm>(), because the constructor of the pad reads gDocFile. Save
    // in the pad then writes to this temporary file.
    gDocFile = path;
    ui::Forms::show(ui::Forms::get<NotepadFrm>());
    return true;
}
