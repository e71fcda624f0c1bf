// The Actions tab: reading the actions of the shown incident, showing and picking one, the
// numbering of further actions, the forced close, the pickers that hold no date; and the entry
// aids of the other tabs: the court date, the inspector's name and title completion and the
// owner's name flip.
#include "violations/cviolations.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "corewindows/monthfrm.h"
#include "data/mdb.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

using namespace violations;

namespace {

// A stored date as a picker takes it; no date when the text is none.
QDate pickerDateOf(const QString &text) {
    // The text is cut at its first space, so "3/5/2024 0:00:00" is read as "3/5/2024". What
    // courtDateOf cannot read becomes kNoDate rather than an invalid date.
    const QDate d = courtDateOf(text.section(QLatin1Char(' '), 0, 0));
    return d.isValid() ? d : kNoDate;
}

} // namespace

// Reads a column of the current action row. A read that throws db::Error gives an empty text, so
// callers cannot tell a failed read from an empty column.
QString CViolations::getdbdata(const QString &name) {
    try {
        return actions().Fields(name).text();
    } catch (const db::Error &) {
        return {};
    }
}

// Takes the incident number from the screen, not from the row, so Text1[0] must already show the
// incident whose actions are wanted.
void CViolations::loadActionHistory() {
    const QString number = Text1[0]->text();
    gLookupKey = number;
    db::DataControl &control = mdb::get().data4;
    control.setConnectionString(jetConnStr(gDataPath + QStringLiteral("/db6.mdb")));
    // RECNO is compared as quoted text. The order by SEQ matters beyond the display: the last row
    // is taken below as the one with the highest number.
    control.setRecordSource(QStringLiteral("Select * from ORDINSP where RECNO = ") +
                            db::quote(number) + QStringLiteral(" order by SEQ"));
    passOver([&] { control.Refresh(); });
    // A history read while a new incident or a search is typed ends that entry as Cancel does.
    if (state_ == NewState || state_ == LocateState) {
        // ICancel_Click reads the history itself by calling this method again once it has set the
        // browse state, so this call has nothing more to do and returns.
        Label40->setText(tr("canceled"));
        ICancel_Click();
        return;
    }

    db::Recordset &rs = actions();
    long count = 0;
    // The count starts at 0, so a count that could not be read is treated like an incident without
    // actions.
    passOver([&] { count = rs.RecordCount(); });
    actionCount = int(count);
    if (count >= 1) {
        // With the rows sorted by SEQ, the last one gives the number from which the next is
        // counted: after 3, INew_Click proposes 4. A last row with an empty SEQ counts as 1.
        passOver([&] { rs.MoveLast(); });
        const QString seq = getdbdata(QStringLiteral("SEQ"));
        gLastActionSeq = seq.isEmpty() ? QStringLiteral("1") : seq;
    } else {
        gLastActionSeq = QStringLiteral("0");
    }

    if (count >= 1) {
        Label26->setText(number);
        showActionControls();
        ListView2->clear();
        // The incident's own inspector stands in for actions without initials. It comes from the
        // incident row, so one read before the loop is enough.
        const QString inspector = getdata(QStringLiteral("INSP"));
        passOver([&] {
            for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
                QString initials = getdbdata(QStringLiteral("INIT"));
                if (initials.trimmed().isEmpty()) initials = inspector;
                const QString seq = getdbdata(QStringLiteral("SEQ"));
                // The list owns the item through the parent passed here. The cells follow the
                // column order of setListColumns, and column 0 must stay SEQ because
                // ListView2_ItemClick searches by it.
                new QTreeWidgetItem(ListView2, {seq, getdbdata(QStringLiteral("DTEINSP")),
                                                getdbdata(QStringLiteral("RESDATE")), initials});
            }
        });
        // The loop leaves the recordset past its last row. Without this step showAction would have
        // no row to read, and a later save would find no current action to write.
        passOver([&] { rs.MoveFirst(); });
        showAction();
        ListView2->show();
    } else {
        Label26->setText(tr("No Action on Incident ") + number);
        showActionControls();
        clearActionFields();
        // No action: nothing to date.
        clearActionDate();
        clearDateResolved();
    }
}

// Leaves both pickers without a date, so a caller with an action to show must fill them
// afterwards, as loadActionHistory does through showAction.
void CViolations::showActionControls() {
    for (const char *name : {"Label28", "Label29", "Label31", "Label32", "Label33", "Label34"})
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(name))) l->show();
    for (QWidget *w : std::initializer_list<QWidget *>{Text22, Text23, Text24, Text27, DTPicker4,
                                                       DTPicker5, Combo3, ListView2})
        w->show();
    ui::DoEvents();
    clearActionDate();
    clearDateResolved();
}

// Mixes two sources: getdbdata reads the current action, getdata the incident. Both must stand on
// the same incident for the tab to make sense.
void CViolations::showAction() {
    setPickerDate(DTPicker4, pickerDateOf(getdbdata(QStringLiteral("DTEINSP"))));
    formatActionDate();
    setPickerDate(DTPicker5, pickerDateOf(getdbdata(QStringLiteral("RESDATE"))));
    formatDateResolved();
    Text23->setText(timeShown(getdbdata(QStringLiteral("RESTIMEHR"))));
    Combo3->setCurrentText(halfShown(getdbdata(QStringLiteral("RESTIMEAM"))));
    Text22->setText(getdbdata(QStringLiteral("ANOTES")));
    Text24->setText(getdbdata(QStringLiteral("SEQ")));
    Text25->setText(getdbdata(QStringLiteral("INIT")));
    Text27->setText(getdata(QStringLiteral("CORRACTN")));
    Check1->setChecked(getdata(QStringLiteral("ACTION")).trimmed().toUpper() == QLatin1String("C"));
}

