/*
 * Finds or draws the small pictures for labels and picture buttons. The two names with drawings of
 * their own are tested before any theme lookup, so an icon theme cannot replace them; other names
 * go through icon, with the shipped files as the fallback. Both show functions pick a size that
 * fits the widget and then set the result of pixmap on it.
 */
#include "controls/pictures.h"

#include "controls/ruvoxpbutton.h"

#include <QFile>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace pictures {

namespace {

constexpr int kIconSize = 16;

// A red stamp frame, two lines deep, over a faint red wash; the words go on a label above it.
QPixmap drawVoidStamp(const QSize &size) {
    // Never smaller than 8 by 8, so the result can be larger than the size asked for.
    QPixmap stamp(size.expandedTo(QSize(8, 8)));
    stamp.fill(Qt::transparent);
    QPainter p(&stamp);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(200, 0, 0);
    // The inset keeps the 2-pixel pen inside the pixmap. A 32 by 32 stamp gets a 29 by 29 frame
    // with a corner radius of about 4.8.
    const QRectF outer = QRectF(stamp.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal radius = std::min(outer.width(), outer.height()) / 6;
    p.setBrush(QColor(200, 0, 0, 28));
    p.setPen(QPen(red, 2));
    p.drawRoundedRect(outer, radius, radius);
    // A low stamp has no room for the second line and keeps only the outer one.
    if (outer.height() > 12) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(red, 1));
        p.drawRoundedRect(outer.adjusted(3, 3, -3, -3), radius / 2, radius / 2);
    }
    return stamp;
}

// A green bank note with a dollar sign.
QPixmap drawFeeNote(const QSize &size) {
    QPixmap note(size);
    note.fill(Qt::transparent);
    QPainter p(&note);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body =
        QRectF(note.rect()).adjusted(0.5, size.height() * 0.18, -0.5, -size.height() * 0.18);
    p.setPen(QPen(QColor(30, 100, 40), 1));
    p.setBrush(QColor(90, 170, 90));
    p.drawRoundedRect(body, 2, 2);
    QFont f = p.font();
    f.setBold(true);
    // At 16 by 16 the note is 10.24 high, which gives a 9-pixel sign; 6 is the floor.
    f.setPixelSize(std::max(6, int(body.height() * 0.9)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(body, Qt::AlignCenter, QStringLiteral("$"));
    return note;
}

// The shipped copy: every size the program carries of the name.
QIcon shipped(const QString &name) {
    // Stays a null icon when neither size is shipped.
    QIcon copy;
    for (int size : {16, 24}) {
        const QString file = QStringLiteral(":/pictures/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file)) copy.addFile(file, QSize(size, size));
    }
    return copy;
}

} // namespace

QIcon icon(const QString &name) {
    if (name == QLatin1String(kVoid)) return QIcon(drawVoidStamp({32, 32}));
    if (name == QLatin1String(kFee)) return QIcon(drawFeeNote({kIconSize, kIconSize}));
    return QIcon::fromTheme(name, shipped(name));
}

QPixmap pixmap(const QString &name, const QSize &size) {
    if (name == QLatin1String(kVoid)) return drawVoidStamp(size);
    if (name == QLatin1String(kFee)) return drawFeeNote(size);
    return icon(name).pixmap(size);
}

void show(QLabel *box, const QString &name, QIcon::Mode mode) {
    const bool stamp = name == QLatin1String(kVoid);
    // Keeps the picture square and at most 16: a 40 by 12 box gives 12.
    const int side = std::min({box->width(), box->height(), kIconSize});
    const QSize size = stamp ? box->size() : QSize(side, side);
    box->setPixmap(mode == QIcon::Normal ? pixmap(name, size)
                                         : QIcon(pixmap(name, size)).pixmap(size, mode));
    box->setAlignment(Qt::AlignCenter);
}

void show(RuvoXPButton *button, const QString &name) {
    // Leaves 3 pixels on each side: a 24 by 20 button gets a 14-pixel picture.
    const int side = std::min({button->width() - 6, button->height() - 6, kIconSize});
    button->setCaption(QString());
    button->setPictureNormal(pixmap(name, QSize(side, side)));
}

} // namespace pictures
