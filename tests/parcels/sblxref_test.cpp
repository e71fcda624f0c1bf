// The cross-reference of the permits' parcels and the parcel list with its warnings.
#include "parcelsfixture.h"

#include <QLineEdit>

#include "controls/ruvoxpbutton.h"
#include "corewindows/treewarning.h"
#include "documents/editor.h"
#include "platform/rtf/richtextbox.h"

#include <QLabel>

namespace {

using parceltest::Parcel;

// Each test here fills the permits table, runs the window's cross-reference or parcel list, and
// then reads back the repository rows, the message boxes or the text shown in the editor. Modal
// answers are queued before the click that needs them.
class SblXref : public parceltest::ParcelsTest {
protected:
    // The block is fixed at 3, so section 12 and lot 45 belong to the parcel key 12-0-0-3-45-0-0-0
    // that the tests look up.
    void permit(const QString &number, const QString &sec, const QString &lot) {
        exec("db1.mdb",
             "INSERT INTO BLDGPERM (PERMIT, OWNER, SEC, BLK, LOT) VALUES (?, 'X', ?, '3', ?)",
             {number, sec, lot});
    }
};

TEST_F(SblXref, AddsMissingParcelsAndFillsRowsWithoutPermit) {
    // Lot 9 is already in the repository with "?" as its permit, so it shows an existing row being
    // filled rather than a parcel being added.
    open(13, {{"12-0-0-3-9-0-0-0", "BAKER", "9 ELM", "?"}});
    exec("db1.mdb", "ALTER TABLE BLDGPERM ADD COLUMN OWNNAME1 VARCHAR(30)");
    exec("db1.mdb", "ALTER TABLE BLDGPERM ADD COLUMN LOCN1 VARCHAR(60)");
    // Three permits share one lot: the first adds the parcel and the other two must find it there,
    // which is why the count below is 1 and not 3.
    for (const char *p : {"04-1", "04-2", "04-3"})
        permit(p, "12", "45");
    permit("04-4", "12", "9");
    // With no WHERE clause this reaches all four permits, so it has to follow the inserts.
    exec("db1.mdb", "UPDATE BLDGPERM SET OWNNAME1 = 'ADAMS', LOCN1 = '45 ELM'");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    window().xref();
    EXPECT_EQ(window().xrefCount, 1);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"There were 1 SBL's found\nin the Permits Database which were\n"
                          "added to the repository."});
    // The parcel keeps the permit that added it; 04-2 and 04-3 on the same lot do not overwrite
    // it.
    EXPECT_EQ(stored("12-0-0-3-45-0-0-0", "PERMIT").toString(), "04-1");
    EXPECT_EQ(stored("12-0-0-3-45-0-0-0", "ASSOC").toString(), "ADAMS");
    EXPECT_EQ(stored("12-0-0-3-9-0-0-0", "PERMIT").toString(), "04-4");
    // Lot 9 from the start plus the added lot 45.
    EXPECT_EQ(parcelCount(), 2);
}

