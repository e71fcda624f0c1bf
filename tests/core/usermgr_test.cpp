// User management: the list and the file, adding, editing, removing, in-place ID changes, the
// own password change, and a failed save.
#include "core/settingsstore.h"
#include "corewindows/newfrm.h"
#include "corewindows/useredit.h"
#include "corewindows/usermgr.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "usersfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class UserManagement : public UsersFixture {
protected:
    // The base fixture comes first, as the settings and files below build on it. CHIEF is both row
    // 1 and the first account in the settings, and the globals make it the logged-in
    // administrator. OLDIE has an old-form password, to show when items get hashed.
    void SetUp() override {
        UsersFixture::SetUp();
        WriteSetting("Kalvo", "Settings", kFirstUserIdSetting, "CHIEF");
        writeUsers({user("CHIEF", "boss", "ADMIN"), user("CLERK", "desk", "USER"),
                    oldUser("OLDIE", "legacy", "INSPECTOR")});
        gIsAdmin = true;
        gUserRights = "ADMIN";
        gUserIndex = 1;
    }

    // Returns the open form or makes a new one, which loads the user file. Tests that change the
    // file must do so before their first call.
    UserMgr &manager() { return ui::Forms::get<UserMgr>(); }
    QString cell(int row, int column) {
        // Rows count from 1, as in gUsers, while Qt's list counts from 0; columns stay at 0.
        return manager().ListView1->topLevelItem(row - 1)->text(column);
    }
    void select(int row) {
        QTreeWidget *list = manager().ListView1;
        QTreeWidgetItem *item = list->topLevelItem(row - 1);
        list->setCurrentItem(item);
        // Setting the current item in code doesn't send Qt's click signal, so it is sent by hand
        // for the form to react to the choice.
        emit list->itemClicked(item, 0);
    }
    // Adds a user through NewFrm, typing as a user would.
    void addThroughDialog(const QString &name, const QString &password,
                          const QString &rights = "INSPECTOR") {
        // Queued before the button is clicked, because that click returns only once the dialog has
        // closed. The cast to a reference throws if some other form opens.
        ui::TestHooks::answerModal([=](QWidget &w) {
            auto &d = dynamic_cast<NewFrm &>(w);
            EXPECT_EQ(d.Text2->echoMode(), QLineEdit::Password);
            QTest::keyClicks(d.Text1, name);
            QTest::keyClicks(d.Text2, password);
            d.Combo1->setCurrentText(rights);
            d.Command1->click();
            if (d.isVisible()) d.Command2->click(); // refused: leave through Cancel
        });
        manager().Command1->click();
    }
    QList<UserRow> fileRows() {
        QList<UserRow> rows;
        ReadUserFile(usersPath(), rows, false);
        return rows;
    }
};

TEST_F(UserManagement, LoadShowsUsersWithoutPasswords) {
    // Rows to the end of the file count, whatever line 1 says.
    QByteArray bytes = folder.read("Users.Set");
    // Lowers the count from 3 to 2 while three rows remain; the form must still show all three and
    // set gUserCount to 3.
    bytes.replace(0, 1, "2");
    folder.write("Users.Set", bytes);

    UserMgr &m = manager();
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(gUserCount, 3);
    EXPECT_EQ(cell(2, 0), "CLERK");
    EXPECT_EQ(cell(3, 2), "INSPECTOR");
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(cell(row, 1), kPasswordMask);
    EXPECT_EQ(m.windowTitle(), QString(47, ' ') + "User Management");
}

