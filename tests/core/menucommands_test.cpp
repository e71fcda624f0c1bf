// The main menu's commands, run without the menu: backup, exit, field transfer, the updater,
// the repository synchronisation, the coordinates lookup and the database reset.
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/dataaccesslink.h"
#include "core/globals.h"
#include "corewindows/backupdatabases.h"
#include "corewindows/dbfolder.h"
#include "corewindows/exitapp.h"
#include "corewindows/fieldtransfer.h"
#include "corewindows/menucommands.h"
#include "corewindows/oldsbl.h"
#include "corewindows/updatenotice.h"
#include "documents/documentsforms.h"
#include "documents/editor.h"
#include "parcels/ccalc.h"
#include "parcels/parcelsforms.h"
#include "platform/db/connection.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/shell.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/reach.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Thrown by the end-program hook in place of ending the process, so that a test can go on after a
// command that would quit.
struct ProgramEnded {};

// Installs a link in which only the conversion is set. This replaces the whole previous link, not
// just that one member.
void linkConversion(std::function<void()> convert) {
    DataAccessLink link;
    link.convertRepository = std::move(convert);
    setDataAccessLink(link);
}

// SBLF is the key and compares without regard to case. The tests put a telling word into it, such
// as OLD or NEW, to recognise later which file they are looking at.
const char *kSchema = "CREATE TABLE SBL (SBLF TEXT COLLATE NOCASE PRIMARY KEY, ASSOC TEXT);";

// Each test gets a program folder "kalvo" with the data folder "databases" inside it, all under a
// temporary folder. Program starts and file openings are recorded by the shell layer, so no real
// program runs. The hooks and paths set here are global and must be put back in TearDown.
class MenuCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        setAppPath(tmp.file("kalvo"));
        QDir().mkpath(tmp.file("kalvo"));
        gDataPath = tmp.file("kalvo/databases");
        QDir().mkpath(gDataPath);
        // Throwing is what makes the command stop at the point where the program would end. Code
        // after that point must not run, and a hook that merely returned would let it.
        setEndProgramHook([] { throw ProgramEnded(); });
        sys::Shell::clearCalls();
        // The recorded results are set to success for each test, so commands take their normal
        // path unless a test arranges a missing file.
        sys::Shell::setRecordedStartResult(sys::Shell::Started);
        sys::Shell::setRecordedOpenResult(true);
    }
    void TearDown() override {
        // The hooks may hold references to local variables of the test that set them. Left in
        // place, a later call would reach variables that no longer exist.
        setEndProgramHook(nullptr);
        setAppPath({});
        setSyncSBL(nullptr);
        setDataAccessLink({});
    }
    // A database with one parcel row.
    QString makeDatabase(const QString &path, const QString &key) {
        db::createDatabase(path, kSchema);
        db::Connection c(path);
        c.execute("INSERT INTO SBL VALUES (?, 'OWNER')", {key});
        // Closed before the path is returned, so the file can be copied or replaced without this
        // connection in the way.
        c.Close();
        return path;
    }
    // Opens its own connection and closes it again, so that a look at the file leaves no
    // connection behind to influence the command under test.
    static QString keyIn(const QString &path) {
        db::Connection c(path);
        const QString key = c.scalar("SELECT SBLF FROM SBL").toString();
        c.Close();
        return key;
    }
    // Writes a small script under the program's name and adds the owner's right to execute it, for
    // commands that look for the program before they start it.
    QString makeProgram(const char *name) {
        const QString path = tmp.write(QString("kalvo/") + name, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }
    // Gives each start as "path|arguments", so a program started without arguments ends in "|".
    // Files handed to the desktop are recorded too, but are left out here.
    static QStringList started() {
        QStringList out;
        for (const auto &c : sys::Shell::calls())
            if (c.kind == sys::Shell::Call::Start) out << c.target + "|" + c.arguments.join(' ');
        return out;
    }
    // Runs a procedure that ends the program; true when it ended.
    template <class F> static bool ends(F &&run) {
        // Only ProgramEnded is caught. Another exception passes through and fails the test, so it
        // cannot be mistaken for a normal end.
        try {
            run();
        } catch (const ProgramEnded &) {
            return true;
        }
        return false;
    }
    kalvotest::TempFolder tmp;
};

