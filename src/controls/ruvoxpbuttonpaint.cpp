// Drawing: palette, window shape and the looks of the fourteen styles.
#include "controls/gdisurface.h"
#include "controls/ruvoxpbutton.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace {
// Nearest integer, halves to the even neighbour.
int roundEven(double v) {
    return int(std::nearbyint(v));
}
// The four pixels just inside the corners, which the rounded styles colour apart.
void cornerPixels(GdiSurface &g, int w, int h, VbColour c) {
    g.Pixel(1, 1, c);
    g.Pixel(1, h - 2, c);
    g.Pixel(w - 2, 1, c);
    g.Pixel(w - 2, h - 2, c);
}

} // namespace

// S and SB differ only in the third argument to ShiftColour; SB is used just for shades derived
// from BrightFace.
VbColour RuvoXPButton::S(VbColour c, int a) const {
    return ShiftColour(c, a, false, softBevel_);
}

VbColour RuvoXPButton::SB(VbColour c, int a) const {
    return ShiftColour(c, a, true, softBevel_);
}

// Derives palette_ from the colour settings and the host's colours in one go. palette_ does not
// follow its inputs, so it must be computed again after one of them changes, as drawFace does for
// the hover colour. A button without a parent serves as its own host.
void RuvoXPButton::ComputePalette() {
    PaletteInputs in;
    in.colorScheme = colorScheme_;
    in.buttonType = buttonType_;
    in.softBevel = softBevel_;
    in.backColor = backColor_;
    in.foreColor = foreColor_;
    in.foreOver = foreOver_;
    in.maskColor = maskColor_;
    const QWidget *host = parentWidget() ? parentWidget() : this;
    in.parentBack = FromQColor(host->palette().color(host->backgroundRole()));
    in.parentText = FromQColor(host->palette().color(host->foregroundRole()));
    palette_ = ComputeButtonPalette(in, palette());
}

// Draws one or two rings, c1 and c3 on the left and top, c2 and c4 on the right and bottom. An
// offset of -1 moves the bevel in by one pixel on all sides and leaves the outermost ring free for
// a frame: a button of 80 by 20 gives o = 1, R = 78 and B = 18. The right and bottom lines come
// later and so take the shared corners.
void RuvoXPButton::DrawBevel(VbColour c1, VbColour c2, VbColour c3, VbColour c4, int offset,
                             bool outerOnly) {
    GdiSurface g(surface_);
    const int o = std::abs(offset);
    const int B = layout_.ClientHeight - 1 + offset;
    const int R = layout_.ClientWidth - 1 + offset;
    g.Line(o, B, o, o, c1);
    g.Line(o, o, R, o, c1);
    g.Line(R, o, R, B, c2);
    g.Line(R, B, o - 1, B, c2);
    if (outerOnly) return;
    g.Line(o + 1, B - 1, o + 1, o + 1, c3);
    g.Line(o + 1, o + 1, R - 1, o + 1, c3);
    g.Line(R - 1, o + 1, R - 1, B - 1, c4);
    g.Line(R - 1, B - 1, o, B - 1, c4);
}

void RuvoXPButton::DrawFocusMark() {
    if (showFocusRect_ && hasFocus_)
        GdiSurface(surface_).FocusRect(layout_.FocusRect, palette_.Text);
}

void RuvoXPButton::DrawBackgroundImage() {
    if (backgroundImage_.isNull()) return;
    QPainter painter(&surface_);
    painter.drawImage(0, 0, backgroundImage_);
}

void RuvoXPButton::DrawCaptionFrame() {
    if (!hasFocus_ || !showFocusRect_) return;
    const ButtonRect &c = layout_.CaptionRect;
    GdiSurface(surface_).Frame(c.left - 2, c.top - 1, layout_.CaptionWidth + 4,
                               layout_.CaptionHeight + 2, 0xCC9999);
}

void RuvoXPButton::PaintButton(int state, bool force) {
    if (checkBoxBehaviour_ && value_) state = 2;
    // Only caption and state are compared, so a change of hover, colour or enabling needs force to
    // show.
    if (!force && caption_ == drawnCaption_ && state == drawnState_) return;
    // Has to come before the fields below are set: if a refused draw were recorded, the next call
    // with the same state would be skipped.
    if (layout_.ClientHeight == 0 || !redrawEnabled_ || surface_.isNull()) return;
    drawnState_ = state;
    drawnCaption_ = caption_;
    // A button not shown yet is drawn when it shows (its show draws it afresh) or when its image
    // is read: a window being built sets its buttons' properties one after another.
    faceDue_ = !isVisible();
    if (!faceDue_) drawFace(state);
}

