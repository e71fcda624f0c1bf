// Saved properties: keys, order, defaults and the round trip.
#include "controls/propertybag.h"
#include "controls/ruvoxpbutton.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tests compare this as a list, so the order counts as much as the names. ImageIndex is left
// out because it is written only when set, and then after VALUE.
const QStringList kWrittenKeys = {"BTYPE", "TX",    "ENAB", "FONT",  "COLTYPE", "FOCUSR",
                                  "BCOL",  "BCOLO", "FCOL", "FCOLO", "MCOL",    "MPTR",
                                  "MICON", "PICN",  "PICH", "UMCOL", "SOFT",    "PICPOS",
                                  "NGREY", "FX",    "HAND", "CHECK", "VALUE"};

TEST(ButtonProperties, WritesEveryKeyInOrderAndImageIndexOnlyWhenSet) {
    RuvoXPButton b;
    PropertyBag bag;
    b.WriteProperties(bag);
    EXPECT_EQ(bag.keys(), kWrittenKeys);
    EXPECT_TRUE(bag.ReadProperty("HAND").toBool()); // a new button
    // Index 0 is what a missing key reads back as, so it needs no entry. Any index that is set
    // must be appended last, to leave the order of the other keys as it was.
    b.setImageIndex(4);
    PropertyBag again;
    b.WriteProperties(again);
    EXPECT_EQ(again.keys().last(), QStringLiteral("ImageIndex"));
}

// Values such as type 9, scheme 2 and image index 7 differ from the read defaults 2, 1 and 0, so a
// property that is lost on the way shows up instead of matching by chance.
TEST(ButtonProperties, RoundTripKeepsEveryValue) {
    QImage img(15, 9, QImage::Format_RGB32);
    img.fill(QColor(10, 200, 30));
    const QPixmap pic = QPixmap::fromImage(img);
    RuvoXPButton b;
    b.setButtonType(9);
    b.setCaption(QStringLiteral("Pr&int"));
    b.setEnabled(false);
    QFont f(QStringLiteral("Liberation Serif"), 13);
    f.setItalic(true);
    b.setFont(f);
    b.setColorScheme(2);
    b.setShowFocusRect(false);
    b.setBackColor(0x112233);
    b.setBackOver(0x445566);
    // A system colour has to come back as the same system colour value, not as the plain colour it
    // stood for when saved.
    b.setForeColor(SystemColourValue(kSysButtonText));
    b.setForeOver(0x778899);
    b.setMaskColor(0x00FF00);
    b.setMousePointer(11);
    b.setPictureNormal(pic);
    b.setPictureOver(pic);
    b.setUseMaskColor(false);
    b.setSoftBevel(true);
    b.setPicturePosition(3);
    b.setUseGreyscale(true);
    b.setSpecialEffect(2);
    b.setCheckBoxBehaviour(true);
    b.setValue(true);
    b.setImageIndex(7);
    PropertyBag first;
    b.WriteProperties(first);

    RuvoXPButton loaded;
    loaded.ReadProperties(first);
    EXPECT_EQ(loaded.ButtonType(), 9);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Pr&int"));
    EXPECT_EQ(loaded.AccessKey(), QChar('i'));
    EXPECT_FALSE(loaded.Enabled());
    // Enabled() is the button's own property and isEnabled() the widget's state; loading has to
    // set both.
    EXPECT_FALSE(loaded.isEnabled());
    EXPECT_TRUE(loaded.FontItalic());
    EXPECT_EQ(loaded.FontSize(), 13);
    EXPECT_EQ(loaded.ForeColor(), SystemColourValue(kSysButtonText));
    EXPECT_EQ(loaded.MousePointer(), 11);
    // The width comes from the 15 by 9 test picture, so loading must also bring the layout up to
    // date and not just store the pixmap.
    EXPECT_EQ(loaded.layoutValues().PictureWidth, 15);
    EXPECT_EQ(loaded.ImageIndex(), 7);
    PropertyBag second;
    loaded.WriteProperties(second);
    // Only HAND differs: a loaded button is no new one.
    EXPECT_FALSE(second.ReadProperty("HAND").toBool());
    // Evens out the one expected difference, so that the loop can compare all keys of the first
    // bag without an exception for HAND.
    second.WriteProperty("HAND", true);
    for (const QString &key : first.keys()) {
        const QVariant a = first.ReadProperty(key), c = second.ReadProperty(key);
        // QPixmap has no comparison operator, so a QVariant cannot tell whether two pixmaps look
        // alike. Their images are compared pixel by pixel instead.
        if (a.metaType().id() == QMetaType::QPixmap)
            EXPECT_EQ(a.value<QPixmap>().toImage(), c.value<QPixmap>().toImage())
                << qPrintable(key);
        else
            EXPECT_EQ(a, c) << qPrintable(key);
    }
}

// The bag holds only a caption and a back colour, so the other values checked come from
// ReadProperties itself. Hover colours have no fixed default: each falls back to its normal
// colour, so BCOL alone also decides BackOver.
TEST(ButtonProperties, MissingKeysTakeTheirReadDefaults) {
    RuvoXPButton b;
    PropertyBag bag;
    bag.WriteProperty("TX", QStringLiteral("OK"));
    bag.WriteProperty("BCOL", 0x0000FFu);
    b.ReadProperties(bag);
    EXPECT_EQ(b.ButtonType(), 2); // not the new button's 3
    EXPECT_EQ(b.Caption(), QStringLiteral("OK"));
    EXPECT_TRUE(b.Enabled());
    EXPECT_EQ(b.ColorScheme(), 1);
    EXPECT_TRUE(b.ShowFocusRect());
    EXPECT_EQ(b.BackColor(), 0x0000FFu);
    EXPECT_EQ(b.BackOver(), 0x0000FFu); // follows BackColor
    EXPECT_EQ(b.ForeColor(), SystemColour(kSysButtonText, b.palette()));
    EXPECT_EQ(b.ForeOver(), b.ForeColor());
    EXPECT_EQ(b.MaskColor(), 0xC0C0C0u);
    EXPECT_TRUE(b.UseMaskColor());
    EXPECT_FALSE(b.SoftBevel());
    EXPECT_EQ(b.PicturePosition(), 0);
    EXPECT_EQ(b.SpecialEffect(), 0);
    EXPECT_FALSE(b.CheckBoxBehaviour());
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(b.ImageIndex(), 0);
}

TEST(ButtonProperties, DesignModeCopiesColoursToTheHoverLook) {
    RuvoXPButton b;
    b.setDesignMode(true);
    b.setBackColor(0x123456);
    b.setForeColor(0x654321);
    EXPECT_EQ(b.BackOver(), 0x123456u);
    EXPECT_EQ(b.ForeOver(), 0x654321u);
    // In design mode, choosing type 5 also turns the font bold.
    b.setButtonType(5);
    EXPECT_TRUE(b.FontBold());
    b.setDesignMode(false);
    // Outside design mode the colours are independent, so BackOver keeps the 0x123456 it was given
    // earlier.
    b.setBackColor(0x000001);
    EXPECT_EQ(b.BackOver(), 0x123456u);
}

} // namespace
