#pragma once
// The label dialog: the user picks the label stock from labels/catalog.txt (the stock's
// geometry goes into the label globals at once), the sheet offsets and, for a single label,
// the row and column where printing starts (typed, or clicked on the sheet picture).
// Print: gLabelsOK True, gCancelled False, gLabelRow, gLabelCol, gLabelTop, gLabelLeft from
// the boxes. Cancel and the close box: gCancelled True. While gLabelJob is set (a job of many
// labels, which always starts at the first label) row and column stay at 1.
#include "corewindows/smalldialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class LabelFrm : public SmallDialog {
    Q_OBJECT

public:
    explicit LabelFrm(QWidget *parent = nullptr);

    QListWidget *List1;
    QLabel *Picture1;      // the sheet picture
    QPlainTextEdit *Text5; // summary of the stock
    QLineEdit *Text1;      // column
    QLineEdit *Text2;      // row
    QLineEdit *Text3;      // left offset, inches
    QLineEdit *Text4;      // top offset, inches
    RuvoXPButton *command3;
    RuvoXPButton *command2;

    // The offset forced into 0.4 to 3 inches; the argument is rewritten too.
    QString checkMargins(QString &margin);

    // Loads kind index (0-based in List1) from its definition file.
    void List1_Click(int index);
    // A click on the sheet picture at x, y twips: the start cell.
    void Picture1_Click(int x, int y);
    void command3_Click();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readCatalogue();
    bool activated_ = false;
};
