#include "permits/permitparcel.h"

#include "core/texthelpers.h"
#include "data/mdb.h"
#include "platform/db/error.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>

namespace {

// A new row with the permit as its dwelling permit and its history (the add reports a refusal
// and leaves nothing pending).
void addParcel(const PermitParcel &p) {
    QString key = p.key.left(40);
    mdb::get().SBLAdd(key, p.permit, p.owner.left(20), QString(), p.location);
}

void step(db::Recordset &rs, const char *column, const QVariant &value) {
    try {
        rs.Fields(QLatin1String(column)) = value;
    } catch (const db::Error &) {
    }
}

} // namespace

void updateParcelFromPermit(const PermitParcel &p) {
    mdb &data = mdb::get();
    QString key = p.key;
    if (key == kNoParcelKey) {
        if (!IsResidentialUse(QString(p.use))) return;
        if (!data.SBLExists(key)) addParcel(p);
        return;
    }
    if (!data.SBLExists(key)) return addParcel(p);

    // SBLExists left the parcel's row current.
    db::Recordset &rs = data.data2.Recordset();
    if (p.appendHistory) {
        QString history;
        try {
            history = rs.Fields(QStringLiteral("HISTORICAL")).text();
            step(rs, "HISTORICAL", history + '*' + p.permit);
        } catch (const db::Error &) {
            // A history that cannot be read is not rewritten.
        }
    }
    step(rs, "ASSOC", p.owner.left(20));
    step(rs, "LOCN1", p.location);
    if (IsResidentialUse(QString(p.use))) step(rs, "PERMIT", p.permit);
    try {
        if (rs.EditMode() != db::adEditNone) rs.Update();
    } catch (const db::Error &e) {
        try {
            if (rs.EditMode() != db::adEditNone) rs.CancelUpdate();
        } catch (const db::Error &) {
        }
        ui::MsgBox(
            QCoreApplication::translate("APermits", "The parcel record could not be updated.\n") +
                e.description(),
            ui::vbCritical + ui::vbOKOnly,
            QCoreApplication::translate("APermits", " SBL Not Saved"));
    }
}

void digitsOnly(int &KeyAscii) {
    constexpr int backspace = 8, tab = 9;
    if (KeyAscii == backspace || KeyAscii == tab || KeyAscii == '.') return;
    if (KeyAscii >= '0' && KeyAscii <= '9') return;
    KeyAscii = 0;
}
