#pragma once
// The surrounding parcels of a target parcel: every repository parcel whose grid coordinates lie
// inside a square box around the target's, listed on the report preview (report code "SUR"),
// and mailing labels for their contacts when the preview's label job runs. It needs the
// 18-field repository. The window stays loaded after a listing so the label job finds the list.
#include "corewindows/smalldialog.h"
#include "platform/db/datacontrol.h"

class QComboBox;
class QLabel;
class QLineEdit;

class Surrounding : public SmallDialog {
    Q_OBJECT
public:
    explicit Surrounding(QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *Combo1; // distance in feet
    QLabel *Label2;
    QLabel *Label3;   // "Target " and the display key
    QLineEdit *Text1; // the target's stored key
    QLineEdit *Text2; // the target's display key
    RuvoXPButton *iContinue;
    RuvoXPButton *ICancel;
    db::DataControl data2{QStringLiteral("data2")};

    void iContinue_Click();
    void ICancel_Click();
    // Lists the parcels within halfWidth grid units of the target on the preview; gCancelled
    // True when the target has no coordinates or nothing lies in the box.
    void SurroundingP(QString &key, double &halfWidth);
    // One mailing label per parcel of the last list, from the first label of the sheet.
    void lablisting(int unused = 0);

    const QString &listSource() const { return listSource_; }
    float listCount = 0;

protected:
    void closeBoxAnswer() override;
    void showEvent(QShowEvent *event) override;

private:
    QString connString_;
    QString listSource_;
    QString targetKey_;
    double distanceFeet_ = 0;
};
