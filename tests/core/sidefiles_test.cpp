// Side files, settings files and the layout number on a full disk: the old file stays whole,
// no temporary file is left, and the user is told which file was not saved.
#include "core/apppath.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "core/sidefiles.h"
#include "corewindows/exitapp.h"
#include "platform/sys/durablefile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each case reaches its file by a different route, yet the outcome must be the same. The lambdas
// run only inside the loop, after the old file is in place and the disk is made full.
TEST(SideFiles, AFullDiskKeepsTheOldFileAndTellsTheUser) {
    kalvotest::TempFolder tmp;
    ResetGlobals();
    setAppPath(tmp.path());
    gDataPath = tmp.file("databases");
    const struct {
        const char *name;
        const char *file; // inside the program folder
        std::function<void()> write;
    } cases[] = {
        {"counter file", "databases/vhi.txt",
         [&] { writeSideFile(gDataPath + "/vhi.txt", {"101"}); }},
        {"settings file", "settings/Device",
         [] {
             // File mode is switched on for this one write, as otherwise the value would go to the
             // registry; it is switched off again for the cases that follow.
             gSettingsInFiles = true;
             WriteSetting("Kalvo", "Settings", "Device", "PDF");
             gSettingsInFiles = false;
         }},
        {"layout number", "databases/sblversion.txt",
         [] {
             gSBLVersion = 18;
             WriteSBLVersionFile();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestHooks::reset();
        const QString name = QString::fromLatin1(c.file);
        tmp.write(name, "old value\r\n");
        ui::TestHooks::answerMsgBox(ui::vbOK);
        // Two bytes are too few for any of the texts: 101 with its line end already needs five.
        // The limit goes before the first ASSERT, which could leave the test early.
        sys::setFreeDiskBytesForTests(2);
        c.write();
        sys::setFreeDiskBytesForTests(std::nullopt);
        EXPECT_EQ(tmp.read(name), "old value\r\n");
        ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains(tmp.file(name)));
        EXPECT_EQ(ui::TestHooks::asked()[0].title, " File not saved");
        const QString folder = QFileInfo(tmp.file(name)).absolutePath();
        EXPECT_TRUE(QDir(folder).entryList({"*kalvo-tmp*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
    setAppPath({});
}

TEST(SideFiles, TheQuietWriteGivesTheReasonAndSaysNothing) {
    kalvotest::TempFolder tmp;
    QString error;
    // The folder "gone" does not exist and the write does not create it, so it fails. Passing the
    // error pointer turns the message box into a returned reason.
    EXPECT_FALSE(writeSideFile(tmp.file("gone/pnb.txt"), {"-1"}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    ASSERT_TRUE(writeSideFile(tmp.file("pnb.txt"), {"-1", "x"}, &error));
    EXPECT_EQ(tmp.read("pnb.txt"), "-1\r\nx\r\n");
}

} // namespace
