// The Jet-SQL translator on any text: it never crashes or hangs, it refuses a faulty text only
// with 3604, and SQLite either prepares what it gives or refuses it as a faulty search (3604)
// or an unknown name (3639). What prepares is run for a while on a small table, so the Jet
// functions registered with SQLite see the values too.
#include "fuzzsupport.h"

#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/sqlite.h"

#include <sqlite3.h>

namespace {

sqlite3 *database = nullptr;

int stopLongRuns(void *counter) {
    return ++*static_cast<int *>(counter) > 200; // about 200 000 steps of the engine
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::start();
    sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Nothing outside the memory database: no attached files, no long values.
    sqlite3_limit(database, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(database, SQLITE_LIMIT_LENGTH, 1 << 20);
    db::JetSql::registerFunctions(database);
    sqlite3_exec(
        database,
        "CREATE TABLE BLDGPERM (PERMIT TEXT COLLATE NOCASE, OWNER TEXT COLLATE NOCASE, "
        "VD3 TEXT, VD4 TEXT, FEE REAL, CLOSED INTEGER, VOID INTEGER, VIOLOPEN TEXT, "
        "A TEXT, B TEXT, D TEXT);"
        "CREATE TABLE SBL (SBLF TEXT COLLATE NOCASE, SEC TEXT, BLK TEXT, LOT TEXT);"
        "INSERT INTO BLDGPERM VALUES ('24-1', 'Smith', '2024-03-05', '2024-03-05 14:30:00', "
        "125.5, -1, 0, 'O', 'abc', '12', '3/5/2024');"
        "INSERT INTO BLDGPERM VALUES ('24-2', NULL, '2024-13-45', 'x', NULL, 0, -1, NULL, "
        "'', NULL, '(12.50)');"
        "INSERT INTO SBL VALUES ('12-0-0-3-45-0-0-0', '12', '3', '45');",
        nullptr, nullptr, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString jet = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString sql;
    try {
        sql = db::JetSql::translate(jet);
    } catch (const db::Error &e) {
        fuzz::check(e.number() == db::errSyntax, "the translator refuses with another number",
                    QString::number(e.number()) + " " + e.description());
        return 0;
    }
    try {
        db::detail::Statement statement(database, sql);
        if (!sqlite3_stmt_readonly(statement.get())) return 0;
        int counter = 0;
        sqlite3_progress_handler(database, 1000, stopLongRuns, &counter);
        try {
            for (int row = 0; row < 100 && statement.step(); ++row)
                for (int c = 0; c < statement.columnCount(); ++c)
                    statement.column(c);
        } catch (const db::Error &) {
            // A value that a function refuses, or the run stopped: an error of the search.
        }
        sqlite3_progress_handler(database, 0, nullptr, nullptr);
    } catch (const db::Error &e) {
        fuzz::check(e.number() == db::errSyntax || e.number() == db::errBadName,
                    "SQLite refuses the translation with another number",
                    QString::number(e.number()) + " " + e.description() + "\n" + sql);
    }
    return 0;
}
