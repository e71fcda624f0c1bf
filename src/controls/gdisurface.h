#pragma once
// Drawing primitives on the button's retained image, with the desktop drawing rules the looks
// were designed for: a line leaves out its end point, rectangles are given by their corner and
// size and cover the pixels up to but not including the far edges.
#include "controls/buttoncolours.h"

#include <QImage>

class QFont;
class QString;
struct ButtonRect;

class GdiSurface {
public:
    explicit GdiSurface(QImage &image) : image_(image) {}

    void Box(int x, int y, int w, int h, VbColour c);
    void Frame(int x, int y, int w, int h, VbColour c);
    void Line(int x1, int y1, int x2, int y2, VbColour c);
    void Pixel(int x, int y, VbColour c);
    // Outlined with a 2-pixel pen and filled.
    void Ellipse(int x, int y, int w, int h, VbColour pen, VbColour brush);
    // The dotted focus rectangle: every other pixel of the border inverted.
    void FocusRect(const ButtonRect &r, VbColour textColour);
    // Word-wrapped text centred in the rectangle, with "&" marking the underlined letter.
    void Text(const ButtonRect &r, const QString &text, const QFont &font, VbColour c);

private:
    QImage &image_;
};

// Extent of text word-wrapped into the rectangle: left and top stay, right and bottom grow or
// shrink to the text.
ButtonRect MeasureText(const ButtonRect &r, const QString &text, const QFont &font);
