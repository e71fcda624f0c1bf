#pragma once
// The period picker of the monthly and yearly reports: a month (or "YEAR"), a year and, for
// callers that enlarge the window first, a permit type and use (width 5520 twips), two verbose
// options and an inspector (height 3190 twips):
//   auto &picker = ui::Forms::get<MonthSelect>();
//   picker.setFixedWidth(twips(5520));
//   picker.domonth(this);
//   if (!gCancelled) ... read Pass1 to Pass4, gPeriodOpt1, gPeriodOpt2, gPeriodText
// OK writes the caller's Pass1 (1 to 12, 13 for the year), Pass2 (the year as typed), Pass3
// (permit type), Pass4 (permit use) and the three globals, unless no month is picked or the
// year is blank; it answers gCancelled False either way. Cancel and the close box answer True.
#include "corewindows/perioddialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class MonthSelect : public PeriodDialog {
    Q_OBJECT

public:
    explicit MonthSelect(QWidget *parent = nullptr);

    QComboBox *Combo1; // month
    QLineEdit *Text1;  // year
    QComboBox *Combo3; // permit type
    QComboBox *Combo2; // permit use
    QCheckBox *Check1;
    QCheckBox *Check2;
    QLineEdit *Text2; // inspector
    RuvoXPButton *Command1;
    RuvoXPButton *Command2;

protected:
    void confirm(bool fromOk) override;
};

// Fills a list from a side file of the database folder: each line an entry, a line of more
// than 20 characters split at its line feeds. A file that cannot be read leaves the list.
void fillListFromFile(QComboBox *list, const QString &fileName);
