// What the zoning window offers besides its records: the lot calculator, the map and tag, the
// name flip, the calendar icon and the GIS providers.
#include "zoningfixture.h"

#include "controls/ruvoxpbutton.h"
#include "parcels/parcelsforms.h"
#include "platform/sys/shell.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "support/tagdialog.h"
#include "zoning/lotcalc.h"
#include "zoning/monthfrm2.h"

#include <QComboBox>
#include <QFile>

using namespace zoningtest;

namespace {

// Checks the lot calculation as a plain function first, then the window's extras through their
// click handlers. The window tests open on permit 12-7, which already has a coordinate, and
// confirm that the calculator and the calendar do nothing until Edit is pressed. Calls to the
// shell are recorded, so a link can be checked by its target. Dialog answers are queued before the
// click that opens the dialog.
TEST(ZoningLotCalculator, WorkedExamplesAndRefusals) {
    // Worked through for 66 by 132: the area is 8712 square feet, or 0.20 acre. A footprint of
    // 1500 covers 17.22 percent of it, and with 600 of improvements the 2100 covers 24.10. Text
    // after a number is ignored and an empty footprint or improvement counts as zero, but an empty
    // or unreadable width or depth is refused.
    struct Case {
        const char *width, *depth, *footprint, *improvements;
        const char *area, *acres, *coverage, *improved; // nullptr: refused
    } cases[] = {
        {"100", "200", "2000", "1000", "20000.00", "0.46", "10.00", "15.00"},
        {"66", "132", "1500", "600", "8712.00", "0.20", "17.22", "24.10"},
        {"100 ft", "200", "", "", "20000.00", "0.46", "0.00", "0.00"},
        // Read as the permit stores them: "1,500" is 1500.
        {"1,500", "10", "15", "0", "15000.00", "0.34", "0.10", "0.10"},
        {"1,000", "20", "2,000", "1,000", "20000.00", "0.46", "10.00", "15.00"},
        {"-100", "200", "0", "0", "-20000.00", "-0.46", "0.00", "0.00"},
        {"", "200", "1", "1", nullptr, nullptr, nullptr, nullptr},
        {"abc", "200", "1", "1", nullptr, nullptr, nullptr, nullptr},
        {"1e30", "1e30", "1", "1", "", "", "0.00", "0.00"}, // out of range: shown empty
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const auto f = zoning::lotFigures(c.width, c.depth, c.footprint, c.improvements);
        ASSERT_EQ(f.has_value(), c.area != nullptr);
        // A refused case has no figures, and reading through an empty optional would be undefined.
        if (!f) continue;
        EXPECT_EQ(f->area, c.area);
        EXPECT_EQ(f->acres, c.acres);
        EXPECT_EQ(f->coverage, c.coverage);
        EXPECT_EQ(f->improvedCoverage, c.improved);
    }
}

class ZoningLinks : public ZoningTest {
protected:
    void SetUp() override {
        ZoningTest::SetUp();
        addPermit("12-7", {{"ZGISCOORD", "40.5,-74.25"}});
        // The list of shell calls is shared between tests; clearing it lets a test count only its
        // own.
        sys::Shell::clearCalls();
        registerParcelsForms();
    }
};

TEST_F(ZoningLinks, CalculatorFillsTheLotBoxesWhileEntering) {
    ZPermits &w = openWindow();
    w.Image5_Click(); // browsing: nothing
    w.IEdit_Click();
    w.Text1[26]->setText("100");
    w.Text1[27]->setText("200");
    w.Text1[30]->setText("2000");
    w.Text1[34]->setText("1000");
    w.Image5_Click();
    EXPECT_EQ(w.Text1[28]->text(), "20000.00");
    EXPECT_EQ(w.Text1[29]->text(), "0.46");
    EXPECT_EQ(w.Text1[31]->text(), "10.00");
    EXPECT_EQ(w.Text1[32]->text(), "15.00");
    // Digit groups read as the permit stores them.
    w.Text1[26]->setText("1,000");
    // The lot is now 1000 by 200, or 200000, and a footprint of 2000 is 1 percent of that. Had
    // reading stopped at the comma, the width would have been 1.
    w.Text1[30]->setText("2,000");
    w.Image5_Click();
    EXPECT_EQ(w.Text1[28]->text(), "200000.00");
    EXPECT_EQ(w.Text1[31]->text(), "1.00");
    // Without a depth there is no area. The calculator reports it and leaves the earlier figures
    // in the boxes.
    w.Text1[27]->setText("");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.Image5_Click();
    EXPECT_EQ(ui::TestHooks::asked().back().prompt, "Lot Area cannot be zero.");
    EXPECT_EQ(w.Text1[28]->text(), "200000.00");
}

TEST_F(ZoningLinks, TagIsCutTo20CharactersAndLogged) {
    ZPermits &w = openWindow();
    // As many characters as the dialog's boxes take.
    const auto seen =
        kalvotest::answerTagDialog(QStringLiteral("40.7123456"), QStringLiteral("-74.005987"));
    w.Image7_Click();
    // The result is filled in when the dialog comes up, so it can be read only after the click.
    EXPECT_EQ(seen->position, "40.5,-74.25");
    EXPECT_TRUE(seen->tagged);
    // Two values of 10 characters and a comma make 21, one more than is stored, so the last digit
    // is dropped.
    EXPECT_EQ(permit("12-7", "ZGISCOORD").toString(), "40.7123456,-74.00598");
    EXPECT_TRUE(readDataFile("changed.txt").contains("12-7"));
}

// The dialog still opens for a read-only user, showing the map, but no tag is made and the stored
// coordinate stays as it was.
TEST_F(ZoningLinks, AReadOnlyUserMapsButDoesNotTag) {
    gIsUserOnly = true;
    ZPermits &w = openWindow();
    const auto seen = kalvotest::answerTagDialog(QStringLiteral("1"), QStringLiteral("2"));
    w.Image7_Click();
    EXPECT_TRUE(seen->shown);
    EXPECT_FALSE(seen->tagged);
    EXPECT_EQ(permit("12-7", "ZGISCOORD").toString(), "40.5,-74.25");
}

TEST_F(ZoningLinks, NameFlipOnTheThreeNameBoxesWhileEntering) {
    ZPermits &w = openWindow();
    w.IEdit_Click();
    w.Text1[12]->setText("SMITH, JOHN");
    // The part after the comma moves to the front and the comma goes.
    w.Text1_DblClick(12);
    EXPECT_EQ(w.Text1[12]->text(), "JOHN SMITH");
    w.Text1[9]->setText("SMITH, JOHN");
    w.Text1_DblClick(9); // not a name box
    EXPECT_EQ(w.Text1[9]->text(), "SMITH, JOHN");
}

TEST_F(ZoningLinks, CalendarIconOpensThePickerOnce) {
    ZPermits &w = openWindow();
    w.show();
    w.Image1_Click(); // browsing: nothing
    w.IEdit_Click();
    // Emptied first, so the date found at the end can only have come from the picker.
    w.Text1[21]->setText(QString());
    // Counts the openings, because one click must not bring the picker up twice.
    int shown = 0;
    ui::TestHooks::answerModal([&shown](QWidget &form) {
        ++shown;
        emit dynamic_cast<monthfrm2 &>(form).Command4->Click();
    });
    w.Image1_Click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(w.Text1[21]->text(), QDate::currentDate().toString("MM/dd/yyyy"));
}

TEST_F(ZoningLinks, PickedProviderOpensItsLink) {
    QFile gis(tmp.file(QStringLiteral("GIS.txt")));
    ASSERT_TRUE(gis.open(QIODevice::WriteOnly));
    // After the first line come pairs of a name and its link. The first pair has a blank name and
    // is not offered, so the list holds County and State only.
    gis.write(
        "3,County maps\r\n \r\nhttps://a/\r\nCounty\r\nhttps://county/\r\nState\r\nhttps://s/\r\n");
    gis.close();
    ZPermits &w = openWindow();
    EXPECT_TRUE(w.ctrlKey(Qt::Key_G));
    EXPECT_EQ(w.Combo9->count(), 2);
    EXPECT_FALSE(w.Combo9->isHidden());
    // Choosing an entry from code does not emit activated, so the signal is sent by hand. Row 0 is
    // County, the second pair in the file, so the link must be found with the skipped pair allowed
    // for.
    emit w.Combo9->activated(0);
    ASSERT_EQ(sys::Shell::calls().size(), 1);
    EXPECT_EQ(sys::Shell::calls()[0].target, "https://county/");
}

} // namespace
