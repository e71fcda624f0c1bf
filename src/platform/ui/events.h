#pragma once
// Event-loop yield and the mouse pointer.
#include <functional>

class QObject;

namespace ui {

// Lets pending window events run (repaints, clicks, timers), then returns.
void DoEvents();

// Marks a stretch in which window events run from inside a handler (DoEvents, a deliberate
// wait, a message box, a modal form): a window closed meanwhile puts off its destruction
// until no such stretch runs, so the handler that yielded never finds its window gone.
class Yielding {
public:
    Yielding();
    ~Yielding();
    Yielding(const Yielding &) = delete;
    Yielding &operator=(const Yielding &) = delete;

    // True while any stretch runs.
    static bool active();
    // Runs fn once the last stretch has ended (at once when none runs); not when context is
    // gone by then.
    static void whenDone(QObject *context, std::function<void()> fn);
};

// Mouse pointer shapes.
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;

// Sets the program-wide mouse pointer (vbDefault gives each window its own again).
void SetMousePointer(int pointer);
int MousePointer();

// Shows the hourglass while it lives and restores the pointer it found.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    int previous_;
};

} // namespace ui
