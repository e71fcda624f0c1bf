// The locator dialogs: each one's condition (quotes and wildcard characters matched as
// themselves), its list and count, the no-match answer and gCancelled through a dialog's life.
// What they hand back is tested in the real receiving windows (tests/app).
#include "parcels/locators.h"
#include "parcelsfixture.h"
#include "platform/db/templates.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace {

using datatest::Parcel;
using parceltest::ParcelsTest;

// Searches a small repository, tax roll or contact database through the real locator windows and
// reads the result from the list's model. A test first calls repository(), then search() types the
// text and presses the look button, and keys() or pick() work on the rows listed. Forms stay
// loaded between searches within a test, so a second search also shows whether the first one's
// list was replaced. gCancelled is shared by the locators: it is true from the load on and turns
// false only when a pick is handed back.
class Locators : public ParcelsTest {
protected:
    void SetUp() override {
        ParcelsTest::SetUp();
        makeDb("rps.mdb", datatest::schemaFile("rps.sql"));
        makeDb("cont.mdb", datatest::schemaFile("cont.sql"));
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        ParcelsTest::TearDown();
    }
    void repository(int layout) {
        makeRepository(
            layout,
            {Parcel("12-5-0-3-14-0-0-0", "SMITH", "12 OAK LANE", "P1", {}, {}, 1, 2, 1, "PO BOX 9"),
             Parcel("1-0-0-1-2-0-0-0", "O'NEIL", "5 O'NEIL RD", "P2", {}, {}, 2, 0, 0),
             Parcel("1-0-0-2-3-0-0-0", "JONES", "7 MAIN 5*ST"),
             Parcel("2-0-0-1-1-0-0-0", "BROWN", "9 MAIN ST")});
    }
    void taxRoll(const QString &key, const QString &owner, const QString &location,
                 const QString &contact, const QString &mailing) {
        // The key goes into both key columns unchanged, so these rows hold no shortened display
        // key.
        exec("rps.mdb",
             "INSERT INTO RPS (RSBLF, RSSBL, RASSOC, RLOCN1, RCONTACT, RADDR1) VALUES "
             "(?, ?, ?, ?, ?, ?)",
             {key, key, owner, location, contact, mailing});
    }
    // Works for each locator type; the second box exists only in some, hence the null check. It is
    // blanked when no contact is given, so that text from an earlier search does not narrow this
    // one. Where a search without matches brings a message, queue the answer before calling.
    template <class L> L &search(const QString &text, const QString &contact = {}) {
        L &dialog = ui::Forms::get<L>();
        dialog.Text1[0]->setText(text);
        if (dialog.Text2) dialog.Text2->setText(contact);
        dialog.iLook_Click();
        return dialog;
    }
    // Column 0 holds the full key; column 1, the first of the display columns, holds the short
    // form.
    static QStringList keys(Locator &dialog) {
        QStringList k;
        for (int r = 0; r < dialog.listModel->rowCount(); ++r)
            k << dialog.listModel->index(r, 0).data().toString();
        return k;
    }
    // Double-clicks the listed row of the key.
    static void pick(Locator &dialog, const QString &key) {
        // indexOf gives -1 for a key not listed. The assertion then leaves only this helper, and
        // the calling test runs on.
        const int row = int(keys(dialog).indexOf(key));
        ASSERT_GE(row, 0) << key.toStdString();
        dialog.ListView1->setCurrentIndex(dialog.listModel->index(row, 1));
        dialog.ListView1_ItemClick(row);
        dialog.ListView1_DblClick();
    }
};

TEST_F(Locators, AddressSearchMatchesTextAsTyped) {
    repository(13);
    struct Case {
        const char *text;
        QStringList keys;
    };
    // Text is trimmed and matched in any case. "5*" must find only "7 MAIN 5*ST": read as a
    // wildcard it would also find "5 O'NEIL RD". ELM comes last to show that an empty result
    // clears the list and the count.
    const Case cases[] = {
        {"  main ", {"1-0-0-2-3-0-0-0", "2-0-0-1-1-0-0-0"}},
        {"O'NEIL", {"1-0-0-1-2-0-0-0"}},
        {"5*", {"1-0-0-2-3-0-0-0"}},
        {"OAK", {"12-5-0-3-14-0-0-0"}},
        {"ELM", {}},
    };
    for (const Case &c : cases) {
        adloc &dialog = search<adloc>(QString::fromLatin1(c.text));
        EXPECT_EQ(keys(dialog), c.keys) << c.text;
        EXPECT_EQ(dialog.MatchCount, float(c.keys.size())) << c.text;
        EXPECT_EQ(dialog.Label5->text(), QString::number(c.keys.size())) << c.text;
    }
    // The no-match search tells nothing in this locator.
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());
}

