// The main menu's commands besides the launchers: backup, repair, field transfer, reports,
// help, the administration windows, the tax-roll commands, the updater, the coordinates
// lookup, the fee button, the database reset and the exit procedure.
#include "core/menufrm.h"

#include "platform/ui/forms.h"

#include <QCoreApplication>

void MenuFrm::ExitApp() {
    exiting_ = true;
    ui::Forms::unload(this);
    QCoreApplication::quit();
}

void MenuFrm::backr_Click() {}
void MenuFrm::backupto_Click() {}
void MenuFrm::repair_Click() {}
void MenuFrm::hittheroad_Click() {}
void MenuFrm::remotein_Click() {}
void MenuFrm::doappinfo_Click() {}
void MenuFrm::dohelp_Click() {}
void MenuFrm::contact_Click() {}
void MenuFrm::About_Click() {}
void MenuFrm::dosbl_Click() {}
void MenuFrm::convert_Click() {}
void MenuFrm::checkupdates_Click() {}
void MenuFrm::defaults_Click() {}
void MenuFrm::updateparcel_Click() {}
void MenuFrm::viewparcel_Click() {}
void MenuFrm::syncSBL_Click() {}
void MenuFrm::maplookup_Click() {}
void MenuFrm::iFee_Click() {}
void MenuFrm::Image1_DblClick() {}
