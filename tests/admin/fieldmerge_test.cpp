// The merge of received field records: each outcome, the newer local row kept, the read-back
// check, a database that fails part-way left as it was, records announced ahead merged as one at
// a time, and parcels registered for new permits.
#include "admin/fieldmerge.h"
#include "admin/scan.h"
#include "data/datafixture.h"
#include "data/mdb.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QDir>

namespace {

namespace st = mergestatus;

// RECNO is unique without regard to case, and CODE is a second unique column. A received row can
// thus have a new RECNO and still be refused because another row holds its CODE. TSTAMP decides
// which side is newer.
const QString kInspections =
    QStringLiteral("CREATE TABLE INSPDTL (RECNO VARCHAR(10) COLLATE NOCASE UNIQUE, CODE "
                   "VARCHAR(10) UNIQUE, PERMIT VARCHAR(20), NOTE VARCHAR(40), TSTAMP DATETIME);");

// Keeps two copies of db2.mdb, the local one in gDataPath and the received one in the field
// folder. Tests fill both with row(), merge, and then read the local copy.
class FieldMergeTest : public datatest::DataTest {
protected:
    QString field;

    void SetUp() override {
        DataTest::SetUp();
        makeModules();
        makeSbl(13);
        gDataPathIni = gDataPath;
        field = tmp.file(QStringLiteral("field"));
        QDir().mkpath(field);
        // The existing db2.mdb is removed so that the local table gets exactly the schema of the
        // received one.
        QFile::remove(dbPath("db2.mdb"));
        makeDb("db2.mdb", kInspections);
        db::createDatabase(field + "/db2.mdb", kInspections);
    }
    // Values go in by position: RECNO, CODE, PERMIT, NOTE, TSTAMP. The temporary connection is
    // gone when the statement ends, so it holds nothing open when the merge starts.
    void row(const QString &folder, const QVariantList &values) {
        db::Connection(folder + "/db2.mdb")
            .execute("INSERT INTO INSPDTL VALUES (?,?,?,?,?)", values);
    }
    // Gives an invalid QVariant when no row has this RECNO, which is how the tests tell an absent
    // row from one with an old note.
    QVariant note(const QString &recno) {
        return scalar("db2.mdb", "SELECT NOTE FROM INSPDTL WHERE RECNO = ?", {recno});
    }
};

TEST_F(FieldMergeTest, EachOutcome) {
    // A default QVariant is bound as NULL, the empty stamp of these rows.
    const QVariant none;
    row(gDataPath, {"A", "a", "P", "old", "2026-01-01 10:00:00"});
    row(gDataPath, {"B", "b", "P", "old", "2026-03-01 10:00:00"});
    row(gDataPath, {"C", "c", "P", "old", "2026-01-01 10:00:00"});
    row(gDataPath, {"E", "e", "P", "old", "2026-01-01 10:00:00"});
    row(gDataPath, {"K", "k", "P", "old", none});
    row(field, {"A", "a", "P", "new", "2026-02-01 10:00:00"});
    row(field, {"B", "b", "P", "new", "2026-02-01 10:00:00"});
    row(field, {"C", "c", "P", "new", "2026-01-01 10:00:00"});
    row(field, {"E", "e", "P", "new", none});
    row(field, {"N", "n", "Q", "new", "2026-02-01 10:00:00"});
    row(field, {"O'BRIEN", "o", "Q", "new", none});
    row(field, {"R2", "k", "R", "new", none}); // its CODE is K's locally
    row(field, {"S1", "s1", "Z", "new", none});
    row(field, {"S2", "s2", "Z", "new", none});

    // A null noteAfter marks a case whose note is not looked up afterwards.
    struct Case {
        const char *field, *key, *status, *noteAfter;
    };
    // The statuses are spelled out instead of taken from the constants, so a changed wording fails
    // here. The received row wins on a later or equal stamp: A (February over January) and C (both
    // 1 January) change, while B (local March over February) is kept. R2 is a new RECNO, but its
    // CODE "k" belongs to K.
    const Case cases[] = {
        {"RECNO", "A", "*  Changes   *", "new"},         // received stamp is later
        {"RECNO", "B", "* Kept: master newer *", "old"}, // local stamp is later
        {"RECNO", "C", "*  Changes   *", "new"},         // equal stamps
        {"RECNO", "E", "* Kept: master newer *", "old"}, // empty received stamp
        {"RECNO", "n", "* New Record *", "new"},         // the key matches without case
        {"RECNO", "O'BRIEN", "* New Record *", "new"},   // a quote in the key
        {"RECNO", "X", "* Not Found! *", nullptr},       //
        {"RECNO", "   ", "* Refused: unusable key *", nullptr},
        {"NOSUCH", "A", "* Refused: unusable key *", "new"},
        {"PERMIT", "Z", "* Refused: unusable key *", nullptr}, // two received rows
        {"PERMIT", "P", "* Refused: unusable key *", nullptr}, // several local rows
        {"RECNO", "R2", "* Not added. Duplicate Record R2", nullptr},
        {"RECNO", "A", "*  Changes   *", "new"}, // a second line for the same record
    };
    // The folder is given with a trailing slash here and without one in other tests; both forms
    // must work.
    FieldMerge merge(field + '/', gDataPath);
    ASSERT_TRUE(merge.open(2));
    // Opening the table fills gMergeFields with its column names counted from 1, so RECNO is entry
    // 1 and TSTAMP, the fifth column, is entry 5.
    EXPECT_EQ(gMergeFields[1], "RECNO");
    EXPECT_EQ(gMergeFields[5], "TSTAMP");
    for (const Case &c : cases)
        EXPECT_EQ(merge.merge(c.field, c.key), c.status) << c.field << " " << c.key;
    // Nothing is stored before the collection ends.
    EXPECT_EQ(db::Connection(merge.backups().value(0)).scalar("SELECT COUNT(*) FROM INSPDTL"), 5);
    // The decisions made by merge() reach the local database here; the result is true because the
    // database could be stored, even though some lines were refused.
    ASSERT_TRUE(merge.finish());
    for (const Case &c : cases) {
        // note() looks rows up by RECNO, so cases keyed on another column are left out.
        if (c.noteAfter && QString(c.field) == "RECNO") {
            EXPECT_EQ(note(c.key).toString(), c.noteAfter) << c.key;
        }
    }
    EXPECT_EQ(note("K").toString(), "old"); // R2 was not added over it
    EXPECT_FALSE(note("R2").isValid());
    // Five local rows plus N and O'BRIEN make 7. R2 was refused, and S1 and S2 were named only
    // through the ambiguous PERMIT "Z".
    EXPECT_EQ(scalar("db2.mdb", "SELECT COUNT(*) FROM INSPDTL").toInt(), 7);
    // Each call leaves one status, including refused keys and the second line for A, so statuses
    // can be matched to the list by position.
    EXPECT_EQ(merge.statuses().size(), int(std::size(cases)));
    // Thirteen lines against one database still make a single backup.
    ASSERT_EQ(merge.backups().size(), 1);
    EXPECT_TRUE(merge.backups()[0].startsWith(dbPath("db2.mdb") + '.'));
    EXPECT_TRUE(merge.backups()[0].endsWith(".bak"));
}

TEST_F(FieldMergeTest, StampsAndTextCompareAsTheyRead) {
    // Stamps read trimmed with "T" as a space; text other than plain ASCII compares as read.
    struct Case {
        const char *key, *localStamp, *receivedStamp, *localNote, *receivedNote, *status,
            *noteAfter;
    };
    // In B the leading blank sorts before "2", so an untrimmed comparison would take the local
    // March stamp for the older one and overwrite the row. In D the local stamp is the start of
    // the received one and so not later, which lets the received row win. E and F have equal
    // stamps, so the received note must be stored with its exact letters.
    const Case cases[] = {
        {"A", "2026-03-01T10:00:00", "2026-02-01 10:00:00", "old", "new", "* Kept: master newer *",
         "old"},
        {"B", " 2026-03-01 10:00:00", "2026-02-01 10:00:00", "old", "new", "* Kept: master newer *",
         "old"},
        {"C", "2026-01-01 10:00:00", "2026-02-01T10:00:00", "old", "new", "*  Changes   *", "new"},
        {"D", "2026-02-01 10:00", "2026-02-01 10:00:00", "old", "new", "*  Changes   *", "new"},
        {"E", "2026-01-01 10:00:00", "2026-01-01 10:00:00", "Müller", "Muller", "*  Changes   *",
         "Muller"},
        {"F", "2026-01-01 10:00:00", "2026-01-01 10:00:00", "Müller", "Möller", "*  Changes   *",
         "Möller"},
    };
    for (const Case &c : cases) {
        // CODE is unique too, so each row derives its own from the key.
        const QString code = QString(c.key).toLower();
        row(gDataPath, {c.key, code, "P", QString::fromUtf8(c.localNote), c.localStamp});
        row(field, {c.key, code, "P", QString::fromUtf8(c.receivedNote), c.receivedStamp});
    }
    FieldMerge merge(field, gDataPath);
    ASSERT_TRUE(merge.open(2));
    for (const Case &c : cases)
        EXPECT_EQ(merge.merge("RECNO", c.key), c.status) << c.key;
    ASSERT_TRUE(merge.finish());
    for (const Case &c : cases)
        EXPECT_EQ(note(c.key).toString(), QString::fromUtf8(c.noteAfter)) << c.key;
}

// After writing a row the merge reads it back and compares it with what was received. "007" and
// "008" come back as 7 and 8 and are undone, while "9" comes back the same and stays.
TEST_F(FieldMergeTest, ARowThatReadsBackOtherwiseIsRolledBack) {
    // The local table keeps PERMIT as a number, so "007" would be stored as 7.
    QFile::remove(dbPath("db2.mdb"));
    // The local table alone gets the INTEGER column; the received one keeps its text, so the
    // leading zeros are still there to compare.
    makeDb("db2.mdb", QString(kInspections).replace("PERMIT VARCHAR(20)", "PERMIT INTEGER"));
    row(gDataPath, {"A", "a", 5, "old", QVariant()});
    row(field, {"A", "a", "007", "new", QVariant()});
    row(field, {"B", "b", "008", "new", QVariant()});
    row(field, {"C", "c", "9", "new", QVariant()});
    FieldMerge merge(field, gDataPath);
    ASSERT_TRUE(merge.open(2));
    EXPECT_EQ(merge.merge("RECNO", "A"), st::kCheckFailed);
    EXPECT_EQ(merge.merge("RECNO", "B"), st::kCheckFailed);
    EXPECT_EQ(merge.merge("RECNO", "C"), st::kNew);
    // A row that fails the check is undone by itself. The database as a whole still succeeds, so C
    // is stored and the result is true.
    ASSERT_TRUE(merge.finish());
    EXPECT_EQ(note("A").toString(), "old");
    EXPECT_EQ(scalar("db2.mdb", "SELECT PERMIT FROM INSPDTL WHERE RECNO = 'A'").toInt(), 5);
    EXPECT_FALSE(note("B").isValid());
    EXPECT_EQ(note("C").toString(), "new");
}

// One failed write undoes the whole database, including the row for A that had already been
// accepted.
TEST_F(FieldMergeTest, ADatabaseFailingPartWayIsLeftAsItWas) {
    row(gDataPath, {"A", "a", "P", "old", QVariant()});
    row(field, {"A", "a", "P", "new", QVariant()});
    row(field, {"BOOM", "x", "P", "new", QVariant()});
    // The trigger stands in for a disk failure on one chosen row. It aborts with a message other
    // than that of a unique column, and the line is reported as a failed check, not as a
    // duplicate.
    exec("db2.mdb", "CREATE TRIGGER boom BEFORE INSERT ON INSPDTL WHEN NEW.RECNO = 'BOOM' "
                    "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    FieldMerge merge(field, gDataPath);
    ASSERT_TRUE(merge.open(2));
    // This status is provisional: it says kChanges now, but finish() turns it into kCheckFailed
    // when the database is given up. Callers that need the final outcome must read statuses()
    // after finish().
    EXPECT_EQ(merge.merge("RECNO", "A"), st::kChanges);
    EXPECT_EQ(merge.merge("RECNO", "BOOM"), st::kCheckFailed);
    EXPECT_FALSE(merge.finish());
    EXPECT_EQ(merge.statuses(), (QStringList{st::kCheckFailed, st::kCheckFailed}));
    EXPECT_EQ(note("A").toString(), "old");
}

// A collection announced ahead (its tables' records decided and written together where that
// gives the same answer) gives every line the status, and the table the rows, that merging the
// records one at a time gives.
TEST_F(FieldMergeTest, AnnouncedRecordsMergeAsOneAtATime) {
    const QVariant none;
    using Rows = std::vector<QVariantList>;
    using Calls = std::vector<std::pair<const char *, const char *>>;
    struct Case {
        const char *what;
        QString schema;
        Rows local, received;
        Calls calls;
        QString localSchema = {}; // when it differs
    };
    // "numbers" makes a text such as "007" read back as 7. "plain" drops UNIQUE from both RECNO
    // and CODE, so no row can be refused as a duplicate.
    const QString numbers = QString(kInspections).replace("PERMIT VARCHAR(20)", "PERMIT INTEGER");
    const QString plain = QString(kInspections).remove(" UNIQUE");
    // Each case aims at a point where deciding records together could differ from deciding them in
    // turn. In the second, PERMIT "Z" matches two received rows and "P" two local ones, while "Q"
    // is a single row on each side, D against C. In the fourth, A wants the CODE "b" that B still
    // holds and B wants "a", so the order of the writes matters.
    const Case cases[] = {
        {"new, changed, kept and refused",
         kInspections,
         {{"A", "a", "P", "old", "2026-01-01 10:00:00"},
          {"B", "b", "P", "old", "2026-03-01 10:00:00"},
          {"C", "c", "P", "old", "2026-01-01 10:00:00"},
          {"D", "d", "P", "same", "2026-01-01 10:00:00"},
          {"E", "e", "P", "old", "2026-01-01 10:00:00"}},
         {{"A", "a", "P", "new", "2026-02-01 10:00:00"},
          {"B", "b", "P", "new", "2026-02-01 10:00:00"},
          {"C", "c", "Q", "new", "2026-01-01 10:00:00"},
          {"D", "d", "P", "same", "2026-01-01 10:00:00"},
          {"E", "e", "P", "new", none},
          {"N", "n", "Q", "new", "2026-02-01 10:00:00"},
          {"O'BRIEN", "o", "Q", "new", none},
          {"R\\\"É", "r", "Q", "new", none}},
         {{"RECNO", "A"},
          {"RECNO", "B"},
          {"RECNO", "n"},
          {"RECNO", "X"},
          {"RECNO", "  "},
          {"NOSUCH", "A"},
          {"RECNO", "C"},
          {"RECNO", "D"},
          {"RECNO", "E"},
          {"RECNO", "O'BRIEN"},
          {"RECNO", " R\\\"É "},
          {"RECNO", "N"},
          {"RECNO", "a"}}},
        {"keys matching several rows",
         plain,
         {{"A", "a", "P", "old", none}, {"B", "b", "P", "old", none}, {"C", "c", "Q", "old", none}},
         {{"A", "a", "Z", "new", none},
          {"B", "b", "Z", "new", none},
          {"C", "c", "P", "new", none},
          {"D", "d", "Q", "new", none}},
         {{"PERMIT", "Z"}, {"PERMIT", "P"}, {"PERMIT", "Q"}}},
        {"an append refused by a unique column",
         kInspections,
         {{"A", "a", "P", "old", none}, {"K", "k", "P", "old", none}},
         {{"A", "a", "P", "new", none},
          {"R2", "k", "R", "new", none},
          {"S1", "s", "S", "new", none}},
         {{"RECNO", "A"}, {"RECNO", "S1"}, {"RECNO", "R2"}}},
        {"unique values changing hands",
         kInspections,
         {{"A", "a", "P", "old", none}, {"B", "b", "P", "old", none}, {"C", "c", "P", "old", none}},
         {{"A", "b", "P", "new", none},
          {"B", "a", "P", "new", none},
          {"C", "c", "Q", "new", none},
          {"N", "n", "P", "new", none}},
         {{"RECNO", "A"}, {"RECNO", "N"}, {"RECNO", "B"}, {"RECNO", "C"}}},
        {"rows that read back otherwise",
         kInspections,
         {{"A", "a", 5, "old", none}, {"B", "b", 6, "old", none}},
         {{"A", "a", "007", "new", none},
          {"B", "b", 7, "new", none},
          {"C", "c", "008", "new", none},
          {"D", "d", "9", "new", none}},
         {{"RECNO", "B"}, {"RECNO", "A"}, {"RECNO", "C"}, {"RECNO", "D"}},
         numbers},
    };
    // Runs one case from fresh databases and returns the statuses followed by the table's rows as
    // one list, so an announced and a plain run can be compared with a single check.
    const auto collect = [&](const Case &c, bool announced) {
        // Both files are removed because every case runs twice in the same folders, and rows left
        // from the first run would change the second.
        QFile::remove(dbPath("db2.mdb"));
        QFile::remove(field + "/db2.mdb");
        makeDb("db2.mdb", c.localSchema.isEmpty() ? c.schema : c.localSchema);
        db::createDatabase(field + "/db2.mdb", c.schema);
        for (const QVariantList &values : c.local)
            row(gDataPath, values);
        for (const QVariantList &values : c.received)
            row(field, values);
        FieldMerge merge(field, gDataPath);
        // Announcing comes before the first open(). The same calls are still made one by one
        // afterwards, so the announcement may change how the work is done but not what each call
        // answers.
        if (announced) {
            std::vector<FieldMerge::Request> requests;
            for (const auto &[keyField, key] : c.calls)
                requests.push_back({2, keyField, key});
            merge.expect(requests);
        }
        QStringList out;
        // The table is opened again for each record, so a repeated open() must carry on with the
        // same collection. gCancelled is read straight after merge(), before the next call can
        // change it.
        for (const auto &[keyField, key] : c.calls) {
            EXPECT_TRUE(merge.open(2));
            const QString status = merge.merge(keyField, key);
            out << status + (gCancelled ? " (cancelled)" : "");
        }
        EXPECT_EQ(merge.statuses().size(), qsizetype(c.calls.size()));
        EXPECT_TRUE(merge.finish());
        // rowid shows the order in which rows were appended, and typeof(PERMIT) shows whether a
        // value was stored as number or text. Differences of this kind would not show in the
        // values alone.
        for (const QVariantList &r : db::Connection(dbPath("db2.mdb"))
                                         .rows("SELECT rowid, RECNO, CODE, PERMIT, typeof(PERMIT), "
                                               "NOTE, TSTAMP FROM INSPDTL ORDER BY rowid"))
            out << QVariant(r).toStringList().join('|');
        return out;
    };
    for (const Case &c : cases)
        EXPECT_EQ(collect(c, true), collect(c, false)) << c.what;

    // The first case as a clerk reads it.
    const QStringList statuses = collect(cases[0], true).mid(0, 13);
    const QString refused = st::kBadKey + " (cancelled)";
    // D is identical on both sides and still counts as a change. The key with blanks around it
    // finds its row, so keys are trimmed. "N" is new the first time, as "n", and a change the
    // second time, because the row added earlier in the collection now counts as local.
    EXPECT_EQ(statuses,
              (QStringList{st::kChanges, st::kKept, st::kNew, st::kNotFound + " (cancelled)",
                           refused, refused, st::kChanges, st::kChanges, st::kKept, st::kNew,
                           st::kNew, st::kChanges, st::kChanges}));
}

// Announced lines of several databases, one that cannot be opened among them, each database's
// records decided beside the others': the statuses and rows of merging one line at a time.
TEST_F(FieldMergeTest, AnnouncedDatabasesMergeAsOneAtATime) {
    // The second database has the same columns under another table name, which is enough to show
    // that each module's own table is used.
    const QString violations = QString(kInspections).replace("INSPDTL", "VIOLDATA");
    const auto collect = [&](bool announced) {
        // Both folders are rebuilt for every run, so the second run does not start from rows
        // merged by the first.
        for (const QString &folder : {gDataPath, field}) {
            QFile::remove(folder + "/db2.mdb");
            QFile::remove(folder + "/db5.mdb");
            db::createDatabase(folder + "/db2.mdb", kInspections);
            db::createDatabase(folder + "/db5.mdb", violations);
        }
        for (const QString &file : {QStringLiteral("db2.mdb"), QStringLiteral("db5.mdb")}) {
            const QString table = file == "db2.mdb" ? "INSPDTL" : "VIOLDATA";
            // PERMIT is fixed to 'P', leaving four placeholders for RECNO, CODE, NOTE and TSTAMP.
            const QString insert = "INSERT INTO " + table + " VALUES (?,?,'P',?,?)";
            db::Connection(dbPath(file)).execute(insert, {"A", "a", "old", "2026-01-01"});
            db::Connection(dbPath(file)).execute(insert, {"B", "b", "old", "2026-03-01"});
            db::Connection(field + '/' + file).execute(insert, {"A", "a", "new", "2026-02-01"});
            db::Connection(field + '/' + file).execute(insert, {"B", "b", "new", "2026-02-01"});
            db::Connection(field + '/' + file).execute(insert, {"N", "n", "new", "2026-02-01"});
        }
        // The modules alternate, so work grouped by database has to be put back in the order of
        // the lines. Module 7 has no file in the field folder and cannot be opened.
        const std::vector<FieldMerge::Request> calls = {
            {2, "RECNO", "A"}, {5, "RECNO", "N"}, {7, "RECNO", "A"},  {2, "RECNO", "B"},
            {5, "RECNO", "A"}, {2, "RECNO", "N"}, {5, "NOSUCH", "B"}, {5, "RECNO", "B"}};
        FieldMerge merge(field, gDataPath);
        if (announced) merge.expect(calls);
        QStringList out;
        // A line whose database does not open gets the text "not open" and is not passed to
        // merge(), which needs an open table.
        for (const FieldMerge::Request &c : calls)
            out << (merge.open(c.module) ? merge.merge(c.keyField, c.keyValue) : "not open");
        // The module that could not be opened does not make the collection fail, because nothing
        // of it was waiting to be stored.
        EXPECT_TRUE(merge.finish());
        for (const char *file : {"db2.mdb", "db5.mdb"})
            for (const QVariantList &r :
                 db::Connection(dbPath(file))
                     .rows(QString("SELECT * FROM %1 ORDER BY rowid")
                               .arg(file == QString("db2.mdb") ? "INSPDTL" : "VIOLDATA")))
                out << QVariant(r).toStringList().join('|');
        return out;
    };
    const QStringList alone = collect(false);
    EXPECT_EQ(collect(true), alone);
    // The plain run is also held against fixed statuses, so both runs cannot be wrong in the same
    // way. Records A of both databases change (February over January), B is kept in both (local
    // March), and N is new in both.
    EXPECT_EQ(alone.mid(0, 8), (QStringList{st::kChanges, st::kNew, "not open", st::kKept,
                                            st::kChanges, st::kNew, st::kBadKey, st::kKept}));
}

TEST_F(FieldMergeTest, TablesThatCannotBeOpened) {
    FieldMerge merge(field, gDataPath);
    EXPECT_FALSE(merge.open(13));
    EXPECT_FALSE(merge.open(1)); // no db1.mdb arrived
    // A refused open() must leave no backup behind.
    EXPECT_TRUE(merge.backups().isEmpty());
}

// The columns from SEC to SUB supply the parts of the parcel key under which a new permit is
// registered.
const QString kPermits =
    "CREATE TABLE BLDGPERM (PERMIT VARCHAR(20) UNIQUE, OWNNAME1 VARCHAR(30), LOCN1 "
    "VARCHAR(70), OWNADDR1 VARCHAR(70), SEC VARCHAR(10), SUD VARCHAR(10), BLK VARCHAR(10), "
    "LOT VARCHAR(10), LOD VARCHAR(10), SUB VARCHAR(10), TSTAMP DATETIME);";

// Adds a permits database to both folders, with one received permit and no local ones. These tests
// go through the Scan form instead of using FieldMerge directly.
class FieldParcelTest : public FieldMergeTest {
protected:
    void SetUp() override {
        // The base set-up goes first, because it creates the field folder that the received
        // db1.mdb is written to.
        FieldMergeTest::SetUp();
        QFile::remove(dbPath("db1.mdb"));
        makeDb("db1.mdb", kPermits);
        db::createDatabase(field + "/db1.mdb", kPermits);
        permit("26-7", "12", "45");
    }
    void TearDown() override {
        // The Scan form is kept between calls of Forms::get and has a merge engine of its own, so
        // it is unloaded before the base class clears up the databases.
        ui::Forms::unloadAll();
        FieldMergeTest::TearDown();
    }
    // Section and lot are the parts that vary; SUD is '1', BLK is '3', LOD and SUB are empty and
    // the stamp is NULL.
    void permit(const QString &number, const QString &section, const QString &lot) {
        db::Connection(field + "/db1.mdb")
            .execute("INSERT INTO BLDGPERM VALUES (?,'SMITH','1 MAIN ST','PO BOX 1',?,'1','3',?,"
                     "'','',NULL)",
                     {number, section, lot});
    }
};

TEST_F(FieldParcelTest, ANewPermitRegistersItsParcelThroughTheParcelHandler) {
    Scan &scan = ui::Forms::get<Scan>();
    // setDB takes the folder by reference and removes the trailing separator from the caller's
    // string, so a named variable is needed.
    QString source = field + '\\';
    scan.setDB(1, source);
    EXPECT_EQ(source, field);
    ASSERT_FALSE(gCancelled);
    // replacedata reports through gMergeStatus instead of a return value, so the status must be
    // read before the next record is merged.
    scan.replacedata("PERMIT", "26-7");
    EXPECT_EQ(gMergeStatus, st::kNew);
    EXPECT_TRUE(scan.endMerge());
    // Section 12, SUD 1, block 3 and lot 45 give 12-1-0-3-45-0-0-0, where parts without a value
    // count as 0.
    EXPECT_EQ(stored("12-1-0-3-45-0-0-0", "PERMIT").toString(), "26-7");
    EXPECT_EQ(stored("12-1-0-3-45-0-0-0", "ASSOC").toString(), "SMITH");
    EXPECT_EQ(scalar("db1.mdb", "SELECT OWNNAME1 FROM BLDGPERM").toString(), "SMITH");
    // Registering a parcel changes sbl.mdb as well, so that file gets its own backup.
    EXPECT_EQ(QDir(gDataPath).entryList({"sbl.mdb.*.bak"}).size(), 1);

    // The answer is queued before the call, since setDB shows a message box for a folder that does
    // not exist and would wait there.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    QString missing = tmp.file("nowhere");
    scan.setDB(1, missing);
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Transfer Failed");
}

TEST_F(FieldParcelTest, AnAnnouncedNewPermitRegistersItsParcel) {
    // An older permit stored locally is rewritten beside it.
    permit("26-8", "14", "46");
    // The local JONES row has no stamp and neither has the received one. They count as equal, so
    // the received SMITH row replaces it.
    exec("db1.mdb", "INSERT INTO BLDGPERM (PERMIT, OWNNAME1) VALUES ('26-8', 'JONES')");
    Scan &scan = ui::Forms::get<Scan>();
    QString source = field;
    // The announcement must name the same module, key field and key as the calls that follow, and
    // comes before the first setDB.
    scan.expect(source, {{1, "PERMIT", "26-7"}, {1, "PERMIT", "26-8"}});
    scan.setDB(1, source);
    scan.replacedata("PERMIT", "26-7");
    EXPECT_EQ(gMergeStatus, st::kNew);
    scan.setDB(1, source);
    scan.replacedata("PERMIT", "26-8");
    EXPECT_EQ(gMergeStatus, st::kChanges);
    EXPECT_TRUE(scan.endMerge());
    EXPECT_EQ(stored("12-1-0-3-45-0-0-0", "PERMIT").toString(), "26-7");
    EXPECT_FALSE(stored("14-1-0-3-46-0-0-0", "PERMIT").isValid()); // not new: no parcel
    EXPECT_EQ(scalar("db1.mdb", "SELECT OWNNAME1 FROM BLDGPERM WHERE PERMIT = '26-8'").toString(),
              "SMITH");
}

TEST_F(FieldParcelTest, AParcelRegisteredGoesBackWithItsDatabase) {
    // The second permit's database write fails after the first permit registered its parcel.
    permit("26-8", "14", "46");
    // The trigger fires on the second permit alone, so the first is accepted and has its parcel
    // registered before the failure.
    exec("db1.mdb", "CREATE TRIGGER boom BEFORE INSERT ON BLDGPERM WHEN NEW.PERMIT = '26-8' "
                    "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    Scan &scan = ui::Forms::get<Scan>();
    QString source = field;
    scan.setDB(1, source);
    ASSERT_FALSE(gCancelled);
    scan.replacedata("PERMIT", "26-7");
    EXPECT_EQ(gMergeStatus, st::kNew);
    // Registered within the unit: the repository's own connection sees it already.
    QString key = "12-1-0-3-45-0-0-0";
    EXPECT_TRUE(mdb::get().SBLExists(key));
    scan.replacedata("PERMIT", "26-8");
    EXPECT_EQ(gMergeStatus, st::kCheckFailed);
    // The permit database is given up, so 26-7 loses its kNew status along with its row. A parcel
    // left behind would point to a permit that was not stored.
    EXPECT_FALSE(scan.endMerge());
    EXPECT_EQ(scan.engine()->statuses(), (QStringList{st::kCheckFailed, st::kCheckFailed}));
    EXPECT_FALSE(stored("12-1-0-3-45-0-0-0", "PERMIT").isValid());
    EXPECT_FALSE(stored("14-1-0-3-46-0-0-0", "PERMIT").isValid());
    EXPECT_EQ(scalar("db1.mdb", "SELECT COUNT(*) FROM BLDGPERM").toInt(), 0);
    // The repository saw the parcel during the merge, so it is asked again to confirm that its own
    // connection sees the removal too.
    EXPECT_FALSE(mdb::get().SBLExists(key));
}

TEST_F(FieldParcelTest, AParcelStaysWithItsStoredRecord) {
    // Another database failing does not take the permits and their parcels with it.
    row(gDataPath, {"A", "a", "P", "old", QVariant()});
    row(field, {"BOOM", "x", "P", "new", QVariant()});
    // The failure is placed in db2.mdb, while permits and parcels are written without trouble.
    exec("db2.mdb", "CREATE TRIGGER boom BEFORE INSERT ON INSPDTL WHEN NEW.RECNO = 'BOOM' "
                    "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    Scan &scan = ui::Forms::get<Scan>();
    QString source = field;
    scan.setDB(1, source);
    scan.replacedata("PERMIT", "26-7");
    scan.setDB(2, source);
    scan.replacedata("RECNO", "BOOM");
    // One failed database makes the overall result false, but that does not mean nothing was
    // stored: the permit in db1.mdb stays. The statuses tell which lines went through.
    EXPECT_FALSE(scan.endMerge());
    EXPECT_EQ(scan.engine()->statuses(), (QStringList{st::kNew, st::kCheckFailed}));
    EXPECT_EQ(stored("12-1-0-3-45-0-0-0", "PERMIT").toString(), "26-7");
    EXPECT_EQ(scalar("db1.mdb", "SELECT COUNT(*) FROM BLDGPERM").toInt(), 1);
}

TEST_F(FieldParcelTest, AKeylessPermitOfAnOlderLayoutRegistersNoParcel) {
    // The field computer's permits table of an older layout has no parcel key columns.
    QFile::remove(field + "/db1.mdb");
    // Only the received table is replaced. The local one keeps the parcel columns, so the merge
    // has to work with the columns the two have in common.
    db::createDatabase(field + "/db1.mdb",
                       "CREATE TABLE BLDGPERM (PERMIT VARCHAR(20) UNIQUE, OWNNAME1 VARCHAR(30), "
                       "LOCN1 VARCHAR(70), TSTAMP DATETIME);");
    db::Connection(field + "/db1.mdb")
        .execute("INSERT INTO BLDGPERM VALUES ('26-9','SMITH','1 MAIN ST',NULL)");
    Scan &scan = ui::Forms::get<Scan>();
    QString source = field;
    scan.setDB(1, source);
    ASSERT_FALSE(gCancelled);
    scan.replacedata("PERMIT", "26-9");
    // Having no parcel key is no reason to refuse the permit; it is added like any other new
    // record.
    EXPECT_EQ(gMergeStatus, st::kNew);
    EXPECT_TRUE(scan.endMerge());
    EXPECT_EQ(scalar("db1.mdb", "SELECT OWNNAME1 FROM BLDGPERM WHERE PERMIT = '26-9'").toString(),
              "SMITH");
    // If missing parts were read as 0, the permit would land under an all-zero key shared by every
    // such permit. The count of 0 below also rules out a parcel under any other key.
    EXPECT_FALSE(stored("0-0-0-0-0-0-0-0", "PERMIT").isValid());
    EXPECT_EQ(scalar("sbl.mdb", "SELECT COUNT(*) FROM SBL").toInt(), 0);
}

} // namespace
