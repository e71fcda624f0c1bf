/*
 * Runs the window that shows, adds, prints and erases the files of a record's library. showp and a
 * later return to the window lead to Form_Activate, which sets the buttons for gLibDocs and
 * gIsUserOnly and passes gPassText to displayFile. That either draws the file in GdViewer1 or
 * launches a separate viewer, and remembers the path. The add, previous and next commands go to
 * the record window found through gModule, and the add commands then display gPassText again. The
 * window's own commands pass through run, so that a dialog they open does not count as leaving the
 * window.
 */
#include "documents/picview.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/recordwindow.h"
#include "corewindows/taskfrm.h"
#include "corewindows/winhelpers.h"
#include "documents/camerafrm.h"
#include "documents/docviewer.h"
#include "platform/sys/display.h"
#include "platform/sys/scanner.h"
#include "platform/ui/commondialog.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSaveFile>
#include <QStatusBar>
#include <QStyle>

namespace {

// Shared by every PicView and kept after the window is gone. displayFile sets both to the same
// path, while mnuObtain_Click sets only sCurrentFile; DPic_Click relies on that difference to
// recognize a picture that is not from the library.
QString sCurrentFile;
QString sShownDocument;

const QString kDeleteTitle = QStringLiteral(" Confirm Delete");

// Bits per pixel that ask nothing before the camera.
constexpr int kLowestGoodDepth = 16;
// Both limits are inclusive: 16 and 18 pass without a question, 15 counts as low and 24 as high.
constexpr int kHighestGoodDepth = 18;

} // namespace

QString PicView::currentFile() {
    return sCurrentFile;
}
QString PicView::shownDocument() {
    return sShownDocument;
}
void PicView::resetViewerState() {
    sCurrentFile.clear();
    sShownDocument.clear();
}

