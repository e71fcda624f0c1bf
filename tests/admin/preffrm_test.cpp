// The preferences dialog over a fixture program folder: what it shows, what each tab's Save
// writes, the folder choices with their drive-kind alerts, the lists and the desktop cover.
#include "admin/adminforms.h"
#include "admin/preffrm.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/editval.h"
#include "corewindows/menucommands.h"
#include "corewindows/preview.h"
#include "platform/sys/durablefile.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Runs the preferences dialog over a temporary program folder and checks both its widgets and the
// files left on disk. SetUp writes the folder afresh for each test before open() loads the dialog,
// so a test that needs another starting state changes the files first. Answers to message boxes,
// folder choices and modal windows are queued in TestHooks ahead of the handler that asks for
// them. Tests press buttons by calling the click handlers directly, and those that reopen or check
// a closed form run the deferred deletes themselves.
struct PrefDialog : ::testing::Test {
    kalvotest::TempFolder tmp;
    QString data = tmp.file("data");

    void SetUp() override {
        // The reset comes before the assignments below, so that nothing an earlier test left in
        // the globals reaches this one.
        ResetGlobals();
        setAppPath(tmp.path());
        QDir().mkpath(data);
        // Save is refused without this flag, as SaveIsRefusedOrKeptOpen shows.
        gIsAdmin = true;
        gDataPathIni = data;
        gDataPath = data;
        tmp.write("Kalvo.ini", (data +
                                "\r\nTown of Ash\r\n1 Main St\r\nAsh\r\nNY\r\n12345\r\n555-1212\r\n"
                                "1\r\n1\r\n0\r\n 8421440 \r\n" +
                                tmp.file("cover.png") + "\r\nState law\r\nLocal law\r\n 0 \r\n\r\n")
                                   .toUtf8());
        // A starting-number file holds a number or -1. Here 250 fills Text12 and leaves Check1
        // clear, while the -1 in inb.txt leaves Text13 empty and ticks Check2.
        tmp.write("data/pnb.txt", "250\r\n");
        tmp.write("data/inb.txt", "-1\r\n");
        for (const char *f : {"anb.txt", "cnb.txt", "vnb.txt"})
            tmp.write(QString("data/") + f, "-1\r\n");
        // The blank line is a list row of its own, so "03 Final" is row 2 and row 1 is the free
        // slot that later tests fill.
        tmp.write("data/bins.txt", "01 Footing\r\n\r\n03 Final\r\n");
        // The row of two spaces must come through loading untrimmed.
        tmp.write("data/oins.txt", "A Electrical\r\n  \r\n");
        // Written out of order, so that the sorted list differs from the file.
        tmp.write("data/inspectors.txt", "BAKER\r\nADAMS\r\n");
        // Save puts the database folder in place of the first line; the others are the backup
        // folder, the online codes link and the local one.
        tmp.write("def.txt", "x\r\n/backup\r\nhttp://codes\r\nhttp://local\r\n");
        tmp.write("browser.txt", "http://gis\r\nF\r\n");
    }
    // The drive-kind override and the program path are not members of the fixture, so they would
    // carry over into the next test if they were not cleared here.
    void TearDown() override {
        sys::setDriveTypeForTests({});
        setAppPath({});
    }

