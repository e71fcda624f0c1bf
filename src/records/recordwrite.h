#pragma once
// Storing the rows of a record window: a write that fails is told to the user and leaves
// nothing pending, so no later move stores half a row; the change-log line of a field computer
// is written only once the row is stored; voiding and restoring write the status column alone.
#include "platform/db/error.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace records {

struct ModuleSpec;

// Puts a value into a column of the pending or current row: text is cut to a text column's width
// (a locator or a lookup may hand over more than the column holds); other values go in as they
// are, converted by the column (db::Error when it cannot take them).
void putCut(db::Recordset &rs, const char *column, const QVariant &value);

// Fills a new row (append) or the current one and stores it. On failure the pending row is
// dropped and the error handed back; nothing is shown.
std::optional<db::Error> storeRow(db::Recordset &rs, bool append,
                                  const std::function<void()> &fill);

// A database file whose rows a record keeps in step (the parcel repository, its history), and
// the name its tables take in the unit ("sbl" gives "sbl.SBL").
struct InStepFile {
    QString name;
    QString path;
};

// One save, one unit: the row (appended or the current one, filled by fill) and the rows that
// inStep writes in the files in step, through the record's own connection with those files
// attached, are stored in one transaction, so all of them are stored or none. On any failure
// everything is rolled back, the pending row dropped and the error handed back; nothing is
// shown. Counters and the change log are for the caller to move once this returns no error.
std::optional<db::Error> storeRowInUnit(db::Recordset &rs, bool append,
                                        const std::function<void()> &fill,
                                        const QList<InStepFile> &files,
                                        const std::function<void(db::Connection &)> &inStep);

// Test seam: runs inside every unit after the rows in step are written and before the record's
// own row; a test throws from it to stand for a failure there. Empty by default.
void setUnitFaultForTests(std::function<void()> fault);

// Tells the user that the record was not saved, with the database's reason.
void reportFailedWrite(const db::Error &error);

// The change-log line of a stored record (a field computer only): the module's number, its key
// column and the key.
void logStored(const ModuleSpec &spec, const QString &key);

// Voids or restores the current row (the module's voided or valid value, "V" or "" in most) through
// its status column alone, then logs it. False when the row could not be written (told to the user;
// nothing stays pending).
bool setVoided(db::Recordset &rs, const ModuleSpec &spec, bool voided);

} // namespace records
