/*
 * Runs a modal dialog that shows a camera's live picture and copies a frame when the user presses
 * Capture. exec() looks for a device through Form_Activate, which hands the first one to
 * connectDevice; that starts a timer, and each tick lets showFrame pull a frame from camera_ into
 * the capWindow label. The menu handlers choose another device or frame size, after which the
 * window is sized to the picture again. closeCapture is the shared teardown, run before each
 * connection, on hiding and on destruction. The outcome reaches the caller through the global
 * gCancelled.
 */
#include "documents/camerafrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "platform/sys/camera.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace {

// Timer interval in milliseconds: 1000 / 66 gives about 15 pictures a second.
constexpr int kPreviewMs = 66;
const QPoint kCaptureAt(10, 36); // pixels

// The device's settings dialogs are lists to choose from: the devices, or the frame sizes.
std::optional<int> pickFromList(QWidget *parent, const QString &name, const QString &title,
                                const QStringList &items, int current) {
    QDialog dialog(parent);
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("List"));
    list->addItems(items);
    list->setCurrentRow(current);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // OK with no row selected (currentRow() is -1, as with an empty list) counts as a cancel, so a
    // returned index is never negative.
    if (ui::Forms::showModal(dialog) != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return list->currentRow();
}

QFrame *line(QWidget *parent) {
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

camerafrm::camerafrm(QWidget *parent) : QDialog(parent), preview_(new QTimer(this)) {
    setObjectName(QStringLiteral("camerafrm"));
    setWindowTitle(QStringLiteral(" ") + tr("Camera"));
    MenuBar = new QMenuBar(this);
    mnuVideo = MenuBar->addMenu(tr("Vide&o"));
    doCopy = mnuVideo->addAction(tr("Copy"));
    mnuDisplay = mnuVideo->addAction(tr("&Display"));
    mnuSource = mnuVideo->addAction(tr("&Source"));
    mnu_format = mnuVideo->addAction(tr("&Format"));
    capWindow = new QLabel(this);
    capWindow->setAlignment(Qt::AlignCenter);
    capWindow->setGeometry(QRect(kCaptureAt, QSize(320, 240)));
    capWindow->hide();
    Line1 = line(this);
    Line2 = line(this);
    Command2 = new RuvoXPButton(tr("Capture"), this);
    Command1 = new RuvoXPButton(tr("Cancel"), this);
    Command2->resize(twips(1215), twips(375));
    Command1->resize(twips(1215), twips(375));

    connect(doCopy, &QAction::triggered, this, [this] {
        if (camera_) camera_->copyFrame();
    });
    // This platform offers no display settings of a device.
    connect(mnuSource, &QAction::triggered, this, &camerafrm::mnuSource_Click);
    connect(mnu_format, &QAction::triggered, this, &camerafrm::mnu_format_Click);
    connect(Command2, &RuvoXPButton::Click, this, &camerafrm::Command2_Click);
    connect(Command1, &RuvoXPButton::Click, this, [this] { ui::Forms::unload(this); });
    connect(preview_, &QTimer::timeout, this, &camerafrm::showFrame);

    // The same margins around the picture as in ResizeCaptureWindow, here for the starting 320 x
    // 240 picture; change both together.
    resize(320 + twips(400), 240 + twips(1400));
}

camerafrm::~camerafrm() {
    // Stopping the timer here works because preview_, a child of the dialog, is deleted only after
    // this body has run.
    closeCapture();
}

int camerafrm::exec() {
    // The device is looked up before the dialog comes up, so a computer without one gets the
    // message and no empty dialog.
    Form_Activate();
    // driverName_ tells whether a device was found: Form_Activate empties it and connectDevice
    // fills it before trying to connect, so a listed device that fails to start still brings the
    // dialog up.
    if (driverName_.isEmpty()) return QDialog::Rejected;
    return QDialog::exec();
}

void camerafrm::hideEvent(QHideEvent *e) {
    // Releases the device whichever way the dialog disappears.
    closeCapture();
    QDialog::hideEvent(e);
}

void camerafrm::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    MenuBar->setGeometry(0, 0, width(), MenuBar->sizeHint().height());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a label at y 36 with
    // height 240 ends at row 275, and below is 276.
    const int below = capWindow->geometry().bottom() + 1;
    Line1->setGeometry(0, below + twips(60), width(), 2);
    Line2->setGeometry(0, height() - twips(120), width(), 2);
    const int top = below + twips(180);
    Command2->move(width() / 2 - Command2->width() - twips(60), top);
    Command1->move(width() / 2 + twips(60), top);
}