    // Returns the dialog already loaded or loads a new one. The files have to be ready before the
    // first call, since the widgets are filled at load.
    PrefFrm &open() { return ui::Forms::get<PrefFrm>(); }
    // A file that ends in a line break gives one empty string at the end: "a\r\n" becomes {"a",
    // ""}. Callers use value(), which returns an empty string when the file is shorter than
    // expected.
    QStringList lines(const QString &name) { return QString(tmp.read(name)).split("\r\n"); }
    QStringList items(const QListWidget *list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

TEST_F(PrefDialog, LoadShowsTheFiles) {
    PrefFrm &f = open();
    EXPECT_EQ(f.windowTitle(), QString(74, ' ') + "Preferences Settings");
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_EQ(f.Text9->text(), data);
    EXPECT_EQ(f.Text22->text(), tmp.path() + "/forms") << "derived from the database folder";
    EXPECT_EQ(f.Text1->text(), "Town of Ash");
    EXPECT_EQ(f.Text7->text(), "555-1212");
    EXPECT_EQ(f.Text14->text(), tmp.file("cover.png"));
    EXPECT_TRUE(f.Check3->isChecked());
    EXPECT_FALSE(f.Check4->isChecked());
    EXPECT_EQ(f.Text12->text(), "250");
    EXPECT_FALSE(f.Check1->isChecked());
    EXPECT_TRUE(f.Text13->text().isEmpty());
    EXPECT_TRUE(f.Check2->isChecked());
    EXPECT_EQ(items(f.List1), (QStringList{"01 Footing", "", "03 Final"}));
    EXPECT_EQ(items(f.List2), (QStringList{"A Electrical", "  "}));
    EXPECT_EQ(items(f.List4), (QStringList{"ADAMS", "BAKER"})) << "sorted";
    EXPECT_EQ(f.Text8->text(), "/backup");
    EXPECT_EQ(f.Text21->text(), "http://local");
    EXPECT_TRUE(f.Option1->isChecked()) << "backup option 1: automatic on exit";
    EXPECT_EQ(f.Text20->text(), "http://gis");
    EXPECT_FALSE(f.Check9->isChecked());
    EXPECT_EQ(f.Text5->maxLength(), 3);
    EXPECT_EQ(f.Text1->toolTip(), " Enter municipality name");
    EXPECT_TRUE(f.Text9->isReadOnly());
}

TEST_F(PrefDialog, MissingCodeListsOpenWithAnEmptySlotToTypeInto) {
    // A new installation without its code files: no message (a box would fail the test), and
    // each list offers a slot; a filled slot gets another one after it.
    QFile::remove(tmp.file("data/bins.txt"));
    QFile::remove(tmp.file("data/oins.txt"));
    PrefFrm &f = open();
    // This is one row with empty text, not an empty list; with no row there would be nothing to
    // double-click.
    EXPECT_EQ(items(f.List1), QStringList{""});
    EXPECT_EQ(items(f.List2), QStringList{""});
    // Queued before the double-click, because List_DblClick runs editval as a modal window and the
    // answer has to be waiting when it opens.
    ui::TestHooks::answerModal([](QWidget &w) {
        auto &d = static_cast<editval &>(w);
        d.Text1->setText("01 Footing");
        d.Command1->click();
    });
    f.List_DblClick(f.List1, f.List1->item(0));
    EXPECT_EQ(items(f.List1), (QStringList{"01 Footing", ""}));
    // The code lists are written when Save is pressed with tab 1 in front.
    f.SSTab1->setCurrentIndex(1);
    f.Command1_Click();
    // The spare slot is saved as a blank line after the entry, and the untouched list below as a
    // single blank line.
    EXPECT_EQ(tmp.read("data/bins.txt"), "01 Footing\r\n\r\n");
    EXPECT_EQ(tmp.read("data/oins.txt"), "\r\n");
}

// Each round edits fields of several tabs and then saves with one tab in front. Edits belonging to
// a tab not saved must be dropped, while the inspector list, def.txt and browser.txt are written
// whichever tab is shown.
TEST_F(PrefDialog, SaveWritesTheFilesOfTheTabShown) {
    struct Case {
        const char *name;
        int tab;
        bool preferences; // Kalvo.ini and the starting numbers
    } cases[] = {{"General", 0, true}, {"Codes", 1, false}, {"Defaults", 2, true}};
    // Kept so that each round can start from the fixture's text again. def.txt is not restored,
    // because every round saves the same values to it.
    const QByteArray ini = tmp.read("Kalvo.ini");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tmp.write("Kalvo.ini", ini);
        tmp.write("data/pnb.txt", "250\r\n");
        tmp.write("data/inb.txt", "-1\r\n");
        tmp.write("data/bins.txt", "01 Footing\r\n\r\n03 Final\r\n");
        tmp.write("data/inspectors.txt", "BAKER\r\nADAMS\r\n");
        PrefFrm &f = open();
        f.Text1->setText("Village of Elm");
        f.Check1->setChecked(true);
        // The spaces are trimmed on the way to the file, so " 900 " comes back as "900".
        f.Text13->setText(" 900 ");
        f.Check2->setChecked(false);
        f.Option3->setChecked(true);
        f.List1->item(1)->setText("02 Framing");
        f.Text15->setText("CARTER");
        f.Command7_Click();
        f.Text19->setText(" http://online ");
        // The tab in front at the moment of Save decides what is written, so it is set after the
        // edits.
        f.SSTab1->setCurrentIndex(c.tab);
        f.Command1_Click();
        // The dialog counts as unloaded as soon as Save returns, even before the deferred delete
        // has run, so f is not used from here on.
        EXPECT_FALSE(ui::Forms::loaded<PrefFrm>()) << "Save closes the dialog";

        EXPECT_EQ(lines("Kalvo.ini").value(1), c.preferences ? "Village of Elm" : "Town of Ash");
        EXPECT_EQ(tmp.read("data/pnb.txt"), c.preferences ? "-1\r\n" : "250\r\n");
        // The reverse of the two checks above: the Codes tab writes the filled slot, and the other
        // tabs leave it blank on disk.
        EXPECT_EQ(lines("data/bins.txt").value(1), c.preferences ? "" : "02 Framing");
        // Every tab writes the inspector list, def.txt and browser.txt.
        EXPECT_EQ(tmp.read("data/inspectors.txt"), "ADAMS\r\nBAKER\r\nCARTER\r\n");
        // The fixture's "x" has given way to the database folder, and the final empty string comes
        // from the closing line break.
        EXPECT_EQ(lines("def.txt"),
                  (QStringList{data, "/backup", "http://online", "http://local", ""}));
        EXPECT_EQ(tmp.read("browser.txt"), "http://gis\r\nF\r\n");

        // Reopening shows what was saved.
        PrefFrm &again = open();
        EXPECT_EQ(again.Text1->text(), c.preferences ? "Village of Elm" : "Town of Ash");
        EXPECT_EQ(again.Check1->isChecked(), c.preferences);
        EXPECT_EQ(again.Text13->text(), c.preferences ? "900" : "");
        EXPECT_EQ(again.Option3->isChecked(), c.preferences);
        EXPECT_EQ(again.List1->item(1)->text(), c.preferences ? "" : "02 Framing");
        EXPECT_EQ(again.List4->count(), 3);
        EXPECT_EQ(again.Text14->text(), tmp.file("cover.png")) << "the picture stays";
        // The next round must load a new dialog from the restored files instead of meeting this
        // one with its old values, so it is unloaded and its deferred delete is run.
        ui::Forms::unload(&again);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The globals are checked after the last round, Defaults, which saves the preferences. The
    // third backup button is stored as option 2.
    EXPECT_EQ(gMuniName, "Village of Elm");
    EXPECT_EQ(gBackupOption, 2);
    EXPECT_EQ(gInspNB, "900");
    EXPECT_EQ(gCodesLink, "http://online");
}

// Both answers save the new folder to Kalvo.ini. No leaves the running program on the old folder,
// while Yes switches it at once and brings databases into the new one.
TEST_F(PrefDialog, ChangedDatabaseFolder) {
    const QString other = tmp.file("other");
    QDir().mkpath(other);
    // The new folder starts with this one file, so the sbl.mdb found at the end can only have come
    // from the switch.
    tmp.write("other/db1.mdb", "");
    for (int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        // Both rounds start with the old folder as the current one, whatever the Save before them
        // left in the globals.
        gDataPathIni = data;
        gDataPath = data;
        PrefFrm &f = open();
        ui::TestHooks::answerFolder(other);
        f.Command3_Click();
        EXPECT_EQ(f.Text9->text(), other);
        // Answers are used in the order queued: this one goes to the question about the changed
        // location, and Yes brings a second box that needs its own.
        ui::TestHooks::answerMsgBox(answer);
        if (answer == ui::vbYes) ui::TestHooks::answerMsgBox(ui::vbOK); // databases copied in
        f.Command1_Click();
        EXPECT_EQ(lines("Kalvo.ini").value(0), other);
        EXPECT_EQ(gDataPath, answer == ui::vbYes ? other : data);
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith(
            "You have changed the master database location."));
        EXPECT_EQ(ui::TestHooks::asked().last().kind, ui::Asked::MsgBox);
        // Puts the old folder back as the first line. The mid() skips the new folder's name and
        // its two line-break characters: a name of 20 characters drops the first 22 and keeps the
        // rest.
        tmp.write("Kalvo.ini",
                  (data + "\r\n").toUtf8() + tmp.read("Kalvo.ini").mid(other.size() + 2));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Clears the recorded boxes, so that prompt 0 in the next round is that round's own.
        ui::TestHooks::reset();
    }
    EXPECT_TRUE(QFile::exists(other + "/sbl.mdb")) << "the switch fills the new folder";
}

// Checks the text functions alone, with no dialog or files. The start and end of each text are
// compared, and the second argument selects the word "databases" or "forms" in it.
TEST(DriveAlerts, TextsByKind) {
    const struct {
        const char *kind;
        bool database;
        const char *first, *last;
    } cases[] = {
        {"R", true, "The drive you have selected is a removable drive.\n\n",
         "use this drive as the location of the databases.\nDo you still want to proceed with "
         "this choice? "},
        {"C", false, "The drive you have selected is a CD/DVD drive and \nmay not be writable",
         "use this drive as the location of the forms.\nDo you still want to proceed with this "
         "choice? "},
        {"N", true, "The drive you have selected is a remote/network drive \nand may not be",
         "Do you still want to proceed with this choice? "},
    };
    for (const auto &c : cases) {
        const QString text = FolderDriveAlert(c.kind, c.database);
        EXPECT_TRUE(text.startsWith(c.first)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(c.last)) << text.toStdString();
        EXPECT_TRUE(text.contains("Since the program needs continuous access to the \n"));
    }
    // An empty text means that there is nothing to warn about.
    for (const char *kind : {"F", "U", ""})
        EXPECT_TRUE(FolderDriveAlert(kind, true).isEmpty()) << kind;
    EXPECT_EQ(BackupDriveNote("N", false).count('\n'), 1) << "two lines";
    EXPECT_TRUE(BackupDriveNote("N", true).contains(
        "\n\nIn addition, you have selected automatic backup upon \nexit."));
    // Automatic backup does not bring a note by itself; the drive kind has to call for one first.
    EXPECT_TRUE(BackupDriveNote("F", true).isEmpty());
}

TEST_F(PrefDialog, FolderChoicesFollowTheDriveKind) {
    const QString picked = tmp.file("picked");
    QDir().mkpath(picked);
    struct Case {
        const char *name;
        sys::DriveType type;
        int answer; // 0: no alert
        bool forms;
        // Whether the picked folder stays in the box after the answer.
        bool kept;
    } cases[] = {{"fixed drive, no alert", sys::DriveType::Fixed, 0, false, true},
                 {"CD drive, No", sys::DriveType::CdRom, ui::vbNo, false, false},
                 {"network forms, Yes", sys::DriveType::Remote, ui::vbYes, true, true},
                 {"RAM disk forms, No", sys::DriveType::RamDisk, ui::vbNo, true, false}};
    PrefFrm &f = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestHooks::reset();
        // Any path reports the kind under test, so the result does not depend on the drive that
        // holds the temporary folder. The lambda refers to an element of cases, so it must not be
        // called once this test has ended; TearDown removes it.
        sys::setDriveTypeForTests([&c](const QString &) { return c.type; });
        ui::TestHooks::answerFolder(picked);
        // Queued just for the cases that expect an alert, so that an alert on the fixed drive
        // finds no answer waiting.
        if (c.answer) ui::TestHooks::answerMsgBox(c.answer);
        QLineEdit *box = c.forms ? f.Text22 : f.Text9;
        const QString atLoad = box->text();
        c.forms ? f.Command6_Click() : f.Command3_Click();
        EXPECT_EQ(box->text(), c.kept ? picked : atLoad);
        EXPECT_EQ(gCancelled, !c.kept);
        if (c.answer) {
            const ui::Asked &alert = ui::TestHooks::asked().last();
            EXPECT_EQ(alert.title, " Alert");
            // With the second button as default, pressing Enter at once answers No and refuses the
            // folder.
            EXPECT_EQ(alert.buttons, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2);
            EXPECT_TRUE(alert.prompt.contains(c.forms ? "location of the forms."
                                                      : "location of the databases."));
        }
        // Without this, a folder kept in one round would be the starting value of the next, and a
        // refusal could not be told from an acceptance.
        box->setText(atLoad);
    }
    // A cancelled choice puts the folder at load back.
    ui::TestHooks::reset();
    // Differs from the folder at load, so the check below shows which of the two a cancelled
    // choice restores.
    f.Text9->setText("typed");
    ui::TestHooks::cancelFolder();
    f.Command3_Click();
    EXPECT_EQ(f.Text9->text(), data);
    EXPECT_TRUE(gCancelled);

