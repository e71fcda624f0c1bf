// Caption and picture: layout, caption looks and effects, picture compositing.
#include "controls/gdisurface.h"
#include "controls/ruvoxpbutton.h"

#include <QPainter>

#include <cmath>

// Places the button's caption and picture in the client area and draws both into surface_. Layout
// comes first: the picture is measured, the caption rect is worked out around it, and the picture
// is then set against that finished rect, with the results kept in layout_. Drawing reads that
// layout: caption looks put effect copies under the text, while picture looks end in one pixel
// loop that masks, tints, greys or blends. captionState_ links the two, so that the caption can be
// repeated over a picture sharing its place.
void RuvoXPButton::MeasurePicture() {
    if (pictureNormal_.isNull()) {
        layout_.PictureWidth = layout_.PictureHeight = 0;
        return;
    }
    const QSizeF size = pictureNormal_.deviceIndependentSize();
    layout_.PictureWidth = int(std::lround(size.width()));
    layout_.PictureHeight = int(std::lround(size.height()));
}

// Measures the caption in the area the picture leaves free, then shifts it by half of the space
// left over. PictureWidth and PictureHeight must be current, so MeasurePicture has to run first.
void RuvoXPButton::LayoutCaption() {
    ButtonLayout &L = layout_;
    const int W = L.ClientWidth, H = L.ClientHeight;
    ButtonRect work;
    switch (picturePosition_) {
    case 0:
        work = {L.PictureWidth + 1, 1, W - 2, H - 2};
        break;
    case 1:
        work = {1, 1, W - 2 - L.PictureWidth, H - 2};
        break;
    case 2:
        work = {1, L.PictureHeight + 1, W - 2, H - 2};
        break;
    case 3:
        work = {1, 1, W - 2, H - 2 - L.PictureHeight};
        break;
    case 4:
        work = {1, 1, W - 2, H - 2};
        break;
    default:
        work = L.PressedCaptionRect;
        break;
    }
    const ButtonRect m = MeasureText(work, caption_, drawFont_);
    L.CaptionWidth = m.width();
    L.CaptionHeight = m.height();
    int dx = 0, dy = 0;
    switch (picturePosition_) {
    case 0:
    case 2:
    case 4:
        // For positions 0 and 2 the work rect starts behind the picture, so the offset already
        // allows for it. With W = 100, PictureWidth 16 and m running from 17 to 60, dx is 20: the
        // caption spans 37 to 80 and the picture starts at 37 - 16 - 4 = 17.
        dx = (W - m.right) / 2;
        dy = (H - m.bottom) / 2;
        break;
    case 1:
        dx = (W - m.right - L.PictureWidth - 4) / 2;
        dy = (H - m.bottom) / 2;
        break;
    case 3:
        dx = (W - m.right) / 2;
        dy = (H - m.bottom - L.PictureHeight - 4) / 2;
        break;
    default:
        break;
    }
    L.CaptionRect = m.moved(dx, dy);
    L.PressedCaptionRect = L.CaptionRect.moved(1, 1);
    // Must follow the new CaptionRect, from which the picture's edge is measured.
    PlacePicture();
}

void RuvoXPButton::PlacePicture() {
    if (pictureNormal_.isNull() && pictureOver_.isNull()) return;
    ButtonLayout &L = layout_;
    const int W = L.ClientWidth, H = L.ClientHeight;
    if (!caption_.trimmed().isEmpty() && picturePosition_ != 4) {
        switch (picturePosition_) {
        case 0:
            L.PictureLeft = L.CaptionRect.left - L.PictureWidth - 4;
            L.PictureTop = (H - L.PictureHeight) / 2;
            break;
        case 1:
            L.PictureLeft = L.CaptionRect.right + 4;
            L.PictureTop = (H - L.PictureHeight) / 2;
            break;
        case 2:
            L.PictureLeft = (W - L.PictureWidth) / 2;
            L.PictureTop = L.CaptionRect.top - L.PictureHeight - 2;
            break;
        case 3:
            L.PictureLeft = (W - L.PictureWidth) / 2;
            L.PictureTop = L.CaptionRect.bottom + 2;
            break;
        default:
            break;
        }
    } else {
        L.PictureLeft = (W - L.PictureWidth) / 2;
        L.PictureTop = (H - L.PictureHeight) / 2;
    }
}

void RuvoXPButton::drawCaptionText(const ButtonRect &rect, VbColour colour) {
    GdiSurface(surface_).Text(rect, caption_, drawFont_, colour);
}

