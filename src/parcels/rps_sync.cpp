// The repository synchronisation from the tax roll.
#include "core/globals.h"
#include "core/rights.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "parcels/rowbinder.h"
#include "parcels/rps.h"
#include "parcels/runwait.h"
#include "parcels/sblfrm.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/sqlite.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QLineEdit>
#include <cmath>

namespace {

// The text of a column of the current row (Null as empty text).
QString text(sqlite3_stmt *row, int column) {
    // The text is asked for before its byte count, since SQLite may convert the value to UTF-8 on
    // the first call and the count must be that of the converted form. A Null gives a null pointer
    // and a count of 0. The string is copied at once, because SQLite's buffer lasts only until the
    // statement moves on.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(row, column));
}

} // namespace

// Works on the caller's connection inside its open transaction, so the deletions are undone with
// the rest of a failed run. The dashes are counted as the length lost by removing them:
// 1-2-3-4-5-6-7-8 has 15 characters, 8 without dashes, so 7 and it stays; a ninth part makes 8 and
// the row goes. A Null key counts as no dashes and stays.
void rps::checkSBLdb(db::Connection &repository) {
    const long rows = repository.scalar(QStringLiteral("SELECT COUNT(*) FROM SBL")).toLongLong();
    if (rows < 1) return;
    RunWait progress(tr("Verifying SBL database.."));
    // A key of more than eight parts is no parcel key.
    repository.execute(QStringLiteral("DELETE FROM SBL WHERE length(ifnull(SBLF, '')) - "
                                      "length(replace(ifnull(SBLF, ''), '-', '')) > 7"));
    progress.setProgress(4360);
    progress.yield();
}