    // The backup folder: a note on a network drive, with its second paragraph only for the
    // automatic backup.
    for (bool automatic : {true, false}) {
        ui::TestHooks::reset();
        sys::setDriveTypeForTests([](const QString &) { return sys::DriveType::Remote; });
        (automatic ? f.Option1 : f.Option2)->setChecked(true);
        ui::TestHooks::answerFolder(picked);
        // The note has a plain OK and asks nothing, so the picked folder is taken either way.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        f.Command5_Click();
        EXPECT_EQ(f.Text8->text(), picked);
        EXPECT_EQ(ui::TestHooks::asked().last().title, " Note");
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts()[0].contains("In addition"), automatic);
    }
}

TEST_F(PrefDialog, ListsAndInspectors) {
    PrefFrm &f = open();
    // One answer for each refusal: a name of spaces alone counts as no name, and removal needs a
    // highlighted row.
    ui::TestHooks::answerMsgBoxes({ui::vbOK, ui::vbOK});
    f.Text15->setText("   ");
    f.Command7_Click();
    f.List4->clearSelection();
    // Clearing the selection of a QListWidget leaves its current item set, so both are cleared to
    // get a list with nothing chosen.
    f.List4->setCurrentItem(nullptr);
    f.Command9_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              (QStringList{"Type the Inspector's name prior to clicking the 'Add' button.",
                           "Highlight the name to remove before clicking the 'Del' button."}));
    // The name is trimmed before it is added, and a name already in the list is not merged with
    // it.
    f.Text15->setText(" ADAMS ");
    f.Command7_Click();
    EXPECT_EQ(items(f.List4), (QStringList{"ADAMS", "ADAMS", "BAKER"})) << "added again";
    // Row 2 is BAKER after the two ADAMS rows. Setting the row is not a click, so the handler that
    // copies the name to Text15 is called next.
    f.List4->setCurrentRow(2);
    f.List4_Click();
    EXPECT_EQ(f.Text15->text(), "BAKER");
    f.Command9_Click();
    EXPECT_EQ(items(f.List4), (QStringList{"ADAMS", "ADAMS"}));
    EXPECT_TRUE(f.Text15->text().isEmpty());

    // A code is edited through editval; Cancel leaves it.
    ui::TestHooks::answerModal([](QWidget &w) {
        auto &d = static_cast<editval &>(w);
        EXPECT_EQ(d.Text1->text(), "");
        // The slot takes the trimmed text, "02 Framing".
        d.Text1->setText("  02 Framing ");
        d.Command1->click();
    });
    f.List_DblClick(f.List1, f.List1->item(1));
    EXPECT_EQ(f.List1->item(1)->text(), "02 Framing");
    EXPECT_TRUE(f.List1->item(1)->isSelected());
    ui::TestHooks::answerModal([](QWidget &w) { static_cast<editval &>(w).Command2->click(); });
    f.List_DblClick(f.List2, f.List2->item(0));
    EXPECT_EQ(f.List2->item(0)->text(), "A Electrical");
}

