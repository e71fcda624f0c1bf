// Finding inspections by example: the two clicks of Locate, the permit looked up first when one
// is typed, the parcel-key boxes of a row, the owner lookup of the complaint tab and the rule of
// the tabs.
#include "inspections/binspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/taskfrm.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "inspections/inspectioncodes.h"
#include "inspections/inspectionsearch.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/formboxtext.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>

using namespace inspections;

namespace {

// The parcel-key boxes of a row's parcel columns: the section followed by "." and its
// sub-section unless that is empty or "0".
SBLBoxes parcelBoxes(const std::function<QString(const QString &)> &column) {
    QString section = column(QStringLiteral("SEC"));
    const QString sud = column(QStringLiteral("SUD"));
    if (!sud.isEmpty() && sud != QLatin1String("0")) section += QLatin1Char('.') + sud;
    return {section, column(QStringLiteral("BLK")), column(QStringLiteral("LOT")),
            column(QStringLiteral("LOD")), column(QStringLiteral("SUB"))};
}

void notFound(const QString &first) {
    gAnswer = ui::MsgBox(first + QStringLiteral("\n") +
                             QObject::tr("Please check info for accuracy and try again."),
                         ui::vbCritical + ui::vbOKOnly, QObject::tr(" Record not Found"));
}

} // namespace

void BInspections::ILocate_Click() {
    const QString caption = ILocate->Caption();
    if (caption == QLatin1String("&Locate")) {
        gCancelled = false;
        carriedPermit_.clear();
        unlockFields();
        Text1[0]->setEnabled(true);
        clearAll();
        for (TextBox *box : {Text8, Text11, Text12})
            box->setText(QString());
        setLocateMode();
        iReset->hide();
        gDate1Changed = false;
        gDate2Changed = false;
        Text1[0]->setFocus();
        return;
    }
    if (caption != QLatin1String("Find")) return;

    // The ICN goes into the query as a number: anything else is refused, still locating.
    if (!searchableICN(Text8->text())) {
        gAnswer = ui::MsgBox(tr("The ICN number entered must be numeric.") + QStringLiteral("\n") +
                                 tr("You cannot use non-numeric info in this field."),
                             ui::vbCritical + ui::vbOKOnly, tr(" Inspection not a Number"));
        return;
    }
    records::WaitWindow wait;
    ui::DoEvents();
    gLookupKey = Text1[0]->text();
    buildLocateSQL();
    if (gCancelled) {
        IEdit->setEnabled(!Text7->text().trimmed().isEmpty() && !gIsUserOnly);
        Text1[0]->setFocus();
        gLookupKey = Text1[0]->text();
        paintOwnerBoxes(Qt::white);
        // Nothing typed: still locating, for another try.
        if (Text7->text().trimmed().isEmpty()) return;
    }
    gLookupKey.clear();
    reloadData();
    if (recordCount < 1) {
        Label40->setText(tr("No inspections"));
        if (locateCount >= 1) {
            offerNew();
            iReset->show();
        }
        if (Text7->text().trimmed().isEmpty()) {
            notFound(tr("Unable to locate matching record"));
            ICancel->setEnabled(true);
            gCancelled = true;
        }
        return;
    }
    if (locateCount > 0) {
        iReset->show();
        offerNew();
    }
    iLook->setEnabled(true);
    offerNew();
    setBrowseMode();
    if (locateCount >= 1 && !gIsUserOnly) {
        INew->setEnabled(true);
        iReset->show();
    }
    IEdit->setEnabled(!Text7->text().trimmed().isEmpty() && !gIsUserOnly);
}

