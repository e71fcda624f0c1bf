/*
 * Brings a parcel's violation flag and notes into line with an incident that has been stored,
 * voided or deleted. An IncidentParcel carries the incident in, and otherOpenIncident decides
 * whether the flag may go. The notes travel through the global gPassText: SBLHasNotes fills it,
 * the text is merged or cut, and the result is put back before the flag call, so these steps must
 * keep their order. Database errors raised on the way end in a message box and do not reach the
 * caller.
 */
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

// The test is for contained text, so an incident "Fence" counts as already held by the notes
// "Fence down". A blank incident leaves the notes as they are.
QString mergedNotes(const QString &kept, const QString &incident) {
    const QString added = incident.trimmed();
    if (added.isEmpty() || kept.contains(added)) return kept;
    if (kept.trimmed().isEmpty()) return added;
    return kept + QLatin1Char('\n') + added;
}

QString notesWithout(const QString &kept, const QString &incident) {
    const QString text = incident.trimmed();
    if (text.isEmpty()) return kept;
    if (kept.trimmed() == text) return QString();
    QString notes = kept;
    // The forms with a line break are tried before the bare text, so the joining break goes too:
    // "A", "B", "C" on three lines without "B" leaves "A" and "C" on two. Trying the bare text
    // first would leave an empty line.
    for (const QString &joined : {QLatin1Char('\n') + text, text + QLatin1Char('\n'), text})
        if (notes.contains(joined)) return notes.remove(joined);
    return notes;
}

// Walks the rows of the other incidents and compares parcel keys in code, as currentSBL builds the
// key from the row. A row with a non-blank STATUS or with ACTION "C" does not count.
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

namespace {

void tellParcelNotStored(const db::Error &e) {
    try {
        // A pending edit is dropped before the message, so the record is not left half changed. An
        // error while dropping it is ignored, so that the user still gets the message.
        db::Recordset &rs = mdb::get().data2.Recordset();
        if (rs.EditMode() != db::adEditNone) rs.CancelUpdate();
    } catch (const db::Error &) {
    }
    ui::MsgBox(
        QCoreApplication::translate("CViolations", "The parcel record could not be updated.\n") +
            e.description(),
        ui::vbCritical + ui::vbOKOnly,
        QCoreApplication::translate("CViolations", " SBL Not Saved"));
}

} // namespace

IncidentParcel incidentOfRow(db::Recordset &rs) {
    const auto field = [&](const char *name) {
        return rs.Fields(QString::fromLatin1(name)).text().trimmed();
    };
    IncidentParcel p;
    p.key = currentSBL(rs);
    p.number = field("RECNO");
    p.closed = field("ACTION").toUpper() == QLatin1String("C");
    // notesWithout finds this text only if it is put together just as it was when merged: offense,
    // line break, observation. Two empty fields give a lone break, which counts as blank after
    // trimming.
    p.notes = field("OFFENSE") + QLatin1Char('\n') + field("NOTES");
    return p;
}

void releaseParcelOfIncident(const IncidentParcel &p) {
    mdb &data = mdb::get();
    QString key = p.key;
    try {
        if (key.isEmpty() || !data.SBLExists(key)) return;
        data.SBLHasNotes(key); // gPassText := the parcel's notes
        const QString notes = notesWithout(gPassText, p.notes);
        gPassText = notes;
        if (otherOpenIncident(key, p.number))
            data.SBLSetViol(key); // the flag stays for the other incident
        else
            data.SBLClearViolAndNote(key);
    } catch (const db::Error &e) {
        tellParcelNotStored(e);
    }
}

void updateParcelForIncident(const IncidentParcel &p) {
    mdb &data = mdb::get();
    QString key = p.key;
    try {
        if (p.add) {
            // Reset first, so that a cancel left over from an earlier action is not taken for a
            // refusal of this SBLAdd.
            gCancelled = false;
            data.SBLAdd(key, QString(), p.owner, p.notes, p.location);
            if (gCancelled) return; // refused and told
            if (!data.SBLExists(key)) return;
            gPassText = p.notes;
            data.SBLSetViol(key);
            return;
        }
        if (!data.SBLExists(key)) return;
        // Closing leaves the parcel's notes alone and clears the flag only when no other open
        // incident needs it.
        if (p.closed) {
            if (!otherOpenIncident(key, p.number)) data.SBLClearViol(key);
            return;
        }
        data.SBLHasNotes(key); // gPassText := the parcel's notes
        gPassText = mergedNotes(gPassText, p.notes);
        data.SBLSetViol(key);
    } catch (const db::Error &e) {
        tellParcelNotStored(e);
    }
}

} // namespace violations
