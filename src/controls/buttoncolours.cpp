/*
 * Turns stored 32-bit colour values into the plain colours a button is painted with.
 * TranslateColour resolves a value first, looking flagged ones up in the Qt palette through
 * SystemColour. ComputeButtonPalette then fills the set for the chosen scheme and, where the
 * scheme asks for it, derives lighter and darker shades with ShiftColour and BlendColour. Nothing
 * is kept between calls, so a change of inputs or of the Qt palette shows only after the set is
 * computed again.
 */
#include "controls/buttoncolours.h"

#include <QPalette>
#include <algorithm>

// The top byte is ignored, so a value naming a system colour must go through TranslateColour
// first: 0x8000000F would come out as red 15, not as the button face.
QColor ToQColor(VbColour c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

VbColour FromQColor(const QColor &c) {
    return RgbColour(c.red(), c.green(), c.blue());
}

VbColour SystemColour(int index, const QPalette &palette) {
    auto role = [&](QPalette::ColorRole r, QPalette::ColorGroup g = QPalette::Active) {
        return FromQColor(palette.color(g, r));
    };
    switch (index) {
    case 0:  // scroll bar
    case 15: // button face
    case 4:  // menu
    case 30: // menu bar
        return role(QPalette::Button);
    case 1:  // desktop
    case 12: // application workspace
        return role(QPalette::Dark);
    case 2:  // active caption
    case 13: // selection highlight
    case 27: // active caption gradient
    case 29: // menu highlight
        return role(QPalette::Highlight);
    case 3:  // inactive caption
    case 28: // inactive caption gradient
        return role(QPalette::Highlight, QPalette::Inactive);
    case 5: // window
        return role(QPalette::Base);
    case 6:  // window frame
    case 21: // 3D dark shadow
        return role(QPalette::Shadow);
    case 7: // menu text
    case 8: // window text
        return role(QPalette::WindowText);
    case 9:  // caption text
    case 14: // highlight text
        return role(QPalette::HighlightedText);
    case 10: // active border
    case 11: // inactive border
        return role(QPalette::Window);
    case 16: // button shadow
        return role(QPalette::Dark);
    case 17: // grey text
        return role(QPalette::Text, QPalette::Disabled);
    case 18: // button text
        return role(QPalette::ButtonText);
    case 19: // inactive caption text
        return role(QPalette::HighlightedText, QPalette::Inactive);
    case 20: // button highlight
        return role(QPalette::Light);
    case 22: // 3D light
        return role(QPalette::Midlight);
    case 23: // tool-tip text
        return role(QPalette::ToolTipText);
    case 24: // tool-tip background
        return role(QPalette::ToolTipBase);
    case 26: // hot-tracked item
        return role(QPalette::Link);
    // An index with no case, such as 25, gives 0, which is black.
    default:
        return 0;
    }
}

VbColour TranslateColour(VbColour c, const QPalette &palette) {
    // Only the low byte is the index: 0x8000000F gives 15, the button face. In a plain value the
    // top byte is dropped, so the result holds three channels and nothing else.
    if (c & kSystemColourFlag) return SystemColour(int(c & 0xFF), palette);
    return c & 0xFFFFFF;
}

VbColour ShiftColour(VbColour c, int amount, bool scaleBlue, bool softBevel) {
    if (softBevel) amount /= 2; // C++ division truncates toward zero, as wanted
    int red = RedOf(c) + amount;
    int green = GreenOf(c) + amount;
    int blue = BlueOf(c);
    // With scaleBlue the step grows with the blue already there: at amount 48, blue 96 gains 24
    // and blue 192 gains the full 48.
    blue += scaleBlue ? blue * amount / 192 : amount;
    // RgbColour adds the channels without masking, so one above 255 would carry into its
    // neighbour. A positive amount can only overshoot 255 and a negative one only 0, hence one
    // bound for each sign.
    auto clamp = [amount](int v) {
        if (amount > 0) return std::min(v, 255);
        if (amount < 0) return std::max(v, 0);
        return v;
    };
    return RgbColour(clamp(red), clamp(green), clamp(blue));
}

VbColour BlendColour(VbColour c, int amount) {
    // At amount 176, 0 becomes 176, 128 becomes 39 + 176 = 215 and 255 stays 255. The amount must
    // lie in 0 to 255, since only the upper bound is checked.
    auto channel = [amount](int v) { return std::min(v * (255 - amount) / 255 + amount, 255); };
    return RgbColour(channel(RedOf(c)), channel(GreenOf(c)), channel(BlueOf(c)));
}

ButtonPalette ComputeButtonPalette(const PaletteInputs &in, const QPalette &system) {
    auto tr = [&](VbColour c) { return TranslateColour(c, system); };
    auto sys = [&](int index) { return SystemColour(index, system); };
    auto shift = [&](VbColour c, int a) { return ShiftColour(c, a, false, in.softBevel); };
    ButtonPalette p;
    switch (in.colorScheme) {
    case 2:
        // The face comes first because the shades below are shifted from it.
        p.Face = tr(in.backColor);
        p.Light = shift(p.Face, 31);
        p.Highlight = shift(p.Face, 47);
        p.Shadow = shift(p.Face, -64);
        p.DarkShadow = shift(p.Face, -192);
        p.Text = tr(in.foreColor);
        p.HoverText = tr(in.foreOver);
        p.Hot = shift(p.Face, -128);
        p.HotLight = p.Face;
        break;
    case 3:
        p.Face = 0xC0C0C0;
        p.Light = 0xDFDFDF;
        p.Highlight = 0xFFFFFF;
        p.Shadow = 0x808080;
        p.DarkShadow = 0x000000;
        p.Text = 0x000000;
        p.HoverText = 0x000000;
        // Hex digits run blue first, so this is a dark blue and not a dark red.
        p.Hot = 0x800000;
        p.HotLight = 0xD1ADAD;
        break;
    case 4:
        p.Face = tr(in.parentBack);
        p.Light = shift(p.Face, 31);
        p.Highlight = shift(p.Face, 47);
        p.Shadow = shift(p.Face, -64);
        p.DarkShadow = shift(p.Face, -192);
        p.Text = tr(in.parentText);
        p.HoverText = p.Text;
        p.Hot = sys(kSysHighlight);
        p.HotLight = BlendColour(p.Hot, 176);
        break;
    default:
        p.Face = sys(kSysButtonFace);
        p.Light = sys(kSysLight);
        p.Highlight = sys(kSysButtonHighlight);
        p.Shadow = sys(kSysButtonShadow);
        p.DarkShadow = sys(kSysDarkShadow);
        p.Text = sys(kSysButtonText);
        p.HoverText = p.Text;
        p.Hot = sys(kSysHighlight);
        p.HotLight = BlendColour(p.Hot, 176);
        break;
    }
    p.Transparent = tr(in.maskColor);
    // Done after the switch because it needs the face of whichever scheme ran. softBevel halves
    // the 48 to 24 here even in the schemes whose other shades are not shifted.
    p.BrightFace = ShiftColour(p.Face, 48, in.buttonType == 3, in.softBevel);
    return p;
}
