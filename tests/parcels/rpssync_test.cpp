// The repository synchronisation from the tax roll on both layouts: malformed keys deleted, rows
// rewritten or added with the cuts and defaults, kept columns, and a failing run undone whole.
#include "data/datafixture.h"
#include "parcels/cancelrun.h"
#include "parcels/rps.h"
#include "parcels/sblfrm.h"
#include "parcels/sbllistmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QLineEdit>

namespace {

using datatest::Parcel;

// Runs rps::syncSBL on real databases, once for layout 13 and once for layout 18, and compares the
// repository rows afterwards. The seed holds a malformed key, a well-formed parcel missing from
// the roll and a parcel the roll rewrites, while the roll also brings a new one, so a single run
// has to delete, keep, rewrite and add. A good run leaves 3 - 1 + 1 = 3 parcels, the same number
// as before it. The tests of undone or refused runs therefore look at the owners BAD and OLD as
// well as at the count.
class Sync : public datatest::DataTest, public ::testing::WithParamInterface<int> {
protected:
    int layout() const { return GetParam(); }
    void SetUp() override {
        DataTest::SetUp();
        makeModules();
        // Eight dashes make the first key malformed; seven are right. The last row fills the
        // columns from PERMIT to VIOL, so that a rewrite losing one of them shows.
        makeSbl(layout(),
                {{"1-2-3-4-5-6-7-8-9", "BAD"},
                 {"1-2-3-4-5-6-7-8", "SEVEN DASHES"},
                 {"12-5-0-3-14-0-0-0", "OLD", "OLD ST", "24-1", "*24-1", "note", 1, 2, 1}});
        makeDb("rps.mdb", datatest::schemaFile("rps.sql"));
        // The 35 letters are longer than the owner column of either layout, and "x9" is a
        // coordinate that does not start with a number: it ends up as 0.
        roll("12-5-0-3-14-0-0-0", QString(35, 'O'), "NEW CONTACT", "NEW ST", "PO BOX 1", "612345.5",
             "x9");
        roll("7-0-0-1-1-0-0-0", "", "", "", "", "", "");
    }
    // Adds one roll row. FLAG is 'F' in each of them, the value the first test finds in box(13)
    // after the run.
    void roll(const QString &key, const QString &owner, const QString &contact,
              const QString &location, const QString &mailing, const QString &east,
              const QString &north) {
        exec("rps.mdb",
             "INSERT INTO RPS (RSBLF, RASSOC, RCONTACT, RLOCN1, RADDR1, RCOORD1, RCOORD2, FLAG) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, 'F')",
             {key, owner, contact, location, mailing, east, north});
    }
};

INSTANTIATE_TEST_SUITE_P(Layouts, Sync, ::testing::Values(13, 18),
                         [](const auto &info) { return "Layout" + std::to_string(info.param); });

TEST_P(Sync, RewritesAddsAndKeepsWhatTheRollDoesNotGive) {
    const bool full = layout() == 18;
    rps &form = ui::Forms::get<rps>();
    form.syncSBL();
    EXPECT_FALSE(stored("1-2-3-4-5-6-7-8-9", "SBLF").isValid());
    // Absent from the roll and still kept: the run deletes for a malformed key, not for a parcel
    // the roll does not name.
    EXPECT_EQ(stored("1-2-3-4-5-6-7-8", "ASSOC").toString(), "SEVEN DASHES");
    const QString key = "12-5-0-3-14-0-0-0";
    // Of the 35 letters, layout 18 keeps 30 and layout 13 keeps 20.
    EXPECT_EQ(stored(key, "ASSOC").toString(), QString(full ? 30 : 20, 'O'));
    EXPECT_EQ(stored(key, "LOCN1").toString(), "NEW ST");
    // Columns for which the roll has no value; they must still hold what SetUp stored.
    const std::pair<const char *, const char *> kept[] = {
        {"PERMIT", "24-1"}, {"HISTORICAL", "*24-1"}, {"NOTES", "note"},
        {"OTHER", "1"},     {"FAILED", "2"},         {"VIOL", "1"}};
    for (const auto &[column, value] : kept)
        EXPECT_EQ(stored(key, column).toString(), value) << column;
    if (full) {
        EXPECT_EQ(stored(key, "CONTACT").toString(), "NEW CONTACT");
        EXPECT_EQ(stored(key, "MAILING").toString(), "PO BOX 1");
        EXPECT_DOUBLE_EQ(stored(key, "EASTCOORD").toDouble(), 612345.5);
        EXPECT_DOUBLE_EQ(stored(key, "NORTHCOORD").toDouble(), 0);
    }
    // The new parcel gets "?" for what the roll leaves empty.
    EXPECT_EQ(stored("7-0-0-1-1-0-0-0", "ASSOC").toString(), "?");
    EXPECT_EQ(stored("7-0-0-1-1-0-0-0", "LOCN1").toString(), "?");
    if (full) {
        EXPECT_EQ(stored("7-0-0-1-1-0-0-0", "CONTACT").toString(), "?");
    }
    // Null, not "?": the default is for columns the roll supplies. The row itself is known to
    // exist from the checks above.
    EXPECT_FALSE(stored("7-0-0-1-1-0-0-0", "PERMIT").isValid());
    EXPECT_EQ(parcelCount(), 3);
    // The working boxes hold the last row.
    EXPECT_EQ(form.box(1)->text(), "7-0-0-1-1-0-0-0");
    EXPECT_EQ(form.box(13)->text(), "F");
    // A run that succeeds shows no message.
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

TEST_P(Sync, TheOpenRepositoryWindowListsTheResult) {
    sblfrm &window = ui::Forms::get<sblfrm>();
    ASSERT_EQ(window.listModel->rowCount(), 3);
    ui::Forms::get<rps>().syncSBL();
    ASSERT_EQ(window.listModel->rowCount(), 3);
    // The count is 3 before and after, so the last row is what proves the reload. In text order
    // 7-0-0-1-1-0-0-0 follows 12-5-0-3-14-0-0-0, which was last before the run.
    EXPECT_EQ(window.listModel->row(2).cells[0], "7-0-0-1-1-0-0-0");
}

TEST_P(Sync, AFailureUndoesTheWholeRunAndIsToldOnce) {
    // Only inserts are refused, so deleting and rewriting can go ahead until the new parcel is
    // added. RAISE(ABORT) takes back just the failing statement; the other changes have to be
    // undone by the run itself.
    exec("sbl.mdb", "CREATE TRIGGER refuse BEFORE INSERT ON SBL BEGIN "
                    "SELECT RAISE(ABORT, 'no new parcels'); END");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ui::Forms::get<rps>().syncSBL();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("no new parcels"));
    EXPECT_EQ(stored("1-2-3-4-5-6-7-8-9", "ASSOC").toString(), "BAD");
    EXPECT_EQ(stored("12-5-0-3-14-0-0-0", "ASSOC").toString(), "OLD");
    EXPECT_EQ(parcelCount(), 3);
}

TEST_P(Sync, CancelOrClosingTheWaitWindowUndoesTheWholeRunAndSaysSo) {
    // A roll long enough for the run to yield in its midst whatever the machine's speed.
    exec("rps.mdb", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                    "5000) INSERT INTO RPS (RSBLF, RASSOC) SELECT i || '-1-0-1-1-0-0-0', 'NEW' "
                    "FROM n");
    // The wait window's Cancel first, then closing it. Nothing is seeded again for the second
    // round, which relies on the first having restored everything.
    for (const bool byClosing : {false, true}) {
        ui::TestHooks::reset();
        parceltest::CancelClick seen;
        // Set up before syncSBL, which returns only when the run is over. Waiting for the bar to
        // move makes the cancel arrive after work has begun.
        parceltest::cancelWhen([] { return parceltest::barMoved("Synchronizing SBL info.."); },
                               seen, byClosing);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        ui::Forms::get<rps>().syncSBL();
        EXPECT_TRUE(seen.clicked) << byClosing;
        EXPECT_TRUE(seen.inFront) << byClosing;
        EXPECT_TRUE(seen.faults.isEmpty()) << seen.faults.join("\n").toStdString();
        EXPECT_EQ(
            ui::TestHooks::msgBoxPrompts(),
            QStringList{"The synchronization was cancelled; the SBL repository is as it was."})
            << byClosing;
        // The verification's deletion undone with the rest.
        EXPECT_EQ(stored("1-2-3-4-5-6-7-8-9", "ASSOC").toString(), "BAD") << byClosing;
        EXPECT_EQ(stored("12-5-0-3-14-0-0-0", "ASSOC").toString(), "OLD") << byClosing;
        EXPECT_EQ(parcelCount(), 3) << byClosing;
        EXPECT_FALSE(ui::Forms::loaded<TaskFrm>()) << byClosing;
    }
}

TEST_P(Sync, AUserWithUSERRightsIsRefused) {
    gUserRights = "USER";
    gIsUserOnly = true;
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ui::Forms::get<rps>().syncSBL();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Access Denied");
    // The malformed key is still there: a refused user does not even get the verification's
    // deletion.
    EXPECT_EQ(stored("1-2-3-4-5-6-7-8-9", "ASSOC").toString(), "BAD");
    EXPECT_EQ(stored("12-5-0-3-14-0-0-0", "ASSOC").toString(), "OLD");
    EXPECT_EQ(parcelCount(), 3);
}

} // namespace
