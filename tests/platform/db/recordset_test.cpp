// Cursor rules, edits and searches of the recordset.
#include "dbfixture.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/values.h"

#include <QFile>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

using dbtest::errorOf;

struct RecordsetTest : ::testing::Test {
    kalvotest::TempFolder tmp;
    QString path = dbtest::makePermits(
        tmp, {"24-1|SMITH|10|2024-01-05", "24-2|jones||", "24-3|BROWN|30.5|2024-03-01 10:30:00"});
    Recordset rs;
    void open(const QString &sql = "Select * from PERMITS order by PERMIT") {
        rs.Open(sql, dbtest::connectionFor(path));
    }
    QString permit() { return rs.Fields("PERMIT").text(); }
    void addPermit(const QString &number) {
        rs.AddNew();
        rs.Fields("PERMIT") = number;
        rs.Update();
    }
    // The position (from 1) of the first row that meets criteria, or -1.
    long findFirst(const QString &criteria) {
        rs.MoveFirst();
        rs.Find(criteria);
        return rs.isEOF() ? -1L : rs.AbsolutePosition();
    }
};

TEST_F(RecordsetTest, OpensOnFirstRowWithCountKnown) {
    open();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.isBOF());
    EXPECT_FALSE(rs.isEOF());
    EXPECT_EQ(permit(), "24-1");
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs.Fields().Count(), 6);
}

TEST_F(RecordsetTest, BofAndEofFollowTheOldRules) {
    open();
    rs.MovePrevious();
    EXPECT_TRUE(rs.isBOF());
    EXPECT_EQ(rs.AbsolutePosition(), adPosBOF);
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), errNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { (void)rs.Fields("PERMIT").Value(); }), errNoCurrentRecord);
    rs.MoveNext();
    EXPECT_EQ(permit(), "24-1");
    rs.MoveLast();
    EXPECT_EQ(permit(), "24-3");
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    EXPECT_EQ(rs.AbsolutePosition(), adPosEOF);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), errNoCurrentRecord);
    rs.Move(-2);
    EXPECT_EQ(permit(), "24-2");
}

TEST_F(RecordsetTest, EmptySetIsBofAndEofAndRefusesMoveLast) {
    open("Select * from PERMITS where PERMIT = 'none'");
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.isBOF());
    EXPECT_TRUE(rs.isEOF());
    EXPECT_EQ(errorOf([&] { rs.MoveLast(); }), errNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), errNoCurrentRecord);
}

TEST_F(RecordsetTest, FieldsKeepNullApartFromEmptyAndKnowTheirTypes) {
    open();
    rs.MoveNext(); // 24-2: no fee, no date
    EXPECT_TRUE(rs.Fields("FEE").isNull());
    EXPECT_EQ(rs.Fields("FEE").text(), "");
    EXPECT_EQ(rs.Fields("fee").Type(), adDouble);
    EXPECT_EQ(rs.Fields("FILED").Type(), adDate);
    EXPECT_EQ(rs.Fields("OWNER").Type(), adVarWChar);
    EXPECT_EQ(rs.Fields("OWNER").DefinedSize(), 40);
    EXPECT_EQ(rs.Fields("NOTES").Type(), adLongVarWChar);
    EXPECT_EQ(rs.Fields("CLOSED").Type(), adBoolean);
    rs.Fields("OWNER") = "";
    rs.Update();
    EXPECT_FALSE(rs.Fields("OWNER").isNull());
    rs.MoveLast();
    EXPECT_EQ(rs.Fields("FILED").Value().toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(10, 30)));
    EXPECT_EQ(rs.Fields("FILED").text(), "03/01/2024 10:30:00");
    EXPECT_EQ(errorOf([&] { (void)rs.Fields("NOPE"); }), errItemNotFound);
}

// Text is read straight from a text column; whatever else it holds, and a pending change, read
// as the column's value gives them.
TEST_F(RecordsetTest, TextOfATextColumnIsItsValueAsText) {
    Connection c(dbtest::connectionFor(path));
    c.execute("UPDATE PERMITS SET NOTES = X'4142' WHERE PERMIT = '24-1'");
    c.execute("UPDATE PERMITS SET NOTES = 'Ünïcode notes' WHERE PERMIT = '24-3'");
    open();
    for (; !rs.isEOF(); rs.MoveNext())
        for (const char *column : {"PERMIT", "OWNER", "NOTES", "FEE", "FILED"})
            EXPECT_EQ(rs.Fields(column).text(), detail::displayText(rs.Fields(column).Value()))
                << column;
    rs.MoveLast();
    EXPECT_EQ(rs.Fields("NOTES").text(), "Ünïcode notes");
    rs.Fields("OWNER") = "GREEN";
    EXPECT_EQ(rs.Fields("OWNER").text(), "GREEN");
    rs.CancelUpdate();
    EXPECT_EQ(rs.Fields("OWNER").text(), "BROWN");
}

TEST_F(RecordsetTest, AssignmentConvertsToTheColumnType) {
    struct Case {
        const char *name;
        const char *column;
        QVariant value;
        QVariant stored; // what the database then holds
    } cases[] = {
        {"number from text", "FEE", "1,250.50", 1250.5},
        {"empty number is Null", "FEE", "", QVariant()},
        {"date from m/d/yyyy", "FILED", "3/5/2024", "2024-03-05"},
        {"date and time", "FILED", "03/05/2024 2:15:00 PM", "2024-03-05 14:15:00"},
        {"yes/no from True", "CLOSED", "True", qlonglong(-1)},
        {"yes/no from bool", "CLOSED", false, qlonglong(0)},
        {"text from number", "OWNER", 12, "12"},
    };
    open();
    Connection c(dbtest::connectionFor(path));
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        rs.Fields(k.column) = k.value;
        rs.Update();
        EXPECT_EQ(c.scalar(QString("SELECT %1 FROM PERMITS WHERE PERMIT='24-1'").arg(k.column)),
                  k.stored);
    }
    EXPECT_EQ(errorOf([&] { rs.Fields("FEE") = "abc"; }), errMultipleStep);
    EXPECT_EQ(errorOf([&] { rs.Fields("FILED") = "13/45/2024"; }), errMultipleStep);
}

