#pragma once
// What the period pickers (MonthSelect, MonthSelect2, the fire reports' one) share: the month
// list ("Jan" to "Dec", then "YEAR"), the year box, domonth, the current month preselected when
// the dialog comes up, Enter in the month list or the year box confirming (without the OK
// button's checks), and the permit type and use lists.
#include "corewindows/smalldialog.h"
#include "corewindows/windowglobals.h"

#include <QStringList>

class QComboBox;
class QRect;

// The year a clerk typed in a period dialog's year box: as typed from 100 on, a one- or
// two-digit year in the century nearest today (sys::fullYear).
int PeriodYear(const QString &typed);

class PeriodDialog : public SmallDialog {
    Q_OBJECT

public:
    // Keeps the caller in gCallerForm and shows the dialog modally; returns when it has closed.
    // The caller then tests gCancelled and reads its Pass1 to Pass4.
    void domonth(QWidget *caller);

protected:
    PeriodDialog(const QString &caption, int widthTwips, int heightTwips, QWidget *parent);
    // The month list with its labels, and the year box (holding gYear), at the given tops.
    QComboBox *monthList(int left, int top);
    QLineEdit *yearBox(int left, int top);
    // An editable list of the entries, nothing picked, showing "<select>".
    QComboBox *choiceList(const QRect &where, const QStringList &entries);
    // The built-in entries of the permit type and permit use lists.
    static QStringList permitTypes();
    static QStringList permitUses();
    // Writes the answer into the caller when a month is picked and the year is not blank, then
    // answers go-ahead; fromOk is false for Enter in the month list or the year box.
    virtual void confirm(bool fromOk) = 0;
    // 1 to 13 for the entry picked in the month list; 0 when none. Empty when the dialog
    // writes nothing (no month, blank year).
    QString monthNumber() const;
    bool periodGiven() const;

    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *months_ = nullptr;
    QLineEdit *year_ = nullptr;
    bool activated_ = false;
};
