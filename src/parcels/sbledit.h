#pragma once
// The repository row editor " SBL Repository Edit": the owner, location, permit and history of
// one parcel and, in the 18-field layout, its contact, mailing address, grid coordinates and map
// position. The caller puts the stored key into Text11 and shows it modally; gCancelled False
// means the row was saved. The key is shown but cannot be changed here. A parcel that is not in
// the repository cannot be saved; a save the database refuses is told and the editor stays open.
#include "corewindows/smalldialog.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;

class SBLEdit : public SmallDialog {
    Q_OBJECT
public:
    explicit SBLEdit(QWidget *parent = nullptr);

    QLineEdit *Text11;                  // the key handed in, out of view
    std::array<QLineEdit *, 7> Text1{}; // 2..6 the key's parts, read only
    QLineEdit *Text2;                   // ASSOC
    QLineEdit *Text5;                   // LOCN1
    QLineEdit *Text4;                   // PERMIT
    QPlainTextEdit *Text3;              // HISTORICAL
    QLineEdit *Text7;                   // CONTACT
    QLineEdit *Text6;                   // MAILING
    QLineEdit *Text8;                   // EASTCOORD
    QLineEdit *Text9;                   // NORTHCOORD
    QLineEdit *Text10;                  // GISLINK
    RuvoXPButton *ILocate;              // "&Save Changes"
    RuvoXPButton *ICancel;              // "&Cancel"

    void ILocate_Click();
    void ICancel_Click();

    // The 18-field layout: exactly 18 columns.
    static bool extendedLayout();

protected:
    void showEvent(QShowEvent *e) override;
    // Every showing starts from a fresh window.
    void done(int result) override;

private:
    // Reads the parcel of Text11 into the boxes (an empty key closes the window).
    void Form_Activate();
    bool opened_ = false;
};
