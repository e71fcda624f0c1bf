// Showing a row: the code words, the fields of the upper part and of the complaint tab, the
// permit's owner and location (or the row's own, or the not-found marks), and the type lists.
#include "inspections/binspections.h"

#include "core/globals.h"
#include "core/sidefiles.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "inspections/inspectioncodes.h"
#include "inspections/inspectionscreen.h"
#include "platform/db/recordset.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTreeWidget>

using namespace inspections;

namespace {

// The code's word, or the placeholder for an empty code.
QString shownCode(const QString &code, QString (*word)(const QString &)) {
    return code.trimmed().isEmpty() ? kSelect : word(code);
}

} // namespace

QString BInspections::ICode2Combo(QString &code) {
    return categoryWord(code);
}
QString BInspections::BCode2Combo(QString &code) {
    return typeText(code);
}
QString BInspections::RCode2Combo(QString &code) {
    return resultWord(code);
}

void BInspections::movedbintofields() {
    if (dbisempty()) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    const auto value = [&rs](const char *column) {
        QVariant v;
        passOver([&] { v = rs.Fields(QLatin1String(column)).Value(); });
        return v;
    };
    const auto data = [this](const char *column) { return getdata(QLatin1String(column)); };

    Text10->setText(data("INSPCOMM1"));
    Text9->setText(data("INSPINIT"));
    Text8->setText(data("RECNO"));
    Combo1->setCurrentText(shownCode(data("INSPCATEG"), categoryWord));
    Combo2->setCurrentText(shownCode(data("INSPTYPE"), typeText));
    Combo3->setCurrentText(shownCode(data("INSPRESULT"), resultWord));
    DTPicker3->setDate(nextInspectionShown(value("INSPDATE")));

    // The stored full date, never one read back from two digits.
    const QDate inspected = storedDate(value("DATEINSP"));
    DTPicker2->setDate(inspected.isValid() ? inspected : QDate::currentDate());
    if (inspected.isValid() && data("NATURE").endsWith(QLatin1String("**")))
        Text16->setText(DTPicker2->date().toString(QStringLiteral("MM/dd/yyyy")));
    else
        Text16->setText(QString());
    const QDate reported = storedDate(value("NRECNO"));
    DTPicker1->setDate(
        reported.isValid() && reported != QDate(1899, 12, 30) ? reported : QDate::currentDate());

    const QString permit = data("PERMIT");
    Text1[0]->setText(permit);
    Text14->setText(permit);

    const SBLBoxes parcel = rowParcel();

    mdb &lookup = mdb::get();
    passOver([&] { lookup.ValidatePermit(permit); });
    // Each row starts white: the yellow of a row before never stays.
    paintOwnerBoxes(Qt::white);
    if (!gCancelled) {
        const QString owner = lookup.getmdbdata(QStringLiteral("OWNNAME1"));
        const QString location = lookup.getmdbdata(QStringLiteral("LOCN1"));
        Text12->setText(owner);
        Text2->setText(owner);
        Text11->setText(location);
        Text7->setText(location);
        showSBLBoxes(Text1, parcel);
    } else {
        // The row's own owner and location, empty when it has none.
        Text2->setText(data("OWNNAME1"));
        Text12->setText(data("OWNNAME1"));
        Text7->setText(data("OWNADDR1"));
        Text11->setText(data("OWNADDR1"));
        showSBLBoxes(Text1, parcel);
        gCancelled = true;
        passOver([&] { lookup.SBLtoPermit(parcel); });
        if (gCancelled) {
            paintOwnerBoxes(kNotFoundColour);
            Text2->setText(kNoOwner);
            Text7->setText(kPermitNotFound);
        } else {
            permitFilter = Text1[0]->text().trimmed();
        }
    }

    Text3->setText(data("COMNAME1"));
    Text4->setText(data("COMPHONE"));
    Text5->setText(data("COMADDR1"));
    Text6->setText(data("INSVEST"));
    Text15->setText(data("OWNPHONE"));
    Text13->setText(data("NATURE"));
    gCancelled = false;
    ListView1->show();
}

void BInspections::loadTypeList() {
    Combo2->clear();
    const QString file = typeListFile(Combo1->currentText().trimmed());
    if (file.isEmpty()) return;
    Combo2->addItems(readTypeList(sideFilePath(gDataPath, file)));
}

void BInspections::Combo1_Click() {
    Combo2->clear();
    loadTypeList();
    Combo2->setCurrentText(kSelect);
}
