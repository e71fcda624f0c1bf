// The columns a report finds once answer as the row readers that search by name each time.
#include "core/globals.h"
#include "core/texthelpers.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "records/reportcolumns.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

using namespace records;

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

TEST(ReportColumns, FilingDateOfItsPartsAsTheGeneralReading) {
    // Plain digits take the direct way; every other shape the general one: each as FormatDate
    // reads the parts joined, the year cut to its last two characters.
    const struct {
        const char *month, *day, *year;
    } cases[] = {
        {"3", "5", "12"},  {"03", "05", "2012"}, {"12", "31", "99"}, {"1", "1", "0"},
        {"0", "0", "00"},  {"99", "99", "7"},    {"3", "5", ""},     {"", "5", "12"},
        {"3", "", "12"},   {"3 ", "5", "12"},    {" 3", "5", "12"},  {"3", "5", "2012.5"},
        {"123", "5", "12"}, {"3", "5", "1a"},    {"3.5", "5", "12"}, {"\u0663", "5", "12"},
        {"3", "5", "-1"},
    };
    for (const auto &c : cases) {
        const QString month = QString::fromUtf8(c.month), day = QString::fromUtf8(c.day),
                      year = QString::fromUtf8(c.year);
        EXPECT_EQ(filingDate(month, day, year),
                  FormatDate(month + u'/' + day + u'/' + (year.size() > 2 ? year.right(2) : year)))
            << c.month << " " << c.day << " " << c.year;
    }
}

TEST(ReportColumns, PrintKeysOfEveryShapeAsTheReaderByName) {
    kalvotest::TempFolder folder;
    const QString file = folder.file("k.mdb");
    db::createDatabase(file, "CREATE TABLE K (SEC TEXT, SUD TEXT, SECA TEXT, BLK TEXT, LOT TEXT, "
                             "LOD TEXT, SUB TEXT, SED TEXT, EXPIRES DATETIME);");
    db::Connection insert(file);
    const QStringList rows[] = {
        {"12", "", "", "3", "45", "", "", ""},           // plain
        {"12", "1", "a", "3", "45", "2", "7", "9"},      // every part, a small letter
        {"12", "0", "0", "3", "45", "0", "0", "0"},      // zeros
        {"", "", "", "", "", "", "", ""},                // nothing
        {"1234567", "", "", "3", "45", "", "", ""},      // a part too long
        {"12", "", "", "3.5", "45/2", "", "", ""},       // dots and slashes
        {"12", "", "", "3-4", "45", "", "", ""},         // a dash inside a part
        {" 12", " 1 ", "", "3", "45 ", "", "", "0-0"},   // blanks, a two-part rest
        {"12", "", "", "3", "45", "", "", "LONGERPART"}, // a long rest
        {"\u00c912", "", "", "3", "45", "", "", ""},     // beyond ASCII
    };
    for (const QStringList &r : rows) {
        QVariantList values;
        for (const QString &part : r)
            values << part;
        insert.execute("INSERT INTO K (SEC, SUD, SECA, BLK, LOT, LOD, SUB, SED) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?)",
                       values);
    }
    insert.execute("INSERT INTO K (SEC, BLK, LOT, EXPIRES) VALUES (NULL, NULL, NULL, NULL)");
    insert.execute("UPDATE K SET EXPIRES = '2013-03-05' WHERE rowid = 1");
    db::Recordset k;
    k.Open("Select * from K", jetConnStr(file));
    ReportColumns columns;
    int row = 0;
    for (k.MoveFirst(); !k.isEOF(); k.MoveNext(), ++row) {
        EXPECT_EQ(columns.printKey(k), printKey(k)) << "row " << row;
        EXPECT_EQ(columns.date(k, "EXPIRES"), dateField(k, "EXPIRES")) << "row " << row;
    }
    k.MoveFirst();
    EXPECT_EQ(columns.printKey(k), "12-3-45");
    EXPECT_EQ(columns.date(k, "EXPIRES"), "03/05/2013");
    k.MoveNext();
    EXPECT_EQ(columns.printKey(k), "12.1-A-3-45.2.7.9");
}

} // namespace
