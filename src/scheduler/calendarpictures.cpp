/*
 * Draws the calendar's small pictures with QPainter and hands them out by reference. Each picture
 * function passes a paint lambda to draw, which supplies a transparent square canvas and returns
 * the finished pixmap. The img functions build their pictures in function-local statics on the
 * first call and return the same objects afterwards. Those that take an index go through pick,
 * which counts from 1 and clamps, so an index out of range gives the first or last entry. Since
 * all of them pass through QPixmap, a QGuiApplication must exist before the first call.
 */
#include "scheduler/calendarpictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <functional>

namespace {

// The coordinates in the paint lambdas are literals laid out for 32 pixels, so changing this value
// alone crops the artwork or adds margin; it does not scale it.
constexpr int kSize = 32;

QPixmap draw(const std::function<void(QPainter &)> &paint) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without the fill, whatever the lambda leaves
    // unpainted would show as noise.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // The painter must let go of the image before the image is converted and destroyed.
    p.end();
    return QPixmap::fromImage(image);
}

// Round caps reach half the pen width beyond each end point, which the artwork has to allow for
// near the edges and in narrow gaps.
QPen roundPen(const QColor &c, double width) {
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A clock face with the quarter's sector filled, counted clockwise from twelve o'clock.
QPixmap quarterPicture(int quarter) {
    return draw([quarter](QPainter &p) {
        const QRectF face(3, 3, 26, 26);
        p.setPen(roundPen(QColor(40, 70, 130), 1.5));
        p.setBrush(QColor(235, 240, 250));
        p.drawEllipse(face);
        p.setBrush(QColor(60, 120, 210));
        // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock, so the
        // negative span runs clockwise. Quarter 1 starts at 90 degrees (twelve o'clock) and ends
        // at three; quarter 3 starts at 90 - 180 = -90 (six o'clock) and ends at nine.
        p.drawPie(face, (90 - 90 * (quarter - 1)) * 16, -90 * 16);
        // The cross comes after the pie so that both dividing lines stay visible over the filled
        // sector.
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
    });
}

QPixmap springPicture() {
    return draw([](QPainter &p) {
        p.setPen(roundPen(QColor(40, 140, 40), 2));
        p.drawLine(QPointF(16, 17), QPointF(16, 30));
        p.setBrush(QColor(80, 180, 60));
        p.drawEllipse(QRectF(17, 22, 8, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 120, 170));
        for (int i = 0; i < 5; ++i) {
            // Translation and rotation accumulate in the painter, so each petal starts from the
            // saved state. Petal 0 covers y 1 to 10 above the centre (16, 11); the others are the
            // same ellipse turned in steps of 72 degrees.
            p.save();
            p.translate(16, 11);
            p.rotate(72 * i);
            p.drawEllipse(QRectF(-3, -10, 6, 9));
            p.restore();
        }
        // Painted last to cover the inner ends of the petals, which start 1 pixel from the centre.
        p.setBrush(QColor(250, 210, 50));
        p.drawEllipse(QPointF(16, 11), 3, 3);
    });
}

QPixmap summerPicture() {
    return draw([](QPainter &p) {
        p.setPen(roundPen(QColor(240, 160, 20), 2));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(16, 16);
            p.rotate(45 * i);
            // Ray and disc just stay apart: the ray's round cap begins 9 pixels from the centre,
            // while the disc with half its outline ends at 7.5 + 1 = 8.5.
            p.drawLine(QPointF(0, -10), QPointF(0, -14));
            p.restore();
        }
        p.setBrush(QColor(255, 210, 40));
        p.drawEllipse(QPointF(16, 16), 7.5, 7.5);
    });
}

