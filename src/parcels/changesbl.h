#pragma once
// "    SBL Global Change": the old key's boxes (shown, not editable), its owner and location,
// the new key's boxes and the caution; Continue checks the new key, asks once more (warn) and
// replaces the old key in every record file and in its repository row. Opened modeless by the
// repository window's Change SBL command with gOldSBL (the stored key), gSBLAssoc,
// gSBLLocation and gOldSBLNotes set; gOldSBL then holds the printed form of the old key.
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class RuvoXPButton;

class ChangeSBL : public QWidget {
    Q_OBJECT

public:
    explicit ChangeSBL(QWidget *parent = nullptr);

    std::array<QLineEdit *, 7> Text1{}; // 2..6 the old key
    std::array<QLineEdit *, 7> Text2{}; // 1 owner; 2..6 the new key
    QLineEdit *Text4;                   // location
    RuvoXPButton *iContinue;
    RuvoXPButton *ICancel;
    QLabel *Label1;
    QLabel *Label6;
    QLabel *Label8;

    void iContinue_Click();
    void ICancel_Click();
    // Re-keys every record of the old key and its repository row, in one transaction; shows
    // the closing message, or on a failure that nothing was changed.
    void GlobalSBLReplace();

private:
    QString oldKey_; // the stored old key, as handed in
};
