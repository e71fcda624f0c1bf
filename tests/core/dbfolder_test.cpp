// The database folder check, the forms folder rule, the location dialog and the change log.
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/changelog.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "corewindows/dbfolder.h"
#include "corewindows/nodbfound.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Paths, connection strings and hooks are globals shared by all tests in the process. Each test
// therefore starts with them reset and with its own temporary folder as the program's folder, and
// clears the path and the end hook afterwards.
struct DbFolder : ::testing::Test {
    kalvotest::TempFolder tmp;
    void SetUp() override {
        ResetGlobals();
        setAppPath(tmp.path());
    }
    void TearDown() override {
        setAppPath({});
        setEndProgramHook(nullptr);
    }
};

TEST_F(DbFolder, EmptyFolderFallsBackToTheProgramsDatabases) {
    QDir().mkpath(tmp.file("empty"));
    gDataPathIni = gDataPath = tmp.file("empty");
    gFormsPath = "/from/preferences";
    // Answers are queued before the call, because the message box opens and has to be answered
    // while ValidateDatabaseFolder is still running.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ValidateDatabaseFolder();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith("One or more database pointed"));
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains(
        "necessary.\r\n\r\nYou should set your database location"));
    EXPECT_EQ(gDataPath, tmp.path() + "/databases");
    EXPECT_EQ(gFormsPath, tmp.path() + "/forms");
    for (const char *name : kCoreDatabases)
        EXPECT_TRUE(QFile::exists(tmp.file(QString("databases/") + name))) << name;
    EXPECT_FALSE(QFile::exists(tmp.file("databases/db8.mdb"))) << "only the core databases";
    db::Recordset rs;
    // Opening a table shows that the new file is a working database and not just a file with the
    // right name.
    rs.Open("Select * from BLDGPERM",
            db::Connection::connectionStringFor(tmp.file("databases/db1.mdb")));
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(gSBLVersion, 13);
}

TEST_F(DbFolder, AProgramFolderLaidOutOnFirstStartNeedsNoNotice) {
    const QString home = tmp.file("fresh");
    // The layout already contains the databases, so the check finds nothing missing. No answer is
    // queued because no message is expected.
    ASSERT_TRUE(prepareAppFolder(home));
    setAppPath(home);
    QString ini = home + "/Kalvo.ini";
    ReadIniFile(ini);
    ValidateDatabaseFolder();
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());
    EXPECT_EQ(gDataPath, home + "/databases");
}

TEST_F(DbFolder, NewInstallationStartsWithEmptyDatabases) {
    QString ini = appPath() + "/Kalvo.ini";
    ReadIniFile(ini);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // On the first start nothing exists yet: one message appears, and the databases are made both
    // in wrk and in databases.
    ValidateDatabaseFolder();
    EXPECT_EQ(gDataPath, tmp.path() + "/databases");
    EXPECT_TRUE(QFile::exists(tmp.file("wrk/db1.mdb")));
    EXPECT_TRUE(QFile::exists(tmp.file("wrk/sbl18.mdb")));
    EXPECT_EQ(gPermitNB, "-1");
    // The second start finds everything in place.
    ini = appPath() + "/Kalvo.ini";
    ReadIniFile(ini);
    ValidateDatabaseFolder();
    // Still the one message of the first start, so the second start raised none.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(tmp.read("databases/pnb.txt"), "-1\r\n");
    db::Recordset rs;
    rs.Open("Select * from SBL", db::Connection::connectionStringFor(gDataPath + "/sbl.mdb"));
    EXPECT_EQ(rs.Fields().Count(), 13);
}

