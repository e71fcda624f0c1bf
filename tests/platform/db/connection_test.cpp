// Opening files, the error numbers of faulty queries, the registry and file copies.
#include "dbfixture.h"
#include "platform/db/datacontrol.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite.h"
#include "platform/db/templates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace db;

namespace {

using dbtest::errorOf;

// Opening a missing file must fail, because SQLite by default creates the file it is asked to open
// for writing. The Connection is built inside the lambda so that errorOf catches what its
// constructor throws.
TEST(Connection, MissingFileIs16389AndIsNotCreated) {
    kalvotest::TempFolder tmp;
    const QString path = tmp.file("db9.mdb");
    EXPECT_EQ(errorOf([&] { Connection c(dbtest::connectionFor(path)); }), errFileNotFound);
    // SQLite takes an empty file for a valid empty database, so one left behind here would make
    // the next open succeed.
    EXPECT_FALSE(QFile::exists(path));
}

// The file is made as Db1.MDB and asked for as DB1.mdb, with every slash of the path turned into a
// backslash. On a file system that tells case apart, only a search ignoring case finds it.
TEST(Connection, ReadsPathsWithBackslashesAndAnyCase) {
    kalvotest::TempFolder tmp;
    dbtest::makePermits(tmp, {"1|A||"}, "Db1.MDB");
    QString windowsStyle = tmp.file("DB1.mdb");
    windowsStyle.replace('/', '\\');
    Connection c("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + windowsStyle + ";");
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(c.scalar("SELECT count(*) FROM PERMITS").toInt(), 1);
}

TEST(Connection, FileThatIsNoDatabaseIsRefused) {
    kalvotest::TempFolder tmp;
    // SQLite does not read the header when it opens a file, so the refusal has to come from a
    // first read made while the Connection is constructed.
    const QString path = tmp.write("db1.mdb", QByteArray(4096, 'x'));
    EXPECT_EQ(errorOf([&] { Connection c(dbtest::connectionFor(path)); }), errRowRefused);
}

// Each query fails at Open, before any row is read. Faults of form, including month 13 in a date
// literal, give errSyntax; well-formed queries naming an unknown column or table give errBadName.
TEST(Connection, FaultyQueriesCarryTheSearchErrorNumbers) {
    kalvotest::TempFolder tmp;
    const QString cs = dbtest::connectionFor(dbtest::makePermits(tmp, {"1|A||"}));
    struct Case {
        const char *name;
        const char *sql;
        int number;
    } cases[] = {
        {"syntax", "Select * from PERMITS where", errSyntax},
        {"second statement", "Select * from PERMITS; DELETE FROM PERMITS", errSyntax},
        {"unterminated text", "Select * from PERMITS where OWNER = 'A", errSyntax},
        {"bad date", "Select * from PERMITS where FILED > #13/45/2024#", errSyntax},
        {"unknown column", "Select * from PERMITS where [NOSUCH] = 1", errBadName},
        {"unknown table", "Select * from NOSUCH", errBadName},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // A new Recordset for each case keeps a failed Open from affecting the next one.
        Recordset rs;
        EXPECT_EQ(errorOf([&] { rs.Open(k.sql, cs); }), k.number);
    }
    // The row is still there, so the DELETE after the semicolon was not run before the query was
    // refused.
    Connection c(cs);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM PERMITS").toInt(), 1);
}

// Closing goes by path and reaches objects that are still alive: both the recordset and the
// separate Connection lose the handle they share.
TEST(Connection, ClosingAFileClosesItsRecordsets) {
    kalvotest::TempFolder tmp;
    const QString path = dbtest::makePermits(tmp, {"1|A||", "2|B||"});
    Recordset rs;
    rs.Open("Select * from PERMITS", dbtest::connectionFor(path));
    Connection other(dbtest::connectionFor(path));
    EXPECT_EQ(openConnectionCount(path), 1); // one shared handle
    EXPECT_EQ(closeConnectionsTo(path), 1);
    EXPECT_FALSE(other.isOpen());
    // errorOf reports the first throw, so it does not matter whether the move or the read of the
    // value notices the closed file.
    EXPECT_EQ(errorOf([&] {
                  rs.MoveLast();
                  (void)rs.Fields("PERMIT").Value();
              }),
              errObjectClosed);
    EXPECT_EQ(openConnectionCount(path), 0);
}

// Source and target both end up with two rows, so a count could not tell them apart; the permits
// "1,2" show that the target has the source's content.
TEST(Connection, CopyOfALiveDatabaseIsWholeAndReplacesTheTarget) {
    kalvotest::TempFolder tmp;
    const QString from = dbtest::makePermits(tmp, {"1|A||"});
    const QString to = dbtest::makePermits(tmp, {"9|OLD||", "8|OLD||"}, "copy.mdb");
    // This connection stays open during the copy, so permit 2, committed through it just before,
    // must be in the copy as well.
    Connection live(dbtest::connectionFor(from));
    live.BeginTrans();
    live.execute("INSERT INTO PERMITS (PERMIT) VALUES ('2')");
    live.CommitTrans();
    Recordset open;
    open.Open("Select * from PERMITS", dbtest::connectionFor(to));
    copyDatabase(from, to, tmp.file("copy.bak"));
    EXPECT_FALSE(open.ActiveConnection().isOpen()) << "the replaced file's connections are closed";
    // A new connection is needed, as those opened to the target before the copy were closed by it.
    Connection c(dbtest::connectionFor(to));
    EXPECT_EQ(c.scalar("SELECT group_concat(PERMIT) FROM PERMITS").toString(), "1,2");
    Connection old(dbtest::connectionFor(tmp.file("copy.bak")));
    EXPECT_EQ(old.scalar("SELECT count(*) FROM PERMITS").toInt(), 2) << "the replaced file is kept";
    EXPECT_EQ(errorOf([&] { copyDatabase(tmp.file("none.mdb"), to); }), errFileNotFound);
    // A copy from a missing source must fail without harm: the target keeps its rows and c, opened
    // before the attempt, can still read them.
    EXPECT_EQ(c.scalar("SELECT count(*) FROM PERMITS").toInt(), 2);
}

// A stop at any step of a replacement, as a kill there: the live name still names a whole
// database, the old one or the new one, and the next start clears the copy left beside it.
TEST(Connection, ReplacementStoppedAtAnyStepLeavesAWholeDatabase) {
    // A type of its own, not a db::Error, so that EXPECT_THROW accepts nothing but the throw made
    // by the hook below.
    struct Stop {};
    struct Case {
        const char *name;
        ReplaceStep step;
        // Permits are expected in key order, 8 before 9, although 9 is inserted first: SQLite
        // answers group_concat(PERMIT) from the unique index on that column.
        const char *rows;
    } cases[] = {
        {"copy written", ReplaceStep::Copied, "8,9"},
        {"old kept", ReplaceStep::Kept, "8,9"},
        {"copy renamed", ReplaceStep::Renamed, "1"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        kalvotest::TempFolder tmp;
        const QString from = dbtest::makePermits(tmp, {"1|NEW||"});
        const QString to = dbtest::makePermits(tmp, {"9|OLD||", "8|OLD||"}, "copy.mdb");
        // The hook lets the steps before k.step pass and throws at that one, so the replacement is
        // left exactly there.
        setReplaceStopForTests([&](ReplaceStep step) {
            if (step == k.step) throw Stop{};
        });
        EXPECT_THROW(copyDatabase(from, to, tmp.file("copy.bak")), Stop);
        // The hook outlives this round and refers to k, so it must be cleared before another copy
        // is made.
        setReplaceStopForTests({});
        Connection c(dbtest::connectionFor(to));
        EXPECT_EQ(c.scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(c.scalar("SELECT group_concat(PERMIT) FROM PERMITS").toString(), QString(k.rows));
        // The file is let go of before the clean-up, as at the start of a program, when nothing is
        // open yet.
        c.Close();
        closeConnectionsTo(to);
        removeLeftoverCopies(tmp.path());
        // Hidden files are listed too, so a leftover copy with a hidden name would also fail the
        // comparison.
        QStringList left = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden);
        // Whether the old file was already kept depends on the step; removeAll does nothing when
        // the name is absent, so one expected list serves all three cases.
        left.removeAll("copy.bak");
        EXPECT_EQ(left, (QStringList{"copy.mdb", "db1.mdb"}));
    }
}

TEST(Connection, TransactionRollsBackUnlessCommitted) {
    kalvotest::TempFolder tmp;
    Connection c(dbtest::connectionFor(dbtest::makePermits(tmp, {"1|A||"})));
    {
        // No commit is called, so the destructor at the closing brace undoes the DELETE and the
        // count below is 1 again.
        Transaction t(c);
        c.execute("DELETE FROM PERMITS");
    }
    EXPECT_EQ(c.scalar("SELECT count(*) FROM PERMITS").toInt(), 1);
}

// Binding a QString directly must store the same value and the same SQLite type as binding it in a
// QVariant. The texts are those where a shortcut could differ: null, empty, non-ASCII, with a NUL
// inside, with half a surrogate pair, and long.
TEST(Statement, TextBindsAsItsVariantDoes) {
    kalvotest::TempFolder tmp;
    dbtest::makePermits(tmp, {}, "db1.mdb");
    Connection c(dbtest::connectionFor(tmp.file("db1.mdb")));
    const QString cases[] = {QString(),
                             QString(""),
                             QStringLiteral("O'BRIEN \u00e9\u20ac"),
                             QStringLiteral("before") + QChar(0) + QStringLiteral("after"),
                             QString(QChar(0xD800)) + QStringLiteral("lone"),
                             QString(3000, 'x')};
    for (const QString &text : cases) {
        // The typeof column is needed because Qt compares a null QString equal to an empty one;
        // only the type shows whether Null or empty text was bound.
        detail::Statement byText(c.handle(), "SELECT ?, typeof(?)");
        byText.bind(1, text);
        byText.bind(2, text);
        detail::Statement byVariant(c.handle(), "SELECT ?, typeof(?)");
        byVariant.bind(1, QVariant(text));
        byVariant.bind(2, QVariant(text));
        ASSERT_TRUE(byText.step() && byVariant.step());
        EXPECT_EQ(byText.column(0), byVariant.column(0)) << text.left(20).toStdString();
        EXPECT_EQ(byText.column(1), byVariant.column(1)) << text.left(20).toStdString();
    }
}

// A failed Refresh first raises Error, then calls the display hook unless the handler cancelled,
// and throws in either case.
TEST(DataControl, ReportsAFailedRefreshThroughItsErrorEventAndThrows) {
    kalvotest::TempFolder tmp;
    DataControl dc("datPrimaryRS");
    int seen = 0;
    QObject::connect(&dc, &DataControl::Error, [&](int number, const QString &, bool *cancel) {
        seen = number;
        *cancel = true;
    });
    int shown = 0;
    // The hook is static, shared by every DataControl, and refers to a local variable, so it is
    // reset at the end of the test.
    DataControl::setDisplayHook([&](int number, const QString &) { shown = number; });
    dc.setConnectionString(dbtest::connectionFor(tmp.file("db1.mdb")));
    dc.setRecordSource("Select * from PERMITS");
    // The file does not exist yet; it is made further down under the same path, so the connection
    // string can stay as it is.
    EXPECT_EQ(errorOf([&] { dc.Refresh(); }), errFileNotFound);
    EXPECT_EQ(seen, errFileNotFound);
    EXPECT_EQ(shown, 0) << "a cancelled display shows nothing";
    dbtest::makePermits(tmp, {"1|A||"});
    dc.setRecordSource("Select * from PERMITS where");
    // With no handler left to set cancel, the next failure reaches the display hook.
    QObject::disconnect(&dc, &DataControl::Error, nullptr, nullptr);
    EXPECT_EQ(errorOf([&] { dc.Refresh(); }), errSyntax);
    EXPECT_EQ(shown, errSyntax);
    dc.setRecordSource("Select * from PERMITS");
    // The reference is taken before the successful Refresh, which must refill this same object and
    // not replace it.
    Recordset &kept = dc.Recordset();
    dc.Refresh();
    EXPECT_EQ(&kept, &dc.Recordset()) << "windows may keep a reference to the recordset";
    EXPECT_EQ(kept.RecordCount(), 1);
    DataControl::setDisplayHook(nullptr);
}

TEST(Templates, EveryDatabaseGetsAnEmptyTemplate) {
    kalvotest::TempFolder tmp;
    const QStringList made = ensureTemplateDatabases(tmp.file("wrk"));
    for (const char *name : {"db1.mdb", "db2.mdb", "db7.mdb", "db8.mdb", "fdb.mdb", "fins.mdb",
                             "cont.mdb", "meeting.mdb", "pbfees.mdb", "sbl.mdb", "sbl18.mdb"})
        EXPECT_TRUE(made.contains(name)) << name;
    // The column counts pin each table's layout. SBL has 13 columns in one file and 18 in the
    // other, so the layout goes by file and not by table name alone.
    struct Case {
        const char *file;
        const char *table;
        int columns;
    } cases[] = {{"db1.mdb", "BLDGPERM", 67},
                 {"fdb.mdb", "FPARCEL", 37},
                 {"db8.mdb", "ZONEDAT", 92}, // the 91 catalogued and the category PRMFOR
                 {"sbl.mdb", "SBL", 13},
                 {"sbl18.mdb", "SBL", 18}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.file);
        Recordset rs;
        rs.Open(QString("Select * from %1").arg(k.table),
                dbtest::connectionFor(tmp.file(QString("wrk/") + k.file)));
        EXPECT_EQ(rs.Fields().Count(), k.columns);
        EXPECT_EQ(rs.RecordCount(), 0);
    }
    Connection c(dbtest::connectionFor(tmp.file("wrk/db1.mdb")));
    c.execute("INSERT INTO BLDGPERM (PERMIT) VALUES ('24-1')");
    // The same permit a second time is refused, so the template carries the unique key and not
    // just the columns.
    EXPECT_EQ(errorOf([&] { c.execute("INSERT INTO BLDGPERM (PERMIT) VALUES ('24-1')"); }),
              errRowRefused);
    EXPECT_TRUE(ensureTemplateDatabases(tmp.file("wrk")).isEmpty()) << "existing files stay";
}

} // namespace
