#include "platform/ui/events.h"

#include <QApplication>
#include <QCursor>

namespace ui {
namespace {
int gPointer = vbDefault;
}

void DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SetMousePointer(int pointer) {
    // Keep one override level of our own, whatever was set before.
    if (gPointer != vbDefault) QApplication::restoreOverrideCursor();
    gPointer = pointer;
    switch (pointer) {
    case vbDefault:
        return;
    case vbHourglass:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    default:
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        return;
    }
}

int MousePointer() {
    return gPointer;
}

BusyCursor::BusyCursor() : previous_(MousePointer()) {
    SetMousePointer(vbHourglass);
}
BusyCursor::~BusyCursor() {
    SetMousePointer(previous_);
}

} // namespace ui
