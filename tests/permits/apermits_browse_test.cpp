// Opening the permit table, moving, the list, the status line, hops and data errors.
#include "permitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/nodbfound.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace permitstest;

namespace {

QString permitShown(APermits &w) {
    return w.Text1[1]->text();
}

// Which of first, previous, next, last are enabled, as "FPNL" with "-" for off.
QString moves(APermits &w) {
    // The state of the four buttons in one string lets a test compare them at once: "--NL" is the
    // first of several records, "FP--" the last.
    QString s;
    s += w.IMoveFirst->isEnabled() ? 'F' : '-';
    s += w.IMovePrev->isEnabled() ? 'P' : '-';
    s += w.IMoveNext->isEnabled() ? 'N' : '-';
    s += w.IMoveLast->isEnabled() ? 'L' : '-';
    return s;
}

// Asks for the widget's own hidden flag. isVisible would also be false when a parent, such as a
// tab page that is not in front, is not showing.
bool shown(QWidget *w) {
    return !w->isHidden();
}

} // namespace

TEST_F(PermitsTest, OneRowIsRecordOneOfOneWithNoMoves) {
    addPermit(QStringLiteral("26-1"));
    APermits &w = openWindow();
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    // The only record is first and last at once, so there is nowhere to move.
    EXPECT_EQ(moves(w), "----");
}

TEST_F(PermitsTest, MovesStayOnTheFirstAndLastRecord) {
    for (const char *p : {"26-1", "26-2", "26-3"})
        addPermit(QString::fromLatin1(p));
    APermits &w = openWindow();
    EXPECT_EQ(moves(w), "--NL");
    w.IMoveLast_Click();
    EXPECT_EQ(permitShown(w), "26-3");
    EXPECT_EQ(w.Label40->text(), "Record 3 of 3");
    EXPECT_EQ(moves(w), "FP--");
    // Calling the handler directly gets past the disabled button, so the handler itself has to
    // stay on the last record. The same is tried at the first record below.
    w.IMoveNext_Click();
    EXPECT_EQ(permitShown(w), "26-3");
    w.IMovePrev_Click();
    EXPECT_EQ(w.Label40->text(), "Record 2 of 3");
    EXPECT_EQ(moves(w), "FPNL");
    w.IMoveFirst_Click();
    w.IMovePrev_Click();
    EXPECT_EQ(permitShown(w), "26-1");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 3");
    // The list selection follows the record.
    ASSERT_NE(w.ListView1->currentItem(), nullptr);
    EXPECT_EQ(w.ListView1->currentItem()->text(0), "26-1");
}

TEST_F(PermitsTest, EmptyTableShowsEmptyDatabase) {
    APermits &w = openWindow();
    EXPECT_EQ(w.Label40->text(), "empty database");
    EXPECT_TRUE(w.dbisempty());
    // Opening an empty table also sets the shared cancel flag, while New stays available as the
    // way to a first record.
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(w.INew->isEnabled());
    EXPECT_FALSE(w.ILocate->isEnabled());
    EXPECT_EQ(moves(w), "----");
}

TEST_F(PermitsTest, NewThenCancelOnAnEmptyTableShowsEmptyDatabaseAgain) {
    APermits &w = openWindow();
    w.INew_Click();
    EXPECT_EQ(w.Label40->text(), "enter data");
    // With no record to return to, Cancel must restore the state the window had on opening,
    // including the disabled Cancel button.
    w.ICancel_Click();
    EXPECT_EQ(w.Label40->text(), "empty database");
    EXPECT_TRUE(permitShown(w).isEmpty());
    EXPECT_TRUE(w.INew->isEnabled());
    EXPECT_FALSE(w.ICancel->isEnabled());
    EXPECT_EQ(moves(w), "----");
}