const QString kCompleted = " Completed";
const QString kFailed = " Backup Failed";
const QString kFolderPrompt = "Locate the drive and directory to store the backup databases.";

// ---- BackupDatabases ------------------------------------------------------------------------

TEST_F(MenuCommands, BackupWithoutDestinationAsksAndACancelSaysNothing) {
    int option = 0;
    // With no destination set, the backup asks for a folder first. The count of one question below
    // shows that no message follows the cancel.
    ui::TestHooks::cancelFolder();
    BackupDatabases(option);
    EXPECT_TRUE(gCancelled);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].kind, ui::Asked::Folder);
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt, kFolderPrompt);
}

TEST_F(MenuCommands, BackupToAMissingDestinationAsksForAFolderAndCopiesTheWholeFolder) {
    makeDatabase(gDataPath + "/sbl.mdb", "1-0-0-2-3-0-0-0");
    tmp.write("kalvo/databases/phi.txt", "100\r\n");
    tmp.write("kalvo/databases/sub/notes.txt", "n");
    // A connection in use while the copy runs.
    db::Connection open(gDataPath + "/sbl.mdb");

    // The path is set but the folder does not exist. This is the case with two messages: one that
    // the default cannot be found and, after the folder was chosen, one with the place of the
    // copy.
    gBackupPath = tmp.file("gone");
    QDir().mkpath(tmp.file("stick"));
    int option = 0;
    // Answers are used in the order in which the command asks: the notice, the folder, the closing
    // message.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ui::TestHooks::answerFolder(tmp.file("stick"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    BackupDatabases(option);

    // The option was passed as 0 and comes back as 1, so the caller's variable is changed by the
    // call.
    EXPECT_EQ(option, 1);
    const QStringList prompts = ui::TestHooks::msgBoxPrompts();
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[0], "The default backup destination " + tmp.file("gone") +
                              " cannot be found.\nYou must select the destination manually.");
    EXPECT_EQ(prompts[1], "You will find the backup database on the location you selected:\n" +
                              tmp.file("stick") +
                              "/databases/\nPlease ensure the safe removal of your\nremovable "
                              "media and store it in a safe place. ");
    EXPECT_EQ(ui::TestHooks::asked().last().title, kCompleted);
    // The database is checked by its content, since it was open during the copy. The text file and
    // the one in the subfolder show that the whole folder is taken, not just the databases.
    EXPECT_EQ(keyIn(tmp.file("stick/databases/sbl.mdb")), "1-0-0-2-3-0-0-0");
    EXPECT_EQ(tmp.read("stick/databases/phi.txt"), "100\r\n");
    EXPECT_EQ(tmp.read("stick/databases/sub/notes.txt"), "n");
    EXPECT_TRUE(open.isOpen()) << "the backup leaves the databases in use";
}

TEST_F(MenuCommands, BackupToADriveRootNamesItWithoutItsTrailingSeparator) {
    QDir().mkpath(tmp.file("root"));
    // A root path ends in a separator. The message adds "/databases/" itself, so without trimming
    // it would show two separators in a row.
    gBackupPath = tmp.file("root") + "/";
    int option = 0;
    ui::TestHooks::answerMsgBox(ui::vbOK);
    BackupDatabases(option);
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(
        ui::TestHooks::msgBoxPrompts()[0].contains("\n" + tmp.file("root") + "/databases/\n"));
    EXPECT_TRUE(QFileInfo(tmp.file("root/databases")).isDir());
}

