#pragma once
// The fee window a record window's fee button opened, read as the clerk meets it: on screen, the
// case named above its list, its category, the parcel in its parcel boxes, and the name and
// address a new line of the case is billed to (New, then "bill the case's owner", both clicked
// at their place, then Cancel). A test program that uses it links the fee module.
#include "data/sblkey.h"
#include "fees/feesfrm.h"
#include "platform/ui/forms.h"
#include "records/textbox.h"
#include "support/reach.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <ostream>

namespace kalvotest {

struct FeeWindowShown {
    bool shown = false; // false: no fee window, or not on screen
    QString caseShown, category;
    QString parcel; // the parcel boxes as a stored key
    QString name, address;
    bool operator==(const FeeWindowShown &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const FeeWindowShown &f) {
        return out << (f.shown ? "shown" : "not shown") << " case " << f.caseShown.toStdString()
                   << " (" << f.category.toStdString() << ") parcel " << f.parcel.toStdString()
                   << " billed to " << f.name.toStdString() << ", " << f.address.toStdString();
    }
};

// The clerk presses a record window's fee button: the window is the active one, and the click
// lands at the button's place.
inline bool pressFeeButton(QWidget &window, QWidget *feeButton) {
    return showForUser(window) && clickAt(feeButton);
}

inline FeeWindowShown feeWindowShown() {
    FeeWindowShown seen;
    auto *w = dynamic_cast<feesfrm *>(ui::Forms::find(QStringLiteral("feesfrm")));
    if (!w || !w->isVisible() || !showForUser(*w)) return seen;
    seen.shown = true;
    seen.caseShown = w->Label32->text();
    seen.category = w->Combo1->currentText();
    seen.parcel = MakeSBL(*w);
    if (clickAt(w->INew) && clickAt(w->Option9)) {
        seen.name = w->Text3[6]->text();
        seen.address = w->Text3[7]->text();
    }
    clickAt(w->ICancel);
    return seen;
}

} // namespace kalvotest