// Draws a face that PaintButton put off, then hands out the surface itself, so a later draw
// changes what the caller sees. The flag is cleared first so that reading image() during the draw
// cannot start it again.
const QImage &RuvoXPButton::image() const {
    if (faceDue_) {
        auto *self = const_cast<RuvoXPButton *>(this);
        self->faceDue_ = false;
        self->drawFace(drawnState_);
    }
    return surface_;
}

// Paints the whole face afresh, then asks for a repaint. Being disabled overrides the state; an
// enabled button in a state other than 0 or 2 gets the bare face, without caption or picture.
void RuvoXPButton::drawFace(int state) {
    ++drawCount_;
    const int w = layout_.ClientWidth, h = layout_.ClientHeight;
    const bool hoverFace = isHovering_ && colorScheme_ == 2;
    const VbColour savedBack = backColor_;
    // In colour scheme 2 the hover colour takes the place of backColor_ and is worked through the
    // palette. It stays until the pictures are drawn, since their shades come from palette_ too,
    // and is then undone, or it would stick as the button's own colour.
    if (hoverFace) {
        backColor_ = backOver_;
        ComputePalette();
    }
    GdiSurface(surface_).Box(0, 0, w, h, palette_.Face);
    int pictureState = -1;
    if (!enabled_) {
        drawDisabledLook(w, h);
        pictureState = 2;
    } else if (state == 0) {
        drawNormalLook(w, h);
        pictureState = 0;
    } else if (state == 2) {
        drawPressedLook(w, h);
        pictureState = 1;
    }
    if (pictureState >= 0) DrawPictures(pictureState);
    if (hoverFace) {
        backColor_ = savedBack;
        ComputePalette();
    }
    update();
}

