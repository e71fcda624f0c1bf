// Pixels of a few styles and looks, the window shape, and the caption and picture layout.
#include "controls/ruvoxpbutton.h"

#include <QCursor>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Takes button coordinates and returns the colour blue first, so that red reads as 0x0000FF in the
// checks below.
VbColour at(const RuvoXPButton &b, int x, int y) {
    return FromQColor(b.image().pixelColor(x, y));
}

// A shown button of 100 by 30 pixels on its own window, with the fixed grey palette.
struct Shown {
    // Declared before the button, whose initialiser needs its address. As the parent, the window
    // also deletes the button.
    QWidget window;
    RuvoXPButton *b = new RuvoXPButton(QStringLiteral("OK"), &window);
    explicit Shown(int style, int scheme = 3) {
        window.resize(140, 70);
        b->setGeometry(20, 20, 100, 30);
        // Without this the button could take the focus when the window shows, and a focus mark
        // would change the pixels under test.
        b->setFocusPolicy(Qt::NoFocus);
        b->setColorScheme(scheme);
        b->setButtonType(style);
        QCursor::setPos(5000, 5000); // the pointer starts away from the button
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    // The point lies inside the button but near its top edge, clear of the middle pixels. The
    // events are processed so that the button is redrawn before its pixels are read.
    void hover() {
        QTest::mouseMove(b, QPoint(50, 5));
        QCoreApplication::processEvents();
    }
};

// The button spans x 0 to 99 and y 0 to 29, so x 98 and y 28 are one pixel inside the right and
// bottom edges. Row 15 is half way down, clear of the corners.
TEST(ButtonDrawing, Style1NormalHasBevelInsideDarkFrame) {
    Shown s(1);
    EXPECT_EQ(at(*s.b, 0, 15), 0x000000u);  // frame: Dark
    EXPECT_EQ(at(*s.b, 1, 15), 0xFFFFFFu);  // left edge, one inside: Highlight
    EXPECT_EQ(at(*s.b, 98, 15), 0x808080u); // right edge, one inside: Shadow
    EXPECT_EQ(at(*s.b, 40, 28), 0x808080u); // bottom edge, one inside: Shadow
    EXPECT_EQ(at(*s.b, 10, 10), 0xC0C0C0u); // face
}

// The mouse button is held down while the pixels are read, since the release brings the normal
// look back. In DrawnState 2 stands for pressed and 0 for normal.
TEST(ButtonDrawing, Style2PressedSwapsTheBevel) {
    Shown s(2);
    QTest::mousePress(s.b, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(s.b->DrawnState(), 2);
    EXPECT_EQ(at(*s.b, 0, 15), 0x000000u);  // c1 Dark on the left
    EXPECT_EQ(at(*s.b, 1, 15), 0x808080u);  // c3 Shadow inside it
    EXPECT_EQ(at(*s.b, 99, 15), 0xFFFFFFu); // c2 Highlight on the right
    EXPECT_EQ(at(*s.b, 98, 15), 0xDFDFDFu); // c4 Light inside it
    QTest::mouseRelease(s.b, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(at(*s.b, 0, 15), 0xFFFFFFu); // back to the normal bevel
}

// The frame and corner colours are the style's own and not entries of the grey palette. They are
// blue first: 0x733C00 is blue 73, green 3C, red 00.
TEST(ButtonDrawing, Style3FrameCornersAndHoverSet) {
    Shown s(3);
    EXPECT_EQ(at(*s.b, 50, 0), 0x733C00u);
    EXPECT_EQ(at(*s.b, 1, 1), 0x7B4D10u);
    EXPECT_EQ(at(*s.b, 98, 28), 0x7B4D10u);
    // The corners belong to the window behind.
    EXPECT_NE(s.window.childAt(20, 20), s.b);
    // childAt takes window coordinates and the button starts at 20, so 20 and 21 are its first two
    // pixels in the top row. Both are cut from its shape, and the third, at 22, belongs to it.
    EXPECT_NE(s.window.childAt(21, 20), s.b);
    EXPECT_EQ(s.window.childAt(22, 20), s.b);
    s.hover();
    // Asserted, because the pixels below mean nothing unless the button took the move as a hover.
    ASSERT_TRUE(s.b->IsHovering());
    EXPECT_EQ(at(*s.b, 1, 10), 0x31B2FFu); // hover frame
    EXPECT_EQ(at(*s.b, 50, 28), 0x0096E7u);
}

// Every colour here starts from the bright face, 0xC0C0C0 raised by 48 to 0xF0F0F0. Face, frame
// and corner pixel then differ just in how far they are darkened: by 24, 84 and 72, with blue
// scaled each time.
TEST(ButtonDrawing, Style3DisabledIsFlat) {
    Shown s(3);
    s.b->setEnabled(false);
    const VbColour bright = ShiftColour(0xC0C0C0, 48, true);
    EXPECT_EQ(at(*s.b, 10, 10), ShiftColour(bright, -24, true));
    EXPECT_EQ(at(*s.b, 50, 0), ShiftColour(bright, -84, true));
    EXPECT_EQ(at(*s.b, 1, 1), ShiftColour(bright, -72, true));
}

// In button coordinates the two points are (1, 1), in the corner outside the ellipse, and (50,
// 15), in its middle.
TEST(ButtonDrawing, Style13TakesInputOnlyInsideItsEllipse) {
    Shown s(13);
    EXPECT_NE(s.window.childAt(21, 21), s.b);
    EXPECT_EQ(s.window.childAt(70, 35), s.b);
    // Disabled: the ellipse goes, only the face stays.
    s.b->setEnabled(false);
    // The top middle and the left middle are where the ellipse touches the edges, so face colour
    // at both shows that no outline is drawn.
    EXPECT_EQ(at(*s.b, 50, 1), 0xC0C0C0u);
    EXPECT_EQ(at(*s.b, 1, 15), 0xC0C0C0u);
}

// The top middle pixel lies on the outline. The face inside goes down by 32 in each channel, from
// C0 to A0.
TEST(ButtonDrawing, Style13PressedOutlineIsDark) {
    Shown s(13);
    QTest::mousePress(s.b, Qt::LeftButton, {}, QPoint(50, 15));
    EXPECT_EQ(at(*s.b, 50, 1), 0x000000u);
    EXPECT_EQ(at(*s.b, 20, 15), ShiftColour(0xC0C0C0, -32));
    QTest::mouseRelease(s.b, Qt::LeftButton, {}, QPoint(50, 15));
}

// Hovering swaps the face for BackOver while drawing, but must leave the BackColor property as it
// was, so that the old look returns once the pointer leaves.
TEST(ButtonDrawing, SchemeTwoHoverUsesBackOverAndKeepsBackColor) {
    Shown s(7, 2);
    s.b->setBackColor(0x808080);
    s.b->setBackOver(0x00FFFF);
    EXPECT_EQ(at(*s.b, 10, 10), 0x808080u);
    s.hover();
    EXPECT_EQ(at(*s.b, 10, 10), 0x00FFFFu);
    // Worked out, red and green are already FF and stay there, and blue goes from 00 to 2F, which
    // gives 0x2FFFFF.
    EXPECT_EQ(at(*s.b, 0, 15), ShiftColour(0x00FFFF, 47)); // shades follow the hover face
    EXPECT_EQ(s.b->BackColor(), 0x808080u);
    // This point belongs to the window and lies outside the button, so the move ends the hover.
    QTest::mouseMove(&s.window, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(at(*s.b, 10, 10), 0x808080u);
}

// A toggle that is on is drawn pressed with no mouse button down, and hovering does not replace
// that look. Turning it off gives state 0 even though the pointer is still over the button.
TEST(ButtonDrawing, ToggleThatIsOnStaysPressed) {
    Shown s(2);
    s.b->setCheckBoxBehaviour(true);
    s.b->setValue(true);
    EXPECT_EQ(s.b->DrawnState(), 2);
    EXPECT_EQ(at(*s.b, 0, 15), 0x000000u);
    s.hover();
    EXPECT_EQ(s.b->DrawnState(), 2);
    s.b->setValue(false);
    EXPECT_EQ(s.b->DrawnState(), 0);
}

TEST(ButtonDrawing, FocusRectangleIsDottedOnFocusRect) {
    Shown s(7);
    // Shown switched the focus off, so the policy has to allow it again before setFocus can work.
    s.b->setFocusPolicy(Qt::StrongFocus);
    s.b->setFocus();
    ASSERT_TRUE(s.b->HasFocus());
    // Style 7 marks 3 pixels inside: every other pixel of the border is inverted.
    EXPECT_EQ(at(*s.b, 3, 3), 0x3F3F3Fu);
    // The face C0 inverted is 3F. The inverted samples have an even x + y (3 + 3, 3 + 5, 96 + 26)
    // and this plain one an odd sum (4 + 3).
    EXPECT_EQ(at(*s.b, 4, 3), 0xC0C0C0u);
    EXPECT_EQ(at(*s.b, 3, 5), 0x3F3F3Fu);
    // The opposite corner of the mark, three pixels in from the last column 99 and the last row
    // 29.
    EXPECT_EQ(at(*s.b, 96, 26), 0x3F3F3Fu);
    s.b->setShowFocusRect(false);
    EXPECT_EQ(at(*s.b, 3, 3), 0xC0C0C0u);
}

// The window is shown, so a drawing would not be put off until the picture is read; the count
// stays the same because there is no area to draw. Style 13 is tried too, as it also has to shape
// the button.
TEST(ButtonDrawing, ZeroHeightDrawsNothing) {
    QWidget window;
    auto *b = new RuvoXPButton(QStringLiteral("OK"), &window);
    b->setGeometry(0, 0, 100, 0);
    window.show();
    const int before = b->drawCount();
    b->setCaption(QStringLiteral("Again"));
    b->setButtonType(13);
    EXPECT_EQ(b->drawCount(), before);
}

// Between DisableRefresh and Refresh the setters store their values without drawing. Refresh then
// draws once, with the last values, as the red face shows.
TEST(ButtonDrawing, DisableRefreshBatchesIntoOneDrawing) {
    Shown s(2);
    s.b->DisableRefresh();
    const int before = s.b->drawCount();
    s.b->setCaption(QStringLiteral("New"));
    s.b->setColorScheme(2);
    s.b->setBackColor(0x0000FF);
    EXPECT_EQ(s.b->drawCount(), before);
    s.b->Refresh();
    EXPECT_EQ(s.b->drawCount(), before + 1);
    EXPECT_EQ(at(*s.b, 10, 10), 0x0000FFu);
}

// A window being built sets its buttons' properties one by one before it shows: a button not
// shown yet draws only when its picture is read, and then as a shown one with the same properties.
TEST(ButtonDrawing, AButtonNotShownYetDrawsWhenItsPictureIsRead) {
    Shown shown(3, 2);
    shown.b->setCaption(QStringLiteral("Print"));
    shown.b->setBackColor(0x00FFFF);
    QWidget window;
    window.resize(140, 70);
    auto *b = new RuvoXPButton(QStringLiteral("OK"), &window);
    b->setGeometry(20, 20, 100, 30);
    b->setFocusPolicy(Qt::NoFocus);
    b->setColorScheme(2);
    b->setButtonType(3);
    b->setCaption(QStringLiteral("Print"));
    b->setBackColor(0x00FFFF);
    // The geometry and the properties set so far have caused no drawing. The first read of the
    // image draws once, and the second read must reuse that picture, so the count stays at 1.
    EXPECT_EQ(b->drawCount(), 0);
    EXPECT_TRUE(b->image() == shown.b->image());
    EXPECT_EQ(b->drawCount(), 1);
    EXPECT_TRUE(b->image() == shown.b->image());
    EXPECT_EQ(b->drawCount(), 1);
}

// A window whose left part up to x 70 is one colour and the rest another.
class TwoToneWindow : public QWidget {
protected:
    // The whole area is filled first and the left part painted over it, so columns 0 to 69 have
    // one colour and column 70 onwards the other.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x12, 0x34, 0x56));
        p.fillRect(0, 0, 70, height(), QColor(0xAA, 0x00, 0x00));
    }
};

TEST(ButtonDrawing, Style11ShowsWhatLiesUnderIt) {
    TwoToneWindow window;
    window.resize(140, 70);
    // Made before the button, so it lies below it in the stacking order. A plain QWidget needs
    // autoFillBackground to paint its Window colour.
    auto *below = new QWidget(&window); // a sibling under the button's left end
    below->setAutoFillBackground(true);
    QPalette pal = below->palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0xCC, 0x00));
    below->setPalette(pal);
    below->setGeometry(10, 10, 20, 50);
    auto *b = new RuvoXPButton(QString(), &window);
    b->setGeometry(20, 20, 100, 30);
    b->setButtonType(11);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The button starts at window x 20. Its x 5 is window x 25, inside the sibling that spans 10
    // to 29; x 45 is 65, left of the colour change at 70; x 55 is 75, right of it.
    EXPECT_EQ(at(*b, 5, 15), RgbColour(0x00, 0xCC, 0x00));
    EXPECT_EQ(at(*b, 45, 15), RgbColour(0xAA, 0x00, 0x00));
    EXPECT_EQ(at(*b, 55, 15), RgbColour(0x12, 0x34, 0x56));
}

// A 16 by 16 picture on the mask colour: a square of `fill` with a dark centre.
QPixmap picture16(QColor fill = QColor(0xFF, 0x00, 0x00)) {
    // This format has no alpha channel, so transparency in these tests can come from the mask
    // colour alone.
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&img);
    p.fillRect(2, 2, 12, 12, fill);
    p.fillRect(6, 6, 4, 4, QColor(0x10, 0x10, 0x10));
    return QPixmap::fromImage(img);
}

