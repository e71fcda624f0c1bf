// The screen states of the permit window for an administrator and for a read-only user.
#include "permitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "records/textbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace permitstest;
using records::StateContext;

namespace {

// Each value is an index into the cells strings below, so this order must match their
// left-to-right order. Rows and Empty are both browsing, with and without stored permits.
enum Column { Rows, Empty, New, Edit, Locate };

// What a state leaves on a control's enabled flag: '+' on, '-' off, 'A' on unless the user is
// read-only, '.' whatever the state before left.
struct Expected {
    const char *control;
    // Five states and the closing zero. A string with fewer than five cells would still compile,
    // and check() would read the zeros that fill it up as "off".
    const char cells[6];
};

// The names are object names that enabledOf looks up. INew with "AA---", for example, is on for an
// administrator in both browse states, off for a read-only user there, and off for both in New,
// Edit and Locate.
const Expected kMain[] = {
    {"INew", "AA---"},      {"ILocate", "+---+"},   {"IAdd", "--A--"},    {"IEdit", "A----"},
    {"ISave", "---+-"},     {"ICancel", "--+++"},   {"iDelete", "+----"}, {"IDoc", "+----"},
    {"IPic", "+----"},      {"iFee", "+----"},      {"iLook", "+----"},   {"iNote", "+----"},
    {"recinfod", "+----"},  {"iCertInfo", "+----"}, {"iPrint", "+----"},  {"IMoveFirst", ".----"},
    {"IMoveLast", ".----"}, {"File", "++---"},      {"newr", "AA..."},    {"addr", "--..."},
    {"delr", "A-..."},      {"saver", "--..."},     {"find", "+-..."},    {"doprint", "+-..."},
    {"Quit", "++..."},      {"options", "+----"},   {"help", "++--."},    {"About", "++..."},
};

// The menu lookup comes first because a QMenu is a QWidget too: the second lookup would find it
// and read the popup's own flag instead of the flag of the entry that opens it.
bool enabledOf(APermits &w, const char *name) {
    const QString n = QString::fromLatin1(name);
    if (auto *menu = w.findChild<QMenu *>(n)) return menu->menuAction()->isEnabled();
    if (auto *widget = w.findChild<QWidget *>(n)) return widget->isEnabled();
    if (auto *action = w.findChild<QAction *>(n)) return action->isEnabled();
    // Without this failure a misspelt name would return false and pass unnoticed wherever the
    // table expects "off".
    ADD_FAILURE() << "no control " << name;
    return false;
}

// The parameter is the user's right: true runs a test as a read-only user, false as an
// administrator.
class States : public PermitsTest, public ::testing::WithParamInterface<bool> {
protected:
    bool user() const { return GetParam(); }
    // Permits and rights are set before the window opens, so the state it opens in is already the
    // one for this user. The two flags are kept opposite to each other.
    APermits &browsing(bool withRows) {
        if (withRows) {
            addPermit(QStringLiteral("26-1"));
            addPermit(QStringLiteral("26-2"));
        }
        gIsUserOnly = user();
        gIsAdmin = !user();
        return openWindow();
    }
    // Puts the window into a state through its own methods rather than its buttons, so no rights
    // check of a click handler comes between. Edit leaves out clearFields because the permit on
    // screen must stay. Rows and Empty need no step: openWindow has already left the window
    // browsing.
    void enter(APermits &w, Column c) {
        switch (c) {
        case New:
            w.unlockFields();
            w.clearFields();
            w.setNewMode();
            break;
        case Edit:
            w.unlockFields();
            w.setEditMode();
            break;
        case Locate:
            w.unlockFields();
            w.clearFields();
            w.setLocateMode();
            break;
        default:
            break;
        }
    }
    void check(APermits &w, Column c) {
        for (const Expected &e : kMain) {
            const char cell = e.cells[c];
            if (cell == '.') continue;
            // An 'A' cell gives true for an administrator and false for a read-only user; any
            // character other than '+' and 'A' counts as off.
            const bool on = cell == '+' || (cell == 'A' && !user());
            EXPECT_EQ(enabledOf(w, e.control), on) << e.control << " in state " << c;
        }
    }
};

} // namespace

