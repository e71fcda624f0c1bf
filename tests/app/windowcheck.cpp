#include "windowcheck.h"

#include "controls/ruvoxpbutton.h"
#include "support/reach.h"

#include <utility>
#include <vector>

namespace kalvotest {

namespace {

// Faults another change mends: the fire window's Inspections tab and the height of its tab
// control, which cuts the foot of its first two pages, and the picture buttons and pictures still
// waiting for their images.
const std::vector<std::pair<const char *, const char *>> &knownFaults() {
    static const std::vector<std::pair<const char *, const char *>> known{
        {"FInspections", "Inspections page: "},
        {"FInspections", "outside QWidget"},
        {"feesfrm", "a button with neither picture nor caption"},
        {"sblfrm", "a button with neither picture nor caption"},
        {"CViolations", "\"[CAL]\""},
        {"CViolations", "\"[cal]\""},
        {"ZPermits", "\"[CAL]\""},
        {"ZPermits", "\"[cal]\""}};
    return known;
}

} // namespace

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
    if (!showForUser(window)) return {};
    QStringList known;
    for (const auto &[name, fault] : knownFaults())
        if (window.objectName() == QLatin1String(name)) known << QString::fromLatin1(fault);
    const QStringList faults = reachFaultsOnEveryPage(window, known, where);
    return faults.isEmpty() ? QString() : where + QStringLiteral(":\n  ") + faults.join("\n  ");
}

} // namespace kalvotest
