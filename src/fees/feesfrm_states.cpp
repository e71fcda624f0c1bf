// The screen states of the fee window (browse with lines or without, new, edit) as one table,
// and locking, unlocking, clearing and limiting the entry area.
#include "fees/feesfrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "fees/feelines.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace records;

namespace {

// Columns: browse with lines, browse without lines, new, edit. A read-only user writes nothing:
// the commands that write are off for him in every state (their handlers refuse them too).
const StateRow<4> kModeStates[] = {
    {"INew", {onUnlessUser, onUnlessUser, off, off}},
    {"ILocate", {on, off, off, off}},
    {"ILocate", {caption("&Locate"), keep, keep, keep}},
    {"IAdd", {off, off, onUnlessUser, off}},
    {"IEdit", {onUnlessUser, off, off, off}},
    {"ISave", {off, off, off, onUnlessUser}},
    {"ICancel", {off, off, on, on}},
    {"iDelete", {on, off, off, off}},
    {"IDoc", {on, off, off, off}},
    {"IPic", {on, off, off, off}},
    {"recinfod", {on, off, keep, off}},
    {"iPrint", {on, off, keep, off}},
    // The status line sets the move buttons from the position while lines are browsed.
    {"IMoveFirst", {keep, off, off, off}},
    {"IMovePrev", {keep, off, off, off}},
    {"IMoveNext", {keep, off, off, off}},
    {"IMoveLast", {keep, off, off, off}},
    {"File", {on, on, off, off}},
    // A case without lines has no line to void.
    {"delr", {onUnlessUser, off, keep, keep}},
    {"doprint", {on, off, keep, keep}},
    {"Quit", {on, on, keep, keep}},
    {"About", {on, on, keep, keep}},
    {"options", {on, on, off, off}},
    {"help", {on, on, off, off}},
    {"Label40", {keep, caption("empty database"), caption("enter data"), keep}},
};

} // namespace

std::span<const StateRow<4>> feesfrm::modeStates() {
    return kModeStates;
}

void feesfrm::applyMode(Mode mode) {
    applyState(*this, modeStates(), mode, StateContext{gIsUserOnly, 0});
}

void feesfrm::setBrowseMode() {
    lockFields();
    applyMode(dbisempty() ? BrowseEmpty : BrowseLines);
}

void feesfrm::setNewMode() {
    applyMode(NewMode);
}

void feesfrm::setEditMode() {
    applyMode(EditMode);
}

QList<QWidget *> feesfrm::entryFields() const {
    QList<QWidget *> fields;
    for (int i = 1; i <= fees::kFeeBoxCount; ++i)
        fields << Text3[size_t(i)];
    fields << Combo1 << Combo11 << DTPicker1 << DTPicker2 << DTPicker4 << Option9;
    return fields;
}

void feesfrm::lockFields() {
    for (QWidget *w : entryFields())
        w->setEnabled(false);
}

void feesfrm::unlockFields() {
    for (QWidget *w : entryFields())
        w->setEnabled(true);
}

void feesfrm::clearFields() {
    for (int i = 1; i <= gBoxCount[moduleNo] && i <= fees::kFeeBoxCount; ++i)
        Text3[size_t(i)]->setText(QString());
    Combo11->setCurrentText(QStringLiteral("<select>"));
    Combo1->setCurrentText(verboseCode(vPass1->text().toUpper()));
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker4})
        d->setDate(QDate::currentDate());
    Option9->setChecked(false);
}

void feesfrm::setMaxLengths() {
    for (int i = 1; i <= gFieldCount && i <= 200; ++i) {
        const int box = gFieldBox[i];
        if (box > 0 && box <= fees::kFeeBoxCount && gFieldWidth[i] > 0)
            Text3[size_t(box)]->setMaxLength(gFieldWidth[i]);
    }
}
