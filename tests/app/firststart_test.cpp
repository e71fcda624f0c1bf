// The start of an installation without a usable user file: the first-administrator dialog, the
// installation settings that prepare an installation in advance, a damaged user file, and the
// temporary files an interrupted write left behind.
#include "programfolder.h"

#include "core/settingsstore.h"
#include "corewindows/firstadminfrm.h"
#include "corewindows/menufrm.h"
#include "platform/db/connection.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Looks through what the test hooks recorded for an entry of kind Modal, so a plain message box
// does not count as the dialog.
bool modalAsked() {
    for (const ui::Asked &q : ui::TestHooks::asked())
        if (q.kind == ui::Asked::Modal) return true;
    return false;
}

} // namespace

class FirstStart : public ProgramFolder {
protected:
    // Each test starts with no user file, and one that needs it writes its own.
    void SetUp() override {
        ProgramFolder::SetUp();
        QFile::remove(file("Users.Set"));
    }
    // Must be called before Main, because the dialog runs inside it. The id and password are
    // captured by value, since the answer runs after this function has returned. The cast is to a
    // reference, so a different modal form throws instead of being filled in.
    static void answerDialog(const QString &id, const QString &password) {
        ui::TestHooks::answerModal([id, password](QWidget &form) {
            auto &dialog = dynamic_cast<FirstAdminFrm &>(form);
            dialog.Text1->setText(id);
            dialog.Text2->setText(password);
            dialog.Text3->setText(password);
            dialog.cmdOK->click();
        });
    }
};

TEST_F(FirstStart, WithoutAUserFileTheDialogComesBeforeTheLogin) {
    answerDialog("BOSS", "Start#1");
    // Typed in another case than in the dialog, BOSS against boss and Start#1 against start#1, so
    // the login must accept both regardless of case.
    answerLogin("boss", "start#1");
    Main();
    EXPECT_TRUE(modalAsked());
    EXPECT_TRUE(gLoggedIn);
    EXPECT_TRUE(gIsAdmin);
    ASSERT_TRUE(ui::Forms::loaded<MenuFrm>());
    EXPECT_TRUE(ui::Forms::loaded<MenuFrm>()->isVisible());
    EXPECT_TRUE(QFile::exists(file("Users.Set")));
}

TEST_F(FirstStart, CancelInTheDialogEndsTheProgram) {
    ui::TestHooks::answerModal(
        [](QWidget &form) { dynamic_cast<FirstAdminFrm &>(form).cmdCancel->click(); });
    // The end of the program reaches the test as an exception, which lets it go on to check that
    // no user file was written and the login never opened.
    EXPECT_THROW(Main(), ProgramEnded);
    EXPECT_FALSE(gLoggedIn);
    EXPECT_FALSE(QFile::exists(file("Users.Set")));
    EXPECT_FALSE(ui::Forms::loaded<PswFrm>());
}

TEST_F(FirstStart, TheInstallationSettingTakesPrecedence) {
    WriteSetting("Kalvo", "Settings", kFirstUserPasswordSetting, "Ready#9");
    answerLogin("ADMIN", "Ready#9");
    Main();
    EXPECT_FALSE(modalAsked());
    EXPECT_TRUE(gLoggedIn);
    // The start uses the setting up: once the account exists, the password must no longer be found
    // under the machine's key.
    EXPECT_FALSE(
        sys::Registry::read(sys::Registry::LocalMachine, kSettingsKey, kFirstUserPasswordSetting));
}

