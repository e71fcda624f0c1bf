// The login dialog and its help window, the about box and the credits.
#include "controls/ruvoxpbutton.h"
#include "core/settingsstore.h"
#include "corewindows/browse.h"
#include "corewindows/credits.h"
#include "corewindows/frmabout.h"
#include "corewindows/pswfrm.h"
#include "corewindows/pswhelp.h"
#include "platform/sys/shell.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "platform/ui/twips.h"
#include "usersfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

// Two accounts cover both password forms: CLERK with a hashed password and OLDIE in the older
// form. Their order in the table matters, because the tests expect user index 1 and 2.
class Login : public UsersFixture {
protected:
    void SetUp() override {
        UsersFixture::SetUp();
        SetUserTable({user("CLERK", "good", "USER"), oldUser("OLDIE", "Legacy", "INSPECTOR")});
    }
    PswFrm &openLogin(const QString &id, const QString &password) {
        PswFrm &f = ui::Forms::get<PswFrm>();
        ui::Forms::show(f);
        f.Text1->setText(id);
        f.Text2->setText(password);
        return f;
    }
};

// Passwords match in any case, as "GOOD" opens the account made with "good". The user name is kept
// as typed, so it becomes "clerk" and not the table's CLERK, while rights and index come from the
// table.
TEST_F(Login, GoodAndLegacyPasswordsLogIn) {
    struct Row {
        const char *name;
        QString id, password, rights;
        int index;
    } rows[] = {{"hashed", "clerk", "GOOD", "USER", 1},
                {"legacy", "Oldie", "legacy", "INSPECTOR", 2}};
    for (const Row &r : rows) {
        // The first row leaves the flag set, so it is cleared here to make the second login prove
        // itself. The dialog is unloaded by its OK, and the next row gets a new one.
        gLoggedIn = false;
        openLogin(r.id, r.password).cmdOK->click();
        EXPECT_TRUE(gLoggedIn) << r.name;
        EXPECT_EQ(gUserName, r.id) << r.name;
        EXPECT_EQ(gUserRights, r.rights) << r.name;
        EXPECT_EQ(gUserIndex, r.index) << r.name;
        EXPECT_EQ(ui::Forms::loaded<PswFrm>(), nullptr) << r.name;
    }
}

TEST_F(Login, WrongPasswordAsksAgainWithTheDialogOpen) {
    // A name from before the attempt, to show that a refused login does not replace the current
    // user name.
    gUserName = "jdoe";
    PswFrm &f = openLogin("CLERK", "bad");
    EXPECT_EQ(f.Text2->echoMode(), QLineEdit::Password);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // One answer is queued for each attempt, as each wrong password brings its own message
        // box. There is no limit within these three tries that closes the dialog.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        f.cmdOK->click();
    }
    EXPECT_FALSE(gLoggedIn);
    EXPECT_EQ(gUserRights, "USER");
    EXPECT_EQ(gUserName, "jdoe");
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList(3, QStringLiteral("Invalid Password, try again!")));
    EXPECT_EQ(ui::TestHooks::asked().last().title, "Login");
    EXPECT_EQ(ui::Forms::loaded<PswFrm>(), &f);
    // The refused password stays in the field and is selected, so the next typing replaces it.
    EXPECT_EQ(f.Text2->selectedText(), "bad");

    // The right password on the next try.
    f.Text2->setText("good");
    f.cmdOK->click();
    EXPECT_TRUE(gLoggedIn);
}

TEST_F(Login, CancelAndTheCloseBoxRefuseTheLogin) {
    openLogin("CLERK", "good").cmdCancel->click();
    EXPECT_FALSE(gLoggedIn);
    EXPECT_EQ(ui::Forms::loaded<PswFrm>(), nullptr);

    openLogin("CLERK", "good").close();
    EXPECT_FALSE(gLoggedIn);
    EXPECT_EQ(ui::Forms::loaded<PswFrm>(), nullptr);
}

