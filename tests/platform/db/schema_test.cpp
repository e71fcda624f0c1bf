// The module tables of the built-in schema as the windows use them: their columns, the keys the
// windows rely on the database to refuse, and values written through a recordset.
#include "dbfixture.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace db;
using namespace dbtest;

// The template databases are made in a new folder, so each table starts empty and the first insert
// has no rival. It runs outside errorOf, because only the repeat of the same statement is meant to
// be refused; both go through one connection, and the second must report errRowRefused.
TEST(Schema, ModuleTablesHaveTheirColumnsAndRefuseTakenKeys) {
    kalvotest::TempFolder tmp;
    ensureTemplateDatabases(tmp.file("wrk"));
    struct Case {
        const char *file;
        const char *table;
        int columns;
        const char *insert; // a key the table refuses a second time; null: none
    } cases[] = {
        {"db2.mdb", "INSPDTL", 34, "INSERT INTO INSPDTL (RECNO) VALUES (7)"},
        {"db3.mdb", "AFFIDAVI", 47, "INSERT INTO AFFIDAVI (FILENO) VALUES ('24-1')"},
        {"db4.mdb", "CERTOCCU", 38, "INSERT INTO CERTOCCU (CERTNO) VALUES ('24-1')"},
        {"db5.mdb", "VIOLDATA", 75, "INSERT INTO VIOLDATA (RECNO) VALUES ('24-1')"},
        {"db6.mdb", "ORDINSP", 23, "INSERT INTO ORDINSP (RECNO, SEQ) VALUES ('24-1', 1)"},
        {"fins.mdb", "FINSP", 75, nullptr},
        {"meeting.mdb", "MEETING", 18, nullptr},
        {"pbfees.mdb", "PBFEES", 24, nullptr},
        {"rps.mdb", "RPS", 13, "INSERT INTO RPS (RSBLF) VALUES ('1-0-0-1-1-0-0-0')"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.file);
        const QString conn = connectionFor(tmp.file(QString("wrk/") + k.file));
        Recordset rs;
        rs.Open(QString("Select * from %1").arg(k.table), conn);
        EXPECT_EQ(rs.Fields().Count(), k.columns);
        // The three tables without an insert have only their columns checked here; the numbering
        // of their rows is covered by the next test.
        if (!k.insert) continue;
        Connection c(conn);
        c.execute(k.insert);
        EXPECT_EQ(errorOf([&] { c.execute(k.insert); }), errRowRefused);
    }
    // Another action of the same incident is a new row.
    Connection(connectionFor(tmp.file("wrk/db6.mdb")))
        .execute("INSERT INTO ORDINSP (RECNO, SEQ) VALUES ('24-1', 2)");
}

