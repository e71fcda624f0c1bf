// The scheduler's entries: writing the fields into a row and showing a row, finding an entry,
// and the commands of the "Manage Schedules" panel.
#include "core/apppath.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "corewindows/delconfirm.h"
#include "corewindows/winhelpers.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/recordwrite.h"
#include "records/waitwindow.h"
#include "scheduler/calendar.h"
#include "scheduler/meetingrules.h"
#include "scheduler/scheduler.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

// The change-log line of an entry names its associated case.
const records::ModuleSpec kLogSpec{
    Module::Schedule, FormSlot::scheduler, "MEETING", "MRECNO", "STATUS", ""};

// Pads with a zero: 3 becomes "03". The fixed width lets readers of the date text cut it by
// position.
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Gives mm/dd/yyyy. movedbintofields takes the day from characters 3 and 4, so the order and the
// padding must stay.
QString dateText(int month, int day, int year) {
    return twoDigits(month) + '/' + twoDigits(day) + '/' + QString::number(year);
}

// A box's text as VB sets it: the item of that text is picked, or none.
void setComboText(QComboBox *box, const QString &text) {
    // The index goes first: setting it to -1, as for a text not in the list, clears the edit line,
    // and setEditText then puts the text back.
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

// The picked item of a box whose text still names it; -1 when none is.
int pickedItem(const QComboBox *box) {
    // Typing over a picked item can leave the index where it was. With Monday picked and "Mon"
    // typed, the texts differ and the result is -1.
    const int i = box->currentIndex();
    return i >= 0 && box->itemText(i) == box->currentText() ? i : -1;
}

} // namespace

QString scheduler::entryDate(db::Recordset &rs) {
    const QString mdate = rs.Fields(QStringLiteral("MDATE")).text();
    if (rs.Fields(QStringLiteral("MFREQ")).text() != QLatin1String("R")) return mdate;
    // gWeekdayDays has to hold the table of the shown month, because the day found there is joined
    // with shownMonth_ and shownYear_.
    const int day = meeting::recurringDay(rs.Fields(QStringLiteral("MREC")).text(), gWeekdayDays);
    // A row written by other means may name no day of this month: it keeps its stored date.
    return day > 0 ? dateText(shownMonth_, day, shownYear_) : mdate;
}

// Runs as the callback of storeRow in writeEntry, for new and changed rows alike. It first takes
// the date from the calendar, so the day selected there is the date of a once-only entry.
void scheduler::movefieldsintodb(db::Recordset &rs) {
    shownYear_ = calDemo->CalYear();
    shownMonth_ = calDemo->CalMonth();
    shownDay_ = calDemo->CalDay();
    QString frequency, recurrence;
    if (Option2->isChecked()) {
        // A text that names no item falls back to Monday and First, the defaults of a new entry;
        // entryCheck has ruled out just blank texts.
        const int w = pickedItem(Combo2) >= 0 ? pickedItem(Combo2) + 1 : 2;
        int k = pickedItem(Combo1) >= 0 ? pickedItem(Combo1) + 1 : 1;
        // The box's fifth item is Last, which the day table keeps in row 6; its row 5 is a true
        // fifth occurrence, missing in many months.
        if (k == 5) k = 6;
        // Replaces the selected day, so MDATE and MJUL hold the day on which the entry falls in
        // the shown month. Rows 1 to 4 and 6 are filled for each weekday, as a month has at least
        // 28 days.
        shownDay_ = gWeekdayDays[k][w];
        frequency = QStringLiteral("R");
        recurrence = QString::number(k) + QString::number(w);
    } else {
        frequency = QStringLiteral("O");
    }
    const QString date = dateText(shownMonth_, shownDay_, shownYear_);
    const qint32 dayNumber = DateToDayNumber(shownYear_, shownMonth_, shownDay_);
    const QString interval = Combo3->currentText().left(2).trimmed();
    // The list starts at the shown month: "03" in month 11 stores 11020508. With no interval it
    // stays empty, which listedInMonth takes as every month.
    const QString months =
        interval.isEmpty() ? QString() : meeting::monthsList(shownMonth_, ToInt(Val(interval)));
    // Day zero of VB dates stands in for the date part, as just the time is formatted, for example
    // "09:00 AM".
    const QString time =
        Format(QDateTime(QDate(1899, 12, 30), DTPicker1->time()), QStringLiteral("hh:mm AM/PM"));

    // Among the columns set below, MYEAR takes monthKey_, the value by which onMeetingError
    // selects a month's rows.
    auto set = [&rs](const char *column, const QVariant &value) {
        rs.Fields(QString::fromLatin1(column)) = value;
    };
    set("MYEAR", monthKey_);
    set("MJUL", dayNumber);
    set("MDATE", date);
    set("MTIME", time);
    set("MDUR", Val(Text4->text().trimmed()));
    set("MRMID", Text1->text().trimmed());
    set("MNAME", Text2->text().trimmed());
    set("MLOC", Text3->text().trimmed());
    set("MFREQ", frequency);
    set("MREC", recurrence);
    set("MBY", Text5->text().trimmed());
    set("EXTRA1", 0);
    set("EXTRA2", months);
    set("MRECNO", Text6->text());
    set("MNOTES", Text7->toPlainText());
    set("BYUSER", gUserName.left(18));
    set("TSTAMP", QDateTime::currentDateTime());
}