TEST_F(Login, HelpNamesTheFirstAccountButNotItsPassword) {
    // Both settings are stored, so the help could show either. Only the user ID may appear, and
    // the password is looked for in any case because texts may be shown in capitals.
    WriteSetting("Kalvo", "Settings", kFirstUserIdSetting, "CHIEF");
    WriteSetting("Kalvo", "Settings", kFirstUserPasswordSetting, "Hidden9");
    PswFrm &f = openLogin("", "");
    emit f.image6->Click();
    pswhelp *help = ui::Forms::loaded<pswhelp>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The help opens at the left edge of the login dialog, 1300 twips below its top. The
    // conversion to pixels goes through the same function that the forms use.
    EXPECT_EQ(help->pos(), QPoint(f.x(), f.y() + twips(1300)));
    EXPECT_TRUE(help->Label2->text().contains("CHIEF"));
    for (const QLabel *l : {help->Label1, help->Label2})
        EXPECT_FALSE(l->text().contains("HIDDEN9", Qt::CaseInsensitive));

    // A key press closes the help, and so does a click on its label. It is opened again in between
    // to try both.
    QTest::keyClick(help, Qt::Key_A);
    EXPECT_EQ(ui::Forms::loaded<pswhelp>(), nullptr);
    emit f.image6->Click();
    QTest::mouseClick(ui::Forms::loaded<pswhelp>()->Label1, Qt::LeftButton);
    EXPECT_EQ(ui::Forms::loaded<pswhelp>(), nullptr);
}

class About : public UsersFixture {};

TEST_F(About, BuildLineAndDatabaseInUse) {
    frmAbout &f = ui::Forms::get<frmAbout>();
    // The label's text is taken before the window is shown, because showing is when the database
    // line may be filled in. Without an open database the two texts must be equal.
    const QString design = f.Label10->text();
    ui::Forms::show(f);
    EXPECT_EQ(f.Label7->text(), "Build " KALVO_VERSION); // the project's version
    EXPECT_EQ(f.Label10->text(), design); // no database opened yet
    ui::Forms::unload(&f);

    gDbFile = "/data/db1.mdb";
    frmAbout &g = ui::Forms::get<frmAbout>();
    ui::Forms::show(g);
    EXPECT_EQ(g.Label10->text(), "Using: /data/db1.mdb");
    EXPECT_TRUE(g.Label2->isHidden()); // the about lines wait for the About commands
    emit g.Command1->Click();
    EXPECT_EQ(ui::Forms::loaded<frmAbout>(), nullptr);
}

TEST_F(About, TheSplashCannotBeClosedByTheUser) {
    frmAbout &f = ui::Forms::get<frmAbout>();
    // Hiding the button gives the box its splash form. The user then has no way to close it,
    // neither by the close box nor by Escape, and only an unload from the program removes it.
    f.Command1->setVisible(false);
    ui::Forms::show(f);
    f.close();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    ui::Forms::unload(&f); // the start-up takes it down
    EXPECT_EQ(ui::Forms::loaded<frmAbout>(), nullptr);
}

TEST_F(About, LinksOfTheBox) {
    frmAbout &f = ui::Forms::get<frmAbout>();
    ui::Forms::show(f);

    // No revision history: nothing opens (an unexpected window would fail the test).
    QTest::mouseClick(f.Label7, Qt::LeftButton);

    const QString page = folder.write("crev.htm", "<p>Changes</p>");
    // The answer must be queued before the click, because the modal window holds up the click
    // until it is closed.
    ui::TestHooks::answerModal([](QWidget &w) {
        auto &b = dynamic_cast<browse &>(w);
        EXPECT_TRUE(b.web->toPlainText().contains("Changes"));
        b.Command1->click();
    });
    QTest::mouseClick(f.Label7, Qt::LeftButton);
    EXPECT_EQ(gBrowserPath, page);

    ui::TestHooks::answerModal(
        [](QWidget &w) { emit dynamic_cast<credits &>(w).RuvoXPButton1->Click(); });
    QTest::mouseClick(f.Image2, Qt::LeftButton);

    int reports = 0;
    // The report is replaced by a counter. The left click runs it and the right click does not,
    // hence one report for two clicks. It is taken out again afterwards because it refers to a
    // local variable.
    frmAbout::setSystemInfoReport([&reports] { ++reports; });
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    QTest::mouseClick(f.Label4, Qt::RightButton);
    frmAbout::setSystemInfoReport({});
    EXPECT_EQ(reports, 1);

    sys::Shell::clearCalls();
    QTest::mouseClick(f.Label9, Qt::LeftButton);
    ASSERT_EQ(sys::Shell::calls().size(), 1);
    EXPECT_EQ(sys::Shell::calls()[0].target, f.Label9->text());
}

} // namespace