QPixmap autumnPicture() {
    return draw([](QPainter &p) {
        QPainterPath leaf(QPointF(6, 26));
        leaf.quadTo(4, 6, 26, 5);
        // The second curve ends at the path's starting point, which closes the outline for both
        // fill and stroke.
        leaf.quadTo(27, 26, 6, 26);
        p.setPen(roundPen(QColor(150, 70, 20), 1.5));
        p.setBrush(QColor(225, 120, 30));
        p.drawPath(leaf);
        p.drawLine(QPointF(6, 26), QPointF(22, 10));
        p.drawLine(QPointF(6, 26), QPointF(3, 30));
    });
}

QPixmap winterPicture() {
    return draw([](QPainter &p) {
        p.setPen(roundPen(QColor(70, 150, 220), 2));
        for (int i = 0; i < 6; ++i) {
            p.save();
            p.translate(16, 16);
            // One arm with its two barbs is drawn upwards from the centre and repeated every 60
            // degrees; save and restore keep the turns from adding up.
            p.rotate(60 * i);
            p.drawLine(QPointF(0, 0), QPointF(0, -13));
            p.drawLine(QPointF(0, -8), QPointF(-4, -11));
            p.drawLine(QPointF(0, -8), QPointF(4, -11));
            p.restore();
        }
    });
}

// The disc of the Moon with its lit part: 1 new, 2 first quarter (right half), 3 full, 4 last
// quarter (left half).
QPixmap moonPicture(int phase) {
    return draw([phase](QPainter &p) {
        const QRectF disc(3, 3, 26, 26);
        const QColor lit(250, 240, 170);
        p.setPen(roundPen(QColor(90, 90, 110), 1.5));
        // Phases 1, 2 and 4 begin as a dark disc, and the half phases then get their lit part on
        // top; only phase 3 is lit at once.
        p.setBrush(phase == 3 ? lit : QColor(50, 50, 70));
        p.drawEllipse(disc);
        if (phase == 2 || phase == 4) {
            p.setPen(Qt::NoPen);
            p.setBrush(lit);
            // The half circle runs anticlockwise: from -90 (six o'clock) through three o'clock for
            // the right half, from 90 through nine o'clock for the left. The inset of 1 pixel
            // keeps it off the outline, whose 1.5 pen reaches 0.75 inwards.
            p.drawPie(disc.adjusted(1, 1, -1, -1), (phase == 2 ? -90 : 90) * 16, 180 * 16);
        }
    });
}

