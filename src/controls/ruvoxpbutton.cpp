// Properties, saved properties, events, hover tracking, focus and the host's keys.
#include "controls/ruvoxpbutton.h"

#include "controls/propertybag.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>
#include <QStyleHints>
#include <QTimer>

#include <cmath>

namespace {

// The button numbers of the events: 1 left, 2 right, 4 middle.
short buttonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    // Other buttons, such as back and forward, report 0. They pass the tests for "not the right
    // button" and so draw the pressed look, but clickPath does not accept them.
    default:
        return 0;
    }
}

// The numbers are added as bits, so left and right together give 3. mouseMoveEvent relies on this
// when it tests for 2 or more to find the right or middle button.
short buttonsHeld(Qt::MouseButtons bs) {
    short out = 0;
    if (bs & Qt::LeftButton) out |= 1;
    if (bs & Qt::RightButton) out |= 2;
    if (bs & Qt::MiddleButton) out |= 4;
    return out;
}

// Shift state of the events: 1 Shift, 2 Ctrl, 4 Alt.
short shiftCode(Qt::KeyboardModifiers m) {
    short out = 0;
    if (m & Qt::ShiftModifier) out |= 1;
    if (m & Qt::ControlModifier) out |= 2;
    if (m & Qt::AltModifier) out |= 4;
    return out;
}

// Key codes of the key events (the desktop's virtual-key numbers).
short keyCode(const QKeyEvent *e) {
    const int k = e->key();
    // Qt's values for letters and digits are their ASCII codes, which are also the virtual-key
    // numbers, so they pass through unchanged.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return short(k);
    // Keypad digits have a range of their own: keypad 5 gives 96 + 5 = 101, while 5 in the top row
    // gives 53.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return short((e->modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return short(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; here it is Tab again, and the Shift state travels
    // separately.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Print:
        return 44;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    default:
        // Keys not listed fall back to the low byte of the platform's own code, so the result
        // depends on the platform.
        return short(e->nativeVirtualKey() & 0xFF);
    }
}

// Numbers without a case give the arrow. That includes 99, which gets here from setMousePointer
// when no pointer picture is set.
Qt::CursorShape pointerShape(short pointer) {
    switch (pointer) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The test by class name matches every kind of Qt button, check boxes and radio buttons included.
bool isPushButton(const QWidget *w) {
    return w && (qobject_cast<const RuvoXPButton *>(w) || w->inherits("QAbstractButton"));
}

} // namespace

RuvoXPButton::RuvoXPButton(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not
    // start or end the hover look.
    setMouseTracking(true);
    // paintEvent covers the widget with the finished image, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    drawFont_ = font();
    InitProperties();
}

// The caption is set after the other constructor has run, because InitProperties puts the object
// name in its place.
RuvoXPButton::RuvoXPButton(const QString &caption, QWidget *parent) : RuvoXPButton(parent) {
    setCaption(caption);
}

RuvoXPButton::~RuvoXPButton() {
    // QWidget's destructor gives the focus away, which emits focusChanged while this is no
    // longer a button.
    QObject::disconnect(focusWatch_);
    redrawEnabled_ = false;
    backgroundImage_ = QImage();
}

QSize RuvoXPButton::sizeHint() const {
    const QFontMetrics fm(font());
    const QSize text = fm.size(Qt::TextShowMnemonic, caption_);
    // Positions 0 and 1 add the picture's width and positions 2 and 3 its height. A caption 40
    // wide beside a 16-pixel picture asks for 40 + 16 + 16 + 4 = 76; the floor is 75 by 25.
    const int w = text.width() + 16 + (picturePosition_ <= 1 ? layout_.PictureWidth + 4 : 0);
    const int h = std::max(text.height() + 10, 25) +
                  (picturePosition_ == 2 || picturePosition_ == 3 ? layout_.PictureHeight + 2 : 0);
    return {std::max(w, 75), h};
}

// ---------------------------------------------------------------------------------------------
// Properties

void RuvoXPButton::markChanged() {
    emit propertiesChanged();
}