// The copy goes into a folder "databases" below the destination. For the parent "kalvo" that would
// be kalvo/databases, the source itself, and for a destination inside the source the copy would
// land in what is being copied.
TEST_F(MenuCommands, BackupRefusesTheDatabaseFolderItsInsideAndItsParent) {
    QDir().mkpath(gDataPath + "/inner");
    const struct {
        const char *name;
        QString destination;
    } rows[] = {
        {"the database folder", gDataPath},
        {"a folder inside it", gDataPath + "/inner"},
        {"the folder that holds it", tmp.file("kalvo")},
        {"the database folder through its parent's \"..\"", gDataPath + "/inner/.."},
    };
    for (const auto &r : rows) {
        ui::TestHooks::reset();
        gBackupPath = r.destination;
        int option = 0;
        ui::TestHooks::answerMsgBox(ui::vbOK);
        // After a refusal the command asks for another folder. Cancelling there ends the call, so
        // the row does not run into a second round.
        ui::TestHooks::cancelFolder();
        BackupDatabases(option);
        ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1) << r.name;
        EXPECT_TRUE(
            ui::TestHooks::msgBoxPrompts()[0].endsWith("\nYou must select another destination."))
            << r.name;
        EXPECT_EQ(ui::TestHooks::asked().last().kind, ui::Asked::Folder) << r.name;
        EXPECT_TRUE(gCancelled) << r.name;
    }
    EXPECT_FALSE(QFileInfo::exists(gDataPath + "/databases"));
    EXPECT_FALSE(QFileInfo::exists(gDataPath + "/inner/databases"));
}

TEST_F(MenuCommands, AFailedCopyIsReportedAsFailed) {
    tmp.write("kalvo/databases/phi.txt", "100\r\n");
    // A plain file already has the name of the backup folder, so the folder cannot be made and the
    // copy fails at its start.
    tmp.write("stick/databases", "a file where the backup folder goes");
    gBackupPath = tmp.file("stick");
    int option = 0;
    ui::TestHooks::answerMsgBox(ui::vbOK);
    BackupDatabases(option);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    const ui::Asked &box = ui::TestHooks::asked()[0];
    EXPECT_EQ(box.title, kFailed);
    EXPECT_EQ(box.buttons, ui::vbCritical + ui::vbOKOnly);
    EXPECT_EQ(box.prompt, "The backup operation has failed or canceled.\nUntil successful, you "
                          "will not have a good set\nof database files. Please check your source "
                          "and\ndestination folder locations and try again.     ");
    EXPECT_EQ(gAnswer, ui::vbOK);
}

TEST_F(MenuCommands, AFailedCopyRemovesItsPartialCopiesAndKeepsTheEarlierBackup) {
    tmp.write("stick/databases/phi.txt", "90\r\n"); // the earlier backup
    // By name, anb.txt comes before the damaged database and phi.txt after it. Whichever order the
    // copy takes, neither the new anb.txt nor the new phi.txt with 100 may remain.
    tmp.write("kalvo/databases/anb.txt", "7\r\n");
    // A database file that cannot be copied: its header says SQLite, the rest is damaged.
    tmp.write("kalvo/databases/bad.mdb",
              QByteArray("SQLite format 3\0", 16) + QByteArray(600, 'x'));
    tmp.write("kalvo/databases/phi.txt", "100\r\n");
    gBackupPath = tmp.file("stick");
    int option = 0;
    ui::TestHooks::answerMsgBox(ui::vbOK);
    BackupDatabases(option);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, kFailed);
    // Hidden entries are listed too, so a working folder left behind under a name with a leading
    // dot would be found as well.
    EXPECT_EQ(
        QDir(tmp.file("stick")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"databases"});
    EXPECT_EQ(QDir(tmp.file("stick/databases")).entryList(QDir::Files), QStringList{"phi.txt"});
    // The earlier backup holds 90 and the source 100. Reading 90 shows that a failed run did not
    // touch the good copy.
    EXPECT_EQ(tmp.read("stick/databases/phi.txt"), "90\r\n");
}

// ---- ExitApp --------------------------------------------------------------------------------

