// The database reset: the access code, the ticked files replaced by their templates with the
// old ones kept, a file in use, and the main menu's completion message.
#include "admin/adminforms.h"
#include "admin/maintr.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "corewindows/menucommands.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every test starts with a full set of live databases in the data folder and their templates in
// wrk. The globals are reset before the folder and the administrator flag are set, so that these
// values stand. A test then only stores a code, fills in the form and looks at which files were
// replaced.
struct Reset : ::testing::Test {
    kalvotest::TempFolder tmp;
    // Its initializer uses tmp, so it has to stay declared after it.
    QString data = tmp.file("data");

    void SetUp() override {
        ResetGlobals();
        setAppPath(tmp.path());
        gIsAdmin = true;
        gDataPath = data;
        db::ensureTemplateDatabases(tmp.file("wrk"));
        // Live files that a reset would empty: each holds a table the templates have not.
        for (const char *name : MaintR::fileNames())
            db::createDatabase(live(name), "CREATE TABLE MARK (X INTEGER);");
    }
    void TearDown() override { setAppPath({}); }

    QString live(const char *name) const { return data + '/' + name + ".mdb"; }
    static void storeCode(const QString &code) {
        WriteSetting("Kalvo", "Settings", kResetCodeSetting, code);
    }
    // True while the file still is the live one (not replaced by its template).
    static bool untouched(const QString &path) {
        // The .mdb files are SQLite databases here, so the schema table tells whether MARK exists:
        // 1 for a live file, 0 for one copied from a template. The connection is a temporary that
        // ends with the statement, which matters because a file held open stops a reset.
        return db::Connection(path)
                   .scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'MARK'")
                   .toInt() == 1;
    }
    // Sorting by name puts the db1 backup before the fins one, and the checks by index rely on
    // that.
    QStringList backups() const { return QDir(data).entryList({"*.bak"}, QDir::Files, QDir::Name); }
};

// The order of the cases matters. The two without a code come first because a stored code stays
// for the later ones, and the only case that replaces files comes last because db1 has no MARK
// afterwards. A missing or wrong code is refused without a word; only a right code without a
// ticked box brings a message.
TEST_F(Reset, CodesAndBoxes) {
    struct Case {
        const char *name;
        const char *stored; // nullptr: none
        const char *typed;
        bool tick;
        const char *message; // nullptr: none
        bool closed;
    } cases[] = {
        {"no code stored", nullptr, "", true, nullptr, false},
        {"no code stored, one typed", nullptr, "DRAX", true, nullptr, false},
        {"wrong code", "DRAX", "DRAY", true, nullptr, false},
        {"right code, no box", "DRAX", "DRAX", false,
         "You need to check at least one box or click Cancel to cancel the operation.", false},
        {"right code with blanks, small letters", "DRAX", "  drax ", true, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestHooks::reset();
        if (c.stored) storeCode(c.stored);
        MaintR &d = ui::Forms::get<MaintR>();
        d.Text1->setText(c.typed);
        // Box 2 stands for db1 and box 11 for fins, the two files looked for after the loop.
        d.Check1[2]->setChecked(c.tick);
        d.Check1[11]->setChecked(c.tick);
        if (c.message) ui::TestHooks::answerMsgBox(ui::vbOK);
        // Set to true beforehand, so that the successful case proves the click clears it and does
        // not merely leave it alone.
        gCancelled = true;
        d.iContinue_Click();
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
                  c.message ? QStringList{c.message} : QStringList());
        // After a refusal the form stays loaded, so the user can correct the entry and try again.
        EXPECT_EQ(ui::Forms::loaded<MaintR>() == nullptr, c.closed);
        EXPECT_EQ(gCancelled, !c.closed);
        EXPECT_EQ(untouched(live("db1")), !c.closed);
        ui::Forms::unload<MaintR>();
        // No event loop runs between the cases, so deferred deletions are delivered by hand.
        // Otherwise the old form would linger into the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Exactly the two ticked files were replaced, each kept first.
    for (const char *name : MaintR::fileNames())
        EXPECT_EQ(untouched(live(name)), QString(name) != "db1" && QString(name) != "fins") << name;
    const QStringList kept = backups();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_TRUE(kept[0].startsWith("db1.mdb.")) << kept[0].toStdString();
    // A backup is named after the whole file name, then eight digits, a dash and six digits, then
    // .bak.
    EXPECT_TRUE(QRegularExpression("^fins\\.mdb\\.\\d{8}-\\d{6}\\.bak$").match(kept[1]).hasMatch())
        << kept[1].toStdString();
    // The backup still has MARK, so it holds the old data and is not a copy of the template.
    EXPECT_TRUE(untouched(data + '/' + kept[0]));
}

// The code is right and a box is ticked, so the missing administrator right is the only reason
// left for refusal. It holds for plain users and inspectors alike, and leaves neither a changed
// file nor a backup.
TEST_F(Reset, OnlyAnAdministratorResets) {
    storeCode("DRAX");
    for (const char *rights : {"USER", "INSPECTOR"}) {
        SCOPED_TRACE(rights);
        ui::TestHooks::reset();
        gUserRights = rights;
        gIsAdmin = false;
        gIsUserOnly = gUserRights == "USER";
        MaintR &d = ui::Forms::get<MaintR>();
        d.Text1->setText("DRAX");
        d.Check1[2]->setChecked(true);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        d.iContinue_Click();
        ASSERT_EQ(ui::TestHooks::asked().size(), 1);
        EXPECT_EQ(ui::TestHooks::asked()[0].title, " Access Denied");
        EXPECT_TRUE(untouched(live("db1")));
        EXPECT_TRUE(backups().isEmpty());
        ui::Forms::unload<MaintR>();
    }
}

// Since only the hash is stored, a typed code can match just when it hashes to the same value.
// That " drax" matches DRAX shows that blanks and letter case are evened out before hashing. An
// empty entry does not match.
TEST_F(Reset, TheCodeIsKeptOnlyAsItsHash) {
    storeCode("DRAX");
    EXPECT_FALSE(ResetCodeMatches("DRAY"));
    QString value;
    EXPECT_FALSE(RegReadValue(RegRoot::LocalMachine, kSettingsKey, kResetCodeSetting, value))
        << "the code in the clear is gone";
    ASSERT_TRUE(RegReadValue(RegRoot::LocalMachine, kSettingsKey, kResetCodeHashSetting, value));
    EXPECT_TRUE(value.startsWith("$pbkdf2-sha256$"));
    EXPECT_FALSE(value.contains("DRAX"));
    EXPECT_TRUE(ResetCodeMatches(" drax"));
    EXPECT_FALSE(ResetCodeMatches(""));
}

TEST_F(Reset, AFileHeldOpenStopsTheReset) {
    storeCode("DRAX");
    // Has to live until the end of the test, as it is what keeps db1 in use.
    db::Connection held(live("db1"));
    MaintR &d = ui::Forms::get<MaintR>();
    d.Text1->setText("DRAX");
    // Boxes 1, 2 and 3 are sbl, db1 and db2, so the held file has one neighbour before it and one
    // after it.
    for (int i : {1, 2, 3})
        d.Check1[i]->setChecked(true);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    d.iContinue_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"The reset operation has to be the FIRST operation performed when you "
                          "enter the program.\nPlease exit the program and relogin and perform "
                          "the reset without going into anything else."});
    // A reset that stops halfway counts as cancelled and closes the form, but is not rolled back:
    // sbl stays replaced. Cancelled therefore does not mean that no file was changed.
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(ui::Forms::loaded<MaintR>());
    EXPECT_FALSE(untouched(live("sbl"))) << "earlier in the order: replaced";
    EXPECT_TRUE(untouched(live("db1")));
    EXPECT_TRUE(untouched(live("db2"))) << "later in the order: not touched";
    EXPECT_TRUE(held.isOpen());
}