// Values are assigned as text, the way a window supplies them, and read back only after Requery or
// through a second recordset, so that the comparison is with what the database holds and not with
// the row being edited.
TEST(Schema, WindowValuesGoInAndDatesCompareWithDates) {
    kalvotest::TempFolder tmp;
    ensureTemplateDatabases(tmp.file("wrk"));

    // An affidavit's comments column is named DESC; a lot such as 12A is kept as typed.
    Recordset affidavits;
    affidavits.Open("Select * from AFFIDAVI order by [AFFIN]",
                    connectionFor(tmp.file("wrk/db3.mdb")));
    affidavits.AddNew();
    affidavits.Fields("FILENO") = "24-137";
    affidavits.Fields("AFFIN") = "137";
    affidavits.Fields("LOT") = "12A";
    // DESC is a reserved word in SQL, so Update has to quote the column name or the statement it
    // sends would fail.
    affidavits.Fields("DESC") = "porch";
    affidavits.Update();
    affidavits.Requery();
    EXPECT_EQ(affidavits.Fields("LOT").text(), "12A");
    EXPECT_EQ(affidavits.Fields("DESC").text(), "porch");
    EXPECT_EQ(affidavits.Fields("AFFIN").text(), "137");

    // The next-inspection report selects by date; a date goes into INSPDATE and comes back one.
    Recordset inspections;
    const QString inspConn = connectionFor(tmp.file("wrk/db2.mdb"));
    inspections.Open("Select * from INSPDTL", inspConn);
    inspections.AddNew();
    inspections.Fields("RECNO") = "101";
    // The text is month first: 5 March. Read day first it would be 3 May, outside the range asked
    // for below, and RecordCount would be 0.
    inspections.Fields("INSPDATE") = "03/05/2024";
    inspections.Update();
    Recordset next;
    // Both bounds are exclusive, so of the days from 4 to 6 March only the 5th can match.
    next.Open("Select * from INSPDTL where [INSPDATE] > #03/04/2024# and [INSPDATE] < "
              "#03/06/2024# order by [INSPDATE]",
              inspConn);
    ASSERT_EQ(next.RecordCount(), 1);
    EXPECT_EQ(next.Fields("INSPDATE").Value().toDateTime().date(), QDate(2024, 3, 5));

    // The scheduler's and the fee window's rows are numbered by the database.
    for (const auto &[file, table, column, text] :
         {std::tuple{"wrk/meeting.mdb", "MEETING", "RECNO", "MNAME"},
          std::tuple{"wrk/pbfees.mdb", "PBFEES", "SEQ", "PBFCASE"},
          std::tuple{"wrk/fins.mdb", "FINSP", "FISEQ", "FCERT"}}) {
        SCOPED_TRACE(table);
        Recordset rs;
        rs.Open(QString("Select * from %1").arg(table), connectionFor(tmp.file(file)));
        // Only a text column is filled in and the numbered column is left alone. In an empty table
        // the two rows get 1 and 2, so the last one must read "2".
        for (int i = 0; i < 2; ++i) {
            rs.AddNew();
            rs.Fields(text) = "x";
            rs.Update();
        }
        rs.Requery();
        rs.MoveLast();
        EXPECT_EQ(rs.Fields(column).text(), "2");
    }
}

// Both files exist beforehand but do not fit the schema: one lacks INSPDTL altogether, the other
// has BLDGPERM with a single column. Being present is therefore not enough for a template to be
// kept.
TEST(Schema, TemplateMadeBeforeItsTableExistedIsMadeAgain) {
    kalvotest::TempFolder tmp;
    createDatabase(tmp.file("wrk/db2.mdb"), "-- no table yet");
    createDatabase(tmp.file("wrk/db1.mdb"), "CREATE TABLE BLDGPERM (PERMIT VARCHAR(20));");
    const QStringList made = ensureTemplateDatabases(tmp.file("wrk"));
    EXPECT_TRUE(made.contains("db2.mdb"));
    EXPECT_TRUE(made.contains("db1.mdb")) << "a template whose columns differ is made again";
    Recordset rs;
    rs.Open("Select * from INSPDTL", connectionFor(tmp.file("wrk/db2.mdb")));
    EXPECT_EQ(rs.Fields().Count(), 34);
    // The recordset and the connections to the file are closed first, so that nothing from the
    // check above still holds db2.mdb when the templates are examined again.
    rs.Close();
    closeConnectionsTo(tmp.file("wrk/db2.mdb"));
    EXPECT_TRUE(ensureTemplateDatabases(tmp.file("wrk")).isEmpty()) << "templates as made stay";
}

// The column names and their number stay as in the schema and only one type differs, so a
// comparison of names or counts alone would keep this file.
TEST(Schema, TemplateWithARetypedColumnIsMadeAgain) {
    kalvotest::TempFolder tmp;
    QString fees = schemaText("pbfees.mdb");
    // QString::replace does nothing when the text is not found. If the schema's wording changes,
    // the file is made to match the schema and the contains check below fails, which shows that
    // this line needs updating.
    fees.replace("PBFPAIDMM INTEGER", "PBFPAIDMM VARCHAR(4)");
    createDatabase(tmp.file("wrk/pbfees.mdb"), fees);
    EXPECT_TRUE(ensureTemplateDatabases(tmp.file("wrk")).contains("pbfees.mdb"));
    Recordset rs;
    rs.Open("Select * from PBFEES", connectionFor(tmp.file("wrk/pbfees.mdb")));
    EXPECT_EQ(rs.Fields("PBFPAIDMM").Type(), adInteger);
}

} // namespace
