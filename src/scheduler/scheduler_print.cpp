// The printed schedule of a period: the header template mtghead.rtf, then two lines per entry.
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "corewindows/dbfolder.h"
#include "corewindows/dtrange.h"
#include "corewindows/winhelpers.h"
#include "documents/editor.h"
#include "documents/templatemerge.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/reportframe.h"
#include "scheduler/meetingrules.h"
#include "scheduler/scheduler.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace {

// The picker's answer: the short date it wrote, four-digit year.
QDate passedDate(const QLineEdit *box) {
    // Text in another shape, an empty box or a two-digit year gives an invalid date, which the
    // caller takes as a reason to stop.
    return QDate::fromString(box->text().trimmed(), QStringLiteral("M/d/yyyy"));
}

// Jet reads a date between # signs month first, whatever the regional settings: 5 March 2024
// becomes #03/05/2024#.
QString jetDate(const QDate &date) {
    return QLatin1Char('#') + date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
}

} // namespace

// Turns the current recordset into print rows. The bounds apply to recurring entries only;
// one-time entries were already limited by the query that filled the recordset. An empty result
// means there is nothing to print.
QList<scheduler::ListedMeeting> scheduler::periodMeetings(const QDate &from, const QDate &to,
                                                          long count, ReportProgress &progress) {
    QList<ListedMeeting> meetings;
    db::Recordset &rs = datPrimaryRS->Recordset();
    if (count < 1) return meetings;
    passOver([&] { rs.MoveFirst(); });
    progress.start(count);
    for (long i = 0; i < count && !rs.isEOF(); ++i) {
        passOver([&] {
            const auto field = [&](const char *name) {
                return rs.Fields(QString::fromLatin1(name)).text();
            };
            // The date stays null until one of the branches below sets it. A time that does not
            // read as "hh:mm AP" becomes an invalid QTime; the entry is kept and its time column
            // is printed blank.
            ListedMeeting m{QDate(),
                            QTime::fromString(field("MTIME").trimmed(), QStringLiteral("hh:mm AP")),
                            field("MNAME"),
                            field("MLOC"),
                            field("MBY"),
                            field("MNOTES")};
            if (field("MFREQ") == QLatin1String("R")) {
                // One recurring record gives a row for each day it falls on within the bounds, the
                // rows differing only in their date.
                for (const QDate &day :
                     meeting::occurrences(field("MREC"), field("EXTRA2"), from, to)) {
                    m.date = day;
                    meetings << m;
                }
            } else {
                // Only the first ten characters hold the date, so a time after it is dropped. An
                // entry whose date cannot be read is left out.
                m.date = QDate::fromString(field("MDATE").left(10), QStringLiteral("MM/dd/yyyy"));
                if (m.date.isValid()) meetings << m;
            }
        });
        // When the step to the next record fails the loop ends, as going on would read the same
        // record again.
        if (!passOver([&] { rs.MoveNext(); })) break;
        progress.advance();
    }
    // Date order; on one day by the time, entries without a time first.
    std::stable_sort(
        meetings.begin(), meetings.end(), [](const ListedMeeting &a, const ListedMeeting &b) {
            if (a.date != b.date) return a.date < b.date;
            // Two entries without a time compare as equal both ways, which the sort needs for a
            // consistent order; being stable, it then leaves them in record order. One day's
            // entries may run: no time, 09:00, 14:30.
            return a.time.isValid() && b.time.isValid() ? a.time < b.time
                                                        : !a.time.isValid() && b.time.isValid();
        });
    return meetings;
}

void scheduler::iPrint_Click() {
    PrintScheduleList(monthKey_);
}

// Fills the codes of the template already loaded in the box. gPassText must hold the title before
// the call, since %sh takes it. Month and year are those shown in the window, and the year brings
// its own leading space, so "March" and " 2024" can stand in adjoining codes.
void scheduler::MergeScheduleHeader(rtf::RichTextBox &rtb) {
    MergeDateCodes(rtb);
    ReplaceCodes(QStringLiteral("%mh"), QString(gHeaderRTF), 1, rtb);
    ReplaceCodes(QStringLiteral("%sh"), QString(gPassText), 1, rtb);
    // The range check keeps an unset month from reading outside gMonthNames; the code is then
    // replaced by nothing.
    const QString month =
        shownMonth_ >= 1 && shownMonth_ <= 12 ? gMonthNames[shownMonth_] : QString();
    ReplaceCodes(QStringLiteral("%mm"), QString(month), 1, rtb);
    ReplaceCodes(QStringLiteral("%yy"), QString(QLatin1Char(' ') + QString::number(shownYear_)), 1,
                 rtb);
}

// Printing borrows the window's own data control for its query, so the place in the list is kept
// here first and put back by RestorePosition.
void scheduler::SavePosition() {
    passOver([&] { keptBookmark_ = datPrimaryRS->Recordset().Bookmark(); });
    keptSource_ = datPrimaryRS->RecordSource();
    keptCount_ = scheduleCount_;
}

// The order matters: the source must be back and refreshed before the bookmark is set, because a
// bookmark belongs to the records it was taken from. The fields are filled last, from the record
// it leads to.
void scheduler::RestorePosition() {
    datPrimaryRS->setRecordSource(keptSource_);
    passOver([&] { datPrimaryRS->Refresh(); });
    passOver([&] { datPrimaryRS->Recordset().setBookmark(keptBookmark_); });
    scheduleCount_ = keptCount_;
    movedbintofields();
}