TEST_F(FirstStart, AnExistingUserFileIsNeverReplacedByTheDialog) {
    // Writes a valid file and reads its bytes back, so the cases below can restore, halve or empty
    // it. The lambda returns a value, which is why it uses EXPECT and not ASSERT: ASSERT returns
    // without one.
    const QByteArray good = [this] {
        EXPECT_TRUE(WriteUserFile(file("Users.Set"), {user("CHIEF", "secret", "ADMIN")}));
        QFile f(file("Users.Set"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const struct {
        const char *name;
        QByteArray content;
        bool readable;
    } cases[] = {{"readable", good, true},
                 {"cut short", good.left(good.size() / 2), false},
                 {"empty", "", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so windows and recorded questions of the case before must
        // go, or the message count and the dialog check would include them.
        ui::Forms::unloadAll();
        ui::TestHooks::reset();
        {
            // The inner block closes the file, so its content is on disk before Main reads it.
            QFile f(file("Users.Set"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.content);
        }
        if (c.readable) {
            answerLogin("CHIEF", "secret");
            Main();
            EXPECT_TRUE(gLoggedIn);
        } else {
            ui::TestHooks::answerMsgBox(ui::vbOK); // the unreadable user file is named
            answerLogin({}, {}, true);
            EXPECT_THROW(Main(), ProgramEnded);
            // Exactly one message, naming the file: a damaged file is reported and ends the start
            // without offering to make a new administrator.
            ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
            EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains(file("Users.Set")));
        }
        EXPECT_FALSE(modalAsked());
        QFile f(file("Users.Set"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared byte for byte, so even a damaged file must be left as it was found.
        EXPECT_EQ(f.readAll(), c.content);
    }
}

TEST_F(FirstStart, TemporaryFilesOfAnInterruptedWriteAreRemoved) {
    ASSERT_TRUE(WriteUserFile(file("Users.Set"), {user("CHIEF", "secret", "ADMIN")}));
    // Two name shapes, spread over the program, settings and data folders: a file name followed by
    // .kalvo-tmp- and six characters, and a name with a leading dot that ends in twelve
    // hexadecimal digits and .tmp.
    const QStringList leftovers{
        home + "/Kalvo.ini.kalvo-tmp-Ab12Cd", home + "/settings/Device.kalvo-tmp-x1y2z3",
        data + "/vhi.txt.kalvo-tmp-000000", data + "/.db1.mdb.0123456789ab.tmp",
        home + "/.sbl.mdb.fedcba987654.tmp"};
    QDir().mkpath(home + "/settings");
    for (const QString &path : leftovers) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // These must survive. The second has the leading dot and the .tmp ending but no twelve digits,
    // so a clean-up that matched on those two alone would delete it.
    for (const char *name : {"/notes.txt", "/.notes.tmp"}) {
        QFile own(data + name);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    }
    answerLogin("CHIEF", "secret");
    Main();
    for (const QString &path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(data + "/notes.txt"));
    EXPECT_TRUE(QFile::exists(data + "/.notes.tmp"));
}

// A kill during Read from Master: while the master's files were arriving, or after the old
// folder was set aside. The next start puts the old folder back, says so, and makes no empty
// database in its place.
TEST_F(FirstStart, AnInterruptedReadFromMasterIsUndoneAndTold) {
    ASSERT_TRUE(WriteUserFile(file("Users.Set"), {user("CHIEF", "secret", "ADMIN")}));
    const QString staging = home + "/.databases.incoming", kept = home + "/databases.bak-1";
    // The table OWN marks the old database, so it can be told from a newly made one of the same
    // name.
    db::Connection(data + "/db1.mdb").execute("CREATE TABLE OWN (X INTEGER)");
    // A connection left open could block the renaming of the folder below or go on using the moved
    // file.
    db::closeConnectionsTo(data + "/db1.mdb");
    for (const bool setAside : {false, true}) {
        SCOPED_TRACE(setAside ? "old folder set aside" : "files arriving");
        ui::TestHooks::reset();
        QDir().mkpath(staging);
        QFile part(staging + "/db1.mdb");
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("half");
        part.close();
        if (setAside) {
            // The journal names the staging folder on its first line and the set-aside folder on
            // its second. It is written before the rename, so at no moment is the old folder moved
            // without a record of where it went.
            QFile journal(home + "/.databases.replacing");
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
            journal.write((staging + '\n' + kept).toUtf8());
            journal.close();
            ASSERT_TRUE(QDir().rename(data, kept));
        }
        ui::TestHooks::answerMsgBox(ui::vbOK);
        answerLogin("CHIEF", "secret");
        Main();
        ASSERT_FALSE(ui::TestHooks::asked().isEmpty());
        // The first thing asked, so the message about the undone transfer comes ahead of any other
        // question.
        EXPECT_EQ(ui::TestHooks::asked()[0].title, " Read from Master");
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("is as it was before it"));
        for (const QString &prompt : ui::TestHooks::msgBoxPrompts())
            EXPECT_FALSE(prompt.contains("empty database")) << prompt.toStdString();
        EXPECT_FALSE(QFileInfo::exists(staging));
        EXPECT_FALSE(QFileInfo::exists(kept));
        // A count of 1 shows that the old content is back; a file that merely exists would not
        // prove it.
        EXPECT_EQ(db::Connection(data + "/db1.mdb")
                      .scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'OWN'")
                      .toInt(),
                  1);
        // Closed again because the second pass renames the data folder.
        db::closeConnectionsTo(data + "/db1.mdb");
        ui::Forms::unloadAll();
    }
}
