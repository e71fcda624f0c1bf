#pragma once
// The program's own push button: fourteen drawing styles, four colour schemes, hover, pressed,
// disabled and focus looks, an optional picture, toggle behaviour and keyboard operation.
//
// Colours are VbColour values (red in the low byte, blue in the third; the high bit names a
// system colour). Events are signals with reference arguments: a handler connected directly
// may change them and the button acts on the values as the handler leaves them.
#include "controls/buttoncolours.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

class PropertyBag;
class QTimer;

// A rectangle as the drawing code measures it: right and bottom lie one past the last pixel.
struct ButtonRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    ButtonRect moved(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    bool operator==(const ButtonRect &) const = default;
};

// Where caption, focus mark and picture go, recomputed when caption, font, picture or size change.
struct ButtonLayout {
    int ClientWidth = 0;
    int ClientHeight = 0;
    ButtonRect CaptionRect;
    ButtonRect PressedCaptionRect;
    ButtonRect FocusRect;
    int CaptionWidth = 0;
    int CaptionHeight = 0;
    int PictureLeft = 0;
    int PictureTop = 0;
    int PictureWidth = 0;
    int PictureHeight = 0;
};

class RuvoXPButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)

public:
    // A new button as a designer makes it: style 3, system colours, "Verdana" font.
    explicit RuvoXPButton(QWidget *parent = nullptr);
    RuvoXPButton(const QString &caption, QWidget *parent);
    ~RuvoXPButton() override;

    // --- Properties, saved with the window ---------------------------------------------------
    VbColour BackColor() const { return backColor_; }
    void setBackColor(VbColour c);
    VbColour BackOver() const { return backOver_; }
    void setBackOver(VbColour c);
    VbColour ForeColor() const { return foreColor_; }
    void setForeColor(VbColour c);
    VbColour ForeOver() const { return foreOver_; }
    void setForeOver(VbColour c);
    VbColour MaskColor() const { return maskColor_; }
    void setMaskColor(VbColour c);

    // 1 to 14; any other value draws face and picture only.
    int ButtonType() const { return buttonType_; }
    void setButtonType(int type);

    // "&" marks the access key; "&&" is a literal ampersand.
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);

    // Enabled is switched with QWidget::setEnabled; this reads the button's own flag.
    bool Enabled() const { return enabled_; }

    // The window font; QWidget::setFont changes it too.
    QFont Font() const { return font(); }
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool on);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool on);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool on);
    short FontSize() const;
    void setFontSize(short size);
    QString FontName() const { return font().family(); }
    void setFontName(const QString &name);

    // 1 system colours, 2 the button's own colours, 3 fixed greys, 4 the host window's colours.
    int ColorScheme() const { return colorScheme_; }
    void setColorScheme(int scheme);
    bool ShowFocusRect() const { return showFocusRect_; }
    void setShowFocusRect(bool on);
    // Pointer shapes by their numbers (0 default, 1 arrow, 2 cross, 3 I-beam, 11 hourglass,
    // 99 MouseIcon, ...).
    short MousePointer() const { return mousePointer_; }
    void setMousePointer(short pointer);
    QPixmap MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QPixmap &icon);
    qint64 Hwnd() const;
    bool SoftBevel() const { return softBevel_; }
    void setSoftBevel(bool on);
    QPixmap PictureNormal() const { return pictureNormal_; }
    void setPictureNormal(const QPixmap &picture);
    QPixmap PictureOver() const { return pictureOver_; }
    void setPictureOver(const QPixmap &picture);
    // 0 left of the caption, 1 right, 2 above, 3 below, 4 centred under the caption.
    int PicturePosition() const { return picturePosition_; }
    void setPicturePosition(int position);
    bool UseMaskColor() const { return useMaskColor_; }
    void setUseMaskColor(bool on);
    bool UseGreyscale() const { return useGreyscale_; }
    void setUseGreyscale(bool on);
    // 0 none, 1 raised, 2 sunken, 3 and above drop shadow.
    int SpecialEffect() const { return specialEffect_; }
    void setSpecialEffect(int effect);
    bool CheckBoxBehaviour() const { return checkBoxBehaviour_; }
    void setCheckBoxBehaviour(bool on);
    // The toggle's state; a toggle that is on is drawn pressed.
    bool Value() const { return value_; }
    void setValue(bool on);
    short ImageIndex() const { return imageIndex_; }
    void setImageIndex(short index);
    QString Version() const { return QStringLiteral("2.0.6"); }

    // Batch property changes into one drawing: nothing is drawn between the two calls.
    void DisableRefresh();
    void Refresh();

    // --- What the hosting window decides -----------------------------------------------------
    // The window's default button (Enter presses it) and cancel button (Esc presses it); one
    // of each per window, so setting one clears the flag on the others.
    bool Default() const { return default_; }
    void setDefault(bool on);
    bool Cancel() const { return cancel_; }
    void setCancel(bool on);
    // Design mode copies BackColor to BackOver and ForeColor to ForeOver, and makes style 5 bold.
    bool designMode() const { return designMode_; }
    void setDesignMode(bool on) { designMode_ = on; }

    // --- Saved properties ---------------------------------------------------------------------
    // The designer's new-button defaults (the constructor applies them).
    void InitProperties();
    // Applies saved properties; a missing key takes its read default.
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;

    // --- Read-only state, for windows and tests ------------------------------------------------
    QChar AccessKey() const { return accessKey_; } // lower case; null when there is none
    bool IsHovering() const { return isHovering_; }
    bool HasFocus() const { return hasFocus_; }
    int DrawnState() const { return drawnState_; }
    const ButtonLayout &layoutValues() const { return layout_; }
    const ButtonPalette &paletteValues() const { return palette_; }
    // The retained image of the last drawing (drawn now when a button not shown yet is due one).
    const QImage &image() const;
    // How many drawings reached the retained image (to see that a redraw was skipped).
    int drawCount() const { return drawCount_; }

    QSize sizeHint() const override;

