#pragma once
// Colour values as the button keeps them: 32-bit values with red in the low byte, green in
// the second and blue in the third (written as six hex digits blue first: 0x733C00 is blue 73,
// green 3C, red 00). A value with the high bit set names a system colour by its low byte.
#include <QColor>
#include <QtGlobal>

class QPalette;

using VbColour = quint32;

constexpr VbColour kSystemColourFlag = 0x80000000u;

// The system colour indices the button uses.
enum SystemColourIndex : int {
    kSysHighlight = 13,
    kSysButtonFace = 15,
    kSysButtonShadow = 16,
    kSysButtonText = 18,
    kSysButtonHighlight = 20,
    kSysDarkShadow = 21,
    kSysLight = 22,
};

constexpr VbColour SystemColourValue(int index) {
    return kSystemColourFlag | VbColour(index);
}

constexpr int RedOf(VbColour c) {
    return int(c & 0xFF);
}
constexpr int GreenOf(VbColour c) {
    return int((c >> 8) & 0xFF);
}
constexpr int BlueOf(VbColour c) {
    return int((c >> 16) & 0xFF);
}
constexpr VbColour RgbColour(int red, int green, int blue) {
    return VbColour(red) + VbColour(green) * 256u + VbColour(blue) * 65536u;
}

QColor ToQColor(VbColour c);
VbColour FromQColor(const QColor &c);

// The current colour of system colour `index`, taken from a Qt palette.
VbColour SystemColour(int index, const QPalette &palette);

// A plain colour for a value that may name a system colour.
VbColour TranslateColour(VbColour c, const QPalette &palette);

// Adds `amount` to each channel (blue scaled by its own size when scaleBlue), clamped; with
// softBevel the amount is halved first.
VbColour ShiftColour(VbColour c, int amount, bool scaleBlue = false, bool softBevel = false);

// Moves a colour toward white by amount/255.
VbColour BlendColour(VbColour c, int amount);

// The eleven colours a button draws with.
struct ButtonPalette {
    VbColour Face = 0;
    VbColour Light = 0;
    VbColour Highlight = 0;
    VbColour Shadow = 0;
    VbColour DarkShadow = 0;
    VbColour Text = 0;
    VbColour HoverText = 0;
    VbColour Transparent = 0;
    VbColour BrightFace = 0;
    VbColour Hot = 0;
    VbColour HotLight = 0;
    bool operator==(const ButtonPalette &) const = default;
};

// What a palette is computed from; colours here may still name system colours.
struct PaletteInputs {
    int colorScheme = 1;
    int buttonType = 3;
    bool softBevel = false;
    VbColour backColor = 0;
    VbColour foreColor = 0;
    VbColour foreOver = 0;
    VbColour maskColor = 0;
    VbColour parentBack = 0; // background of the window holding the button (scheme 4)
    VbColour parentText = 0; // its text colour (scheme 4)
};

ButtonPalette ComputeButtonPalette(const PaletteInputs &in, const QPalette &system);