// Fills go before the caption, bevels and frames after it, so an edge overwrites caption pixels
// that reach it. The picture follows from drawFace.
void RuvoXPButton::drawNormalLook(int w, int h) {
    GdiSurface g(surface_);
    const ButtonPalette &p = palette_;
    const int cap = isHovering_ ? 1 : 0;
    const bool def = displayAsDefault_;
    switch (buttonType_) {
    case 1:
        DrawCaption(cap);
        DrawBevel(p.Highlight, p.Shadow, p.Highlight, p.Shadow, -1);
        g.Frame(0, 0, w, h, p.DarkShadow);
        DrawFocusMark();
        break;
    case 2:
        DrawCaption(cap);
        if (showFocusRect_ && def) {
            DrawBevel(p.Highlight, p.DarkShadow, p.Light, p.Shadow, -1);
            DrawFocusMark();
            g.Frame(0, 0, w, h, p.DarkShadow);
        } else {
            DrawBevel(p.Highlight, p.DarkShadow, p.Light, p.Shadow, 0);
        }
        break;
    case 3: {
        // The shift grows towards the bottom: with h = 20 it is -1.25 per row, so row 10 gets
        // -12.5, rounded to -12, and row 19 gets -24. Row 0 is left to the frame.
        for (int i = 1; i <= h; ++i)
            g.Line(0, i, w, i, SB(p.BrightFace, roundEven(-25.0 / h * i)));
        DrawCaption(cap);
        g.Frame(0, 0, w, h, 0x733C00);
        cornerPixels(g, w, h, 0x7B4D10);
        const VbColour *set = nullptr;
        static const VbColour hover[6] = {0x31B2FF, 0x0096E7, 0xCEF3FF,
                                          0x8CDBFF, 0x6BCBFF, 0x6BCBFF};
        static const VbColour focus[6] = {0xE7AE8C, 0xEF826B, 0xFFE7CE,
                                          0xF7D7BD, 0xF0D1B5, 0xF0D1B5};
        // Hover wins over focus, and a default button takes the focus colours without having the
        // focus. showFocusRect_ switches off only the focus set.
        if (isHovering_)
            set = hover;
        else if (showFocusRect_ && (hasFocus_ || def))
            set = focus;
        if (set) {
            // This frame's top row is y = 2, which the set[3] line then overwrites, so set[0]
            // remains on the sides and bottom.
            g.Frame(1, 2, w - 2, h - 4, set[0]);
            g.Line(2, h - 2, w - 2, h - 2, set[1]);
            g.Line(2, 1, w - 2, 1, set[2]);
            g.Line(1, 2, w - 1, 2, set[3]);
            g.Line(2, 3, 2, h - 3, set[4]);
            g.Line(w - 3, 3, w - 3, h - 3, set[5]);
        } else {
            const VbColour b = p.BrightFace;
            g.Line(2, h - 2, w - 2, h - 2, SB(b, -48));
            g.Line(1, h - 3, w - 2, h - 3, SB(b, -32));
            g.Line(w - 2, 2, w - 2, h - 2, SB(b, -36));
            g.Line(w - 3, 3, w - 3, h - 3, SB(b, -24));
            g.Line(2, 1, w - 2, 1, SB(b, 16));
            g.Line(1, 2, w - 2, 2, SB(b, 10));
            g.Line(1, 2, 1, h - 2, SB(b, -5));
            g.Line(2, 3, 2, h - 3, SB(b, -10));
        }
        break;
    }
    case 4:
        g.Box(1, 1, w - 2, h - 2, p.Light);
        DrawCaption(enabled_ ? cap : 3);
        g.Frame(0, 0, w, h, p.DarkShadow);
        cornerPixels(g, w, h, p.DarkShadow);
        g.Line(1, 2, 2, 0, p.Face);
        g.Line(3, 2, w - 3, 2, p.Highlight);
        g.Line(2, 2, 2, h - 3, p.Highlight);
        g.Pixel(3, 3, p.Highlight);
        g.Line(w - 3, 1, w - 3, h - 3, p.Face);
        g.Line(1, h - 3, w - 3, h - 3, p.Face);
        g.Pixel(w - 4, h - 4, p.Face);
        g.Line(w - 2, 2, w - 2, h - 2, p.Shadow);
        g.Line(2, h - 2, w - 2, h - 2, p.Shadow);
        g.Pixel(w - 3, h - 3, p.Shadow);
        break;
    case 5:
        g.Box(1, 1, w - 1, h - 1, S(p.Face, 12));
        DrawCaption(cap);
        // Two frames one pixel apart make an etched edge. The second wins where they cross, so the
        // highlight shows inside it at the top and left and outside it at the bottom and right.
        // The two crossing pixels then get a shade of their own.
        g.Frame(1, 1, w - 1, h - 1, p.Highlight);
        g.Frame(0, 0, w - 1, h - 1, S(p.Shadow, -26));
        g.Pixel(1, h - 2, S(p.Shadow, 26));
        g.Pixel(w - 2, 1, S(p.Shadow, 26));
        DrawCaptionFrame();
        break;
    case 6: {
        DrawCaption(cap);
        const VbColour l6 = S(p.Light, 8);
        DrawBevel(l6, p.Shadow, l6, p.Shadow, 0);
        DrawFocusMark();
        break;
    }
    case 7:
        DrawCaption(cap);
        DrawBevel(p.Highlight, p.Shadow, 0, 0, 0, true);
        DrawFocusMark();
        break;
    case 8:
        DrawCaption(cap);
        if (isHovering_) DrawBevel(p.Highlight, p.Shadow, 0, 0, 0, true);
        DrawFocusMark();
        break;
    case 9:
        if (isHovering_) g.Box(1, 1, w, h, p.HotLight);
        DrawCaption(cap);
        if (isHovering_) g.Frame(0, 0, w, h, p.Hot);
        DrawFocusMark();
        break;
    case 11:
        DrawBackgroundImage();
        DrawCaption(cap);
        DrawFocusMark();
        break;
    case 12:
        DrawCaption(cap);
        if (isHovering_) DrawBevel(p.Highlight, p.DarkShadow, p.Light, p.Shadow, 0);
        DrawFocusMark();
        break;
    case 13:
        g.Ellipse(0, 0, w, h, isHovering_ ? p.Shadow : p.Face, p.Face);
        DrawCaption(cap);
        break;
    case 14: {
        if (!isHovering_)
            for (int i = 1; i <= h; ++i)
                g.Line(0, i, w, i, S(p.Highlight, roundEven(-58.0 / h * i)));
        else
            g.Box(0, 0, w, h, p.Light);
        if (def) {
            // The default button's caption is bold; only the layout follows, nothing is drawn.
            drawFont_.setBold(true);
            LayoutCaption();
        }
        DrawCaption(cap);
        if (def) {
            // Undone before drawFace goes on to the picture: LayoutCaption places the picture as
            // well, so the layout for the regular font has to be back by then.
            drawFont_ = font();
            LayoutCaption();
        }
        g.Frame(0, 0, w, h, S(p.Shadow, -50));
        g.Frame(1, 1, w - 2, h - 2, S(p.Face, -9));
        g.Box(2, 2, w - 4, 2, p.Highlight);
        g.Box(2, 4, 2, h - 6, p.Highlight);
        DrawFocusMark();
        break;
    }
    default: // 10 and unknown styles: face and picture only
        break;
    }
}

