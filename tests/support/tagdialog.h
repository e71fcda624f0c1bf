#pragma once
// The Tag and Map dialog a record window's map button opens, answered as a clerk does: the
// position it shows is read from its boxes, the one given is typed over it, and Tag is clicked at
// its place; Cancel when Tag cannot be clicked (hidden or disabled). A test program that uses it
// links the parcel module, which holds the dialog.
#include "controls/ruvoxpbutton.h"
#include "parcels/ccalc.h"
#include "platform/ui/testhooks.h"
#include "support/reach.h"

#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace kalvotest {

struct TagDialogSeen {
    bool shown = false;
    QString position;    // "latitude,longitude" as the dialog's boxes showed it
    bool tagged = false; // Tag was clicked
};

// Answers the next Tag and Map dialog (a null text leaves that box as shown); the answer fills in
// once the dialog has been shown.
inline std::shared_ptr<TagDialogSeen> answerTagDialog(const QString &latitude,
                                                      const QString &longitude) {
    auto seen = std::make_shared<TagDialogSeen>();
    ui::TestHooks::answerModal([seen, latitude, longitude](QWidget &form) {
        QPointer<ccalc> d = dynamic_cast<ccalc *>(&form);
        if (!d) {
            form.close();
            return;
        }
        seen->shown = d->isVisible();
        seen->position = d->Text7->text() + QLatin1Char(',') + d->Text8->text();
        if (!latitude.isNull()) retype(d->Text7, latitude);
        if (!longitude.isNull()) retype(d->Text8, longitude);
        seen->tagged = clickAt(d->Command2);
        if (d && d->isVisible()) clickAt(d->ICancel);
    });
    return seen;
}

} // namespace kalvotest