void BInspections::buildLocateSQL() {
    locateCount = 0;
    const QString permit = Text1[0]->text().trimmed();
    if (!permit.isEmpty()) {
        lookupPermit();
        const auto offer = [this] {
            if (gIsUserOnly) return;
            INew->setEnabled(true);
            ICancel->setEnabled(true);
            iReset->show();
            IEdit->setEnabled(false);
        };
        if (gCancelled) {
            ui::Forms::unload<TaskFrm>();
            notFound(tr("Unable to locate a matching record."));
            gCancelled = true;
            offer();
            // The reload that follows finds nothing until Reset or another search.
            gRecSource[Module::Inspections] = kNoInspections;
            gLastSearchSQL.clear();
            return;
        }
        ListView1->show();
        ui::Forms::unload<TaskFrm>();
        showStatus();
        setBrowseMode();
        offer();
        Text14->setText(Text1[0]->text());
    }
    const InspectionSearch search =
        inspectionSearchSQL(screenValues(), gDate1Changed, gDate2Changed);
    locateCount = search.criteria;
    gLastSearchSQL = search.sql;
    if (search.sql.isEmpty()) {
        gCancelled = true;
        return;
    }
    gRecSource[Module::Inspections] = search.sql;
    gCancelled = false;
}

void BInspections::carryPermit(const QString &permit) {
    carriedPermit_ = permit.trimmed();
    // The whole table is shown, which offers no New on this tab: the carried permit does, as a
    // located permit would, with Reset beside it (the tab offers New only with Reset shown).
    if (carriedPermit_.isEmpty()) return;
    iReset->show();
    offerNew();
}

void BInspections::lookupPermit() {
    // Blanks around a typed number are not part of it.
    const QString permit = Text1[0]->text().trimmed();
    mdb &data = mdb::get();
    gCancelled = true;
    passOver([&] { data.ValidatePermit(permit); });
    if (!gCancelled) {
        Text1[0]->setText(data.getmdbdata(QStringLiteral("PERMIT")));
        Text2->setText(data.getmdbdata(QStringLiteral("OWNNAME1")));
        Text7->setText(data.getmdbdata(QStringLiteral("LOCN1")));
        paintOwnerBoxes(Qt::white);
        showSBLBoxes(
            Text1, parcelBoxes([&data](const QString &column) { return data.getmdbdata(column); }));
        return;
    }
    paintOwnerBoxes(kNotFoundColour);
    Text2->setText(kNoOwner);
    Text7->setText(kPermitNotFound);
    const QString owner = getdata(QStringLiteral("OWNNAME1"));
    const QString location = getdata(QStringLiteral("OWNADDR1"));
    if (!owner.isEmpty()) Text2->setText(owner);
    if (!location.isEmpty()) Text7->setText(location);
    showParcelKeyParts();
    gCancelled = true;
}

SBLBoxes BInspections::rowParcel() {
    return parcelBoxes([this](const QString &column) { return getdata(column); });
}

void BInspections::showParcelKeyParts() {
    showSBLBoxes(Text1, rowParcel());
}

void BInspections::Image6_Click() {
    const SBLBoxes boxes = sblBoxesOf(Text1);
    if (!SBLfilled(boxes)) {
        ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc")));
        return;
    }
    QString key = MakeSBL(boxes);
    QWidget &rps = ui::Forms::byName(QStringLiteral("rps"));
    bool onRoll = false;
    // The tax-parcel form answers once it is built; its stand-in does not.
    if (rps.metaObject()->indexOfMethod("RPSSBLExists(QString)") >= 0)
        QMetaObject::invokeMethod(&rps, "RPSSBLExists", Q_RETURN_ARG(bool, onRoll),
                                  Q_ARG(QString, key));
    if (onRoll) {
        Text12->setText(FormBoxText(rps, QStringLiteral("Text4")));
        Text11->setText(FormBoxText(rps, QStringLiteral("Text5")));
    } else if (mdb::get().SBLExists(key)) {
        Text12->setText(gSBLAssoc);
        Text11->setText(gSBLLocation);
    }
}

void BInspections::SSTab1_Click(int tab) {
    if (tab == 0) {
        INew->setEnabled(savedNewEnabled);
    } else if (tab == 1) {
        savedNewEnabled = INew->isEnabled();
        // A read-only user is offered no New here either.
        INew->setEnabled(!gIsUserOnly);
        SSTab1->setTabEnabled(0, false);
    }
    if (SSTab1->currentIndex() == 0 && iReset->isHidden()) INew->setEnabled(false);
}