TEST_F(MenuCommands, ExitWritesTheLayoutAndBacksUpAsTheOptionSays) {
    QDir().mkpath(tmp.file("stick"));
    const QString question = "Do you want to backup your database?    \nClick 'Yes' to backup.";
    // The option is 0 for asking, 1 for backing up without asking and 2 for never. It counts on
    // the master only: a field computer neither asks nor copies, whatever the option says.
    const struct {
        const char *name;
        bool master;
        int option;
        std::optional<int> answer; // the backup question's answer; none: no question
        bool backup;
    } rows[] = {
        {"master, ask, Yes", true, 0, ui::vbYes, true},
        {"master, ask, No", true, 0, ui::vbNo, false},
        {"master, without asking", true, 1, std::nullopt, true},
        {"master, never", true, 2, std::nullopt, false},
        {"field computer, ask", false, 0, std::nullopt, false},
        {"field computer, without asking", false, 1, std::nullopt, false},
    };
    for (const auto &r : rows) {
        ui::TestHooks::reset();
        // Removes the copy made by an earlier row. Otherwise a row that expects no backup would
        // find the old one.
        QDir(tmp.file("stick/databases")).removeRecursively();
        gIsMaster = r.master;
        gBackupOption = r.option;
        gBackupPath = tmp.file("stick");
        // A different layout number for each kind of computer shows that the file gets the current
        // value and not a fixed one.
        gSBLVersion = r.master ? 18 : 13;
        ui::Forms::byName("MenuFrm");
        // The question comes before the copy and the closing message after it, so the answers are
        // queued in that order. A row that answers No queues no second one.
        if (r.answer) ui::TestHooks::answerMsgBox(*r.answer);
        if (r.backup) ui::TestHooks::answerMsgBox(ui::vbOK);

        EXPECT_TRUE(ends([] { ExitApp(); })) << r.name;

        // The layout file is written on each of these exits, with or without a backup.
        EXPECT_EQ(tmp.read("kalvo/databases/sblversion.txt"), r.master ? "18\r\n" : "13\r\n")
            << r.name;
        const QList<ui::Asked> &asked = ui::TestHooks::asked();
        // Compares two yes-or-no values: whether the first thing asked was the backup question,
        // and whether this row expects it. The test for an empty list comes first because asked[0]
        // would not exist.
        EXPECT_EQ(!asked.isEmpty() && asked[0].prompt == question, r.answer.has_value()) << r.name;
        if (r.answer) {
            EXPECT_EQ(asked[0].title, " Backup database");
            EXPECT_EQ(asked[0].buttons, ui::vbYesNo + ui::vbQuestion);
        }
        // In the first row the data folder starts without this file. Finding it in the copy
        // therefore shows that the layout is written before the backup runs, and that order has to
        // stay.
        EXPECT_EQ(QFileInfo::exists(tmp.file("stick/databases/sblversion.txt")), r.backup)
            << r.name;
        // The menu was loaded before the exit, so this shows that the windows are unloaded before
        // the program ends.
        EXPECT_FALSE(ui::Forms::isLoaded("MenuFrm")) << r.name;
    }
}

TEST_F(MenuCommands, ACancelledBackupDoesNotStopTheExit) {
    gIsMaster = true;
    // Option 1 goes straight to the backup. No destination is set, so it asks for a folder, and
    // the cancel there leaves gCancelled set while the program still ends.
    gBackupOption = 1;
    ui::TestHooks::cancelFolder();
    EXPECT_TRUE(ends([] { ExitApp(); }));
    EXPECT_TRUE(gCancelled);
}

// ---- Updater and converter ------------------------------------------------------------------

