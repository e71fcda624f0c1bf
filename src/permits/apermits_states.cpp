// The screen states of the permit window: browse (with rows or empty), new, edit and locate,
// and the three states of the insurance and contacts tabs. Each state procedure applies one
// column of its table; locking, unlocking and clearing work on the field groups.
#include "permits/apermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "records/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

using namespace records;

namespace {

// Columns: browse with rows, browse empty, new, edit, locate.
constexpr auto kMainStates = joinRows(
    std::to_array<StateRow<5>>({
        {"INew", {onUnlessUser, onUnlessUser, off, off, off}},
        {"ILocate", {on, off, off, off, on}},
        {"ILocate", {caption("&Locate"), keep, keep, keep, caption("Find")}},
        {"ILocate", {notDefault, keep, keep, keep, isDefault}},
        {"IAdd", {off, off, onUnlessUser, off, off}},
        {"IEdit", {onUnlessUser, off, off, off, off}},
        {"ISave", {off, off, off, on, off}},
        {"ICancel", {off, off, on, on, on}},
        {"iSBLLoc", {hidden, hidden, shown, keep, keep}},
        {"Label40", {keep, keep, caption("enter data"), keep, caption("enter data")}},
        {"File", {on, on, off, off, off}},
        {"newr", {onUnlessUser, onUnlessUser, keep, keep, keep}},
        {"delr", {onUnlessUser, off, keep, keep, keep}},
        {"help", {on, on, off, off, keep}},
    }),
    rowsFor<5>({"iDelete", "IDoc", "IPic", "iFee", "iLook", "iNote", "recinfod", "iCertInfo",
                "iPrint", "options"},
               {on, off, off, off, off}),
    // Navigation: the status line sets it from the position while browsing rows.
    rowsFor<5>({"IMoveFirst", "IMovePrev", "IMoveNext", "IMoveLast"}, {keep, off, off, off, off}),
    rowsFor<5>({"addr", "saver"}, {off, off, keep, keep, keep}),
    rowsFor<5>({"find", "doprint"}, {on, off, keep, keep, keep}),
    rowsFor<5>({"Quit", "About"}, {on, on, keep, keep, keep}));

// Columns: browse, new entry, edit entry.
const StateRow<3> kInsuranceStates[] = {
    {"iNewIns", {onUnlessUser, off, off}},
    {"iAddIns", {off, on, off}},
    {"iEditIns", {onWhenListed, off, off}},
    {"iSaveIns", {off, off, on}},
    {"iCancelIns", {off, on, on}},
    {"iInsPrint", {off, off, off}},
    {"File", {keep, off, off}},
    {"options", {keep, off, off}},
    {"help", {keep, off, off}},
};

// Locking means disabling, so a locked field takes neither focus nor clicks. The list must hold no
// null pointers.
void setLocked(const QList<QWidget *> &fields, bool locked) {
    for (QWidget *w : fields)
        w->setEnabled(!locked);
}

void setBackground(QWidget *w, QPalette::ColorRole role, const QColor &colour) {
    // The palette is changed as a copy and set back whole, which keeps the widget's other colours.
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

} // namespace

std::span<const StateRow<5>> APermits::mainStates() {
    return kMainStates;
}
std::span<const StateRow<3>> APermits::insuranceStates() {
    return kInsuranceStates;
}
// Contacts use the table shared through subrecords, while the other two tables are this window's
// own.
std::span<const StateRow<3>> APermits::contactStates() {
    return subrecords::contactStates();
}

// The fields that lock and unlock with the permit itself. Text1 has empty slots, which are left
// out here because setLocked calls every entry without a check.
QList<QWidget *> APermits::mainFields() const {
    QList<QWidget *> fields;
    for (TextBox *box : Text1)
        if (box) fields << box;
    fields << Text2 << Text4 << Text5 << Combo1 << Combo2 << Combo3 << Check1 << Check2 << Check3
           << Image6 << DTPicker1;
    return fields;
}

// DTPicker2 and DTPicker3 lock together with Text13 and Text14, the date boxes that a picked date
// is written into.
QList<QWidget *> APermits::insuranceFields() const {
    return {Text6,  Text7,  Text8,  Text9,     Text10,    Text11,
            Text12, Text13, Text14, DTPicker2, DTPicker3, Combo4};
}

// The finda button counts as a field here, so it is enabled and disabled with the contact boxes.
QList<QWidget *> APermits::contactFields() const {
    return {Text15, Text16, Text17, Text18, Text19, Text20, Combo5, finda};
}

void APermits::applyMain(MainState state) {
    mainState = state;
    // The listed count is 0 because no row of the main table uses onWhenListed; only the tabs pass
    // a real count.
    applyState(*this, mainStates(), state, StateContext{gIsUserOnly, 0});
}

// Brings the whole window to rest: main fields locked, both tabs in browse, then the main column.
// The insurance entry columns turn File, options and help off and its browse column keeps them as
// they are, so it is the main column that restores them after an entry. Calling setInsBrowseMode
// alone does not.
void APermits::setBrowseMode() {
    iSBLLoc->hide();
    setLocked(mainFields(), true);
    // Image1 opens the expiration calendar; it wears Image2's picture while the fields are locked
    // and Image3's while they are open.
    Image1->setPixmap(Image2->pixmap());
    setInsBrowseMode();
    setContactBrowseMode();
    applyMain(dbisempty() ? BrowseEmpty : BrowseRows);
    DTPicker1->setEnabled(false);
}

// Switches buttons, menus and captions only, as do the edit and locate modes. Unlocking or
// clearing the fields is a separate call.
void APermits::setNewMode() {
    applyMain(NewState);
}

void APermits::setEditMode() {
    applyMain(EditState);
}

void APermits::setLocateMode() {
    // ILocate becomes the default button under the caption "Find"; the browse column with rows
    // gives it back "&Locate" and takes the default away.
    applyMain(LocateState);
}

// Opens the permit's own fields only; the insurance and contact fields have their own unlock
// calls.
void APermits::unlockFields() {
    setLocked(mainFields(), false);
    Image1->setPixmap(Image3->pixmap());
}

void APermits::lockFields() {
    setLocked(mainFields(), true);
    Image1->setPixmap(Image2->pixmap());
    // Insurance fields are locked too, although unlockFields does not open them. Contact fields
    // are left to setBrowseMode.
    lockInsFields();
}

// Empties the permit fields and both tabs without changing any lock or screen state.
void APermits::clearFields() {
    for (TextBox *box : Text1)
        if (box) box->setText(QString());
    for (TextBox *box : {Text2, Text4, Text5})
        box->setText(QString());
    for (QComboBox *c : {Combo1, Combo2, Combo3})
        c->setCurrentText(QString());
    // Back to the plain colours, so a highlight set for the permit shown before does not stay on
    // an empty form.
    setBackground(Label28, QPalette::Window, palette().color(QPalette::Button));
    setBackground(Text1[1], QPalette::Base, Qt::white);
    setBackground(Text1[34], QPalette::Base, Qt::white);
    Image4->hide();
    Label14->hide();
    // This can fire dateChanged, but the handler in connectEditing raises gDate1Changed only when
    // pickedByUser accepts the change.
    DTPicker1->setDate(QDate::currentDate());
    // Every tick starts clear: one carried over would start a new permit ticked and narrow a
    // search to the ticked permits.
    for (QCheckBox *c : {Check1, Check2, Check3})
        c->setChecked(false);
    clearInsFields();
    clearContactFields();
}

void APermits::setInsBrowseMode() {
    lockInsFields();
    // The edit button is onWhenListed, so insCount must be current before this call.
    applyState(*this, insuranceStates(), TabBrowse, StateContext{gIsUserOnly, insCount});
}

// Enabling iAddIns has a second effect: storeNewPermit takes the enabled button as the sign of an
// insurance entry waiting, and stores it with the new permit if its required items are filled.
void APermits::setInsNewMode() {
    applyState(*this, insuranceStates(), TabNew, StateContext{gIsUserOnly, insCount});
}

void APermits::setInsEditMode() {
    // Here iSaveIns is on and iAddIns off, so an entry being edited is not taken for a new one by
    // storeNewPermit.
    applyState(*this, insuranceStates(), TabEdit, StateContext{gIsUserOnly, insCount});
}

void APermits::unlockInsFields() {
    setLocked(insuranceFields(), false);
}

void APermits::lockInsFields() {
    setLocked(insuranceFields(), true);
}

void APermits::clearInsFields() {
    for (TextBox *box : {Text6, Text7, Text8, Text9, Text10, Text11, Text12})
        box->setText(QString());
    // The date boxes hold "N/A" until the user picks a date, which the handlers in connectEditing
    // then write over it. Resetting the pickers below must not do so, which is what their
    // pickedByUser test is for.
    Text13->setText(QStringLiteral("N/A"));
    Text14->setText(QStringLiteral("N/A"));
    Combo4->setCurrentText(QStringLiteral("<select>"));
    DTPicker2->setDate(QDate::currentDate());
    DTPicker3->setDate(QDate::currentDate());
}

// With iAddIns off, storeNewPermit stores a permit without insurance. The finda button belongs to
// the contact fields but goes off here as well; unlockContactFields turns it on again.
void APermits::disableInsButtons() {
    for (RuvoXPButton *b : {iEditIns, iNewIns, iAddIns, iSaveIns, iCancelIns, finda})
        b->setEnabled(false);
}

void APermits::setContactBrowseMode() {
    // Fields are locked before the column is applied, so the column has the last word on any
    // widget both of them touch.
    lockContactFields();
    applyState(*this, contactStates(), TabBrowse, StateContext{gIsUserOnly, contactCount});
}

void APermits::setContactNewMode() {
    applyState(*this, contactStates(), TabNew, StateContext{gIsUserOnly, contactCount});
}

void APermits::setContactEditMode() {
    applyState(*this, contactStates(), TabEdit, StateContext{gIsUserOnly, contactCount});
}

void APermits::unlockContactFields() {
    setLocked(contactFields(), false);
}

// Disables finda along with the boxes.
void APermits::lockContactFields() {
    setLocked(contactFields(), true);
}

void APermits::clearContactFields() {
    for (TextBox *box : {Text15, Text16, Text17, Text18, Text19, Text20})
        box->setText(QString());
    // The same resting text as Combo4 on the insurance tab.
    Combo5->setCurrentText(QStringLiteral("<select>"));
}
