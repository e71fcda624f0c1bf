/*
 * Shows a calendar and leaves the chosen date in gPickedDate. A clicked day and the two pre-set
 * buttons store their date and then call finish(), while Cancel answers True directly.
 */
#include "corewindows/monthfrm.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "platform/ui/twips.h"

#include <QCalendarWidget>
#include <QLabel>

monthfrm::monthfrm(QWidget *parent) : SmallDialog(QString(), 4335, 3900, parent) {
    Label1 = label(tr("Select Expiration Date from the calendar, or click pre-set button"), 120, 60,
                   4095, 435);
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setGeometry(twips(120, 540, 4095, 2700));
    MonthView1->setToolTip(tr(" Click on year to change year, arrows for months"));
    plussix = push(tr("  +6 months"), 120, 3360, 1290, 400, tr(" Extend by 6 month"));
    plus12 = push(tr("+12 months"), 1522, 3360, 1290, 400, tr(" Extend by 12 months"));
    Command4 = push(tr("Cancel"), 2925, 3360, 1290, 400, tr(" Exit month view"));

    connect(MonthView1, &QCalendarWidget::clicked, this, &monthfrm::MonthView1_DateClick);
    connect(plussix, &RuvoXPButton::Click, this, [this] { extendBy(6); });
    connect(plus12, &RuvoXPButton::Click, this, [this] { extendBy(12); });
    connect(Command4, &RuvoXPButton::Click, this, [this] { answer(true); });

    // Without a valid start date the calendar stays on its default, the current day. Selecting
    // from code does not emit clicked, so the dialog does not close here, and gPickedDate holds a
    // date before the user acts.
    if (gPickDateStart.isValid()) MonthView1->setSelectedDate(gPickDateStart);
    gPickedDate = MonthView1->selectedDate();
}

void monthfrm::MonthView1_DateClick(const QDate &day) {
    gPickedDate = day;
    finish();
}

// Counts from BaseDate, not from the selected day: 31 August 2023 plus 6 gives 29 February 2024.
void monthfrm::extendBy(int months) {
    // addMonths keeps the day number, clipped to the end of a shorter month.
    if (BaseDate.isValid()) MonthView1->setSelectedDate(BaseDate.addMonths(months));
    gPickedDate = MonthView1->selectedDate();
    finish();
}
