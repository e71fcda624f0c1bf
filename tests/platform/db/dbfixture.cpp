/*
 * Builds small permit databases for the tests and turns a thrown db::Error into a number that a
 * test can compare.
 */
#include "dbfixture.h"

#include "platform/db/error.h"
#include "platform/db/recordset.h"

namespace dbtest {

QString connectionFor(const QString &path) {
    return db::Connection::connectionStringFor(path);
}

int errorOf(const std::function<void()> &work) {
    try {
        // Only db::Error is turned into a number; any other exception passes on to the test.
        work();
    } catch (const db::Error &e) {
        return e.number();
    }
    return 0;
}

QString makePermits(const kalvotest::TempFolder &tmp, const QStringList &rows,
                    const QString &name) {
    const QString path = tmp.file(name);
    db::createDatabase(path, "CREATE TABLE PERMITS (PERMIT VARCHAR(20) COLLATE NOCASE, "
                             "OWNER VARCHAR(40) COLLATE NOCASE, FEE DOUBLE, FILED DATETIME, "
                             "CLOSED BIT, NOTES LONGTEXT COLLATE NOCASE);"
                             "CREATE UNIQUE INDEX PERMITS_PERMIT ON PERMITS (PERMIT);");
    db::Connection c(connectionFor(path));
    for (const QString &row : rows) {
        const QStringList p = row.split('|');
        QVariantList values;
        // Missing and empty parts both become Null: "2|B||" and "2|B" each store permit 2 and
        // owner B without fee or date. Parts after the fourth are ignored.
        for (int i = 0; i < 4; ++i)
            values << (i < p.size() && !p[i].isEmpty() ? QVariant(p[i]) : QVariant());
        c.execute("INSERT INTO PERMITS (PERMIT, OWNER, FEE, FILED) VALUES (?, ?, ?, ?)", values);
    }
    return path;
}

} // namespace dbtest
