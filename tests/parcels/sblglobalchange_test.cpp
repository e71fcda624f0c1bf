// The global key change: which records are re-keyed, the counts and their message, the
// repository row's notice and new key, the refusals, and a failure that leaves every file as
// it was.
#include "parcelsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/warn.h"
#include "parcels/changesbl.h"
#include "parcels/sblglobalchange.h"
#include "platform/db/error.h"

#include <QLineEdit>

namespace {

// The parcel that gets re-keyed. In the record files it is SEC 12, BLK 3, LOT 45, with nothing or
// 0 for the section suffix (SUD) and the sublot parts (LOD, SUB).
const QString kOld = QStringLiteral("12-0-0-3-45-0-0-0");
const char *const kParts = "SEC VARCHAR(10), SUD VARCHAR(10), BLK VARCHAR(10), LOT VARCHAR(10), "
                           "LOD VARCHAR(10), SUB VARCHAR(10)";

// extra is pasted straight after kParts in the CREATE TABLE, so it is either empty or starts with
// a comma. Tests pick files by their index in kFiles, so the order of the table matters: 0 holds
// permits, 4 violations, 6 and 7 the two files counted as fire inspections.
struct File {
    const char *file, *table, *extra;
};
// With the columns the data-access layer's opening queries name.
const File kFiles[] = {
    {"db1.mdb", "BLDGPERM", ", PERMIT VARCHAR(20), OWNER VARCHAR(30)"},
    {"db2.mdb", "INSPDTL", ", INSPNO VARCHAR(10), PERMIT VARCHAR(20)"},
    {"db3.mdb", "AFFIDAVI", ""},
    {"db4.mdb", "CERTOCCU", ", CERTNO VARCHAR(10), PERMIT VARCHAR(20), TYPE VARCHAR(1)"},
    {"db5.mdb", "VIOLDATA", ""},
    {"db8.mdb", "ZONEDAT", ", ZNPERMIT VARCHAR(20), BLDGPRM VARCHAR(20)"},
    {"fins.mdb", "FINSP", ", FISBL VARCHAR(40)"},
    {"fdb.mdb", "FPARCEL", ", FSBL VARCHAR(40)"}};

// Each test adds records under the old key, runs the change through replaceSBLEverywhere() or
// through the ChangeSBL dialog, and reads the files back. The key lives in two forms, as single
// columns in the record files and as one joined SBLF in the repository, and a change has to move
// both together or neither. Tests that need another violations file delete the one made in SetUp()
// first.
class SblGlobalChange : public parceltest::ParcelsTest {
protected:
    // The base set-up comes first, since the files are created in the place it prepares.
    void SetUp() override {
        ParcelsTest::SetUp();
        for (const File &f : kFiles)
            makeDb(f.file, QStringLiteral("CREATE TABLE %1 (ID INTEGER, %2%3);")
                               .arg(f.table, kParts, f.extra));
        makeDb("db6.mdb", "CREATE TABLE ORDINSP (VIOLNO INTEGER);");
        makeSbl(13,
                {{kOld, "ADAMS", "45 ELM ST", "", "", "old note"}, {"9-0-0-9-9-0-0-0", "BAKER"}});
    }
    // A record with its six parts (Null for a QVariant()).
    void add(const File &f, int id, const QVariantList &parts) {
        // The table name cannot be bound and goes in as text; the values are bound, so that a
        // QVariant() arrives as Null. parts must hold exactly six values to fill the placeholders
        // after ID.
        exec(f.file,
             QStringLiteral("INSERT INTO %1 (ID, SEC, SUD, BLK, LOT, LOD, SUB) VALUES "
                            "(?,?,?,?,?,?,?)")
                 .arg(f.table),
             QVariantList{id} + parts);
    }
    QString partsOf(const File &f, int id) {
        // Null reads as "~" and an empty text as nothing, so "12|~|3|45|~|~" is an untouched
        // record while "12|1|3|46||" has had its empty parts written as "". BLK and LOT are not
        // guarded: a Null in either would make the whole result Null.
        return scalar(f.file,
                      QStringLiteral("SELECT coalesce(SEC,'~')||'|'||coalesce(SUD,'~')||"
                                     "'|'||BLK||'|'||LOT||'|'||coalesce(LOD,'~')||'|'||"
                                     "coalesce(SUB,'~') FROM %1 WHERE ID = ?")
                          .arg(f.table),
                      {id})
            .toString();
    }
    // Lot 46 against 45 in kOld, so the new key differs from the old one whatever section is
    // given.
    static SBLBoxes boxes(const QString &section) { return {section, "3", "46", "", ""}; }
};

TEST_F(SblGlobalChange, ReKeysOnlyTheParcelItselfInEveryFile) {
    const QVariant null;
    // Null, "" and "0" alike, letter case ignored.
    add(kFiles[0], 1, {"12", null, "3", "45", "0", ""});
    add(kFiles[0], 2, {"12", "", "3", "45", "1", null}); // a sublot: stays
    add(kFiles[4], 1, {"12", "0", "3", "45", null, "0"});
    // These three and the one record in the other fire file make the 4 in the summary.
    for (int id = 1; id <= 3; ++id)
        add(kFiles[6], id, {"12", null, "3", "45", null, null});
    add(kFiles[7], 1, {"12", null, "3", "45", null, null});
    add(kFiles[5], 1, {"13", null, "3", "45", null, null}); // another parcel

    // "12.1" is split at the point into SEC 12 and SUD 1, and in the joined key into 12-1.
    const SBLChangeCounts counts = replaceSBLEverywhere(kOld, boxes("12.1"), "notice");
    EXPECT_EQ(partsOf(kFiles[0], 1), "12|1|3|46||");
    EXPECT_EQ(partsOf(kFiles[0], 2), "12||3|45|1|~");
    EXPECT_EQ(partsOf(kFiles[4], 1), "12|1|3|46||");
    EXPECT_EQ(partsOf(kFiles[5], 1), "13|~|3|45|~|~");
    // DISTINCT folds the three records into one row if they carry the same key; scalar() alone
    // would not show a record left behind.
    EXPECT_EQ(scalar("fins.mdb", "SELECT DISTINCT FISBL FROM FINSP").toString(),
              "12-1-0-3-46-0-0-0");
    EXPECT_EQ(scalar("fdb.mdb", "SELECT FSBL FROM FPARCEL").toString(), "12-1-0-3-46-0-0-0");
    // Passes without a replaced record get no line, so the zoning file is not mentioned.
    EXPECT_EQ(sblChangeSummary(counts),
              "The following replacement was done:\r\n\r\n 1 Permit(s) replaced\r\n"
              " 1 Violation(s) replaced\r\n 4 Fire Inspection(s) replaced\r\n");
    // The notice replaces the old note as a whole; keeping the old text is up to the caller.
    EXPECT_EQ(stored("12-1-0-3-46-0-0-0", "NOTES").toString(), "notice");
    EXPECT_FALSE(stored(kOld, "NOTES").isValid());
}

TEST_F(SblGlobalChange, ViolationPartsStoredAsNumbersAreComparedByValue) {
    // The violations file as shipped: its key parts are number columns.
    QFile::remove(dbPath("db5.mdb"));
    makeDb("db5.mdb", datatest::schemaFile("db5.sql"));
    struct Row {
        const char *recno;
        QVariantList parts; // SEC, SUD, BLK, LOT, LOD, SUB
        bool reKeyed;
    };
    const QVariant null;
    // Null, 0 and "0" count as the same empty part, and 12.0 as 12. The last three rows each
    // differ from the parcel in one part and must keep lot 45.
    const Row rows[] = {
        {"V-1", {12, null, 3, 45, null, null}, true},    {"V-2", {12.0, 0, 3, 45, 0, 0}, true},
        {"V-3", {"12", "0", "3", "45", "0", "0"}, true}, // text the column turns into numbers
        {"V-4", {12, null, 3, 45, 1, null}, false},      // a sublot of the parcel
        {"V-5", {12, 1, 3, 45, null, null}, false},      // a section suffix
        {"V-6", {13, null, 3, 45, null, null}, false},   // another parcel
    };
    for (const Row &r : rows)
        exec("db5.mdb",
             "INSERT INTO VIOLDATA (RECNO, SEC, SUD, BLK, LOT, LOD, SUB) VALUES (?,?,?,?,?,?,?)",
             QVariantList{r.recno} + r.parts);

    const SBLChangeCounts counts = replaceSBLEverywhere(kOld, boxes("12"), "n");
    EXPECT_EQ(counts.rows[PassViolations], 3);
    for (const Row &r : rows)
        EXPECT_EQ(scalar("db5.mdb", "SELECT LOT FROM VIOLDATA WHERE RECNO = ?", {r.recno}),
                  r.reKeyed ? 46 : 45)
            << r.recno;
    // Numbers into the number columns, an empty part as no number at all.
    EXPECT_EQ(scalar("db5.mdb",
                     "SELECT typeof(SEC)||typeof(BLK)||typeof(LOT)||typeof(LOD)||typeof(SUB)||"
                     "typeof(SUD) FROM VIOLDATA WHERE RECNO = 'V-3'")
                  .toString(),
              "realrealrealnullnullnull");
}

TEST_F(SblGlobalChange, ALetteredPartForTheViolationsNumberColumnsChangesNothing) {
    QFile::remove(dbPath("db5.mdb"));
    makeDb("db5.mdb", datatest::schemaFile("db5.sql"));
    exec("db5.mdb", "INSERT INTO VIOLDATA (RECNO, SEC, BLK, LOT) VALUES ('V-1', 12, 3, 45)");
    // A permit that could take 46A without trouble, there to show that it is left alone when the
    // violations refuse.
    add(kFiles[0], 1, {"12", QVariant(), "3", "45", QVariant(), QVariant()});
    gIsAdmin = true;
    // The dialog takes the old key from this global when it is created, so it is set before get().
    gOldSBL = kOld;
    ChangeSBL &dialog = ui::Forms::get<ChangeSBL>();
    showSBLBoxes(dialog.Text2, {"12", "3", "46A", "", ""});
    // Two answers are needed, in this order: the warning is confirmed, then the message about the
    // failure is closed.
    ui::TestHooks::answerModal(
        [](QWidget &form) { emit static_cast<warn &>(form).Command1->Click(); });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    dialog.iContinue_Click();
    const QString told = ui::TestHooks::msgBoxPrompts().last();
    EXPECT_TRUE(told.contains("violation") && told.contains("\"46A\" is not a number") &&
                told.contains("Nothing was changed."))
        << told.toStdString();
    EXPECT_EQ(scalar("db5.mdb", "SELECT LOT FROM VIOLDATA").toDouble(), 45);
    EXPECT_EQ(partsOf(kFiles[0], 1), "12|~|3|45|~|~");
    EXPECT_EQ(stored(kOld, "NOTES").toString(), "old note");
    EXPECT_NE(ui::Forms::loaded<ChangeSBL>(), nullptr) << "the dialog stays for another try";
    // Without violation records of the parcel, the same key is taken everywhere else.
    exec("db5.mdb", "DELETE FROM VIOLDATA");
    // The number check depends on a violation record having to be written. With none left, 46A
    // goes into the text columns of the permits.
    EXPECT_EQ(replaceSBLEverywhere(kOld, {"12", "3", "46A", "", ""}, "n").rows[PassPermits], 1);
}

TEST_F(SblGlobalChange, LowerCaseKeepsItsCaseInThePartsOnly) {
    add(kFiles[1], 1, {"12", QVariant(), "3", "45", QVariant(), QVariant()});
    // The typed "12a" goes into SEC as it is, while the repository key is put in capitals.
    replaceSBLEverywhere(kOld, {"12a", "3", "46", "", ""}, "n");
    EXPECT_EQ(partsOf(kFiles[1], 1), "12a||3|46||");
    EXPECT_EQ(stored("12A-0-0-3-46-0-0-0", "NOTES").toString(), "n");
}

TEST_F(SblGlobalChange, NoMatchStillReKeysTheRepositoryRow) {
    const SBLChangeCounts counts = replaceSBLEverywhere(kOld, boxes("12"), "n");
    EXPECT_EQ(sblChangeSummary(counts), "No replacement conducted.");
    // The row keeps its owner: it is moved to the new key, not replaced by a blank one.
    EXPECT_EQ(stored("12-0-0-3-46-0-0-0", "ASSOC").toString(), "ADAMS");
}

TEST_F(SblGlobalChange, MissingFileSkipsItsPass) {
    QFile::remove(dbPath("db3.mdb"));
    add(kFiles[0], 1, {"12", QVariant(), "3", "45", QVariant(), QVariant()});
    const SBLChangeCounts counts = replaceSBLEverywhere(kOld, boxes("12"), "n");
    EXPECT_EQ(counts.rows[PassPermits], 1);
}

TEST_F(SblGlobalChange, FailureMidwayLeavesEveryFileUnchanged) {
    add(kFiles[0], 1, {"12", QVariant(), "3", "45", QVariant(), QVariant()});
    // The violations table lacks a key column: its pass fails after the permits were done.
    QFile::remove(dbPath("db5.mdb"));
    // SEC is there but BLK, LOT and the others are not, so the query itself fails. The error must
    // reach the caller, with the permit done before it put back to lot 45 and its Nulls.
    makeDb("db5.mdb", "CREATE TABLE VIOLDATA (ID INTEGER, SEC VARCHAR(10));");
    EXPECT_THROW(replaceSBLEverywhere(kOld, boxes("12"), "n"), db::Error);
    EXPECT_EQ(partsOf(kFiles[0], 1), "12|~|3|45|~|~");
    EXPECT_EQ(stored(kOld, "NOTES").toString(), "old note");
}

TEST_F(SblGlobalChange, DialogRefusesEmptyAndDuplicateKeysAndWritesTheNotice) {
    gIsAdmin = true;
    gOldSBL = kOld;
    gOldSBLNotes = "old note";
    ChangeSBL &dialog = ui::Forms::get<ChangeSBL>();
    // Opening the dialog turns the global from the joined key into its display form.
    EXPECT_EQ(gOldSBL, mysbl2SBL(QString(kOld)));
    EXPECT_TRUE(dialog.Text1[2]->isReadOnly());
    EXPECT_EQ(dialog.Text1[4]->text(), "45");

    ui::TestHooks::answerMsgBox(ui::vbOK);
    // The new key's boxes are still empty here. A refusal leaves the dialog open, so the same one
    // serves for all three tries.
    dialog.iContinue_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(), "Invalid SBL.");

