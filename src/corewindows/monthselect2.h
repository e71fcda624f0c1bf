#pragma once
// The period picker of the inspection reports: a month (or "YEAR"), a year, an inspection
// category ("BLDG", "OTHER") and an inspection type from the category's code list (bins.txt or
// oins.txt of the database folder). Used like MonthSelect through domonth; OK writes the
// caller's Pass1 (1 to 13), Pass2 (year as typed), Pass3 (category), Pass4 (type line) and
// answers gCancelled False; it refuses a category left at "<select>" (Enter in the month list
// or the year box does not). Cancel and the close box answer True.
#include "corewindows/perioddialog.h"

class QComboBox;
class QLineEdit;

class MonthSelect2 : public PeriodDialog {
    Q_OBJECT

public:
    explicit MonthSelect2(QWidget *parent = nullptr);

    QComboBox *Combo3; // month
    QLineEdit *Text1;  // year
    QComboBox *Combo1; // inspection category
    QComboBox *Combo2; // inspection type
    RuvoXPButton *Command1;
    RuvoXPButton *Command2;

    // Loads the type list for the category's text (bins.txt for "BLDG" in any case, else
    // oins.txt); the type box then reads "<select>".
    void Combo1_Click();

protected:
    void confirm(bool fromOk) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