TEST_F(SblXref, ARefusedAddEndsTheWalkKeepingWhatWasAdded) {
    open(13, {});
    // The last digit of the permit becomes the lot, so 04-2 belongs to lot 2, the one the trigger
    // refuses.
    for (const char *p : {"04-1", "04-2", "04-3"})
        permit(p, "12", QString(p).right(1));
    // The trigger makes the insert fail inside the database for one key only, so the walk has one
    // success behind it and one permit still ahead when it stops.
    exec("sbl.mdb", "CREATE TRIGGER refuse BEFORE INSERT ON SBL WHEN NEW.SBLF = "
                    "'12-0-0-3-2-0-0-0' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ui::TestHooks::answerMsgBox(ui::vbOK); // the refusal
    ui::TestHooks::answerMsgBox(ui::vbOK); // the count, the refused parcel among them
    window().xref();
    // The count takes in lot 1, which was stored, and lot 2, which was refused; the row count at
    // the end shows that only lot 1 is there.
    EXPECT_EQ(window().xrefCount, 2);
    const QStringList titles = [] {
        QStringList t;
        for (const auto &box : ui::TestHooks::asked())
            t << box.title;
        return t;
    }();
    EXPECT_EQ(titles.first(), " SBL Not Saved");
    EXPECT_EQ(stored("12-0-0-3-1-0-0-0", "PERMIT").toString(), "04-1");
    EXPECT_EQ(parcelCount(), 1); // 04-3 was not reached
}

TEST_F(SblXref, AddedParcelsTakeTheirLayoutsCuts) {
    struct Case {
        int layout, owner, location;
    };
    for (const Case c : {Case{13, 20, 70}, Case{18, 20, 70}}) {
        open(c.layout, {});
        // Leaves the permit inserted below as the only one to walk, so a count of exactly 1 can be
        // asserted for each layout.
        exec("db1.mdb", "DELETE FROM BLDGPERM");
        exec("db1.mdb", "ALTER TABLE BLDGPERM ADD COLUMN OWNNAME1 VARCHAR(40)");
        exec("db1.mdb", "ALTER TABLE BLDGPERM ADD COLUMN LOCN1 VARCHAR(90)");
        // Every value is longer than its cut: 24 characters of permit are stored as 20, 35 of
        // owner as 20 and 90 of location as 70. A repeated letter makes the stored length the only
        // thing compared.
        exec("db1.mdb",
             "INSERT INTO BLDGPERM (PERMIT, OWNER, SEC, BLK, LOT, OWNNAME1, LOCN1) VALUES "
             "(?, 'X', '12', '3', '45', ?, ?)",
             {QString(24, 'P'), QString(35, 'O'), QString(90, 'L')});
        ui::TestHooks::answerMsgBox(ui::vbOK);
        window().xref();
        ASSERT_EQ(window().xrefCount, 1) << c.layout;
        EXPECT_EQ(stored("12-0-0-3-45-0-0-0", "ASSOC").toString(), QString(c.owner, 'O'));
        EXPECT_EQ(stored("12-0-0-3-45-0-0-0", "LOCN1").toString(), QString(c.location, 'L'));
        EXPECT_EQ(stored("12-0-0-3-45-0-0-0", "PERMIT").toString(), QString(20, 'P'));
        // The next round opens a repository of another layout, so the window of this one has to be
        // gone first.
        ui::Forms::unloadAll();
    }
}

TEST_F(SblXref, NoPermitsDoesNothing) {
    open(13, {{"12-0-0-3-9-0-0-0"}});
    // No answer is queued, because with no permits to walk not even the count message may appear.
    window().xref();
    EXPECT_EQ(window().xrefCount, 0);
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

TEST_F(SblXref, ListLineLayout) {
    // The second parcel has an owner longer than its column and neither location nor permit, so
    // one list shows both cutting and blank filling.
    open(13, {{"12-5-0-3-14-0-0-0", "Smith John", "12 Main St", "04-112"},
              {"12-5-0-3-15-0-0-0", QString(30, 'O'), "", ""}});
    QString text;
    // The editor is modal and holds up the click until it closes, so the text must be copied
    // inside the handler, before reject ends the dialog.
    ui::TestHooks::answerModal([&text](QWidget &form) {
        text = static_cast<Editor &>(form).RichTextBox1->Text();
        static_cast<Editor &>(form).reject();
    });
    window().RuvoXPButton1_Click();
    text.replace("\r\n", "\n");
    // The columns are 21 for the parcel, 25 for the owner and 35 for the location with its leading
    // space, then two spaces and the permit. " 12 Main St" has 11 characters and gets 24 blanks.
    // The 30-letter owner is cut to 25, and an empty location still takes its 35.
    EXPECT_EQ(text, QString("12.5-3-14").leftJustified(21) +
                        QString("Smith John").leftJustified(25) +
                        QString(" 12 Main St").leftJustified(35) + "  04-112\n" +
                        QString("12.5-3-15").leftJustified(21) + QString(25, 'O') +
                        QString(35, ' ') + "  \n");
}

TEST_F(SblXref, ListColumnsAreCutAndFilledByCharacters) {
    // Whether or not what a column shows is plain ASCII.
    open(13, {{"12-5-0-3-16-0-0-0", QString(25, 'A') + "\u00fc", "1 Elm", "04-7"},
              {"12-5-0-3-17-0-0-0", "B\u00f6hm", QString(33, 'X') + "\u00dc\u00dc", "04-\u00fc"}});
    QString text;
    ui::TestHooks::answerModal([&text](QWidget &form) {
        text = static_cast<Editor &>(form).RichTextBox1->Text();
        static_cast<Editor &>(form).reject();
    });
    window().RuvoXPButton1_Click();
    text.replace("\r\n", "\n");
    EXPECT_EQ(text, QString("12.5-3-16").leftJustified(21) + QString(25, 'A') +
                        QString(" 1 Elm").leftJustified(35) + "  04-7\n" +
                        QString("12.5-3-17").leftJustified(21) +
                        QString("B\u00f6hm").leftJustified(25) + " " + QString(33, 'X') +
                        "\u00dc  04-\u00fc\n");
}

TEST_F(SblXref, ListFollowsTheQuickSearchInKeyOrder) {
    // The rows go in out of key order, and only the last two names contain the text searched for.
    open(13, {{"9-0-0-1-1-0-0-0", "Adams", "9 Oak Rd", "04-9"},
              {"2-0-0-1-1234567-0-0-0", "Miller", "", ""}, // a lot too long to read as a key
              {"12-0-0-3-5-0-0-0", "Zo\u00eb M\u00fcller", "1 \u00dcnter St", "04-5"}});
    sblfrm &w = window();
    // The search must have run before the list is asked for, since the list shows what the window
    // currently holds, here without Adams.
    w.iLook_Click();
    w.Text2->setText("ller");
    w.ILocate_Click();
    QString text;
    ui::TestHooks::answerModal([&text](QWidget &form) {
        text = static_cast<Editor &>(form).RichTextBox1->Text();
        static_cast<Editor &>(form).reject();
    });
    w.RuvoXPButton1_Click();
    text.replace("\r\n", "\n");
    // Keys are ordered as text, so "12-" comes before "2-". The parcel whose lot has seven digits
    // is still listed, with "invalid SBL" in place of its key.
    EXPECT_EQ(text, QString("12-3-5").leftJustified(21) +
                        QString("Zo\u00eb M\u00fcller").leftJustified(25) +
                        QString(" 1 \u00dcnter St").leftJustified(35) + "  04-5\n" +
                        QString("invalid SBL").leftJustified(21) +
                        QString("Miller").leftJustified(25) + QString(35, ' ') + "  \n");
}

struct Threshold {
    int rows;
    bool asks, extraLine;
};
// SblXref is already a googletest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SblListWarning : public SblXref, public ::testing::WithParamInterface<Threshold> {};

TEST_P(SblListWarning, AsksAboveFiveHundred) {
    const Threshold t = GetParam();
    open(13, {{"1-0-0-1-1-0-0-0"}});
    // Setting the total by hand reaches the limits with a single stored parcel.
    window().sblTotal = t.rows; // the count the window lists
    bool asked = false, extra = false;
    // One modal answer is queued either way: the warning, left through Command2, or the editor
    // that opens at once when nothing is asked.
    if (t.asks)
        ui::TestHooks::answerModal([&](QWidget &form) {
            auto &w = static_cast<treewarning &>(form);
            asked = true;
            // isHidden tells whether the label itself was hidden, whatever the state of the
            // windows around it.
            extra = !w.Label3->isHidden();
            emit w.Command2->Click();
        });
    else
        ui::TestHooks::answerModal([](QWidget &form) { static_cast<Editor &>(form).reject(); });
    window().RuvoXPButton1_Click();
    EXPECT_EQ(asked, t.asks);
    EXPECT_EQ(extra, t.extraLine);
}
// The values sit on both sides of each limit: 500 passes without a question and 501 asks, 1500
// asks without the extra line and 1501 shows it.
INSTANTIATE_TEST_SUITE_P(Rows, SblListWarning,
                         ::testing::Values(Threshold{500, false, false},
                                           Threshold{501, true, false},
                                           Threshold{1500, true, false},
                                           Threshold{1501, true, true}));

} // namespace