TEST_F(MenuCommands, CheckForUpdatesStartsTheUpdaterByPathAndEndsWithoutTheExitProcedure) {
    const QString updater = makeProgram("Updater.exe");
    gIsMaster = true;
    ui::TestHooks::answerModal(
        [](QWidget &w) { emit dynamic_cast<updatenotice &>(w).Command1->Click(); });
    EXPECT_TRUE(ends([] { CheckForUpdates(); }));
    EXPECT_EQ(started(), QStringList{updater + "|"});
    // The normal exit would write this file and, on a master, ask about the backup. Its absence
    // shows that the updater path ends the program directly.
    EXPECT_FALSE(QFileInfo::exists(gDataPath + "/sblversion.txt"));
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty()) << "no backup question";

    // The first start is still recorded and would be counted again, so the list is cleared before
    // Cancel is tried.
    sys::Shell::clearCalls();
    ui::TestHooks::answerModal(
        [](QWidget &w) { emit dynamic_cast<updatenotice &>(w).Command2->Click(); });
    EXPECT_FALSE(ends([] { CheckForUpdates(); })) << "Cancel stays";
    EXPECT_TRUE(started().isEmpty());
}

TEST_F(MenuCommands, AMissingUpdaterIsReportedAndTheProgramGoesOn) {
    ui::TestHooks::answerModal(
        [](QWidget &w) { emit dynamic_cast<updatenotice &>(w).Command1->Click(); });
    // The start is confirmed but no updater was made in the program folder. The message must name
    // the full path, and the program must not end, since nothing would take over from it.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_FALSE(ends([] { CheckForUpdates(); }));
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains(appPath() + "/Updater.exe"));
}

TEST_F(MenuCommands, RepairAndConvertStartTheirProgramsByPath) {
    // No repair program yet: said, nothing started.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    RepairAttempt();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith("No repair program is installed"));
    EXPECT_TRUE(started().isEmpty());
    // The same command is called again once the program exists, so the only difference between the
    // two results is the file.
    const QString mendly = makeProgram("Mendly.exe");
    RepairAttempt();
    EXPECT_EQ(started(), QStringList{mendly + "|"});
    sys::Shell::clearCalls();
    // Unlike the updater, the converter command ends the program even when there is nothing to
    // start. The empty list shows that no start was attempted or recorded.
    EXPECT_TRUE(ends([] { ConvertDB(); })) << "a missing converter still ends the program";
    EXPECT_TRUE(started().isEmpty());
}

// ---- Field transfer -------------------------------------------------------------------------

TEST_F(MenuCommands, ReadFromMasterAsksOnlyWhenChangesWereNotSentHome) {
    // The file homebound.txt decides: no file or "0" means nothing is waiting, while a date and
    // time means changes that were not sent to the master. A master skips the question even when a
    // date is there.
    const struct {
        const char *name;
        bool master;
        const char *homebound; // nullptr: no file
        std::optional<int> answer;
        bool shown;
    } rows[] = {
        {"no homebound.txt", false, nullptr, std::nullopt, true},
        {"sent home", false, "0\r\n", std::nullopt, true},
        {"unsent, Yes", false, "12/18/2026 9:10:00 PM\r\n", ui::vbYes, true},
        {"unsent, No", false, "12/18/2026 9:10:00 PM\r\n", ui::vbNo, false},
        {"master never asks", true, "12/18/2026 9:10:00 PM\r\n", std::nullopt, true},
    };
    for (const auto &r : rows) {
        ui::TestHooks::reset();
        // A window left by the row before would still be visible and make the row with the answer
        // No look wrong, so the windows and the file are removed first.
        ui::Forms::unloadAll();
        QFile::remove(appPath() + "/homebound.txt");
        if (r.homebound) tmp.write("kalvo/homebound.txt", r.homebound);
        gIsMaster = r.master;
        if (r.answer) ui::TestHooks::answerMsgBox(*r.answer);
        ReceiveDatabases();
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), r.answer ? 1 : 0) << r.name;
        if (r.answer) {
            const ui::Asked &box = ui::TestHooks::asked()[0];
            EXPECT_EQ(box.title, " Database Change Detected");
            // The second button is the default, so pressing Enter without reading chooses No and
            // keeps the changes.
            EXPECT_EQ(box.buttons, ui::vbYesNo + ui::vbDefaultButton2 + ui::vbCritical);
            EXPECT_TRUE(box.prompt.endsWith("be replaced and you will lose the changes you have "
                                            "made.\n\nAre you sure you want to replace the "
                                            "current database with the master?\n(Click 'Yes' "
                                            "to replace)"));
            EXPECT_EQ(gAnswer, *r.answer);
        }
        // The window need not exist after the answer No, so the pointer is tested before its
        // visibility is asked.
        QWidget *window = ui::Forms::find("rcvdfrm");
        EXPECT_EQ(window && window->isVisible(), r.shown) << r.name;
        if (r.answer == ui::vbYes) {
            EXPECT_EQ(window->windowTitle(), " Read from Master");
        }
    }
}