TEST_F(RecordsetTest, ExpressionColumnsAreReadOnlyAndJoinNullAsEmpty) {
    open("Select PERMIT & '/' & FEE AS X, OWNER from PERMITS order by PERMIT");
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("X").text(), "24-2/");
    EXPECT_EQ(errorOf([&] { rs.Fields("X") = "1"; }), errNotUpdatable);
    rs.Fields("OWNER") = "JONES JR";
    rs.Update();
    EXPECT_EQ(rs.Fields("OWNER").text(), "JONES JR");
}

TEST_F(RecordsetTest, AddNewAppendsAndCancelReturns) {
    open();
    rs.MoveNext();
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), adEditAdd);
    rs.Fields("PERMIT") = "24-9";
    rs.CancelUpdate();
    EXPECT_EQ(permit(), "24-2");
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.AddNew();
    rs.Fields("PERMIT") = "24-0";
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.AbsolutePosition(), 4); // a new row stands at the end until a requery
    EXPECT_EQ(permit(), "24-0");
    rs.Requery();
    EXPECT_EQ(permit(), "24-0");
}

TEST_F(RecordsetTest, RefusedRowIsDroppedAndNeverStoredLater) {
    open();
    rs.MoveLast();
    rs.AddNew();
    rs.Fields("PERMIT") = "24-1"; // taken
    EXPECT_EQ(errorOf([&] { rs.Update(); }), errRowRefused);
    EXPECT_EQ(rs.EditMode(), adEditNone);
    EXPECT_EQ(permit(), "24-3");
    rs.Fields("PERMIT") = "24-2"; // an edit that the unique key refuses, stored by a move
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), errRowRefused);
    rs.MoveFirst();
    rs.MoveLast();
    EXPECT_EQ(permit(), "24-3");
    EXPECT_EQ(rs.RecordCount(), 3);
    Connection c(dbtest::connectionFor(path));
    EXPECT_EQ(c.scalar("SELECT count(*) FROM PERMITS").toInt(), 3);
}

TEST_F(RecordsetTest, PendingEditIsStoredByAMove) {
    open();
    rs.Fields("OWNER") = "NEW OWNER";
    EXPECT_EQ(rs.EditMode(), adEditInProgress);
    rs.MoveNext();
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields("OWNER").text(), "NEW OWNER");
}

TEST_F(RecordsetTest, DeleteLeavesNoCurrentRowUntilAMove) {
    open();
    rs.MoveNext();
    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(errorOf([&] { (void)rs.Fields("PERMIT").Value(); }), errNoCurrentRecord);
    rs.MoveNext();
    EXPECT_EQ(permit(), "24-3");
    rs.Delete();
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    rs.MoveFirst();
    rs.Delete();
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());
    EXPECT_TRUE(rs.isBOF());
}

TEST_F(RecordsetTest, FindSearchesForwardFromTheCurrentRow) {
    struct Case {
        const char *name;
        const char *criteria;
        long skip;
        const char *expect; // "" = not found (EOF)
    } cases[] = {
        {"text equals, any case", "PERMIT = '24-2'", 0, "24-2"},
        {"bracketed name", "[OWNER] = 'JONES'", 0, "24-2"},
        {"like with star", "OWNER LIKE 'BR*'", 0, "24-3"},
        {"number", "FEE > 20", 0, "24-3"},
        {"date literal", "FILED < #02/01/2024#", 0, "24-1"},
        {"skip the current row", "PERMIT = '24-1'", 1, ""},
        {"not found", "PERMIT = '99-9'", 0, ""},
    };
    open();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        rs.MoveFirst();
        rs.Find(k.criteria, k.skip);
        if (*k.expect)
            EXPECT_EQ(permit(), k.expect);
        else
            EXPECT_TRUE(rs.isEOF());
    }
    rs.MoveLast();
    rs.Find("PERMIT = '24-1'");
    EXPECT_TRUE(rs.isEOF()) << "the search runs forward only";
    rs.MoveFirst();
    EXPECT_EQ(errorOf([&] { rs.Find("PERMIT = '1' OR 1=1"); }), errArguments);
    EXPECT_EQ(errorOf([&] { rs.Find("PERMIT"); }), errArguments);
}

// Find goes from the matching rows to their positions: the positions must follow every change
// of the rows shown.
TEST_F(RecordsetTest, FindFollowsSortFilterRequeryAndEdits) {
    open();
    rs.setSort("PERMIT DESC");
    EXPECT_EQ(findFirst("PERMIT = '24-1'"), 3);
    rs.MoveLast();
    rs.Find("FEE > 5", 0, adSearchBackward);
    EXPECT_EQ(permit(), "24-1") << "backward from the last row";
    rs.Find("FEE > 5", 1, adSearchBackward);
    EXPECT_EQ(permit(), "24-3");
    rs.setFilter("OWNER <> 'jones'");
    EXPECT_EQ(findFirst("PERMIT = '24-1'"), 2);
    EXPECT_EQ(findFirst("PERMIT = '24-2'"), -1) << "a filtered-out row is not found";
    rs.setFilter("");
    rs.setSort("");
    Connection(dbtest::connectionFor(path))
        .execute("INSERT INTO PERMITS (PERMIT, OWNER) VALUES ('24-0', 'NEW')");
    rs.Requery();
    EXPECT_EQ(findFirst("PERMIT = '24-0'"), 1);
    EXPECT_EQ(findFirst("PERMIT = '24-3'"), 4);
    addPermit("24-9");
    EXPECT_EQ(findFirst("PERMIT = '24-9'"), 5);
    rs.MoveFirst();
    rs.Delete();
    EXPECT_EQ(findFirst("PERMIT = '24-9'"), 4);
    rs.setBookmark(rs.Bookmark());
    EXPECT_EQ(findFirst("PERMIT = '24-1'"), 1);
}

