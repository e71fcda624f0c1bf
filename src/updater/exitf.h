#pragma once
// Asks whether the updater is to restart Kalvo.
#include "updater/updaterdialog.h"

namespace updater {

class exitf : public UpdaterDialog {
    Q_OBJECT
public:
    explicit exitf(QWidget *parent = nullptr);
    QPushButton *Command1, *Command2;
};

} // namespace updater