// Follows drawNormalLook with the light and dark edges mostly swapped, so the button looks sunken.
// Caption state 2 moves the text one pixel down and right to match.
void RuvoXPButton::drawPressedLook(int w, int h) {
    GdiSurface g(surface_);
    const ButtonPalette &p = palette_;
    const bool def = displayAsDefault_;
    switch (buttonType_) {
    case 1:
        DrawCaption(2);
        DrawBevel(p.Shadow, p.Highlight, p.Shadow, p.Highlight, -1);
        g.Frame(0, 0, w, h, p.DarkShadow);
        DrawFocusMark();
        break;
    case 2:
        DrawCaption(2);
        if (showFocusRect_ && def) {
            g.Frame(0, 0, w, h, p.DarkShadow);
            g.Frame(1, 1, w - 2, h - 2, p.Shadow);
            DrawFocusMark();
        } else {
            DrawBevel(p.DarkShadow, p.Highlight, p.Shadow, p.Light, 0);
        }
        break;
    case 3: {
        const VbColour P = SB(p.BrightFace, -32);
        // The gradient runs upwards here: with h = 25, row 24 is shifted by -1 and row 0 by -25,
        // on top of the -32 already in P.
        for (int i = 1; i <= h; ++i)
            g.Line(0, h - i, w, h - i, SB(P, roundEven(-25.0 / h * i)));
        DrawCaption(2);
        g.Frame(0, 0, w, h, 0x733C00);
        cornerPixels(g, w, h, 0x7B4D10);
        g.Line(2, h - 2, w - 2, h - 2, SB(P, 16));
        g.Line(1, h - 3, w - 2, h - 3, SB(P, 10));
        g.Line(w - 2, 2, w - 2, h - 2, SB(P, 5));
        g.Line(w - 3, 3, w - 3, h - 3, p.BrightFace);
        g.Line(2, 1, w - 2, 1, SB(P, -32));
        g.Line(1, 2, w - 2, 2, SB(P, -24));
        g.Line(1, 2, 1, h - 2, SB(P, -32));
        g.Line(2, 2, 2, h - 2, SB(P, -22));
        break;
    }
    case 4: {
        const VbColour pressedFace = S(p.Shadow, -16);
        g.Box(1, 1, w - 2, h - 2, pressedFace);
        // The caption's effect takes the pressed face as its base.
        palette_.BrightFace = pressedFace;
        DrawCaption(2);
        // p refers to palette_ itself, so the pressed face must not stay in this field: a later
        // caption effect would take it as its base.
        palette_.BrightFace = S(p.Face, 48);
        g.Frame(0, 0, w, h, p.DarkShadow);
        g.Frame(1, 1, w - 2, h - 2, S(p.Shadow, -64));
        g.Frame(2, 2, w - 4, h - 4, S(p.Shadow, -32));
        g.Pixel(2, 2, S(p.Shadow, -64));
        g.Pixel(3, 3, S(p.Shadow, -32));
        cornerPixels(g, w, h, p.DarkShadow);
        g.Line(w - 3, 1, w - 3, h - 3, p.Shadow);
        g.Line(1, h - 3, w - 2, h - 3, p.Shadow);
        g.Pixel(w - 4, h - 4, p.Shadow);
        g.Line(w - 2, 3, w - 2, h - 2, S(p.Shadow, -16));
        g.Line(3, h - 2, w - 2, h - 2, S(p.Shadow, -16));
        g.Line(w - 2, h - 3, w - 4, h - 1, S(p.Shadow, -32));
        g.Pixel(2, h - 2, S(p.Shadow, -32));
        g.Pixel(w - 2, 2, S(p.Shadow, -32));
        break;
    }
    case 5:
        g.Box(1, 1, w - 2, h - 2, S(p.Shadow, 16));
        g.Frame(0, 0, w - 1, h - 1, S(p.Shadow, -26));
        g.Line(w - 1, 1, w - 1, h, p.Highlight);
        g.Line(1, h - 1, w - 1, h - 1, p.Highlight);
        // Drawn directly at CaptionRect and not through DrawCaption(2), so this text neither moves
        // nor gets an effect, and the frame around CaptionRect still fits it.
        drawCaptionText(layout_.CaptionRect, p.HoverText);
        DrawCaptionFrame();
        break;
    case 6: {
        DrawCaption(2);
        const VbColour l6 = S(p.Light, 8);
        DrawBevel(p.Shadow, l6, p.Shadow, l6, 0);
        DrawFocusMark();
        break;
    }
    case 7:
    case 8:
        DrawCaption(2);
        DrawBevel(p.Shadow, p.Highlight, 0, 0, 0, true);
        DrawFocusMark();
        break;
    case 9:
        if (isHovering_)
            g.Box(0, 0, w, h, colorScheme_ != 2 ? BlendColour(p.Hot, 128) : S(p.HotLight, -32));
        DrawCaption(2);
        // Does not depend on hover, so a checked button, which PaintButton holds in state 2, keeps
        // its frame after the mouse has left.
        g.Frame(0, 0, w, h, p.Hot);
        DrawFocusMark();
        break;
    case 11:
        DrawBackgroundImage();
        DrawCaption(2);
        DrawFocusMark();
        break;
    case 12:
        DrawCaption(2);
        DrawBevel(p.DarkShadow, p.Highlight, p.Shadow, p.Light, 0);
        DrawFocusMark();
        break;
    case 13:
        g.Ellipse(0, 0, w, h, p.DarkShadow, S(p.Face, -32));
        DrawCaption(2);
        break;
    case 14:
        g.Box(1, 1, w, h, S(p.Face, -9));
        g.Frame(0, 0, w, h, S(p.Shadow, -48));
        g.Line(2, h - 2, w - 2, h - 2, p.Highlight);
        g.Line(w - 2, 2, w - 2, h - 1, p.Highlight);
        DrawCaption(7);
        DrawFocusMark();
        break;
    default:
        break;
    }
}

