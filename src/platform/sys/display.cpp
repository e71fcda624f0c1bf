/*
 * Reads the primary screen's mode through Qt and refuses changes; without a screen all fields stay
 * 0.
 */
#include "platform/sys/display.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace sys {

Display::Mode Display::current() {
    Mode m;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Logical size times pixel ratio gives device pixels: 1280x720 at 1.5 is 1920x1080.
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        m.width = size.width();
        m.height = size.height();
        m.bitsPerPixel = screen->depth();
        m.frequency = int(std::lround(screen->refreshRate()));
    }
    return m;
}

bool Display::change(const Mode &) {
    return false;
}

} // namespace sys
