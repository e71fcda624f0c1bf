// What the violations window opens besides its records: help, the contact page, the two code
// sites, the map and tag of the incident's location, the GIS providers, the incident's fees and
// a blank notepad.
#include "violations/cviolations.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "data/sblkey.h"
#include "platform/ui/forms.h"
#include "records/editorpad.h"
#include "records/formboxtext.h"
#include "records/gislist.h"
#include "records/maptag.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>

void CViolations::connectLinks() {
    connectHelpMenu(dohelp, contact);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, [] {
        if (!gCodesLink.isEmpty()) OpenLink(gCodesLink);
    });
    connect(RuvoXPButton2, &RuvoXPButton::Click, this, [] {
        if (!gGISServer.isEmpty()) OpenLink(gGISServer);
    });
    connect(Combo9, &QComboBox::activated, this, [this](int index) {
        const QString link = Combo9->itemData(index).toString();
        if (!link.isEmpty()) OpenLink(link);
    });
    connect(iFee, &RuvoXPButton::Click, this, &CViolations::iFee_Click);
}

void CViolations::Image5_Click() {
    if (Text7->isEnabled()) return; // only while browsing
    records::mapAndTag(*this, QStringLiteral("GISLINK"), 24, Text1[0]->text().trimmed());
}

void CViolations::loadGISProviders() {
    LoadGISList(*Combo9);
}

void CViolations::iFee_Click() {
    parcelKey = MakeSBL(*this);
    QWidget &fees = ui::Forms::byName(QStringLiteral("feesfrm"));
    SetFormBoxText(fees, QStringLiteral("vPass1"), QLatin1Char('V') + Text1[0]->text().trimmed());
    SetFormBoxText(fees, QStringLiteral("vPass2"), Text18->text());
    SetFormBoxText(fees, QStringLiteral("vPass3"), Text17->text());
    SetFormBoxText(fees, QStringLiteral("vPass4"), parcelKey);
    ui::Forms::show(fees);
}