// No branch looks at hover or draws a focus mark. Caption states 3 to 6 also leave out
// DrawCaptionEffect, so the text loses its special effect while disabled.
void RuvoXPButton::drawDisabledLook(int w, int h) {
    GdiSurface g(surface_);
    const ButtonPalette &p = palette_;
    switch (buttonType_) {
    case 1:
        DrawCaption(3);
        DrawBevel(p.Highlight, p.Shadow, p.Highlight, p.Shadow, -1);
        g.Frame(0, 0, w, h, p.DarkShadow);
        break;
    case 2:
        DrawCaption(3);
        DrawBevel(p.Highlight, p.DarkShadow, p.Light, p.Shadow, 0);
        break;
    case 3: {
        const VbColour b = p.BrightFace;
        // A flat fill replaces the gradient. All parts are shifts of the same BrightFace, each
        // further from it: fill -24, corners -72, frame -84 and caption -104.
        g.Box(0, 0, w, h, SB(b, -24));
        DrawCaption(5);
        g.Frame(0, 0, w, h, SB(b, -84));
        const VbColour c = SB(b, -72);
        g.Pixel(1, 1, c);
        g.Pixel(1, h - 2, c);
        g.Pixel(w - 2, 1, c);
        g.Pixel(w - 2, h - 2, c);
        break;
    }
    case 4:
        drawNormalLook(w, h); // draws caption state 3 while disabled
        break;
    case 5:
        DrawCaption(4);
        g.Frame(0, 0, w, h, p.Shadow);
        break;
    case 6: {
        DrawCaption(4);
        const VbColour l6 = S(p.Light, 8);
        DrawBevel(l6, p.Shadow, l6, p.Shadow, 0);
        break;
    }
    case 7:
        DrawCaption(3);
        DrawBevel(p.Highlight, p.Shadow, 0, 0, 0, true);
        break;
    case 8:
    case 12:
    case 13:
        DrawCaption(3);
        break;
    case 9:
        DrawCaption(4);
        break;
    case 11:
        DrawBackgroundImage();
        DrawCaption(3);
        break;
    case 14:
        for (int i = 1; i <= h; ++i)
            g.Line(0, i, w, i, S(p.Highlight, roundEven(-58.0 / h * i)));
        g.Frame(0, 0, w, h, S(p.Shadow, -50));
        g.Frame(1, 1, w - 2, h - 2, S(p.Face, -9));
        g.Box(2, 2, w - 4, 2, p.Highlight);
        g.Box(2, 4, 2, h - 6, p.Highlight);
        DrawCaption(6);
        break;
    default:
        break;
    }
}

