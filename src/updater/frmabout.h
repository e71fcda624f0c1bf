#pragma once
// The updater's intro screen: web update, local updates or no update.
#include "updater/updaterdialog.h"

namespace updater {

class frmAbout : public UpdaterDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
    QLabel *Label1;
    QPushButton *Command1, *Command2, *Command3;
    // Cancel was pressed: this run does no update.
    static bool &cancelled();
};

// The updater's version text: major.minor.revision, "b" before it when the major number is 0.
QString appVersionText(int major, int minor, int revision);

} // namespace updater