TEST_F(PermitsTest, ListShowsEveryPermitWithDashesForEmptyColumns) {
    addPermit(QStringLiteral("26-1"),
              {{"USEBLDG", "New"}, {"PRMFOR", "Deck"}, {"LOCN1", "1 MAIN ST"}, {"OWNNAME1", "AX"}});
    // Has only its number, so its other four columns must show dashes.
    addPermit(QStringLiteral("26-2"));
    APermits &w = openWindow();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    QStringList first, second;
    for (int c = 0; c < 5; ++c) {
        first << w.ListView1->topLevelItem(0)->text(c);
        second << w.ListView1->topLevelItem(1)->text(c);
    }
    EXPECT_EQ(first, (QStringList{"26-1", "New", "Deck", "1 MAIN ST", "AX"}));
    EXPECT_EQ(second, (QStringList{"26-2", "--", "--", "--", "--"}));
    EXPECT_EQ(w.Label68->text(), "Listing 2");
    EXPECT_EQ(w.ListView1->model()->headerData(3, Qt::Horizontal).toString(), " Location ");

    // Clicking a row makes it the current record, so the status line has to follow along with the
    // fields.
    w.ListView1_ItemClick(w.ListView1->topLevelItem(1));
    EXPECT_EQ(permitShown(w), "26-2");
    EXPECT_EQ(w.Label40->text(), "Record 2 of 2");
}

TEST_F(PermitsTest, ColumnSortStopsTheMovesUntilAReread) {
    for (const char *p : {"26-1", "26-2", "26-3"})
        addPermit(QString::fromLatin1(p));
    APermits &w = openWindow();
    w.ListView1_ColumnClick(0);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "26-3"); // first click: descending
    EXPECT_EQ(moves(w), "----");
    EXPECT_TRUE(shown(w.iReset));
    // Picking a row in the sorted list does not bring the moves back; only the reread through
    // iReset does, and it also restores the permit order.
    w.ListView1_ItemClick(w.ListView1->topLevelItem(1));
    EXPECT_EQ(moves(w), "----");
    w.iReset_Click();
    EXPECT_FALSE(w.listSorted);
    EXPECT_FALSE(shown(w.iReset));
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "26-1");
    EXPECT_EQ(moves(w), "--NL");
}

TEST_F(PermitsTest, HopShowsThePermitHandedOver) {
    addPermit(QStringLiteral("26-1"));
    addPermit(QStringLiteral("26-2"));
    // The key and the query are both handed over in globals and read while the window opens, so
    // they are set before openWindow.
    gLookupKey = QStringLiteral("26-2");
    gRecSource[Module::Permits] =
        QStringLiteral("Select * from BLDGPERM where PERMIT = '26-2' order by PERMIT");
    APermits &w = openWindow();
    EXPECT_EQ(permitShown(w), "26-2");
    // The record set holds only the permit asked for, hence one of one although the table has two;
    // the reset button leads back to the whole table.
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    EXPECT_TRUE(shown(w.iReset));
    // The key is used up by the hop, so a later opening does not hop again.
    EXPECT_TRUE(gLookupKey.isEmpty());
}

TEST_F(PermitsTest, HopToAMissingPermitSaysSoOnceAndShowsTheWholeTable) {
    addPermit(QStringLiteral("26-1"));
    addPermit(QStringLiteral("26-2"));
    gLookupKey = QStringLiteral("26-9");
    gRecSource[Module::Permits] =
        QStringLiteral("Select * from BLDGPERM where PERMIT = '26-9' order by PERMIT");
    // A single answer is queued and a single prompt expected: the failed hop is reported once, and
    // the reread of the whole table adds no message.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    APermits &w = openWindow();
    ASSERT_EQ(
        ui::TestHooks::msgBoxPrompts(),
        QStringList{"Permit 26-9 to hop, is not found.\nEntire recordset will be displayed."});
    EXPECT_EQ(ui::TestHooks::asked().first().title, " Record(s) not Found");
    EXPECT_EQ(permitShown(w), "26-1");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 2");
    EXPECT_TRUE(gLookupKey.isEmpty());
    // The failing query must be replaced as well, or the next read would find nothing again.
    EXPECT_EQ(gRecSource[Module::Permits], "Select * from BLDGPERM order by PERMIT");
}