// The picture is centred: (100 - 16) / 2 = 42 and (30 - 16) / 2 = 7, so (45, 10) is its pixel (3,
// 3), in the coloured square. The picture's edge and the face are the same grey and cannot be told
// apart, so the clear proof of masking is the last step, where red becomes the mask colour and the
// face shows in its place.
TEST(ButtonPicture, TransparentColourLetsTheFaceThrough) {
    Shown s(7);
    s.b->setCaption(QString());
    s.b->setPictureNormal(picture16());
    const ButtonLayout &L = s.b->layoutValues();
    EXPECT_EQ(L.PictureLeft, 42);
    EXPECT_EQ(L.PictureTop, 7);
    EXPECT_EQ(at(*s.b, 42, 7), 0xC0C0C0u);  // mask colour: face shows
    EXPECT_EQ(at(*s.b, 45, 10), 0x0000FFu); // red, blue first
    s.b->setUseMaskColor(false);
    EXPECT_EQ(at(*s.b, 42, 7), 0xC0C0C0u); // the picture's own grey now
    s.b->setMaskColor(0x0000FF);
    s.b->setUseMaskColor(true);
    EXPECT_EQ(at(*s.b, 45, 10), 0xC0C0C0u); // red is transparent now
}

TEST(ButtonPicture, DisabledStyle2ShowsEngravedDarkPixels) {
    Shown s(2);
    s.b->setCaption(QString());
    s.b->setPictureNormal(picture16(QColor(0xFF, 0xFF, 0x00)));
    s.b->setEnabled(false);
    // Yellow (510) is not dark: it vanishes; the dark centre is Shadow, its copy below right
    // Highlight.
    EXPECT_EQ(at(*s.b, 45, 10), 0xC0C0C0u);
    // The dark centre begins 6 pixels into the picture, at (48, 13), and ends at (51, 16). The
    // copy is shifted by one pixel, so (52, 17) is where it shows beyond the centre.
    EXPECT_EQ(at(*s.b, 48, 13), 0x808080u);
    EXPECT_EQ(at(*s.b, 52, 17), 0xFFFFFFu);
}

