// The Record Info command of the parcel repository window and the readers through which the
// parcel's reports take their values from the record files.
#include "core/globals.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "parcels/addrinfo.h"
#include "parcels/relatedinfo.h"
#include "parcels/sblfrm.h"
#include "platform/db/error.h"
#include "platform/ui/forms.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString columnText(db::DataControl &control, const QString &column) {
    try {
        if (!control.hasOpenRecordset()) return {};
        return control.Recordset().Fields(column).text();
    } catch (const db::Error &) {
        return {};
    }
}

// A column of the window's own list row, "--" for Null or when it cannot be read.
QString rowText(db::DataControl &control, const QString &column) {
    try {
        db::Field field = control.Recordset().Fields(column);
        return field.isNull() ? QStringLiteral("--") : field.text();
    } catch (const db::Error &) {
        return QStringLiteral("--");
    }
}

// True when the flag reader answers set; a failed read counts as not set.
bool flagSet(bool (mdb::*has)(const QString &), const QString &key) {
    try {
        return (mdb::get().*has)(key);
    } catch (const db::Error &) {
        return false;
    }
}

} // namespace

QString sblfrm::getpdata(const QString &column) {
    return columnText(mdb::get().datPrimaryRS, column);
}
QString sblfrm::getidata(const QString &column) {
    return columnText(mdb::get().inspections, column);
}
QString sblfrm::getsdata(const QString &column) {
    return columnText(mdb::get().affi, column);
}
QString sblfrm::getcdata(const QString &column) {
    return columnText(mdb::get().data3, column);
}
QString sblfrm::getvdata(const QString &column) {
    return columnText(mdb::get().viol, column);
}
QString sblfrm::getadata(const QString &column) {
    return columnText(mdb::get().data4, column);
}

void sblfrm::recinfod_Click() {
    const QString key = selectedKey();
    if (key.isEmpty()) return;
    mySBL = key;
    hide();
    showrecinfo();
    show();
}

void sblfrm::showrecinfo() {
    gCancelled = false;
    gPassText.clear();
    addrinfo &info = ui::Forms::get<addrinfo>();
    info.Text3->setText(rowText(data2, QStringLiteral("LOCN1")));
    info.Text2->setText(rowText(data2, QStringLiteral("ASSOC")));
    info.Text1->setText(mysbl2SBL(rowText(data2, QStringLiteral("SBLF"))));

    mdb &data = mdb::get();
    QString key = mySBL;
    if (!data.SBLExists(key)) return;
    QString history, notes;
    try {
        history = data.data2.Recordset().Fields(QStringLiteral("HISTORICAL")).text();
        notes = data.data2.Recordset().Fields(QStringLiteral("NOTES")).text();
    } catch (const db::Error &) {
    }
    QStringList flagNotes;
    for (auto has : {&mdb::SBLHasFailed, &mdb::SBLHasOther, &mdb::SBLHasViol})
        if (flagSet(has, key)) flagNotes << gPassText;
    info.Text4->setPlainText(relatedInfoText(history, notes, flagNotes));
    ui::Forms::showModal(info);
}
