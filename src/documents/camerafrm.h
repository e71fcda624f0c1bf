#pragma once
// The camera dialog: shows the live picture of the first capture device and puts the current
// frame on the clipboard when the user presses "Capture". gCancelled is True only when no
// capture device was found (the dialog then closes itself without showing).
#include <QDialog>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class RuvoXPButton;

namespace sys {
class Camera;
}

class camerafrm : public QDialog {
    Q_OBJECT

public:
    explicit camerafrm(QWidget *parent = nullptr);
    ~camerafrm() override;

    // The dialog is shown modally: it connects the first device first, or closes at once.
    int exec() override;
    // Looks for the first device and connects it; without one, says so and closes the dialog.
    void Form_Activate();

    // Fits the capture window to the video format, and the dialog around it, centred on the
    // screen.
    void ResizeCaptureWindow();
    // The connected device, or null.
    sys::Camera *camera() const { return camera_.get(); }

    RuvoXPButton *Command2; // Capture
    RuvoXPButton *Command1; // Cancel
    QFrame *Line1;
    QFrame *Line2;
    QMenuBar *MenuBar;
    QMenu *mnuVideo;
    QAction *doCopy;
    QAction *mnuDisplay;
    QAction *mnuSource;
    QAction *mnu_format;
    QLabel *capWindow; // the capture window, shown once a device is found

protected:
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void connectDevice(int index);
    void showFrame();
    void mnuSource_Click();
    void mnu_format_Click();
    void Command2_Click();
    void closeCapture();

    std::unique_ptr<sys::Camera> camera_;
    QString driverName_;
    bool success_ = false;
    QTimer *preview_;
};