// Find goes from a row id to its position by a flat table when the row ids lie close together
// and by hashing when they do not: a filter, an added row and a deleted one must leave either
// finding the right position.
TEST_F(RecordsetTest, FindFollowsFilterAddsAndDeletesWhereverTheRowIdsLie) {
    const struct {
        const char *name;
        const char *layout;
    } cases[] = {
        {"row ids close together", "UPDATE PERMITS SET FEE = FEE"},
        {"row ids far apart", "UPDATE PERMITS SET rowid = rowid * 100000"},
    };
    int n = 0;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        path = dbtest::makePermits(tmp, {"24-1|SMITH|10|", "24-2|jones||", "24-3|BROWN|30|"},
                                   QString("ids%1.mdb").arg(n++));
        Connection other(dbtest::connectionFor(path));
        other.execute(QString::fromLatin1(k.layout));
        open("Select * from PERMITS");
        EXPECT_EQ(findFirst("PERMIT = '24-3'"), 3);
        rs.setFilter("OWNER <> 'jones'");
        EXPECT_EQ(findFirst("PERMIT = '24-3'"), 2);
        EXPECT_EQ(findFirst("PERMIT = '24-2'"), -1);
        rs.setFilter("");
        addPermit("24-9");
        EXPECT_EQ(findFirst("PERMIT = '24-9'"), 4);
        rs.MoveFirst();
        rs.Delete();
        EXPECT_EQ(findFirst("PERMIT = '24-9'"), 3);
        EXPECT_EQ(findFirst("PERMIT = '24-1'"), -1);
        // The last row is taken away behind the recordset; the row added next may get its row
        // id again.
        other.execute("DELETE FROM PERMITS WHERE PERMIT = '24-9'");
        addPermit("24-8");
        EXPECT_EQ(findFirst("PERMIT = '24-8'"), 4);
        rs.Close();
    }
}

TEST_F(RecordsetTest, MissingColumnIsAnsweredWithoutAnError) {
    open();
    EXPECT_FALSE(rs.Fields().find("SBLEXTRA"));
    ASSERT_TRUE(rs.Fields().find("owner"));
    EXPECT_EQ(rs.Fields().find("owner")->text(), "SMITH");
    EXPECT_EQ(rs.Fields().find("Owner")->index(), rs.Fields("OWNER").index());
    EXPECT_EQ(errorOf([&] { (void)rs.Fields("SBLEXTRA"); }), errItemNotFound);
}

// A name written in the code is remembered by where it is: a text changed in place, or another
// case of it, still finds its own column.
TEST_F(RecordsetTest, NamesInTheCodeFindTheirColumnsEachTime) {
    open();
    char name[] = "PERMIT";
    for (int round = 0; round < 2; ++round) {
        std::strcpy(name, "PERMIT");
        EXPECT_EQ(rs.Fields(QLatin1String(name)).text(), "24-1");
        std::strcpy(name, "OWNER");
        EXPECT_EQ(rs.Fields(QLatin1String(name)).text(), "SMITH");
        std::strcpy(name, "owner");
        EXPECT_EQ(rs.Fields(QLatin1String(name)).index(), rs.Fields("OWNER").index());
    }
    std::strcpy(name, "NOSUCH");
    EXPECT_EQ(errorOf([&] { (void)rs.Fields(QLatin1String(name)); }), errItemNotFound);
    rs.Close();
    EXPECT_EQ(errorOf([&] { (void)rs.Fields(QLatin1String("PERMIT")); }), errObjectClosed);
}

TEST_F(RecordsetTest, BookmarkSurvivesRequeryAndSort) {
    open();
    rs.MoveNext();
    const QVariant mark = rs.Bookmark();
    rs.Requery();
    EXPECT_EQ(permit(), "24-1");
    rs.setBookmark(mark);
    EXPECT_EQ(permit(), "24-2");
    rs.setSort("PERMIT DESC");
    EXPECT_EQ(permit(), "24-3");
    rs.setBookmark(mark);
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    rs.setAbsolutePosition(3);
    EXPECT_EQ(permit(), "24-1");
    EXPECT_EQ(errorOf([&] { rs.setAbsolutePosition(4); }), errArguments);
    EXPECT_EQ(errorOf([&] { rs.setBookmark(QVariant(qlonglong(999))); }), errArguments);
}

TEST_F(RecordsetTest, FilterHidesRowsAndEmptyShowsAll) {
    open();
    rs.setFilter("FEE > 5 AND OWNER LIKE '*O*'");
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(permit(), "24-3");
    rs.setFilter("");
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(RecordsetTest, JoinsAndGroupsAreReadWholeAndReadOnly) {
    open("Select OWNER, count(*) AS N from PERMITS group by OWNER order by OWNER");
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.updatable());
    EXPECT_EQ(rs.Fields("OWNER").text(), "BROWN");
    rs.Find("OWNER = 'smith'");
    EXPECT_EQ(rs.Fields("N").Value().toInt(), 1);
    EXPECT_EQ(errorOf([&] { rs.AddNew(); }), errNotUpdatable);
}

TEST_F(RecordsetTest, ManyRowsAreReadPageByPage) {
    Connection c(dbtest::connectionFor(path));
    {
        Transaction t(c);
        for (int i = 100; i < 1100; ++i)
            c.execute("INSERT INTO PERMITS (PERMIT, FEE) VALUES (?, ?)",
                      {QString("25-%1").arg(i), i});
        t.commit();
    }
    open("Select * from PERMITS where FEE >= 100 order by FEE DESC");
    EXPECT_EQ(rs.RecordCount(), 1000);
    rs.MoveLast();
    EXPECT_EQ(permit(), "25-100");
    rs.setAbsolutePosition(500);
    EXPECT_EQ(rs.Fields("FEE").Value().toInt(), 600);
    rs.MoveFirst();
    rs.Find("PERMIT = '25-100'");
    EXPECT_EQ(rs.AbsolutePosition(), 1000);
}

// Pages after the first keep only the columns read so far; one asked for later is still there.
TEST_F(RecordsetTest, AColumnFirstReadLateInAWalkHasItsValue) {
    Connection c(dbtest::connectionFor(path));
    {
        Transaction t(c);
        for (int i = 100; i < 1100; ++i)
            c.execute("INSERT INTO PERMITS (PERMIT, OWNER, FEE) VALUES (?, ?, ?)",
                      {QString("25-%1").arg(i), QString("OWNER %1").arg(i), i});
        t.commit();
    }
    open("Select * from PERMITS where FEE >= 100 order by FEE");
    for (int i = 0; i < 700; ++i, rs.MoveNext())
        ASSERT_EQ(permit(), QString("25-%1").arg(100 + i));
    EXPECT_EQ(rs.Fields("OWNER").text(), "OWNER 800");
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("OWNER").text(), "OWNER 801");
    rs.Fields("FEE") = 5;
    rs.Update();
    EXPECT_EQ(c.scalar("SELECT OWNER FROM PERMITS WHERE FEE = 5"), "OWNER 801");
}

