#pragma once
// Event-loop yield and the mouse pointer.

namespace ui {

// Lets pending window events run (repaints, clicks, timers), then returns.
void DoEvents();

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
