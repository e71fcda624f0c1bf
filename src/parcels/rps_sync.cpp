// The repository synchronisation from the tax roll.
#include "core/globals.h"
#include "core/rights.h"
#include "corewindows/taskfrm.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "parcels/modalwait.h"
#include "parcels/rps.h"
#include "parcels/sblfrm.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/sqlite.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/waitwindow.h"

#include <QLineEdit>
#include <cmath>

namespace {

// The wait window of a run, in front of every window, its bar redrawn only when it grows by a
// whole twip.
class RunProgress {
public:
    RunProgress(const QString &message, long rows)
        : step_(rows >= 2 ? 4360.0 / double(rows) : 4360.0) {
        wait_.setMessage(message);
        wait_.setProgress(0);
        ui::DoEvents();
    }
    void advance() {
        sum_ += step_;
        if (std::floor(sum_) > shown_) {
            shown_ = std::floor(sum_);
            wait_.setProgress(shown_);
            ui::DoEvents();
        }
    }

private:
    bool modal_ = (makeWaitWindowModal(), true);
    records::WaitWindow wait_;
    double step_;
    double sum_ = 0;
    double shown_ = 0;
};

} // namespace

void rps::checkSBLdb(db::Connection &repository) {
    const long rows = repository.scalar(QStringLiteral("SELECT COUNT(*) FROM SBL")).toLongLong();
    if (rows < 1) return;
    RunProgress progress(tr("Verifying SBL database.."), 1);
    // A key of more than eight parts is no parcel key.
    repository.execute(QStringLiteral("DELETE FROM SBL WHERE length(ifnull(SBLF, '')) - "
                                      "length(replace(ifnull(SBLF, ''), '-', '')) > 7"));
    progress.advance();
}

void rps::syncSBL() {
    if (!mayChangeDatabases()) return;
    mdb::get().resetsbl(); // the layout decides the columns written
    const bool extended = gSBLVersion > 13;
    QString failure;
    try {
        db::Connection repository(jetConnStr(gDataPath + QStringLiteral("/sbl.mdb")));
        db::Transaction unit(repository);
        checkSBLdb(repository);
        // The tax roll read straight through, in its table order.
        db::Connection rollFile(data2.ConnectionString());
        const long rows = rollFile.scalar(QStringLiteral("SELECT COUNT(*) FROM RPS")).toLongLong();
        if (rows >= 1) {
            RunProgress progress(tr("Synchronizing SBL info.."), rows);
            const QString update =
                extended
                    ? QStringLiteral("UPDATE SBL SET ASSOC = ?, LOCN1 = ?, CONTACT = ?, "
                                     "MAILING = ?, EASTCOORD = ?, NORTHCOORD = ? WHERE SBLF = ?")
                    : QStringLiteral("UPDATE SBL SET ASSOC = ?, LOCN1 = ? WHERE SBLF = ?");
            const QString insert =
                extended
                    ? QStringLiteral("INSERT INTO SBL (ASSOC, LOCN1, CONTACT, MAILING, "
                                     "EASTCOORD, NORTHCOORD, SBLF) VALUES (?, ?, ?, ?, ?, ?, ?)")
                    : QStringLiteral("INSERT INTO SBL (ASSOC, LOCN1, SBLF) VALUES (?, ?, ?)");
            // Both prepared once for the whole run.
            db::detail::Statement updateRow(repository.handle(), update);
            db::detail::Statement insertRow(repository.handle(), insert);
            db::detail::Statement roll(
                rollFile.handle(),
                QStringLiteral("SELECT RSBLF, RASSOC, RCONTACT, RLOCN1, RADDR1, RCOORD1, RCOORD2, "
                               "rowid FROM RPS"));
            QStringList last;
            qint64 lastRow = -1;
            while (roll.step()) {
                auto text = [&](int column) { return roll.column(column).toString(); };
                SBLExtendedRow row;
                QStringList read{text(0), text(1), text(2), text(3), text(4), text(5), text(6)};
                row.key = cleanSBL(QString(read[0]));
                row.owner = read[1];
                row.contact = read[2];
                row.location = read[3];
                row.mailing = read[4];
                row.east = read[5];
                row.north = read[6];
                prepareExtended(row);
                QVariantList values{row.owner, row.location};
                if (extended)
                    values << row.contact << row.mailing << leadingNumber(row.east)
                           << leadingNumber(row.north);
                values << row.key;
                // The repository row of the key, or a new one.
                updateRow.bindAll(values);
                updateRow.step();
                updateRow.reset();
                if (sqlite3_changes(repository.handle()) == 0) {
                    insertRow.bindAll(values);
                    insertRow.step();
                    insertRow.reset();
                }
                read[0] = row.key;
                last = std::move(read);
                lastRow = roll.columnInt(7);
                progress.advance();
            }
            // The rest of the last row, read once: key, RSSBL to FLAG, then RASSOC to RCOORD2.
            if (lastRow >= 0) {
                db::detail::Statement rest(
                    rollFile.handle(),
                    QStringLiteral("SELECT RSSBL, RMAP, RPRICE, RNOTES, FLAG FROM RPS WHERE "
                                   "rowid = ?"));
                rest.bind(1, QVariant(lastRow));
                const bool found = rest.step();
                QStringList tail;
                for (int c = 0; c < 5; ++c)
                    tail << (found ? rest.column(c).toString() : QString());
                last = QStringList{last[0]} + tail + last.mid(1);
            }
            // The working boxes hold the last row, as the lookups leave them.
            if (!last.isEmpty()) {
                Text1[1]->setText(last[0]);
                Text1[2]->setText(last[1]);
                Text1[9]->setText(last[2]);
                Text1[10]->setText(last[3]);
                Text1[11]->setText(last[4]);
                Text1[13]->setText(last[5]);
                Text1[3]->setText(last[6]);
                Text1[4]->setText(last[7]);
                Text1[5]->setText(last[8]);
                Text1[6]->setText(last[9]);
                Text1[7]->setText(last[10]);
                Text1[8]->setText(last[11]);
            }
        }
        unit.commit();
    } catch (const db::Error &e) {
        failure = e.description();
    }
    // The data-access form reopens every table on what is stored now.
    ui::Forms::unload<mdb>();
    ui::DoEvents();
    mdb::get();
    if (!failure.isEmpty()) {
        ui::MsgBox(tr("The SBL repository was not synchronized; nothing was changed.") +
                       QStringLiteral("\n") + failure,
                   ui::vbCritical + ui::vbOKOnly, tr(" Synchronize SBL Repository"));
        return;
    }
    if (sblfrm *window = ui::Forms::loaded<sblfrm>()) window->resetdb();
}