// Looks 0 to 2 are normal, hovered and pressed, 3 to 6 disabled, and 7 is the pressed look of
// style 14. The state is stored because DrawPictures repeats it when picture and caption overlap.
void RuvoXPButton::DrawCaption(int state) {
    captionState_ = state;
    const ButtonPalette &p = palette_;
    const ButtonRect &cap = layout_.CaptionRect;
    const ButtonRect &pressed = layout_.PressedCaptionRect;
    switch (state) {
    case 0:
        DrawCaptionEffect(cap);
        drawCaptionText(cap, p.Text);
        break;
    case 1:
        DrawCaptionEffect(cap);
        drawCaptionText(cap, p.HoverText);
        break;
    case 2:
        DrawCaptionEffect(pressed);
        drawCaptionText(pressed, buttonType_ == 4 ? p.Light : p.HoverText);
        break;
    case 3:
        // Engraved look: the copy one pixel down and right goes first, so the second covers it and
        // leaves only a thin edge visible.
        drawCaptionText(pressed, p.Highlight);
        drawCaptionText(cap, p.Shadow);
        break;
    case 4:
        drawCaptionText(cap, p.Shadow);
        break;
    case 5:
        drawCaptionText(cap, SB(p.BrightFace, -104));
        break;
    case 6:
        drawCaptionText(pressed, p.Highlight);
        drawCaptionText(cap, p.Face);
        break;
    case 7:
        drawCaptionText(pressed, S(p.Shadow, -50));
        drawCaptionText(cap, p.Highlight);
        break;
    default:
        drawCaptionText(cap, p.Text);
        break;
    }
}

// Draws the copies that the real text then covers, so it has to run before drawCaptionText. Effect
// 1 shifts the lower-right copy's colour by -40 and the upper-left one's by 40; effect 2 swaps the
// signs; from 3 on only the lower-right copy is drawn, with -40.
void RuvoXPButton::DrawCaptionEffect(const ButtonRect &rect) {
    if (specialEffect_ <= 0) return;
    const ButtonPalette &p = palette_;
    VbColour base = p.Face;
    if (buttonType_ == 3 || buttonType_ == 4 || buttonType_ == 14)
        base = p.BrightFace;
    else if (drawnState_ == 0 && isHovering_ && colorScheme_ != 2 && buttonType_ == 9)
        base = p.HotLight;
    const bool sunken = specialEffect_ == 2;
    drawCaptionText(rect.moved(1, 1), S(base, sunken ? 40 : -40));
    if (specialEffect_ < 3) drawCaptionText(rect.moved(-1, -1), S(base, sunken ? -40 : 40));
}

// These states are not the button's own: drawFace passes 0 for normal or hovered, 1 for pressed
// and 2 for disabled. Without a normal picture nothing is drawn, even if a hover picture is set.
void RuvoXPButton::DrawPictures(int state) {
    if (pictureNormal_.isNull()) return;
    const ButtonPalette &p = palette_;
    const int x = layout_.PictureLeft, y = layout_.PictureTop;
    const int w = layout_.PictureWidth, h = layout_.PictureHeight;
    const VbColour tr = p.Transparent;
    const bool style9 = buttonType_ == 9;
    auto plain = [&](const QPixmap &pic, int px, int py) {
        ComposePicture(px, py, w, h, pic, tr, -1, false, false, false);
    };
    switch (state) {
    case 0:
        if (!isHovering_) {
            DrawPictureEffect(0, pictureNormal_);
            ComposePicture(x, y, w, h, pictureNormal_, tr, -1, false, useGreyscale_, style9);
        } else if (style9) {
            // Lifts the picture: its Shadow silhouette goes one pixel down and right, the picture
            // one pixel up and left. The offset of -1 takes the effect copies along.
            DrawPictureEffect(-1, pictureNormal_);
            ComposePicture(x + 1, y + 1, w, h, pictureNormal_, tr, p.Shadow, false, false, false);
            plain(pictureNormal_, x - 1, y - 1);
        } else if (!pictureOver_.isNull()) {
            DrawPictureEffect(0, pictureOver_);
            plain(pictureOver_, x, y);
        } else {
            DrawPictureEffect(0, pictureNormal_);
            plain(pictureNormal_, x, y);
        }
        break;
    case 1:
        if (!pictureOver_.isNull() && !style9) {
            const int d = buttonType_ == 5 ? 0 : 1;
            plain(pictureOver_, x + d, y + d);
        } else if (buttonType_ == 5 || style9) {
            DrawPictureEffect(0, pictureNormal_);
            plain(pictureNormal_, x, y);
        } else {
            DrawPictureEffect(1, pictureNormal_);
            plain(pictureNormal_, x + 1, y + 1);
        }
        break;
    case 2:
        if (buttonType_ == 5 || buttonType_ == 6 || style9) {
            ComposePicture(x, y, w, h, pictureNormal_, tr, style9 ? S(p.Shadow, 13) : p.Shadow,
                           true, false, false);
        } else if (buttonType_ == 3) {
            ComposePicture(x + 1, y + 1, w, h, pictureNormal_, tr, -1, false, true, false);
        } else {
            ComposePicture(x + 1, y + 1, w, h, pictureNormal_, tr, p.Highlight, true, false, false);
            ComposePicture(x, y, w, h, pictureNormal_, tr, p.Shadow, true, false, false);
        }
        break;
    default:
        break;
    }
    // At position 4 the picture has just been composed over the caption, so the caption is drawn
    // again in its last state.
    if (picturePosition_ == 4) DrawCaption(captionState_);
}