signals:
    void Click();
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);
    void KeyPress(short &KeyAscii);
    void KeyDown(short &KeyCode, short &Shift);
    void KeyUp(short &KeyCode, short &Shift);
    void MouseOver();
    void MouseOut();
    // A saved property changed (the window's stored layout is out of date).
    void propertiesChanged();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void changeEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    // Properties and events.
    void markChanged();
    void setAccessKeyFromCaption();
    void grabHostKeys();
    void sizeHandling();
    void mouseDownPath(short button, short shift, float x, float y);
    void doubleClickPress();
    void accessKeyPress();
    void clickPath();
    void pointerLeft();
    void noticeLeaveLater();
    bool pointerOver(const QPointF &pos) const;
    void updateDisplayAsDefault();
    void ambientChanged();

    // Drawing (ruvoxpbuttonpaint.cpp).
    void ComputePalette();
    void PaintButton(int state, bool force);
    void drawFace(int state);
    void drawNormalLook(int w, int h);
    void drawPressedLook(int w, int h);
    void drawDisabledLook(int w, int h);
    void DrawBevel(VbColour c1, VbColour c2, VbColour c3, VbColour c4, int offset,
                   bool outerOnly = false);
    void DrawFocusMark();
    // The rose frame round the caption of a focused button in the looks that have no dotted mark.
    void DrawCaptionFrame();
    // The picture of the looks that show one, over the whole button.
    void DrawBackgroundImage();
    void BuildRegion();
    void CaptureBackground();
    VbColour S(VbColour c, int a) const;
    VbColour SB(VbColour c, int a) const;

    // Caption and pictures (ruvoxpbuttoncaption.cpp).
    void LayoutCaption();
    void MeasurePicture();
    void PlacePicture();
    void DrawCaption(int state);
    void DrawCaptionEffect(const ButtonRect &rect);
    void drawCaptionText(const ButtonRect &rect, VbColour colour);
    void DrawPictures(int state);
    void DrawPictureEffect(int offset, const QPixmap &picture);
    void ComposePicture(int x, int y, int w, int h, const QPixmap &picture, VbColour transparent,
                        qint64 tint, bool darkOnly, bool greyscale, bool blend);

    // Saved properties.
    int buttonType_ = 3;
    int colorScheme_ = 1;
    int picturePosition_ = 0;
    int specialEffect_ = 0;
    VbColour backColor_ = 0;
    VbColour backOver_ = 0;
    VbColour foreColor_ = 0;
    VbColour foreOver_ = 0;
    VbColour maskColor_ = 0xC0C0C0;
    QString caption_;
    bool enabled_ = true;
    bool showFocusRect_ = true;
    bool softBevel_ = false;
    bool useMaskColor_ = true;
    bool useGreyscale_ = false;
    bool checkBoxBehaviour_ = false;
    bool value_ = false;
    QPixmap pictureNormal_;
    QPixmap pictureOver_;
    QPixmap mouseIcon_;
    short mousePointer_ = 0;
    short imageIndex_ = 0;
    bool hand_ = false;

    // Host.
    bool default_ = false;
    bool cancel_ = false;
    bool designMode_ = false;
    bool displayAsDefault_ = false;
    QMetaObject::Connection focusWatch_;

    // Run-time state.
    int pressedButton_ = 0;
    int pressedKey_ = 0;
    bool hasFocus_ = false;
    bool isHovering_ = false;
    bool tracking_ = false; // watching for the pointer to leave
    bool doubleClickRelease_ = false;
    ulong lastPressTime_ = 0;
    QPointF lastPressPos_;
    int drawnState_ = 0;
    QString drawnCaption_;
    bool redrawEnabled_ = true;
    bool faceDue_ = false; // a drawing put off until the button shows or its image is read
    bool isCapturing_ = false;
    int captionState_ = 0;
    int drawCount_ = 0;
    QChar accessKey_;
    int accessShortcut_ = 0;
    int defaultShortcuts_[2] = {0, 0};
    int cancelShortcut_ = 0;
    QFont drawFont_; // the font the caption is laid out and drawn with
    ButtonLayout layout_;
    ButtonPalette palette_;
    QImage surface_;
    QImage backgroundImage_;
};
