#pragma once
// A tiny permit database in a temporary folder, for the database layer's tests.
#include "platform/db/connection.h"
#include "support/tempfolder.h"

#include <QString>
#include <functional>

namespace dbtest {

// A PERMITS table (unique PERMIT, text, number, date and yes/no columns) with the rows
// given as "permit|owner|fee|filed" ("" for Null), in the order given.
QString makePermits(const kalvotest::TempFolder &tmp, const QStringList &rows,
                    const QString &name = "db1.mdb");
QString connectionFor(const QString &path);
// The number of the db::Error the work throws; 0 when it throws none.
int errorOf(const std::function<void()> &work);

} // namespace dbtest