// The colour setters share one order: store, recompute the palette, redraw, then announce. Drawing
// before ComputePalette would still use the old colours. In design mode the hover colour follows
// the normal one, so set backOver after backColor there.
void RuvoXPButton::setBackColor(VbColour c) {
    backColor_ = c;
    if (designMode_) backOver_ = c;
    ComputePalette();
    PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setBackOver(VbColour c) {
    backOver_ = c;
    ComputePalette();
    PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setForeColor(VbColour c) {
    foreColor_ = c;
    if (designMode_) foreOver_ = c;
    ComputePalette();
    PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setForeOver(VbColour c) {
    foreOver_ = c;
    ComputePalette();
    PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setMaskColor(VbColour c) {
    maskColor_ = c;
    ComputePalette();
    PaintButton(drawnState_, true);
    markChanged();
}

// Style 11 captures its background here only while redrawing is on; otherwise Refresh or showEvent
// does it later. sizeHandling runs because the focus rectangle depends on the style.
void RuvoXPButton::setButtonType(int type) {
    buttonType_ = type;
    if (type == 5 && designMode_)
        setFontBold(true);
    else if (type == 11 && redrawEnabled_)
        CaptureBackground();
    // Style 3 lightens blue differently, so the palette follows the style.
    ComputePalette();
    sizeHandling();
    markChanged();
}

void RuvoXPButton::setCaption(const QString &caption) {
    caption_ = caption;
    QString plain = caption;
    // Doubled ampersands are parked as a control character while the single ones are removed, then
    // come back as one: "&Save && Close" becomes "Save & Close" for screen readers.
    plain.replace(QLatin1String("&&"), QString(QChar(0x1)));
    plain.remove(QLatin1Char('&'));
    plain.replace(QChar(0x1), QLatin1Char('&'));
    setAccessibleName(plain.trimmed());
    setAccessKeyFromCaption();
    LayoutCaption();
    PaintButton(0, true);
    markChanged();
}

// The font setters change a copy and hand it to setFont. Layout, redrawing and the change signal
// follow from the FontChange case in changeEvent, so they are not repeated here.
void RuvoXPButton::setFontBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void RuvoXPButton::setFontItalic(bool on) {
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}

void RuvoXPButton::setFontUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

// Rounds to whole points, so 8.25 reads as 8. A font sized in pixels has no point size and gives
// -1, which setFontSize ignores.
short RuvoXPButton::FontSize() const {
    return short(std::lround(font().pointSizeF()));
}

void RuvoXPButton::setFontSize(short size) {
    if (size <= 0) return;
    QFont f = font();
    f.setPointSize(size);
    setFont(f);
}

void RuvoXPButton::setFontName(const QString &name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void RuvoXPButton::setColorScheme(int scheme) {
    colorScheme_ = scheme;
    ComputePalette();
    PaintButton(0, true);
    markChanged();
}

void RuvoXPButton::setShowFocusRect(bool on) {
    showFocusRect_ = on;
    PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setMousePointer(short pointer) {
    mousePointer_ = pointer;
    if (pointer == 0)
        unsetCursor();
    else if (pointer == 99 && !mouseIcon_.isNull())
        setCursor(QCursor(mouseIcon_));
    else
        setCursor(pointerShape(pointer));
    markChanged();
}

void RuvoXPButton::setMouseIcon(const QPixmap &icon) {
    mouseIcon_ = icon;
    // A picture that cannot serve as a pointer is simply not used.
    if (mousePointer_ == 99 && !icon.isNull()) setCursor(QCursor(icon));
    markChanged();
}

qint64 RuvoXPButton::Hwnd() const {
    // A button without a native window of its own gives the handle of its nearest native parent.
    return qint64(effectiveWinId());
}

void RuvoXPButton::setSoftBevel(bool on) {
    softBevel_ = on;
    ComputePalette();
    PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setPictureNormal(const QPixmap &picture) {
    pictureNormal_ = picture;
    MeasurePicture();
    LayoutCaption();
    PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setPictureOver(const QPixmap &picture) {
    pictureOver_ = picture;
    // Only a hovered button is redrawn, and unlike the normal picture this one starts no new
    // measuring or layout.
    if (isHovering_) PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setPicturePosition(int position) {
    picturePosition_ = position;
    markChanged();
    LayoutCaption();
    PaintButton(drawnState_, true);
}

void RuvoXPButton::setUseMaskColor(bool on) {
    useMaskColor_ = on;
    if (!pictureNormal_.isNull()) PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setUseGreyscale(bool on) {
    useGreyscale_ = on;
    if (!pictureNormal_.isNull()) PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setSpecialEffect(int effect) {
    specialEffect_ = effect;
    PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setCheckBoxBehaviour(bool on) {
    checkBoxBehaviour_ = on;
    PaintButton(drawnState_, true);
    markChanged();
}

void RuvoXPButton::setValue(bool on) {
    value_ = on;
    // The value is kept for a plain button too, but only a check box is redrawn for it. Click is
    // not raised, unlike when the user toggles it.
    if (checkBoxBehaviour_) PaintButton(0, true);
    markChanged();
}

// No window keeps an image list for its buttons, so the index is only kept and saved.
void RuvoXPButton::setImageIndex(short index) {
    imageIndex_ = index;
    markChanged();
}

void RuvoXPButton::DisableRefresh() {
    redrawEnabled_ = false;
}

// Ends a batch begun with DisableRefresh. Background, palette and layout are brought up to date
// first, and redrawing is switched on just before the one drawing that uses them.
void RuvoXPButton::Refresh() {
    if (buttonType_ == 11) CaptureBackground();
    ComputePalette();
    LayoutCaption();
    redrawEnabled_ = true;
    PaintButton(drawnState_, true);
}

// ---------------------------------------------------------------------------------------------
// Host: default and cancel buttons, access key

void RuvoXPButton::setDefault(bool on) {
    if (on == default_) return;
    // The earlier default gives up its shortcuts and focus watch before this one takes its own, so
    // two buttons do not both answer Enter. Only the present window is searched, so the button
    // should already be in place.
    if (on)
        for (auto *other : window()->findChildren<RuvoXPButton *>())
            if (other != this && other->default_) other->setDefault(false);
    default_ = on;
    // The old connection goes first, so there is never more than one. Only the default button
    // needs the watch, because its look depends on where the focus is among the other widgets.
    QObject::disconnect(focusWatch_);
    if (on)
        focusWatch_ =
            connect(qApp, &QApplication::focusChanged, this, [this] { updateDisplayAsDefault(); });
    grabHostKeys();
    updateDisplayAsDefault();
}

void RuvoXPButton::setCancel(bool on) {
    if (on == cancel_) return;
    if (on)
        for (auto *other : window()->findChildren<RuvoXPButton *>())
            if (other != this && other->cancel_) other->setCancel(false);
    cancel_ = on;
    grabHostKeys();
}

void RuvoXPButton::grabHostKeys() {
    // Gives back whatever is held and grabs afresh from default_ and cancel_, so it can run after
    // any change of either. An id of 0 means nothing is held.
    for (int &id : defaultShortcuts_) {
        if (id) releaseShortcut(id);
        id = 0;
    }
    if (cancelShortcut_) releaseShortcut(cancelShortcut_);
    cancelShortcut_ = 0;
    if (default_) {
        // Return and the keypad's Enter are different keys to Qt, so each needs its own shortcut.
        defaultShortcuts_[0] = grabShortcut(QKeySequence(Qt::Key_Return));
        defaultShortcuts_[1] = grabShortcut(QKeySequence(Qt::Key_Enter));
    }
    if (cancel_) cancelShortcut_ = grabShortcut(QKeySequence(Qt::Key_Escape));
}

// The host draws a button as its default while it has the focus, or while it is the default
// button and no other push button has the focus.
void RuvoXPButton::updateDisplayAsDefault() {
    const QWidget *focus = QApplication::focusWidget();
    const bool otherHasFocus =
        focus && focus != this && focus->window() == window() && isPushButton(focus);
    const bool now = hasFocus_ || (default_ && !otherHasFocus);
    // The watch reports focus changes across the whole application, and most leave this button's
    // look alone. With the focus in a text box the default button keeps its look; it gives it up
    // when another push button in the window takes the focus.
    if (now == displayAsDefault_) return;
    displayAsDefault_ = now;
    ambientChanged();
}

void RuvoXPButton::ambientChanged() {
    if (colorScheme_ == 2) return;
    ComputePalette();
    PaintButton(drawnState_, true);
}

void RuvoXPButton::setAccessKeyFromCaption() {
    // The old shortcut is released before any early return, so a caption without a marked letter
    // leaves no stale key behind.
    if (accessShortcut_) releaseShortcut(accessShortcut_);
    accessShortcut_ = 0;
    accessKey_ = QChar();
    const QString &c = caption_;
    if (c.size() < 2) return;
    qsizetype at = c.indexOf(QLatin1Char('&'));
    if (at < 0 || at == c.size() - 1) return;
    // A doubled ampersand is literal text, so the search goes on after it: in "A && &B" the first
    // hit is at 2, the next search starts at 4 and finds the mark at 5, giving "b".
    if (c[at + 1] == QLatin1Char('&')) {
        at = c.indexOf(QLatin1Char('&'), at + 2);
        if (at < 0 || at == c.size() - 1 || c[at + 1] == QLatin1Char('&')) return;
    }
    accessKey_ = c[at + 1].toLower();
    accessShortcut_ = grabShortcut(QKeySequence::mnemonic(QStringLiteral("&") + accessKey_));
}

bool RuvoXPButton::event(QEvent *e) {
    if (e->type() == QEvent::Shortcut) {
        auto *se = static_cast<QShortcutEvent *>(e);
        const int id = se->shortcutId();
        // The leading test matters because the slots hold 0 while nothing is grabbed, and an id of
        // 0 would match them.
        if (id && (id == accessShortcut_ || id == defaultShortcuts_[0] ||
                   id == defaultShortcuts_[1] || id == cancelShortcut_)) {
            if (se->isAmbiguous() && id == accessShortcut_)
                setFocus(Qt::ShortcutFocusReason); // two buttons share the letter
            else
                accessKeyPress();
            return true;
        }
    } else if (e->type() == QEvent::ShortcutOverride) {
        // A focused button takes Enter itself: it is the default while it has the focus.
        auto *ke = static_cast<QKeyEvent *>(e);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
            ke->modifiers() == Qt::NoModifier) {
            // Accepting the override makes Qt deliver Enter as an ordinary key press, so
            // keyPressEvent clicks this button instead of the default button's shortcut firing.
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void RuvoXPButton::accessKeyPress() {
    // clickPath acts only for the left button, so a keyboard click has to set it; the last mouse
    // press may have been another one.
    pressedButton_ = 1;
    clickPath();
}

void RuvoXPButton::clickPath() {
    if (pressedButton_ != 1 || !enabled_) return;
    // Toggled before the signal, so a Click handler reads the new value.
    if (checkBoxBehaviour_) value_ = !value_;
    PaintButton(0, true);
    // Draws at once instead of waiting for the event loop, so the button looks right while a slow
    // Click handler runs. The signal comes last because a handler may delete the button; nothing
    // may touch members after it.
    repaint();
    emit Click();
}

// ---------------------------------------------------------------------------------------------
// Saved properties

void RuvoXPButton::InitProperties() {
    // Redrawing stays off while the defaults are set one by one, and comes back on just before
    // sizeHandling makes the surface and draws.
    DisableRefresh();
    enabled_ = true;
    showFocusRect_ = true;
    useMaskColor_ = true;
    colorScheme_ = 1;
    caption_ = objectName();
    QFont f = font();
    f.setFamily(QStringLiteral("Verdana"));
    setFont(f);
    buttonType_ = 3;
    // Has to run before foreColor_ is set, which is read from the computed palette.
    ComputePalette();
    backColor_ = backOver_ = 0xFFFFFF;
    foreColor_ = palette_.Text;
    // Blue sits in the third byte, so the hover text is pure blue, not red.
    foreOver_ = 0xFF0000;
    maskColor_ = 0xC0C0C0;
    setAccessKeyFromCaption();
    hand_ = true;
    imageIndex_ = 0;
    redrawEnabled_ = true;
    sizeHandling();
}

// Loads the values WriteProperties saves. A missing key takes the default given here, which can
// differ from that of a new button: without BTYPE the style is 2, while InitProperties sets 3.
void RuvoXPButton::ReadProperties(const PropertyBag &bag) {
    auto readInt = [&](const char *key, int def) { return bag.ReadProperty(key, def).toInt(); };
    auto readBool = [&](const char *key, bool def) { return bag.ReadProperty(key, def).toBool(); };
    auto readColour = [&](const char *key, VbColour def) {
        return VbColour(bag.ReadProperty(key, def).toUInt());
    };
    auto readPicture = [&](const char *key) {
        return bag.ReadProperty(key, QPixmap()).value<QPixmap>();
    };
    // Remembered and restored instead of simply switched on, so a button whose redrawing was off
    // beforehand stays that way.
    const bool wasEnabled = redrawEnabled_;
    redrawEnabled_ = false; // the first drawing follows with the palette
    buttonType_ = readInt("BTYPE", 2);
    caption_ = bag.ReadProperty("TX", QString()).toString();
    enabled_ = readBool("ENAB", true);
    setFont(bag.ReadProperty("FONT", font()).value<QFont>());
    colorScheme_ = readInt("COLTYPE", 1);
    showFocusRect_ = readBool("FOCUSR", true);
    backColor_ = readColour("BCOL", SystemColour(kSysButtonFace, palette()));
    // The hover colours default to the normal colours just read, so BCOL must be read before BCOLO
    // and FCOL before FCOLO.
    backOver_ = readColour("BCOLO", backColor_);
    foreColor_ = readColour("FCOL", SystemColour(kSysButtonText, palette()));
    foreOver_ = readColour("FCOLO", foreColor_);
    maskColor_ = readColour("MCOL", 0xC0C0C0);
    mousePointer_ = short(readInt("MPTR", 0));
    mouseIcon_ = readPicture("MICON");
    // Applies the cursor only now that the picture is loaded too, since pointer 99 needs both.
    setMousePointer(mousePointer_);
    pictureNormal_ = readPicture("PICN");
    pictureOver_ = readPicture("PICH");
    useMaskColor_ = readBool("UMCOL", true);
    softBevel_ = readBool("SOFT", false);
    picturePosition_ = readInt("PICPOS", 0);
    useGreyscale_ = readBool("NGREY", false);
    specialEffect_ = readInt("FX", 0);
    checkBoxBehaviour_ = readBool("CHECK", false);
    value_ = readBool("VALUE", false);
    // enabled_ already holds the new state, so the EnabledChange case in changeEvent finds no
    // difference and neither redraws nor announces a change.
    QWidget::setEnabled(enabled_);
    MeasurePicture();
    LayoutCaption();
    setAccessKeyFromCaption();
    imageIndex_ = short(readInt("ImageIndex", 0));
    hand_ = false;
    // Restored before the last two calls: ComputePalette prepares the colours and sizeHandling
    // then lays out and draws with everything loaded.
    redrawEnabled_ = wasEnabled;
    ComputePalette();
    sizeHandling();
}

// The key names must match those in ReadProperties. Colours are saved as stored, not as resolved,
// so one that names a system colour still follows the desktop after loading.
void RuvoXPButton::WriteProperties(PropertyBag &bag) const {
    bag.WriteProperty("BTYPE", buttonType_);
    bag.WriteProperty("TX", caption_);
    bag.WriteProperty("ENAB", enabled_);
    bag.WriteProperty("FONT", font());
    bag.WriteProperty("COLTYPE", colorScheme_);
    bag.WriteProperty("FOCUSR", showFocusRect_);
    bag.WriteProperty("BCOL", backColor_);
    bag.WriteProperty("BCOLO", backOver_);
    bag.WriteProperty("FCOL", foreColor_);
    bag.WriteProperty("FCOLO", foreOver_);
    bag.WriteProperty("MCOL", maskColor_);
    bag.WriteProperty("MPTR", mousePointer_);
    bag.WriteProperty("MICON", mouseIcon_);
    bag.WriteProperty("PICN", pictureNormal_);
    bag.WriteProperty("PICH", pictureOver_);
    bag.WriteProperty("UMCOL", useMaskColor_);
    bag.WriteProperty("SOFT", softBevel_);
    bag.WriteProperty("PICPOS", picturePosition_);
    bag.WriteProperty("NGREY", useGreyscale_);
    bag.WriteProperty("FX", specialEffect_);
    bag.WriteProperty("HAND", hand_);
    bag.WriteProperty("CHECK", checkBoxBehaviour_);
    bag.WriteProperty("VALUE", value_);
    // Left out at 0, which is also what a missing key reads back as.
    if (imageIndex_ != 0) bag.WriteProperty("ImageIndex", imageIndex_);
}

// ---------------------------------------------------------------------------------------------
// Size, show and hide, host changes

void RuvoXPButton::sizeHandling() {
    if (isCapturing_) return;
    const int w = width(), h = height();
    layout_.ClientWidth = w;
    layout_.ClientHeight = h;
    // The inset depends on the style: at 100 by 30, style 7 gives {3, 3, 97, 27} and style 3 gives
    // {4, 4, 96, 26}.
    if (buttonType_ >= 7 && buttonType_ <= 13)
        layout_.FocusRect = {3, 3, w - 3, h - 3};
    else if (buttonType_ == 14)
        layout_.FocusRect = ButtonRect{5, 5, w - 5, h - 5}.moved(1, 1);
    else
        layout_.FocusRect = {4, 4, w - 4, h - 4};
    // A new image is made only when the size changes. Its format has four bytes per pixel, which
    // GdiSurface needs for its direct pixel writes.
    if (surface_.size() != QSize(w, h))
        surface_ = QImage(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    LayoutCaption();
    BuildRegion();
    if (h != 0) PaintButton(0, true);
}

void RuvoXPButton::resizeEvent(QResizeEvent *) {
    sizeHandling();
}

void RuvoXPButton::showEvent(QShowEvent *) {
    // Captured again on each showing, since what lies behind the button may have changed while it
    // was hidden. It must be ready before the drawing below.
    if (buttonType_ == 11) CaptureBackground();
    redrawEnabled_ = true;
    ComputePalette();
    PaintButton(0, true);
}

void RuvoXPButton::hideEvent(QHideEvent *) {
    redrawEnabled_ = false;
    noticeLeaveLater();
}

// A hidden or disabled button is no longer under the pointer; the hover watch notices that at
// its next look, after the current handler (a window being destroyed hides its buttons, and
// then no event may reach it).
void RuvoXPButton::noticeLeaveLater() {
    // tracking_ means a MouseOver was raised and its MouseOut is still owed; without it there is
    // nothing to end. Tying the timer to this button cancels the call if the button is destroyed
    // first.
    if (tracking_)
        QTimer::singleShot(0, this, [this] {
            // Checked again because the button may have been shown or enabled before the timer
            // ran.
            if (!isVisible() || !isEnabled()) pointerLeft();
        });
}

void RuvoXPButton::changeEvent(QEvent *e) {
    switch (e->type()) {
    case QEvent::EnabledChange: {
        // QWidget::setEnabled switches the button; a disabled parent leaves its own flag alone.
        const bool on = !testAttribute(Qt::WA_ForceDisabled);
        // isEnabled() is also false under a disabled parent, so the hover look ends then too,
        // although enabled_ keeps the button's own setting.
        if (!isEnabled()) pointerLeft();
        if (on != enabled_) {
            enabled_ = on;
            PaintButton(0, true);
            markChanged();
        }
        break;
    }
    case QEvent::FontChange:
        // The stored copy is renewed before the caption is laid out, so the new layout and drawing
        // do not work with the old font.
        drawFont_ = font();
        LayoutCaption();
        PaintButton(0, true);
        markChanged();
        break;
    case QEvent::PaletteChange:
        ambientChanged();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

// Only copies the finished image. A change of state becomes visible through PaintButton; asking Qt
// for an update alone shows the same picture again.
void RuvoXPButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawImage(0, 0, surface_);
}

// ---------------------------------------------------------------------------------------------
// Mouse and hover

bool RuvoXPButton::pointerOver(const QPointF &pos) const {
    const QPoint pt = pos.toPoint();
    if (!rect().contains(pt)) return false;
    const QRegion m = mask();
    // An empty mask means none is set, so the whole rectangle counts. With a mask, cut-off corners
    // are not part of the button.
    return m.isEmpty() || m.contains(pt);
}

void RuvoXPButton::mouseDownPath(short button, short shift, float x, float y) {
    // Signal handlers may delete the button, so the event methods here guard themselves with a
    // QPointer and return before touching a member again.
    QPointer<RuvoXPButton> alive(this);
    emit MouseDown(button, shift, x, y);
    if (!alive) return;
    pressedButton_ = button;
    // The right button raises its events but does not push the button in.
    if (button != 2) PaintButton(2, false);
}

void RuvoXPButton::mousePressEvent(QMouseEvent *e) {
    // Qt delivers the second press of a double click as a press and then a double-click event;
    // the button treats that press as the double click.
    const QStyleHints *hints = QGuiApplication::styleHints();
    // Three left presses at 1000, 1200 and 1350 ms with an interval of 400 count as a press, a
    // double click and a new press, since a double click clears the stored time.
    const bool second =
        e->button() == Qt::LeftButton && lastPressTime_ != 0 &&
        e->timestamp() - lastPressTime_ < ulong(hints->mouseDoubleClickInterval()) &&
        (e->globalPosition() - lastPressPos_).manhattanLength() <=
            hints->mouseDoubleClickDistance();
    // 0 means no earlier left press, so a real timestamp of 0 is stored as 1. A press of any other
    // button also breaks the pair.
    lastPressTime_ =
        second || e->button() != Qt::LeftButton ? 0 : std::max<ulong>(e->timestamp(), 1);
    lastPressPos_ = e->globalPosition();
    if (second) {
        doubleClickPress();
        return;
    }
    doubleClickRelease_ = false;
    const QPointF pos = e->position();
    mouseDownPath(buttonCode(e->button()), shiftCode(e->modifiers()), float(pos.x()),
                  float(pos.y()));
}

// Does not call the base class, whose default passes the event on to mousePressEvent. When that
// press was already taken as the double click, the flag is set and nothing more happens.
void RuvoXPButton::mouseDoubleClickEvent(QMouseEvent *) {
    if (!doubleClickRelease_)
        doubleClickPress(); // a platform that sends the double click in place of the press
}

// The second press of a double click shows the button down again; its release raises no
// Click.
void RuvoXPButton::doubleClickPress() {
    // Only a left press can be the first half. The second MouseDown reports no Shift state and
    // position 0, 0.
    if (pressedButton_ != 1) return;
    doubleClickRelease_ = true;
    mouseDownPath(1, 0, 0.0f, 0.0f);
}

void RuvoXPButton::mouseMoveEvent(QMouseEvent *e) {
    short button = buttonsHeld(e->buttons());
    short shift = shiftCode(e->modifiers());
    float x = float(e->position().x()), y = float(e->position().y());
    QPointer<RuvoXPButton> alive(this);
    emit MouseMove(button, shift, x, y);
    // With the right or middle button held, the move is reported but the look stays as it is.
    if (!alive || button >= 2) return;
    // Qt keeps sending moves to the pressed widget after the pointer leaves it, so dragging off
    // with the left button lands here and lifts the button.
    if (!pointerOver(e->position())) {
        PaintButton(0, false);
        pointerLeft(); // what the hover watch would notice at once
        return;
    }
    if (button == 0 && !isHovering_) {
        tracking_ = true;
        isHovering_ = true;
        PaintButton(0, true);
        emit MouseOver();
    } else if (button == 1) {
        // The flag is raised only for this drawing. As it is cleared again, the first move after
        // the release takes the branch above and starts the hover look anew.
        isHovering_ = true;
        PaintButton(2, false);
        isHovering_ = false;
    }
}

void RuvoXPButton::mouseReleaseEvent(QMouseEvent *e) {
    short button = buttonCode(e->button());
    short shift = shiftCode(e->modifiers());
    float x = float(e->position().x()), y = float(e->position().y());
    const bool over = pointerOver(e->position());
    // Copied and cleared before the signal, because after it the button may be gone.
    const bool fromDoubleClick = doubleClickRelease_;
    doubleClickRelease_ = false;
    QPointer<RuvoXPButton> alive(this);
    emit MouseUp(button, shift, x, y);
    if (!alive) return;
    if (button != 2) PaintButton(0, false);
    // A click needs the release to be over the button, so pressing, dragging off and letting go
    // cancels it.
    if (button == 1 && over && !fromDoubleClick) clickPath();
}

void RuvoXPButton::enterEvent(QEnterEvent *e) {
    // Dragging in with a button held starts no hover look. Entering through a masked corner does
    // not either; mouseMoveEvent starts it once the pointer reaches the visible shape.
    if (isEnabled() && QApplication::mouseButtons() == Qt::NoButton && !isHovering_ &&
        pointerOver(e->position())) {
        tracking_ = true;
        isHovering_ = true;
        PaintButton(0, true);
        emit MouseOver();
    }
    QWidget::enterEvent(e);
}

void RuvoXPButton::leaveEvent(QEvent *e) {
    pointerLeft();
    QWidget::leaveEvent(e);
}

// The pointer left the button (or the button stopped taking input): end the hover look once.
void RuvoXPButton::pointerLeft() {
    // Several paths lead here for one departure: leaving, moving off, hiding and disabling. The
    // flag is cleared before the signal, so MouseOut is raised only once.
    if (!tracking_) return;
    tracking_ = false;
    isHovering_ = false;
    PaintButton(0, true);
    emit MouseOut();
}

// ---------------------------------------------------------------------------------------------
// Keyboard and focus

void RuvoXPButton::keyPressEvent(QKeyEvent *e) {
    const int key = e->key();
    // A plain Enter clicks on the press and raises no KeyDown. Auto-repeat is kept out, so holding
    // the key down does not click again and again.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier &&
        !e->isAutoRepeat()) {
        accessKeyPress();
        return;
    }
    short code = keyCode(e);
    short shift = shiftCode(e->modifiers());
    QPointer<RuvoXPButton> alive(this);
    emit KeyDown(code, shift);
    if (!alive) return;
    // Remembered for keyReleaseEvent, which clicks only if Space also went down on this button.
    pressedKey_ = code & 0xFF;
    switch (pressedKey_) {
    case 32:
        PaintButton(2, false);
        break;
    case 37:
    case 38:
        focusNextPrevChild(false);
        break;
    case 39:
    case 40:
        focusNextPrevChild(true);
        break;
    default:
        break;
    }
    // Moving the focus runs other widgets' focus handlers, which may have deleted this button.
    if (!alive) return;
    const QString text = e->text();
    // KeyPress carries a single character below 256; keys without text, such as the arrows, raise
    // only KeyDown.
    if (!text.isEmpty() && text[0].unicode() < 256) {
        short ascii = short(text[0].unicode());
        emit KeyPress(ascii);
    }
}

void RuvoXPButton::keyReleaseEvent(QKeyEvent *e) {
    // A held key can send repeated releases, and each would otherwise click once more.
    if (e->isAutoRepeat()) return;
    short code = keyCode(e);
    short shift = shiftCode(e->modifiers());
    QPointer<RuvoXPButton> alive(this);
    emit KeyUp(code, shift);
    if (!alive) return;
    // Space pressed elsewhere and released after the focus moved here must not click. clickPath is
    // not used because it tests the last mouse button, which has nothing to do with the keyboard.
    if (pressedKey_ == 32 && code == 32) {
        if (checkBoxBehaviour_) value_ = !value_;
        PaintButton(0, false);
        repaint();
        emit Click();
    }
}

void RuvoXPButton::focusInEvent(QFocusEvent *e) {
    // Set first because updateDisplayAsDefault reads it. The drawing after that call is still
    // needed: a default button may already have the default look, and then the call draws nothing
    // although the focus has changed.
    hasFocus_ = true;
    updateDisplayAsDefault();
    PaintButton(drawnState_, true);
    QWidget::focusInEvent(e);
}

void RuvoXPButton::focusOutEvent(QFocusEvent *e) {
    hasFocus_ = false;
    updateDisplayAsDefault();
    PaintButton(drawnState_, true);
    QWidget::focusOutEvent(e);
}
