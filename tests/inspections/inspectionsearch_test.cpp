// The search by example of the inspections window: the query text, and Locate end to end.
#include "inspectionsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "inspections/inspectioncodes.h"
#include "inspections/inspectionscreen.h"
#include "inspections/inspectionsearch.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

using namespace inspections;
using namespace inspectionstest;

namespace {

// Tests the search by example at two levels. The text tests take a screen whose category, type and
// result still hold kSelect, fill a few fields and compare the SQL and the criteria count that
// inspectionSearchSQL returns. The window tests seed three inspections and drive BInspections: the
// first ILocate_Click starts locating, the boxes are filled, and the next click runs the search,
// whose outcome shows in gRecSource and ListView1. Where a message box is expected, its answer is
// queued before the click that raises it.
InspectionScreen blank() {
    InspectionScreen s;
    s.category = kSelect;
    s.type = kSelect;
    s.result = kSelect;
    return s;
}

TEST(InspectionSearchText, Queries) {
    const QString start = QStringLiteral("Select * from INSPDTL where ");
    const QString order = QStringLiteral(" order by [PERMIT]");
    const struct {
        const char *name;
        std::function<void(InspectionScreen &)> fill;
        // Compared character by character, so the expected text keeps the join exactly as built: "
        // AND" with no space before the next bracket.
        QString where;
        // Counts criteria, not conditions: section 12.3 yields two conditions but counts 1, and a
        // date yields one condition but counts 0.
        int criteria;
        // Handed to inspectionSearchSQL to say which date takes part. Cases that leave them out
        // pass false for both.
        bool reportDate = false, inspectionDate = false;
    } cases[] = {
        {"owner and block",
         [](InspectionScreen &s) {
             // The spaces around the name are trimmed before it goes between the percent signs,
             // giving '%DOE%'.
             s.owner = QStringLiteral(" DOE ");
             s.block = QStringLiteral("5");
         },
         "[OWNNAME1] like '%DOE%' AND[BLK] like '%5%'", 2},
        {"icn", [](InspectionScreen &s) { s.icn = QStringLiteral("1234"); }, "[RECNO] = 1234", 1},
        {"the permit alone",
         [](InspectionScreen &s) {
             // A permit takes over the whole search: the owner set next to it adds no condition
             // and the count stays 1.
             s.permitCopy = QStringLiteral("04-123");
             s.owner = QStringLiteral("DOE");
         },
         "[PERMIT] like '%04-123%'", 1},
        {"section with sub-section, once",
         [](InspectionScreen &s) { s.section = QStringLiteral("12.3"); },
         "[SEC] like '%12%' AND[SUD] = '3'", 1},
        {"placeholders add nothing, an owner mark is searched",
         [](InspectionScreen &s) {
             // kPermitNotFound is dropped as a placeholder, while kNoOwner is searched like a
             // typed name and comes out as '%--%'.
             s.location = kPermitNotFound;
             s.owner = kNoOwner;
         },
         "[OWNNAME1] like '%--%'", 1},
        {"category and type codes",
         [](InspectionScreen &s) {
             // Both are turned into their codes and matched with = instead of like: COMPLAINT
             // becomes C, and the type keeps the QU that starts its text.
             s.category = QStringLiteral("COMPLAINT");
             s.type = QStringLiteral("QU Quality of Life");
         },
         "[INSPCATEG] = 'C' AND[INSPTYPE] = 'QU'", 2},
        {"a date alone is not counted",
         [](InspectionScreen &s) { s.inspected = QDate(2026, 3, 15); }, "[DATEINSP] = #03/15/2026#",
         0, false, true},
        {"a quote doubled", [](InspectionScreen &s) { s.complainant = QStringLiteral("O'HARA"); },
         "[COMNAME1] like '%O''HARA%'", 1},
        {"complaint boxes in their order",
         [](InspectionScreen &s) {
             // Filled out of order on purpose: the conditions still come out as owner,
             // investigator, nature. possibleOwner searches OWNNAME1, the column that owner
             // searches too.
             s.nature = QStringLiteral("dog");
             s.possibleOwner = QStringLiteral("ANN");
             s.investigator = QStringLiteral("JD");
         },
         "[OWNNAME1] like '%ANN%' AND[INSVEST] like '%JD%' AND[NATURE] like '%dog%'", 3},
    };
    for (const auto &c : cases) {
        // A new screen per case, so no field filled by one case reaches the next.
        InspectionScreen s = blank();
        c.fill(s);
        const InspectionSearch search = inspectionSearchSQL(s, c.reportDate, c.inspectionDate);
        EXPECT_EQ(search.sql, start + c.where + order) << c.name;
        EXPECT_EQ(search.criteria, c.criteria) << c.name;
    }
    // With nothing filled in the result is an empty string, not a query for the whole table. The
    // window relies on this to stay in locating.
    EXPECT_EQ(inspectionSearchSQL(blank(), false, false).sql, "");
}

TEST(InspectionSearchText, IcnMustBeAWholeNumberAboveZero) {
    // An empty box passes because the ICN is optional in a search, and surrounding spaces are
    // ignored.
    for (const char *ok : {"", " 12 ", "1"})
        EXPECT_TRUE(searchableICN(QString::fromLatin1(ok))) << ok;
    // The number enters the query without quotes, as in [RECNO] = 1234, so the whole text has to
    // be a number; leading digits, as in 12abc, are not enough.
    for (const char *bad : {"0", "-3", "12abc", "1.5", "1 OR 1=1"})
        EXPECT_FALSE(searchableICN(QString::fromLatin1(bad))) << bad;
}

class InspectionLocate : public InspectionsTest {
protected:
    void SetUp() override {
        // Has to run first: it creates the databases that the rows below go into.
        InspectionsTest::SetUp();
        addPermit(QStringLiteral("26-100"), QStringLiteral("SMITH"), QStringLiteral("5 OAK RD"));
        addInspection(101, {{"PERMIT", "26-100"}, {"OWNNAME1", "SMITH"}});
        // 26-1001 contains 26-100, so a search for the shorter permit finds this row as well as
        // 101. It has no row of its own in BLDGPERM.
        addInspection(102, {{"PERMIT", "26-1001"}, {"OWNNAME1", "DOE"}});
        addInspection(103, {{"OWNNAME1", "DOE"}, {"COMNAME1", "ANN"}});
    }
};

TEST_F(InspectionLocate, FindsByPermitWithTheOwnersDataAndContains) {
    BInspections &w = openWindow();
    // This click only starts locating: the caption turns to Find and the inspection number is
    // cleared. No search runs yet.
    w.ILocate_Click();
    EXPECT_EQ(w.ILocate->Caption(), "Find");
    EXPECT_EQ(w.Text8->text(), "");
    w.Text1[0]->setText(QStringLiteral(" 26-100 "));
    // Has no effect on the query below, because the permit is searched alone.
    w.Text3->setText(QStringLiteral("ignored"));
    w.ILocate_Click();
    // Permit 26-100 exists in BLDGPERM, so no message interrupts the search.
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(gRecSource[Module::Inspections],
              "Select * from INSPDTL where [PERMIT] like '%26-100%' order by [PERMIT]");
    // Inspections 101 and 102; 103 has no permit.
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.locateCount, 1);
    EXPECT_EQ(w.ILocate->Caption(), "&Locate");
    EXPECT_FALSE(w.iReset->isHidden());
    EXPECT_TRUE(w.INew->isEnabled());
    EXPECT_TRUE(gLookupKey.isEmpty());
}