// Shows the current row in the fields and moves the calendar to its day. Without a current row the
// fields are left untouched.
void scheduler::movedbintofields() {
    if (dbisempty() || !hasCurrentRow()) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    QString date;
    // date stays empty if the row cannot be read; the day below is then 0 and the calendar does
    // not move.
    passOver([&] { date = entryDate(rs); });
    const QString mrec = getdata(QStringLiteral("MREC"));
    const int k = ToInt(Val(mrec.left(1))), w = ToInt(Val(mrec.mid(1, 1)));
    setComboText(Combo3, meeting::intervalText(getdata(QStringLiteral("EXTRA2"))));
    const int day = date.mid(3, 2).toInt();
    // A later save reads its date from the calendar, so the entry's own day has to be selected
    // there.
    if (day > 0) showDay(day);
    DTPicker1->setTime(
        QTime::fromString(getdata(QStringLiteral("MTIME")).trimmed(), QStringLiteral("hh:mm AP")));
    Text4->setText(getdata(QStringLiteral("MDUR")));
    Text1->setText(getdata(QStringLiteral("MRMID")));
    Text2->setText(getdata(QStringLiteral("MNAME")));
    Text3->setText(getdata(QStringLiteral("MLOC")));
    if (getdata(QStringLiteral("MFREQ")) != QLatin1String("O")) {
        Option1->setChecked(false);
        Option2->setChecked(true);
        // Turns the stored occurrence back into an item: 1 to 4 give 0 to 3, and 6 gives 4, Last.
        // A code of 0 gives -1, which picks nothing.
        const int occurrence = k == 6 ? 4 : k - 1;
        Combo1->setCurrentIndex(occurrence >= 0 && occurrence < Combo1->count() ? occurrence : -1);
        Combo2->setCurrentIndex(w >= 1 && w <= Combo2->count() ? w - 1 : -1);
    } else {
        // Both options are told apart by hand: the boxes are not exclusive while both are off.
        Option2->setChecked(false);
        Option1->setChecked(true);
        setComboText(Combo1, QString());
        setComboText(Combo2, QString());
    }
    Text5->setText(getdata(QStringLiteral("MBY")));
    Text6->setText(getdata(QStringLiteral("MRECNO")));
    Text7->setPlainText(getdata(QStringLiteral("MNOTES")));
    calDemo->Refresh();
}

void scheduler::findMeeting(const QString &key) {
    // The listed entry may no longer be found, for instance after a deletion elsewhere; the fields
    // then keep their contents and are locked by Browse mode.
    if (!findKey(key)) {
        QApplication::beep();
        setBrowseMode();
    } else {
        movedbintofields();
        setShowMode();
    }
    ui::DoEvents();
}

void scheduler::ListView1_ItemClick(QTreeWidgetItem *item) {
    if (item) findMeeting(item->text(0));
}

void scheduler::setDefaults() {
    // These are the same source texts as the items made in buildPanel, so findText matches them in
    // a translated window too.
    setComboText(Combo1, tr("First"));
    setComboText(Combo2, tr("Monday"));
    setComboText(Combo3, QString());
    // Neither option: the pair is made exclusive again once one is picked.
    Option1->setAutoExclusive(false);
    // An exclusive pair refuses to uncheck its checked button, so both must be released before
    // either is cleared.
    Option2->setAutoExclusive(false);
    Option1->setChecked(false);
    Option2->setChecked(false);
    Option1->setAutoExclusive(true);
    Option2->setAutoExclusive(true);
    for (QLineEdit *box : {Text1, Text2, Text3, Text5, Text6})
        box->clear();
    Text4->setText(QStringLiteral("1"));
    Text7->clear();
    DTPicker1->setTime(QTime(9, 0));
}

bool scheduler::mayWrite() const {
    // Asked first by the New, Add, Edit and Save commands; iDelete_Click tests the flag itself
    // along with the administrator's right.
    return !gIsUserOnly;
}

bool scheduler::hasCurrentRow() {
    try {
        const db::Recordset &rs = datPrimaryRS->Recordset();
        // isOpen comes first, so the position is asked of an open recordset alone. A database
        // error counts as having no row.
        return rs.isOpen() && !rs.isBOF() && !rs.isEOF();
    } catch (const db::Error &) {
        return false;
    }
}