// Buttons and menu items made with PicView::nothing get no handler of this class; those that drive
// the display area are connected to GdViewer1 further down. Positions inside Frame1 are relative
// to the frame, not to the window.
PicView::PicView(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("PicView"));
    setWindowTitle(QStringLiteral("  ") + tr("Document Repository Viewer"));
    auto *client = new QWidget(this);
    setCentralWidget(client);

    GdViewer1 = new DocViewer(client);
    Label2 = new QLabel(tr("File not found"), GdViewer1);
    Label2->setAlignment(Qt::AlignCenter);
    // A child of GdViewer1, so the message lies over the display area and moves with it.
    Label2->setGeometry(twips(240, 240, 2400, 300));

    Check1 = new QCheckBox(tr("Use Native"), client);
    Check1->setGeometry(twips(60, 60, 1620, 285));
    Command14 = button(tr("Actual Size"), {}, 60, 420, 1620, 375, &PicView::nothing, client);
    Command15 = button(tr("Fit to window"), {}, 60, 840, 1620, 375, &PicView::nothing, client);
    btZoomIn = button(QStringLiteral("+"), {}, 60, 1260, 480, 375, &PicView::nothing, client);
    btZoomOut = button(QStringLiteral("-"), {}, 600, 1260, 480, 375, &PicView::nothing, client);
    txtZoom = new QLineEdit(client);
    txtZoom->setGeometry(twips(1140, 1260, 540, 375));

    Frame1 = new QGroupBox(client);
    Frame1->setGeometry(twips(60, 1740, 1620, 1020));
    btFirstpage = button(QStringLiteral("|<"), tr(" Move to the first record "), 60, 240, 360, 330,
                         &PicView::nothing, Frame1);
    btPreviousPage = button(QStringLiteral("<"), tr(" Move to the previous record "), 420, 240, 360,
                            330, &PicView::nothing, Frame1);
    btNextPage = button(QStringLiteral(">"), tr(" Move to the next record "), 780, 240, 360, 330,
                        &PicView::nothing, Frame1);
    btlastpage = button(QStringLiteral(">|"), tr(" Move to the last record "), 1140, 240, 360, 330,
                        &PicView::nothing, Frame1);
    Label1 = new QLabel(tr(" Page:"), Frame1);
    Label1->setGeometry(twips(60, 660, 600, 255));
    lbPage = new QLabel(QStringLiteral("0/0"), Frame1);
    lbPage->setGeometry(twips(660, 660, 900, 255));

    PrevP = button(QStringLiteral("<<"), tr(" Previous picture in library"), 60, 2880, 780, 375,
                   &PicView::PrevP_Click, client);
    NextP = button(QStringLiteral(">>"), tr(" Next picture in library"), 900, 2880, 780, 375,
                   &PicView::NextP_Click, client);
    RuvoXPButton1 = button(tr("Add"), tr(" Add a picture from a file"), 60, 3360, 1620, 375,
                           &PicView::AddFromFile_Click, client);
    RuvoXPButton2 = button(tr("Add "), tr(" Add a picture from a file"), 60, 3360, 1620, 375,
                           &PicView::AddFromFile_Click, client);
    // In the place of the picture Add: shown instead of it for documents.
    RuvoXPButton2->hide();
    AddScan = button(tr("Scan"), tr(" Add a picture from a scanner "), 60, 3780, 1620, 375,
                     &PicView::AddScan_Click, client);
    AddPic = button(tr("Add"), tr(" Add a picture from live camera"), 60, 4200, 1620, 375,
                    &PicView::AddPic_Click, client);
    DPic = button(tr("Erase"), tr(" Erase picture"), 60, 4620, 1620, 375, &PicView::DPic_Click,
                  client);
    pPrint = button(tr("Print"), tr(" Print picture"), 60, 5040, 1620, 375, &PicView::pPrint_Click,
                    client);
    dclose = button(tr("Close"), tr(" Exit picture viewer"), 60, 5460, 1620, 375,
                    &PicView::dclose_Click, client);

    Image1 = new QLabel(client);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(twips(480)));
    Image1->setGeometry(twips(60, 5940, 480, 480));
    Image2 = new QLabel(client);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(twips(480)));
    Image2->setGeometry(twips(600, 5940, 480, 480));
    // A QLabel has no click signal, so eventFilter turns mouse releases on these two into
    // commands.
    for (QLabel *image : {Image1, Image2}) {
        image->setCursor(Qt::PointingHandCursor);
        image->installEventFilter(this);
    }

    mnuEdit = menuBar()->addMenu(tr("&Edit"));
    mnuCopy = item(mnuEdit, tr("Copy"), &PicView::nothing);
    mnuPaste = item(mnuEdit, tr("Paste"), &PicView::nothing);
    mnuEdit->addSeparator();
    mnuObtain = item(mnuEdit, tr("Obtain from File.."), &PicView::mnuObtain_Click);
    mnuSave = item(mnuEdit, tr("Save to File.."), &PicView::mnuSave_Click);
    mnuRotate = menuBar()->addMenu(tr("Rotate"));
    mnuRotate90 = item(mnuRotate, tr("Rotate   90 degrees"), &PicView::nothing);
    mnuRotate180 = item(mnuRotate, tr("Rotate 180 degrees"), &PicView::nothing);
    mnuRotate270 = item(mnuRotate, tr("Rotate 270 degrees"), &PicView::nothing);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // The display area's own operations.
    connect(Command14, &RuvoXPButton::Click, GdViewer1, &DocViewer::ZoomActualSize);
    // These connections go straight to the viewer and bypass run, so they do not raise running_.
    connect(Command15, &RuvoXPButton::Click, GdViewer1, &DocViewer::ZoomFitControl);
    connect(btZoomIn, &RuvoXPButton::Click, GdViewer1, &DocViewer::ZoomIn);
    connect(btZoomOut, &RuvoXPButton::Click, GdViewer1, &DocViewer::ZoomOut);
    connect(btFirstpage, &RuvoXPButton::Click, GdViewer1, &DocViewer::DisplayFirstPage);
    connect(btPreviousPage, &RuvoXPButton::Click, GdViewer1, &DocViewer::DisplayPreviousPage);
    connect(btNextPage, &RuvoXPButton::Click, GdViewer1, &DocViewer::DisplayNextPage);
    connect(btlastpage, &RuvoXPButton::Click, GdViewer1, &DocViewer::DisplayLastPage);
    connect(mnuRotate90, &QAction::triggered, GdViewer1, &DocViewer::Rotate90);
    connect(mnuRotate180, &QAction::triggered, GdViewer1, &DocViewer::Rotate180);
    connect(mnuRotate270, &QAction::triggered, GdViewer1, &DocViewer::Rotate270);
    // The factor is a ratio and the box shows a rounded percentage: 0.756 appears as 76.
    connect(GdViewer1, &DocViewer::ZoomChanged, this,
            [this] { txtZoom->setText(QString::number(qRound(GdViewer1->ZoomFactor() * 100))); });
    connect(GdViewer1, &DocViewer::PageChanged, this, [this] {
        lbPage->setText(
            QStringLiteral("%1/%2").arg(GdViewer1->CurrentPage()).arg(GdViewer1->PageCount()));
    });

    setMinimumSize(twips(2860), twips(5890));
    resize(twips(10125), twips(7530));
}

