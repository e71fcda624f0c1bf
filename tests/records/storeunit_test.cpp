// One save, one unit: a record and the row it keeps in step in another database file are
// stored together or not at all, whatever fails between them, even the program's end.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "records/recordwrite.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace records;

namespace {

// The record's table and the repository's table lie in two database files. One recordset stays
// open on the records file through the whole test, so what a failed store leaves in it is seen by
// the next one.
class StoreUnit : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;
    QString records, repository;

    void SetUp() override {
        records = tmp.file(QStringLiteral("db1.mdb"));
        repository = tmp.file(QStringLiteral("sbl.mdb"));
        db::createDatabase(records, QStringLiteral("CREATE TABLE REC (K VARCHAR(10))"));
        db::createDatabase(repository, QStringLiteral("CREATE TABLE SBL (K VARCHAR(10))"));
        rs.Open(QStringLiteral("Select * from REC"), records);
    }
    // The fault is set outside the fixture and would otherwise still strike in the next test's
    // store.
    void TearDown() override { setUnitFaultForTests({}); }

    // Gives back nothing when both rows are stored and the error when neither is, so EXPECT_FALSE
    // on the result means success. The record's field is filled through rs, while the repository
    // row is written by SQL under the name sbl, which the list of files ties to the repository's
    // path.
    std::optional<db::Error> store(const QString &key) {
        return storeRowInUnit(
            rs, true, [&] { rs.Fields(QStringLiteral("K")) = key; },
            {{QStringLiteral("sbl"), repository}},
            [&](db::Connection &c) {
                c.execute(QStringLiteral("INSERT INTO sbl.SBL (K) VALUES (?)"), {key});
            });
    }
    // The table name is joined into the SQL because a name cannot be bound as a parameter; pass
    // only fixed names.
    int rows(const QString &file, const char *table) {
        return db::Connection(file)
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
    // The files are counted apart from the recordset, so a row that rs still holds but the file
    // lacks shows up as a difference. The edit mode shows that a refused row is not left pending
    // in rs.
    void expectStored(int count) {
        EXPECT_EQ(rows(records, "REC"), count);
        EXPECT_EQ(rows(repository, "SBL"), count);
        EXPECT_EQ(rs.RecordCount(), count);
        EXPECT_EQ(rs.EditMode(), db::adEditNone);
    }
    // Declared after tmp, so it is destroyed first and lets go of its file before the folder goes.
    db::Recordset rs;
};

TEST_F(StoreUnit, BothRowsAreStored) {
    EXPECT_FALSE(store(QStringLiteral("A")));
    expectStored(1);
    // The repository is let go again: its file can be written on its own.
    db::Connection(repository).execute(QStringLiteral("INSERT INTO SBL (K) VALUES ('B')"));
}

TEST_F(StoreUnit, NeitherIsStoredWhenOneIsRefused) {
    struct {
        const char *name;
        const char *file; // where the refusal is
        const char *trigger;
    } cases[] = {
        {"record refused", "db1.mdb",
         "CREATE TRIGGER t BEFORE INSERT ON REC BEGIN SELECT RAISE(ABORT, 'full'); END"},
        {"repository refused", "sbl.mdb",
         "CREATE TRIGGER t BEFORE INSERT ON SBL BEGIN SELECT RAISE(ABORT, 'full'); END"},
    };
    // RAISE(ABORT) undoes only the refused statement and leaves the transaction open, so a row
    // already written to the other file goes away only if the whole unit is rolled back.
    for (const auto &c : cases) {
        const QString file = tmp.file(QLatin1String(c.file));
        db::Connection(file).execute(QLatin1String(c.trigger));
        const auto failure = store(QStringLiteral("A"));
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(failure->number(), db::errRowRefused) << c.name;
        expectStored(0);
        // The trigger goes before the next case, so that one file alone refuses each time and the
        // last store meets no trigger.
        db::Connection(file).execute(QStringLiteral("DROP TRIGGER t"));
    }
    // The same recordset stores normally after two refusals.
    EXPECT_FALSE(store(QStringLiteral("A")));
    expectStored(1);
}

TEST_F(StoreUnit, AFaultBetweenTheWritesStoresNeither) {
    // The error thrown between the writes comes back as the result of store, not as an exception.
    setUnitFaultForTests([] { throw db::Error(db::errRowRefused, QStringLiteral("disk full")); });
    EXPECT_TRUE(store(QStringLiteral("A")));
    expectStored(0);
}

// SQLite by default creates a missing file it is asked to attach, which would put the row into a
// new, empty repository. Only the records are counted at the end, because counting in the
// repository would open the removed file.
TEST_F(StoreUnit, MissingRepositoryIsNotCreated) {
    QFile::remove(repository);
    const auto failure = store(QStringLiteral("A"));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->number(), db::errFileNotFound);
    EXPECT_FALSE(QFile::exists(repository));
    EXPECT_EQ(rows(records, "REC"), 0);
}

TEST_F(StoreUnit, ProgramKilledBetweenTheWritesLeavesNeither) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit, so no destructor runs: nothing rolls the unit back on the way
    // out, and the temporary folder the parent still needs is not removed. Status 9 tells that the
    // fault was reached, 0 that store returned without it.
    if (child == 0) {
        // The repository row is written; the program ends before the record's own row.
        setUnitFaultForTests([] { _exit(9); });
        store(QStringLiteral("A"));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);
    // The next opening rolls the interrupted unit back in both files.
    db::closeConnectionsTo(records);
    db::closeConnectionsTo(repository);
    EXPECT_EQ(rows(repository, "SBL"), 0);
    EXPECT_EQ(rows(records, "REC"), 0);
}

} // namespace
