// The scheduler's shown month: its day table, the entries that belong to it in the list and on
// the calendar, and the ways the month changes.
#include "core/apppath.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/dbfolder.h"
#include "corewindows/winhelpers.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "scheduler/calendar.h"
#include "scheduler/meetingrules.h"
#include "scheduler/scheduler.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTreeWidget>

void scheduler::BuildMonthTable() {
    shownMonth_ = calDemo->CalMonth();
    shownYear_ = calDemo->CalYear();
    shownDay_ = calDemo->CalDay();
    monthLength_ = calDemo->GetMonthDays(0);
    if (shownDay_ > monthLength_) {
        // The calendar keeps a day the month lacks (31 in April): the window's entries take the
        // month's last day, and so does the calendar, so that no entry is dated 04/31.
        shownDay_ = monthLength_;
        calDemo->setCalDay(shownDay_);
    }
    const QDate shown(shownYear_, shownMonth_, shownDay_);
    monthCaption_ = Format(shown, QStringLiteral("mmmm yyyy"));
    Label2->setText(monthCaption_);
    monthKey_ = Format(shown, QStringLiteral("MMYYYY"));
    meeting::buildDayTable(shownYear_, shownMonth_, gWeekdayDays);
}

bool scheduler::openMonth(const QString &monthKey) {
    gDbFile = gDataPath + QStringLiteral("/meeting.mdb");
    datPrimaryRS->setConnectionString(jetConnStr(gDbFile));
    datPrimaryRS->setRecordSource(QStringLiteral("Select * from MEETING where [MYEAR] = ") +
                                  db::quote(monthKey) +
                                  QStringLiteral(" or [MFREQ] = 'R' order by [MJUL]"));
    try {
        datPrimaryRS->Refresh();
        scheduleCount_ = datPrimaryRS->Recordset().RecordCount();
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

void scheduler::LoadMonthSchedule(const QString &monthKey) {
    QPointer<scheduler> self(this);
    const int year = ToInt(Val(monthKey.right(4)));
    if (!openMonth(monthKey)) {
        // Once more from the program folder's own databases, then an empty month.
        gDataPath = appPath() + QStringLiteral("/databases");
        gFormsPath = FormsFolderFor(gDataPath);
        if (!openMonth(monthKey)) {
            scheduleCount_ = 0;
            ListView1->clear();
            gCancelled = true;
            ui::MsgBox(
                tr("The schedule cannot be read from %1.").arg(QDir::toNativeSeparators(gDbFile)),
                ui::vbOKOnly | ui::vbExclamation, tr(" Schedule Not Available"));
            return;
        }
    }
    WaitSeconds(1);
    if (!self) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    if (scheduleCount_ > 0) passOver([&] { rs.MoveFirst(); });
    ListView1->clear();
    meetingDays_.clear();
    if (scheduleCount_ < 1) {
        gCancelled = true;
        return;
    }
    gCancelled = false;
    QList<QTreeWidgetItem *> items;
    for (long i = 0; i < scheduleCount_ && !rs.isEOF(); ++i) {
        passOver([&] {
            QString date;
            if (rs.Fields(QStringLiteral("MFREQ")).text() == QLatin1String("R")) {
                // Listed in the month its months list names, on the day its MREC names.
                if (!meeting::listedInMonth(rs.Fields(QStringLiteral("EXTRA2")).text(),
                                            shownMonth_))
                    return;
                const int day =
                    meeting::recurringDay(rs.Fields(QStringLiteral("MREC")).text(), gWeekdayDays);
                if (day < 1) return;
                date = QStringLiteral("%1/%2/%3")
                           .arg(shownMonth_, 2, 10, QLatin1Char('0'))
                           .arg(day, 2, 10, QLatin1Char('0'))
                           .arg(year);
            } else {
                date = rs.Fields(QStringLiteral("MDATE")).text().left(10);
            }
            meetingDays_ << date.mid(3, 2).toInt();
            calDemo->DayMarking(meetingDays_.last(), 5, true, QString());
            items << new QTreeWidgetItem({rs.Fields(QStringLiteral("RECNO")).text(), date,
                                          rs.Fields(QStringLiteral("MTIME")).text(),
                                          rs.Fields(QStringLiteral("MNAME")).text()});
        });
        if (!passOver([&] { rs.MoveNext(); })) break;
    }
    ListView1->addTopLevelItems(items);
    passOver([&] { rs.MoveFirst(); });
    calDemo->Refresh();
    if (ListView1->topLevelItemCount() > 0) {
        QTreeWidgetItem *first = ListView1->topLevelItem(0);
        ListView1->setCurrentItem(first);
        ListView1->scrollToItem(first);
        ListView1->setVisible(true);
        findMeeting(first->text(0));
        if (!self) return;
    }
    setBrowseMode();
}

void scheduler::showDay(int day) {
    calDemo->setCalDay(day);
    // Setting the day redraws the month afresh: its meeting days are marked again.
    for (int d : std::as_const(meetingDays_))
        calDemo->DayMarking(d, 5, true, QString());
}

void scheduler::BuildListColumns() {
    QList<records::ListColumn> columns;
    for (int i = 1; i <= gColCount && i <= 20; ++i)
        columns << records::ListColumn{gColTitle[i], gColWidth[i]};
    setupListColumns(ListView1, columns);
}

void scheduler::cmbMonth_Click() {
    if (cmbMonth->currentIndex() < 0) return;
    calDemo->setCalMonth(cmbMonth->currentIndex() + 1);
    BuildMonthTable();
    LoadMonthSchedule(monthKey_);
    setBrowseMode();
    movedbintofields();
}

void scheduler::cmbYear_Click() {
    // While the window loads, the month box is picked after the year: that pick loads the month.
    if (cmbYear->currentIndex() < 0 || cmbMonth->currentIndex() < 0) return;
    calDemo->setCalYear(cmbYear->itemText(cmbYear->currentIndex()).toInt());
    BuildMonthTable();
    LoadMonthSchedule(monthKey_);
    movedbintofields();
}

void scheduler::calDemo_DateChanged() {
    QPointer<scheduler> self(this);
    const int day = calDemo->CalDay(), month = calDemo->CalMonth(), year = calDemo->CalYear();
    const bool sameMonth = month == shownMonth_ && year == shownYear_;
    if (sameMonth)
        showDay(day);
    else
        calDemo->setCalDay(day);
    Label2->setText(Format(QDate(year, month, 1), QStringLiteral("mmmm yyyy")));
    {
        // The boxes follow the calendar without loading the month a second time.
        const QSignalBlocker quietYear(cmbYear), quietMonth(cmbMonth);
        cmbYear->setCurrentIndex(cmbYear->findText(QString::number(year)));
        cmbMonth->setCurrentIndex(month - 1);
    }
    if (Label2->text() != monthCaption_) {
        BuildMonthTable();
        LoadMonthSchedule(monthKey_);
        if (!self) return;
        // Showing the month's first entry moved the calendar to its day: the day clicked stays.
        if (calDemo->CalDay() != shownDay_) showDay(shownDay_);
    }
    calDemo->Refresh();
    ui::DoEvents();
}