// Measures are in twips, 1440 to the inch. A real handler is connected through run rather than
// directly, which keeps running_ correct while it works; PicView::nothing marks a button that the
// caller connects itself.
RuvoXPButton *PicView::button(const QString &caption, const QString &tip, int left, int top,
                              int width, int height, void (PicView::*handler)(), QWidget *parent) {
    auto *b = new RuvoXPButton(caption, parent);
    b->setToolTip(tip);
    b->setGeometry(twips(left, top, width, height));
    if (handler != &PicView::nothing)
        connect(b, &RuvoXPButton::Click, this, [this, handler] { run(handler); });
    return b;
}

QAction *PicView::item(QMenu *menu, const QString &text, void (PicView::*handler)()) {
    QAction *action = menu->addAction(text);
    if (handler != &PicView::nothing)
        connect(action, &QAction::triggered, this, [this, handler] { run(handler); });
    return action;
}

// A counter and not a flag, because a handler may process events and so start another one:
// running_ then goes 1, 2, 1 and stays above zero until the outer handler ends. The member is used
// after the handler returns, so the window object must outlive the call, also for handlers that
// unload the window.
void PicView::run(void (PicView::*handler)()) {
    ++running_;
    (this->*handler)();
    --running_;
}

void PicView::changeEvent(QEvent *e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    // Losing activation is remembered only while no command runs; a message box opened by a
    // command therefore does not make the file load again when it closes.
    if (!isActiveWindow()) {
        if (!running_) reactivate_ = true;
    } else if (reactivate_) {
        // Cleared before the call because Form_Activate can process events: another activation in
        // the meantime must not enter it again, and a new departure must still be recorded.
        reactivate_ = false;
        Form_Activate();
    }
}

// Keeps the left 1740 twips for the button column and a margin of 60 at the right. At the initial
// width of 10125 twips the display area gets 8325. qMax keeps the size from going negative in a
// tiny window. GdViewer1 must exist before the first resize event arrives.
void PicView::resizeEvent(QResizeEvent *e) {
    QMainWindow::resizeEvent(e);
    GdViewer1->setGeometry(twips(1740), 0, qMax(0, width() - twips(1800)),
                           qMax(0, height() - twips(660)));
}

