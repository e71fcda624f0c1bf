/*
 * Draws shapes, text and pictures into an image owned by the caller, and measures text for layout.
 * Boxes, lines, single pixels and the focus rectangle write straight into the scan lines as 32-bit
 * pixels, so the image must have four bytes per pixel. Ellipses, text, pictures, copies and
 * polygons go through a QPainter opened for that one call. Text and MeasureText share the same
 * wrapping flags, so a caption is measured the way it is later drawn.
 */
#include "controls/gdisurface.h"

#include "controls/ruvoxpbutton.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <cstdlib>

namespace {
QRgb rgbOf(VbColour c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// Used for both drawing and measuring; a flag added to only one of them would make captions
// overflow or sit off centre.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;
} // namespace

void GdiSurface::Box(int x, int y, int w, int h, VbColour c) {
    if (w <= 0 || h <= 0) return;
    // Clipping here lets callers pass boxes that stick out of the image. With no overlap the
    // intersection is empty and the loops do not run.
    const QRect r = QRect(x, y, w, h).intersected(image_.rect());
    const QRgb rgb = rgbOf(c);
    for (int row = r.top(); row <= r.bottom(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image_.scanLine(row));
        for (int col = r.left(); col <= r.right(); ++col)
            line[col] = rgb;
    }
}

void GdiSurface::Frame(int x, int y, int w, int h, VbColour c) {
    if (w <= 0 || h <= 0) return;
    Box(x, y, w, 1, c);
    Box(x, y + h - 1, w, 1, c);
    Box(x, y, 1, h, c);
    Box(x + w - 1, y, 1, h, c);
}

void GdiSurface::Pixel(int x, int y, VbColour c) {
    if (image_.rect().contains(x, y)) reinterpret_cast<QRgb *>(image_.scanLine(y))[x] = rgbOf(c);
}

void GdiSurface::Line(int x1, int y1, int x2, int y2, VbColour c) {
    // A row or a column (what buttons are drawn with) is a box one pixel wide; it leaves out the
    // end point as the walk below does.
    if (y1 == y2 && x1 != x2) {
        // The first point is drawn and the end point is not, in either direction: from 2 to 6
        // covers columns 2 to 5, and from 6 to 2 starts at 3 and covers 3 to 6.
        Box(x1 < x2 ? x1 : x2 + 1, y1, std::abs(x2 - x1), 1, c);
        return;
    }
    if (x1 == x2 && y1 != y2) {
        Box(x1, y1 < y2 ? y1 : y2 + 1, 1, std::abs(y2 - y1), c);
        return;
    }
    // Bresenham's walk from the first point, stopping before the end point.
    const QRgb rgb = rgbOf(c);
    // Taken once for the whole walk, so the loop does not ask the image for a scan line at each
    // step.
    uchar *const bits = image_.bits();
    const qsizetype perLine = image_.bytesPerLine();
    const int width = image_.width(), height = image_.height();
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    // From (0,0) to (3,1), err starts at 2 and the walk draws (0,0), (1,0) and (2,1). When both
    // points are the same, nothing is drawn.
    while (x != x2 || y != y2) {
        // As unsigned, a negative coordinate becomes very large, so one comparison checks both
        // bounds. Points outside are skipped while the walk goes on, as it may enter the image
        // later.
        if (unsigned(x) < unsigned(width) && unsigned(y) < unsigned(height))
            reinterpret_cast<QRgb *>(bits + y * perLine)[x] = rgb;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void GdiSurface::Ellipse(int x, int y, int w, int h, VbColour pen, VbColour brush) {
    // The outline rectangle below is 3 smaller than the given size, so a size of 2 or less would
    // turn it negative.
    if (w <= 2 || h <= 2) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(ToQColor(pen), 2));
    p.setBrush(ToQColor(brush));
    // The 2-pixel outline stays inside the rectangle, which ends before its far edges.
    p.drawEllipse(QRectF(x + 1, y + 1, w - 3, h - 3));
}

void GdiSurface::FocusRect(const ButtonRect &r, VbColour textColour) {
    if (r.width() <= 0 || r.height() <= 0) return;
    // XOR with white inverts a pixel, and the pixels between are XORed with the text colour, so
    // black text leaves them as they were. Drawing the same rectangle twice restores the image.
    const QRgb on = 0xFFFFFF;
    const QRgb off = rgbOf(textColour) & 0xFFFFFF;
    auto dot = [&](int x, int y) {
        if (!image_.rect().contains(x, y)) return;
        QRgb &px = reinterpret_cast<QRgb *>(image_.scanLine(y))[x];
        px = 0xFF000000 | ((px ^ (((x + y) % 2 == 0) ? on : off)) & 0xFFFFFF);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high both edges are the same row, and a second XOR would wipe
        // out the first. The columns below skip the corners for the same reason.
        if (r.bottom - 1 != r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 != r.left) dot(r.right - 1, y);
    }
}

void GdiSurface::Text(const ButtonRect &r, const QString &text, const QFont &font, VbColour c) {
    if (text.isEmpty()) return;
    QPainter p(&image_);
    p.setFont(font);
    p.setPen(ToQColor(c));
    p.drawText(QRect(r.left, r.top, r.width(), r.height()),
               kTextFlags | Qt::AlignCenter | Qt::TextDontClip, text);
}

void GdiSurface::TextAt(int x, int y, const QString &text, const QFont &font, VbColour c) {
    if (text.isEmpty()) return;
    QPainter p(&image_);
    p.setFont(font);
    p.setPen(ToQColor(c));
    const QFontMetrics fm(font);
    // drawText at a point expects the baseline, so the ascent is added to make y the top of the
    // text. Here "&" is drawn as it stands.
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

void GdiSurface::Gradient(int x, int y, int w, int h, VbColour first, VbColour second,
                          bool vertical) {
    if (w <= 0 || h <= 0) return;
    const int steps = vertical ? h : w;
    // Dividing by steps - 1 makes the last strip exactly the second colour: 0 to 200 in 5 steps
    // gives 0, 50, 100, 150, 200. A single step takes the first colour and avoids a division by
    // zero.
    auto mix = [&](int a, int b, int i) { return steps <= 1 ? a : a + (b - a) * i / (steps - 1); };
    for (int i = 0; i < steps; ++i) {
        const VbColour c =
            RgbColour(mix(RedOf(first), RedOf(second), i), mix(GreenOf(first), GreenOf(second), i),
                      mix(BlueOf(first), BlueOf(second), i));
        if (vertical)
            Box(x, y + i, w, 1, c);
        else
            Box(x + i, y, 1, h, c);
    }
}

void GdiSurface::Edge(const ButtonRect &r, int edge, const QPalette &system) {
    auto sys = [&](int index) { return SystemColour(index, system); };
    // One ring of lines: top and left in one colour, bottom and right in the other.
    auto ring = [&](int inset, VbColour topLeft, VbColour bottomRight) {
        const int l = r.left + inset, t = r.top + inset, rr = r.right - inset, b = r.bottom - inset;
        if (rr - l <= 0 || b - t <= 0) return;
        Box(l, t, rr - l, 1, topLeft);
        Box(l, t, 1, b - t, topLeft);
        // Drawn after the top and left lines, so the two shared corners take the bottom-right
        // colour.
        Box(l, b - 1, rr - l, 1, bottomRight);
        Box(rr - 1, t, 1, b - t, bottomRight);
    };
    // Moves in by one only when an outer ring is drawn, so an inner edge asked for alone lies on
    // the rectangle's border. In each pair the raised bit wins over the sunken one.
    int inset = 0;
    if (edge & 1) {
        ring(inset++, sys(kSysLight), sys(kSysDarkShadow));
    } else if (edge & 2) {
        ring(inset++, sys(kSysButtonShadow), sys(kSysButtonHighlight));
    }
    if (edge & 4)
        ring(inset, sys(kSysButtonHighlight), sys(kSysButtonShadow));
    else if (edge & 8)
        ring(inset, sys(kSysDarkShadow), sys(kSysLight));
}

void GdiSurface::Picture(int x, int y, int w, int h, const QImage &picture) {
    if (picture.isNull() || w <= 0 || h <= 0) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(x, y, w, h), picture);
}

void GdiSurface::Copy(int x, int y, int w, int h, const QImage &source, int sx, int sy) {
    if (w <= 0 || h <= 0 || source.isNull()) return;
    QPainter p(&image_);
    // Source mode replaces the pixels instead of blending the block over them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(x, y), source, QRect(sx, sy, w, h));
}

void GdiSurface::Polygon(int x, int y, const QList<QPoint> &corners, VbColour c) {
    if (corners.size() < 3) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Without a pen only the inside is filled, so no outline widens the shape.
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(c));
    p.translate(x, y);
    p.drawPolygon(corners.data(), int(corners.size()), Qt::OddEvenFill);
}

VbColour GdiSurface::PixelAt(int x, int y) const {
    if (!image_.rect().contains(x, y)) return 0;
    return FromQColor(QColor(image_.pixel(x, y)));
}

int TextWidth(const QString &text, const QFont &font) {
    return QFontMetrics(font).horizontalAdvance(text);
}

int TextHeight(const QString &text, const QFont &font) {
    return text.isEmpty() ? 0 : QFontMetrics(font).height();
}

namespace {

// A caption's extent in a box of a size, in a font at the size in pixels it draws at.
struct Measured {
    QString font;
    int pixels = 0;
    QString text;
    QSize box;
    bool operator==(const Measured &) const = default;
};

// Must cover the same fields as the comparison in Measured, or equal keys could hash apart and
// never be found.
size_t qHash(const Measured &m, size_t seed = 0) {
    return qHashMulti(seed, m.font, m.pixels, m.text, m.box.width(), m.box.height());
}

// Laying a caption out to measure it is most of what making a button costs, and each window
// made anew measures the captions it measured the last time: they are kept.
QSize measuredText(const QSize &box, const QString &text, const QFont &font) {
    // Shared by all callers without a lock, so measuring belongs on one thread.
    static QHash<Measured, QSize> kept;
    constexpr qsizetype kMostKept = 512;
    Measured key{font.key(), QFontInfo(font).pixelSize(), text, box};
    if (const auto it = kept.constFind(key); it != kept.cend()) return *it;
    const QSize size =
        QFontMetrics(font).boundingRect(QRect(QPoint(), box), kTextFlags, text).size();
    // A full table is emptied as a whole, which bounds it at 512 entries without tracking their
    // age.
    if (kept.size() >= kMostKept) kept.clear();
    kept.insert(std::move(key), size);
    return size;
}

} // namespace

ButtonRect MeasureText(const ButtonRect &r, const QString &text, const QFont &font) {
    if (text.isEmpty()) return {r.left, r.top, r.left, r.top};
    // The box is at least 1 by 1, so a rectangle with no room still gives the wrapping a valid
    // width.
    const QSize m =
        measuredText(QSize(std::max(r.width(), 1), std::max(r.height(), 1)), text, font);
    return {r.left, r.top, r.left + m.width(), r.top + m.height()};
}
