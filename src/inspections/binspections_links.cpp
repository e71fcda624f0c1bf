// What joins the inspection on screen to the rest of the system: its fee ledger, the parcel's
// notes, the hop to its permit, the permit's library of documents and pictures (shared by all
// inspections of the permit), and the administrator's test inspections.
#include "inspections/binspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/qc.h"
#include "data/sblkey.h"
#include "platform/db/jetsql.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/formboxtext.h"
#include "records/parcelnote.h"
#include "records/recordlinks.h"
#include "records/testrecords.h"
#include "records/textbox.h"

#include <QComboBox>

void BInspections::iFee_Click() {
    noteKey = MakeSBL(sblBoxesOf(Text1));
    QWidget &fees = ui::Forms::byName(QStringLiteral("feesfrm"));
    SetFormBoxText(fees, QStringLiteral("vPass4"), noteKey);
    SetFormBoxText(fees, QStringLiteral("vPass1"), QStringLiteral("I") + Text8->text().trimmed());
    SetFormBoxText(fees, QStringLiteral("vPass2"), Text2->text());
    SetFormBoxText(fees, QStringLiteral("vPass3"), Text7->text());
    ui::Forms::show(fees);
}

void BInspections::iNote_Click() {
    noteKey = MakeSBL(sblBoxesOf(Text1));
    records::openParcelNote(noteKey, Text2->text());
}

void BInspections::iLook_Click() {
    records::hopToPermit(this, Text1[0]->text());
}

std::optional<QString> BInspections::libraryKey() const {
    return Text1[0]->text();
}

void BInspections::qcload() {
    if (!gIsAdmin) return;
    if (!INew->isEnabled()) {
        ui::MsgBox(tr("You must 'LOCATE' a permit first before adding inspections."), ui::vbOKOnly);
        return;
    }
    gQCCount = QVariant();
    ui::Forms::showModal(ui::Forms::get<qc>());
    // The close box gives no count; only a whole count within the bound runs.
    const std::optional<int> count = records::testRecordCount(gQCCount);
    if (!count) return;
    {
        const records::TestRun run;
        for (int n = 1; n <= *count; ++n) {
            INew_Click();
            Combo1->setCurrentText(QStringLiteral("BLDG"));
            Combo2->setCurrentText(QStringLiteral("01 Plan Review"));
            Text9->setText(QStringLiteral("QC"));
            Combo3->setCurrentText(QStringLiteral("Passed"));
            Text10->setText(QStringLiteral("Comments Test ICN ") + Text8->text() +
                            QStringLiteral(" Permit ") + Text1[0]->text());
            IAdd_Click();
            if (gCancelled) break;
        }
    }
    reloadData();
}
