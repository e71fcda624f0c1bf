// Finding incidents by example, voiding and restoring, the administrator's delete, the permit
// window's marker and the hop back.
#include "violationsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/delconfirm.h"
#include "corewindows/recinfo.h"
#include "documents/postit.h"
#include "platform/ui/msgbox.h"
#include "records/formboxtext.h"
#include "records/textbox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

using namespace violationstest;

namespace {

// The three incidents differ in the columns the searches look at. 26-2 and 26-3 have names that
// differ by just a percent sign, and 26-1 alone carries an apostrophe, a sub-section and status C.
// Tests that expect three rows rely on this set; a test that needs another incident adds it before
// it opens the window.
class ViolationsLocate : public ViolationsTest {
protected:
    void SetUp() override {
        ViolationsTest::SetUp();
        addIncident(QStringLiteral("26-1"), {{"NAME1", "O'BRIEN"}, {"SUD", 3}, {"ACTION", "C"}});
        addIncident(QStringLiteral("26-2"), {{"NAME1", "100% BUILDERS"}, {"BLK", 4}});
        addIncident(QStringLiteral("26-3"),
                    {{"NAME1", "100 BUILDERS"}, {"VIOLDATE", "2026-02-03"}});
    }
    // Reads the first column from top to bottom, so a comparison with the result checks the order
    // of the rows as well as which ones are there.
    QStringList shown(CViolations &w) {
        QStringList numbers;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            numbers << w.ListView1->topLevelItem(i)->text(0);
        return numbers;
    }
};

// Locating takes two clicks of the same button: the first turns it into Find, then the case fills
// the boxes, and the second runs the search. For the text "0%", 26-2 alone may come back; if the
// percent sign worked as a wildcard, "100 BUILDERS" of 26-3 would match too.
TEST_F(ViolationsLocate, SearchCases) {
    struct Case {
        const char *name;
        std::function<void(CViolations &)> type;
        QStringList found;
        // The number of conditions the search counted, not of boxes or parts typed: "12.3" fills
        // section and sub-section and still counts as 1, while a changed date plus a name counts
        // as 2.
        int terms;
    };
    const Case cases[] = {
        {"an apostrophe in a name",
         [](CViolations &w) { w.Text18->setText("o'bri"); },
         {"26-1"},
         1},
        {"a typed % is a character", [](CViolations &w) { w.Text18->setText("0%"); }, {"26-2"}, 1},
        {"section with its sub-section counts once",
         [](CViolations &w) { w.Text1[2]->setText("12.3"); },
         {"26-1"},
         1},
        {"a section followed by a dot searches the section alone",
         [](CViolations &w) { w.Text1[2]->setText("12."); },
         {"26-1", "26-2", "26-3"},
         1},
        {"a block equals the number",
         [](CViolations &w) { w.Text1[3]->setText("4"); },
         {"26-2"},
         1},
        {"status letter",
         [](CViolations &w) { w.Combo2->setCurrentIndex(w.Combo2->findText("Closed")); },
         {"26-1"},
         1},
        {"a date counts only once the user changed it",
         [](CViolations &w) {
             w.DTPicker3->setDate(QDate(2026, 2, 3));
             // Setting the date from code does not count as a change by the user, so the flag is
             // raised by hand. With it the date joins the name as a second condition and 26-2
             // drops out.
             gDate3Changed = true;
             w.Text18->setText("BUILDERS");
         },
         {"26-3"},
         2},
        {"a date the user left alone adds nothing",
         [](CViolations &w) {
             // The same date as in the case before, but without raising the flag. The expected
             // single term also needs the flag left by that case to be down again by the time of
             // the search.
             w.DTPicker3->setDate(QDate(2026, 2, 3));
             w.Text18->setText("BUILDERS");
         },
         {"26-2", "26-3"},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CViolations &w = openWindow();
        w.ILocate_Click();
        EXPECT_EQ(w.ILocate->Caption(), "Find");
        EXPECT_EQ(w.Combo1->currentText(), "<>");
        c.type(w);
        w.ILocate_Click();
        // A search that finds something must not ask or tell anything; no answer is queued here
        // either.
        EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
        EXPECT_EQ(shown(w), c.found);
        EXPECT_EQ(w.searchTerms, c.terms);
        EXPECT_EQ(w.ILocate->Caption(), "&Locate");
        EXPECT_FALSE(w.iReset->isHidden());
        // Each case starts from a newly opened window, so text typed for one case cannot add a
        // condition to the next.
        ui::Forms::unloadAll();
        ui::TestHooks::reset();
    }
}

TEST_F(ViolationsLocate, NoConditionStaysInTheLocateState) {
    CViolations &w = openWindow();
    w.ILocate_Click();
    // The answer has to be queued before the click, because the message box comes up inside
    // ILocate_Click.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ILocate_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record not Found");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Unable to locate matching record\nPlease check info for accuracy and try again.");
    EXPECT_EQ(w.ILocate->Caption(), "Find");
    // With nothing typed the window keeps waiting for input, unlike a search without a match,
    // which goes back to browsing the complete list.
    EXPECT_EQ(w.state(), CViolations::LocateState);
}

TEST_F(ViolationsLocate, NoMatchShowsEveryIncidentAgain) {
    CViolations &w = openWindow();
    w.ILocate_Click();
    w.Text1[2]->setText(QStringLiteral("0")); // the section's plain text is "12", not "12.0"
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ILocate_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(shown(w).size(), 3);
    EXPECT_TRUE(w.iReset->isHidden());
    EXPECT_EQ(w.state(), CViolations::BrowseRows);
}

TEST_F(ViolationsLocate, ThePermitMarkerOpensTheParcelsIncidents) {
    addIncident(QStringLiteral("26-4"), {{"SEC", 7}, {"BLK", 1}, {"LOT", 2}});
    // Held as a plain QWidget so that the steps below use just what a caller without the class can
    // reach: method names and box names.
    QWidget &w = openWindow();
    // invokeMethod finds the method by name at run time and merely returns false if it is not
    // there, so its presence is checked first.
    ASSERT_GE(w.metaObject()->indexOfMethod("ILocate_Click()"), 0);
    QMetaObject::invokeMethod(&w, "ILocate_Click");
    SetFormBoxText(w, QStringLiteral("Text1(2)"), QStringLiteral("7"));
    SetFormBoxText(w, QStringLiteral("Text1(3)"), QStringLiteral("1"));
    SetFormBoxText(w, QStringLiteral("Text1(4)"), QStringLiteral("2"));
    QMetaObject::invokeMethod(&w, "ILocate_Click");
    EXPECT_EQ(shown(dynamic_cast<CViolations &>(w)), QStringList{"26-4"});
}

// The same click voids or restores, depending on the stored STATUS: No leaves it Null, Yes writes
// V, and the next Yes empties it again. The questions are checked by position, with index 0 being
// the refused one.
TEST_F(ViolationsLocate, VoidAndRestore) {
    CViolations &w = openWindow();
    ui::TestHooks::answerMsgBox(ui::vbNo);
    w.delr_Click();
    EXPECT_TRUE(incident("26-1", "STATUS").isNull());
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked()[1].title, " Void a Record");
    EXPECT_EQ(incident("26-1", "STATUS").toString(), "V");
    EXPECT_FALSE(w.Label36->isHidden());
    EXPECT_EQ(w.ListView1->topLevelItem(0)->foreground(0).color(), QColor(255, 128, 0));
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked()[2].title, " Record Void");
    EXPECT_TRUE(incident("26-1", "STATUS").toString().isEmpty());
    EXPECT_TRUE(w.Label36->isHidden());
    // One entry for the void and one for the restore; the refused question leaves none.
    EXPECT_EQ(readDataFile("changed.txt").count("26-1"), 2);