// ---- Repository synchronisation -------------------------------------------------------------

TEST_F(MenuCommands, SynchroniseConvertsAnOldRepositoryAndInstallsIt) {
    // The old repository lies in the data folder and another copy in the program folder. Different
    // keys make it visible which file ends up where.
    makeDatabase(gDataPath + "/sbl.mdb", "OLD");
    makeDatabase(appPath() + "/sbl.mdb", "OLD PROGRAM COPY");
    db::Connection inUse(gDataPath + "/sbl.mdb");
    gSBLVersion = 13;
    int conversions = 0, syncs = 0;
    // Does what a successful conversion leaves behind: a file sbl18.mdb in the program folder and
    // gCancelled set to false. The command goes by both when it installs the result.
    linkConversion([&] {
        ++conversions;
        makeDatabase(appPath() + "/sbl18.mdb", "NEW");
        gCancelled = false;
    });
    setSyncSBL([&] { ++syncs; });

    ui::TestHooks::answerModal(
        [](QWidget &w) { emit dynamic_cast<oldSBL &>(w).Command2->Click(); });
    SynchronizeSBLRepository();
    // Neither counter can be negative, so a sum of 0 means that neither step ran.
    EXPECT_EQ(conversions + syncs, 0) << "Cancel Convert: nothing converted, copied or synced";
    EXPECT_EQ(keyIn(gDataPath + "/sbl.mdb"), "OLD");
    EXPECT_EQ(gSBLVersion, 13);

    ui::TestHooks::answerModal(
        [](QWidget &w) { emit dynamic_cast<oldSBL &>(w).Command1->Click(); });
    SynchronizeSBLRepository();
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(syncs, 1);
    // The connection opened above still points to the old file. If it stayed open, it would go on
    // working with a repository that has been replaced.
    EXPECT_FALSE(inUse.isOpen()) << "every connection to the replaced file is closed first";
    EXPECT_EQ(keyIn(appPath() + "/sbl.mdb"), "NEW");
    EXPECT_EQ(keyIn(gDataPath + "/sbl.mdb"), "NEW");
    // The old file is kept under the added ending ".bak", so the previous data can still be
    // reached after the installation.
    EXPECT_EQ(keyIn(gDataPath + "/sbl.mdb.bak"), "OLD") << "the replaced repository is kept";

    // The installed layout counts at once, and at the next start without a second conversion.
    EXPECT_EQ(gSBLVersion, 18);
    // The number is stored in a file as well as in the global. With only the global changed, the
    // next start would read 13 and offer the conversion again.
    QFile version(gDataPath + "/sblversion.txt");
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    EXPECT_EQ(version.readAll().trimmed(), "18");
    // No answer is queued for this call, so an old-repository dialog would fail the test. The sync
    // counter goes to 2 while the conversions stay at 1.
    SynchronizeSBLRepository(); // no old-repository dialog is expected
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(syncs, 2);
}