TEST_F(UserManagement, AddTakesUpperCaseNamesAndRefusesDuplicatesAndEmptyPasswords) {
    addThroughDialog("newbie", "pw1", "USER");
    ASSERT_EQ(manager().rowCount(), 4);
    EXPECT_EQ(cell(4, 0), "NEWBIE");
    EXPECT_EQ(cell(4, 2), "USER");
    EXPECT_EQ(gUserCount, 4);
    EXPECT_EQ(UnscrambleUserText(gUsers[4][1]), "NEWBIE");
    // The new row goes into gUsers at once, with its password as an item, before anything is
    // saved.
    EXPECT_TRUE(PasswordItemMatches(gUsers[4][2], "pw1"));

    struct Row {
        const char *name;
        QString user, password, prompt, title;
    } refused[] = {
        {"same name, other case", "NewBie", "x",
         "A user with that name already exist. Please use a different name.", " Duplicate User"},
        {"no password", "OTHER", "  ",
         "You must assign an initial password for the user to log on.", " Missing user password"},
        {"no name", "", "x", "You must enter a name for the new user.", " Missing user name"},
    };
    for (const Row &r : refused) {
        // The refusal box appears while the dialog is open, so its answer is queued before the
        // dialog starts.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        addThroughDialog(r.user, r.password);
        EXPECT_EQ(manager().rowCount(), 4) << r.name;
        ASSERT_FALSE(ui::TestHooks::asked().isEmpty());
        // The list of boxes grows from case to case, so only the last one belongs to this row.
        const ui::Asked box = ui::TestHooks::asked().last();
        EXPECT_EQ(box.prompt, r.prompt) << r.name;
        EXPECT_EQ(box.title, r.title) << r.name;
        // 0x70 picks the icon out of the button flags.
        EXPECT_EQ(box.buttons & 0x70, ui::vbExclamation) << r.name;
    }
}

TEST_F(UserManagement, AddStopsAtTwentyAndRemoveReopensIt) {
    QList<UserRow> rows;
    rows << user("CHIEF", "boss", "ADMIN");
    // CHIEF and U2 to U19 make 19 users, one below the limit, so the next one added is the
    // twentieth and turns the Add button off.
    for (int i = 2; i <= 19; ++i)
        rows << UserRow{ScrambleUserText(QString("U%1").arg(i)), "x", ScrambleUserText("USER")};
    writeUsers(rows);
    addThroughDialog("TWENTY", "pw");
    EXPECT_EQ(manager().rowCount(), 20);
    EXPECT_FALSE(manager().Command1->isEnabled());

    select(20);
    manager().Command2->click();
    EXPECT_EQ(manager().rowCount(), 19);
    EXPECT_TRUE(manager().Command1->isEnabled());
}

TEST_F(UserManagement, AdministratorsCannotBeRemoved) {
    select(1);
    EXPECT_FALSE(manager().Command2->isEnabled());
    manager().Command2->click(); // even when the button is reached
    EXPECT_EQ(manager().rowCount(), 3);

    select(2);
    EXPECT_TRUE(manager().Command2->isEnabled());
    manager().Command2->click();
    ASSERT_EQ(manager().rowCount(), 2);
    // Rows below the removed one move up in the list and in gUsers alike. The two must stay in
    // step, since a row number is used for both.
    EXPECT_EQ(cell(2, 0), "OLDIE");
    EXPECT_EQ(UnscrambleUserText(gUsers[2][1]), "OLDIE");
    EXPECT_EQ(gUserCount, 2);
}

