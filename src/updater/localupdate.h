#pragma once
// Chooses between sending updates to a removable drive or folder and receiving them from one.
#include "updater/updaterdialog.h"

namespace updater {

class localupdate : public UpdaterDialog {
    Q_OBJECT
public:
    explicit localupdate(QWidget *parent = nullptr);
    QPushButton *Command1, *Command2, *Command3;
};

} // namespace updater
