// The zoning window outside editing: opening, the states per right, the status line with the
// parcel warnings, moving, the list and the hop to a handed-over permit.
#include "zoningfixture.h"

#include "controls/ruvoxpbutton.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace zoningtest;

namespace {

// Each test fills the tables and sets the globals first, then opens the zoning window and reads
// its widgets, because rights, rows, parcel marks and the hop key take effect as the window opens.
// Click handlers are called as plain methods, so what a disabled button would do can be tested
// too. Where a test loops over cases, it unloads all forms at the end of a pass so that the next
// opening starts afresh under the new settings.
class ZoningBrowse : public ZoningTest {};

// With no rows the user's right makes one difference only: New. The other buttons and the options
// menu are off in both passes, since there is no record for them to act on.
TEST_F(ZoningBrowse, EmptyTableLeavesOnlyNewForAClerk) {
    for (bool userOnly : {false, true}) {
        SCOPED_TRACE(userOnly);
        gIsUserOnly = userOnly;
        ZPermits &w = openWindow();
        EXPECT_FALSE(ui::Forms::isPlaceholder(ui::Forms::byName(QStringLiteral("ZPermits"))));
        EXPECT_EQ(w.windowTitle(), " Zoning Permits");
        EXPECT_EQ(w.Label40->text(), "empty database");
        EXPECT_EQ(w.ListView3->topLevelItemCount(), 0);
        EXPECT_EQ(w.INew->isEnabled(), !userOnly);
        for (QWidget *b : std::initializer_list<QWidget *>{w.ILocate, w.IEdit, w.IMoveFirst,
                                                           w.IMoveNext, w.iDelete})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(w.options->menuAction()->isEnabled());
        ui::Forms::unloadAll();
    }
}

// One permit is enough for the BrowseRows state under either right. The right then switches New,
// Edit and delr together, while Locate stays on for a read-only user. Box 8 is disabled in both
// passes because nothing is being entered yet.
TEST_F(ZoningBrowse, StatesFollowTheRights) {
    addPermit("12-7");
    for (bool userOnly : {false, true}) {
        SCOPED_TRACE(userOnly);
        gIsUserOnly = userOnly;
        ZPermits &w = openWindow();
        EXPECT_EQ(w.state(), ZPermits::BrowseRows);
        EXPECT_EQ(w.INew->isEnabled(), !userOnly);
        EXPECT_EQ(w.IEdit->isEnabled(), !userOnly);
        EXPECT_EQ(w.delr->isEnabled(), !userOnly);
        EXPECT_TRUE(w.ILocate->isEnabled());
        EXPECT_FALSE(w.Text1[8]->isEnabled());
        ui::Forms::unloadAll();
    }
}

// Three permits give a first, a middle and a last position. Stepping beyond either end must leave
// the shown record alone, even when the handler runs although its button is disabled.
TEST_F(ZoningBrowse, StatusLineAndMovingByPosition) {
    for (const char *n : {"12-7", "12-8", "12-9"})
        addPermit(QString::fromLatin1(n));
    ZPermits &w = openWindow();
    EXPECT_EQ(w.Label40->text(), "Record 1 of 3");
    EXPECT_EQ(w.Text1[1]->text(), "12-7");
    EXPECT_FALSE(w.IMoveFirst->isEnabled());
    EXPECT_FALSE(w.IMovePrev->isEnabled());
    EXPECT_TRUE(w.IMoveNext->isEnabled());
    EXPECT_EQ(w.ListView3->topLevelItemCount(), 3);
    w.IMovePrev_Click(); // stays on the first
    EXPECT_EQ(w.Text1[1]->text(), "12-7");
    w.IMoveLast_Click();
    EXPECT_EQ(w.Label40->text(), "Record 3 of 3");
    EXPECT_FALSE(w.IMoveNext->isEnabled());
    EXPECT_TRUE(w.IMoveFirst->isEnabled());
    w.IMoveNext_Click(); // stays on the last
    EXPECT_EQ(w.Text1[1]->text(), "12-9");
    // Items count from 0, so item 1 is the second of the three rows, 12-8.
    w.ListView3_ItemClick(w.ListView3->topLevelItem(1));
    EXPECT_EQ(w.Text1[1]->text(), "12-8");
}

TEST_F(ZoningBrowse, ColumnClicksSortDescendingFirstAcrossOpenings) {
    addPermit("12-7");
    addPermit("12-8");
    // The sort direction is static and outlives each window. Without this reset a value left by an
    // earlier test would turn the first click round.
    ZPermits::sortDescending = 0;
    {
        ZPermits &w = openWindow();
        w.ListView3_ColumnClick(1);
        EXPECT_EQ(w.ListView3->topLevelItem(0)->text(1), "12-8");
        // The window opened on 12-7, and descending order puts that row last of the two, which
        // leaves Next nowhere to go.
        EXPECT_FALSE(w.IMoveNext->isEnabled());
        // isHidden reads the widget's own state; isVisible would also depend on the window being
        // on screen.
        EXPECT_FALSE(w.iReset->isHidden());
        ui::Forms::unloadAll();
    }
    ZPermits &w = openWindow();
    w.ListView3_ColumnClick(3);
    EXPECT_EQ(ZPermits::sortDescending, 0); // ascending the second time
}

// The cases show which mark wins. With notes present, VIOL beats FAILED, so a parcel with both is
// red. FAILED 1 and FAILED 2 differ in colour but share one tip. Without NOTES even a violation
// leaves the plain button colour and the usual tip.
TEST_F(ZoningBrowse, WarningBarShowsTheParcelsMarks) {
    struct Case {
        const char *name;
        QVariantMap marks;
        QColor colour;
        const char *tip;
    } cases[] = {
        {"violation",
         {{"NOTES", "n"}, {"VIOL", 1}, {"FAILED", 1}},
         QColor(255, 0, 0),
         " This property had a Violation "},
        {"failed",
         {{"NOTES", "n"}, {"FAILED", 1}},
         QColor(255, 255, 0),
         " This property had a failed inspection "},
        {"complaint",
         {{"NOTES", "n"}, {"FAILED", 2}},
         QColor(255, 0, 255),
         " This property had a failed inspection "},
        {"notes only", {{"NOTES", "n"}}, QColor(0, 255, 0), " This property had note-it notes "},
        {"violation without notes", {{"VIOL", 1}}, ZPermits::buttonFace(), " Permit Number "},
    };
    addPermit("12-7");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the parcel is replaced between passes. A row left from the previous case would
        // carry its marks into this one, as both use the same key.
        db::Connection(dbPath("sbl.mdb")).execute("DELETE FROM SBL");
        addParcel(kKey, c.marks);
        ZPermits &w = openWindow();
        EXPECT_EQ(w.Label28->palette().color(QPalette::Window), c.colour);
        EXPECT_EQ(w.Text1[1]->toolTip(), c.tip);
        ui::Forms::unloadAll();
    }
}

