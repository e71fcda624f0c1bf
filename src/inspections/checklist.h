#pragma once
// The checklist dialog of the inspections window's print dialog: the user picks an inspection
// category and type, and the matching checklist of the program folder's "checklist" folder is
// merged with the permit of the inspection on screen and shown in the report preview.
#include "corewindows/smalldialog.h"

class QComboBox;
class RuvoXPButton;

class checklist : public SmallDialog {
    Q_OBJECT
public:
    explicit checklist(QWidget *parent = nullptr);

    QComboBox *Combo1;      // category
    QComboBox *Combo2;      // type
    RuvoXPButton *Command3; // " Print"
    RuvoXPButton *Command2; // " Cancel"

    void Combo1_Click();
    void fillTypeList();
    void Command3_Click();
    void Command2_Click();

    // The checklist's file name of a category and a type entry: the category's first letter,
    // the entry's first two characters trimmed and ".rtf"; "" when the code would name a file
    // outside the folder.
    static QString checklistFile(const QString &category, const QString &typeEntry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