    gIsUserOnly = true;
    w.delr_Click(); // a read-only user is not even asked
    EXPECT_EQ(ui::TestHooks::asked().size(), 3);
}

TEST_F(ViolationsLocate, DeleteNeedsAnAdministratorAndTakesTheActions) {
    addAction(QStringLiteral("26-1"), 1);
    addAction(QStringLiteral("26-2"), 1);
    CViolations &w = openWindow();
    // Without administrator rights the incident stays. No dialog answer is queued for this click.
    w.iDelete_Click();
    EXPECT_EQ(count("db5.mdb", "VIOLDATA"), 3);
    gIsAdmin = true;
    // The confirmation is modal, so its button has to be pressed from a handler queued before the
    // click.
    ui::TestHooks::answerModal(
        [](QWidget &form) { emit dynamic_cast<Delconfirm &>(form).Command1->clicked(); });
    w.iDelete_Click();
    EXPECT_EQ(count("db5.mdb", "VIOLDATA"), 2);
    // The actions live in another database than the incidents. One row left means that the action
    // of 26-1 went with it and that of 26-2 stayed.
    EXPECT_EQ(count("db6.mdb", "ORDINSP"), 1);
    EXPECT_EQ(shown(w), (QStringList{"26-2", "26-3"}));
}

TEST_F(ViolationsLocate, RecordInformationByTab) {
    addAction(QStringLiteral("26-1"), 1, {{"BYUSER", "ann"}});
    db::Connection(dbPath("db5.mdb"))
        .execute(QStringLiteral("UPDATE VIOLDATA SET BYUSER = 'bob' WHERE RECNO = '26-1'"));
    CViolations &w = openWindow();
    QStringList users;
    // Tab 0 shows who changed the incident, "bob", and tab 2 who changed the action, "ann". The
    // third pass stays on tab 2 but first selects 26-2, which has no action.
    for (int tab : {0, 2, 2}) {
        if (users.size() == 2) // an incident without actions: the boxes stay empty
            w.ListView1_ItemClick(w.ListView1->topLevelItem(1));
        w.SSTab1->setCurrentIndex(tab);
        ui::TestHooks::answerModal([&users](QWidget &form) {
            users << dynamic_cast<recinfo &>(form).Text1->text();
            form.close();
        });
        w.showInfo();
    }
    EXPECT_EQ(users, (QStringList{"bob", "ann", ""}));
}

