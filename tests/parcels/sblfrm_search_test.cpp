// The repository window's quick search: the conditions built from the boxes, with apostrophes
// and pattern characters typed, and the two layouts.
#include "parcelsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "platform/ui/twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using parceltest::Parcel;

// Each test opens the same five parcels, types into the quick search boxes and compares the keys
// left in the list. The typed text becomes a condition in sblSource, which the list is then filled
// from, so tests check the query text, the rows or both. A search leaves its condition in place
// until iReset_Click() brings back the full list.
class SblSearch : public parceltest::ParcelsTest {
protected:
    // The rows are near misses of each other: 112 contains 12, OXBRIEN differs from O'Brien in one
    // character, and "500 LOT" and "AB1" fit the patterns 50%LOT and A_1 beside the rows that hold
    // those signs.
    void openSample() {
        open(13, {{"12-0-0-3-14-0-0-0", "Smith John", "1 MAIN ST", "24-1", "fence 1990", ""},
                  {"112-0-0-3-7-0-0-0", "Goldsmith Ann", "5 OAK ST", "24-2", "", "new fence"},
                  {"12-0-0-4-1-0-0-0", "O'Brien", "50% LOT", "A_1", "", ""},
                  {"13-0-0-1-1-0-0-0", "Star*Co", "[North] Rd #2", "B?1", "", ""},
                  {"14-0-0-1-1-0-0-0", "OXBRIEN", "500 LOT", "AB1", "", ""}});
    }
    struct Boxes {
        Boxes(QString section = {}, QString block = {}, QString owner = {}, QString permit = {},
              QString location = {}, QString notes = {})
            : section(section), block(block), owner(owner), permit(permit), location(location),
              notes(notes) {}
        QString section, block, owner, permit, location, notes;
    };
    // Quick Locate has to be opened before the boxes are filled. All six boxes are overwritten,
    // empty ones too, so text from an earlier search cannot narrow this one.
    QStringList find(const Boxes &b) {
        sblfrm &w = window();
        w.iLook_Click();
        w.Text1[2]->setText(b.section);
        w.Text1[3]->setText(b.block);
        w.Text2->setText(b.owner);
        w.Text4->setText(b.permit);
        w.Text5->setText(b.location);
        w.Text3->setPlainText(b.notes);
        w.ILocate_Click();
        return listedKeys();
    }
};

TEST_F(SblSearch, ConditionsFromTheBoxes) {
    struct Case {
        const char *name;
        Boxes boxes;
        QStringList keys;
    };
    // The key is looked for anywhere in SBLF: section 12 and block 3 give 12-0-0-3, which
    // 112-0-0-3-7-0-0-0 contains as well. That row comes first because keys sort as text, "11"
    // before "12".
    const Case cases[] = {
        {"key prefix", {"12", "3"}, {"112-0-0-3-7-0-0-0", "12-0-0-3-14-0-0-0"}},
        {"owner contains, any case", {"", "", "smith"}, {"112-0-0-3-7-0-0-0", "12-0-0-3-14-0-0-0"}},
        {"notes or history and owner",
         {"", "", "smith", "", "", "fence"},
         {"112-0-0-3-7-0-0-0", "12-0-0-3-14-0-0-0"}},
        {"history only", {"", "", "", "", "", "1990"}, {"12-0-0-3-14-0-0-0"}},
        {"apostrophe", {"", "", "O'Brien"}, {"12-0-0-4-1-0-0-0"}},
        {"blanks around", {"", "", "  o'brien  "}, {"12-0-0-4-1-0-0-0"}},
        {"percent keeps its meaning",
         {"", "", "", "", "50%LOT"},
         {"12-0-0-4-1-0-0-0", "14-0-0-1-1-0-0-0"}},
        {"underscore keeps its meaning",
         {"", "", "", "A_1"},
         {"12-0-0-4-1-0-0-0", "14-0-0-1-1-0-0-0"}},
        {"star matches itself", {"", "", "r*c"}, {"13-0-0-1-1-0-0-0"}},
        {"question mark matches itself", {"", "", "", "B?1"}, {"13-0-0-1-1-0-0-0"}},
        {"bracket and hash match themselves",
         {"", "", "", "", "[north] rd #2"},
         {"13-0-0-1-1-0-0-0"}},
    };
    openSample();
    for (const Case &c : cases) {
        EXPECT_EQ(find(c.boxes), c.keys) << c.name;
        window().iReset_Click();
    }
}

TEST_F(SblSearch, KeySearchSetsThePickAndOtherBoxesDoNot) {
    openSample();
    sblfrm &w = window();
    find({"12", "3"});
    // The pick becomes the partial key built from the boxes, not the key of a parcel found.
    EXPECT_EQ(w.mySBL, "12-0-0-3");
    EXPECT_TRUE(w.sblSource.contains("SBLF LIKE '*12-0-0-3*'")) << w.sblSource.toStdString();
    // A marker value, so that an owner search touching the pick would show.
    w.mySBL = "KEPT";
    find({"", "", "smith"});
    EXPECT_EQ(w.mySBL, "KEPT");
}

TEST_F(SblSearch, LayoutsAndTheEmptyResult) {
    openSample();
    sblfrm &w = window();
    w.iLook_Click();
    EXPECT_EQ(w.size(), QSize(twips(6255), twips(3480)));
    // isVisibleTo() answers for the list within its window, whether or not the window itself is on
    // screen.
    EXPECT_FALSE(w.ListView1->isVisibleTo(&w));
    // Nothing typed: nothing happens.
    const QString before = w.sblSource;
    w.ILocate_Click();
    EXPECT_EQ(w.sblSource, before);
    EXPECT_EQ(rows(), 5);
    // No match: empty list, Quick Locate stays; Cancel shows the empty list with Reset.
    w.Text2->setText("nobody");
    w.ILocate_Click();
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(w.Label5->text().isEmpty());
    EXPECT_EQ(w.size(), QSize(twips(6255), twips(3480)));
    w.ICancel_Click();
    EXPECT_EQ(w.size(), QSize(twips(9810), twips(7095)));
    EXPECT_TRUE(w.ListView1->isVisibleTo(&w));
    EXPECT_TRUE(w.iReset->isVisibleTo(&w));
    w.iReset_Click();
    EXPECT_EQ(rows(), 5);
    EXPECT_FALSE(w.iReset->isVisibleTo(&w));
    // A search that finds rows goes back to the list layout.
    find({"", "", "smith"});
    EXPECT_EQ(w.size(), QSize(twips(9810), twips(7095)));
    // Smith John and Goldsmith Ann.
    EXPECT_EQ(w.Label5->text(), "2");
}

} // namespace
