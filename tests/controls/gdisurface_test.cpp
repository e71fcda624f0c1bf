#include "controls/gdisurface.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A row or a column plotted pixel by pixel: from the first point a step at a time towards the
// end point, which is left out.
QImage stepped(QSize size, int x1, int y1, int x2, int y2, QRgb rgb) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int sx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, sy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
    for (int x = x1, y = y1; x != x2 || y != y2; x += sx, y += sy)
        if (image.rect().contains(x, y)) image.setPixel(x, y, rgb);
    return image;
}

} // namespace

// Rows and columns, drawn as one-pixel boxes, cover the pixels the line's walk covers: either
// way round, partly or wholly off the image, one pixel long or none.
TEST(GdiSurfaceLine, RowsAndColumnsCoverWhatTheWalkCovers) {
    const QSize size(20, 12);
    const struct {
        int x1, y1, x2, y2;
    } lines[] = {
        {2, 3, 15, 3},  {15, 3, 2, 3}, {-5, 0, 8, 0},   {8, 11, -5, 11},
        {18, 5, 40, 5}, {4, 4, 5, 4},  {5, 4, 4, 4},    {3, 1, 3, 10},
        {3, 10, 3, 1},  {0, -4, 0, 6}, {19, 20, 19, 2}, {7, 7, 7, 8},
        {7, 8, 7, 7},   {6, 6, 6, 6},  {2, -1, 15, -1}, {25, 2, 25, 9},
    };
    const VbColour red = 0x0000FF; // &H0000FF, red in the byte order of the colours
    for (const auto &l : lines) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        GdiSurface(image).Line(l.x1, l.y1, l.x2, l.y2, red);
        const QImage expected = stepped(size, l.x1, l.y1, l.x2, l.y2, qRgb(255, 0, 0));
        EXPECT_TRUE(image == expected)
            << "(" << l.x1 << "," << l.y1 << ") to (" << l.x2 << "," << l.y2 << ")";
    }
}
