// Finding and retiring permits: the search by example, voiding with each right, the
// administrator's delete, the parcel note and the record library's code.
#include "zoningfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/delconfirm.h"
#include "documents/postit.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace zoningtest;

namespace {

// The tests share three permits and act on them through the window: searching, voiding, deleting,
// opening a parcel note and adding library files. The window opens on the first permit, 12-3, so
// commands that act on the shown record hit that one. A search takes two presses of the same
// button, one to enter the locate state and one to run it with whatever the boxes then hold.
// Confirmations are queued before the command that asks.
class ZoningLocate : public ZoningTest {
protected:
    void SetUp() override {
        ZoningTest::SetUp();
        // The rows are picked to tell near misses apart. 12-3 and 12-4 share section 12 but only
        // 12-3 has a sub-section, and the type of 12-4 begins with a blank.
        addPermit("12-3", {{"SEC", "12"},
                           {"SUD", "3"},
                           {"ZOWNRNAME1", "BROWN"},
                           {"ZTYPE", "Addition"},
                           {"ZEXPIRYDATE", "2013-06-20"}});
        addPermit("12-4", {{"SEC", "12"}, {"ZOWNRNAME1", "SMITH"}, {"ZTYPE", " Garage"}});
        // Section 121 begins with 12, so it would turn up if sections were matched by their
        // beginning. The owner's name holds a quote and a percent sign, both special in SQL.
        addPermit("12-5", {{"SEC", "121"},
                           {"ZOWNRNAME1", "O'HARA 50%"},
                           {"ZTYPE", "Pool"},
                           {"ZFILEDATE", "2012-07-04"}});
    }
    // Locate, the boxes filled by fill, then Find; the permit numbers shown in the list.
    QStringList find(const std::function<void(ZPermits &)> &fill) {
        ZPermits &w = openWindow();
        // The first press enters the locate state; the second, after the boxes are filled, runs
        // the search.
        w.ILocate_Click();
        fill(w);
        w.ILocate_Click();
        QStringList found;
        for (int i = 0; i < w.ListView3->topLevelItemCount(); ++i)
            found << w.ListView3->topLevelItem(i)->text(0);
        return found;
    }
};

TEST_F(ZoningLocate, SearchCases) {
    // The boxes differ in how they match. Number and section must be equal, "12.3" is split into
    // section 12 and sub-section 3, and a name matches on any part regardless of case, so "mit"
    // finds SMITH. A typed date is compared with the stored one, so 06/20/2013 finds 2013-06-20.
    struct Case {
        const char *name;
        std::function<void(ZPermits &)> fill;
        QStringList expected;
    } cases[] = {
        {"number equal", [](ZPermits &w) { w.Text1[1]->setText("12-3"); }, {"12-3"}},
        {"section part equal", [](ZPermits &w) { w.Text1[2]->setText("12"); }, {"12-3", "12-4"}},
        {"section and sub-section", [](ZPermits &w) { w.Text1[2]->setText("12.3"); }, {"12-3"}},
        {"name contains", [](ZPermits &w) { w.Text1[12]->setText("mit"); }, {"12-4"}},
        {"typed wildcard is literal",
         [](ZPermits &w) { w.Text1[12]->setText("O'HARA 50%"); },
         {"12-5"}},
        {"combo untrimmed", [](ZPermits &w) { w.Combo[1]->setEditText(" Gar"); }, {"12-4"}},
        {"expiry date", [](ZPermits &w) { w.Text1[21]->setText("06/20/2013"); }, {"12-3"}},
        {"filing date changed",
         [](ZPermits &w) {
             // A date picker holds some date at all times, so its value alone cannot say that it
             // was meant as a criterion. The flag says so.
             w.DTPicker3->setDate(QDate(2012, 7, 4));
             gDate3Changed = true;
         },
         {"12-5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find(c.fill), c.expected);
        // The search must not stay behind in the shared record source, or the next opening would
        // show only its matches.
        EXPECT_EQ(gRecSource[Module::Zoning], "Select * from ZONEDAT order by BLDGPRM");
        ui::Forms::unloadAll();
    }
}

TEST_F(ZoningLocate, NoCriterionStaysSilentlyInTheLocateState) {
    ZPermits &w = openWindow();
    w.ILocate_Click();
    // Pressed again with all boxes empty, there is nothing to search for: no message appears and
    // the window waits for input.
    w.ILocate_Click();
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(w.state(), ZPermits::LocateState);
}

TEST_F(ZoningLocate, NoMatchSaysSoAndShowsTheWholeTable) {
    // The message comes up inside find, on the second press, so the answer has to be there before
    // it.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    const QStringList found = find([](ZPermits &w) { w.Text1[12]->setText("NOBODY"); });
    ASSERT_FALSE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(ui::TestHooks::asked().back().title, " Record not Found");
    EXPECT_EQ(ui::TestHooks::asked().back().prompt,
              "Unable to locate a matching record.\nPlease check info for accuracy and try again.");
    EXPECT_EQ(found.size(), 3);
}

TEST_F(ZoningLocate, VoidAndRestoreToggleTheBannerButNotForAUser) {
    ZPermits &w = openWindow();
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(permit("12-3", "ZSTATUS").toString(), "V");
    EXPECT_FALSE(w.Label14->isHidden());
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked().back().title, " Record Void");
    EXPECT_EQ(permit("12-3", "ZSTATUS").toString(), "");
    EXPECT_TRUE(w.Label14->isHidden());

    // The right is withdrawn while the window is open, and the handler is called directly. It must
    // therefore check the right itself and not rely on its button being disabled.
    gIsUserOnly = true;
    w.delr_Click();
    EXPECT_EQ(permit("12-3", "ZSTATUS").toString(), "");
}

TEST_F(ZoningLocate, DeleteNeedsAnAdministrator) {
    // The refused pass goes first and leaves all three permits, so the administrator's pass is
    // seen to remove exactly one, the shown 12-3.
    for (bool admin : {false, true}) {
        gIsAdmin = admin;
        ZPermits &w = openWindow();
        if (admin)
            ui::TestHooks::answerModal(
                [](QWidget &f) { dynamic_cast<Delconfirm &>(f).Command1->click(); });
        w.iDelete_Click();
        EXPECT_EQ(count("db8.mdb", "ZONEDAT"), admin ? 2 : 3);
        ui::Forms::unloadAll();
    }
    EXPECT_FALSE(permit("12-3", "ZNPERMIT").isValid());
}

TEST_F(ZoningLocate, NoteOnAParcelWithoutNotesOpensForEditingWithTheOwner) {
    // A row with nothing but its key, so the parcel exists but has no note to show.
    insert(QStringLiteral("sbl.mdb"), QStringLiteral("SBL"), {{"SBLF", kKey}});
    ZPermits &w = openWindow();
    // The three parts together make kKey, parcel 12-3-45. The stored permit was given only the
    // first two.
    w.Text1[2]->setText("12");
    w.Text1[3]->setText("3");
    w.Text1[4]->setText("45");
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &note = dynamic_cast<Postit &>(form);
        EXPECT_EQ(note.Pass1->text(), kKey);
        EXPECT_EQ(note.Pass2->text(), "BROWN"); // the owner box
        EXPECT_FALSE(note.Text1->isHidden());
        emit note.NoteCancel->Click();
    });
    w.iNote_Click();
}

TEST_F(ZoningLocate, LibraryFilesAreNamedByTheZoningCodeAndTheNumber) {
    const QString source = tmp.file(QStringLiteral("plan.txt"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("site plan");
    f.close();
    ZPermits &w = openWindow();
    // Directs the added file to the docs folder, where the checks below look for it.
    gLibDocs = true;
    gLibPics = false;
    gLibAdded = false;
    // The same file is added twice to show that the second copy gets the next number and does not
    // overwrite the first.
    for (int i = 0; i < 2; ++i) {
        ui::TestHooks::answerOpenFile(source);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        w.loadp_Click();
    }
    // The name is the code 08, the permit number 12-3, a tilde with the running number, and the
    // extension of the source file.
    EXPECT_TRUE(QFile::exists(gDataPath + QStringLiteral("/docs/0812-3~1.txt")));
    EXPECT_TRUE(QFile::exists(gDataPath + QStringLiteral("/docs/0812-3~2.txt")));
}

} // namespace