void camerafrm::Form_Activate() {
    closeCapture();
    driverName_.clear();
    const QStringList devices = sys::Camera::deviceNames();
    if (devices.isEmpty()) {
        ui::MsgBox(tr("No video signal detected. Please check your video capture hardware and "
                      "driver installation."));
        gCancelled = true;
        ui::Forms::unload(this);
        return;
    }
    connectDevice(0);
    gCancelled = false;
    update();
}

void camerafrm::connectDevice(int index) {
    // The previous camera is disconnected before another is opened, even when the same device is
    // picked again.
    closeCapture();
    driverName_ = sys::Camera::deviceNames().value(index);
    capWindow->setAccessibleName(driverName_);
    capWindow->setGeometry(QRect(kCaptureAt, QSize(320, 240)));
    capWindow->clear();
    capWindow->show();
    camera_ = std::make_unique<sys::Camera>();
    success_ = camera_->connectDevice(index);
    // Let the dialog paint while the device starts (before the dialog is up there is nothing
    // to paint, and events then would run ahead of its modal show).
    if (isVisible()) ui::DoEvents();
    // After a failed start the timer stays off, so the label remains blank at its default size.
    if (!success_) return;
    // With a single device, or a single frame size below, there is nothing to choose from.
    mnuSource->setEnabled(sys::Camera::deviceNames().size() > 1);
    mnu_format->setEnabled(camera_->formats().size() > 1);
    mnuDisplay->setEnabled(false);
    connect(camera_.get(), &sys::Camera::frameSizeChanged, this, &camerafrm::ResizeCaptureWindow);
    preview_->start(kPreviewMs);
    camera_->setPreview(true);
    // Called directly because the signal was connected only after the device started, so a size
    // set during the start would have gone unnoticed.
    ResizeCaptureWindow();
    Command2->setFocus();
}

void camerafrm::ResizeCaptureWindow() {
    if (!camera_) return;
    const QSize frame = camera_->frameSize();
    capWindow->resize(frame);
    resize(frame.width() + twips(400), frame.height() + twips(1400));
    if (const QScreen *s = screen()) {
        const QRect area = s->geometry();
        // The screen's own origin is added because a second monitor does not start at 0. On a 1920
        // pixel wide screen at x 1920, a 700 wide dialog goes to 1920 + 610 = 2530.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void camerafrm::showFrame() {
    if (!camera_ || !camera_->isPreviewing()) return;
    const QImage frame = camera_->frame();
    // A null frame leaves the last picture standing.
    if (!frame.isNull()) capWindow->setPixmap(QPixmap::fromImage(frame));
}

void camerafrm::mnuSource_Click() {
    const QStringList devices = sys::Camera::deviceNames();
    // indexOf gives -1 for a device that is no longer listed; the first row is then preselected.
    const int current = std::max(0, int(devices.indexOf(driverName_)));
    if (const std::optional<int> picked = pickFromList(this, QStringLiteral("VideoSource"),
                                                       tr(" Video Source"), devices, current))
        connectDevice(*picked);
}

void camerafrm::mnu_format_Click() {
    if (!camera_) return;
    QStringList sizes;
    int current = 0;
    const QList<QSize> formats = camera_->formats();
    for (const QSize &s : formats) {
        // The size is read before the append, so it equals the index of s: for the second format
        // one text is stored and current becomes 1. Rows and formats share their order, which lets
        // the picked row serve as the format index.
        if (s == camera_->frameSize()) current = int(sizes.size());
        sizes << QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
    }
    if (const std::optional<int> picked =
            pickFromList(this, QStringLiteral("VideoFormat"), tr(" Video Format"), sizes, current))
        camera_->setFormat(*picked);
    ResizeCaptureWindow();
}

void camerafrm::Command2_Click() {
    if (camera_) {
        // The frame has to be copied before the unload, since hiding the dialog drops camera_.
        camera_->copyFrame();
        camera_->setPreview(false);
    }
    gCancelled = false;
    ui::Forms::unload(this);
}

void camerafrm::closeCapture() {
    // Can be called repeatedly: without a camera it only stops the timer.
    preview_->stop();
    if (camera_) {
        camera_->setPreview(false);
        camera_->disconnectDevice();
        camera_.reset();
    }
}