TEST_P(States, BrowseWithRows) {
    APermits &w = browsing(true);
    check(w, Rows);
    EXPECT_EQ(w.ILocate->Caption(), "&Locate");
    EXPECT_FALSE(w.ILocate->Default());
    // isHidden reads the control's own flag. isVisible would also be false just because the window
    // is not on screen.
    EXPECT_TRUE(w.iSBLLoc->isHidden());
    for (QWidget *f : w.mainFields())
        EXPECT_FALSE(f->isEnabled()) << f->objectName().toStdString();
}

TEST_P(States, BrowseEmpty) {
    APermits &w = browsing(false);
    check(w, Empty);
    EXPECT_TRUE(w.iSBLLoc->isHidden());
    // IMoveNext has no row in kMain, so its state is checked here.
    EXPECT_FALSE(w.IMoveNext->isEnabled());
}

TEST_P(States, New) {
    APermits &w = browsing(true);
    enter(w, New);
    check(w, New);
    EXPECT_FALSE(w.iSBLLoc->isHidden());
    EXPECT_EQ(w.Label40->text(), "enter data");
    // The boxes are open for the read-only user as well: unlockFields does not look at rights. In
    // this state it is the 'A' cell of IAdd that keeps such a user from storing anything.
    for (QWidget *f : w.mainFields())
        EXPECT_TRUE(f->isEnabled()) << f->objectName().toStdString();
    EXPECT_EQ(w.Text1[1]->text(), "");
}

TEST_P(States, EditLeavesThePositionLineAndTheParcelLocator) {
    APermits &w = browsing(true);
    enter(w, Edit);
    check(w, Edit);
    EXPECT_TRUE(w.iSBLLoc->isHidden());
    // Edit must not write "enter data" here as New and Locate do, nor empty the boxes: the line
    // and the number are those of the permit that was on screen.
    EXPECT_EQ(w.Label40->text(), "Record 1 of 2");
    EXPECT_EQ(w.Text1[1]->text(), "26-1");
}

TEST_P(States, LocateMakesFindTheDefaultAndLeavesHelpOn) {
    APermits &w = browsing(true);
    enter(w, Locate);
    check(w, Locate);
    EXPECT_EQ(w.ILocate->Caption(), "Find");
    EXPECT_TRUE(w.ILocate->Default());
    // The table has a dot for help in Locate, so check() skipped it. Browsing had turned it on,
    // and Locate must leave it so.
    EXPECT_TRUE(enabledOf(w, "help"));
    EXPECT_EQ(w.Label40->text(), "enter data");
    // Back to browsing with rows: the caption and the default flag return.
    w.setBrowseMode();
    EXPECT_EQ(w.ILocate->Caption(), "&Locate");
    EXPECT_FALSE(w.ILocate->Default());
}