// The window takes the permit number from gLookupKey and empties it while opening, so that a later
// opening does not hop again.
TEST_F(ZoningBrowse, HopShowsTheHandedOverPermit) {
    addPermit("12-7");
    addPermit("12-8");
    gLookupKey = QStringLiteral("12-8");
    ZPermits &w = openWindow();
    EXPECT_EQ(w.Text1[1]->text(), "12-8");
    EXPECT_TRUE(gLookupKey.isEmpty());
    EXPECT_FALSE(w.iReset->isHidden());
}

TEST_F(ZoningBrowse, MissingHopTargetShowsTheWholeTable) {
    addPermit("12-7");
    gLookupKey = QStringLiteral("12-99");
    // The message comes up inside openWindow, so its answer has to be queued beforehand.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ZPermits &w = openWindow();
    // A fatal check, because the next lines index the first entry and must not run on an empty
    // list.
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record(s) not Found");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Permit 12-99 to hop, is not found.\nEntire recordset will be displayed.");
    EXPECT_TRUE(gLookupKey.isEmpty());
    EXPECT_EQ(w.Text1[1]->text(), "12-7");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
}

// Two things are wrong at once here: the target is missing and the table is empty. Only one
// message may come of it, and the key must still be cleared.
TEST_F(ZoningBrowse, MissingHopOnAnEmptyTableAsksOnceAndStaysEmpty) {
    gLookupKey = QStringLiteral("12-99");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    ZPermits &w = openWindow();
    EXPECT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(w.Label40->text(), "empty database");
    EXPECT_TRUE(gLookupKey.isEmpty());
}

TEST_F(ZoningBrowse, TabsShowTheNumberAndHideTheButtonBar) {
    addPermit("12-7");
    ZPermits &w = openWindow();
    w.show();
    w.SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(w.Frame3->isHidden());
    w.SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(w.Frame3->isHidden());
    // The handler is called by itself, with the tab page still at 0, to check that it copies the
    // permit number into both labels.
    w.SSTab1_Click(4);
    EXPECT_EQ(w.Label92->text(), "12-7");
    EXPECT_EQ(w.Label93->text(), "12-7");
}

// ctrlKey returns whether it acted on the key, so for both keys the result has to equal the
// administrator flag.
TEST_F(ZoningBrowse, AdministratorsOnlyBringTheDeleteButtonIntoView) {
    addPermit("12-7");
    for (bool admin : {false, true}) {
        gIsAdmin = admin;
        ZPermits &w = openWindow();
        // Ctrl+U brings the button into view by moving it, so the test compares positions, not
        // visibility.
        const QPoint before = w.iDelete->pos();
        EXPECT_EQ(w.ctrlKey(Qt::Key_U), admin);
        EXPECT_EQ(w.iDelete->pos() != before, admin);
        // The count dialog comes up for an administrator only; closing it creates nothing.
        if (admin) ui::TestHooks::answerModal([](QWidget &f) { f.close(); });
        EXPECT_EQ(w.ctrlKey(Qt::Key_Q), admin);
        EXPECT_EQ(count("db8.mdb", "ZONEDAT"), 1);
        ui::Forms::unloadAll();
    }
}

} // namespace
