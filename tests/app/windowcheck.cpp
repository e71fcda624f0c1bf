/*
 * Teaches the reach check to read the caption, caption rectangle and picture of RuvoXPButton, and
 * turns its findings for one window into a single text headed by the window's name.
 */
#include "windowcheck.h"

#include "controls/ruvoxpbutton.h"
#include "support/reach.h"

namespace kalvotest {

void readProgramButtons() {
    setCaptionReader([](const QWidget &w) -> std::optional<CustomCaption> {
        auto *b = qobject_cast<const RuvoXPButton *>(&w);
        if (!b) return std::nullopt;
        const ButtonRect r = b->layoutValues().CaptionRect;
        return CustomCaption{b->Caption(), QRect(r.left, r.top, r.width(), r.height()),
                             !b->PictureNormal().isNull()};
    });
}

QString windowFaults(QWidget &window, const QString &where) {
    // A window that showForUser declines gives the same empty text as one without faults.
    if (!showForUser(window)) return {};
    const QStringList faults = reachFaultsOnEveryPage(window, {}, where);
    return faults.isEmpty() ? QString() : where + QStringLiteral(":\n  ") + faults.join("\n  ");
}

} // namespace kalvotest
