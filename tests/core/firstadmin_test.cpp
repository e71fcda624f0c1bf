// The first-administrator dialog of a new installation: its refusals, the user file it makes,
// and Cancel.
#include "core/settingsstore.h"
#include "corewindows/firstadminfrm.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "usersfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FirstAdmin : public UsersFixture {
protected:
    // Forms::get hands out the loaded dialog or makes one, so a test that wants fresh fields must
    // unload the old dialog before it calls this again.
    FirstAdminFrm &open() {
        FirstAdminFrm &f = ui::Forms::get<FirstAdminFrm>();
        ui::Forms::show(f);
        return f;
    }
};

TEST_F(FirstAdmin, RefusesAnEmptyIdOrPasswordAndTwoEntriesThatDiffer) {
    const struct {
        const char *name;
        QString id, password, again, told;
    } cases[] = {
        {"no user ID", "  ", "Start#1", "Start#1", "Please type a user ID."},
        {"no password", "ADMIN", "", "", "Please type a password for the first administrator."},
        {"blank password", "ADMIN", "   ", "   ",
         "Please type a password for the first administrator."},
        {"entries differ", "ADMIN", "Start#1", "Start#2",
         "The two passwords are not the same. Please type the password twice."},
        {"entries differ in case", "ADMIN", "Start#1", "start#1",
         "The two passwords are not the same. Please type the password twice."},
    };
    // One dialog serves all rows. Each refusal must therefore leave it usable, and the three
    // fields are set again for each row.
    FirstAdminFrm &f = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestHooks::reset();
        f.Text1->setText(c.id);
        f.Text2->setText(c.password);
        f.Text3->setText(c.again);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        // Preset to true, because only an accepted OK may turn it false. A refusal that cleared it
        // would look like success to the caller.
        gCancelled = true;
        f.cmdOK->click();
        ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts()[0], c.told);
        EXPECT_TRUE(f.isVisible()) << "the dialog stays open";
        EXPECT_TRUE(gCancelled);
        EXPECT_FALSE(QFile::exists(usersPath()));
    }
}

TEST_F(FirstAdmin, OkMakesTheUserFileWithOneAdministrator) {
    FirstAdminFrm &f = open();
    EXPECT_EQ(f.Text1->text(), "ADMIN");
    EXPECT_EQ(f.Text2->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.Text3->echoMode(), QLineEdit::Password);
    // The field already holds the proposed ADMIN, so it is emptied first. The name is typed key by
    // key to show that small letters turn into capitals on entry.
    f.Text1->clear();
    QTest::keyClicks(f.Text1, "chief");
    EXPECT_EQ(f.Text1->text(), "CHIEF");
    f.Text2->setText("Start#1");
    f.Text3->setText("Start#1");
    f.cmdOK->click();

    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(ui::Forms::loaded<FirstAdminFrm>(), nullptr);
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    ASSERT_TRUE(QFile::exists(usersPath()));
    // In Qt's permission flags the two low hex digits belong to group and others, so the mask
    // 0x0077 picks out their read, write and execute bits and ignores the owner's.
    EXPECT_EQ(QFileInfo(usersPath()).permissions() & 0x0077, 0) << "group or others may read";
    const QByteArray bytes = folder.read("Users.Set");
    // Comparing in capitals also catches a password that was written in another case.
    EXPECT_FALSE(bytes.toUpper().contains("START#1"));
    QList<UserRow> rows;
    // Starts as false, so the rows count only when the reader itself reports that it read the file
    // completely.
    bool whole = false;
    ReadUserFile(usersPath(), rows, false, &whole);
    ASSERT_TRUE(whole);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(UnscrambleUserText(rows[0].id), "CHIEF");
    EXPECT_EQ(UnscrambleUserText(rows[0].rights), "ADMIN");
    EXPECT_TRUE(IsHashedPasswordItem(rows[0].password));
    // A stored password matches in any case, though the dialog refuses two entries that differ in
    // case: "Start#1" and "start#1" fail there, yet either one opens the account.
    EXPECT_TRUE(PasswordItemMatches(rows[0].password, "start#1"));
    // The table of this run holds the account, so the login follows at once.
    CheckLogin("chief", "Start#1");
    EXPECT_TRUE(gLoggedIn);
}

TEST_F(FirstAdmin, TheIdOfTheInstallationSettingIsProposed) {
    WriteSetting("Kalvo", "Settings", kFirstUserIdSetting, "boss");
    EXPECT_EQ(open().Text1->text(), "BOSS");
}

TEST_F(FirstAdmin, CancelAndTheCloseBoxMakeNoFile) {
    for (const bool closeBox : {false, true}) {
        FirstAdminFrm &f = open();
        f.Text2->setText("Start#1");
        f.Text3->setText("Start#1");
        // Preset to false, so that both ways out must set it to true themselves. Filled password
        // fields show that leaving the dialog discards a complete entry as well.
        gCancelled = false;
        if (closeBox)
            f.close();
        else
            f.cmdCancel->click();
        EXPECT_TRUE(gCancelled) << closeBox;
        EXPECT_FALSE(QFile::exists(usersPath())) << closeBox;
        ui::Forms::unload<FirstAdminFrm>();
    }
}

// The cancelled dialog leaves ADMIN in the store. The second one creates CHIEF, and its OK must
// replace the stored proposal, or the setting would name an account that is not in the user file.
TEST_F(FirstAdmin, AfterACancelledStartTheStoreNamesTheAccountMadeAndNoPassword) {
    FirstAdminFrm &cancelled = open(); // proposes ADMIN, which reading the setting stores
    cancelled.cmdCancel->click();
    ui::Forms::unload<FirstAdminFrm>();
    FirstAdminFrm &f = open();
    f.Text1->setText("CHIEF");
    f.Text2->setText("Start#1");
    f.Text3->setText("Start#1");
    f.cmdOK->click();
    ASSERT_TRUE(QFile::exists(usersPath()));
    auto stored = [](const QString &name) {
        const auto v = sys::Registry::read(sys::Registry::LocalMachine, kSettingsKey, name);
        return v ? v->text : QStringLiteral("<none>");
    };
    EXPECT_EQ(stored(kFirstUserIdSetting), "CHIEF");
    EXPECT_EQ(stored(kFirstUserPasswordSetting), "<none>");
    EXPECT_EQ(InitialUserID(), "CHIEF"); // the account user management keeps
}

} // namespace