TEST_F(DbFolder, CompleteFolderChangesNothing) {
    ui::TestHooks::answerMsgBox(ui::vbOK);
    gDataPathIni = tmp.file("nowhere");
    // Used here only to get a complete set of databases, which is then renamed to data and serves
    // as the folder under test.
    ValidateDatabaseFolder(); // lays out databases/
    const QString data = tmp.file("data");
    QDir().rename(tmp.file("databases"), data);
    // The version is read from this file: 18 has to replace the 13 of a newly made set.
    tmp.write("data/sblversion.txt", "18\r\n");
    gDataPathIni = gDataPath = data;
    gFormsPath = "/from/preferences";
    ValidateDatabaseFolder();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1) << "no second message";
    EXPECT_EQ(gDataPath, data);
    EXPECT_EQ(gFormsPath, "/from/preferences");
    EXPECT_EQ(gSBLVersion, 18);
    // With a single database gone, the folder is completed in place, but the forms path from the
    // preferences is given up for the program's own forms folder.
    QFile::remove(tmp.file("data/db5.mdb"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ValidateDatabaseFolder();
    EXPECT_TRUE(QFile::exists(tmp.file("data/db5.mdb"))) << "a gap is filled from wrk";
    EXPECT_EQ(gFormsPath, tmp.path() + "/forms");
}

// The part before the last separator, of either kind, gets "/forms" added: "D:\city\data" becomes
// "D:\city/forms", with mixed separators. If nothing stands before the separator, or there is
// none, the program's own forms folder is used.
TEST_F(DbFolder, FormsFolderRule) {
    struct Case {
        const char *name;
        QString folder;
        QString forms;
    } cases[] = {
        {"parent's forms", "/srv/city/data", "/srv/city/forms"},
        {"Windows path", "D:\\city\\data", "D:\\city/forms"},
        {"drive root", "D:\\data", "D:/forms"},
        {"no separator", "data", tmp.path() + "/forms"},
        {"only a leading separator", "\\data", tmp.path() + "/forms"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(FormsFolderFor(k.folder), k.forms) << k.name;
}

// Thrown by the end hook in place of ending the process, so a test can see that the program would
// have stopped.
struct ProgramEnded {};

TEST_F(DbFolder, LocationDialogPointsTheActiveModuleOnly) {
    const QString picked = tmp.write("moved/db1.mdb", "x");
    // Module 1 is active, so only entry 1 of the connection strings may change. The text in entry
    // 8 is there to show that another module's entry is left alone.
    gModule = 1;
    gConnStr[8] = "zoning";
    gDbFile = tmp.file("data/db1.mdb");
    ui::TestHooks::answerOpenFile(picked);
    // The handler runs while the dialog is open, so it and the file answer must both be set before
    // showModal.
    ui::TestHooks::answerModal([](QWidget &w) { static_cast<noDbfound &>(w).Command1_Click(); });
    ui::Forms::showModal(ui::Forms::get<noDbfound>());
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gDbFile, picked);
    EXPECT_EQ(gDataPath, tmp.file("moved"));
    EXPECT_EQ(gFormsPath, tmp.path() + "/forms");
    EXPECT_EQ(gConnStr[1], "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + picked + ";");
    EXPECT_EQ(gConnStr[8], "zoning");

    ui::TestHooks::cancelOpenFile();
    ui::TestHooks::answerModal([](QWidget &w) { static_cast<noDbfound &>(w).Command1_Click(); });
    ui::Forms::showModal(ui::Forms::get<noDbfound>());
    EXPECT_TRUE(gCancelled);

    // The step before left this true, so it must be cleared for the next check to prove anything.
    gCancelled = false;
    ui::TestHooks::answerModal([](QWidget &w) { static_cast<QDialog &>(w).reject(); });
    ui::Forms::showModal(ui::Forms::get<noDbfound>());
    EXPECT_TRUE(gCancelled) << "the close box answers Cancel";

    setEndProgramHook([] { throw ProgramEnded(); });
    bool ended = false;
    // The exception is caught inside the handler so that it does not travel through Qt's event
    // loop. The dialog is still open at that point, and reject closes it so that showModal can
    // return.
    ui::TestHooks::answerModal([&](QWidget &w) {
        try {
            static_cast<noDbfound &>(w).Command3_Click();
        } catch (const ProgramEnded &) {
            ended = true;
            static_cast<QDialog &>(w).reject();
        }
    });
    ui::Forms::showModal(ui::Forms::get<noDbfound>());
    EXPECT_TRUE(ended);
}

// The base SetUp must run first, since it resets the globals that are set here. The master flag is
// off because a master writes no log.
struct ChangeLog : DbFolder {
    QString data = tmp.file("data");
    void SetUp() override {
        DbFolder::SetUp();
        QDir().mkpath(data);
        gDataPath = data;
        gIsMaster = false;
    }
    // Each line ends with a line break, so the split gives one empty string more than there are
    // lines.
    QStringList lines() { return QString(tmp.read("data/changed.txt")).split("\r\n"); }
};

TEST_F(ChangeLog, MasterLogsNothing) {
    gIsMaster = true;
    QString code = "1", field = "PERMIT", key = "12-345";
    LogChange(code, field, key);
    EXPECT_FALSE(QFile::exists(tmp.file("data/changed.txt")));
    EXPECT_FALSE(QFile::exists(tmp.file("homebound.txt")));
}

// Columns follow print zones of 14: the field starts at offset 14, the key at 28 and the date at
// the next free zone. A key of 25 ends at 53, so the date goes to offset 56, column 57. A key of
// 30 ends at 58, past that zone's start, so the date moves to 70, column 71. A field of exactly 14
// fills its zone, and the key still begins at 28.
TEST_F(ChangeLog, LineLayoutInPrintZones) {
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Case {
        const char *name;
        QString code, field, key;
        int dateColumn; // 1-based
    } cases[] = {
        {"permit", "1", "PERMIT", "12-345" + QString(19, ' '), 57},
        {"key of 30 characters", "8", "ZNPERMIT", QString(30, 'K'), 71},
        {"key column reaching a zone end", "12", "ABCDEFGHIJKLMN", QString(25, 'X'), 57},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const QString line = ChangeLogLine(k.code, k.field, k.key, when);
        EXPECT_TRUE(line.startsWith(k.code.trimmed() + " "));
        EXPECT_EQ(line.mid(14, k.field.size()), k.field);
        EXPECT_EQ(line.mid(28, k.key.size()), k.key);
        // Month, day and hour have no leading zeros and the clock has 12 hours, so 14:07:09
        // becomes 2:07:09 PM.
        EXPECT_EQ(line.mid(k.dateColumn - 1), "3/5/2024 2:07:09 PM");
    }
}

TEST_F(ChangeLog, EachSaveAppendsALineAndStampsHomebound) {
    QString code = "1", field = "PERMIT", key = "12-345";
    EXPECT_TRUE(LogChange(code, field, key));
    // LogChange pads the caller's own variable to 25 characters, here 6 + 19. That is why the
    // second call uses a fresh variable with the short key.
    EXPECT_EQ(key, "12-345" + QString(19, ' ')) << "padded in place";
    QString again = "12-345";
    LogChange(code, field, again);
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 3); // two lines and the last line end
    EXPECT_TRUE(l[0].startsWith("1             PERMIT        12-345                   "));
    EXPECT_NE(l[0].at(56), ' ') << "the date and time begin at column 57";
    EXPECT_FALSE(tmp.read("homebound.txt").isEmpty());
}

TEST_F(ChangeLog, UnwritableLogTellsTheUser) {
    // The parent folders do not exist, so the log file cannot be created.
    gDataPath = tmp.file("missing/folder");
    QString code = "1", field = "PERMIT", key = "12-345";
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // The false result is about the log alone; the message tells the user that the record itself
    // was saved.
    EXPECT_FALSE(LogChange(code, field, key));
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith("The record was saved"));
}

} // namespace
