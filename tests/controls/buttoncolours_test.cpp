// Colour arithmetic and the palettes of the four colour schemes.
#include "controls/buttoncolours.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace {

// One row of the shift table. scaleBlue makes the blue channel move in proportion to its own
// value, and softBevel halves the amount before it is applied.
struct ShiftCase {
    const char *name;
    VbColour colour;
    int amount;
    bool scaleBlue;
    bool softBevel;
    VbColour expected;
};

class ShiftColourTest : public ::testing::TestWithParam<ShiftCase> {};

// Runs once for each row instantiated below, so a wrong row fails under its own name and leaves
// the others to run.
TEST_P(ShiftColourTest, GivesExpectedColour) {
    const ShiftCase &c = GetParam();
    EXPECT_EQ(ShiftColour(c.colour, c.amount, c.scaleBlue, c.softBevel), c.expected);
}

// The channels are shifted one by one and held within 0 to 255: 0x20F010 up by 31 gives 3F, FF (F0
// + 1F would overflow) and 2F. The soft bevel turns -192 into -96, so C0 becomes 60. Scaled blue
// moves by blue x amount / 192: 0x60 up by 48 gains 24 and becomes 78, while red and green gain
// the full 48. The row names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ShiftColourTest,
    ::testing::Values(ShiftCase{"WhiteUpStaysWhite", 0xFFFFFF, 31, false, false, 0xFFFFFF},
                      ShiftCase{"BlackDownStaysBlack", 0x000000, -64, false, false, 0x000000},
                      ShiftCase{"GreyToBlack", 0xC0C0C0, -192, false, false, 0x000000},
                      ShiftCase{"SoftHalvesAmount", 0xC0C0C0, -192, false, true, 0x606060},
                      ShiftCase{"SoftTruncatesTowardZero", 0x101010, -33, false, true, 0x000000},
                      ShiftCase{"ClampsEachChannelAlone", 0x20F010, 31, false, false, 0x3FFF2F},
                      ShiftCase{"ScaledBlueGrowsByItsShare", 0x600000, 48, true, false, 0x783030},
                      ShiftCase{"ScaledBlueDown", 0xC00000, -25, true, false, 0xA70000},
                      ShiftCase{"ZeroChangesNothing", 0x123456, 0, true, false, 0x123456}),
    [](const auto &info) { return info.param.name; });

// Each channel goes the given part of 255 of its way to white. With 176, blue 0x80 gains 127 x 176
// / 255 = 87 and becomes D7, while the zero channels become B0. An amount of 0 changes nothing and
// 255 gives white.
TEST(BlendColour, MovesTowardWhite) {
    EXPECT_EQ(BlendColour(0x800000, 176), 0xD7B0B0u);
    EXPECT_EQ(BlendColour(0x000000, 255), 0xFFFFFFu);
    EXPECT_EQ(BlendColour(0x123456, 0), 0x123456u);
}

// A palette with set colours keeps the expected values independent of the desktop theme of the
// machine that runs the tests. QColor takes red first, whereas VbColour values are written blue
// first.
QPalette fixedSystemPalette() {
    QPalette p;
    p.setColor(QPalette::Button, QColor(0xEC, 0xE9, 0xD8));
    p.setColor(QPalette::Midlight, QColor(0xF1, 0xEF, 0xE2));
    p.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::Dark, QColor(0xAC, 0xA8, 0x99));
    p.setColor(QPalette::Shadow, QColor(0x71, 0x6F, 0x64));
    p.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x00));
    p.setColor(QPalette::Highlight, QColor(0x31, 0x6A, 0xC5));
    return p;
}

// SystemColourValue turns an index into a value that is looked up in the palette; a plain colour
// such as 0x00123456 passes through unchanged.
TEST(TranslateColour, SystemColoursComeFromThePalette) {
    const QPalette p = fixedSystemPalette();
    EXPECT_EQ(TranslateColour(SystemColourValue(kSysButtonFace), p), RgbColour(0xEC, 0xE9, 0xD8));
    EXPECT_EQ(TranslateColour(SystemColourValue(kSysHighlight), p), RgbColour(0x31, 0x6A, 0xC5));
    EXPECT_EQ(TranslateColour(0x00123456, p), 0x123456u);
}

// The expected palette is filled by position, so its numbers must stay in the order in which
// ButtonPalette declares its members.
struct PaletteCase {
    const char *name;
    PaletteInputs in;
    ButtonPalette expected;
};