    // The old key still has its own row in the repository, so typing it again counts as a
    // duplicate.
    showSBLBoxes(dialog.Text2, {"12", "3", "45", "", ""}); // the old key itself
    ui::TestHooks::answerMsgBox(ui::vbOK);
    dialog.iContinue_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
              "The replacement SBL already exist in the SBL Repository.\n"
              "Doing so will cause a duplicate SBL in the repository.");

    showSBLBoxes(dialog.Text2, {"12", "3", "46", "", ""});
    // The third key passes both checks, and just then does the warning come up; the two refusals
    // above queue no answer for it.
    ui::TestHooks::answerModal(
        [](QWidget &form) { emit static_cast<warn &>(form).Command1->Click(); });
    ui::TestHooks::answerMsgBox(ui::vbOK);
    dialog.iContinue_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(), "No replacement conducted.");
    const QString date = QDate::currentDate().toString("MM-dd-yyyy");
    // The dialog puts the notice in front of the old note, with an empty line between them. Both
    // keys appear in their display form.
    EXPECT_EQ(stored("12-0-0-3-46-0-0-0", "NOTES").toString(),
              "SBL Change Notice: " + mysbl2SBL(QString("12-0-0-3-46-0-0-0")) + " replaced SBL " +
                  mysbl2SBL(QString(kOld)) + " on " + date + "\r\n\r\nold note");
    // After a change that went through, the dialog closes itself.
    EXPECT_EQ(ui::Forms::loaded<ChangeSBL>(), nullptr);
}

} // namespace
