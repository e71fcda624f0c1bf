/*
 * Remembers the screen mode found at start and the parts the program changed since, and switches
 * between them. GetDisplayMode must run first, because every later mode is completed from the
 * start values. OfferScreenSize asks the user and goes through ChangeDisplayMode, which notes the
 * change before it asks the system for it; RestoreDisplayMode takes the same path back.
 */
#include "corewindows/displaymode.h"

#include "core/globals.h"
#include "corewindows/preview.h"
#include "corewindows/winhelpers.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>

namespace {

// Static storage starts zeroed, so before GetDisplayMode has run all parts read as 0.
sys::Display::Mode &startMode() {
    static sys::Display::Mode mode;
    return mode;
}

// The parts the program set itself; 0 = not set yet, the start value holds.
sys::Display::Mode &lastSet() {
    static sys::Display::Mode mode;
    return mode;
}

int orStart(int set, int start) {
    return set != 0 ? set : start;
}

} // namespace

sys::Display::Mode StartDisplayMode() {
    return startMode();
}

// Merges part by part: with a start of 1920 x 1080, 32 bits, 60 Hz and only 800 x 600 set since,
// the result is 800 x 600, 32 bits, 60 Hz.
sys::Display::Mode LastDisplayMode() {
    const sys::Display::Mode &s = startMode();
    const sys::Display::Mode &l = lastSet();
    return {orStart(l.width, s.width), orStart(l.height, s.height),
            orStart(l.bitsPerPixel, s.bitsPerPixel), orStart(l.frequency, s.frequency)};
}

void GetDisplayMode() {
    setStartDisplayMode(sys::Display::current());
}

// A new start mode also forgets the program's own changes, which would otherwise still override
// it.
void setStartDisplayMode(const sys::Display::Mode &mode) {
    startMode() = mode;
    lastSet() = {};
}

// The kind names the parts to record: 1 the size, 2 the colour depth, 3 the frequency, 4 all of
// them. Other parts keep what was noted earlier.
void NoteDisplayMode(int width, int height, int bits, int frequency, int kind) {
    sys::Display::Mode &l = lastSet();
    if (kind == 1 || kind == 4) {
        l.width = width;
        l.height = height;
    }
    if (kind == 2 || kind == 4) l.bitsPerPixel = bits;
    if (kind == 3 || kind == 4) l.frequency = frequency;
}

// Which arguments are non-zero selects the kind, and parts left at 0 keep their last value. So
// 800, 600, 0, 0 is kind 1 and changes the size alone.
void ChangeDisplayMode(int &width, int &height, int &bits, int &frequency) {
    sys::Display::Mode mode = LastDisplayMode();
    int kind = 0;
    if (width && height && !bits && !frequency) {
        kind = 1;
        mode.width = width;
        mode.height = height;
    } else if (!width && !height && bits && !frequency) {
        kind = 2;
        mode.bitsPerPixel = bits;
    } else if (!width && !height && !bits && frequency) {
        kind = 3;
        mode.frequency = frequency;
    } else if (width && height && bits && frequency) {
        kind = 4;
        mode = {width, height, bits, frequency};
    }
    // Any other mix, such as a width without a height, is ignored: nothing is noted and the
    // display is not touched.
    if (kind == 0) return;
    NoteDisplayMode(mode.width, mode.height, mode.bitsPerPixel, mode.frequency, kind);
    // Temporary only; the answer is not examined (a refused change leaves the display as is).
    sys::Display::change(mode);
}

void RestoreDisplayMode() {
    // A copy is needed because ChangeDisplayMode takes its arguments by non-const reference.
    sys::Display::Mode s = startMode();
    ChangeDisplayMode(s.width, s.height, s.bitsPerPixel, s.frequency);
}

void OfferScreenSize() {
    if (!gCheckScreenSize) return;
    const sys::Display::Mode now = startMode();
    if (now.width == 800 || now.height == 600) return;
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("OfferScreenSize", text);
    };
    const QString prompt =
        tr("Your current screen resolution does not allow this program to be viewed at its "
           "optimal size.") +
        "\r\n" +
        tr("If allowed, the program can change your screen size temporarily for easier viewing "
           "and") +
        "\r\n" + tr("restore it when it exits.") + "\r\n\r\n" +
        tr("Would you allow the program to change your screen size? (Click 'Yes' to allow)");
    // No is the default button, so pressing Enter leaves the screen as it is.
    gAnswer = ui::MsgBox(prompt, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                         tr("  Not optimum size"));
    if (gAnswer != ui::vbYes) return;
    int width = 800, height = 600, bits = 0, frequency = 0;
    ChangeDisplayMode(width, height, bits, frequency);
    // EndProgram restores the start mode only when this flag is set.
    gResChanged = true;
}

// Brings the cover in line with gHideDesktop: unloads the Preview form when the setting is off,
// shows it otherwise.
void ApplyDesktopCover() {
    if (!gHideDesktop) {
        ui::Forms::unload(QStringLiteral("Preview"));
        return;
    }
    ShowDesktopCover();
}