TEST_F(InspectionLocate, ComplaintBoxesSearchAndNothingFoundSaysSo) {
    BInspections &w = openWindow();
    w.ILocate_Click();
    w.Text3->setText(QStringLiteral("ANN"));
    w.ILocate_Click();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 1);
    // The single match is also loaded into the boxes, here by its RECNO.
    EXPECT_EQ(w.Text8->text(), "103");

    // A finished search has left locating, so another one needs the same two clicks again.
    w.ILocate_Click();
    w.Text2->setText(QStringLiteral("NOBODY"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ILocate_Click();
    // Stops the test when no box was shown, since reading entry 0 of an empty list would crash.
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record not Found");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Unable to locate matching record\nPlease check info for accuracy and try again.");
    EXPECT_EQ(w.Label40->text(), "No inspections");
    EXPECT_TRUE(w.ICancel->isEnabled());
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);

    // Reset brings the whole table back.
    w.iReset_Click();
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 3);
    // The count was 1 after a completed search; -1 marks that no search is in force.
    EXPECT_EQ(w.locateCount, -1);
}

TEST_F(InspectionLocate, PermitNotFoundAsksTwiceAndFindsNothing) {
    BInspections &w = openWindow();
    w.ILocate_Click();
    w.Text1[0]->setText(QStringLiteral("99-9"));
    // The permit is in neither table, so one click raises two boxes: first for the permit, then
    // for the empty result. Both answers have to be queued beforehand.
    ui::TestHooks::answerMsgBoxes({ui::vbOK, ui::vbOK});
    w.ILocate_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 2);
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Unable to locate a matching record.\nPlease check info for accuracy and try again.");
    EXPECT_EQ(ui::TestHooks::asked()[1].title, " Record not Found");
    // The record source is replaced with a query that yields no inspections, so the list is empty
    // instead of keeping its former rows.
    EXPECT_EQ(gRecSource[Module::Inspections], kNoInspections);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(w.Label40->text(), "No inspections");
}