// The grey is worked out for display and the picture keeps its colours, so the red is back as soon
// as the button is hovered.
TEST(ButtonPicture, GreyscaleOnlyInTheNormalLook) {
    Shown s(7);
    s.b->setCaption(QString());
    s.b->setPictureNormal(picture16());
    s.b->setUseGreyscale(true);
    EXPECT_EQ(at(*s.b, 45, 10), RgbColour(76, 76, 76)); // 0.3 x 255 = 76.5 -> 76
    s.hover();
    EXPECT_EQ(at(*s.b, 45, 10), 0x0000FFu);
}

// A row of 15 pixels at 3 bytes is 45 bytes, which QImage pads to 48. Code that took rows as 45
// bytes long would slip by one pixel per row, and the black column would lean; checking it in all
// 15 rows shows that it stays upright.
TEST(ButtonPicture, OddWidthComposesWithoutShearing) {
    Shown s(7);
    s.b->setCaption(QString());
    QImage img(15, 15, QImage::Format_RGB888);
    img.fill(QColor(0xC0, 0xC0, 0xC0));
    for (int y = 0; y < 15; ++y)
        img.setPixelColor(7, y, Qt::black);
    s.b->setPictureNormal(QPixmap::fromImage(img));
    const ButtonLayout &L = s.b->layoutValues();
    for (int y = 0; y < 15; ++y)
        EXPECT_EQ(at(*s.b, L.PictureLeft + 7, L.PictureTop + y), 0x000000u) << y;
}

