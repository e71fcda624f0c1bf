// The user file: scramble, password items, reading and writing Users.Set, the first account and
// the login check.
#include "core/apppath.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "core/userfile.h"
#include "platform/sys/durablefile.h"
#include "platform/sys/registry.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "usersfixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class UserFileTest : public UsersFixture {
protected:
    // Looks straight into the registry, whatever gSettingsInFiles says. Tests that keep settings
    // in files therefore check the file under settings/ as well.
    static std::optional<sys::Registry::Value> stored(const QString &name) {
        return sys::Registry::read(sys::Registry::LocalMachine, kSettingsKey, name);
    }
};

// Scrambles the ID and the rights but takes the password as a finished item, either hashed or in
// the old scrambled form.
UserRow row(const QString &id, const QString &password, const QString &rights) {
    return {ScrambleUserText(id), password, ScrambleUserText(rights)};
}

// An item as earlier versions wrote it: the scrambled password.
QString legacyItem(const QString &password) {
    return ScrambleUserText(password);
}

TEST(Scramble, UndoesItselfAndKeepsSeparatorsOut) {
    for (const QString &text : {QStringLiteral("ADMIN"), QStringLiteral("INSPECTOR"),
                                QStringLiteral("J.SMITH-2"), QStringLiteral(" ,\"~!@#$%^&*()")}) {
        const QString scrambled = ScrambleUserText(text);
        EXPECT_EQ(UnscrambleUserText(scrambled), text);
        EXPECT_NE(scrambled, text);
        // The range 0xA0 to 0xFF leaves out the comma, the quote and the line ends, so a scrambled
        // item can't break up the comma-separated row it is written to.
        for (const QChar c : scrambled) {
            EXPECT_GE(c.unicode(), 0xA0) << qPrintable(text);
            EXPECT_LE(c.unicode(), 0xFF) << qPrintable(text);
        }
    }
}

TEST(PasswordItem, SaltedHashOfTheUpperCasedPassword) {
    const QString item = HashPassword(QStringLiteral("Secret1"));
    EXPECT_TRUE(IsHashedPasswordItem(item));
    EXPECT_TRUE(item.startsWith(QStringLiteral("$pbkdf2-sha256$")));
    // The item goes into a comma-separated line as it is, so it must hold no separator, quote or
    // line end.
    for (const QChar c : {QChar(','), QChar('"'), QChar('\r'), QChar('\n')})
        EXPECT_FALSE(item.contains(c));
    EXPECT_FALSE(item.contains(QStringLiteral("SECRET1"), Qt::CaseInsensitive));
    // Because of the salt, two items for one password differ. Compare a password through
    // PasswordItemMatches, never by hashing again and comparing items.
    EXPECT_NE(HashPassword(QStringLiteral("Secret1")), item); // a new salt each time

    EXPECT_TRUE(PasswordItemMatches(item, QStringLiteral("secret1")));
    EXPECT_TRUE(PasswordItemMatches(item, QStringLiteral("SECRET1")));
    EXPECT_FALSE(PasswordItemMatches(item, QStringLiteral("secret2")));
    EXPECT_FALSE(PasswordItemMatches(item, QString()));
    // The prefix alone marks an item as hashed; what follows may still be malformed, and then it
    // must match nothing.
    EXPECT_FALSE(PasswordItemMatches(QStringLiteral("$pbkdf2-sha256$x$y"), QStringLiteral("x")));
}

// An item without the hash prefix is taken as the old form. The whole password is compared, so one
// letter more is refused.
TEST(PasswordItem, LegacyItemMatchesWithoutRegardToCase) {
    const QString item = legacyItem(QStringLiteral("Tiger"));
    EXPECT_FALSE(IsHashedPasswordItem(item));
    EXPECT_TRUE(PasswordItemMatches(item, QStringLiteral("TIGER")));
    EXPECT_FALSE(PasswordItemMatches(item, QStringLiteral("TIGERS")));
}

