// The camera dialog over stand-in capture devices, and the viewer's add-from-camera path.
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "documents/camerafrm.h"
#include "documents/docviewer.h"
#include "documents/picview.h"
#include "platform/sys/camera.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "platform/ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Compared as the whole list of prompts below, so the text has to match the dialog's message to
// the letter, and a second message would fail the check too.
const QString kNoVideo =
    QStringLiteral("No video signal detected. Please check your video capture hardware and driver "
                   "installation.");

// Lets the dialog's start-up run (it looks for the device once it is up).
void settle(QWidget &form) {
    // Handling events may close and delete the form, so the guard is looked at before each of the
    // at most 20 rounds.
    QPointer<QWidget> guard(&form);
    for (int i = 0; i < 20 && guard; ++i)
        QCoreApplication::processEvents();
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        QApplication::clipboard()->clear();
    }
    void TearDown() override { sys::Camera::setTestDevices(std::nullopt); }

    // The dialog as its modal show starts it, shown modeless so that the device's own dialogs
    // can be answered.
    static camerafrm &openCamera() {
        camerafrm &f = ui::Forms::get<camerafrm>();
        f.Form_Activate();
        f.show();
        return f;
    }
};

TEST_F(CameraTest, NoDeviceSaysSoAndCloses) {
    // The system's own devices where it has none (as here), else none standing in.
    if (!sys::Camera::deviceNames().isEmpty())
        sys::Camera::setTestDevices(QList<sys::Camera::TestDevice>{});
    ui::TestHooks::answerMsgBox(ui::vbOK);
    bool stayedOpen = false;
    // Stays false both when the dialog is not up to be answered and when it is already hidden by
    // then.
    ui::TestHooks::answerModal([&](QWidget &form) { stayedOpen = form.isVisible(); });
    ui::Forms::showModal(ui::Forms::get<camerafrm>());
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{kNoVideo});
    EXPECT_EQ(ui::TestHooks::asked().last().buttons, ui::vbOKOnly);
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

TEST_F(CameraTest, DialogFitsTheFormatAndCapturesAFrame) {
    sys::Camera::setTestDevices(
        QList<sys::Camera::TestDevice>{{"Desk camera", {QSize(640, 480), QSize(320, 240)}}});
    // Set to true first, so that the check after opening shows that the dialog itself clears it.
    gCancelled = true;
    {
        camerafrm &f = openCamera();
        EXPECT_EQ(f.windowTitle(), " Camera");
        EXPECT_EQ(f.capWindow->geometry(), QRect(10, 36, 640, 480));
        // The dialog is the frame plus a fixed allowance, so the change from 640 by 480 to 320 by
        // 240 below has to shrink it by exactly 320 by 240 pixels.
        EXPECT_EQ(f.size(), QSize(640 + twips(400), 480 + twips(1400)));
        const QRect screen = f.screen()->geometry();
        EXPECT_EQ(f.pos(),
                  QPoint((screen.width() - f.width()) / 2, (screen.height() - f.height()) / 2));
        EXPECT_FALSE(f.mnuSource->isEnabled()); // one device: nothing to choose
        EXPECT_FALSE(f.mnuDisplay->isEnabled());
        ASSERT_TRUE(f.mnu_format->isEnabled());
        EXPECT_FALSE(gCancelled);

        // A new format resizes the capture window and the dialog.
        ui::TestHooks::answerModal([](QWidget &choice) {
            EXPECT_EQ(choice.objectName(), "VideoFormat");
            choice.findChild<QListWidget *>("List")->setCurrentRow(1);
            qobject_cast<QDialog *>(&choice)->accept();
        });
        f.mnu_format->trigger();
        EXPECT_EQ(f.capWindow->size(), QSize(320, 240));
        EXPECT_EQ(f.size(), QSize(320 + twips(400), 240 + twips(1400)));
        emit f.Command2->Click();
    }
    // 320 by 240 shows that the frame was taken in the newly chosen format and not in the first
    // one.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(320, 240));
    EXPECT_FALSE(gCancelled);
}

TEST_F(CameraTest, SecondDeviceCanBeChosenAsTheSource) {
    sys::Camera::setTestDevices(QList<sys::Camera::TestDevice>{
        {"Desk camera", {QSize(320, 240)}}, {"Document camera", {QSize(800, 600)}}});
    {
        camerafrm &f = openCamera();
        ASSERT_TRUE(f.mnuSource->isEnabled());
        EXPECT_FALSE(f.mnu_format->isEnabled()); // one format only
        // Queued before the trigger, because the choice opens modally inside it. Row 1 is the
        // second device, hence 800 by 600 afterwards.
        ui::TestHooks::answerModal([](QWidget &choice) {
            choice.findChild<QListWidget *>("List")->setCurrentRow(1);
            qobject_cast<QDialog *>(&choice)->accept();
        });
        f.mnuSource->trigger();
        EXPECT_EQ(f.capWindow->size(), QSize(800, 600));
        emit f.Command1->Click(); // Cancel: nothing copied
    }
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

TEST_F(CameraTest, ViewerShowsTheCapturedFrame) {
    // The colour question answered below is expected of a screen deeper than 18 bits, so a
    // shallower one stops the test here.
    ASSERT_GT(ColorDepth(), 18) << "the offscreen screen is a true-colour screen";
    sys::Camera::setTestDevices(QList<sys::Camera::TestDevice>{{"Desk camera", {QSize(640, 480)}}});
    gLibDocs = false;
    PicView &v = ui::Forms::get<PicView>();
    v.showp();
    ui::TestHooks::answerMsgBox(ui::vbNo);
    ui::TestHooks::answerModal([](QWidget &form) {
        // The dialog looks for its device only once it is up, so the capture click waits until
        // that start-up has run.
        settle(form);
        if (auto *f = qobject_cast<camerafrm *>(&form)) emit f->Command2->Click();
    });
    emit v.AddPic->Click();
    ASSERT_FALSE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(ui::TestHooks::asked().first().title, " High colors");
    EXPECT_EQ(ui::TestHooks::asked().first().buttons,
              ui::vbYesNo + ui::vbInformation + ui::vbDefaultButton2);
    // The No is kept in gAnswer and gResChanged stays false, yet the capture goes on, as the page
    // size shows.
    EXPECT_EQ(gAnswer, ui::vbNo);
    EXPECT_FALSE(gResChanged);
    EXPECT_EQ(v.GdViewer1->PageImage().size(), QSize(640, 480));
}

} // namespace