// The position says where the picture goes: 0 left of the caption, 1 right, 2 above, 3 below and 4
// centred together with it.
struct LayoutCase {
    const char *name;
    int position;
    QString caption;
};

class CaptionLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The size of the caption depends on the font, so it is read back from the layout and the expected
// places are worked out from it, not written as fixed numbers.
TEST_P(CaptionLayoutTest, CentresCaptionBesideThePicture) {
    const LayoutCase &c = GetParam();
    QWidget window;
    auto *b = new RuvoXPButton(c.caption, &window);
    b->resize(120, 60);
    window.show();
    b->setPicturePosition(c.position);
    b->setPictureNormal(picture16());
    const ButtonLayout &L = b->layoutValues();
    const int W = 120, H = 60, cw = L.CaptionWidth, ch = L.CaptionHeight;
    const ButtonRect &r = L.CaptionRect;
    // A pressed button shows its caption one pixel further right and down, whatever the position.
    EXPECT_EQ(L.PressedCaptionRect, r.moved(1, 1));
    // A caption of spaces counts as none: the picture is centred at (120 - 16) / 2 = 52 and (60 -
    // 16) / 2 = 22.
    if (c.caption.trimmed().isEmpty()) {
        EXPECT_EQ(L.PictureLeft, (W - 16) / 2);
        EXPECT_EQ(L.PictureTop, (H - 16) / 2);
        return;
    }
    // With a width of 0 the sums below could agree without any caption having been measured.
    ASSERT_GT(cw, 0);
    switch (c.position) {
    // The caption is centred in what is left beside the 16 pixels of the picture and a border of
    // 1. For a caption 40 wide the left is 17 + 63 / 2 = 48, as the halves are cut off, and the
    // picture starts at 48 - 4 - 16 = 28.
    case 0:
        EXPECT_EQ(r.left, 17 + (W - 17 - cw) / 2);
        EXPECT_EQ(r.top, 1 + (H - 1 - ch) / 2);
        EXPECT_EQ(L.PictureLeft + 16, r.left - 4);
        EXPECT_EQ(L.PictureTop, (H - 16) / 2);
        break;
    // Caption, gap of 4 and picture are centred as one block, so a caption 40 wide starts at 1 +
    // 59 / 2 = 30.
    case 1:
        EXPECT_EQ(r.left, 1 + (W - 1 - cw - 16 - 4) / 2);
        EXPECT_EQ(L.PictureLeft, r.right + 4);
        break;
    // Works like position 0 turned upright, but with a gap of 2: a caption 15 high has its top at
    // 17 + 28 / 2 = 31, and the picture its top at 31 - 2 - 16 = 13.
    case 2:
        EXPECT_EQ(r.left, 1 + (W - 1 - cw) / 2);
        EXPECT_EQ(r.top, 17 + (H - 17 - ch) / 2);
        EXPECT_EQ(L.PictureTop + 16, r.top - 2);
        EXPECT_EQ(L.PictureLeft, (W - 16) / 2);
        break;
    // The centring sets aside 4 pixels for the gap, while the picture begins 2 below the caption.
    case 3:
        EXPECT_EQ(r.top, 1 + (H - 1 - ch - 16 - 4) / 2);
        EXPECT_EQ(L.PictureTop, r.bottom + 2);
        break;
    case 4:
        EXPECT_EQ(r.left, 1 + (W - 1 - cw) / 2);
        EXPECT_EQ(L.PictureLeft, (W - 16) / 2);
        EXPECT_EQ(L.PictureTop, (H - 16) / 2);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, CaptionLayoutTest,
                         ::testing::Values(LayoutCase{"Left", 0, QStringLiteral("Print")},
                                           LayoutCase{"Right", 1, QStringLiteral("Print")},
                                           LayoutCase{"Above", 2, QStringLiteral("Print")},
                                           LayoutCase{"Below", 3, QStringLiteral("Print")},
                                           LayoutCase{"Centred", 4, QStringLiteral("Print")},
                                           LayoutCase{"BlankCaptionCentresPicture", 0,
                                                      QStringLiteral("   ")}),
                         [](const auto &info) { return info.param.name; });

// The height at 400 pixels wide serves as the measure of one line, so the check holds for whatever
// font the machine has. At 60 pixels the words no longer fit side by side.
TEST(CaptionLayout, LongCaptionWrapsAtWords) {
    QWidget window;
    auto *b = new RuvoXPButton(QStringLiteral("Proceed and Import now"), &window);
    b->resize(400, 60);
    window.show();
    const int oneLine = b->layoutValues().CaptionHeight;
    b->resize(60, 60);
    EXPECT_GT(b->layoutValues().CaptionHeight, oneLine);
}

// Six wide letters would cross the middle row if they were drawn, so that row is scanned from edge
// to edge for anything but the face colour.
TEST(CaptionLayout, Style10ShowsNoCaption) {
    Shown s(10);
    s.b->setCaption(QStringLiteral("WWWWWW"));
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(at(*s.b, x, 15), 0xC0C0C0u) << x;
}

} // namespace