namespace {

// Copies the widgets' state into a plain structure, which lets entryCheck work without the window.
meeting::EntryInput inputOf(const scheduler &w) {
    meeting::EntryInput in;
    in.purpose = w.Text2->text();
    in.location = w.Text3->text();
    in.onceOnly = w.Option1->isChecked();
    in.recurring = w.Option2->isChecked();
    in.occurrence = w.Combo1->currentText();
    in.weekday = w.Combo2->currentText();
    in.interval = w.Combo3->currentText();
    return in;
}

} // namespace

bool scheduler::writeEntry(bool append) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    // storeRow hands back a failure or nothing. Logging and counting come after it, so an entry
    // that was not stored leaves no log line.
    if (const auto failure = records::storeRow(rs, append, [&] { movefieldsintodb(rs); })) {
        records::reportFailedWrite(*failure);
        return false;
    }
    records::logStored(kLogSpec, Text6->text());
    passOver([&] { scheduleCount_ = rs.RecordCount(); });
    return true;
}

void scheduler::INew_Click() {
    if (!mayWrite()) return;
    // No row is made yet: the fields are just reset and opened, and IAdd_Click appends the row.
    setDefaults();
    unlockFields();
    setNewMode();
}

void scheduler::IEdit_Click() {
    if (!mayWrite() || !hasCurrentRow()) return;
    unlockFields();
    setEditMode();
}

void scheduler::ICancel_Click() {
    // Filling the fields from the current row again discards what was typed over it.
    movedbintofields();
    setBrowseMode();
}

void scheduler::IAdd_Click() {
    if (!mayWrite()) return;
    const QString message = meeting::entryCheck(inputOf(*this), true);
    if (!message.isEmpty()) {
        ui::MsgBox(message, ui::vbOKOnly);
        return;
    }
    // After a failed write the typed text stays in the fields for another try.
    if (!writeEntry(true)) return;
    LoadMonthSchedule(monthKey_);
    movedbintofields();
}

void scheduler::ISave_Click() {
    // The entry shown last was deleted meanwhile: there is no row to write into.
    if (!mayWrite() || !hasCurrentRow()) return;
    const QString message = meeting::entryCheck(inputOf(*this), false);
    if (!message.isEmpty()) {
        ui::MsgBox(message, ui::vbOKOnly);
        return;
    }
    QPointer<scheduler> self(this);
    {
        records::WaitWindow wait;
        ui::DoEvents();
        // The yield may have closed the window. self is tested first, so writeEntry does not run
        // on a window that is gone.
        if (!self || !writeEntry(false)) return;
        LoadMonthSchedule(monthKey_);
        if (!self) return;
        movedbintofields();
        setBrowseMode();
    }
}

void scheduler::iDelete_Click() {
    // The rights are tested again here, since the button's being visible is no proof of them.
    if (!gIsAdmin || gIsUserOnly || !hasCurrentRow()) return;
    ui::Forms::showModal(ui::Forms::get<Delconfirm>());
    if (gCancelled) return;
    QPointer<scheduler> self(this);
    records::WaitWindow wait;
    ui::DoEvents();
    ui::DoEvents();
    if (!self) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    try {
        rs.Delete();
    } catch (const db::Error &e) {
        // After the message the method goes on, so that the rereading below shows what the table
        // really holds.
        ui::MsgBox(tr("The entry could not be deleted.") + QStringLiteral("\n") + e.description(),
                   ui::vbCritical | ui::vbOKOnly, tr(" Entry Not Deleted"));
        if (!self) return;
    }
    // Leaves the deleted row before the data is read again.
    passOver([&] { rs.MoveNext(); });
    WaitSeconds(1);
    // The window may have gone during the wait, so this is asked before its members are used
    // again.
    if (!self) return;
    passOver([&] { datPrimaryRS->Refresh(); });
    passOver([&] { datPrimaryRS->Recordset().Requery(); });
    passOver([&] { scheduleCount_ = datPrimaryRS->Recordset().RecordCount(); });
    LoadMonthSchedule(monthKey_);
    if (!self) return;
    movedbintofields();
}

void scheduler::onMeetingError(int number) {
    // The reopened control may fail as well: it is tried once.
    if (number != db::errFileNotFound || inFallback_) return;
    // Set before the Refresh below, which can raise the same error and come back here; the flag
    // ends that second call at once and tells the constructor's handler to suppress its message.
    inFallback_ = true;
    gDbFile = appPath() + QStringLiteral("/databases/meeting.mdb");
    datPrimaryRS->setConnectionString(jetConnStr(gDbFile));
    // The fallback opens the shown month alone. The connection and the source must both be set
    // before Refresh uses them.
    datPrimaryRS->setRecordSource(QStringLiteral("Select * from MEETING where [MYEAR] = ") +
                                  db::quote(monthKey_) + QStringLiteral(" order by [MJUL]"));
    passOver([&] { datPrimaryRS->Refresh(); });
    // Cleared again, so a later failure gets its own attempt.
    inFallback_ = false;
}
