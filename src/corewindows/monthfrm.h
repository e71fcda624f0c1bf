#pragma once
// The calendar for an expiration or court date. The caller sets gCancelled False and
// gPickDateStart (the date it opens at) and, for the pre-set buttons, BaseDate (the permit's
// filing date); it may replace Label1's text and hide plussix and plus12. After the modal show,
// gCancelled True means Cancel (or the close box), else gPickedDate holds the date: the day
// clicked, or BaseDate plus 6 or 12 months (clipped to the end of a shorter month).
#include "corewindows/smalldialog.h"

#include <QDate>

class QCalendarWidget;

class monthfrm : public SmallDialog {
    Q_OBJECT

public:
    explicit monthfrm(QWidget *parent = nullptr);

    QCalendarWidget *MonthView1;
    QLabel *Label1;
    RuvoXPButton *plussix;
    RuvoXPButton *plus12;
    RuvoXPButton *Command4;

    // What the pre-set buttons add to; without it they keep the calendar's date.
    QDate BaseDate;

    void MonthView1_DateClick(const QDate &day);
    void extendBy(int months);
};