// A renamed column is read by its table column on later pages; a computed one keeps the
// whole select list.
TEST_F(RecordsetTest, RenamedAndComputedColumnsKeepTheirValuesAcrossPages) {
    Connection c(dbtest::connectionFor(path));
    {
        Transaction t(c);
        for (int i = 100; i < 1100; ++i)
            c.execute("INSERT INTO PERMITS (PERMIT, OWNER, FEE) VALUES (?, ?, ?)",
                      {QString("25-%1").arg(i), QString("OWNER %1").arg(i), i});
        t.commit();
    }
    const struct {
        const char *sql, *column;
        int row; // the value's number in row 0
    } cases[] = {
        {"Select OWNER AS WHO, PERMIT from PERMITS where FEE >= 100 order by FEE", "WHO", 100},
        {"Select FEE + 1 AS NEXT, PERMIT from PERMITS where FEE >= 100 order by FEE", "NEXT", 101},
    };
    for (const auto &k : cases) {
        open(QString::fromLatin1(k.sql));
        for (int i = 0; i < 700; ++i, rs.MoveNext()) {
            const QString value = rs.Fields(QString::fromLatin1(k.column)).text();
            ASSERT_TRUE(value.endsWith(QString::number(k.row + i))) << k.column << " " << i;
        }
        EXPECT_EQ(permit(), "25-800") << k.column;
        rs.Close();
    }
}

// A long walk forward reads its rows from the query itself. Each row is still the row as it
// stands when the walk reaches it, and the walk keeps the keyset's order, ties included.
constexpr int kWalked = 5000;

void addWalkRows(const QString &path) {
    Connection c(dbtest::connectionFor(path));
    Transaction t(c);
    for (int i = 100; i < 100 + kWalked; ++i)
        c.execute("INSERT INTO PERMITS (PERMIT, OWNER, FEE) VALUES (?, ?, ?)",
                  {QString("25-%1").arg(i), QString("OWNER %1").arg(i), i % 7});
    t.commit();
}

TEST_F(RecordsetTest, ALongWalkGivesEachRowAsItStandsWhenReached) {
    const QString sql = "Select * from PERMITS where FEE >= 0 order by FEE";
    const struct {
        const char *name;
        const char *change; // run through another connection, or "" for the row stored
        int at;             // the position it is made at; -1 after the open, before the walk
    } cases[] = {
        {"nothing written", nullptr, 0},
        {"a row ahead renamed", "UPDATE PERMITS SET OWNER = 'NEW' WHERE PERMIT = '25-4000'", 3000},
        {"a row ahead deleted", "DELETE FROM PERMITS WHERE PERMIT = '25-4001'", 3000},
        {"the current row stored", "", 3000},
        {"a row moved in the order", "UPDATE PERMITS SET FEE = 100 WHERE PERMIT = '25-1000'", -1},
    };
    int n = 0;
    for (const auto &k : cases) {
        const QString file = dbtest::makePermits(tmp, {}, QString("walk%1.mdb").arg(n++));
        addWalkRows(file);
        Connection c(dbtest::connectionFor(file));
        QStringList order;
        for (const QVariantList &row :
             c.rows("SELECT PERMIT FROM PERMITS WHERE FEE >= 0 ORDER BY FEE"))
            order << row[0].toString();
        rs.Open(sql, dbtest::connectionFor(file));
        auto change = [&] {
            if (!k.change) return;
            if (*k.change) {
                c.execute(QString::fromLatin1(k.change));
            } else {
                rs.Fields("OWNER") = "MINE";
                rs.Update();
            }
        };
        if (k.at < 0) change();
        ASSERT_EQ(rs.RecordCount(), kWalked) << k.name;
        for (int i = 0; i < kWalked; ++i, rs.MoveNext()) {
            if (i == k.at) change();
            const QVariant owner =
                c.scalar("SELECT OWNER FROM PERMITS WHERE PERMIT = ?", {order[i]});
            const QString permit = owner.isValid() ? order[i] : QString();
            ASSERT_EQ(rs.Fields(QLatin1String("PERMIT")).text(), permit) << k.name << " " << i;
            ASSERT_EQ(rs.Fields(QLatin1String("OWNER")).text(), owner.toString())
                << k.name << " " << i;
        }
        EXPECT_TRUE(rs.isEOF()) << k.name;
        rs.Close();
    }
}

