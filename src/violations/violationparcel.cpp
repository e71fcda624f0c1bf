#include "violations/violationparcel.h"

#include "core/globals.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>

namespace violations {

QString mergedNotes(const QString &kept, const QString &incident) {
    const QString added = incident.trimmed();
    if (added.isEmpty() || kept.contains(added)) return kept;
    if (kept.trimmed().isEmpty()) return added;
    return kept + QLatin1Char('\n') + added;
}

bool otherOpenIncident(const QString &key, const QString &number) {
    try {
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from VIOLDATA where RECNO <> ") + db::quote(number),
                gConnStr[Module::Violations]);
        for (; !rs.isEOF(); rs.MoveNext()) {
            if (!rs.Fields(QStringLiteral("STATUS")).text().trimmed().isEmpty()) continue;
            if (rs.Fields(QStringLiteral("ACTION")).text().trimmed().toUpper() ==
                QLatin1String("C"))
                continue;
            if (currentSBL(rs).compare(key, Qt::CaseInsensitive) == 0) return true;
        }
    } catch (const db::Error &) {
        // Unreadable: the flag is kept rather than cleared on a guess.
        return true;
    }
    return false;
}

void updateParcelForIncident(const IncidentParcel &p) {
    mdb &data = mdb::get();
    QString key = p.key;
    try {
        if (p.add) {
            gCancelled = false;
            data.SBLAdd(key, QString(), p.owner, p.notes, p.location);
            if (gCancelled) return; // refused and told
            if (!data.SBLExists(key)) return;
            gPassText = p.notes;
            data.SBLSetViol(key);
            return;
        }
        if (!data.SBLExists(key)) return;
        if (p.closed) {
            if (!otherOpenIncident(key, p.number)) data.SBLClearViol(key);
            return;
        }
        data.SBLHasNotes(key); // gPassText := the parcel's notes
        gPassText = mergedNotes(gPassText, p.notes);
        data.SBLSetViol(key);
    } catch (const db::Error &e) {
        try {
            db::Recordset &rs = data.data2.Recordset();
            if (rs.EditMode() != db::adEditNone) rs.CancelUpdate();
        } catch (const db::Error &) {
        }
        ui::MsgBox(QCoreApplication::translate("CViolations",
                                               "The parcel record could not be updated.\n") +
                       e.description(),
                   ui::vbCritical + ui::vbOKOnly,
                   QCoreApplication::translate("CViolations", " SBL Not Saved"));
    }
}

} // namespace violations