// The sign's glyph, drawn as strokes on a violet disc.
QPixmap zodiacPicture(int sign) {
    return draw([sign](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 60, 140));
        p.drawEllipse(QRectF(1, 1, 30, 30));
        p.setPen(roundPen(Qt::white, 2.2));
        // The glyphs are open strokes; with a brush set, drawPath would close and fill them.
        p.setBrush(Qt::NoBrush);
        QPainterPath g;
        switch (sign) {
        case 1: // Ram
            g.moveTo(16, 27);
            g.lineTo(16, 13);
            g.cubicTo(15, 5, 6, 5, 7, 12);
            // Back to the top of the stem for the second horn, which mirrors the first about x =
            // 16.
            g.moveTo(16, 13);
            g.cubicTo(17, 5, 26, 5, 25, 12);
            break;
        case 2: // Bull
            g.addEllipse(QPointF(16, 20), 6, 6);
            g.moveTo(7, 7);
            // The horns dip to y = 12.25 and the circle's top is at 14, so the two join only
            // through the width of the pen.
            g.cubicTo(9, 14, 23, 14, 25, 7);
            break;
        case 3: // Twins
            g.moveTo(12, 10);
            g.lineTo(12, 23);
            g.moveTo(20, 10);
            g.lineTo(20, 23);
            g.moveTo(8, 8);
            g.quadTo(16, 12, 24, 8);
            g.moveTo(8, 25);
            g.quadTo(16, 21, 24, 25);
            break;
        case 4: // Crab
            g.addEllipse(QPointF(11, 13), 3, 3);
            g.addEllipse(QPointF(21, 19), 3, 3);
            g.moveTo(11, 10);
            g.quadTo(20, 6, 26, 12);
            g.moveTo(21, 22);
            g.quadTo(12, 26, 6, 20);
            break;
        case 5: // Lion
            g.addEllipse(QPointF(10, 21), 3.5, 3.5);
            // The mane and tail start on the edge of the small circle, about 3.5 pixels from its
            // centre.
            g.moveTo(12.5, 18.5);
            g.cubicTo(9, 8, 22, 4, 21, 14);
            g.cubicTo(20, 20, 19, 24, 25, 25);
            break;
        case 6: // Virgin
        // Both signs share the two uprights and arches and differ only from the third stroke on,
        // so a change to the common part alters both.
        case 8: // Scorpion
            g.moveTo(7, 10);
            g.lineTo(7, 23);
            g.moveTo(7, 12);
            g.quadTo(10, 7, 13, 12);
            g.lineTo(13, 23);
            g.moveTo(13, 12);
            g.quadTo(16, 7, 19, 12);
            if (sign == 6) {
                g.lineTo(19, 25);
                g.moveTo(19, 17);
                g.quadTo(27, 15, 22, 24);
            } else {
                g.lineTo(19, 22);
                g.quadTo(20, 25, 25, 25);
                g.moveTo(22, 22);
                g.lineTo(25, 25);
                g.lineTo(22, 28);
            }
            break;
        case 7: // Scales
            g.moveTo(6, 24);
            g.lineTo(26, 24);
            g.moveTo(6, 19);
            g.lineTo(11, 19);
            g.cubicTo(9, 10, 23, 10, 21, 19);
            g.lineTo(26, 19);
            break;
        case 9: // Archer
            g.moveTo(7, 25);
            g.lineTo(25, 7);
            g.moveTo(17, 7);
            g.lineTo(25, 7);
            g.lineTo(25, 15);
            g.moveTo(11, 15);
            g.lineTo(17, 21);
            break;
        case 10: // Goat
            g.moveTo(6, 9);
            g.lineTo(10, 22);
            g.lineTo(14, 9);
            g.lineTo(14, 20);
            g.cubicTo(14, 28, 26, 26, 24, 20);
            g.cubicTo(22, 15, 16, 19, 19, 25);
            break;
        case 11: // Water Carrier
            // Two equal zigzags, given by their lower y: 13 peaks at 9, and 21 peaks at 17.
            for (int y : {13, 21}) {
                g.moveTo(6, y);
                g.lineTo(11, y - 4);
                g.lineTo(16, y);
                g.lineTo(21, y - 4);
                g.lineTo(26, y);
            }
            break;
        // Takes sign 12 and also any number without a case of its own.
        default: // Fishes
            g.moveTo(9, 6);
            g.cubicTo(15, 12, 15, 20, 9, 26);
            g.moveTo(23, 6);
            g.cubicTo(17, 12, 17, 20, 23, 26);
            g.moveTo(8, 16);
            g.lineTo(24, 16);
            break;
        }
        p.drawPath(g);
    });
}

template <std::size_t N> const InfoPicture &pick(const std::array<InfoPicture, N> &set, int i) {
    // Index 0 gives entry 1, and 13 in a set of 12 gives entry 12. The result refers into the set,
    // so the caller must pass one that outlives the call, as the statics below do.
    return set[std::clamp(i, 1, int(N)) - 1];
}

} // namespace

// The periods join without gaps and lie within one calendar year.
const InfoPicture &imgQuarter(int index) {
    static const std::array<InfoPicture, 4> set = {{
        {quarterPicture(1), QStringLiteral("01-01 31-03"), {}},
        {quarterPicture(2), QStringLiteral("01-04 30-06"), {}},
        {quarterPicture(3), QStringLiteral("01-07 30-09"), {}},
        {quarterPicture(4), QStringLiteral("01-10 31-12"), {}},
    }};
    return pick(set, index);
}

