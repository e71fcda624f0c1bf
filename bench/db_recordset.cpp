// Times the recordset on a 100,000-row BLDGPERM against the same work done by the sqlite3
// command-line shell on the same file, and reports the memory the program kept.
//   db_recordset [rows] [adds]     (defaults 100000 and 10000)
#include "benchutil.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <functional>

using bench::shellMs;
using bench::statusKb;
using bench::timeMs;

namespace {

void report(const char *what, double ours, double shell) {
    std::printf("%-34s %10.1f ms   sqlite3 shell %10.1f ms   ratio %6.2f\n", what, ours, shell,
                shell > 0 ? ours / shell : 0.0);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int adds = argc > 2 ? std::atoi(argv[2]) : 10000;
    QTemporaryDir dir;
    const QString file = dir.filePath("db1.mdb");
    db::createDatabase(file, db::schemaText("db1.mdb"));
    const QString cs = db::Connection::connectionStringFor(file);
    {
        db::Connection c(cs);
        db::Transaction t(c);
        for (int i = 0; i < rows; ++i) {
            const QString permit = QString("%1-%2").arg(10 + i % 15).arg(100000 + i);
            c.execute("INSERT INTO BLDGPERM (PERMIT, SEC, BLK, LOT, OWNNAME1, OWNADDR1, LOCN1, "
                      "FILEFEE, APPXCOST, VD3, NOTES, BLDGPERMYY, BLDGPRM) VALUES "
                      "(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                      {permit, QString::number(i % 90), QString::number(i % 40),
                       QString::number(i % 25), QString("OWNER NUMBER %1").arg(i),
                       QString("%1 MAIN STREET, ASHVILLE NY 12345").arg(i),
                       QString("%1 ELM ROAD").arg(i), 50.0 + i % 300, 1000.0 * (i % 97),
                       QString("20%1-%2-%3")
                           .arg(10 + i % 15)
                           .arg(1 + i % 12, 2, 10, QChar('0'))
                           .arg(1 + i % 28, 2, 10, QChar('0')),
                       QString("Notes of permit %1: new deck, railings and stairs.").arg(i),
                       10 + i % 15, 100000 + i});
        }
        t.commit();
    }
    db::closeConnectionsTo(file);
    std::printf("BLDGPERM with %d rows; %d adds\n", rows, adds);
    const long rssBefore = statusKb("VmRSS:");

    const QString sql = "Select * from BLDGPERM order by PERMIT";
    db::Recordset rs;
    const double open = timeMs([&] { rs.Open(sql, cs); });
    const long rssOpen = statusKb("VmRSS:");
    report("open (order by PERMIT)", open, shellMs(file, sql.toUtf8() + ";\n"));

    const double last = timeMs([&] {
        rs.MoveLast();
        (void)rs.Fields("PERMIT").text();
    });
    report("MoveLast", last,
           shellMs(file, "SELECT * FROM BLDGPERM ORDER BY PERMIT DESC LIMIT 1;\n"));
    const QString lastPermit = rs.Fields("PERMIT").text();

    rs.MoveFirst();
    const QString criteria = "PERMIT = '" + lastPermit + "'";
    const double find = timeMs([&] { rs.Find(criteria); });
    if (rs.isEOF() || rs.Fields("PERMIT").text() != lastPermit)
        std::printf("Find did not reach the last row\n");
    report("Find of the last row", find,
           shellMs(file, "SELECT * FROM BLDGPERM WHERE " + criteria.toUtf8() + ";\n"));

    QByteArray inserts;
    const double ours = timeMs([&] {
        for (int i = 0; i < adds; ++i) {
            rs.AddNew();
            rs.Fields("PERMIT") = QString("99-%1").arg(i);
            rs.Fields("OWNNAME1") = "NEW OWNER";
            rs.Fields("FILEFEE") = "125.50";
            rs.Update();
        }
    });
    for (int i = 0; i < adds; ++i)
        inserts += QString("INSERT INTO BLDGPERM (PERMIT, OWNNAME1, FILEFEE) VALUES "
                           "('98-%1', 'NEW OWNER', 125.5);\n")
                       .arg(i)
                       .toUtf8();
    report("AddNew/Update (each its own write)", ours, shellMs(file, inserts));

    std::printf("memory: rss before open %ld kB, after open %ld kB (+%ld kB); peak %ld kB\n",
                rssBefore, rssOpen, rssOpen - rssBefore, statusKb("VmHWM:"));
    std::printf("records now %ld\n", rs.RecordCount());
    return 0;
}