TEST_F(UserFileTest, WritesOwnerOnlyAndReadsBack) {
    const QList<UserRow> rows{row("ADMIN", HashPassword("a1"), "ADMIN"),
                              row("CLERK", HashPassword("c1"), "USER")};
    ASSERT_TRUE(WriteUserFile(usersPath(), rows));
    // Qt reports the owner's rights and those of the current user separately, so a file only its
    // owner can read and write shows all four flags here.
    EXPECT_EQ(QFileInfo(usersPath()).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
    const QByteArray bytes = folder.read(QStringLiteral("Users.Set"));
    // The first line holds the number of rows and each row has its own line, so two users make
    // three line ends.
    EXPECT_TRUE(bytes.startsWith("2\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 3);

    QList<UserRow> back;
    ASSERT_TRUE(ReadUserFile(usersPath(), back, false));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(UnscrambleUserText(back[1].id), "CLERK");
    EXPECT_EQ(UnscrambleUserText(back[1].rights), "USER");
    // An item already hashed is written unchanged. Hashing it again would lock the user out, as
    // the plain password is not known here.
    EXPECT_EQ(back[1].password, rows[1].password);
}

// WriteUserFile turns old items into hashes on the way out, so any save upgrades the whole file
// while the same passwords go on matching.
TEST_F(UserFileTest, LegacyItemsAreHashedWhenWritten) {
    ASSERT_TRUE(WriteUserFile(usersPath(), {row("OLD", legacyItem("pass"), "USER")}));
    QList<UserRow> back;
    ASSERT_TRUE(ReadUserFile(usersPath(), back, false));
    ASSERT_EQ(back.size(), 1);
    EXPECT_TRUE(IsHashedPasswordItem(back[0].password));
    EXPECT_TRUE(PasswordItemMatches(back[0].password, "PASS"));
}

TEST_F(UserFileTest, DamagedOrShortFilesKeepTheGoodRows) {
    const QString a = ScrambleUserText("A"), r = ScrambleUserText("USER");
    struct Case {
        const char *name;
        QString content;
        bool untilEnd;
        int rows;
    } cases[] = {
        {"count above the rows", " 3\r\n" + a + ",x," + r + "\r\n", false, 1},
        {"damaged second row", "2\n" + a + ",x," + r + "\n" + a + ",x\n", false, 1},
        {"count below the rows", "1\r" + a + ",x," + r + "\r" + a + ",y," + r + "\r", false, 1},
        {"until the end", "1\r\n" + a + ",x," + r + "\r\n" + a + ",y," + r + "\r\n", true, 2},
        {"no count", "", false, 0},
    };
    for (const Case &c : cases) {
        folder.write(QStringLiteral("Users.Set"), c.content.toUtf8());
        QList<UserRow> rows;
        ReadUserFile(usersPath(), rows, c.untilEnd);
        EXPECT_EQ(rows.size(), c.rows) << c.name;
    }
}

TEST_F(UserFileTest, FailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(WriteUserFile(usersPath(), {row("ADMIN", HashPassword("a1"), "ADMIN")}));
    const QByteArray before = folder.read(QStringLiteral("Users.Set"));

    QString error;
    // Starts as true, so that the false checked below can only come from the call.
    bool written = true;
    {
        // A file-size limit below the new file's size makes the write fail part way.
        FileSizeLimit limit(20);
        ASSERT_TRUE(limit.ok());
        written = WriteUserFile(
            usersPath(),
            {row("ADMIN", HashPassword("a1"), "ADMIN"), row("B", HashPassword("b"), "USER")},
            &error);
    }

    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    // A write that breaks off must not touch the file already there, or a full disk would cost
    // every account.
    EXPECT_EQ(folder.read(QStringLiteral("Users.Set")), before);
}

// The path comes back in the spelling found on disk, so a file named in lower case is used and no
// second one appears beside it.
TEST_F(UserFileTest, FileNameFoundWithoutRegardToCase) {
    folder.write(QStringLiteral("users.set"), "0\r\n");
    EXPECT_EQ(UserFilePath(), folder.file(QStringLiteral("users.set")));
}

TEST_F(UserFileTest, ExistingFileIsReadAndNeverRewritten) {
    ASSERT_TRUE(WriteUserFile(usersPath(), {row("ADMIN", HashPassword("a1"), "ADMIN"),
                                            row("OLD", legacyItem("pw"), "USER")}));
    // Put an old item back in place as an earlier version would have left it.
    QByteArray bytes = folder.read(QStringLiteral("Users.Set"));
    // WriteUserFile has just hashed the old item, so its line is rebuilt by hand. Splitting at the
    // line feed leaves the carriage return on each piece, which is why only "\n" is added back and
    // the new line brings its own "\r".
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray legacyLine =
        (ScrambleUserText("OLD") + "," + legacyItem("pw") + "," + ScrambleUserText("USER") + "\r")
            .toUtf8();
    bytes = lines[0] + "\n" + lines[1] + "\n" + legacyLine + "\n";
    folder.write(QStringLiteral("Users.Set"), bytes);
    // A first-account password left in the settings is not used, and does not stay in the clear.
    WriteSetting("Kalvo", "Settings", kFirstUserPasswordSetting, "Start#1");

    EXPECT_TRUE(LoadUserFile());
    EXPECT_FALSE(stored(kFirstUserPasswordSetting));
    EXPECT_EQ(gUserCount, 2);
    // gUsers counts rows and columns from 1: column 1 is the ID, 2 the password item, 3 the
    // rights.
    EXPECT_EQ(UnscrambleUserText(gUsers[2][1]), "OLD");
    EXPECT_FALSE(IsHashedPasswordItem(gUsers[2][2]));
    // Loading alone must not save: the old item stays unhashed in the table and in the file until
    // something calls WriteUserFile.
    EXPECT_EQ(folder.read(QStringLiteral("Users.Set")), bytes);
}

// Without a file and without a first password there is nothing to build an account from. Looking
// for the setting must not create it either.
TEST_F(UserFileTest, NoFileAndNoFirstPasswordMakesNoFile) {
    EXPECT_FALSE(LoadUserFile());
    EXPECT_EQ(gUserCount, 0);
    EXPECT_FALSE(QFile::exists(usersPath()));
    EXPECT_FALSE(stored(kFirstUserPasswordSetting));
}

TEST_F(UserFileTest, FirstStartMakesTheFirstAccountFromItsSettings) {
    for (const bool inFiles : {false, true}) {
        // The first pass leaves a user file behind, and an existing file wins over the settings,
        // so the second pass has to start without it.
        QFile::remove(usersPath());
        // Set before the two writes, because it decides which store WriteSetting uses.
        gSettingsInFiles = inFiles;
        WriteSetting("Kalvo", "Settings", kFirstUserIdSetting, "chief");
        WriteSetting("Kalvo", "Settings", kFirstUserPasswordSetting, "Start#1");

        ASSERT_TRUE(LoadUserFile()) << inFiles;
        ASSERT_EQ(gUserCount, 1);
        // The account's ID is upper-cased, while the setting keeps it as typed, as InitialUserID
        // shows below.
        EXPECT_EQ(UnscrambleUserText(gUsers[1][1]), "CHIEF");
        EXPECT_EQ(UnscrambleUserText(gUsers[1][3]), "ADMIN");
        EXPECT_TRUE(IsHashedPasswordItem(gUsers[1][2]));
        // 0x0077 covers Qt's permission bits for group and others; the owner's bits lie above it.
        EXPECT_EQ(QFileInfo(usersPath()).permissions() & 0x0077, 0) << "group or others may read";
        EXPECT_FALSE(folder.read("Users.Set").contains("Start#1"));

        // The plain password is gone from the store; the ID stays for the login help.
        EXPECT_FALSE(stored(kFirstUserPasswordSetting));
        EXPECT_FALSE(QFile::exists(folder.file("settings/" + kFirstUserPasswordSetting)));
        EXPECT_EQ(InitialUserID(), "chief");

        gLoggedIn = false;
        CheckLogin("Chief", "start#1");
        EXPECT_TRUE(gLoggedIn);
        EXPECT_EQ(gUserRights, "ADMIN");
    }
}

// Damaged user files: empty, cut short in a row, fewer rows than the count, an unusable password
// item, garbage.
struct DamagedFile {
    const char *name;
    QByteArray content;
};
// In the iteration case the salt and the key have ordinary lengths, so only the count makes the
// item unusable. The garbage starts with a zero byte, so its length is given; taken as a plain C
// string it would be empty.
QList<DamagedFile> damagedFiles() {
    const QByteArray a = ScrambleUserText("A").toUtf8() + ",x," + ScrambleUserText("USER").toUtf8();
    return {{"empty", ""},
            {"cut in a row", "2\r\n" + a + "\r\n" + a.left(3)},
            {"fewer rows than counted", "3\r\n" + a + "\r\n"},
            {"no user", "0\r\n"},
            // An iteration count far beyond what this program writes would stall each login.
            {"absurd iteration count",
             "1\r\n" + ScrambleUserText("A").toUtf8() + ",$pbkdf2-sha256$10000000$" +
                 QByteArray(16, 's').toBase64() + "$" + QByteArray(32, 'k').toBase64() + "," +
                 ScrambleUserText("ADMIN").toUtf8() + "\r\n"},
            {"garbage", QByteArray("\x00\xff\x13PK\x03\x04 binary", 15)}};
}

TEST_F(UserFileTest, UnreadableFileIsNamedAndLeftAloneWithoutTheFirstAccountSetting) {
    for (const DamagedFile &d : damagedFiles()) {
        SCOPED_TRACE(d.name);
        // Clears the prompts of the case before, so that the count of one below belongs to this
        // file alone.
        ui::TestHooks::reset();
        folder.write("Users.Set", d.content);
        // The answer has to be waiting before the load, which shows its box in the middle of the
        // call.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        LoadUserFile();
        ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
        const QString told = ui::TestHooks::msgBoxPrompts()[0];
        EXPECT_TRUE(told.contains(usersPath())) << told.toStdString();
        // The message names the setting that would create a new first account, since without it
        // the damaged file is neither moved nor replaced.
        EXPECT_TRUE(told.contains(kFirstUserPasswordSetting));
        EXPECT_EQ(folder.read("Users.Set"), d.content);
        EXPECT_FALSE(QFile::exists(usersPath() + ".bak"));
        EXPECT_FALSE(stored(kFirstUserPasswordSetting)) << "no blank setting left behind";
    }
}

TEST_F(UserFileTest, UnreadableFileIsKeptAndReplacedWhenTheFirstAccountIsSet) {
    for (const bool inFiles : {false, true}) {
        for (const DamagedFile &d : damagedFiles()) {
            SCOPED_TRACE(std::string(d.name) + (inFiles ? " (settings files)" : " (registry)"));
            ui::TestHooks::reset();
            // Removes the copy from the pass before, so the .bak checked below was made by this
            // load.
            QFile::remove(usersPath() + ".bak");
            gSettingsInFiles = inFiles;
            folder.write("Users.Set", d.content);
            WriteSetting("Kalvo", "Settings", kFirstUserIdSetting, "chief");
            // Needed on each pass, because a successful load deletes the password from its store.
            WriteSetting("Kalvo", "Settings", kFirstUserPasswordSetting, "Start#1");
            ui::TestHooks::answerMsgBox(ui::vbOK);

            EXPECT_TRUE(LoadUserFile());
            ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
            EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains(usersPath()));
            EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains(usersPath() + ".bak"));
            EXPECT_EQ(folder.read("Users.Set.bak"), d.content);
            EXPECT_EQ(QFileInfo(usersPath() + ".bak").permissions() & 0x0077, 0);
            EXPECT_FALSE(folder.read("Users.Set").contains("Start#1"));
            EXPECT_FALSE(stored(kFirstUserPasswordSetting));
            EXPECT_FALSE(QFile::exists(folder.file("settings/" + kFirstUserPasswordSetting)));

            // The new file is whole and logs the first account in.
            QList<UserRow> rows;
            // The last argument reports whether the file was complete, which the number of rows
            // alone can't tell.
            bool whole = false;
            ReadUserFile(usersPath(), rows, false, &whole);
            EXPECT_TRUE(whole);
            gLoggedIn = false;
            CheckLogin("CHIEF", "start#1");
            EXPECT_TRUE(gLoggedIn);
            EXPECT_EQ(gUserRights, "ADMIN");
        }
    }
}

TEST_F(UserFileTest, FirstAccountThatCannotBeWrittenLogsInThisRunAndKeepsTheSetting) {
    WriteSetting("Kalvo", "Settings", kFirstUserPasswordSetting, "Start#1");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // With no free space reported the write fails, yet the load returns true, because the account
    // exists in memory.
    sys::setFreeDiskBytesForTests(0);
    EXPECT_TRUE(LoadUserFile());
    // Put back before the first ASSERT, which could leave the test early and pass the zero on to
    // later tests.
    sys::setFreeDiskBytesForTests(std::nullopt);
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains(usersPath()));
    EXPECT_FALSE(QFile::exists(usersPath()));
    // The setting is deleted only after the file is written; until then it is the one lasting
    // record of the first account.
    EXPECT_TRUE(stored(kFirstUserPasswordSetting));
    CheckLogin("ADMIN", "Start#1");
    EXPECT_TRUE(gLoggedIn);
}

