// The Related Information of a parcel: its "Other info" text per history, note and flags, the
// boxes from the list row, and the readers that never fail.
#include "parcelsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "parcels/addrinfo.h"
#include "parcels/relatedinfo.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Opens the repository window on a single parcel, selects its row and presses Record Info, then
// compares the boxes of the dialog that comes up. The dialog is modal, so recordInfo() queues a
// handler that reads the boxes and presses continue while the click is still running. The text
// cases go this whole way; LinesEndInCarriageReturnLineFeed calls the text function directly, and
// the last test calls the window's column readers.
const QString kKey = QStringLiteral("1-0-0-1-1-0-0-0");
const QString kNote = QStringLiteral("fence in rear yard");

// The flags are given as stored. The name becomes part of the test's name, where googletest allows
// only letters, digits and underscores.
struct OtherInfoCase {
    const char *name;
    QString history, notes;
    int other, failed, viol;
    QString expected;
};

class RelatedInfo : public parceltest::ParcelsTest,
                    public ::testing::WithParamInterface<OtherInfoCase> {
protected:
    // Record Info on the only parcel; the dialog's boxes as it was shown ({} when not shown).
    struct Shown {
        bool shown = false;
        QString sbl, assoc, location, other;
    };
    Shown recordInfo() {
        Shown seen;
        ui::TestHooks::answerModal([&seen](QWidget &form) {
            auto &info = static_cast<addrinfo &>(form);
            // toPlainText() gives plain \n line ends, so the expected texts use \n although
            // relatedInfoText() returns \r\n.
            seen = {true, info.Text1->text(), info.Text2->text(), info.Text3->text(),
                    info.Text4->toPlainText()};
            emit info.iContinue->Click();
        });
        // The row has to be picked first: without a selection the click does nothing.
        pick(kKey);
        window().recinfod_Click();
        return seen;
    }
};

TEST_P(RelatedInfo, OtherInfoText) {
    const OtherInfoCase &c = GetParam();
    open(13, {{kKey, "ADAMS", "1 ELM ST", "", c.history, c.notes, c.other, c.failed, c.viol}});
    const Shown seen = recordInfo();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.other, c.expected);
    EXPECT_FALSE(window().isHidden());
}

// History entries are split at the stars, one to a line, and a leading star adds no empty line. A
// note that is not blank ends with a line break, and each flag equal to 1 adds a line break and
// the note again. So two flags give note, empty line, note, note, and an empty note with one flag
// gives just a line break. Values of 0, -1 and 2 add nothing.
const QString kP = QStringLiteral("Associated Permits: ");
const QString kN = QStringLiteral("Associated Notes: ");
INSTANTIATE_TEST_SUITE_P(
    Cases, RelatedInfo,
    ::testing::Values(
        OtherInfoCase{"HistoryLines", "*04-112*98-7", "", 0, 0, 0, kP + "04-112\n98-7\n" + kN},
        OtherInfoCase{"HistoryWithoutStar", "04-112", "", -1, -1, -1, kP + "04-112\n" + kN},
        OtherInfoCase{"NoteTwoFlags", "", kNote, 0, 1, 1,
                      kP + "\n" + kN + kNote + "\n\n" + kNote + "\n" + kNote},
        OtherInfoCase{"BlankNoteNoFlags", "", "   ", 0, 0, 0, kP + "\n" + kN},
        OtherInfoCase{"EmptyNoteOneFlag", "", "", 1, 0, 0, kP + "\n" + kN + "\n"},
        OtherInfoCase{"ComplaintAddsNothing", "", kNote, 0, 2, 0, kP + "\n" + kN + kNote + "\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RelatedInfoText, LinesEndInCarriageReturnLineFeed) {
    EXPECT_EQ(relatedInfoText("*A*B", "n", {"n"}),
              "Associated Permits: A\r\nB\r\nAssociated Notes: n\r\n\r\nn");
}

// Gives the plain tests a suite of their own, since TEST_F and TEST_P cannot share one. GetParam()
// has no value in them.
class RelatedInfoBoxes : public RelatedInfo {};

TEST_F(RelatedInfoBoxes, NullColumnsShowDashes) {
    open(13, {{kKey, "", ""}});
    const Shown seen = recordInfo();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.assoc, "--");
    EXPECT_EQ(seen.location, "--");
    EXPECT_EQ(seen.sbl, mysbl2SBL(QString(kKey)));
}

TEST_F(RelatedInfoBoxes, ParcelGoneShowsNothing) {
    open(13, {{kKey, "ADAMS", "1 ELM ST"}});
    pick(kKey);
    exec("sbl.mdb", "DELETE FROM SBL WHERE SBLF = ?", {kKey});
    // Drops the loaded form, so the click cannot be served from records read before the delete.
    ui::Forms::unload<mdb>();
    window().recinfod_Click(); // no modal answer queued: a shown dialog would fail the test
    ASSERT_NE(ui::Forms::loaded<addrinfo>(), nullptr);
    // The boxes are filled from the list row, so they hold the owner even though the dialog is not
    // shown.
    EXPECT_EQ(ui::Forms::loaded<addrinfo>()->Text2->text(), "ADAMS");
    EXPECT_FALSE(window().isHidden());
}

TEST_F(RelatedInfoBoxes, NothingSelectedDoesNothing) {
    open(13, {{kKey, "ADAMS", "1 ELM ST"}});
    window().recinfod_Click();
    EXPECT_EQ(ui::Forms::loaded<addrinfo>(), nullptr);
}

TEST_F(RelatedInfoBoxes, ReadersGiveEmptyTextOnAnyError) {
    open(13, {{kKey, "ADAMS", "1 ELM ST"}});
    exec("db1.mdb", "INSERT INTO BLDGPERM (PERMIT, OWNER) VALUES ('04-112', NULL)");
    // The readers take their value from the current row, so the table has to be populated first.
    mdb::get().populatePermit(QStringLiteral("Select * from BLDGPERM"));
    sblfrm &w = window();
    EXPECT_EQ(w.getpdata("PERMIT"), "04-112");
    EXPECT_EQ(w.getpdata("OWNER"), "");
    EXPECT_EQ(w.getpdata("NOSUCH"), "");
    mdb::get().populateInspection(QStringLiteral("Select * from INSPDTL"));
    EXPECT_EQ(w.getidata("PERMIT"), ""); // no row at all
    EXPECT_EQ(w.getsdata("STATUS"), ""); // db3.mdb is not there
}

} // namespace