TEST_F(Locators, AddressListShowsDisplayKeyAndFlagColours) {
    repository(13);
    adloc &dialog = search<adloc>("O");
    const int smith = int(keys(dialog).indexOf("12-5-0-3-14-0-0-0"));
    const int oneil = int(keys(dialog).indexOf("1-0-0-1-2-0-0-0"));
    const QModelIndex s = dialog.listModel->index(smith, 1);
    // Zero parts are dropped and the second part follows a point: 12-5-0-3-14-0-0-0 is shown as
    // 12.5-3-14.
    EXPECT_EQ(s.data().toString(), "12.5-3-14");
    EXPECT_EQ(dialog.listModel->index(smith, 2).data().toString(), "12 OAK LANE");
    EXPECT_EQ(dialog.listModel->index(smith, 3).data().toString(), "SMITH");
    // SMITH, with every flag set, is red; O'NEIL, with OTHER alone, is green.
    EXPECT_EQ(s.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // OTHER = 2 counts as set here.
    EXPECT_EQ(dialog.listModel->index(oneil, 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0, 255, 0));
}

TEST_F(Locators, BlankSearchDoesNothing) {
    repository(13);
    adloc &dialog = search<adloc>("MAIN");
    // The blank search runs in the same window, so the two MAIN rows must still be there.
    search<adloc>("   ");
    EXPECT_EQ(dialog.MatchCount, 2);
    EXPECT_EQ(keys(dialog).size(), 2);
}

TEST_F(Locators, EnterSearchesInAWindowShownWhole) {
    repository(13);
    adloc &dialog = ui::Forms::get<adloc>();
    ui::Forms::show(dialog);
    // A widget gets the keyboard focus only in the active window, so this comes before setFocus().
    QApplication::setActiveWindow(&dialog);
    const int whole = dialog.height();
    EXPECT_GT(dialog.ListView1->geometry().bottom(), 0);
    EXPECT_LE(dialog.ListView1->geometry().bottom(), whole) << "the list has its place at once";
    dialog.Text1[0]->setFocus();
    QTest::keyClicks(dialog.Text1[0], "MAIN");
    QTest::keyClick(dialog.Text1[0], Qt::Key_Return);
    EXPECT_EQ(dialog.MatchCount, 2);
    EXPECT_EQ(dialog.height(), whole);
}

TEST_F(Locators, KeySearchBuildsTrimmedKey) {
    repository(13);
    sblloc &dialog = ui::Forms::get<sblloc>();
    dialog.Text1[2]->setText(" 1");
    dialog.Text1[3]->setText("1");
    dialog.iLook_Click();
    // The typed parts are trimmed, the gap between them is filled with zeros and nothing is added
    // after the last: 1-0-0-1. It matches as the start of a key, so 1-0-0-1-2-0-0-0 is listed and
    // 1-0-0-2-3-0-0-0 is not.
    EXPECT_EQ(dialog.pickedKey(), "1-0-0-1");
    EXPECT_EQ(keys(dialog), QStringList{"1-0-0-1-2-0-0-0"});
    // Empties the boxes of the first search so that 77 is the only condition.
    for (int i = 2; i <= 6; ++i)
        dialog.Text1[size_t(i)]->clear();
    dialog.Text1[4]->setText("77");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    dialog.iLook_Click();
    EXPECT_EQ(dialog.MatchCount, 0);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"No matching SBL found."});
    EXPECT_TRUE(gCancelled);
}

TEST_F(Locators, TaxSearchConditions) {
    repository(13);
    taxRoll("1-0-0-1-1-0-0-0", "A", "1 ELM ST", "X", "");
    taxRoll("1-0-0-1-2-0-0-0", "B", "2 ELM ST", "Y", "");
    taxRoll("1-0-0-1-3-0-0-0", "B", "3 OAK ST", "Z", "");
    struct Case {
        const char *location, *contact;
        int rows;
    };
    // A blank box adds no condition; two filled boxes must both match. The second box finds the
    // owner here: "B" is in RASSOC, while the contacts are X, Y and Z.
    const Case cases[] = {{"ELM", "", 2}, {"", "B", 2}, {"ELM", "B", 1}, {"ELM", "Q", 0}};
    for (const Case &c : cases) {
        if (c.rows == 0) ui::TestHooks::answerMsgBox(ui::vbOK);
        rpsloc &dialog = search<rpsloc>(c.location, c.contact);
        EXPECT_EQ(dialog.MatchCount, c.rows) << c.location << "/" << c.contact;
    }
    // One prompt after four searches: those that found rows said nothing.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"No matches found."});
}

TEST_F(Locators, FailingQueryTellsOnceAndStaysUsable) {
    repository(13);
    // The new file lacks the table the contact search reads, so its query fails. This has to
    // happen before the locator is first used.
    QFile::remove(dbPath("cont.mdb"));
    makeDb("cont.mdb", "CREATE TABLE OTHER (X INTEGER);");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    conloc &dialog = search<conloc>("SMITH");
    EXPECT_EQ(dialog.MatchCount, 0);
    EXPECT_EQ(dialog.listModel->rowCount(), 0);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(Locators, CancelledUntilHandedBack) {
    repository(13);
    gCancelled = false;
    adloc &dialog = search<adloc>("MAIN");
    EXPECT_TRUE(gCancelled) << "from the load";
    dialog.ICancel_Click();
    EXPECT_TRUE(gCancelled);
    // Set back to false, or the true left by Cancel would hide a close box that sets nothing.
    gCancelled = false;
    search<adloc>("MAIN").reject();
    EXPECT_TRUE(gCancelled) << "close box";
    gModule = 0; // no record window to receive it
    pick(search<adloc>("MAIN"), "2-0-0-1-1-0-0-0");
    EXPECT_FALSE(gCancelled) << "after a pick";
}

} // namespace