TEST_F(UserManagement, EditChangesPasswordAndRightsOrKeepsTheStoredPassword) {
    select(2);
    // Kept to compare the item itself: hashing the same password again would give a new salt and a
    // different item, so equality proves that it wasn't touched.
    const QString before = gUsers[2][2];
    ui::TestHooks::answerModal([](QWidget &w) {
        auto &d = dynamic_cast<UserEdit &>(w);
        EXPECT_EQ(d.Text1->text(), "CLERK");
        EXPECT_TRUE(d.Text1->isReadOnly());
        EXPECT_EQ(d.Text2->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(d.Combo1->isEnabled());
        d.Combo1->setCurrentText("INSPECTOR");
        d.Command1->click(); // the mask left as it was
    });
    manager().Command5->click();
    EXPECT_EQ(cell(2, 2), "INSPECTOR");
    EXPECT_EQ(gUsers[2][2], before);

    ui::TestHooks::answerModal([](QWidget &w) {
        auto &d = dynamic_cast<UserEdit &>(w);
        d.Text2->selectAll();
        QTest::keyClicks(d.Text2, "  ");
        // Queued inside the dialog, just before the click that brings up the box.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        d.Command1->click(); // blanks only: refused, the editor stays
        EXPECT_TRUE(d.isVisible());
        // The field opens filled with the mask, so it is selected first; otherwise the typing
        // would be added to the text already there.
        d.Text2->selectAll();
        QTest::keyClicks(d.Text2, "fresh");
        d.Command1->click();
    });
    manager().modifyuser(2);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().contains(
        "You must assign an initial password for the user to log on."));
    EXPECT_TRUE(PasswordItemMatches(gUsers[2][2], "FRESH"));
    // The typed password passes through this global and must not stay there after the edit.
    EXPECT_TRUE(gEditUserPassword.isEmpty());

    // Cancel and the close box change nothing.
    for (bool closeBox : {false, true}) {
        ui::TestHooks::answerModal([closeBox](QWidget &w) {
            auto &d = dynamic_cast<UserEdit &>(w);
            d.Combo1->setCurrentText("ADMIN");
            // The cast gives both branches the type void, as close() returns a bool and click()
            // nothing.
            closeBox ? (void)d.close() : d.Command2->click();
        });
        manager().modifyuser(2);
        EXPECT_EQ(cell(2, 2), "INSPECTOR");
        EXPECT_TRUE(gCancelled);
    }
}

// Row 1 is the account named in the first-user setting. Its rights box is locked even for an
// administrator, so that account can't lose its rights here.
TEST_F(UserManagement, TheFirstAccountKeepsItsRights) {
    ui::TestHooks::answerModal([](QWidget &w) {
        auto &d = dynamic_cast<UserEdit &>(w);
        EXPECT_FALSE(d.Combo1->isEnabled());
        d.Command2->click();
    });
    manager().modifyuser(1);
}

TEST_F(UserManagement, DoneWritesTheFileAndHashesOldItems) {
    addThroughDialog("NEWBIE", "pw1");
    manager().Command3->click();
    // Done closes and unloads the form, so the later call to manager() reads the saved file
    // afresh.
    EXPECT_EQ(ui::Forms::loaded<UserMgr>(), nullptr);

    const QList<UserRow> rows = fileRows();
    ASSERT_EQ(rows.size(), 4);
    for (const UserRow &r : rows)
        EXPECT_TRUE(IsHashedPasswordItem(r.password));
    // The old item was hashed during the save, and its password still matches in upper case.
    EXPECT_TRUE(PasswordItemMatches(rows[2].password, "LEGACY"));
    EXPECT_EQ(UnscrambleUserText(rows[3].id), "NEWBIE");
    EXPECT_EQ(manager().rowCount(), 4); // a new load reads it back
}

TEST_F(UserManagement, CancelKeepsTheFileAndTheNextLoadForgetsTheVisit) {
    const QByteArray before = folder.read("Users.Set");
    addThroughDialog("NEWBIE", "pw1");
    manager().Command4->click();
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(folder.read("Users.Set"), before);
    // The added user lived only in memory; the new form loads the three rows of the file again.
    EXPECT_EQ(manager().rowCount(), 3);
}

TEST_F(UserManagement, FailedSaveSaysSoAndKeepsTheOldFile) {
    const QByteArray before = folder.read("Users.Set");
    UserMgr &m = manager();
    // Shown first, so that a form still loaded after the failed save is the same one, with its
    // added user.
    ui::Forms::show(m);
    addThroughDialog("NEWBIE", "pw1");

    ui::TestHooks::answerMsgBox(ui::vbOK);
    {
        // 40 bytes is too small for the list, so the save fails; the limit ends with this block
        // and the second click can succeed.
        FileSizeLimit limit(40);
        ASSERT_TRUE(limit.ok());
        m.Command3->click();
    }

    EXPECT_EQ(folder.read("Users.Set"), before);
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith("The user list could not be saved"));
    EXPECT_EQ(ui::Forms::loaded<UserMgr>(), &m); // still open: nothing typed is lost
    m.Command3->click();
    EXPECT_EQ(fileRows().size(), 4);
}

