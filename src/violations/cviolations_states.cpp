// The screen states of the violations window (browse with or without incidents, new, edit,
// locate) as one table, and the field groups that the states enable, disable and clear.
#include "violations/cviolations.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QTreeWidget>

using namespace records;

namespace {

// Columns: browse empty, browse with incidents, new, edit, locate.
constexpr auto kStates = joinRows(
    kEntryRows,
    std::to_array<StateRow<5>>({
        {"ILocate", {on, on, off, off, on}},
        {"finda", {off, off, on, on, off}},
        {"iReset", {keep, keep, keep, keep, hidden}},
    }),
    rowsFor<5>(
        {"iDelete", "IDoc", "IPic", "iFee", "iNote", "recinfod", "iPrint", "ListView1", "options"},
        {off, on, off, off, off}),
    rowsFor<5>({"iLook", "doprint"}, {off, on, keep, keep, keep}),
    // Navigation: the status line sets it from the position while browsing incidents.
    rowsFor<5>({"IMoveFirst", "IMovePrev", "IMoveNext", "IMoveLast"}, {off, keep, off, off, off}),
    rowsFor<5>({"newr", "delr"}, {off, onUnlessUser, keep, keep, keep}),
    rowsFor<5>({"addr", "saver"}, {off, off, keep, keep, keep}),
    rowsFor<5>({"find", "Quit"}, {on, on, keep, keep, keep}),
    rowsFor<5>({"help", "About"}, {on, on, off, off, keep}));

void enableAll(const QList<QWidget *> &fields, bool enabled) {
    for (QWidget *w : fields)
        w->setEnabled(enabled);
}

} // namespace

// The span refers to the namespace-level table, which lives as long as the program, so a caller
// may keep it. Its five columns stand in the order browse empty, browse with incidents, new, edit,
// locate.
std::span<const StateRow<5>> CViolations::states() {
    return kStates;
}

// Collects the boxes, combos, date pickers, check boxes and Image6 into one list, so that a caller
// can treat the whole entry form alike.
QList<QWidget *> CViolations::entryFields() const {
    QList<QWidget *> fields;
    // Of the Text1 array just slots 0 to 6 and 13 are taken. clearFields walks the same slots, so
    // a change here belongs there too.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 13})
        fields << Text1[size_t(i)];
    for (TextBox *box : {Text2,  Text3,  Text4,  Text5,  Text6,  Text7,  Text8,  Text9,  Text10,
                         Text11, Text12, Text13, Text14, Text15, Text16, Text17, Text18, Text19,
                         Text20, Text21, Text22, Text23, Text24, Text25, Text26, Text27})
        fields << box;
    fields << Combo1 << Combo2 << Combo3 << Combo4 << DTPicker1 << DTPicker3 << DTPicker4
           << DTPicker5 << Check1 << Check2 << Image6;
    return fields;
}

// Switches on the action part of the entry fields and never switches anything off; the widgets
// named here are also in entryFields.
void CViolations::enableActionFields() {
    enableAll({DTPicker4, DTPicker5, Check1, Check2, Combo3, Text22, Text23, Text24, Text25, Text26,
               Text27},
              true);
}

void CViolations::setBrowseState() {
    RecordWindow::passOver([this] {
        // The order matters: the later steps override the earlier ones. The tab widget is enabled
        // again after the general disabling, so that the tabs can be turned while browsing.
        disableFields();
        SSTab1->setEnabled(true);
        applyStateColumn(dbisempty() ? BrowseEmpty : BrowseRows);
        // Held disabled after the state column has been applied, so these three stay locked
        // whatever that column set. The casts give the list one common pointer type.
        for (QWidget *w : {static_cast<QWidget *>(Text1[13]), static_cast<QWidget *>(DTPicker3),
                           static_cast<QWidget *>(DTPicker1)})
            w->setEnabled(false);
        QPalette p = Text7->palette();
        p.setColor(QPalette::Base, Qt::white);
        Text7->setPalette(p);
        // Comes last because a disabled widget cannot take the focus; both browse columns of the
        // table switch ILocate on.
        ILocate->setFocus();
    });
}

// Empties the form first, so that search values are typed into blank fields, then applies the
// locate column, which keeps ILocate on and hides iReset.
void CViolations::setLocateButtons() {
    clearFields();
    applyStateColumn(LocateState);
}

// Text22, Text25, Text27, Combo3 and ListView2 are not touched here; clearActionFields resets
// those.
void CViolations::clearFields() {
    for (int i : {0, 1, 2, 3, 4, 5, 6, 13})
        Text1[size_t(i)]->setText(QString());
    for (TextBox *box :
         {Text2,  Text3,  Text4,  Text5,  Text6,  Text7,  Text8,  Text9,  Text10, Text11, Text12,
          Text13, Text14, Text15, Text16, Text17, Text18, Text19, Text20, Text21, Text23, Text24})
        box->setText(QString());
    Combo1->setCurrentText(QStringLiteral("<>"));
    Combo4->setCurrentText(QStringLiteral("<>"));
    // Chosen by index: if the list has no such entry, findText gives -1 and the combo is left with
    // nothing selected.
    Combo2->setCurrentIndex(Combo2->findText(QStringLiteral("<select>")));
    Label36->hide();
    Image4->hide();
    // A date edit cannot be blank, so today's date stands for a cleared one.
    for (QDateEdit *picker : {DTPicker3, DTPicker1, DTPicker4, DTPicker5})
        setPickerDate(picker, QDate::currentDate());
    Check1->setChecked(false);
    Check2->setChecked(false);
}

void CViolations::clearCourtFields() {
    for (TextBox *box : {Text9, Text5, Text6})
        box->setText(QString());
    Combo4->setCurrentText(QStringLiteral("<>"));
}

// Check1 and Check2 keep their state here; clearFields is what unticks them.
void CViolations::clearActionFields() {
    Combo3->setCurrentText(QStringLiteral("<>"));
    for (TextBox *box : {Text22, Text23, Text24, Text25, Text27})
        box->setText(QString());
    setPickerDate(DTPicker4, QDate::currentDate());
    setPickerDate(DTPicker5, QDate::currentDate());
    ListView2->clear();
}