TEST_F(PrefDialog, CoverPreviewColourAndCancel) {
    PrefFrm &f = open();
    ui::TestHooks::cancelColor();
    f.Label23_Click();
    EXPECT_TRUE(gCancelled);
    // The value loaded from Kalvo.ini has to survive a cancelled colour choice.
    EXPECT_EQ(gDesktopColor, 8421440);
    ui::TestHooks::answerColor(QColor(10, 20, 30));
    f.Label23_Click();
    // Red is in the lowest byte, then green, then blue: 10 + 5120 + 1966080 = 1971210.
    EXPECT_EQ(gDesktopColor, 10 + 20 * 256 + 30 * 65536);

    // The preview shows the picture named; a picked file that is no picture leaves it.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The fixture names cover.png without creating it, so the picture must be saved before the
    // preview is opened.
    picture.save(tmp.file("cover.png"));
    f.prevcmd_Click();
    Preview *cover = ui::Forms::loaded<Preview>();
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->Picture().width(), 4);
    // The box takes the name of any file picked, even one that cannot be shown; the width of 4
    // below proves that the old picture is still up.
    ui::TestHooks::answerOpenFile(tmp.write("notes.txt", "no picture"));
    f.Command4_Click();
    EXPECT_EQ(f.Text14->text(), tmp.file("notes.txt"));
    EXPECT_EQ(cover->Picture().width(), 4);
    ui::TestHooks::cancelOpenFile();
    f.Command4_Click();
    EXPECT_EQ(f.Text14->text(), tmp.file("notes.txt")) << "a cancelled pick changes nothing";

    ui::TestHooks::answerModal([](QWidget &w) {
        EXPECT_EQ(w.windowTitle(), " Define Header");
        static_cast<QDialog &>(w).reject();
    });
    f.RuvoXPButton1_Click();

    f.Command2_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::Forms::loaded<Preview>()) << "Cancel unloads a cover that was off";
    // The colour chosen above reached the global but not the file, which still has the fixture's
    // line.
    EXPECT_EQ(lines("Kalvo.ini").value(10), " 8421440 ") << "Cancel writes nothing";
}