TEST_F(MenuCommands, SynchroniseInstallsNothingWhenTheConversionFailed) {
    makeDatabase(gDataPath + "/sbl.mdb", "OLD");
    // A converted file from an earlier run already exists. That a file is there is therefore no
    // proof of success, and the command must go by gCancelled, or it would install STALE.
    makeDatabase(appPath() + "/sbl18.mdb", "STALE");
    gSBLVersion = 13;
    bool synced = false;
    linkConversion([] { gCancelled = true; });
    setSyncSBL([&] { synced = true; });
    ui::TestHooks::answerModal(
        [](QWidget &w) { emit dynamic_cast<oldSBL &>(w).Command1->Click(); });
    SynchronizeSBLRepository();
    EXPECT_FALSE(synced);
    EXPECT_EQ(keyIn(gDataPath + "/sbl.mdb"), "OLD");
    EXPECT_EQ(gSBLVersion, 13);

    // With the layout at 18 no dialog is answered and the sync runs, although gCancelled is still
    // true from the failed conversion.
    gSBLVersion = 18;
    SynchronizeSBLRepository();
    EXPECT_TRUE(synced) << "an 18-field repository is synchronised at once";
}

// ---- Coordinates lookup ---------------------------------------------------------------------

TEST_F(MenuCommands, MapAddressTakesOnlyNumbersAndEncodesThem) {
    const QString page = "https://www.morvane.example/gps.htm";
    const struct {
        const char *name;
        // An empty expected text means the position is refused. A plus sign is sent as %2B because
        // a bare one in a query is read as a blank, and "42.5&txtZoom=1" would otherwise add a
        // parameter of its own. Blanks and tabs around a number are dropped. The limits are 90 for
        // latitude and 180 for longitude, on both sides of zero.
        QString lat, lon, expected;
    } rows[] = {
        {"decimal degrees", "42.6526", "-73.7562",
         page + "?txtLat=42.6526&txtLong=-73.7562&txtZoom=17"},
        {"blanks around", " 42.5 ", "\t-73 ", page + "?txtLat=42.5&txtLong=-73&txtZoom=17"},
        {"a plus sign", "+42.5", "73", page + "?txtLat=%2B42.5&txtLong=73&txtZoom=17"},
        {"a query in the text", "42.5&txtZoom=1", "-73", ""},
        {"empty", "", "-73", ""},
        {"latitude beyond 90", "90.5", "-73", ""},
        {"longitude beyond 180", "42", "-180.1", ""},
        {"not a number", "nan", "-73", ""},
        {"a comma", "42,5", "-73", ""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(MapLookupUrl(r.lat, r.lon), r.expected) << r.name;
}

TEST_F(MenuCommands, CoordinatesLookupOpensTheMapPageWithoutTheTagButton) {
    registerParcelsForms();
    // The browser needs an existing file and the flag that says it was found. The file is not run,
    // because the opening is only recorded.
    gDefaultBrowser = tmp.write("browser", "x");
    gBrowserFound = true;
    bool tagHidden = false;
    // The clerk types a position into the Tag and Map dialog and clicks Map.
    const auto mapAt = [](const QString &latitude, const QString &longitude, bool *tag) {
        // The texts are captured by value, since the dialog opens only later in CoordinatesLookup,
        // after the arguments of this call are gone. The pointer is copied too, so the variable it
        // points to must still exist then.
        ui::TestHooks::answerModal([=](QWidget &w) {
            auto &d = dynamic_cast<ccalc &>(w);
            // Read while the dialog is open, because it may be gone once the lookup returns.
            if (tag) *tag = d.Command2->isHidden();
            kalvotest::retype(d.Text7, latitude);
            kalvotest::retype(d.Text8, longitude);
            kalvotest::clickAt(d.Command3);
            // An accepted position closes the dialog. After a refusal it stays open for a
            // correction, and without this click the modal call would not return.
            if (d.isVisible()) kalvotest::clickAt(d.ICancel); // Map refused the position
        });
    };
    mapAt("42.6526", "-73.7562", &tagHidden);
    CoordinatesLookup();
    EXPECT_TRUE(tagHidden);
    ASSERT_EQ(sys::Shell::calls().size(), 1);
    EXPECT_EQ(sys::Shell::calls()[0].kind, sys::Shell::Call::Open);
    EXPECT_EQ(sys::Shell::calls()[0].target,
              "https://www.morvane.example/gps.htm?txtLat=42.6526&txtLong=-73.7562&txtZoom=17");

    sys::Shell::clearCalls();
    // A latitude that is not a number brings one message and opens nothing. The text must not
    // reach the desktop call even in part.
    mapAt("42;rm", "-73.7562", nullptr);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    CoordinatesLookup();
    EXPECT_TRUE(sys::Shell::calls().isEmpty());
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);

    ui::TestHooks::answerModal(
        [](QWidget &w) { kalvotest::clickAt(dynamic_cast<ccalc &>(w).ICancel); });
    CoordinatesLookup();
    EXPECT_TRUE(sys::Shell::calls().isEmpty()) << "closed without the map action";
}

// ---- Application information --------------------------------------------------------------

TEST_F(MenuCommands, ApplicationInfoShowsTheFreshReportInTheCanvas) {
    registerDocumentsForms();
    // The report writes its file when the command runs it, so the canvas shows the state of that
    // moment and not a file from an earlier call.
    setAppInfoReport([this] { tmp.write("kalvo/appinfo.txt", "Municipality: Town of Kalvo\r\n"); });
    QString shown;
    ui::TestHooks::answerModal([&](QWidget &w) {
        auto &canvas = dynamic_cast<Editor &>(w);
        // The text is taken only from a canvas that is on screen. If it was not shown, the string
        // stays empty and the check below fails.
        if (canvas.isVisible()) shown = canvas.RichTextBox1->Text();
        kalvotest::clickAt(canvas.iContinue);
    });
    ShowApplicationInfo();
    EXPECT_TRUE(shown.startsWith("Municipality: Town of Kalvo")) << shown.toStdString();

    // With neither a report function nor an old file there is nothing to show. Both have to go, as
    // a file left over could still be displayed.
    setAppInfoReport(nullptr);
    QFile::remove(appPath() + "/appinfo.txt");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ShowApplicationInfo();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1) << "a missing report is told, not shown";
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains(appPath() + "/appinfo.txt"));
}