TEST_F(PermitsTest, MarkerOfAnUpdatedRowStaysWhileMoving) {
    addPermit(QStringLiteral("26-1"), {{"FLAG", "U"}});
    addPermit(QStringLiteral("26-2"));
    APermits &w = openWindow();
    EXPECT_TRUE(shown(w.Image5));
    // The second row has no flag, yet the marker stays: it is not tied to the current row, unlike
    // the void banner in the next test.
    w.IMoveNext_Click();
    EXPECT_TRUE(shown(w.Image5));
}

TEST_F(PermitsTest, VoidBannerFollowsTheRow) {
    addPermit(QStringLiteral("26-1"), {{"STATUS", "V"}});
    addPermit(QStringLiteral("26-2"));
    APermits &w = openWindow();
    EXPECT_TRUE(w.isVoided());
    EXPECT_TRUE(shown(w.Label14));
    EXPECT_EQ(w.Label14->text(), "V  O  I  D");
    EXPECT_TRUE(shown(w.Image4));
    // Moving to a permit that is not void must take down both the banner and its image.
    w.IMoveNext_Click();
    EXPECT_FALSE(shown(w.Label14));
    EXPECT_FALSE(shown(w.Image4));
}

TEST_F(PermitsTest, ParcelWarningsTakeTheLastFlagAndNeverTheLastPermits) {
    addPermit(QStringLiteral("26-1"), {{"SEC", "1"}, {"BLK", "1"}, {"LOT", "1"}});
    addPermit(QStringLiteral("26-2"), {{"SEC", "2"}, {"BLK", "2"}, {"LOT", "2"}});
    addPermit(QStringLiteral("26-3"), {{"SEC", "3"}, {"BLK", "3"}, {"LOT", "3"}});
    addPermit(QStringLiteral("26-4"), {{"SEC", "4"}, {"BLK", "4"}, {"LOT", "4"}});
    QStringList keys;
    {
        // A first pass over the window only collects the parcel key it builds for each permit, so
        // the parcels added below match without the test spelling keys out. The block ends the
        // reference's life along with the window that unloadAll removes.
        APermits &w = openWindow();
        for (int i = 0; i < 4; ++i) {
            keys << w.permitSBL;
            w.IMoveNext_Click();
        }
        ui::Forms::unloadAll();
        QCoreApplication::processEvents();
    }
    addParcel(keys[0], QStringLiteral("look at the fence"), 1, 1); // notes, failed, violation
    addParcel(keys[1], QString(), -1, 1);                          // violation, no notes
    addParcel(keys[3], QStringLiteral("dog"), 2);                  // notes and a complaint
    // keys[2] is not in the repository.

    struct Seen {
        QString colour, tip;
    };
    // The warning shows in two places, the colour of Label28 and the tip of the permit number, and
    // they have to change together.
    auto seen = [](APermits &w) {
        return Seen{w.Label28->palette().color(QPalette::Window).name(), w.Text1[1]->toolTip()};
    };
    APermits &w = openWindow();
    // The colour without a warning comes from the window's own palette, so the test does not
    // depend on the platform's theme.
    const QString neutral = w.palette().color(QPalette::Button).name();
    Seen s = seen(w);
    // This parcel has both a failed inspection and a violation, and the violation, being the later
    // flag, decides colour and tip.
    EXPECT_EQ(s.colour, "#ff0000");
    EXPECT_EQ(s.tip, " This property had a Violation ");
    w.IMoveNext_Click();
    s = seen(w);
    // A violation without notes gives no warning, and the red of the permit before must be gone.
    EXPECT_EQ(s.colour, neutral);
    EXPECT_EQ(s.tip, " Permit Number ");
    // Goes back through the red permit, so that a warning left standing would show on the third
    // one.
    w.IMoveFirst_Click();
    w.IMoveNext_Click();
    w.IMoveNext_Click(); // from the red permit's neighbour to a parcel the repository lacks
    s = seen(w);
    EXPECT_EQ(s.colour, neutral);
    EXPECT_EQ(s.tip, " Permit Number ");
    w.IMoveNext_Click();
    s = seen(w);
    EXPECT_EQ(s.colour, "#ff00ff");
    EXPECT_EQ(s.tip, " This property had a failed inspection ");
}