TEST_F(UserManagement, InPlaceIdChanges) {
    UserMgr &m = manager();
    // The cases run in order on one form. The refused ones leave row 2 as CLERK, and only the last
    // changes it. ABCDEFGHIJK has 11 letters, one over the limit. Unlike the Add dialog, this way
    // keeps the case as typed.
    struct Row {
        const char *name;
        int row;
        QString text;
        bool taken;
        bool duplicateBox;
    } rows[] = {
        {"first account is fixed", 1, "BOSS", false, false},
        {"longer than 10", 2, "ABCDEFGHIJK", false, false},
        {"another user's ID", 2, "oldie", false, true},
        {"empty", 2, "", false, false},
        {"taken as typed", 2, "Clerk2", true, false},
    };
    for (const Row &r : rows) {
        if (r.duplicateBox) ui::TestHooks::answerMsgBox(ui::vbOK);
        EXPECT_EQ(m.ListView1_AfterLabelEdit(r.row, r.text), r.taken) << r.name;
    }
    EXPECT_FALSE(m.ListView1_BeforeLabelEdit(1));
    EXPECT_EQ(cell(2, 0), "Clerk2");
    EXPECT_EQ(UnscrambleUserText(gUsers[2][1]), "Clerk2");
    // Of the four refusals only the duplicate shows a box; the others are silent.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"A user with that name already exist. Please use a different name."});
}

TEST_F(UserManagement, OwnPasswordChangeWritesAtOnceWithTheRightsFixed) {
    gIsAdmin = false;
    gUserRights = "USER";
    // ChangeOwnPassword finds the row through the index set at login, here CLERK in row 2.
    gUserIndex = 2;
    ui::TestHooks::answerModal([](QWidget &w) {
        auto &d = dynamic_cast<UserEdit &>(w);
        EXPECT_EQ(d.Text1->text(), "CLERK");
        EXPECT_FALSE(d.Combo1->isEnabled());
        d.Text2->selectAll();
        QTest::keyClicks(d.Text2, "newdesk");
        d.Command1->click();
    });
    ChangeOwnPassword();
    // The mode flag must be cleared and the form unloaded, or the next normal visit would start in
    // own-password mode.
    EXPECT_FALSE(gChangePswMode);
    EXPECT_EQ(ui::Forms::loaded<UserMgr>(), nullptr);

    const QList<UserRow> rows = fileRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(PasswordItemMatches(rows[1].password, "NEWDESK"));
    EXPECT_EQ(UnscrambleUserText(rows[1].rights), "USER");
    gLoggedIn = false;
    CheckLogin("clerk", "newdesk");
    EXPECT_TRUE(gLoggedIn);
}

// The last row chosen was CLERK, but the own password belongs to the logged-in user in row 1, so a
// leftover selection must not decide whose password is edited.
TEST_F(UserManagement, AdministratorEditsAnotherThenTheOwnPassword) {
    select(2);
    ui::TestHooks::answerModal([](QWidget &w) { dynamic_cast<UserEdit &>(w).Command2->click(); });
    manager().Command5->click();
    manager().Command4->click();

    ui::TestHooks::answerModal([](QWidget &w) {
        auto &d = dynamic_cast<UserEdit &>(w);
        EXPECT_EQ(d.Text1->text(), "CHIEF");
        d.Command2->click();
    });
    ChangeOwnPassword();
}

TEST_F(UserManagement, OnlyAdministratorsManage) {
    gIsAdmin = false;
    const QByteArray before = folder.read("Users.Set");
    ShowUserManagement(); // nothing opens
    // Makes the form directly, past the check in ShowUserManagement, to show that its buttons
    // change nothing in the file for other users.
    UserMgr &m = manager();
    m.Command1->click();
    select(2);
    m.Command2->click();
    m.Command3->click();
    EXPECT_EQ(folder.read("Users.Set"), before);
}

} // namespace