bool PicView::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == Image1) {
            run(&PicView::Image1_Click);
            return true;
        }
        if (watched == Image2) {
            run(&PicView::Image2_Click);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// Form_Activate is called directly, since changeEvent reaches it only after an earlier departure.
// The flag is cleared on both sides of the calls so that activation changes caused by showing the
// window do not display the same file a second time.
void PicView::showp() {
    GdViewer1->CloseDocument();
    reactivate_ = false;
    Form_Activate();
    ui::Forms::show(*this);
    reactivate_ = false;
}

void PicView::Form_Activate() {
    if (gLibDocs) {
        AddPic->hide();
        AddScan->hide();
        RuvoXPButton1->hide();
        RuvoXPButton2->show();
        Frame1->show();
    } else {
        if (sys::Scanner::isAvailable() && !gIsUserOnly) AddScan->show();
        AddPic->hide();
        if (!gIsUserOnly) RuvoXPButton1->show();
        RuvoXPButton2->hide();
        Frame1->hide();
    }
    NextP->setFocus();
    displayFile(gPassText);
    GdViewer1->MouseWheelZoom = false;
    // Runs after the mode has chosen the buttons, so it has the last word in both modes. The click
    // handlers for adding and erasing check gIsUserOnly again themselves.
    if (gIsUserOnly) {
        for (RuvoXPButton *b : {DPic, AddScan, AddPic, RuvoXPButton1, RuvoXPButton2})
            b->setEnabled(false);
        // A user who may add nothing is not offered a scan.
        AddScan->hide();
    }
}

// Decides where a file is shown and keeps the two remembered paths in step. A missing file clears
// both, so that erasing and the path display have nothing to work on.
void PicView::displayFile(const QString &path) {
    if (!FileExists(path)) {
        resetViewerState();
        GdViewer1->CloseDocument();
        Label2->show();
        ui::DoEvents();
        return;
    }
    // Pictures are drawn in the window, documents only when the last three letters are PDF in
    // either case: with gLibDocs set, "a.pdf" stays here and "a.rtf" goes to LaunchWithViewer. A
    // checked Check1 sends both kinds out.
    const bool inArea =
        !Check1->isChecked() && (!gLibDocs || path.right(3).toUpper() == QLatin1String("PDF"));
    if (inArea) {
        GdViewer1->CloseDocument();
        ui::DoEvents();
        GdViewer1->ZoomFitControl();
        if (GdViewer1->DisplayFromFile(path))
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(tr("%1 cannot be shown.").arg(QFileInfo(path).fileName()));
    } else {
        LaunchWithViewer(path);
    }
    Label2->hide();
    // Also reached when the viewer could not draw the file: it exists in the library, so it can
    // still be erased.
    sCurrentFile = path;
    sShownDocument = path;
}

// The host is looked up at each click, so a change of gModule is followed; without a host the
// click does nothing. Unlike the add commands, nothing is displayed here afterwards, as that is
// left to the host.
void PicView::PrevP_Click() {
    if (RecordLibraryHost *host = recordLibraryHost(gModule)) host->PrevDoc();
}

void PicView::NextP_Click() {
    if (RecordLibraryHost *host = recordLibraryHost(gModule)) host->NextDoc();
}

void PicView::AddFromFile_Click() {
    RecordLibraryHost *host = recordLibraryHost(gModule);
    if (!host || gIsUserOnly) return;
    // loadp_Click serves both add commands, and gLibAdded is the only thing set differently before
    // it: false for a file, true for a scan. AddScan_Click puts it back to false afterwards.
    gLibAdded = false;
    host->loadp_Click();
    displayFile(gPassText);
}

void PicView::AddScan_Click() {
    RecordLibraryHost *host = recordLibraryHost(gModule);
    if (!host || gIsUserOnly) return;
    gLibAdded = true;
    host->loadp_Click();
    displayFile(gPassText);
    gLibAdded = false;
}

// Depth 8 gives the low colors question, 24 or 32 the high colors one, and 16 to 18 an empty
// string. In that last case title is left untouched; it may also be null.
QString PicView::colorDepthPrompt(int depth, QString *title) {
    const QString bits = QString::number(depth);
    QString prompt;
    QString heading;
    if (depth < kLowestGoodDepth) {
        prompt = tr("Your display color depth is set with too few colors to produce photograph "
                    "quality pictures. If you edit any record with a high color picture and save "
                    "it, it will be converted to ") +
                 bits + tr(" bits.") +
                 tr(" The program can change temporarily to a higher color resolution and "
                    "restore it at exit.");
        heading = tr(" Low colors");
    } else if (depth > kHighestGoodDepth) {
        prompt = tr("Your display color depth is set to ") + bits +
                 tr(" bits color depth. At this setting photograph quality pictures consume a "
                    "large amount of space on the hard drive. If you edit any record with a high "
                    "color picture and save it, it will be converted to ") +
                 bits + tr(" bits.") +
                 tr(" The program can change temporarily to a lower color resolution and "
                    "restore it at exit.");
        heading = tr(" High colors");
    } else {
        return {};
    }
    if (title) *title = heading;
    return prompt + tr("Would you allow the program to change your color settings?");
}

void PicView::AddPic_Click() {
    if (gIsUserOnly) return;
    QString title;
    const QString prompt = colorDepthPrompt(ColorDepth(), &title);
    if (!prompt.isEmpty()) {
        // No is the default button. Low and high depths are both switched to 16, the lower end of
        // the range that asks nothing. Whatever the answer, the camera window follows.
        gAnswer = ui::MsgBox(prompt, ui::vbYesNo + ui::vbInformation + ui::vbDefaultButton2, title);
        // Only the colour depth would change; a display that cannot switch keeps its mode and
        // then has nothing to restore at exit.
        if (gAnswer == ui::vbYes && sys::Display::change({0, 0, 16, 0})) gResChanged = true;
    }
    ui::Forms::showModal(ui::Forms::get<camerafrm>());
    GdViewer1->DisplayFromClipboard();
}

void PicView::DPic_Click() {
    if (gIsUserOnly) return;
    // Only a file of the library is erased: a picture opened through the Edit menu is not one.
    const QString target = gLibDocs || sCurrentFile == sShownDocument ? sShownDocument : QString();
    // In picture mode, with a.jpg displayed and b.jpg then opened through the Edit menu, the two
    // paths differ and target is empty, so nothing is erased. With gLibDocs set, the displayed
    // document is the target regardless. After a missing file both paths are empty and the command
    // also ends here.
    if (target.isEmpty()) return;
    const QString prompt =
        (gLibDocs ? tr("This option will permanently remove this document from the library.")
                  : tr("This option will permanently remove this picture from the library.")) +
        '\n' + tr("This option cannot be reversed.") + '\n' +
        tr("Are you sure you want to do this? ('Yes' will delete)");
    if (ui::MsgBox(prompt, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2, kDeleteTitle) !=
        ui::vbYes)
        return;
    // Waits for OK, so the file is still there while this message is open.
    ui::MsgBox(tr("Erasing ") + target, ui::vbOKOnly, kDeleteTitle);
    KillFile(target);
    // Success is judged by whether the file is gone. On failure the remembered paths and the
    // window stay, so the user can try again.
    if (QFileInfo::exists(target)) {
        ui::MsgBox(tr("%1 could not be erased.").arg(target), ui::vbExclamation, kDeleteTitle);
        return;
    }
    // The paths outlive the window, so they must be cleared here or the next one would start with
    // the name of an erased file.
    resetViewerState();
    ui::Forms::unload(this);
}

void PicView::pPrint_Click() {
    // The notice appears only after PrintDocument has returned true, and stays for one second; it
    // does not follow the progress of the job.
    if (!GdViewer1->PrintDocument()) return;
    TaskFrm &task = ui::Forms::get<TaskFrm>();
    task.Label1->setText(tr(" Printing Image..."));
    ui::Forms::show(task);
    WaitSeconds(1);
    ui::Forms::unload<TaskFrm>();
}

void PicView::dclose_Click() {
    ui::Forms::unload(this);
}

void PicView::Image1_Click() {
    // gPicFile is overwritten even when no file is current; only the message is left out then.
    gPicFile = sCurrentFile;
    if (!gPicFile.isEmpty()) ui::MsgBox(gPicFile, ui::vbInformation);
}

// With the formats PNG, jpg and jpeg the result is "Pictures
// (*.jpeg;*.jpg;*.png)|*.jpeg;*.jpg;*.png|All Files|*.*": caption and pattern alternate, separated
// by bars. Lower case comes before removeDuplicates so that names differing only in case merge.
QString pictureFileFilter() {
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    patterns.removeDuplicates();
    patterns.sort();
    const QString list = patterns.join(u';');
    return QCoreApplication::translate("PicView", "Pictures (%1)").arg(list) + u'|' + list +
           QStringLiteral("|") + QCoreApplication::translate("PicView", "All Files") +
           QStringLiteral("|*.*");
}

void PicView::Image2_Click() {
    mnuRotate->popup(QCursor::pos());
}

void PicView::mnuObtain_Click() {
    ui::FileDialogOptions options;
    options.title = tr("Load a Picture");
    options.filter = pictureFileFilter();
    const std::optional<QString> picked = ui::openFileName(this, options);
    if (!picked) {
        gCancelled = true;
        return;
    }
    // Decoded here before the viewer is touched, so an unreadable file leaves the display and
    // sCurrentFile as they were. Auto-transform applies the orientation stored in the picture, as
    // cameras write it.
    QImageReader reader(*picked);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ui::MsgBox(tr("Unrecognizable picture format."));
        gCancelled = true;
        return;
    }
    GdViewer1->DisplayPicture(picture);
    // sShownDocument keeps the library's file on purpose of the check in DPic_Click: this picture
    // must not pass for one of the library.
    sCurrentFile = *picked;
    gCancelled = false;
}

void PicView::mnuSave_Click() {
    ui::FileDialogOptions options;
    options.title = tr("Save bitmap");
    options.filter = tr("Picture File |*.*");
    options.fileName = sCurrentFile.isEmpty() ? QStringLiteral("*.bmp") : sCurrentFile;
    options.confirmOverwrite = true;
    const std::optional<QString> name = ui::saveFileName(this, options);
    const QImage picture = GdViewer1->PageImage();
    // A cancelled dialog, an empty name and a viewer without a page image all end the same way,
    // with gCancelled set and nothing written.
    if (!name || name->isEmpty() || picture.isNull()) {
        gCancelled = true;
        return;
    }
    QString file = *name;
    // The content is always BMP, so another extension is kept and extended: "photo.jpg" becomes
    // "photo.jpg.bmp", while "A.BMP" stays.
    if (file.right(4).toUpper() != QLatin1String(".BMP")) file += QStringLiteral(".bmp");
    QSaveFile out(file);
    // QSaveFile replaces the target only in commit, which runs only after opening and encoding
    // succeeded; a failure leaves an existing file intact and is reported through gCancelled
    // alone.
    gCancelled = !(out.open(QIODevice::WriteOnly) && picture.save(&out, "BMP") && out.commit());
}
