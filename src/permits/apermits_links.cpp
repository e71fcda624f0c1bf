// The permit window's aids on the parcel side (tax roll and repository fill-in, notes, the map
// tag, the county page, GIS providers, name flips, the fee calculator) and its hops to the
// inspections, certificates, violations and fees of the permit.
#include "core/globals.h"
#include "core/texthelpers.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "permits/apermits.h"
#include "permits/permitlinks.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/gislist.h"
#include "records/maptag.h"
#include "records/parcelnote.h"
#include "records/parcelowner.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

void showModalByName(const char *name) {
    ui::Forms::showModal(ui::Forms::byName(QString::fromLatin1(name)));
}

} // namespace

// Without a full parcel number the rpsloc window opens instead of a lookup. When the parcel is not
// found, the owner, location and mailing boxes keep what they hold.
void APermits::Image6_Click() {
    if (!SBLfilled(*this)) {
        showModalByName("rpsloc");
        return;
    }
    if (const auto found = records::lookUpParcelOwner(MakeSBL(*this))) {
        Text1[18]->setText(found->owner);
        Text1[34]->setText(found->location);
        Text1[17]->setText(found->mailing);
    }
}

void APermits::image7_Click() {
    if (Text1[34]->isEnabled()) return; // only while browsing
    records::mapAndTag(*this, QStringLiteral("LINK01"), 29, Text1[1]->text().trimmed());
}

void APermits::iNote_Click() {
    // Built anew from the boxes on each click, since the parcel shown may have changed since
    // permitSBL was last set.
    permitSBL = MakeSBL(*this);
    records::openParcelNote(permitSBL, Text1[18]->text());
}

void APermits::loadGISList() {
    LoadGISList(*Combo9);
}

void APermits::Combo9_Click(int index) {
    // For an index of -1 itemData gives an empty value, so the link is empty and nothing opens.
    const QString link = Combo9->itemData(index).toString();
    if (!link.isEmpty()) OpenLink(link);
}

// The box number picks the action and a number not listed does nothing. Boxes 1 to 6 share one
// action: a double click on box 3 builds the county page from the parcel boxes together, not from
// box 3 alone.
void APermits::textDblClick(int index) {
    if (index >= 1 && index <= 6) {
        OpenLink(CountyPageUrl(CountyPrintKey(sblBoxesOf(Text1))));
    } else if (index == 11) {
        QWidget &calc = ui::Forms::byName(QStringLiteral("feetot"));
        const QRect box = Text1[11]->geometry();
        // mapTo gives the place inside the window, and adding the window's own corner makes it a
        // screen position. A box at (100, 200) in a window at (300, 50) gives (400, 250); the
        // calculator then opens below that by the box height plus a gap. It is moved and filled
        // before showModal, which waits until it is closed.
        const QPoint at = Text1[11]->mapTo(this, QPoint(0, 0)) + geometry().topLeft();
        calc.move(at.x() + twips(40), at.y() + box.height() + twips(120));
        SetFormBoxText(calc, QStringLiteral("Text5"), QStringLiteral("P"));
        ui::Forms::showModal(calc);
    } else if (index == 18 || index == 20 || index == 26) {
        Text1[size_t(index)]->setText(FlipName(Text1[size_t(index)]->text()));
    } else if (index == 34) {
        showModalByName("adloc");
    }
}

void APermits::iLook_Click() {
    doins_Click();
    // Unloaded last, because doins_Click still reads the permit number from this window. Called on
    // its own, doins_Click leaves the permit window open.
    ui::Forms::unload(this);
}

void APermits::doins_Click() {
    PermitHops::Inspections(Text1[1]->text());
}

void APermits::docerts_Click() {
    PermitHops::Certificates(Text1[1]->text());
    ui::Forms::unload(this);
}

void APermits::iCertInfo_Click() {
    // The permit window closes only when CertificateSummary returns true; otherwise the user stays
    // on the permit.
    if (PermitHops::CertificateSummary(Text1[1]->text())) ui::Forms::unload(this);
}

void APermits::Label28_DblClick() {
    // The label's background colour serves as the flag for violations. Only this exact red lets
    // the double click through, so changing the shade where it is set would disable the hop.
    if (Label28->palette().color(QPalette::Window) != QColor(0xFF, 0, 0)) return;
    PermitHops::Violations(Text1[1]->text(), sblBoxesOf(Text1));
    ui::Forms::unload(this);
}

void APermits::doviol_Click() {
    gLookupKey = Text1[1]->text().trimmed();
}

void APermits::iFee_Click() {
    // permitSBL is refreshed before the hop so that the fees get the parcel now in the boxes. This
    // window stays open.
    permitSBL = MakeSBL(*this);
    PermitHops::Fees(Text1[1]->text(), Text1[18]->text(), Text1[17]->text(), permitSBL);
}
