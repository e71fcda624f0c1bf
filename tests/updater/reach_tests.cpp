// The updater's windows as a user meets them on the screen: each control inside its window, over
// no other, whole in its caption and reached by a click at its centre.
#include "platform/ui/forms.h"
#include "support/reach.h"
#include "updater/browse.h"
#include "updater/exitf.h"
#include "updater/frmabout.h"
#include "updater/frmupdate.h"
#include "updater/localupdate.h"
#include "updater/locate.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace updater;

TEST(UpdaterReach, EveryControlIsWholeAndWithinReach) {
    const std::pair<const char *, std::function<QWidget &()>> windows[] = {
        {"frmUpdate", []() -> QWidget & { return ui::Forms::get<frmUpdate>(); }},
        {"frmAbout", []() -> QWidget & { return ui::Forms::get<frmAbout>(); }},
        {"localupdate", []() -> QWidget & { return ui::Forms::get<localupdate>(); }},
        {"locate", []() -> QWidget & { return ui::Forms::get<locate>(); }},
        {"exitf", []() -> QWidget & { return ui::Forms::get<exitf>(); }},
        {"browse", []() -> QWidget & { return ui::Forms::get<updater::browse>(); }},
    };
    for (const auto &[name, open] : windows) {
        QWidget &window = open();
        ASSERT_TRUE(kalvotest::showForUser(window)) << name;
        const QStringList faults =
            kalvotest::reachFaultsOnEveryPage(window, {}, QStringLiteral("updater ") + name);
        EXPECT_TRUE(faults.isEmpty()) << name << ":\n  " << faults.join("\n  ").toStdString();
        ui::Forms::unload(&window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
