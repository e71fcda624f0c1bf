#pragma once
// Drawing primitives on the button's retained image, with the desktop drawing rules the looks
// were designed for: a line leaves out its end point, rectangles are given by their corner and
// size and cover the pixels up to but not including the far edges.
#include "controls/buttoncolours.h"

#include <QImage>
#include <QList>
#include <QPoint>

class QFont;
class QPalette;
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
    // One line of text whose cell starts at (x, y), as a print at a current position does.
    void TextAt(int x, int y, const QString &text, const QFont &font, VbColour c);
    // A two-colour gradient over the rectangle: left to right, or top to bottom when vertical.
    void Gradient(int x, int y, int w, int h, VbColour first, VbColour second, bool vertical);
    // The three-dimensional edge lines of the desktop's edge drawing on all four sides: bits 1
    // raised outer, 2 sunken outer, 4 raised inner, 8 sunken inner (5 raised, 10 sunken, 6
    // etched). Colours come from the palette of system colours.
    void Edge(const ButtonRect &r, int edge, const QPalette &system);
    // A picture scaled to w x h with its top-left corner at (x, y), drawn over what is there.
    void Picture(int x, int y, int w, int h, const QImage &picture);
    // Copies a w x h block of `source` from (sx, sy) to (x, y).
    void Copy(int x, int y, int w, int h, const QImage &source, int sx, int sy);
    // A polygon filled by the odd-even rule, its corners relative to (x, y).
    void Polygon(int x, int y, const QList<QPoint> &corners, VbColour c);
    // The colour of one pixel; 0 outside the image.
    VbColour PixelAt(int x, int y) const;

private:
    QImage &image_;
};

// Width and height of one line of text.
int TextWidth(const QString &text, const QFont &font);
int TextHeight(const QString &text, const QFont &font);

// Extent of text word-wrapped into the rectangle: left and top stay, right and bottom grow or
// shrink to the text.
ButtonRect MeasureText(const ButtonRect &r, const QString &text, const QFont &font);