// The period, not the shown month, chooses the entries.
void scheduler::PrintScheduleList(const QString & /*monthKey*/) {
    // The window may be destroyed while a dialog or a wait runs, so self is tested after each of
    // them before a member is touched.
    QPointer<scheduler> self(this);
    // Cleared first, so that a true value after the dialog comes from this showing and not from an
    // earlier one.
    gCancelled = false;
    ui::Forms::showModal(ui::Forms::get<dtrange>());
    if (gCancelled || !self) return;
    const QDate first = passedDate(Pass1), last = passedDate(Pass2);
    if (!first.isValid() || !last.isValid()) return;

    // Held in an optional so that it can be taken down early, before a message or the editor is
    // shown.
    std::optional<ReportProgress> progress(std::in_place, tr("Generating List..."));
    SavePosition();
    PrepareReportCanvas();
    Editor &canvas = ui::Forms::get<Editor>();
    rtf::RichTextBox &body = *canvas.RichTextBox1;
    // The columns are counted in characters, so they line up only in a fixed-pitch font.
    for (rtf::RichTextBox *box : {canvas.RichTextBox1, canvas.RichTextBox2}) {
        box->setSelFontName(QStringLiteral("Courier New"));
        box->setSelFontSize(9);
    }
    gPassText = tr("SCHEDULED EVENTS");
    const QString header = sideFilePath(gFormsPath, QStringLiteral("mtghead.rtf"));
    if (!body.LoadFile(header)) {
        // The data control still has its own source here, so this way out needs no
        // RestorePosition.
        progress.reset();
        ui::MsgBox(tr("The schedule header %1 cannot be read, so the schedule is not printed.")
                       .arg(QDir::toNativeSeparators(header)),
                   ui::vbOKOnly | ui::vbExclamation, tr(" Schedule Header Missing"));
        return;
    }
    MergeScheduleHeader(body);
    WaitSeconds(1);
    if (!self) return;
    // The rows go after the merged header, and the font is set again at that point because the
    // template brings its own formatting.
    body.setSelStart(int(body.Text().size()));
    body.setSelFontName(QStringLiteral("Courier New"));
    body.setSelFontSize(9);

    // The one-time entries of the period, and every recurring entry: those fall on their days
    // in each month of the period, whenever they were saved.
    gDbFile = gDataPath + QStringLiteral("/meeting.mdb");
    datPrimaryRS->setConnectionString(jetConnStr(gDbFile));
    // Both comparisons are strict, so an entry dated on either end of the period is not selected.
    datPrimaryRS->setRecordSource(
        QStringLiteral("Select * from MEETING where ([MDATE] > %1 and [MDATE] < %2) or "
                       "[MFREQ] = 'R' order by [MDATE]")
            .arg(jetDate(first), jetDate(last)));
    long count = 0;
    try {
        datPrimaryRS->Refresh();
        count = datPrimaryRS->Recordset().RecordCount();
    } catch (const db::Error &e) {
        // The source has already been replaced at this point, so the window's records are put back
        // before leaving.
        progress.reset();
        ui::MsgBox(
            tr("The schedule cannot be read from %1.").arg(QDir::toNativeSeparators(gDbFile)) +
                QStringLiteral("\n") + e.description(),
            ui::vbOKOnly | ui::vbExclamation, tr(" Schedule Not Available"));
        RestorePosition();
        return;
    }
    WaitSeconds(1);
    if (!self) return;

    // The bounds are moved in by a day to match the strict comparisons of the query: for 03/01 to
    // 03/31, recurring entries are sought from 03/02 to 03/30.
    const QList<ListedMeeting> meetings =
        periodMeetings(first.addDays(1), last.addDays(-1), count, *progress);
    ReportText text;
    // The rows start on a line of their own, whether or not the template ends in one.
    const QString headerText = body.Text();
    if (!headerText.isEmpty() && !headerText.endsWith(u'\n') && !headerText.endsWith(u'\r'))
        text.newLine();
    if (meetings.isEmpty()) text.text(tr("NO MEETINGS SCHEDULED ")).newLine();
    for (const ListedMeeting &m : meetings) {
        // The two lines of an entry have the same total width: 12 + 10 + 30 + 30 = 82 and 12 + 20
        // + 50 = 82. The empty first column of the second line sets its text under the time. The
        // day 12/30/1899 is day zero of Visual Basic dates and only carries the time into Format.
        text.column(m.date.toString(QStringLiteral("MM/dd/yyyy")), 12)
            .column(m.time.isValid() ? Format(QDateTime(QDate(1899, 12, 30), m.time),
                                              QStringLiteral("hh:mm AMPM"))
                                     : QString(),
                    10)
            .column(m.name, 30)
            .column(m.place, 30)
            .newLine()
            .column(QString(), 12)
            .column(m.by, 20)
            .column(m.notes, 50)
            .newLine();
    }
    text.newLine();
    AppendReportText(text);
    progress.reset();
    // Back to the top, so the editor opens on the header and not after the last row.
    body.setSelStart(0);
    canvas.reportName = tr("Schedule %1 to %2")
                            .arg(first.toString(QStringLiteral("MM/dd/yyyy")),
                                 last.toString(QStringLiteral("MM/dd/yyyy")));
    ui::Forms::showModal(canvas);
    if (!self) return;
    // Only once the editor has closed does the window get its own records, count and fields back.
    RestorePosition();
}