// SetUp has created all the templates, so one is removed here. The live file must survive the
// failed copy, and no backup may be left beside it.
TEST_F(Reset, AMissingTemplateIsAFailedCopy) {
    storeCode("DRAX");
    QFile::remove(tmp.file("wrk/db2.mdb"));
    MaintR &d = ui::Forms::get<MaintR>();
    d.Text1->setText("DRAX");
    d.Check1[3]->setChecked(true);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    d.iContinue_Click();
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(untouched(live("db2")));
    EXPECT_TRUE(backups().isEmpty());
}

// The completion message depends on how the form was left: it follows a finished reset, while
// Cancel and the close box return to the menu silently.
TEST_F(Reset, TheMainMenuTellsTheOutcome) {
    registerAdminForms();
    storeCode("DRAX");
    struct Case {
        const char *name;
        std::function<void(MaintR &)> act;
        bool completed;
    } cases[] = {{"continue",
                  [](MaintR &d) {
                      d.Text1->setText("DRAX");
                      d.Check1[6]->setChecked(true);
                      d.iContinue->Click();
                  },
                  true},
                 {"cancel", [](MaintR &d) { d.iCancel->Click(); }, false},
                 {"close box", [](MaintR &d) { d.reject(); }, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::TestHooks::reset();
        // The handler is set before ResetDatabases because that call does not return until the
        // form is closed. It may hold the case by reference, as it runs within the same pass of
        // the loop.
        ui::TestHooks::answerModal([&c](QWidget &w) {
            auto &d = static_cast<MaintR &>(w);
            EXPECT_EQ(d.windowTitle(), " DB Maintenance");
            c.act(d);
        });
        // An answer is queued only where a box is due.
        if (c.completed) ui::TestHooks::answerMsgBox(ui::vbOK);
        ResetDatabases();
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
                  c.completed ? QStringList{"Reset operation completed."} : QStringList());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Box 6 is db5. It was replaced in the first case, and the two cancelled passes do not bring
    // it back.
    EXPECT_FALSE(untouched(live("db5")));
}

} // namespace
