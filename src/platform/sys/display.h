#pragma once
// The display mode. Reading works; changing it is refused politely, as on a machine that
// cannot switch modes (the desktop's compositor owns the resolution).
#include <QSize>

namespace sys {

class Display {
public:
    struct Mode {
        int width = 0;
        int height = 0;
        int bitsPerPixel = 0;
        int frequency = 0; // Hz, 0 when unknown
    };
    // The primary screen's current mode.
    static Mode current();
    // Never changes the mode; returns false.
    static bool change(const Mode &mode);
};

} // namespace sys