// Winter's period runs over the turn of the year, so its first day comes later in the calendar
// than its last; a range test on the boundary must allow for that.
const InfoPicture &imgSeason(int index) {
    static const std::array<InfoPicture, 4> set = {{
        {springPicture(), QStringLiteral("21-03 20-06"), {}},
        {summerPicture(), QStringLiteral("21-06 21-09"), {}},
        {autumnPicture(), QStringLiteral("22-09 20-12"), {}},
        {winterPicture(), QStringLiteral("21-12 20-03"), {}},
    }};
    return pick(set, index);
}

const InfoPicture &imgMoonPhase(int index) {
    static const std::array<InfoPicture, 4> set = {{
        {moonPicture(1), {}, {}},
        {moonPicture(2), {}, {}},
        {moonPicture(3), {}, {}},
        {moonPicture(4), {}, {}},
    }};
    return pick(set, index);
}

// Capricorn, 22-12 to 20-01, crosses the turn of the year as winter does.
const InfoPicture &imgZodiac(int index) {
    static const std::array<InfoPicture, 12> set = {{
        {zodiacPicture(1), QStringLiteral("21-03 20-04"), QStringLiteral("Aries")},
        {zodiacPicture(2), QStringLiteral("21-04 20-05"), QStringLiteral("Taurus")},
        {zodiacPicture(3), QStringLiteral("21-05 20-06"), QStringLiteral("Gemini")},
        {zodiacPicture(4), QStringLiteral("21-06 22-07"), QStringLiteral("Cancer")},
        {zodiacPicture(5), QStringLiteral("23-07 22-08"), QStringLiteral("Leo")},
        {zodiacPicture(6), QStringLiteral("23-08 22-09"), QStringLiteral("Virgo")},
        {zodiacPicture(7), QStringLiteral("23-09 22-10"), QStringLiteral("Libra")},
        {zodiacPicture(8), QStringLiteral("23-10 22-11"), QStringLiteral("Scorpio")},
        {zodiacPicture(9), QStringLiteral("23-11 21-12"), QStringLiteral("Sagittarius")},
        {zodiacPicture(10), QStringLiteral("22-12 20-01"), QStringLiteral("Capricorn")},
        // The eleventh sign's Latin name has always been spelt so.
        {zodiacPicture(11), QStringLiteral("21-01 20-02"), QStringLiteral("Aguarius")},
        {zodiacPicture(12), QStringLiteral("21-02 20-03"), QStringLiteral("Pisces")},
    }};
    return pick(set, index);
}

const QImage &imgToDay() {
    static const QImage marker = draw([](QPainter &p) {
                                     p.setPen(roundPen(QColor(220, 30, 30), 2.5));
                                     // No brush is set and a painter starts without one, so this
                                     // is a bare ring through which the content beneath stays
                                     // visible.
                                     p.drawEllipse(QRectF(3, 4, 26, 24));
                                 }).toImage();
    return marker;
}

const QImage &imgTodayIcon() {
    static const QImage icon = draw([](QPainter &p) {
                                   // Overrides the smoothing that draw switched on, so that the
                                   // straight edges fall on whole pixels.
                                   p.setRenderHint(QPainter::Antialiasing, false);
                                   p.setPen(QColor(90, 90, 90));
                                   p.setBrush(Qt::white);
                                   p.drawRect(QRect(3, 3, 26, 26));
                                   p.setPen(Qt::NoPen);
                                   p.setBrush(QColor(200, 40, 40));
                                   // The outline covers pixels 3 to 29, as a pen adds one to the
                                   // rectangle's size. Without a pen this band fills exactly x 4
                                   // to 28 and y 4 to 10, just inside it.
                                   p.drawRect(QRect(4, 4, 25, 7));
                                   p.setBrush(QColor(240, 240, 240));
                                   p.drawRect(QRect(8, 2, 3, 5));
                                   p.drawRect(QRect(21, 2, 3, 5));
                               }).toImage();
    return icon;
}