// The walk holds the file for reading while it goes; once it ends or stops, another program
// can write to the file again.
TEST_F(RecordsetTest, AWalkLetsGoOfTheFileWhenItEndsOrStops) {
    addWalkRows(path);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    auto otherCanWrite = [&] {
        return sqlite3_exec(other, "UPDATE PERMITS SET NOTES = 'x' WHERE PERMIT = '25-100'",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    auto walk = [&](int rows) {
        open("Select * from PERMITS where FEE >= 0 order by FEE");
        for (int i = 0; i < rows && !rs.isEOF(); ++i, rs.MoveNext())
            (void)permit();
    };
    const struct {
        const char *name;
        std::function<void()> stop;
    } cases[] = {
        {"walked to the end",
         [&] {
             while (!rs.isEOF()) {
                 (void)permit();
                 rs.MoveNext();
             }
         }},
        {"back to the first row", [&] { rs.MoveFirst(); }},
        {"one row back", [&] { rs.MovePrevious(); }},
        {"closed", [&] { rs.Close(); }},
    };
    for (const auto &k : cases) {
        walk(1000);
        EXPECT_FALSE(otherCanWrite()) << k.name << ": the walk is under way";
        k.stop();
        EXPECT_TRUE(otherCanWrite()) << k.name;
        rs.Close();
    }
    sqlite3_close(other);
}

// Walked forward from the first row to the last, a report reads each row as a jump to that row
// reads it: the same rows in the same order, Nulls as Nulls, every stored type as it is, and each
// value the same however often it is asked for.
TEST_F(RecordsetTest, AWalkReadsEachRowAsAJumpToItDoes) {
    addWalkRows(path);
    {
        // Values of every kind, Nulls and text where numbers and dates belong among them.
        Connection c(dbtest::connectionFor(path));
        const QVariantList odd[] = {
            {"26-1", QVariant(), "abc", "2024-02-30", "yes", 42},
            {"26-2", "", 7, "2024-05-06 07:08:09", -1, QVariant()},
            {"26-3", QVariant(), QVariant(), QVariant(), 0, ""},
            {"26-4", "OWNER", 2.5, "01/02/2025", QVariant(), "12.50"},
        };
        for (const QVariantList &row : odd)
            c.execute("INSERT INTO PERMITS (PERMIT, OWNER, FEE, FILED, CLOSED, NOTES) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      row);
        c.execute("UPDATE PERMITS SET FILED = '2024-01-01', CLOSED = -1 WHERE FEE = 3");
    }
    const char *queries[] = {
        "Select * from PERMITS",                                              // no order
        "Select * from PERMITS where PERMIT >= '25' order by PERMIT desc",    // an index's
        "Select PERMIT, FEE, FILED, CLOSED, NOTES from PERMITS order by FEE", // sorted, Nulls first
        "Select * from PERMITS where FEE <> 4",                               // some rows left out
    };
    for (const char *sql : queries) {
        // The rows as pages by row id give them, read from the last back to the first.
        rs.Open(QString::fromLatin1(sql), dbtest::connectionFor(path));
        ASSERT_GT(rs.RecordCount(), 4000) << sql;
        const int columns = rs.Fields().Count();
        std::vector<std::vector<std::pair<QVariant, QString>>> back;
        for (rs.MoveLast(); !rs.isBOF(); rs.MovePrevious()) {
            back.emplace_back();
            for (int col = 0; col < columns; ++col)
                back.back().emplace_back(rs.Fields(col).Value(), rs.Fields(col).text());
        }
        rs.Close();
        rs.Open(QString::fromLatin1(sql), dbtest::connectionFor(path));
        size_t walked = 0;
        for (; !rs.isEOF(); rs.MoveNext(), ++walked) {
            ASSERT_LT(walked, back.size()) << sql;
            const auto &expected = back[back.size() - 1 - walked];
            for (int col = 0; col < columns; ++col) {
                const QVariant value = rs.Fields(col).Value();
                const auto at = [&] {
                    return QString("%1 row %2 column %3")
                        .arg(sql)
                        .arg(walked)
                        .arg(col)
                        .toStdString();
                };
                ASSERT_EQ(value.typeId(), expected[size_t(col)].first.typeId()) << at();
                ASSERT_EQ(value, expected[size_t(col)].first) << at();
                ASSERT_EQ(rs.Fields(col).text(), expected[size_t(col)].second) << at();
                ASSERT_EQ(rs.Fields(col).Value(), value) << at() << " asked again";
            }
        }
        EXPECT_EQ(walked, back.size()) << sql;
        rs.Close();
    }
}

// Read once forward (as a report reads), the rows come from the query itself after the first
// page: still the rows a jump to each gives, in the same order with ties and Nulls as they are,
// whichever columns are asked for on which rows (a column first asked for late, one asked for on
// some rows only, a row passed over after reading one column), and rows written during the walk
// as they then stand. The file is let go of when the walk reaches its end.
TEST_F(RecordsetTest, AWalkReadOnceForwardGivesWhatJumpsGive) {
    addWalkRows(path);
    {
        Connection c(dbtest::connectionFor(path));
        c.execute("INSERT INTO PERMITS (PERMIT, OWNER, FEE, NOTES) VALUES "
                  "('26-1', NULL, NULL, 'x'), ('26-2', '', 3, NULL), ('26-3', 'Z', 2.5, '')");
        // Numbers of every kind in a number column of each type: whole, with cents, large,
        // small, a fraction in a whole-number column, text where a number belongs, Null.
        c.execute("ALTER TABLE PERMITS ADD COLUMN SEQ INTEGER");
        c.execute("UPDATE PERMITS SET SEQ = CASE rowid % 5 WHEN 0 THEN rowid WHEN 1 THEN "
                  "rowid + 0.5 WHEN 2 THEN NULL WHEN 3 THEN 'abc' ELSE -rowid END, FEE = CASE "
                  "rowid % 13 WHEN 0 THEN 1e20 WHEN 1 THEN 0.1 WHEN 2 THEN 123456.789 WHEN 3 "
                  "THEN -7.25 WHEN 4 THEN 'n/a' WHEN 5 THEN NULL ELSE FEE END");
        // Dates stored every way a file may hold them: a day, a day and time, a day that does
        // not exist, text, a number, Null.
        c.execute("UPDATE PERMITS SET FILED = CASE rowid % 7 WHEN 0 THEN '2013-02-28' WHEN 1 "
                  "THEN '2013-02-28 10:30:00' WHEN 2 THEN '2013-02-30' WHEN 3 THEN 'soon' WHEN "
                  "4 THEN 41000 WHEN 5 THEN NULL ELSE '1999-12-31 00:00:00' END");
        // Owners that are not plain ASCII, short and long.
        c.execute("UPDATE PERMITS SET OWNER = CASE rowid % 3 WHEN 0 THEN 'Zoë' ELSE 'Müller "
                  "& Söhne ' || rowid END WHERE rowid % 11 = 0");
    }
    // Which columns a row reads: all; the void test alone on rows passed over; and a column
    // first asked for long after the first page, another on every fifth row only.
    const auto readsAll = [](int, int) { return true; };
    const auto reportLike = [](int row, int col) {
        if (row % 9 == 4) return col == 0;
        if (col == 2) return row >= 1500;
        if (col == 3) return row % 5 == 0;
        return true;
    };
    const struct {
        const char *sql;
        std::function<bool(int row, int col)> reads;
        const char *write; // run at row 2000 on a row further on, or null
    } cases[] = {
        {"Select * from PERMITS where FEE >= 0 order by FEE", readsAll, nullptr},
        {"Select * from PERMITS order by PERMIT desc", reportLike, nullptr},
        {"Select PERMIT, FEE, OWNER, NOTES from PERMITS order by FEE", reportLike, nullptr},
        {"Select * from PERMITS where FEE <> 4", readsAll,
         "UPDATE PERMITS SET OWNER = 'CHANGED' WHERE rowid > (SELECT max(rowid) - 100 FROM "
         "PERMITS)"},
    };
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    for (const auto &k : cases) {
        const QString sql = QString::fromLatin1(k.sql);
        rs.readOnceForward();
        open(sql);
        ASSERT_GT(rs.RecordCount(), 4000) << k.sql;
        const int columns = rs.Fields().Count();
        // Each column read as a value, as text, as a day, as a floating-point number and as the
        // first characters of its text written straight into a report line.
        constexpr qsizetype kCut = 7;
        const auto firstCharacters = [&](int col) {
            char16_t line[kCut];
            const qsizetype n = rs.Fields(col).writeText(line, kCut);
            return QString(reinterpret_cast<const QChar *>(line), n);
        };
        std::vector<std::vector<std::tuple<QVariant, QString, QDate, std::optional<double>, QString>>>
            walked;
        for (int row = 0; !rs.isEOF(); rs.MoveNext(), ++row) {
            if (k.write && row == 2000) Connection(dbtest::connectionFor(path)).execute(k.write);
            walked.emplace_back();
            for (int col = 0; col < columns; ++col)
                if (k.reads(row, col))
                    walked.back().emplace_back(rs.Fields(col).Value(), rs.Fields(col).text(),
                                               rs.Fields(col).date(),
                                               rs.Fields(col).doubleValue(), firstCharacters(col));
        }
        EXPECT_EQ(sqlite3_exec(other, "UPDATE PERMITS SET NOTES = NOTES WHERE PERMIT = '25-100'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << k.sql << ": the walk let go of the file at its end";
        // The rows as jumps give them (pages by row id, from the last back to the first), the
        // write made: it changed rows that the walk had not reached yet.
        rs.Close();
        open(sql);
        ASSERT_EQ(size_t(rs.RecordCount()), walked.size()) << k.sql;
        int row = int(walked.size()) - 1;
        for (rs.MoveLast(); !rs.isBOF(); rs.MovePrevious(), --row) {
            size_t n = 0;
            for (int col = 0; col < columns; ++col) {
                if (!k.reads(row, col)) continue;
                const auto at = [&] {
                    return QString("%1 row %2 column %3").arg(sql).arg(row).arg(col).toStdString();
                };
                const auto &[value, text, date, real, first] = walked[size_t(row)][n++];
                const QVariant expected = rs.Fields(col).Value();
                ASSERT_EQ(value.typeId(), expected.typeId()) << at();
                ASSERT_EQ(value, expected) << at();
                ASSERT_EQ(text, rs.Fields(col).text()) << at();
                // The day read straight is the day of the value.
                ASSERT_EQ(date, expected.toDateTime().date()) << at();
                // So is the floating-point number, and only a value that is one has it.
                ASSERT_EQ(real, expected.typeId() == QMetaType::Double
                                    ? std::optional<double>(expected.toDouble())
                                    : std::nullopt)
                    << at();
                ASSERT_EQ(first, rs.Fields(col).text().left(kCut)) << at();
                ASSERT_EQ(firstCharacters(col), first) << at() << " off the walk";
            }
        }
        if (k.write) {
            rs.MoveLast();
            EXPECT_EQ(rs.Fields("OWNER").text(), "CHANGED") << k.sql;
        }
        rs.Close();
    }
    sqlite3_close(other);
}

// A row's values read once are given again while the row stays as it is; an edit, a cancelled
// one, a stored one and a move each show what the row then holds.
TEST_F(RecordsetTest, ValuesReadOnceFollowEditsOfTheRow) {
    addWalkRows(path);
    open("Select * from PERMITS order by PERMIT");
    rs.Move(3000);
    const QString permit = this->permit();
    const QString owner = rs.Fields("OWNER").text();
    ASSERT_EQ(owner, "OWNER " + permit.mid(3));
    rs.Fields("OWNER") = "PENDING";
    EXPECT_EQ(rs.Fields("OWNER").text(), "PENDING");
    rs.CancelUpdate();
    EXPECT_EQ(rs.Fields("OWNER").text(), owner);
    EXPECT_EQ(rs.Fields("FEE").Value(), QVariant(double(permit.mid(3).toInt() % 7)));
    rs.Fields("OWNER") = "STORED";
    rs.Fields("FEE") = 12.5;
    rs.Update();
    EXPECT_EQ(rs.Fields("OWNER").text(), "STORED");
    EXPECT_EQ(rs.Fields("FEE").text(), "12.5");
    rs.MoveNext();
    EXPECT_NE(rs.Fields("OWNER").text(), "STORED");
    rs.MovePrevious();
    EXPECT_EQ(rs.Fields("OWNER").text(), "STORED");
    EXPECT_EQ(this->permit(), permit);
}

} // namespace

// Opening the same query again on an unchanged file takes the rows read last time; every change
// to the file in between, by this program or another, makes it read them anew.
TEST_F(RecordsetTest, ReopeningSeesEveryChangeMadeMeanwhile) {
    auto listed = [&] {
        QStringList permits;
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
            permits << permit();
        return permits;
    };
    open();
    open();
    EXPECT_EQ(listed(), QStringList({"24-1", "24-2", "24-3"}));
    // Written by this program through another connection to the file.
    Connection(dbtest::connectionFor(path)).execute("INSERT INTO PERMITS (PERMIT) VALUES ('24-0')");
    open();
    EXPECT_EQ(listed(), QStringList({"24-0", "24-1", "24-2", "24-3"}));
    // Written by another program.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "DELETE FROM PERMITS WHERE PERMIT = '24-2'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    open();
    EXPECT_EQ(listed(), QStringList({"24-0", "24-1", "24-3"}));
    // Sorted, then opened again: the query's own order.
    rs.setSort("PERMIT DESC");
    open();
    EXPECT_EQ(listed(), QStringList({"24-0", "24-1", "24-3"}));
    // Rows added and deleted through the recordset itself.
    addPermit("24-9");
    open();
    EXPECT_EQ(listed(), QStringList({"24-0", "24-1", "24-3", "24-9"}));
    rs.MoveFirst();
    rs.Delete();
    open();
    EXPECT_EQ(listed(), QStringList({"24-1", "24-3", "24-9"}));
    // Another query on the same file; then requeried, unchanged and changed.
    open("Select * from PERMITS order by PERMIT DESC");
    EXPECT_EQ(listed(), QStringList({"24-9", "24-3", "24-1"}));
    rs.Requery();
    EXPECT_EQ(listed(), QStringList({"24-9", "24-3", "24-1"}));
    Connection(dbtest::connectionFor(path)).execute("DELETE FROM PERMITS WHERE PERMIT = '24-3'");
    rs.Requery();
    EXPECT_EQ(listed(), QStringList({"24-9", "24-1"}));
    // Back to the query before, as a window after a report on its data control: unchanged, then
    // changed while the other query (one read once forward) was open, by another connection
    // and by the recordset itself.
    const QString before = "Select * from PERMITS order by PERMIT DESC";
    open();
    open(before);
    EXPECT_EQ(listed(), QStringList({"24-9", "24-1"}));
    rs.readOnceForward();
    open();
    Connection(dbtest::connectionFor(path)).execute("INSERT INTO PERMITS (PERMIT) VALUES ('24-5')");
    open(before);
    EXPECT_EQ(listed(), QStringList({"24-9", "24-5", "24-1"}));
    open();
    addPermit("24-7");
    open(before);
    EXPECT_EQ(listed(), QStringList({"24-9", "24-7", "24-5", "24-1"}));
}

// A table larger than the keys a recordset opens with, in an indexed order: the recordset that
// reads the rest when needed answers as one over the same rows read whole at its opening.
TEST_F(RecordsetTest, ALargeTableOpenedInPartAnswersAsOneReadWhole) {
    Connection c(dbtest::connectionFor(path));
    {
        Transaction t(c);
        for (int i = 0; i < 6000; ++i)
            c.execute("INSERT INTO PERMITS (PERMIT, FEE) VALUES (?, ?)",
                      {QString("25-%1").arg(i, 4, 10, QChar('0')), i % 700});
        t.commit();
    }
    // The same rows in a file of their own, read whole (a WHERE has all keys read at once).
    const QString copy = tmp.file("copy.mdb");
    ASSERT_TRUE(QFile::copy(path, copy));
    Recordset whole;
    const auto reopen = [&] {
        open();
        whole.Open("Select * from PERMITS where FEE >= 0 or FEE is null order by PERMIT",
                   dbtest::connectionFor(copy));
    };
    const auto where = [](Recordset &r) {
        return QString("%1 of %2: %3")
            .arg(r.AbsolutePosition())
            .arg(r.RecordCount())
            .arg(r.isEOF() || r.isBOF() ? QString() : r.Fields("PERMIT").text());
    };
    const struct {
        const char *what;
        std::function<void(Recordset &)> act;
    } steps[] = {
        {"opened", [](Recordset &) {}},
        {"last", [](Recordset &r) { r.MoveLast(); }},
        {"back from the last", [](Recordset &r) { r.MovePrevious(); }},
        {"to a row past the first keys", [](Recordset &r) { r.setAbsolutePosition(5000); }},
        {"by its bookmark",
         [](Recordset &r) {
             r.setAbsolutePosition(4500);
             const QVariant mark = r.Bookmark();
             r.MoveFirst();
             r.setBookmark(mark);
         }},
        {"found", [](Recordset &r) { r.Find("PERMIT = '25-5500'", 0, adSearchForward, 1); }},
        {"found back", [](Recordset &r) { r.Find("FEE = 3", 0, adSearchBackward, 2); }},
        {"sorted",
         [](Recordset &r) {
             r.setSort("FEE DESC, PERMIT");
             r.Move(4200);
         }},
        {"filtered",
         [](Recordset &r) {
             r.setFilter("FEE > 650");
             r.MoveLast();
         }},
        {"requeried",
         [](Recordset &r) {
             r.Requery();
             r.Move(4999);
         }},
        {"deleted",
         [](Recordset &r) {
             r.setAbsolutePosition(5100);
             r.Delete();
             r.MoveNext();
         }},
        {"added",
         [](Recordset &r) {
             r.AddNew();
             r.Fields("PERMIT") = QString("24-9");
             r.Update();
         }},
        {"edited past the first keys",
         [](Recordset &r) {
             r.setAbsolutePosition(5200);
             r.Fields("OWNER") = QString("EDITED");
             r.Update();
             r.MoveNext();
         }},
    };
    for (const auto &step : steps) {
        reopen();
        step.act(rs);
        step.act(whole);
        EXPECT_EQ(where(rs), where(whole)) << step.what;
    }
    // Written by another connection before the rest is read: each row once, in order; the
    // first rows stay as they were read, those after them are read as they now stand.
    open();
    Connection(dbtest::connectionFor(path))
        .execute("INSERT INTO PERMITS (PERMIT) VALUES ('25-4999A'), ('24-0')");
    QStringList permits;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        permits << permit();
    QStringList ordered = permits;
    ordered.sort(Qt::CaseInsensitive);
    ordered.removeDuplicates();
    EXPECT_TRUE(permits == ordered) << "rows twice or out of order";
    EXPECT_EQ(permits.size(), 6003 + 1);
    EXPECT_TRUE(permits.contains("25-4999A"));
    EXPECT_FALSE(permits.contains("24-0")) << "among the rows read at the opening, it was not";
}

// Find on a large table opened in part goes to a row past the first keys without reading the
// others, until something asks where that row stands: every search, and whatever follows it,
// must answer as on the same rows read whole.
TEST_F(RecordsetTest, FindInATableOpenedInPartAnswersAsInOneReadWhole) {
    {
        Connection c(dbtest::connectionFor(path));
        Transaction t(c);
        // Inserted last to first: the table's own order is not the set's.
        for (int i = 5999; i >= 0; --i) {
            // Owners: one row past the first keys, two there, one on either side of them.
            const QVariant owner = i == 5000                ? QVariant("ONE")
                                   : i == 5100 || i == 5200 ? QVariant("twice")
                                   : i == 10 || i == 5300   ? QVariant("Mixed")
                                                            : QVariant();
            c.execute("INSERT INTO PERMITS (PERMIT, OWNER, FEE, FILED) VALUES (?, ?, ?, ?)",
                      {QString("25-%1").arg(i, 4, 10, QChar('0')), owner, i % 700,
                       i == 5800 ? QVariant("2025-06-01") : QVariant()});
        }
        t.commit();
    }
    db::closeConnectionsTo(path);
    const char *criteria[] = {
        "PERMIT = '25-0100'", "PERMIT = '25-5500'",
        "PERMIT = '99-9'",    "OWNER = 'one'",
        "OWNER = 'twice'",    "OWNER = 'Mixed'",
        "OWNER LIKE 'on*'",   "FEE = 3",
        "FEE > 698.5",        "FEE < 0",
        "OWNER <> 'SMITH'",   "FILED > #01/01/2025#",
    };
    using Act = std::function<void(Recordset &, const QString &)>;
    // Each start is followed by what reads, and the first four (the others are like them) also by
    // writes.
    const struct {
        const char *name;
        Act find;
        bool writes = false;
    } starts[] = {
        {"from the first row",
         [](Recordset &r, const QString &k) {
             r.MoveFirst();
             r.Find(k);
         }},
        {"from the first, wherever the cursor is",
         [](Recordset &r, const QString &k) {
             r.setAbsolutePosition(5050);
             r.Find(k, 0, adSearchForward, adBookmarkFirst);
         }},
        {"forward from a row among the first keys",
         [](Recordset &r, const QString &k) {
             r.setAbsolutePosition(4000);
             r.Find(k);
         }},
        {"backward from a row among the first keys",
         [](Recordset &r, const QString &k) {
             r.setAbsolutePosition(4000);
             r.Find(k, 0, adSearchBackward);
         }},
        {"forward from a row past them",
         [](Recordset &r, const QString &k) {
             r.setAbsolutePosition(5050);
             r.Find(k);
         }},
        {"backward from the last",
         [](Recordset &r, const QString &k) { r.Find(k, 0, adSearchBackward, adBookmarkLast); }},
        {"after a row was added",
         [](Recordset &r, const QString &k) {
             r.AddNew();
             r.Fields("PERMIT") = QString("25-0000A");
             r.Fields("OWNER") = QString("Mixed");
             r.Update();
             r.MoveFirst();
             r.Find(k);
         },
         true},
    };
    const struct {
        const char *name;
        Act then;
        bool writes = true;
    } follows[] = {
        {"nothing", [](Recordset &, const QString &) {}, false},
        {"next", [](Recordset &r, const QString &) { r.MoveNext(); }, false},
        {"previous", [](Recordset &r, const QString &) { r.MovePrevious(); }, false},
        {"by its bookmark",
         [](Recordset &r, const QString &) {
             const QVariant mark = r.Bookmark();
             r.MoveFirst();
             r.setBookmark(mark);
         },
         false},
        {"the next found", [](Recordset &r, const QString &k) { r.Find(k, 1); }, false},
        {"edited",
         [](Recordset &r, const QString &) {
             r.Fields("NOTES") = QString("EDITED");
             r.Update();
             r.MoveFirst();
             r.MoveLast();
         }},
        {"added after",
         [](Recordset &r, const QString &) {
             r.AddNew();
             r.Fields("PERMIT") = QString("26-1");
             r.Update();
         }},
        {"deleted",
         [](Recordset &r, const QString &) {
             r.Delete();
             r.MoveNext();
         }},
    };
    // Without a position: what a caller of the row found sees.
    const auto found = [](Recordset &r) {
        if (r.isEOF() || r.isBOF()) return QString(r.isEOF() ? "EOF" : "BOF");
        return r.Fields("PERMIT").text() + " " + r.Fields("OWNER").text() + " " +
               r.Fields("FEE").text();
    };
    const auto where = [](Recordset &r) {
        QString row;
        if (!r.isEOF() && !r.isBOF())
            row = r.Fields("PERMIT").text() + " " + r.Fields("NOTES").text() + " " +
                  r.Bookmark().toString();
        return QString("%1 of %2: %3").arg(r.AbsolutePosition()).arg(r.RecordCount()).arg(row);
    };
    // The same file twice: one read in part, the other whole (a WHERE has every key read at
    // once); each written to by one search alone.
    const QString inPart = tmp.file("part.mdb"), copy = tmp.file("whole.mdb");
    int n = 0;
    Recordset whole;
    for (const char *k : criteria)
        for (const auto &start : starts)
            for (const auto &follow : follows) {
                SCOPED_TRACE(
                    QString("%1, %2, then %3").arg(k, start.name, follow.name).toStdString());
                if (follow.writes && (start.writes || &start - starts >= 4)) continue;
                const bool writes = start.writes || follow.writes;
                const QString part = writes ? tmp.file(QString("part%1.mdb").arg(n)) : inPart;
                const QString other = writes ? tmp.file(QString("whole%1.mdb").arg(n++)) : copy;
                if (!QFile::exists(part)) {
                    ASSERT_TRUE(QFile::copy(path, part));
                    ASSERT_TRUE(QFile::copy(path, other));
                }
                rs.Open("Select * from PERMITS order by PERMIT", dbtest::connectionFor(part));
                whole.Open("Select * from PERMITS where FEE >= 0 or FEE is null order by PERMIT",
                           dbtest::connectionFor(other));
                start.find(rs, k);
                start.find(whole, k);
                const QString atFound = found(whole);
                ASSERT_EQ(found(rs), atFound);
                if (atFound != "EOF" && atFound != "BOF") {
                    follow.then(rs, k);
                    follow.then(whole, k);
                }
                EXPECT_EQ(found(rs), found(whole));
                EXPECT_EQ(where(rs), where(whole));
                rs.Close();
                whole.Close();
                if (writes) {
                    QFile::remove(part);
                    QFile::remove(other);
                }
            }
}
