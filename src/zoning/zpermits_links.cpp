// What the zoning window offers besides its records: the lot calculator, the map and tag of the
// site, the fee calculator, the name flip, the calendar icon, the Aux Interface, help, the
// contact page and the GIS providers.
#include "zoning/zpermits.h"

#include "core/globals.h"
#include "core/texthelpers.h"
#include "corewindows/winhelpers.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/auxinterface.h"
#include "records/formboxtext.h"
#include "records/gislist.h"
#include "records/maptag.h"
#include "records/textbox.h"
#include "zoning/lotcalc.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

void ZPermits::connectLinks() {
    connectHelpMenu(dohelp, contact);
    connect(browserm, &QAction::triggered, this, &AuxInterface);
    connect(Combo9, &QComboBox::activated, this, [this](int index) {
        const QString link = Combo9->itemData(index).toString();
        if (!link.isEmpty()) OpenLink(link);
    });
}

void ZPermits::Image5_Click() {
    if (!Image5->isEnabled()) return;
    const auto figures = zoning::lotFigures(Text1[26]->text(), Text1[27]->text(), Text1[30]->text(),
                                            Text1[34]->text());
    if (!figures) {
        ui::MsgBox(tr("Lot Area cannot be zero."), ui::vbOKOnly);
        return;
    }
    Text1[28]->setText(figures->area);
    Text1[29]->setText(figures->acres);
    Text1[31]->setText(figures->coverage);
    Text1[32]->setText(figures->improvedCoverage);
}

void ZPermits::Image7_Click() {
    if (Text1[7]->isEnabled()) return; // only while browsing
    records::mapAndTag(*this, QStringLiteral("ZGISCOORD"), 20, Text1[1]->text().trimmed());
}

void ZPermits::Image1_Click() {
    if (!Text1[21]->isEnabled()) return;
    // The box's own focus handling must not open the picker a second time.
    pickingExpiry_ = true;
    Text1[21]->setFocus();
    pickingExpiry_ = false;
    pickExpiryDate();
}

void ZPermits::Text1_DblClick(int index) {
    TextBox *box = Text1[size_t(index)];
    if (!box->isEnabled()) return;
    if (index == 8 || index == 12 || index == 16) {
        box->setText(FlipName(box->text().trimmed()));
        return;
    }
    if (index != 57) return;
    QWidget &calc = ui::Forms::byName(QStringLiteral("feetot"));
    const QPoint at = box->mapTo(this, QPoint(0, 0));
    calc.move(x() + at.x() + twips(40), y() + at.y() + box->height() + twips(120));
    SetFormBoxText(calc, QStringLiteral("Text5"), QStringLiteral("Z"));
    ui::Forms::showModal(calc);
}

void ZPermits::loadGISProviders() {
    LoadGISList(*Combo9);
}
