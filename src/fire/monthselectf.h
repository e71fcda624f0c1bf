#pragma once
// The fire reports' period picker: a month (or "YEAR"), a year and an inspection type from the
// database folder's filist.txt (the built-in types when there is none); a second list keeps its
// built-in entries out of sight. OK writes the caller's Pass1 (1 to 12, 13 for the year), Pass2
// (the year as typed), Pass3 (the type, at most 20 characters; "<select>" when none) and Pass4,
// unless no month is picked or the year is blank; it answers gCancelled False either way.
// Cancel and the close box answer True.
#include "corewindows/perioddialog.h"

class QComboBox;
class QLineEdit;

class MonthSelectF : public PeriodDialog {
    Q_OBJECT

public:
    explicit MonthSelectF(QWidget *parent = nullptr);

    QComboBox *Combo1; // month
    QLineEdit *Text1;  // year
    QComboBox *Combo3; // inspection type
    QComboBox *Combo2; // the second list, outside the visible area
    RuvoXPButton *Command1;
    RuvoXPButton *Command2;

protected:
    void confirm(bool fromOk) override;

private:
    void passPeriod();
};
