#pragma once
// Form positions are laid out in twips (1440 per inch) at the classic 15 twips per pixel;
// Qt scales logical pixels for high-density screens itself.
#include <QFont>
#include <QRect>

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

// The font the forms' twips were laid out for: 8-point Arial (its metric twin, Liberation Sans,
// where Arial is missing), so every caption fits the room the form gives it. The program's
// font from start-up.
inline QFont formFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

} // namespace ui

// Twips to logical pixels, rounded to the nearest pixel.
constexpr int twips(int tw) {
    return tw >= 0 ? (tw + ui::kTwipsPerPixel / 2) / ui::kTwipsPerPixel
                   : -((-tw + ui::kTwipsPerPixel / 2) / ui::kTwipsPerPixel);
}

// A rectangle given as left, top, width and height in twips.
constexpr QRect twips(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// Logical pixels to twips.
constexpr int pixelsToTwips(int px) {
    return px * ui::kTwipsPerPixel;
}