void CViolations::ListView2_ItemClick(QTreeWidgetItem *item) {
    if (!item) return;
    db::Recordset &rs = actions();
    passOver([&] { rs.MoveLast(); });
    passOver([&] { rs.MoveFirst(); });
    // The cell text is turned into a number because SEQ is compared unquoted: "12" gives SEQ = 12.
    gCriteria = QStringLiteral("SEQ = ") + QString::number(Val(item->text(0)), 'g', 15);
    bool found = false;
    passOver([&] {
        // found stays false if the search fails or runs to the end. The fields then keep their
        // contents and a beep tells the user.
        rs.Find(gCriteria);
        found = !rs.isEOF();
    });
    if (found)
        showAction();
    else
        QApplication::beep();
}

void CViolations::forceClose() {
    if (actionCount < 1) {
        // The row is only prepared here. saveIncidentAndAction recognises it by its edit mode and
        // writes it with the incident, while ICancel_Click drops it.
        passOver([this] { actions().AddNew(); });
        Text24->setText(QStringLiteral("1"));
    }
    markResolvedNow();
    Text22->setText(tr("Forced closed by user ") + gUserName + QStringLiteral(" @ ") +
                    QDateTime::currentDateTime().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")));
    Text27->setText(tr("Override"));
}

// The action is resolved now: today's date and time, resolved checked.
void CViolations::markResolvedNow() {
    Text23->setText(timeNow().left(5));
    Combo3->setCurrentText(halfNow());
    Check1->setChecked(true);
    setPickerDate(DTPicker4, QDate::currentDate());
    setPickerDate(DTPicker5, QDate::currentDate());
    formatDateResolved();
}

// ---- The pickers that may hold no date -------------------------------------------------------

void CViolations::setPickerDate(QDateEdit *picker, const QDate &date) {
    // QDateEdit ignores an invalid date and would go on showing the previous one, so kNoDate is
    // set in its place.
    picker->setDate(date.isValid() ? date : kNoDate);
}

void CViolations::formatActionDate() {
    // The lowest date of the picker is "no date" and shows blank.
    DTPicker4->setSpecialValueText(QStringLiteral(" "));
}

void CViolations::formatDateResolved() {
    // A space is needed, since an empty special value text switches the feature off and the lowest
    // date would be shown.
    DTPicker5->setSpecialValueText(QStringLiteral(" "));
}

void CViolations::clearActionDate() {
    setPickerDate(DTPicker4, kNoDate);
    formatActionDate();
}

void CViolations::clearDateResolved() {
    setPickerDate(DTPicker5, kNoDate);
    formatDateResolved();
}

// A date of resolution implies a closed incident, so the status and the Resolved box follow the
// picker.
void CViolations::DTPicker5_Change() {
    Combo2->setCurrentIndex(Combo2->findText(QStringLiteral("Closed")));
    Check1->setChecked(true);
}

// ---- The court date ---------------------------------------------------------------------------

void CViolations::Image1_Click() {
    TextBox *box = Text1[13];
    if (!box->isEnabled()) return;
    // Raised before setFocus so that the flag covers the focus changes as well as the time the
    // calendar is open.
    pickingCourt_ = true;
    box->setFocus();
    pickCourtDate();
    pickingCourt_ = false;
}

void CViolations::pickCourtDate() {
    TextBox *box = Text1[13];
    gCancelled = false;
    const QString shortDate = QStringLiteral("M/d/yyyy");
    if (box->text().trimmed().isEmpty()) {
        // An empty box receives today's date before the calendar opens, and keeps it if the pick
        // is cancelled.
        gPickDateStart = QDate::currentDate();
        box->setText(gPickDateStart.toString(shortDate));
    } else {
        gPickDateStart = courtDateOf(box->text());
    }
    monthfrm &calendar = ui::Forms::get<monthfrm>();
    calendar.Label1->setText(tr("Select Court Date from the calendar"));
    calendar.plus12->hide();
    calendar.plussix->hide();
    // The lower left corner of the box in screen coordinates, so the calendar opens just beneath
    // it.
    const QPoint at = box->mapToGlobal(QPoint(0, box->height()));
    calendar.move(at.x() + twips(40), at.y());
    ui::Forms::showModal(calendar);
    if (!gCancelled && gPickedDate.isValid()) box->setText(gPickedDate.toString(shortDate));
}

void CViolations::courtDateLostFocus() {
    if (!courtDateOf(Text1[13]->text()).isValid()) Text1[13]->setText(QString());
}

// ---- Completion and the name flip -------------------------------------------------------------

int CViolations::ListBoxIndex(const QListWidget *list, const QString &text) {
    // Every entry starts with the empty text, so without this test an empty box would match the
    // first entry.
    if (text.isEmpty()) return -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) return i;
    return -1;
}

namespace {

void complete(TextBox *box, const QListWidget *list) {
    const int index = CViolations::ListBoxIndex(list, box->text());
    if (index < 0) return;
    const QString entry = list->item(index)->text();
    // Setting the text may raise the change event again. The second pass finds the entry already
    // complete and stops here.
    if (entry == box->text()) return;
    box->setText(entry);
    // Puts the cursor behind the completed text, so that typing goes on at its end.
    box->moveCursor(QTextCursor::End);
}

} // namespace

void CViolations::Text16_Change() {
    complete(Text16, List1);
}

void CViolations::Text21_Change() {
    complete(Text21, List2);
}

void CViolations::Text18_DblClick() {
    Text18->setText(FlipName(Text18->text()));
}
