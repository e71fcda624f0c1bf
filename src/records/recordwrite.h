#pragma once
// Storing the rows of a record window: a write that fails is told to the user and leaves
// nothing pending, so no later move stores half a row; the change-log line of a field computer
// is written only once the row is stored; voiding and restoring write the status column alone.
#include "platform/db/error.h"

#include <QString>
#include <functional>
#include <optional>

namespace db {
class Recordset;
}

namespace records {

struct ModuleSpec;

// Fills a new row (append) or the current one and stores it. On failure the pending row is
// dropped and the error handed back; nothing is shown.
std::optional<db::Error> storeRow(db::Recordset &rs, bool append,
                                  const std::function<void()> &fill);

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
