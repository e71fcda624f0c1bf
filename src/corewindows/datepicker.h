#pragma once
// The date picker of the windows and dialogs: "mm/dd/yyyy" with a drop-down calendar. Typing
// works as in a text box: the typed text becomes the date when the user presses Enter or leaves
// the picker (a year of one or two digits takes the century nearest today, sys::fullYear); a
// text that is no date is refused with a message and the picker keeps its date. The plain date
// box would type section by section and silently keep its old date for much of what a clerk
// types.
#include <QDateEdit>

class DatePicker : public QDateEdit {
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    // True while the picker puts in a date the user typed: the user's own change, although the
    // picker may have lost the focus by then.
    bool applyingTypedDate() const { return applying_; }

    // The date a typed text names ("m/d/yy", "mm/dd/yyyy", "-" or "." between), or an invalid
    // date.
    static QDate typedDate(const QString &text);

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    // Takes the typed text as the date; false when it is no date (told, the old date kept).
    bool takeTypedText();
    bool typing_ = false;
    bool applying_ = false;
};

// A date the user changed (typed, or picked from the picker's calendar), not one the window put
// in.
bool pickedByUser(const QDateEdit *picker);