class PaletteTest : public ::testing::TestWithParam<PaletteCase> {};

// Most shades are the face colour shifted. For the face 0x808080, Light is 31 up (9F), Highlight
// 47 up (AF), BrightFace 48 up (B0) and Shadow 64 down (40); with the soft bevel the steps are
// halved, so Light is 15 up (8F) and Shadow 32 down (60). The entries are compared one by one, so
// a failure names the one that is off.
TEST_P(PaletteTest, DerivesEveryEntry) {
    const PaletteCase &c = GetParam();
    const ButtonPalette got = ComputeButtonPalette(c.in, fixedSystemPalette());
    const ButtonPalette &e = c.expected;
    EXPECT_EQ(got.Face, e.Face);
    EXPECT_EQ(got.Light, e.Light);
    EXPECT_EQ(got.Highlight, e.Highlight);
    EXPECT_EQ(got.Shadow, e.Shadow);
    EXPECT_EQ(got.DarkShadow, e.DarkShadow);
    EXPECT_EQ(got.Text, e.Text);
    EXPECT_EQ(got.HoverText, e.HoverText);
    EXPECT_EQ(got.Transparent, e.Transparent);
    EXPECT_EQ(got.BrightFace, e.BrightFace);
    EXPECT_EQ(got.Hot, e.Hot);
    EXPECT_EQ(got.HotLight, e.HotLight);
}

// The six colours all differ, so an expected entry shows which input it came from: a face of
// 0x404040 can only be parentBack, and a text of 0x00FF00 only parentText.
PaletteInputs inputs(int scheme, int type, bool soft) {
    PaletteInputs in;
    in.colorScheme = scheme;
    in.buttonType = type;
    in.softBevel = soft;
    in.backColor = 0x808080;
    in.foreColor = 0x0000FF;
    in.foreOver = 0xFF0000;
    in.maskColor = 0xC0C0C0;
    in.parentBack = 0x404040;
    in.parentText = 0x00FF00;
    return in;
}

// Colours below are written blue first, as the button keeps them.
INSTANTIATE_TEST_SUITE_P(
    Schemes, PaletteTest,
    ::testing::Values(
        PaletteCase{"OwnColours",
                    inputs(2, 2, false),
                    {0x808080, 0x9F9F9F, 0xAFAFAF, 0x404040, 0x000000, 0x0000FF, 0xFF0000, 0xC0C0C0,
                     0xB0B0B0, 0x000000, 0x808080}},
        PaletteCase{"OwnColoursSoftBevel",
                    inputs(2, 2, true),
                    {0x808080, 0x8F8F8F, 0x979797, 0x606060, 0x202020, 0x0000FF, 0xFF0000, 0xC0C0C0,
                     0x989898, 0x404040, 0x808080}},
        PaletteCase{"FixedGreys",
                    inputs(3, 2, false),
                    {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000, 0x000000, 0xC0C0C0,
                     0xF0F0F0, 0x800000, 0xD1ADAD}},
        PaletteCase{"Style3ScalesBlueOfBright",
                    inputs(2, 3, false),
                    {0x808080, 0x9F9F9F, 0xAFAFAF, 0x404040, 0x000000, 0x0000FF, 0xFF0000, 0xC0C0C0,
                     0xA0B0B0, 0x000000, 0x808080}},
        PaletteCase{"HostWindow",
                    inputs(4, 2, false),
                    {0x404040, 0x5F5F5F, 0x6F6F6F, 0x000000, 0x000000, 0x00FF00, 0x00FF00, 0xC0C0C0,
                     0x707070, 0xC56A31, BlendColour(0xC56A31, 176)}},
        PaletteCase{"SystemColours",
                    inputs(1, 2, false),
                    {0xD8E9EC, 0xE2EFF1, 0xFFFFFF, 0x99A8AC, 0x646F71, 0x000000, 0x000000, 0xC0C0C0,
                     0xFFFFFF, 0xC56A31, BlendColour(0xC56A31, 176)}},
        PaletteCase{"UnknownSchemeActsAsSystem",
                    inputs(9, 2, false),
                    {0xD8E9EC, 0xE2EFF1, 0xFFFFFF, 0x99A8AC, 0x646F71, 0x000000, 0x000000, 0xC0C0C0,
                     0xFFFFFF, 0xC56A31, BlendColour(0xC56A31, 176)}}),
    [](const auto &info) { return info.param.name; });

} // namespace