TEST_F(PermitsTest, FaultySearchShowsTheBadSearchDialogAndTheWholeTable) {
    addPermit(QStringLiteral("26-1"));
    // The condition breaks off after the equals sign, so the database rejects the statement
    // itself; this is a different case from a valid search that finds nothing.
    gRecSource[Module::Permits] = QStringLiteral("Select * from BLDGPERM where PERMIT = ");
    int shownDialogs = 0;
    ui::TestHooks::answerModal([&](QWidget &d) {
        ++shownDialogs;
        EXPECT_EQ(d.windowTitle(), " Error in Search Criteria");
        static_cast<QDialog &>(d).reject();
    });
    APermits &w = openWindow();
    EXPECT_EQ(shownDialogs, 1);
    EXPECT_EQ(permitShown(w), "26-1");
    // The faulty text is replaced by the plain query, so later reads do not fail on it again.
    EXPECT_EQ(gRecSource[Module::Permits], "Select * from BLDGPERM order by PERMIT");
}

TEST_F(PermitsTest, MissingDatabaseFoundElsewhereOpensIt) {
    const QString elsewhere = tmp.file(QStringLiteral("other"));
    QDir().mkpath(elsewhere);
    addPermit(QStringLiteral("26-7"));
    // The permit is written first and the file then moved away, so finding 26-7 proves that the
    // window opened the moved file.
    ASSERT_TRUE(QFile::rename(dbPath(QStringLiteral("db1.mdb")), elsewhere + "/db1.mdb"));
    // Two answers are used in turn: the dialog naming the missing file, whose Command1 asks for a
    // file, and then the file choice queued below.
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &dialog = static_cast<noDbfound &>(d);
        EXPECT_EQ(dialog.Label2->text(), gDbFile);
        dialog.Command1_Click();
    });
    ui::TestHooks::answerOpenFile(elsewhere + "/db1.mdb");
    APermits &w = openWindow();
    EXPECT_EQ(permitShown(w), "26-7");
}

TEST_F(PermitsTest, MissingDatabaseNotFoundEndsTheProgram) {
    QFile::remove(dbPath(QStringLiteral("db1.mdb")));
    // Declining to look for the file leaves nothing to work on; the end of the program reaches the
    // test as an exception.
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<QDialog &>(d).reject(); });
    EXPECT_THROW(openWindow(), ProgramEnded);
}

TEST_F(PermitsTest, OtherDataErrorIsShownThenEndsTheProgram) {
    // The file exists but is no database, so opening fails without the dialog for a missing file,
    // and the error is shown in a message box before the program ends.
    writeDataFile(QStringLiteral("db1.mdb"), QByteArray(4096, 'x'));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_THROW(openWindow(), ProgramEnded);
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().first().startsWith("Error "));
}

TEST_F(PermitsTest, WithoutContactsDatabaseTheMiscTabIsHidden) {
    QFile::remove(dbPath(QStringLiteral("cont.mdb")));
    // Set before opening, as the window decides then whether to show the tax-roll image and button
    // checked below.
    gRPSImported = true;
    APermits &w = openWindow();
    // Tabs count from 0, so this is the fourth one; the check on index 2 shows that its neighbour
    // is left alone.
    EXPECT_FALSE(w.SSTab1->isTabVisible(3));
    EXPECT_TRUE(w.SSTab1->isTabVisible(2));
    EXPECT_FALSE(w.Image6->isHidden());
    EXPECT_TRUE(w.rpslook->isVisible());
}
