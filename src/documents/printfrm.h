#pragma once
// The print dialog: the user picks the printout type from the list the caller put in
// gPrintTypes (1 to gPrintTypeCount), the orientation, whether to view and edit the merged form
// first, whether the printer dialog comes up, and the four margins. It answers through the print
// globals (gCancelled False means print; gPrintType, gPrintTypeIndex, gPreviewEdit, gCopies,
// the margins, gFooterOn). For the inspection module it starts the inspection's print itself.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class RuvoXPButton;

class PrintFrm : public QDialog {
    Q_OBJECT
public:
    explicit PrintFrm(QWidget *parent = nullptr);

    // A margin text forced into 0.5 to 3 inches (text that is not a number counts as 0); the
    // argument is rewritten too.
    QString checkMargins(QString &margin);

    QLabel *Label2;
    QComboBox *Combo2;
    QCheckBox *Check2;
    QCheckBox *Check1;
    QGroupBox *Frame1;
    QCheckBox *Check3;
    QLabel *Label1;
    QGroupBox *Frame2;
    QLineEdit *Text3, *Text4, *Text5, *Text6; // left, top, right, bottom (inches)
    QLabel *Label3;
    QComboBox *Combo1;
    RuvoXPButton *iPrint;
    RuvoXPButton *ICancel;
    RuvoXPButton *RuvoXPButton1;

    void iPrint_Click();
    void ICancel_Click();
    void RuvoXPButton1_Click();

    // The margins last used and the type last picked; they outlive the dialog for the run.
    static double rememberedMargins[4]; // left, top, right, bottom
    static QString rememberedType;

    void reject() override; // the close box and Escape answer Cancel

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setDefaults();
    void typeChanged(const QString &text);
    void typeClicked(int index);
    bool activated_ = false;
};
