#pragma once
// The scheduler window: the department's meetings and inspections in MEETING of meeting.mdb,
// once-only or recurring (an occurrence of a weekday, optionally every 3, 6 or 12 months). The
// left part shows one month: the calendar calDemo with the meeting days marked, the month and
// year boxes and the month's list; the "Manage Schedules" panel on the right, shown by widening
// the window, holds the entry fields and the commands. The print button lists a period.
#include "corewindows/passboxes.h"
#include "records/recordwindow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

class Calendar;
class ReportProgress;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class RuvoXPButton;
namespace rtf {
class RichTextBox;
}

class scheduler : public RecordWindow, public PassBoxes {
    Q_OBJECT
public:
    explicit scheduler(QWidget *parent = nullptr);
    ~scheduler() override;

    static constexpr int kNarrowWidth = 5490, kWideWidth = 10395; // twips

    // The left part.
    Calendar *calDemo;
    QComboBox *cmbMonth;
    QComboBox *cmbYear;
    QLabel *Label2; // the month caption
    QTreeWidget *ListView1;
    // The entry fields of the panel.
    QLineEdit *Text1;      // room
    QLineEdit *Text2;      // purpose
    QLineEdit *Text3;      // location
    QLineEdit *Text4;      // duration in hours
    QLineEdit *Text5;      // assigned
    QLineEdit *Text6;      // associated case
    QPlainTextEdit *Text7; // remarks
    QRadioButton *Option1; // once only
    QRadioButton *Option2; // recurring
    QComboBox *Combo1;     // occurrence
    QComboBox *Combo2;     // weekday
    QComboBox *Combo3;     // interval
    QTimeEdit *DTPicker1;
    // The commands.
    RuvoXPButton *INew, *IAdd, *IEdit, *ISave, *ICancel, *iDelete, *iManage, *iClose, *iPrint;

    // The Julian Day of a Gregorian date plus a fraction of a day.
    static double Julianday(int day, int month, int year, double fraction);
    // The day of the month of the month's first Sunday, as text.
    static QString FirstSunday(int year, int month);

    // The shown month.
    int ShownMonth() const { return shownMonth_; }
    int ShownYear() const { return shownYear_; }
    QString MonthKey() const { return monthKey_; }
    QString MonthCaption() const { return monthCaption_; }
    long ScheduleCount() const { return scheduleCount_; }

    void INew_Click();
    void IAdd_Click();
    void IEdit_Click();
    void ISave_Click();
    void ICancel_Click();
    void iDelete_Click();
    void iManage_Click();
    void iClose_Click();
    void iPrint_Click();
    void ListView1_ItemClick(QTreeWidgetItem *item);
    void cmbMonth_Click();
    void cmbYear_Click();
    void calDemo_DateChanged();

    void PrintScheduleList(const QString &monthKey);
    // The header template's codes in the box, each occurrence, as plain text.
    void MergeScheduleHeader(rtf::RichTextBox &rtb);

    // The date of a row in the shown month ("mm/dd/yyyy"): a recurring row's day of the shown
    // month, a once-only row's (or a recurring row's that names no day) MDATE.
    QString entryDate(db::Recordset &rs);

    // The window's key handling: Ctrl+U alone shows the delete button to an administrator.
    bool KeyDown(int keyCode, Qt::KeyboardModifiers shift);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void Form_Activate() override;
    void rereadWhole() override;

private:
    void buildLeftPart();
    void buildPanel();
    void Form_Load();

    void movefieldsintodb(db::Recordset &rs);
    void movedbintofields();
    void findMeeting(const QString &key);
    void setDefaults();
    void lockFields();
    void unlockFields();
    void setBrowseMode();
    void setNewMode();
    void setEditMode();
    void setShowMode();
    // Add and Save: writes the fields into a new row or the current one; false when it failed
    // (told to the user, nothing pending, the mode kept).
    bool writeEntry(bool append);
    // A user with the read-only rights writes nothing.
    bool mayWrite() const;
    bool hasCurrentRow();

    void BuildMonthTable();
    void LoadMonthSchedule(const QString &monthKey);
    void BuildListColumns();
    // Selects the day on the calendar and marks the shown month's meeting days again.
    void showDay(int day);
    QList<int> meetingDays_; // the days of the shown month that hold a listed entry
    // Opens the month's rows in datPrimaryRS; false when the database cannot be read.
    bool openMonth(const QString &monthKey);
    // The data control's error: a database that cannot be opened is looked for in the program
    // folder's databases folder.
    void onMeetingError(int number);
    bool inFallback_ = false;

    void SavePosition();
    void RestorePosition();
    // One line pair of the printed list: an entry on one of its days.
    struct ListedMeeting {
        QDate date;
        QTime time;
        QString name, place, by, notes;
    };
    // The count rows of the data control as the days from..to hold them, in date order.
    QList<ListedMeeting> periodMeetings(const QDate &from, const QDate &to, long count,
                                        ReportProgress &progress);

    int shownMonth_ = 1, shownYear_ = 2000, shownDay_ = 1, monthLength_ = 31;
    QString monthCaption_, monthKey_;
    long scheduleCount_ = 0;
    // Kept around the printed list.
    QVariant keptBookmark_;
    QString keptSource_;
    long keptCount_ = 0;
};