TEST_F(PrefDialog, SaveIsRefusedOrKeptOpen) {
    const QByteArray ini = tmp.read("Kalvo.ini");
    PrefFrm &f = open();
    f.Text1->setText("Changed");
    // The right is withdrawn after the dialog has opened, so it is Save itself that has to check
    // it.
    gIsAdmin = false;
    ui::TestHooks::answerMsgBox(ui::vbOK);
    f.Command1_Click();
    EXPECT_TRUE(ui::Forms::loaded<PrefFrm>());
    EXPECT_EQ(tmp.read("Kalvo.ini"), ini);

    gIsAdmin = true;
    // With no free space reported, the write fails and the old Kalvo.ini must remain byte for
    // byte.
    sys::setFreeDiskBytesForTests(0);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    f.Command1_Click();
    // Lifts the override straight after the one Save that needs it, since it is not undone in
    // TearDown.
    sys::setFreeDiskBytesForTests(std::nullopt);
    EXPECT_TRUE(ui::Forms::loaded<PrefFrm>()) << "a file not written keeps the dialog open";
    EXPECT_EQ(tmp.read("Kalvo.ini"), ini);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("Kalvo.ini"));
}

// Opens the dialog by the menu's route and finds it by class name. Unloading it must also clear
// the open flag of its slot, which is checked once the deferred delete has run.
TEST_F(PrefDialog, TheMenuOpensItInSlotSeven) {
    registerAdminForms();
    OpenPreferences();
    QWidget *w = ui::Forms::find("PrefFrm");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(qobject_cast<PrefFrm *>(w), nullptr);
    ui::Forms::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gFormOpen[FormSlot::PrefFrm]);
}

} // namespace
