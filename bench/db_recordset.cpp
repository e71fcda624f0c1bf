// Times the recordset on BLDGPERM against the sqlite3 shell doing the same work on the same file:
// opening (the shell selects the row ids in the same order), reading every field of every row,
// 1,000 Finds of a permit, and 1,000 AddNew/Update in one transaction.
//   db_recordset [rows]     (without: 10,000, 100,000 and 1,000,000 rows)
#include "benchutil.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using bench::report;
using bench::reportReference;
using bench::shellTimerMs;
using bench::timeMs;

namespace {

constexpr int kFinds = 1000, kAdds = 1000;

QString permitOf(long i) {
    return QString("%1-%2").arg(10 + i % 15).arg(100000 + i);
}

int run(int rows) {
    QTemporaryDir dir;
    const QString file = dir.filePath("db1.mdb");
    db::createDatabase(file, db::schemaText("db1.mdb"));
    const QString cs = db::Connection::connectionStringFor(file);
    db::Connection(cs).execute(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO BLDGPERM (PERMIT, SEC, BLK, LOT, OWNNAME1, OWNADDR1, LOCN1, FILEFEE, "
        "APPXCOST, VD3, NOTES, BLDGPERMYY, BLDGPRM) SELECT (10 + i % 15) || '-' || (100000 + i), "
        "i % 90, i % 40, i % 25, 'OWNER NUMBER ' || i, i || ' MAIN STREET, ASHVILLE NY 12345', "
        "i || ' ELM ROAD', 50.0 + i % 300, 1000.0 * (i % 97), printf('20%02d-%02d-%02d', 10 + i "
        "% 15, 1 + i % 12, 1 + i % 28), 'Notes of permit ' || i || ': new deck and stairs.', "
        "10 + i % 15, 100000 + i FROM n",
        {rows - 1});
    db::closeConnectionsTo(file);
    std::printf("BLDGPERM with %d rows\n", rows);

    const QString sql = "Select * from BLDGPERM order by PERMIT";
    db::Recordset rs;
    report("open (order by PERMIT)", timeMs([&] { rs.Open(sql, cs); }),
           shellTimerMs(file, "SELECT rowid FROM BLDGPERM ORDER BY PERMIT;\n"));

    long values = 0;
    const double read = timeMs([&] {
        const int columns = rs.Fields().Count();
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
            for (int c = 0; c < columns; ++c)
                values += rs.Fields(c).Value().isValid() ? 1 : 0;
    });
    report("every field of every row", read,
           shellTimerMs(file, "SELECT * FROM BLDGPERM ORDER BY PERMIT;\n"));

    // Each Find is a statement of its own, and so is each of the shell's lookups.
    QByteArray lookups, keys;
    QStringList permits;
    for (int k = 0; k < kFinds; ++k) {
        permits << permitOf(long(qint64(k) * rows / kFinds + rows / (2 * kFinds)));
        lookups += "SELECT * FROM BLDGPERM WHERE PERMIT = '" + permits.back().toUtf8() + "';\n";
        keys += (k ? ",('" : "('") + permits.back().toUtf8() + "')";
    }
    int found = 0;
    const double finds = timeMs([&] {
        for (const QString &permit : permits) {
            rs.MoveFirst();
            rs.Find("PERMIT = '" + permit + "'");
            found += !rs.isEOF() && rs.Fields("PERMIT").text() == permit ? 1 : 0;
        }
    });
    if (found != kFinds) std::printf("  only %d of %d permits found\n", found, kFinds);
    report("1,000 Finds of a permit", finds, shellTimerMs(file, lookups));
    // For reference: all permits by one statement, in one read. That is other work than a Find
    // per permit, each its own statement and its own read as in the program (and in the
    // shell's script above), so it is no anchor for a ratio.
    reportReference("  all of them by one joined statement",
                    shellTimerMs(file, "SELECT b.* FROM (VALUES " + keys +
                                           ") AS k JOIN BLDGPERM b ON b.PERMIT = k.column1;\n"));

    // Both sides in one transaction, so neither waits on the disk per row.
    db::Connection connection(cs);
    const double adds = timeMs([&] {
        db::Transaction t(connection);
        for (int i = 0; i < kAdds; ++i) {
            rs.AddNew();
            rs.Fields("PERMIT") = QString("99-%1").arg(i);
            rs.Fields("OWNNAME1") = "NEW OWNER";
            rs.Fields("FILEFEE") = "125.50";
            rs.Update();
        }
        t.commit();
    });
    QByteArray inserts = "BEGIN;\n";
    for (int i = 0; i < kAdds; ++i)
        inserts += QString("INSERT INTO BLDGPERM (PERMIT, OWNNAME1, FILEFEE) VALUES "
                           "('98-%1', 'NEW OWNER', 125.5);\n")
                       .arg(i)
                       .toUtf8();
    report("1,000 AddNew/Update, one transaction", adds, shellTimerMs(file, inserts + "COMMIT;\n"));
    bench::reportPeakMemory();
    return values > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    return bench::runSizes(argc, argv, run);
}