TEST_P(States, TabsOfferEditOnlyForListedEntriesAndNeverToAReadOnlyUser) {
    APermits &w = browsing(true);
    for (double count : {0.0, 2.0}) {
        // The counts are written straight into the window, so the browse modes can be tried at 0
        // and 2 without any stored insurance or contacts.
        w.insCount = count;
        w.contactCount = count;
        w.setInsBrowseMode();
        w.setContactBrowseMode();
        EXPECT_EQ(w.iEditIns->isEnabled(), count > 0 && !user());
        EXPECT_EQ(w.iEditContact->isEnabled(), count > 0 && !user());
        EXPECT_EQ(w.iNewIns->isEnabled(), !user());
        EXPECT_EQ(w.iNewContact->isEnabled(), !user());
        EXPECT_FALSE(w.iAddIns->isEnabled());
        // Print stays off even at a count of 2: setInsBrowseMode alone does not turn it on.
        EXPECT_FALSE(w.iInsPrint->isEnabled());
        EXPECT_FALSE(w.Text6->isEnabled());
        EXPECT_FALSE(w.finda->isEnabled());
    }
    w.unlockInsFields();
    w.clearInsFields();
    w.setInsNewMode();
    EXPECT_TRUE(w.iAddIns->isEnabled());
    EXPECT_TRUE(w.iCancelIns->isEnabled());
    EXPECT_FALSE(w.iNewIns->isEnabled());
    // A new entry on a tab also turns off the main window's File and help.
    EXPECT_FALSE(enabledOf(w, "File"));
    EXPECT_FALSE(enabledOf(w, "help"));
    EXPECT_EQ(w.Text13->text(), "N/A");
    // Goes from New to Edit with no browse state between, so Edit itself has to turn Add off.
    w.setInsEditMode();
    EXPECT_TRUE(w.iSaveIns->isEnabled());
    EXPECT_FALSE(w.iAddIns->isEnabled());
    w.unlockContactFields();
    w.setContactEditMode();
    EXPECT_TRUE(w.iSaveContact->isEnabled());
    EXPECT_TRUE(w.finda->isEnabled());
    // A main browse state puts both tabs back to browsing.
    w.setBrowseMode();
    EXPECT_FALSE(w.iSaveIns->isEnabled());
    EXPECT_FALSE(w.iSaveContact->isEnabled());
    EXPECT_FALSE(w.finda->isEnabled());
    EXPECT_TRUE(enabledOf(w, "File"));
}

TEST_P(States, ReadOnlyUserCannotStartANewPermitAndCancelReturns) {
    APermits &w = browsing(true);
    gPermitNext = QStringLiteral("100");
    // The handler is called directly, past the disabled button, so for a read-only user the
    // refusal has to come from the handler: 26-1 stays and its box stays locked. For an
    // administrator the next number 100 becomes 26-100.
    w.INew_Click();
    EXPECT_EQ(w.Text1[1]->text(), user() ? "26-1" : "26-100");
    EXPECT_EQ(w.Text1[1]->isEnabled(), !user());
    if (user()) return;
    // Cancel returns to the permit kept by New.
    w.IMoveNext_Click();
    // The move in between makes sure that Cancel goes back to the permit New started from,
    // whatever the move did to the position.
    w.ICancel_Click();
    EXPECT_EQ(w.Text1[1]->text(), "26-1");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 2");
}

// Runs each States test twice, with names ending in /ADMIN and /USER so that a failure tells whose
// rights it concerns.
INSTANTIATE_TEST_SUITE_P(Rights, States, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "USER" : "ADMIN";
                         });

TEST_F(PermitsTest, EveryRowOfTheStateTablesNamesAControl) {
    APermits &w = openWindow();
    // Five main states here and three for each tab below. The bounds are written out, so a state
    // added to a table is not covered until they are raised.
    for (std::size_t c = 0; c < 5; ++c)
        EXPECT_TRUE(records::applyState(w, APermits::mainStates(), c, StateContext{}).isEmpty());
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_TRUE(
            records::applyState(w, APermits::insuranceStates(), c, StateContext{}).isEmpty());
        EXPECT_TRUE(records::applyState(w, APermits::contactStates(), c, StateContext{}).isEmpty());
    }
}

TEST_F(PermitsTest, BrowseNeverTurnsTheMovesOnAndClearingChangesNoFlag) {
    addPermit(QStringLiteral("26-1"));
    addPermit(QStringLiteral("26-2"));
    APermits &w = openWindow();
    w.unlockFields();
    w.clearFields();
    w.setNewMode();
    w.setBrowseMode();
    // The window stands on record 1 of 2, so there is a next record, yet setBrowseMode leaves the
    // moves as New left them: off.
    EXPECT_FALSE(w.IMoveNext->isEnabled());
    EXPECT_FALSE(w.IMoveLast->isEnabled());

    // Code can tick a disabled box, so this gives clearFields something to undo while the fields
    // are locked. It must untick them without unlocking them.
    w.Check2->setChecked(true);
    w.Check3->setChecked(true);
    w.clearFields();
    EXPECT_FALSE(w.Check2->isChecked());
    EXPECT_FALSE(w.Check3->isChecked());
    EXPECT_FALSE(w.Check2->isEnabled());
    EXPECT_EQ(w.DTPicker1->date(), QDate::currentDate());
    EXPECT_EQ(w.Combo5->currentText(), "<select>");
}

