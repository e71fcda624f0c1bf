// The Tag and Map dialog: the converter's bounds and results, Tag's and Map's checks and the
// values they hand back, the number test and the answer of Cancel and Esc.
#include "data/datafixture.h"
#include "parcels/ccalc.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// Drives the dialog through its boxes and click handlers and checks what they leave in the boxes
// and in gCoordAction, gLatitude and gLongitude. gCoordAction ends as 1 after Tag, 2 after Map and
// 0 after Cancel or Esc, and a refused check leaves it alone, so tests first give it a value the
// step under test would not write. A message box opens inside the handler, so its answer has to be
// queued before the click.
class TagAndMap : public datatest::DataTest {
protected:
    void TearDown() override {
        ui::Forms::unloadAll();
        DataTest::TearDown();
    }
    ccalc &dialog() { return ui::Forms::get<ccalc>(); }
    // Fills degrees, minutes and seconds, latitude first. setText sends no key events, so the key
    // filter that ConverterBoxesSwallowOtherKeys tests plays no part here.
    void converter(const char *latD, const char *latM, const char *latS, const char *lonD,
                   const char *lonM, const char *lonS) {
        ccalc &d = dialog();
        d.Text1->setText(latD);
        d.Text2->setText(latM);
        d.Text3->setText(latS);
        d.Text4->setText(lonD);
        d.Text5->setText(lonM);
        d.Text6->setText(lonS);
    }
};

TEST_F(TagAndMap, ConvertResults) {
    struct Case {
        const char *boxes[6];
        const char *latitude, *longitude;
    };
    // An empty box counts as zero, and the sign of the degrees covers minutes and seconds too: -75
    // 15 0 gives -(75 + 15/60) = -75.25. "-0" with 30 minutes must give -0.5, so the sign has to
    // survive a zero. Results are rounded to six decimals: 1 second is 1/3600, hence 90.000278.
    // That row also shows that 90 degrees with a second on top is still accepted.
    const Case cases[] = {
        {{"", "", "", "", "", ""}, "0.0", "0.0"},
        {{"42", "30", "0", "-75", "15", "0"}, "42.5", "-75.25"},
        {{"40", "", "", "-90", "", ""}, "40.0", "-90.0"},
        {{"-0", "30", "", "0", "", "36"}, "-0.5", "0.01"},
        {{"90", "0", "1", "180", "59", "59"}, "90.000278", "180.999722"},
        // Longer than may be typed: shown whole, not cut to the typing limit.
        {{"-45", "30", "30.5", "-122", "25", "9.9"}, "-45.508472", "-122.419417"},
    };
    for (const Case &c : cases) {
        converter(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3], c.boxes[4], c.boxes[5]);
        dialog().Command1_Click();
        EXPECT_EQ(dialog().Text7->text(), c.latitude) << c.boxes[0];
        EXPECT_EQ(dialog().Text8->text(), c.longitude) << c.boxes[3];
    }
}

// All faults come in one message box, both degrees first and then the minutes and seconds. Seconds
// of 59.5 are already too many, since the limit is 59 and not 60.
TEST_F(TagAndMap, ConvertRefusesOutOfRangeInOrder) {
    converter("91", "60", "59.5", "-181", "0", "0");
    // A marker: a refused conversion must not touch the result box.
    dialog().Text7->setText("keep");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    dialog().Command1_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"Latitude Degrees cannot be less than -90 or greater than 90.\n"
                          "Longitude Degrees cannot be less than -180 or greater than 180.\n"
                          "Latitude Minutes cannot be less than 0 or greater than 59.\n"
                          "Latitude Seconds cannot be less than 0 or greater than 59.\n"});
    EXPECT_EQ(dialog().Text7->text(), "keep");
}

// Tag asks only that the field is not blank. It trims the ends but keeps the text otherwise, so "
// 40.50 " becomes "40.50" with its last zero, and "x" passes as a longitude.
TEST_F(TagAndMap, TagHandsBackAsTyped) {
    gCoordAction = 5;
    dialog().Text7->setText("   ");
    dialog().Text8->setText("x");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    dialog().Command2_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"Latitude field must have an entry.\n"});
    EXPECT_EQ(gCoordAction, 5);
    dialog().Text7->setText(" 40.50 ");
    dialog().Command2_Click();
    EXPECT_EQ(gCoordAction, 1);
    EXPECT_EQ(gLatitude, "40.50");
    EXPECT_EQ(gLongitude, "x");
}

