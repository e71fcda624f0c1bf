// The violations window outside editing: its states per right, the list, the status line,
// moving, sorting and the Ctrl keys.
#include "violationsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace violationstest;

namespace {

// Each test seeds VIOLDATA through addIncident, opens the window with openWindow and reads its
// widgets back. Handlers such as IMovePrev_Click are called directly, so they run even when their
// button is off. The rights and results travel in globals: gIsUserOnly is set before the window
// opens, while gIsAdmin is also tried on an open one.
class ViolationsBrowse : public ViolationsTest {};

// The state table refers to controls by name as text, which the compiler cannot check. A renamed
// widget would otherwise leave its row pointing at nothing.
TEST_F(ViolationsBrowse, StateTableNamesOnlyControlsTheWindowHas) {
    CViolations &w = openWindow();
    for (const auto &row : CViolations::states()) {
        const QString name = QString::fromLatin1(row.control);
        EXPECT_TRUE(w.findChild<QObject *>(name) != nullptr) << row.control;
    }
}

TEST_F(ViolationsBrowse, StatesPerRight) {
    addIncident(QStringLiteral("26-1"));
    struct Case {
        bool userOnly;
        bool empty;
        bool newOn, editOn, voidOn, printOn;
    };
    // A read-only user with one incident keeps just printing and locating; an administrator's New
    // stays on even with no rows, since that is how the first one gets in.
    const Case cases[] = {
        {false, false, true, true, true, true},
        {true, false, false, false, false, true},
        {false, true, true, false, false, false},
        {true, true, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << c.userOnly << " empty " << c.empty);
        // The deletion is not undone and the row is added just once, so the cases with rows must
        // come before the empty ones.
        if (c.empty)
            db::Connection(dbPath("db5.mdb")).execute(QStringLiteral("DELETE FROM VIOLDATA"));
        gIsUserOnly = c.userOnly;
        CViolations &w = openWindow();
        EXPECT_EQ(w.INew->isEnabled(), c.newOn);
        EXPECT_EQ(w.IEdit->isEnabled(), c.editOn);
        EXPECT_EQ(w.delr->isEnabled(), c.voidOn);
        EXPECT_EQ(w.iPrint->isEnabled(), c.printOn);
        EXPECT_EQ(w.doprint->isEnabled(), c.printOn);
        EXPECT_TRUE(w.ILocate->isEnabled());
        EXPECT_FALSE(w.IAdd->isEnabled());
        EXPECT_FALSE(w.ISave->isEnabled());
        EXPECT_EQ(w.Label40->text(), c.empty ? "empty database" : "Record 1 of 1");
        EXPECT_EQ(gCancelled, c.empty);
        // The next case needs a window opened under its own right and rows.
        ui::Forms::unloadAll();
    }
}

// Numbers compare as text: 24-100, 24-101, 24-99, because "1" sorts before "9" at the fourth
// character. The rows are added in another order, so the list cannot pass by keeping the order of
// entry.
TEST_F(ViolationsBrowse, ListInTextOrderVoidedRowsOrangeAndPositionButtons) {
    addIncident(QStringLiteral("24-99"), {{"NAME1", "ANNA"}});
    addIncident(QStringLiteral("24-100"), {{"STATUS", "V"}, {"YEAR", 2024}});
    addIncident(QStringLiteral("24-101"));
    CViolations &w = openWindow();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "24-100");
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(3), "03/05/2024");
    EXPECT_EQ(w.ListView1->topLevelItem(0)->foreground(0).color(), QColor(255, 128, 0));
    EXPECT_NE(w.ListView1->topLevelItem(2)->foreground(0).color(), QColor(255, 128, 0));
    EXPECT_EQ(w.ListView1->topLevelItem(2)->text(1), "ANNA");
    // On the first row (voided): the banner, Previous and First off.
    EXPECT_FALSE(w.Label36->isHidden());
    EXPECT_FALSE(w.IMoveFirst->isEnabled());
    EXPECT_TRUE(w.IMoveLast->isEnabled());
    // Previous on the first row and Next on the last must stay put, even when the handler runs
    // without its button.
    w.IMovePrev_Click();
    EXPECT_EQ(w.Label40->text(), "Record 1 of 3");
    w.IMoveLast_Click();
    w.IMoveNext_Click();
    EXPECT_EQ(w.Label40->text(), "Record 3 of 3");
    EXPECT_TRUE(w.Label36->isHidden());
    EXPECT_FALSE(w.IMoveNext->isEnabled());
    EXPECT_TRUE(w.IMovePrev->isEnabled());

    // Sorting: the first click sorts descending; the buttons stay off until a reread.
    w.ListView1_ColumnClick(0);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "24-99");
    EXPECT_TRUE(w.listSorted);
    EXPECT_FALSE(w.IMovePrev->isEnabled());
    EXPECT_FALSE(w.iReset->isHidden());
    // Descending order is 24-99, 24-101, 24-100. Picking a row shows its incident but does not
    // turn moving back on.
    w.ListView1_ItemClick(w.ListView1->topLevelItem(1));
    EXPECT_EQ(w.Text1[0]->text(), "24-101");
    EXPECT_FALSE(w.IMovePrev->isEnabled());
    w.iReset_Click();
    EXPECT_FALSE(w.listSorted);
    EXPECT_TRUE(w.iReset->isHidden());
    EXPECT_EQ(w.Label40->text(), "Record 1 of 3");
}