// offset follows the picture's own shift, keeping the copies one pixel to either side: with 1 they
// land at x + 2 and x around a picture at x + 1. The value -1 comes from the hovered style 9 and
// also selects HotLight, except in colour scheme 2.
void RuvoXPButton::DrawPictureEffect(int offset, const QPixmap &picture) {
    if (specialEffect_ <= 0) return;
    const ButtonPalette &p = palette_;
    VbColour base = p.Face;
    if (buttonType_ == 3)
        base = p.BrightFace;
    else if (offset == -1 && colorScheme_ != 2)
        base = p.HotLight;
    const int x = layout_.PictureLeft, y = layout_.PictureTop;
    const int w = layout_.PictureWidth, h = layout_.PictureHeight;
    const bool sunken = specialEffect_ == 2;
    ComposePicture(x + 1 + offset, y + 1 + offset, w, h, picture, p.Transparent,
                   S(base, sunken ? 40 : -40), false, false, false);
    if (specialEffect_ < 3)
        ComposePicture(x - 1 + offset, y - 1 + offset, w, h, picture, p.Transparent,
                       S(base, sunken ? -40 : 40), false, false, false);
}

// A zero size draws nothing and a negative one means the picture's own. tint is signed so that -1
// can mean none while 0 remains a colour. A tint overrides greyscale, greyscale overrides blend,
// and darkOnly matters only with a tint.
void RuvoXPButton::ComposePicture(int x, int y, int w, int h, const QPixmap &picture,
                                  VbColour transparent, qint64 tint, bool darkOnly, bool greyscale,
                                  bool blend) {
    if (w == 0 || h == 0 || picture.isNull()) return;
    if (w < 0) w = picture.width();
    if (h < 0) h = picture.height();
    // A picture with its own transparency is laid on the mask colour first, as an icon is.
    QImage pic(w, h, QImage::Format_RGB32);
    if (picture.hasAlphaChannel()) {
        pic.fill(ToQColor(TranslateColour(maskColor_, palette())));
        QPainter painter(&pic);
        painter.drawPixmap(0, 0, picture);
    } else {
        pic.fill(Qt::black);
        QPainter painter(&pic);
        painter.drawPixmap(QPoint(0, 0), picture, QRect(0, 0, w, h));
    }
    const QRgb clear = qRgb(RedOf(transparent), GreenOf(transparent), BlueOf(transparent));
    const QRgb tintRgb =
        tint >= 0 ? qRgb(RedOf(VbColour(tint)), GreenOf(VbColour(tint)), BlueOf(VbColour(tint)))
                  : 0;
    for (int row = 0; row < h; ++row) {
        const int sy = y + row;
        // Shifted copies can reach past the surface, and scanLine needs a valid row.
        if (sy < 0 || sy >= surface_.height()) continue;
        const auto *src = reinterpret_cast<const QRgb *>(pic.constScanLine(row));
        auto *dst = reinterpret_cast<QRgb *>(surface_.scanLine(sy));
        for (int col = 0; col < w; ++col) {
            const int sx = x + col;
            if (sx < 0 || sx >= surface_.width()) continue;
            const QRgb pp = src[col] | 0xFF000000;
            if (useMaskColor_ && pp == (clear | 0xFF000000)) continue;
            QRgb &b = dst[sx];
            if (tint >= 0) {
                // 384 is three times 128: grey 128 is still tinted, grey 129, with a sum of 387,
                // is left out.
                if (!darkOnly || qRed(pp) + qGreen(pp) + qBlue(pp) <= 384) b = tintRgb;
            } else if (greyscale) {
                // Red is rounded on its own before the sum, which can change the result: 101, 100,
                // 13 gives 30 + 59 + 1.43, so 90, where a single rounding would give 91.
                const double g = std::nearbyint(std::nearbyint(0.3 * qRed(pp)) + 0.59 * qGreen(pp) +
                                                0.11 * qBlue(pp));
                const int v = std::clamp(int(g), 0, 255);
                b = qRgb(v, v, v);
            } else if (blend) {
                // Two parts picture to one part of what the surface already holds, so the face
                // must be drawn before: 200 over 50 gives 450 / 3 = 150.
                b = qRgb((2 * qRed(pp) + qRed(b)) / 3, (2 * qGreen(pp) + qGreen(b)) / 3,
                         (2 * qBlue(pp) + qBlue(b)) / 3);
            } else {
                b = pp;
            }
        }
    }
}
