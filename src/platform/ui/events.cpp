#include "platform/ui/events.h"

#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace ui {
namespace {
int gPointer = vbDefault;
int gYieldDepth = 0;

struct Pending {
    QPointer<QObject> context;
    std::function<void()> fn;
};
QList<Pending> &pendingAfterYield() {
    static QList<Pending> list;
    return list;
}

} // namespace

Yielding::Yielding() {
    ++gYieldDepth;
    // A test's user action arrives from a nested event loop, as it would during the yield.
    if (auto action = TestHooks::takeYieldAction()) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&loop, &action] {
            (*action)();
            loop.quit();
        });
        loop.exec();
    }
}

Yielding::~Yielding() {
    if (--gYieldDepth > 0) return;
    // Runs what waited for the last stretch; what those runs queue waits for the next.
    const QList<Pending> due = std::exchange(pendingAfterYield(), {});
    for (const Pending &p : due)
        if (p.context) p.fn();
}

bool Yielding::active() {
    return gYieldDepth > 0;
}

void Yielding::whenDone(QObject *context, std::function<void()> fn) {
    if (!active()) {
        fn();
        return;
    }
    pendingAfterYield().append({QPointer<QObject>(context), std::move(fn)});
}

void DoEvents() {
    Yielding yielding;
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