TEST_F(ViolationsBrowse, AnIncidentIsShownAsStored) {
    addIncident(QStringLiteral("26-1"), {{"SUD", 3},
                                         {"ACTION", "A"},
                                         {"LAWTITLE", "Zoning Code"},
                                         {"LAWPAGE", "12"},
                                         {"OFFTIMEHR", "0:15"},
                                         {"OFFTIMEAM", "PM"},
                                         {"ASUD", "1"},
                                         {"VIOLDATE", "2024-03-05"}});
    CViolations &w = openWindow();
    // The section and SUD share one box, joined by a dot: 12 and 3 give 12.3.
    EXPECT_EQ(w.Text1[2]->text(), "12.3");
    EXPECT_EQ(w.Combo2->currentText(), "Pending");
    EXPECT_EQ(w.Text15->text(), "Zoning Code, 12");
    // An hour of 0 does not exist on a 12-hour clock, so 0:15 shows as no time, while the stored
    // PM is still shown.
    EXPECT_EQ(w.Text11->text(), "--:--");
    EXPECT_EQ(w.Combo1->currentText(), "PM");
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_EQ(w.DTPicker3->date(), QDate(2024, 3, 5));
    EXPECT_EQ(w.Text9->text(), "--:--");
    // An unknown column reads as empty text instead of failing.
    EXPECT_EQ(w.getdata(QStringLiteral("NOSUCH")), "");
}

TEST_F(ViolationsBrowse, CtrlUNeedsAnAdministrator) {
    addIncident(QStringLiteral("26-1"));
    CViolations &w = openWindow();
    // The delete button is brought out by moving it, so its position tells whether Ctrl+U worked.
    // The right is looked at on each key press: the same open window refuses first and obeys once
    // gIsAdmin is set.
    const QPoint hidden = w.iDelete->pos();
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(w.iDelete->pos(), hidden);
    gIsAdmin = true;
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(w.iDelete->pos(), QPoint(twips(8800), 0));
}

TEST_F(ViolationsBrowse, ClosingEmptiesTheLookupKey) {
    addIncident(QStringLiteral("26-1"));
    CViolations &w = openWindow();
    // While the window is open the lookup key names the incident shown.
    EXPECT_EQ(gLookupKey, "26-1");
    w.Quit->trigger();
    EXPECT_TRUE(gLookupKey.isEmpty());
}

} // namespace