TEST_F(ViolationsLocate, TheHopBackNeedsAPermit) {
    CViolations &w = openWindow();
    // With gViolLookup empty there is no permit to go back to, and the window stays loaded.
    w.iLook_Click();
    EXPECT_NE(ui::Forms::loaded<CViolations>(), nullptr);
    gViolLookup = QStringLiteral("26-9'A");
    // This click unloads the window, so the checks after it read the globals and the form registry
    // and leave w alone. The apostrophe in the key is doubled in the SQL text only, not in
    // gLookupKey.
    w.iLook_Click();
    EXPECT_TRUE(gViolLookup.isEmpty());
    EXPECT_EQ(gLookupKey, "26-9'A");
    EXPECT_EQ(gModule, int(Module::Permits));
    EXPECT_EQ(gRecSource[Module::Permits],
              "Select * from BLDGPERM where PERMIT = '26-9''A' order by PERMIT");
    EXPECT_EQ(ui::Forms::loaded<CViolations>(), nullptr);
}

} // namespace

namespace {

TEST_F(ViolationsLocate, TheParcelsNotesAndOwner) {
    insert(QStringLiteral("sbl.mdb"), QStringLiteral("SBL"),
           {{"SBLF", kKey},
            {"ASSOC", "REPO OWNER"},
            {"LOCN1", "9 ELM"},
            {"NOTES", "Dog on site"},
            {"VIOL", 1}});
    CViolations &w = openWindow();
    w.Text1[2]->setText(QStringLiteral("12")); // the parcel of the repository row
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &note = dynamic_cast<Postit &>(form);
        EXPECT_EQ(note.Pass1->text(), kKey);
        EXPECT_EQ(note.Label1->text(), "Dog on site");
        emit note.NoteCancel->Click();
    });
    w.iNote_Click();
    w.Image6_Click();
    EXPECT_EQ(w.Text18->text(), "REPO OWNER");
    EXPECT_EQ(w.Text7->text(), "9 ELM");
    EXPECT_EQ(w.Text17->text(), gSBLMailing); // the 13-column repository keeps none

    // No repository row has lot 99, so the note lookup reports the missing parcel and sets
    // gCancelled instead of opening the note.
    w.Text1[4]->setText(QStringLiteral("99"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iNote_Click();
    EXPECT_EQ(ui::TestHooks::asked().back().title, " SBL not found");
    EXPECT_TRUE(gCancelled);
}

TEST_F(ViolationsLocate, LibraryFilesAreNamedByTheModuleAndTheIncident) {
    const QString source = tmp.file(QStringLiteral("letter.txt"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("notice");
    f.close();
    CViolations &w = openWindow();
    gLibDocs = true;
    gLibPics = false;
    gLibAdded = false;
    // Loading the same file twice must not overwrite the first copy: the names share 05 and the
    // incident number 26-1, and the number after the tilde goes from 1 to 2.
    for (int i = 0; i < 2; ++i) {
        ui::TestHooks::answerOpenFile(source);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        w.loadp_Click();
    }
    EXPECT_TRUE(QFile::exists(gDataPath + QStringLiteral("/docs/0526-1~1.txt")));
    EXPECT_TRUE(QFile::exists(gDataPath + QStringLiteral("/docs/0526-1~2.txt")));
    EXPECT_TRUE(gPassText.endsWith(QStringLiteral("0526-1~2.txt")));
}

} // namespace