TEST_F(PermitsTest, NewAndLocateStartUntickedAndEditAndCancelKeepTheTicks) {
    // A green, closed permit with an approved variance.
    addPermit(QStringLiteral("26-1"), {{"LINK02", "|RES"}, {"MM2", 1}, {"VIOLOPEN", "C"}});
    APermits &w = openWindow();
    // One digit for each box in the order Check1, Check2, Check3, so "111" is all ticked and "000"
    // none.
    auto ticks = [&w] {
        return QString::number(w.Check1->isChecked()) + QString::number(w.Check2->isChecked()) +
               QString::number(w.Check3->isChecked());
    };
    ASSERT_EQ(ticks(), "111");
    w.IEdit_Click();
    EXPECT_EQ(ticks(), "111") << "Edit";
    w.ICancel_Click();
    EXPECT_EQ(ticks(), "111") << "Cancel of Edit";
    w.INew_Click();
    EXPECT_EQ(ticks(), "000") << "New";
    w.ICancel_Click();
    // New had unticked the boxes, so Cancel has to put back the ticks of the permit it returns to.
    EXPECT_EQ(ticks(), "111") << "Cancel of New";
    w.ILocate_Click();
    EXPECT_EQ(ticks(), "000") << "Locate";
}

TEST_F(PermitsTest, LockingTheMainFieldsLocksInsuranceButNotContacts) {
    APermits &w = openWindow();
    w.unlockFields();
    w.unlockInsFields();
    w.unlockContactFields();
    // Copies of one pixmap share a cache key, so equal keys mean the same picture: Image1 shows
    // that of Image3 while the fields are open and that of Image2 once they are locked.
    EXPECT_EQ(w.Image1->pixmap().cacheKey(), w.Image3->pixmap().cacheKey());
    w.lockFields();
    EXPECT_FALSE(w.Text1[1]->isEnabled());
    EXPECT_FALSE(w.Text6->isEnabled());
    EXPECT_FALSE(w.DTPicker2->isEnabled());
    EXPECT_TRUE(w.Text15->isEnabled());
    EXPECT_EQ(w.Image1->pixmap().cacheKey(), w.Image2->pixmap().cacheKey());
}

// After Cancel then New only the box with the focus shows a text cursor: the one that had the
// focus when Cancel locked it puts its cursor away.
TEST_F(PermitsTest, OnlyTheFocusedBoxShowsACursorAfterCancelThenNew) {
    addPermit(QStringLiteral("26-1"));
    APermits &w = openWindow();
    ui::Forms::show(w);
    QApplication::setActiveWindow(&w);
    // Focus is given only in an active window; without this wait the focus checks below could run
    // too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    emit w.INew->Click();
    w.Text1[18]->setFocus();
    QTest::keyClicks(w.Text1[18], QStringLiteral("SMITH"));
    emit w.ICancel->Click();
    emit w.INew->Click();
    // Lets events still waiting from the clicks, such as focus changes, run before the cursors are
    // counted.
    QCoreApplication::processEvents();
    int showing = 0;
    for (TextBox *box : w.findChildren<TextBox *>()) {
        const bool cursor = box->cursorWidth() > 0;
        showing += cursor;
        EXPECT_EQ(cursor, box == QApplication::focusWidget()) << box->objectName().toStdString();
    }
    // The loop alone would pass if no text box had the focus and none showed a cursor; the count
    // rules that out.
    EXPECT_EQ(showing, 1);
    EXPECT_TRUE(w.Text1[1]->hasFocus());
}
