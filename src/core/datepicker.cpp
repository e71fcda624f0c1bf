/*
 * Catches a date typed with a one- or two-digit year before the base class handles the loss of
 * focus or Enter, and sets the widened date itself. A flag marks that moment, so that pickedByUser
 * counts it as the user's change.
 */
#include "core/datepicker.h"

#include "platform/sys/clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
}

void DatePicker::widenTypedYear() {
    static const QRegularExpression shortYear(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{1,2})\s*$)"));
    const auto m = shortYear.match(lineEdit()->text());
    if (!m.hasMatch()) return;
    // For 3/7/24 the groups are month 3, day 7 and year 24, but QDate takes the year first.
    const QDate date(sys::fullYear(m.captured(3).toInt()), m.captured(1).toInt(),
                     m.captured(2).toInt());
    // An impossible date such as 2/30/24, or one outside the picker's limits, is left to the base
    // class.
    if (!date.isValid() || date < minimumDate() || date > maximumDate()) return;
    // setDate emits its change signals before it returns, so the flag has to be up around the
    // call.
    applying_ = true;
    setDate(date);
    applying_ = false;
}

void DatePicker::focusOutEvent(QFocusEvent *e) {
    widenTypedYear();
    QDateEdit::focusOutEvent(e);
}

void DatePicker::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) widenTypedYear();
    QDateEdit::keyPressEvent(e);
}

bool pickedByUser(const QDateEdit *picker) {
    const auto *typed = qobject_cast<const DatePicker *>(picker);
    return picker->hasFocus() || QApplication::activePopupWidget() ||
           (typed && typed->applyingTypedDate());
}
