// Locating permits by example: the first press of Locate empties the "Detail " tab for the
// user to fill in, the second reopens the table on the permits that match; a right click on
// the filing date picks a range of filing dates.
#include "permits/apermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/dtrange.h"
#include "permits/permitscreen.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>

void APermits::ILocate_Click() {
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([&] { rs.MoveFirst(); });
    passOver([&] { savedBookmark = rs.Bookmark(); });

    if (ILocate->Caption() != QLatin1String("Find")) {
        gByRange = false;
        gDate1Changed = false;
        gDate2Changed = false;
        unlockFields();
        clearFields();
        DTPicker1->setDate(DTPicker1->minimumDate()); // blank while searching
        Combo4->setCurrentText(QString());
        setLocateMode();
        Text1[1]->setFocus();
        Image6->setEnabled(false);
        return;
    }

    // Find pressed on another tab searches what was typed on "Detail ".
    SSTab1->setCurrentIndex(0);
    buildLocateSQL();
    if (!gLookupKey.isEmpty()) iReset->show();
    gLookupKey.clear();
    openPermitTable();
    if (gCancelled) {
        ui::MsgBox(tr("Unable to locate a matching record.") + QStringLiteral("\n") +
                       tr("Please check info for accuracy and try again."),
                   ui::vbOKOnly + ui::vbCritical, tr(" Record not Found"));
        iReset_Click();
        return;
    }
    iReset->show();
    setBrowseMode();
    Image6->setEnabled(false);
}

void APermits::buildLocateSQL() {
    gCancelled = false;
    priorSource = gRecSource[Module::Permits];
    const QString query = permitSearchSQL(screenValues());
    if (!query.isEmpty()) gRecSource[Module::Permits] = query;
}

void APermits::pickFilingRange(int button) {
    if (button != 2) return;
    ui::Forms::showModal(ui::Forms::get<dtrange>());
    gDate1Changed = false;
    gByRange = !gCancelled;
}
