#pragma once
// The display mode the windows were laid out for (800 x 600), the offer to switch to it at start
// and the switch back at exit, and the desktop cover behind the program's windows.
//
// The display layer never changes the mode (the desktop owns it): a change is asked for and
// refused without harm, exactly as on a machine that cannot switch.
#include "platform/sys/display.h"

// Notes the current mode as the mode at start (once, from InitGlobals).
void GetDisplayMode();
// Asks for a new mode; a 0 part is not given. Width and height alone, bits alone, frequency
// alone, or all four; nothing given changes nothing.
void ChangeDisplayMode(int &width, int &height, int &bits, int &frequency);
// Asks for the mode noted at start again.
void RestoreDisplayMode();
// Records the parts that a change of the kind (1 size, 2 bits, 3 frequency, 4 all) set.
void NoteDisplayMode(int width, int height, int bits, int frequency, int kind);
// The start-up offer: when the preferences ask for it and the display is neither 800 wide nor
// 600 high, asks whether to switch to 800 x 600 (gAnswer); Yes asks for it and sets gResChanged.
void OfferScreenSize();
// Shows the desktop cover Preview (gHideDesktop) in gDesktopColor with gDesktopPicture, at the
// bottom of the window order, or unloads it.
void ApplyDesktopCover();

// Notes the mode given as the mode at start, as GetDisplayMode does (tests).
void setStartDisplayMode(const sys::Display::Mode &mode);
// The mode noted at start, and the mode in force as the program last set it (tests).
sys::Display::Mode StartDisplayMode();
sys::Display::Mode LastDisplayMode();
