#pragma once
// Confirms or changes the main program the updater is to update.
#include "updater/updaterdialog.h"

class QLineEdit;

namespace updater {

class locate : public UpdaterDialog {
    Q_OBJECT
public:
    explicit locate(QWidget *parent = nullptr);
    QLineEdit *Text1;
    QPushButton *Command1, *Command2, *Command3;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace updater
