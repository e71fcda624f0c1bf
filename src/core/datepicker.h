#pragma once
// The date picker of the windows and dialogs: "mm/dd/yyyy" with a drop-down calendar. A year
// typed with one or two digits takes the century nearest today (sys::fullYear) when the user
// leaves the picker or presses Enter; the plain date box would throw the short year away.
#include <QDateEdit>

class DatePicker : public QDateEdit {
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    // True while the picker puts in the date of a year the user typed short: the user's own
    // change, although the picker has lost the focus by then.
    bool applyingTypedDate() const { return applying_; }

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void widenTypedYear();
    bool applying_ = false;
};

// A date the user changed (typed, or picked from the picker's calendar), not one the window put
// in.
bool pickedByUser(const QDateEdit *picker);
