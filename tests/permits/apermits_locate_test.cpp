// Locating permits: the two presses, no match, Find from another tab, the filing-date range.
#include "permitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/dtrange.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "support/reach.h"

#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>

using namespace permitstest;

namespace {

// Locating takes two presses of one button: the first empties the record and turns the button into
// "Find", the second searches by what was typed in between. Criteria therefore have to be entered
// after the first press, and each test follows that order.
class PermitLocate : public PermitsTest {
protected:
    // The filing dates lie on the day before, the first and the last day of a month, so the range
    // test can check both ends. The apostrophe in O'BRIEN checks that typed text is quoted for the
    // query.
    APermits &withPermits() {
        addPermit(QStringLiteral("12-1"), {{"OWNNAME1", "O'BRIEN"}, {"VD3", "2012-04-30"}});
        addPermit(QStringLiteral("12-2"), {{"OWNNAME1", "SMITH"}, {"VD3", "2012-05-01"}});
        addPermit(QStringLiteral("12-3"), {{"OWNNAME1", "JONES"}, {"VD3", "2012-05-31"}});
        return openWindow();
    }
};

TEST_F(PermitLocate, TwoPressesFindByExample) {
    APermits &w = withPermits();
    w.ILocate_Click();
    EXPECT_EQ(w.ILocate->Caption(), "Find");
    EXPECT_EQ(w.Text1[1]->text(), "");
    EXPECT_EQ(w.DTPicker1->text(), " "); // no date shown while searching
    // Typed in lower case against a stored upper-case name: the search must ignore case as well as
    // survive the apostrophe.
    w.Text1[18]->setText(QStringLiteral("o'brien"));
    w.ILocate_Click();
    EXPECT_EQ(w.Text1[1]->text(), "12-1");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    EXPECT_FALSE(w.iReset->isHidden());
    EXPECT_EQ(w.ILocate->Caption(), "&Locate");
    // The window stays narrowed; the record source in force before is back in place.
    EXPECT_EQ(gRecSource[Module::Permits], "Select * from BLDGPERM order by PERMIT");
}

TEST_F(PermitLocate, NoMatchSaysSoAndShowsTheWholeTable) {
    APermits &w = withPermits();
    w.ILocate_Click();
    w.Text1[18]->setText(QStringLiteral("NOBODY"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ILocate_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record not Found");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Unable to locate a matching record.\nPlease check info for accuracy and try again.");
    // After a failed search the window is not left empty or narrowed; it is back on the first of
    // all three permits.
    EXPECT_EQ(w.Label40->text(), "Record 1 of 3");
}

TEST_F(PermitLocate, FindOnAnotherTabSearchesWhatWasTyped) {
    APermits &w = withPermits();
    w.ILocate_Click();
    w.Text1[18]->setText(QStringLiteral("JONES"));
    // Changing the tab between the two presses must neither drop the typed name nor end the
    // search; Find brings the first tab back itself.
    w.SSTab1->setCurrentIndex(1);
    w.ILocate_Click();
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.Text1[1]->text(), "12-3");
}

TEST_F(PermitLocate, RightClickPicksAFilingRange) {
    APermits &w = withPermits();
    w.ILocate_Click();
    // One answer is queued for two clicks. The left click must not use it, or the right click
    // would open a dialog with no answer waiting.
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &d = dynamic_cast<dtrange &>(form);
        d.DTPicker1->setDate(QDate(2012, 5, 1));
        d.DTPicker2->setDate(QDate(2012, 5, 31));
        d.ok_Click();
    });
    kalvotest::showForUser(w);
    ASSERT_TRUE(kalvotest::clickAt(w.DTPicker1)); // only the right button asks for a range
    ASSERT_TRUE(kalvotest::clickAt(w.DTPicker1, Qt::RightButton));
    EXPECT_TRUE(gByRange);
    // The range stands in for a single changed date, so the two flags must not both be set when
    // the search is built.
    EXPECT_FALSE(gDate1Changed);
    w.ILocate_Click();
    // Both ends belong to the range: May 1 and May 31 are found and April 30 is not.
    EXPECT_EQ(w.Label40->text(), "Record 1 of 2");
    EXPECT_EQ(w.Text1[1]->text(), "12-2");
}

} // namespace
