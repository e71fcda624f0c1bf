// The repository window's list: cells, flag marks, count, sorting, the row click, the keys and
// the answer to a repository that cannot be opened.
#include "parcelsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/nodbfound.h"
#include "data/sblkey.h"

#include <QLineEdit>
#include <QTest>

namespace {

using parceltest::Parcel;

// The tests fill a repository with parcels, open the window on it and read the outcome back
// through the list's cells, the window's controls and the shared globals. Most call the window's
// slots directly, while the shortcut tests send real key events to the list. Where a modal form or
// a message box will come up, its answer is queued before the call that opens it, since that call
// does not return until the form is answered.
class SblList : public parceltest::ParcelsTest {};

TEST_F(SblList, CellsAndFlagColoursPerFlagMix) {
    struct Case {
        const char *name;
        int other, failed, viol;
        QColor colour; // invalid: not marked
    };
    // The rows pin the precedence: a positive viol gives red over the other two, then failed
    // decides between yellow (1) and magenta (2), and other gives green just for 1. A -1 adds no
    // mark of its own, so {1, 2, -1} is decided by failed and comes out magenta.
    const Case cases[] = {
        {"none", 0, 0, 0, {}},
        {"nulls", -1, -1, -1, {}},
        {"other", 1, 0, 0, QColor(0, 255, 0)},
        {"failed", 0, 1, 0, QColor(255, 255, 0)},
        {"other and failed", 1, 1, 0, QColor(255, 255, 0)},
        {"complaint", 1, 2, -1, QColor(255, 0, 255)},
        {"all three", 1, 2, 1, QColor(255, 0, 0)},
        {"violation any number", -1, -1, 3, QColor(255, 0, 0)},
        {"other 2 is no mark", 2, 0, 0, {}},
    };
    QList<Parcel> parcels;
    int n = 0;
    // The counter goes into the block, so keys are unique and, with one digit each, sort as text
    // in the order of the cases. That is what lets row r be compared with cases[r] below; a tenth
    // case would sort its block "10" ahead of "2" and break the pairing.
    for (const Case &c : cases)
        parcels << Parcel(QStringLiteral("1-0-0-%1-1-0-0-0").arg(++n), "OWNER", "", "P-1", "", "",
                          c.other, c.failed, c.viol);
    open(13, parcels);
    ASSERT_EQ(rows(), n);
    EXPECT_EQ(window().Label5->text(), QString::number(n));
    for (int r = 0; r < n; ++r) {
        const Case &c = cases[r];
        // Zero parts are left out of the display key: 1-0-0-4-1-0-0-0 shows as 1-4-1.
        EXPECT_EQ(cell(r, 1), QStringLiteral("1-%1-1").arg(r + 1)) << c.name;
        EXPECT_EQ(colour(r), c.colour) << c.name;
        EXPECT_EQ(bold(r), c.colour.isValid()) << c.name;
        // Only the display key is ever marked.
        EXPECT_FALSE(colour(r, 2).isValid()) << c.name;
        EXPECT_FALSE(bold(r, 3)) << c.name;
    }
}

TEST_F(SblList, NullsShowDashesAndTheKeyStaysInTheHiddenFirstColumn) {
    // The second key does not have the eight parts of a key. Its row must still be listed, with
    // the raw text kept in column 0 and a message in place of the display key.
    open(18, {{"12-5-0-3-14-0-0-0", "", "", ""}, {"BAD-KEY", "SMITH", "1 MAIN ST", "24-1"}});
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(listedKeys(), (QStringList{"12-5-0-3-14-0-0-0", "BAD-KEY"}));
    // The second part is a section suffix and is joined to the section with a point, so 12 and 5
    // become 12.5.
    EXPECT_EQ(cell(0, 1), "12.5-3-14");
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(cell(0, c), "--");
    EXPECT_EQ(cell(1, 1), "invalid SBL");
    EXPECT_EQ(cell(1, 2), "SMITH");
    // Width 0 is what hides the key column; the column itself has to stay, because the raw key
    // cannot be rebuilt from a cell that says "invalid SBL".
    EXPECT_EQ(window().ListView1->columnWidth(0), 0);
    EXPECT_EQ(window().listModel->headerData(2, Qt::Horizontal).toString(), " Name ");
    EXPECT_EQ(window().sblSource, "Select * from SBL order by [SBLF]");
}

TEST_F(SblList, EmptyRepositoryOpensEmptyWithItsCommandsOff) {
    open(13, {});
    sblfrm &w = window();
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(w.Label5->text().isEmpty());
    EXPECT_FALSE(w.iNote->isEnabled());
    EXPECT_FALSE(w.recinfod->isEnabled());
    EXPECT_FALSE(w.iLook->isEnabled());
    EXPECT_TRUE(gCancelled);
    // A click on row 0 of a list without rows must leave the pick empty.
    w.ListView1_ItemClick(0);
    EXPECT_TRUE(w.mySBL.isEmpty());
}

TEST_F(SblList, HeaderClicksToggleTheDirectionWhicheverHeader) {
    open(13, {{"1-0-0-1-1-0-0-0", "smith john"},
              {"1-0-0-2-1-0-0-0", "Adams"},
              {"1-0-0-3-1-0-0-0", ""},
              {"1-0-0-4-1-0-0-0", "ZELL"}});
    sblfrm &w = window();
    auto names = [&] {
        QStringList n;
        for (int r = 0; r < rows(); ++r)
            n << cell(r, 2);
        return n;
    };
    // The list opens in ascending order, so the first header click turns it to descending. The
    // expected order also shows that case is ignored: by character code "smith john" would come
    // above "ZELL". The row without an owner ranks lowest.
    w.ListView1_ColumnClick(2);
    EXPECT_EQ(names(), (QStringList{"ZELL", "smith john", "Adams", "--"}));
    w.ListView1_ColumnClick(2);
    EXPECT_EQ(names(), (QStringList{"--", "Adams", "smith john", "ZELL"}));
    // The direction belongs to the window and not to the column: this third click is on another
    // header, yet it flips ascending to descending instead of starting afresh.
    w.ListView1_ColumnClick(1); // descending again, by the display key
    EXPECT_EQ(listedKeys().first(), "1-0-0-4-1-0-0-0");
    // A click picks the row as sorted.
    w.ListView1_ItemClick(0);
    // Row 0 now holds the fourth parcel. A click resolved against the unsorted order would give
    // 1-0-0-1-1-0-0-0 here.
    EXPECT_EQ(w.mySBL, "1-0-0-4-1-0-0-0");
    EXPECT_EQ(w.Text1[18]->text(), "ZELL");
}

TEST_F(SblList, RowClickPicksTheParcel) {
    open(13, {{"1-0-0-1-1-0-0-0", "JONES", "9 ELM ST"},
              {"12-5-0-3-14-0-0-0", "", "1 MAIN ST", "24-9"}});
    sblfrm &w = window();
    EXPECT_FALSE(w.iFee->isEnabled());
    pick("12-5-0-3-14-0-0-0");
    EXPECT_EQ(w.mySBL, "12-5-0-3-14-0-0-0");
    // The window's own owner box repeats the list's dashes for an empty owner, unlike the note
    // form checked below.
    EXPECT_EQ(w.Text1[18]->text(), "--");
    EXPECT_EQ(w.Text1[17]->text(), "1 MAIN ST");
    EXPECT_EQ(sblBoxesOf(w.Text1).section, "12.5");
    EXPECT_EQ(sblBoxesOf(w.Text1).block, "3");
    EXPECT_EQ(sblBoxesOf(w.Text1).lot, "14");
    // Sublot parts of 0 in the key come out as empty boxes, not as "0".
    EXPECT_TRUE(sblBoxesOf(w.Text1).sublot1.isEmpty());
    EXPECT_TRUE(sblBoxesOf(w.Text1).sublot2.isEmpty());
    Postit &note = ui::Forms::get<Postit>();
    EXPECT_EQ(note.Pass1->text(), "12-5-0-3-14-0-0-0");
    EXPECT_EQ(note.Pass2->text(), ""); // the stored owner, not the list's "--"
    EXPECT_EQ(gCriteria, "SBLF = '12-5-0-3-14-0-0-0'");
    EXPECT_EQ(w.data2.Recordset().Fields("SBLF").text(), "12-5-0-3-14-0-0-0");
    EXPECT_TRUE(w.iFee->isEnabled());
    // Reading the list for the view leaves data2 on the picked row.
    for (int r = 0; r < rows(); ++r)
        cell(r, 2);
    w.ListView1_ColumnClick(3);
    EXPECT_EQ(w.data2.Recordset().Fields("SBLF").text(), "12-5-0-3-14-0-0-0");
}

TEST_F(SblList, KeysPerRightAndLayout) {
    struct Case {
        const char *name;
        bool admin, imported;
        int layout;
        bool deleteShown, xrefShown, importShown, surrounding;
    };
    // The first row has the tax roll but no administrator and the second the reverse, so Import is
    // shown to need both. Surrounding follows the layout alone: a plain user gets it with 18, an
    // administrator does not with 13.
    const Case cases[] = {
        {"user", false, true, 18, false, false, false, true},
        {"admin", true, false, 13, true, true, false, false},
        {"admin with tax roll", true, true, 18, true, true, true, true},
    };
    for (const Case &c : cases) {
        makeRepository(c.layout, {{"1-0-0-1-1-0-0-0", "JONES"}});
        gIsAdmin = c.admin;
        gRPSImported = c.imported;
        sblfrm &w = window();
        w.show();
        // Taken before the keys are sent, so that it is the opening height. A delete button lying
        // below that edge counts as not shown, even where isVisible() says true.
        const int visibleBottom = w.height();
        // The row must be picked first, as Ctrl+S does nothing without one.
        w.ListView1_ItemClick(0);
        for (int key : {Qt::Key_U, Qt::Key_R, Qt::Key_I, Qt::Key_S})
            QTest::keyClick(w.ListView1, Qt::Key(key), Qt::ControlModifier);
        // Shift held as well is not the shortcut.
        QTest::keyClick(w.ListView1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.iDelete->isVisible() && w.iDelete->y() < visibleBottom, c.deleteShown)
            << c.name;
        EXPECT_EQ(w.iXREF->isVisible(), c.xrefShown) << c.name;
        EXPECT_EQ(w.Import->isVisible(), c.importShown) << c.name;
        EXPECT_EQ(ui::Forms::isLoaded("Surrounding"), c.surrounding) << c.name;
        ui::Forms::unloadAll();
        // Deferred deletions wait for an event loop, which a test body does not run, so they are
        // delivered by hand. Forms of one case would otherwise live on into the next; the second
        // unloadAll() takes whatever is still loaded after that.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::Forms::unloadAll();
    }
}

TEST_F(SblList, SurroundingNeedsASelectedRow) {
    open(18, {{"1-0-0-1-1-0-0-0", "JONES"}});
    // Layout 18 is the one where Ctrl+S works after a row click, so the refusal here comes from
    // the missing pick and not from the layout.
    QTest::keyClick(window().ListView1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(ui::Forms::isLoaded("Surrounding"));
}

TEST_F(SblList, PopupOnlyForAnAdministrator) {
    open(13, {{"1-0-0-1-1-0-0-0", "JONES"}});
    window().ListView1_MouseDown({5, 5});
    EXPECT_FALSE(window().maction->isVisible());
    // Set with the window already open: the right is looked at on each mouse press, not once at
    // opening.
    gIsAdmin = true;
    window().ListView1_MouseDown({5, 5});
    EXPECT_TRUE(window().maction->isVisible());
    window().maction->hide();
}

TEST_F(SblList, MissingDatabaseFoundThroughTheLocationDialog) {
    makeModules();
    const QString elsewhere = tmp.file("elsewhere");
    QDir().mkpath(elsewhere);
    db::createDatabase(elsewhere + "/sbl.mdb", datatest::schemaFile("sbl.sql"));
    db::Connection(elsewhere + "/sbl.mdb")
        .execute("INSERT INTO SBL (SBLF, ASSOC) VALUES ('1-0-0-1-1-0-0-0', 'FOUND')");
    // Worked out before the window opens, because finding the file elsewhere changes gDataPath.
    const QString missing = gDataPath + "/sbl.mdb";
    // The dialog comes up inside window() below. Its handler queues the file choice before
    // pressing the button, since the press opens the file dialog at once.
    ui::TestHooks::answerModal([&](QWidget &form) {
        auto &dialog = static_cast<noDbfound &>(form);
        EXPECT_EQ(dialog.Label2->text(), missing);
        ui::TestHooks::answerOpenFile(elsewhere + "/sbl.mdb");
        dialog.Command1_Click();
    });
    sblfrm &w = window();
    EXPECT_EQ(gDataPath, elsewhere);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 2), "FOUND");
    // The connection string must follow the file as well as gDataPath, or later queries would
    // still go to the missing one.
    EXPECT_EQ(w.sblConnect, jetConnStr(elsewhere + "/sbl.mdb"));
}

TEST_F(SblList, MissingDatabaseNotFoundClosesTheWindow) {
    makeModules();
    ui::TestHooks::answerModal([](QWidget &form) {
        ui::TestHooks::cancelOpenFile();
        static_cast<noDbfound &>(form).Command1_Click();
    });
    window();
    // The first call delivers the ordinary posted events, the second the deferred deletions, which
    // the first leaves waiting outside an event loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::Forms::isLoaded("sblfrm"));
}

TEST_F(SblList, OtherErrorIsTriedOnceMoreThenOneMessage) {
    // A repository whose table is missing fails on both tries.
    makeModules();
    // The file exists, so the location dialog is not the answer here; reading fails because there
    // is no SBL table in it.
    makeDb("sbl.mdb", "CREATE TABLE OTHERTABLE (A TEXT);");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    sblfrm &w = window();
    // One prompt for two failed tries: the first failure has to stay silent.
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(
        ui::TestHooks::msgBoxPrompts()[0].startsWith("The parcel repository cannot be read."));
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(w.Label5->text().isEmpty());
}

} // namespace