// The search ends at the first row with the ID, so the password of the second CLERK is refused. A
// wrong password still sets gUserRights to that row's rights and leaves gUserIndex at 0, so
// gLoggedIn alone tells whether someone is in.
TEST_F(UserFileTest, CheckLoginCases) {
    SetUserTable({row("CLERK", HashPassword("good"), "USER"),
                  row("OLDIE", legacyItem("Legacy"), "INSPECTOR"),
                  row("CLERK", HashPassword("second"), "ADMIN")});
    struct Case {
        const char *name;
        QString id, password;
        bool loggedIn;
        QString rights;
        int index;
    } cases[] = {
        {"good password", "clerk", "GOOD", true, "USER", 1},
        {"wrong password", "CLERK", "bad", false, "USER", 0},
        {"legacy password", "oldie", "legacy", true, "INSPECTOR", 2},
        {"only the first of two rows counts", "CLERK", "second", false, "USER", 0},
        {"unknown user", "NOBODY", "good", false, "", 0},
    };
    for (const Case &c : cases) {
        // Reset for each case, so that a value left by the case before can't pass for a result.
        gLoggedIn = false;
        gUserRights.clear();
        gUserIndex = 0;
        CheckLogin(c.id, c.password);
        EXPECT_EQ(gLoggedIn, c.loggedIn) << c.name;
        EXPECT_EQ(gUserRights, c.rights) << c.name;
        EXPECT_EQ(gUserIndex, c.index) << c.name;
    }
}

} // namespace