// Errors and a cancel are only noted while the databases are open; the messages come after the
// transaction has ended and the data-access form has been loaded again.
void rps::syncSBL() {
    if (!mayChangeDatabases()) return;
    mdb::get().resetsbl(); // the layout decides the columns written
    const bool extended = gSBLVersion > 13;
    QString failure;
    bool cancelled = false;
    try {
        db::Connection repository(jetConnStr(gDataPath + QStringLiteral("/sbl.mdb")));
        // Declared after its connection and so destroyed before it; leaving the block by an
        // exception skips the commit, and the run is undone.
        db::Transaction unit(repository);
        checkSBLdb(repository);
        // The tax roll read straight through, in its table order.
        db::Connection rollFile(data2.ConnectionString());
        const long rows = rollFile.scalar(QStringLiteral("SELECT COUNT(*) FROM RPS")).toLongLong();
        if (rows >= 1) {
            RunWait progress(tr("Synchronizing SBL info.."));
            // The bar runs to 4360 whatever the size of the roll: 1000 rows advance it 4.36 each,
            // a single row takes it all at once.
            const double step = rows >= 2 ? 4360.0 / double(rows) : 4360.0;
            double bar = 0;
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
            // Both prepared once for the whole run, their values bound afresh for each row.
            db::detail::Statement updateRow(repository.handle(), update);
            db::detail::Statement insertRow(repository.handle(), insert);
            db::detail::Statement roll(
                rollFile.handle(),
                QStringLiteral("SELECT RSBLF, RASSOC, RCONTACT, RLOCN1, RADDR1, RCOORD1, RCOORD2, "
                               "rowid FROM RPS"));
            RowBinder updateValues(updateRow.get()), insertValues(insertRow.get());
            // One binder serves both statements because their parameters stand in the same order
            // with the key last: parameter 7 in the extended layout, 3 in the older one. A column
            // added to one SQL text must be added at the same place in the other and here.
            const auto write = [&](db::detail::Statement &statement, RowBinder &values,
                                   const SBLExtendedRow &row) {
                int column = 0;
                values.text(++column, row.owner);
                values.text(++column, row.location);
                if (extended) {
                    values.text(++column, row.contact);
                    values.text(++column, row.mailing);
                    values.number(++column, leadingNumber(row.east));
                    values.number(++column, leadingNumber(row.north));
                }
                values.text(++column, row.key);
                statement.step();
                // SQLite refuses new values on a statement that has been stepped and not reset, so
                // without this the next row could not be bound.
                sqlite3_reset(statement.get());
            };
            SBLExtendedRow row;
            // Stays -1 when no row is read, and then the working boxes are left alone.
            qint64 lastRow = -1;
            while (roll.step()) {
                sqlite3_stmt *read = roll.get();
                row.key = cleanSBL(text(read, 0));
                row.owner = text(read, 1);
                row.contact = text(read, 2);
                row.location = text(read, 3);
                row.mailing = text(read, 4);
                row.east = text(read, 5);
                row.north = text(read, 6);
                lastRow = roll.columnInt(7);
                // Done before either write, so the UPDATE looks for exactly the key that the
                // INSERT would store.
                prepareExtended(row);
                // The repository row of the key, or a new one.
                write(updateRow, updateValues, row);
                // SQLite counts a matched row as changed even when its values stay the same, so 0
                // means that no row holds the key. The count belongs to the latest write on this
                // connection and must be read before another one. Two roll rows with the same
                // prepared key end in one repository row, with the values of the later.
                if (sqlite3_changes(repository.handle()) == 0) write(insertRow, insertValues, row);
                bar += step;
                if (progress.due()) {
                    progress.setProgress(std::floor(bar));
                    progress.yield();
                }
            }
            progress.setProgress(std::floor(bar));
            progress.yield();
            // The last row as the working boxes take it: its key as written, then RSSBL to FLAG
            // and RASSOC to RCOORD2 as stored.
            QStringList last;
            if (lastRow >= 0) {
                // The loop reads just the columns the repository needs; the rest is fetched once,
                // for the last row, by its rowid.
                db::detail::Statement rest(
                    rollFile.handle(),
                    QStringLiteral("SELECT RSSBL, RMAP, RPRICE, RNOTES, FLAG, RASSOC, RCONTACT, "
                                   "RLOCN1, RADDR1, RCOORD1, RCOORD2 FROM RPS WHERE rowid = ?"));
                rest.bind(1, QVariant(lastRow));
                const bool found = rest.step();
                last << row.key;
                // Eleven entries are added even when the row is not found, so the indexes up to
                // last[11] below are valid.
                for (int c = 0; c < 11; ++c)
                    last << (found ? text(rest.get(), c) : QString());
            }
            // The working boxes hold the last row, as the lookups leave them.
            if (!last.isEmpty()) {
                // The list follows the SELECT, not the box numbers: RMAP to FLAG are last[2] to
                // last[5] and go to boxes 9, 10, 11 and 13, while RASSOC to RCOORD2 are last[6] to
                // last[11] and go to boxes 3 to 8.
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
        // Stands outside the test for an empty roll, so the deletions of checkSBLdb are kept even
        // when there is nothing to copy.
        unit.commit();
    } catch (const db::Error &e) {
        failure = e.description();
    } catch (const RunCancelled &) {
        cancelled = true;
    }
    // The data-access form reopens every table on what is stored now.
    ui::Forms::unload<mdb>();
    // Pending events run between the unloading and the new load; this happens after success, error
    // and cancel alike.
    ui::DoEvents();
    mdb::get();
    if (!failure.isEmpty()) {
        ui::MsgBox(tr("The SBL repository was not synchronized; nothing was changed.") +
                       QStringLiteral("\n") + failure,
                   ui::vbCritical + ui::vbOKOnly, tr(" Synchronize SBL Repository"));
        return;
    }
    if (cancelled) {
        ui::MsgBox(tr("The synchronization was cancelled; the SBL repository is as it was."),
                   ui::vbInformation + ui::vbOKOnly, tr(" Synchronize SBL Repository"));
        return;
    }
    if (sblfrm *window = ui::Forms::loaded<sblfrm>()) window->resetdb();
}