// ---- Database reset -------------------------------------------------------------------------

TEST_F(MenuCommands, OnlyAnAdministratorReachesTheDatabaseReset) {
    // The third column has three states: completed, cancelled, or no dialog at all. The last one
    // goes with the two accounts that are not administrators.
    const struct {
        const char *name;
        bool admin, userOnly;
        std::optional<bool> completes; // the dialog's answer; none: not shown
    } rows[] = {
        {"administrator, completed", true, false, true},
        {"administrator, cancelled", true, false, false},
        {"inspector", false, false, std::nullopt},
        {"user", false, true, std::nullopt},
    };
    for (const auto &r : rows) {
        ui::TestHooks::reset();
        gIsAdmin = r.admin;
        gIsUserOnly = r.userOnly;
        gCancelled = false;
        if (r.completes)
            ui::TestHooks::answerModal([&](QWidget &w) {
                // Plays the dialog's part: it reports through gCancelled whether the reset was
                // done, so completed means false, and then unloads itself to end the modal call.
                gCancelled = !*r.completes;
                ui::Forms::unload(&w);
            });
        // A message is expected after a completed reset and after a refusal. A cancelled reset
        // says nothing, so no answer is queued for it.
        if (r.completes.value_or(false) || !r.admin) ui::TestHooks::answerMsgBox(ui::vbOK);
        ResetDatabases();
        const bool shown =
            !ui::TestHooks::asked().isEmpty() && ui::TestHooks::asked()[0].kind == ui::Asked::Modal;
        EXPECT_EQ(shown, r.completes.has_value()) << r.name;
        if (!r.admin) {
            // Refused, and told so.
            ASSERT_EQ(ui::TestHooks::asked().size(), 1) << r.name;
            EXPECT_EQ(ui::TestHooks::asked()[0].title, " Access Denied") << r.name;
            // A refused row has already been checked in full. Its one message is the refusal,
            // which would not fit the comparison below.
            continue;
        }
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), r.completes.value_or(false)
                                                      ? QStringList{"Reset operation completed."}
                                                      : QStringList{})
            << r.name;
    }
}

} // namespace