TEST_F(InspectionLocate, NothingTypedStaysLocatingAndABadIcnIsRefused) {
    BInspections &w = openWindow();
    w.ILocate_Click();
    // Kept to prove that a Find with empty boxes leaves the current record source alone.
    const QString before = gRecSource[Module::Inspections];
    w.ILocate_Click();
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(w.ILocate->Caption(), "Find");
    EXPECT_EQ(gRecSource[Module::Inspections], before);
    // Refused with a message, and the caption stays Find, so the number can be corrected without
    // starting over.
    w.Text8->setText(QStringLiteral("1 OR 1=1"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ILocate_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Inspection not a Number");
    EXPECT_EQ(w.ILocate->Caption(), "Find");
}

TEST_F(InspectionLocate, ComplaintTabOffersNewAndLocksTheFirstTab) {
    BInspections &w = openWindow();
    EXPECT_FALSE(w.INew->isEnabled());
    // Moving to the complaint tab enables INew and disables the tab just left. iReset_Click is
    // what leads back, undoing both.
    w.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(w.INew->isEnabled());
    EXPECT_FALSE(w.SSTab1->isTabEnabled(0));
    w.iReset_Click();
    EXPECT_TRUE(w.SSTab1->isTabEnabled(0));
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_FALSE(w.INew->isEnabled());
}

TEST_F(InspectionLocate, OwnerLookupFromTheRepository) {
    // The key has eight parts. The boxes below supply the first (40), fourth (1) and fifth (2);
    // the parts not typed count as 0, which gives 40-0-0-1-2-0-0-0.
    insert(QStringLiteral("sbl.mdb"), QStringLiteral("SBL"),
           {{QStringLiteral("SBLF"), QStringLiteral("40-0-0-1-2-0-0-0")},
            {QStringLiteral("ASSOC"), QStringLiteral("ROE")},
            {QStringLiteral("LOCN1"), QStringLiteral("3 ASH")}});
    BInspections &w = openWindow();
    w.Text1[2]->setText(QStringLiteral("40"));
    w.Text1[3]->setText(QStringLiteral("1"));
    w.Text1[4]->setText(QStringLiteral("2"));
    w.Image6_Click();
    // The owner comes from ASSOC and the location from LOCN1 of the matching parcel.
    EXPECT_EQ(w.Text12->text(), "ROE");
    EXPECT_EQ(w.Text11->text(), "3 ASH");
}

} // namespace
