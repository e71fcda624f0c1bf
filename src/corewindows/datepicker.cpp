#include "corewindows/datepicker.h"

#include "platform/sys/clock.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

DatePicker::DatePicker(QWidget *parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setCalendarPopup(true);
}

QDate DatePicker::typedDate(const QString &text) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{1,2}|\d{4})\s*$)"));
    const auto m = shape.match(text);
    if (!m.hasMatch()) return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() <= 2) year = sys::fullYear(year);
    return QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
}

QValidator::State DatePicker::validate(QString &input, int &pos) const {
    // While the user types, any text may stand in the box; it is judged when it is taken.
    if (typing_) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

bool DatePicker::takeTypedText() {
    if (!typing_) return true;
    const QString text = lineEdit()->text();
    typing_ = false;
    lineEdit()->blockSignals(false);
    const QDate date = typedDate(text);
    const bool blank = text.trimmed().isEmpty();
    QPointer<DatePicker> self(this);
    applying_ = true;
    if (date.isValid() && date >= minimumDate() && date <= maximumDate()) {
        setDate(date);
    } else if (blank && !specialValueText().isEmpty()) {
        setDate(minimumDate()); // the picker's "no date"
    } else {
        setDate(this->date()); // shows the kept date again
        applying_ = false;
        if (blank) return true;
        ui::MsgBox(
            tr("\"%1\" is not a date. Please type the date as mm/dd/yyyy.").arg(text.trimmed()),
            ui::vbOKOnly | ui::vbExclamation, tr(" Invalid Date"));
        if (self) {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        }
        return false;
    }
    applying_ = false;
    return true;
}

void DatePicker::focusOutEvent(QFocusEvent *e) {
    // The calendar drop-down or another window takes the focus only for a while.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        takeTypedText();
    QDateEdit::focusOutEvent(e);
}

void DatePicker::keyPressEvent(QKeyEvent *e) {
    const Qt::KeyboardModifiers typingMods = Qt::ShiftModifier | Qt::KeypadModifier;
    const bool typed = (e->modifiers() & ~typingMods) == 0 &&
                       ((!e->text().isEmpty() && e->text().at(0).isPrint()) ||
                        e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete);
    if (typed && !isReadOnly()) {
        // The line edit takes the key as a text box does; the date box's own section logic,
        // which follows its signals, waits until the text is taken.
        if (!typing_) {
            typing_ = true;
            lineEdit()->blockSignals(true);
        }
        QApplication::sendEvent(lineEdit(), e);
        return;
    }
    if (typing_) {
        if (e->key() == Qt::Key_Escape) {
            typing_ = false;
            lineEdit()->blockSignals(false);
            setDate(date());
            e->accept();
            return;
        }
        if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Home ||
            e->key() == Qt::Key_End) {
            QApplication::sendEvent(lineEdit(), e);
            return;
        }
        if (!takeTypedText()) {
            e->accept(); // a refused text keeps the dialog open
            return;
        }
    }
    QDateEdit::keyPressEvent(e);
}

bool pickedByUser(const QDateEdit *picker) {
    const auto *typed = qobject_cast<const DatePicker *>(picker);
    return picker->hasFocus() || QApplication::activePopupWidget() ||
           (typed && typed->applyingTypedDate());
}
