// Renders every style in its normal, hover, pressed and disabled looks (and, fifth, with the
// focus), in the four colour schemes and once more with a picture and a raised caption, to
// button-sheet.png in the build folder, for a person to look at.
#include "controls/ruvoxpbutton.h"

#include <QCursor>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A host window with stripes, so that style 11 shows what it captured.
class StripedHost : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xD4, 0xD0, 0xC8));
        p.setPen(QPen(QColor(0x9C, 0xB4, 0xD8), 3));
        for (int x = -height(); x < width(); x += 10)
            p.drawLine(x, height(), x + height(), 0);
    }
};

// The button as the host shows it (the host shows through outside the button's shape).
QImage look(QWidget *host, RuvoXPButton *b, int which) {
    const QPoint centre = b->rect().center();
    switch (which) {
    case 1: // hover
        QTest::mouseMove(b, centre);
        break;
    case 2: // pressed
        QTest::mousePress(b, Qt::LeftButton, {}, centre);
        break;
    case 3: // disabled
        b->setEnabled(false);
        break;
    case 4: // focused
        b->setFocus();
        break;
    default:
        break;
    }
    QImage out = host->grab(b->geometry()).toImage();
    if (which == 2) QTest::mouseRelease(b, Qt::LeftButton, {}, centre);
    return out;
}

// A small picture on the mask colour: a yellow disc with a dark rim.
QPixmap discPicture() {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&img);
    p.setPen(QPen(QColor(0x40, 0x30, 0x00), 2));
    p.setBrush(QColor(0xFF, 0xD0, 0x20));
    p.drawEllipse(2, 2, 12, 12);
    return QPixmap::fromImage(img);
}

TEST(ButtonSheet, RendersEveryStyleInEveryLook) {
    constexpr int kW = 96, kH = 30, kGap = 6;
    constexpr int kGroups = 5, kLooks = 5, kStyles = 14;
    QImage sheet((kW + kGap) * kLooks * kGroups + kGap * kGroups, (kH + kGap) * kStyles + kGap,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int drawn = 0;
    for (int group = 1; group <= kGroups; ++group) {
        const int scheme = group <= 4 ? group : 1;
        for (int style = 1; style <= kStyles; ++style) {
            for (int which = 0; which < kLooks; ++which) {
                StripedHost host;
                host.resize(kW + 20, kH + 20);
                auto *b = new RuvoXPButton(QStringLiteral("&Button"), &host);
                b->setGeometry(10, 10, kW, kH);
                b->setColorScheme(scheme);
                b->setBackColor(0xE0C8A0);
                b->setBackOver(0xF0DCC0);
                b->setForeColor(0x400000);
                b->setForeOver(0xC00000);
                b->setButtonType(style);
                if (group == 5) {
                    b->setPictureNormal(discPicture());
                    b->setSpecialEffect(1);
                }
                if (which != 4) b->setFocusPolicy(Qt::NoFocus);
                QCursor::setPos(5000, 5000); // the pointer starts away from the button
                host.show();
                if (!QTest::qWaitForWindowExposed(&host)) FAIL() << "host window not shown";
                const QImage img = look(&host, b, which);
                const int x =
                    kGap + (group - 1) * ((kW + kGap) * kLooks + kGap) + which * (kW + kGap);
                const int y = kGap + (style - 1) * (kH + kGap);
                painter.drawImage(x, y, img);
                ++drawn;
            }
        }
    }
    painter.end();
    const QString path = QStringLiteral(KALVO_BINARY_DIR "/button-sheet.png");
    ASSERT_TRUE(sheet.save(path));
    EXPECT_EQ(drawn, kGroups * kLooks * kStyles);
}

} // namespace