TEST_F(TagAndMap, MapChecksAndShortestForm) {
    struct Case {
        const char *latitude, *longitude;
        const char *message; // "" when mapped
        const char *mappedLat = "", *mappedLon = "";
    };
    // Map rewrites what it accepts: zeros at the end and the zero before the point go, so 40.50
    // becomes 40.5 and -0.5 becomes -.5. When both values fail, the "cannot be mapped" line comes
    // before the "coordinate number" line, whichever coordinate each concerns.
    const Case cases[] = {
        {"40.50", "-0.5", "", "40.5", "-.5"},
        {"40.0", "0", "", "40", "0"},
        {"0.25", "-75.25", "", ".25", "-75.25"},
        {"95", "a", "Latitude cannot be mapped.\nLongitude may not be a coordinate number.\n"},
        {"+5", "-190", "Longitude cannot be mapped.\nLatitude may not be a coordinate number.\n"},
    };
    for (const Case &c : cases) {
        // Clears the prompts of the row before, so that each refused row is compared with its own
        // message only.
        ui::TestHooks::reset();
        gCoordAction = 7;
        dialog().Text7->setText(c.latitude);
        dialog().Text8->setText(c.longitude);
        if (*c.message) ui::TestHooks::answerMsgBox(ui::vbOK);
        dialog().Command3_Click();
        if (*c.message) {
            EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{c.message}) << c.latitude;
            EXPECT_EQ(gCoordAction, 7);
            dialog().ICancel_Click();
            EXPECT_EQ(gCoordAction, 0);
        } else {
            EXPECT_EQ(gCoordAction, 2) << c.latitude;
            EXPECT_EQ(gLatitude, c.mappedLat);
            EXPECT_EQ(gLongitude, c.mappedLon);
        }
    }
}

// A number is an optional minus, digits, and a point only if a digit follows it: ".5" passes, "1."
// does not. A plus sign, blanks and exponents are refused.
TEST_F(TagAndMap, NumberTest) {
    for (const char *yes : {"1", "-1", ".5", "-.5", "12.25", "0"})
        EXPECT_TRUE(ccalc::isNumber(yes)) << yes;
    for (const char *no : {"", "-", ".", "1.", "+1", " 1", "1.2.3", "1e5", "a"})
        EXPECT_FALSE(ccalc::isNumber(no)) << no;
}

// Qt sends Esc to reject(), so calling it stands for the key. Only gCoordAction changes; the
// stored latitude stays.
TEST_F(TagAndMap, EscCancelsAndLeavesCancelledAlone) {
    gLatitude = "42";
    gCancelled = false;
    gCoordAction = 2;
    dialog().reject();
    EXPECT_EQ(gCoordAction, 0);
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gLatitude, "42");
}

TEST_F(TagAndMap, AStoredPositionIsShownAndTaggedWholeWhileTypingStaysLimited) {
    // The position has to be stored before show(), which brings it into the boxes.
    gLatitude = QStringLiteral("40.12345678901234567");
    gLongitude = QStringLiteral("-74.1234567890123456");
    ccalc &d = dialog();
    d.show();
    EXPECT_EQ(d.Text7->text(), gLatitude);
    EXPECT_EQ(d.Text8->text(), gLongitude);
    d.Command2_Click();
    EXPECT_EQ(gCoordAction, 1);
    EXPECT_EQ(gLatitude, "40.12345678901234567");
    EXPECT_EQ(gLongitude, "-74.1234567890123456");

    // Typed over, the limit of ten characters holds again.
    gLatitude = QStringLiteral("40.12345678901234567");
    ccalc &again = dialog();
    again.show();
    QTest::keyClick(again.Text7, Qt::Key_A, Qt::ControlModifier);
    // Fourteen characters are typed over the selected text and the first ten stay: "-12.345678".
    QTest::keyClicks(again.Text7, QStringLiteral("-12.3456789012"));
    EXPECT_EQ(again.Text7->text(), "-12.345678");
}

// The key code is 0 and only the text is set, so a box has to judge by the character. The static
// pointer keeps the event alive because sendEvent does not take ownership; each call destroys the
// event before it, so use the reference at once.
QKeyEvent &keyOf(QChar ch) {
    static std::unique_ptr<QKeyEvent> event;
    event = std::make_unique<QKeyEvent>(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    return *event;
}

TEST_F(TagAndMap, ConverterBoxesSwallowOtherKeys) {
    ccalc &d = dialog();
    d.show();
    // The same five keys go to both boxes. Degrees take the minus but not the point, giving "-42";
    // seconds take the point but not the minus, giving "4.2".
    for (QChar ch : QStringLiteral("-4a.2"))
        QCoreApplication::sendEvent(d.Text1, &keyOf(ch));
    for (QChar ch : QStringLiteral("-4a.2"))
        QCoreApplication::sendEvent(d.Text3, &keyOf(ch));
    EXPECT_EQ(d.Text1->text(), "-42");
    EXPECT_EQ(d.Text3->text(), "4.2");
    // Ctrl+A is a command, not a letter: the value typed next replaces the one shown.
    QTest::keyClick(d.Text3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d.Text3, QStringLiteral("7"));
    EXPECT_EQ(d.Text3->text(), "7");
}

} // namespace
