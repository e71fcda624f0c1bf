#pragma once
// The tax-roll viewer " View Tax Parcel Import File": every row of RPS with its print key, owner,
// site, contact and mailing address, in the order the table returns them, and the row count. It
// only reads. The list reads its rows as it shows them; a tax roll that cannot be opened gives an
// empty list and one message.
#include "corewindows/smalldialog.h"
#include "platform/db/datacontrol.h"

class QLabel;
class QTreeView;
class RpsListModel;

class viewRPS : public SmallDialog {
    Q_OBJECT
public:
    explicit viewRPS(QWidget *parent = nullptr);

    QLabel *Label2;
    QTreeView *ListView1;
    QLabel *Label1; // "N records"
    RuvoXPButton *iContinue;
    db::DataControl data2{QStringLiteral("data2")};
    RpsListModel *listModel;

    // Opens data2 on the whole tax roll.
    void resetRPS();

protected:
    void closeBoxAnswer() override {}

private:
    void loadRPSList();
};