// Cuts the widget to its painted shape with a mask; outside it the button neither shows nor takes
// mouse clicks. The mask depends on size and style, so it must be rebuilt when either changes.
// Square styles and empty sizes drop it.
void RuvoXPButton::BuildRegion() {
    const int w = layout_.ClientWidth, h = layout_.ClientHeight;
    if (w <= 0 || h <= 0) {
        clearMask();
        return;
    }
    QRegion region(0, 0, w, h);
    auto cut = [&](std::initializer_list<QPoint> points) {
        for (const QPoint &pt : points)
            region -= QRegion(pt.x(), pt.y(), 1, 1);
    };
    switch (buttonType_) {
    case 1:
    case 14:
        cut({{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}});
        break;
    case 5:
        // These two corners are covered by neither frame of the normal look: one ends at w - 2 and
        // h - 2, the other starts at 1.
        cut({{0, h - 1}, {w - 1, 0}});
        break;
    case 3:
    case 4:
        // Three pixels go at each corner, which makes (1, 1) and its mirror images the visible
        // corners, the ones cornerPixels colours.
        cut({{0, 0},
             {1, 0},
             {0, 1},
             {w - 2, 0},
             {w - 1, 0},
             {w - 1, 1},
             {0, h - 1},
             {1, h - 1},
             {0, h - 2},
             {w - 2, h - 1},
             {w - 1, h - 1},
             {w - 1, h - 2}});
        break;
    case 13:
        region = QRegion(0, 0, w, h, QRegion::Ellipse);
        break;
    default:
        clearMask();
        return;
    }
    setMask(region);
}

// Takes a copy of what lies under the button: the parent's own drawing and the siblings
// stacked below the button.
void RuvoXPButton::CaptureBackground() {
    QWidget *host = parentWidget();
    const int w = layout_.ClientWidth, h = layout_.ClientHeight;
    if (!host || w <= 0 || h <= 0) return;
    // Raised while the parent and siblings render; an early exit added below would have to lower
    // it again.
    isCapturing_ = true;
    if (backgroundImage_.size() != QSize(w, h))
        backgroundImage_ = QImage(w, h, QImage::Format_RGB32);
    // Gives a defined colour to areas that nobody paints, since a new QImage starts with undefined
    // contents and a reused one holds the last capture.
    backgroundImage_.fill(ToQColor(palette_.Face));
    {
        QPainter painter(&backgroundImage_);
        // The flags leave out DrawChildren, so the parent paints neither this button nor its
        // siblings; those below it follow one by one.
        host->render(&painter, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
        for (QObject *child : host->children()) {
            if (child == this) break; // later children lie above the button
            auto *sibling = qobject_cast<QWidget *>(child);
            if (!sibling || sibling->isWindow() || !sibling->isVisible() ||
                !sibling->geometry().intersects(geometry()))
                continue;
            // The shared area is in the parent's coordinates and is converted twice. A button at
            // (50, 20), 80 by 24, and a sibling at (40, 10), 30 by 30, share 20 by 20 pixels at
            // (50, 20): they are taken from (10, 10) in the sibling and drawn at (0, 0) in the
            // image.
            const QRect area = sibling->geometry().intersected(geometry());
            sibling->render(&painter, area.topLeft() - pos(),
                            QRegion(area.translated(-sibling->pos())));
        }
    }
    isCapturing_ = false;
}
