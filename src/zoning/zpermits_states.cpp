// The screen states of the zoning window (browse with or without permits, new, edit, locate) as
// one table, and the field groups that the states lock, unlock and empty.
#include "zoning/zpermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "records/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

using namespace records;

namespace {

// Columns: browse empty, browse with permits, new, edit, locate.
constexpr auto kStates = joinRows(
    kEntryRows,
    std::to_array<StateRow<5>>({
        {"ILocate", {off, on, off, off, on}},
        {"iSBLLoc", {hidden, hidden, shown, keep, keep}},
        {"newr", {onUnlessUser, onUnlessUser, keep, keep, keep}},
        {"delr", {off, onUnlessUser, keep, keep, keep}},
        {"Quit", {on, on, keep, keep, keep}},
    }),
    rowsFor<5>({"iDelete", "IDoc", "IPic", "options"}, {off, on, off, off, off}),
    rowsFor<5>({"iNote", "recinfod", "iPrint"}, {off, on, keep, off, off}),
    // Navigation: the status line sets it from the position while browsing permits.
    rowsFor<5>({"IMoveFirst", "IMovePrev", "IMoveNext", "IMoveLast"}, {off, keep, off, off, off}),
    rowsFor<5>({"addr", "saver"}, {off, off, keep, keep, keep}),
    rowsFor<5>({"find", "doprint"}, {off, on, keep, keep, keep}),
    rowsFor<5>({"help", "About"}, {on, on, off, off, keep}));

} // namespace

std::span<const StateRow<5>> ZPermits::states() {
    return kStates;
}

QList<QWidget *> ZPermits::entryFields() const {
    QList<QWidget *> fields;
    for (TextBox *box : Text1)
        fields << box;
    for (int i = 1; i <= 8; ++i)
        fields << Combo[size_t(i)] << Option[size_t(i)];
    fields << Image6 << Check1 << Check2 << Check3 << Check4 << Check11 << Image5 << DTPicker1
           << DTPicker3;
    return fields;
}

void ZPermits::setBrowseState() {
    RecordWindow::passOver([this] {
        iSBLLoc->hide();
        disableFields();
        setContactBrowse();
        applyStateColumn(dbisempty() ? BrowseEmpty : BrowseRows);
        DTPicker1->setEnabled(false);
    });
}

void ZPermits::setLocateButtons() {
    applyStateColumn(LocateState);
}

void ZPermits::setPickerDate(QDateEdit *picker, const QDate &date) {
    // A date the window puts in is no change of the user's.
    const bool was = settingDate_;
    settingDate_ = true;
    picker->setDate(date);
    settingDate_ = was;
}

void ZPermits::clearFields() {
    for (TextBox *box : Text1)
        box->setText(QString());
    for (int i = 1; i <= 8; ++i)
        Combo[size_t(i)]->setEditText(QString());
    setBar(buttonFace(), Text1[1]->toolTip());
    QPalette p = Text1[1]->palette();
    p.setColor(QPalette::Base, Qt::white);
    Text1[1]->setPalette(p);
    Label14->hide();
    Image4->hide();
    setPickerDate(DTPicker1, QDate::currentDate());
    setPickerDate(DTPicker3, QDate::currentDate());
    for (QCheckBox *c : {Check1, Check2, Check3, Check4, Check11})
        c->setChecked(false);
    for (int i : {1, 4, 6, 8})
        Option[size_t(i)]->setChecked(true);
    clearContactFields();
}
