// The columns a report finds once answer as the row readers that search by name each time.
#include "core/globals.h"
#include "permits/permitreportrows.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

using namespace permitreports;

TEST(ReportColumns, AnswerAsTheReadersByName) {
    kalvotest::TempFolder folder;
    const QString file = folder.file("p.mdb");
    db::createDatabase(file, "CREATE TABLE P (PERMIT TEXT, SEC TEXT, BLK DOUBLE, LOT TEXT, "
                             "FILEMONTH DOUBLE, FILEDATE DOUBLE, FILEYEAR DOUBLE);"
                             "CREATE TABLE Q (LOT TEXT, PERMIT TEXT, FILEYEAR TEXT);");
    db::Connection insert(file);
    insert.execute("INSERT INTO P VALUES ('12-1', ' 7', 3, '45', 3, 5, 2012)");
    insert.execute("INSERT INTO P VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    insert.execute("INSERT INTO Q VALUES ('9', 'Q-1', '99')");
    db::Recordset p, q;
    p.Open("Select * from P", jetConnStr(file));
    q.Open("Select * from Q", jetConnStr(file));
    ReportColumns columns;
    // Each recordset in turn through the same columns: a column found in one is looked for
    // again in the other, a column neither has reads "".
    for (db::Recordset *rs : {&p, &q, &p}) {
        for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
            for (const char *column : {"PERMIT", "LOT", "BLK", "NOSUCH", "FILEYEAR"})
                EXPECT_EQ(columns.field(*rs, column), field(*rs, column)) << column;
            EXPECT_EQ(columns.printKey(*rs), printKey(*rs));
            EXPECT_EQ(columns.filingDate(*rs), filingDate(*rs));
        }
    }
    p.MoveFirst();
    EXPECT_EQ(columns.printKey(p), printKey(p));
    EXPECT_EQ(columns.filingDate(p), "03/05/2012");
}

} // namespace
