// Sending updates to a removable drive or folder and receiving them from it.
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "updater/frmupdate.h"
#include "updater/installation.h"
#include "updater/updaterstate.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace updater;
using namespace updatertest;

namespace {

// Sending copies from the installation's folder to the drive. The folders travel through the
// updater's globals, so they are set before storeupdates() runs; use() comes first because the
// installation constructed last is otherwise the current one.
void send(const Installation &from, const QString &drive) {
    from.use();
    gDestFolder = drive;
    gSourceFolder = from.folder();
    ui::Forms::get<frmUpdate>().storeupdates();
}

// The reverse of send: the drive becomes the source and the installation the destination.
void receive(const Installation &into, const QString &drive) {
    into.use();
    gSourceFolder = drive;
    gDestFolder = into.folder();
    ui::Forms::get<frmUpdate>().loadUpdates();
}

// An empty title when nothing was asked lets the comparison fail normally, where last() on an
// empty list would not be valid.
QString lastTitle() {
    return ui::TestHooks::asked().isEmpty() ? QString() : ui::TestHooks::asked().last().title;
}

// The first line is the release version, the others are name, version and installed path. The
// drive is flat and uses the name: d/n.txt of an installation travels as n.txt and lands in d/
// again on receipt.
const QByteArray kManifest = "2.0.0\nKALVO.EXE,2.0.0,Kalvo.exe\na.txt,2.0.0,a.txt\n"
                             "n.txt,2.0.0,d/n.txt\n";

} // namespace

TEST(DriveUpdate, SendThenReceiveUpdatesAnotherComputer) {
    Installation master("master"), laptop("laptop");
    master.write("v.dat", kManifest);
    // The program is stored as Kalvo, the file use() puts in gMainExePath, and is expected on the
    // drive under its manifest name KALVO.EXE.
    master.write("Kalvo", "program 2");
    master.write("a.txt", "a 2");
    master.write("d/n.txt", "n 2");
    const QString drive = master.other("drive");
    QDir().mkpath(drive);
    send(master, drive + "/");
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(master.read("../drive/KALVO.EXE"), "program 2");
    EXPECT_EQ(master.read("../drive/a.txt"), "a 2");
    EXPECT_EQ(master.read("../drive/n.txt"), "n 2");
    EXPECT_EQ(master.read("../drive/v.dat"), kManifest);
    EXPECT_FALSE(gFilesTransferred);

    // The laptop's 1.0.0 manifest lists only a.txt, so the program and n.txt arrive as components
    // it did not have.
    laptop.write("v.dat", "1.0.0\na.txt,1.0.0,a.txt\n");
    laptop.write("a.txt", "a 1");
    // Answers are queued before the call that opens the box, and one left unused fails the test.
    ui::TestHooks::answerMsgBox(ui::vbYes);
    receive(laptop, drive);
    EXPECT_EQ(lastTitle(), "Update Available");
    EXPECT_EQ(laptop.read("a.txt"), "a 2");
    EXPECT_EQ(laptop.read("d/n.txt"), "n 2");
    // Only the web update sends the main program to its located path.
    EXPECT_EQ(laptop.read("Kalvo.exe"), "program 2");
    EXPECT_EQ(laptop.read("v.dat"), kManifest);
    EXPECT_FALSE(laptop.exists("updated.fl"));
    EXPECT_TRUE(gFilesTransferred);

    // The first receipt left the laptop with the drive's own 2.0.0 manifest, so the same drive now
    // has nothing newer.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    receive(laptop, drive);
    EXPECT_EQ(lastTitle(), "No Update Available");
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("no update is necessary."));
}

TEST(DriveUpdate, AComponentMissingOnTheDriveInstallsNothing) {
    Installation laptop;
    const QString drive = laptop.other("drive");
    QDir().mkpath(drive);
    laptop.write("../drive/v.dat", kManifest);
    laptop.write("../drive/KALVO.EXE", "program 2");
    laptop.write("v.dat", "1.0.0\n");
    // Yes accepts the update, OK closes the error box: a.txt and n.txt are listed but not on the
    // drive. KALVO.EXE is there, yet must not be installed alone, and v.dat stays at 1.0.0.
    ui::TestHooks::answerMsgBoxes({ui::vbYes, ui::vbOK});
    receive(laptop, drive);
    EXPECT_EQ(lastTitle(), "Error Updating");
    EXPECT_FALSE(laptop.exists("Kalvo.exe"));
    EXPECT_EQ(laptop.read("v.dat"), "1.0.0\n");
    EXPECT_FALSE(gFilesTransferred);
}

TEST(DriveUpdate, SendFailuresAndAnEmptyManifest) {
    Installation master;
    const QString drive = master.other("drive");
    QDir().mkpath(drive);
    send(master, drive);
    // A missing file would read as "<missing>", so this proves that an empty v.dat was written.
    EXPECT_EQ(master.read("../drive/v.dat"), "");

    master.write("v.dat", "1.0.0\ngone.txt,1.0.0,gone.txt\n");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    send(master, drive);
    EXPECT_EQ(lastTitle(), "Error Updating");
    EXPECT_FALSE(master.exists("../drive/gone.txt"));
    EXPECT_FALSE(master.exists("gone.txt"));
}
