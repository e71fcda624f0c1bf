// The "Misc" tab: the permit's contacts, their states per right, adding and editing, and the
// refusal while the permit itself is being entered.
#include "zoningfixture.h"

#include "controls/ruvoxpbutton.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

using namespace zoningtest;

namespace {

// These tests work on contacts through the window's own buttons and then read the contact table
// back by contact name. SetUp stores permit 12-7, so the window opens with a permit that contacts
// can belong to; a contact is tied to it by the permit number in RECNO. Contact rows and the
// user's right are set before opening, and message answers are queued before the command that
// asks. New or Edit has to come before Add or Save, which store the boxes.
class ZoningContacts : public ZoningTest {
protected:
    // An override replaces the fixture's SetUp, so that one is called explicitly before the permit
    // is added.
    void SetUp() override {
        ZoningTest::SetUp();
        addPermit("12-7");
    }
    void addContact(const QString &permit, const QString &name) {
        insert(QStringLiteral("cont.mdb"), QStringLiteral("CONBASE"),
               {{"RECNO", permit}, {"CINSCO1", name}, {"CITYP1", "Security"}});
    }
    // A placeholder can stand for a value but not for a column, so the column name is put into the
    // SQL text and only the contact name is bound.
    QVariant contact(const QString &name, const char *column) {
        return scalar(
            "cont.mdb",
            QStringLiteral("SELECT %1 FROM CONBASE WHERE CINSCO1 = ?").arg(QLatin1String(column)),
            {name});
    }
};

// New depends on the right alone, while Edit needs both the right and a contact to edit. A
// read-only user still sees the contact in the list and in the box. Add stays off in every case
// because New has not been pressed.
TEST_F(ZoningContacts, StatesFollowTheRightsAndTheCount) {
    struct Case {
        bool userOnly, withContact;
        bool canNew, canEdit;
    } cases[] = {
        {false, false, true, false}, {false, true, true, true}, {true, true, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.userOnly << c.withContact);
        // Only contacts are cleared; permit 12-7 from SetUp stays, so the label shows its number
        // in each case.
        db::Connection(dbPath("cont.mdb")).execute("DELETE FROM CONBASE");
        if (c.withContact) addContact("12-7", "GUARD CO");
        gIsUserOnly = c.userOnly;
        ZPermits &w = openWindow();
        EXPECT_EQ(w.ListView1->topLevelItemCount(), c.withContact ? 1 : 0);
        EXPECT_EQ(w.Text18->text(), c.withContact ? "GUARD CO" : "");
        EXPECT_EQ(w.Label92->text(), "12-7");
        EXPECT_EQ(w.iNewContact->isEnabled(), c.canNew);
        EXPECT_EQ(w.iEditContact->isEnabled(), c.canEdit);
        EXPECT_FALSE(w.iAddContact->isEnabled());
        ui::Forms::unloadAll();
    }
}

// Add is tried twice. The first try, with the boxes empty, is refused and leaves the entry open,
// so the second can go on from there without another New.
TEST_F(ZoningContacts, AddedContactIsStoredForThePermitAndLogged) {
    ZPermits &w = openWindow();
    w.iNewContact_Click();
    EXPECT_TRUE(w.Text18->isEnabled());
    // The File menu is locked while a contact is being entered and comes back once it is stored.
    EXPECT_FALSE(w.File->menuAction()->isEnabled());
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iAddContact_Click();
    EXPECT_EQ(ui::TestHooks::asked().back().prompt,
              "Missing: --Contact Name\n--Contact Type\n\nPlease ensure required\nfields are "
              "filled in correctly.");
    EXPECT_TRUE(w.iAddContact->isEnabled()); // still new
    // The name is stored trimmed, so the row is found under "ACME". The kind chosen below keeps
    // its leading blank.
    w.Text18->setText(QStringLiteral("  ACME  "));
    w.Combo10->setCurrentText(QStringLiteral(" Typed kind"));
    w.iAddContact_Click();
    EXPECT_EQ(contact("ACME", "RECNO").toString(), "12-7");
    EXPECT_EQ(contact("ACME", "EXTRA1").toString(), "Z");
    EXPECT_EQ(contact("ACME", "CITYP1").toString(), " Typed kind");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_TRUE(w.File->menuAction()->isEnabled());
}

TEST_F(ZoningContacts, EditedContactIsSaved) {
    addContact("12-7", "GUARD CO");
    ZPermits &w = openWindow();
    w.iEditContact_Click();
    w.Text20->setText(QStringLiteral("555-1234"));
    w.iSaveContact_Click();
    EXPECT_EQ(contact("GUARD CO", "CIPHONE1").toString(), "555-1234");
    // addContact leaves EXTRA1 out, so the "Z" found here was written by the save.
    EXPECT_EQ(contact("GUARD CO", "EXTRA1").toString(), "Z");
    EXPECT_FALSE(w.Text18->isEnabled());
}

// While the permit is being edited, all four contact commands must answer with a message and do
// nothing else.
TEST_F(ZoningContacts, RefusedWhileThePermitIsBeingEdited) {
    addContact("12-7", "GUARD CO");
    ZPermits &w = openWindow();
    w.IEdit_Click();
    w.Text1[8]->setText(QStringLiteral("TYPED"));
    // Member function pointers let one body check each handler. Every one of them asks once, so an
    // answer is queued on each pass.
    for (auto command : {&ZPermits::iNewContact_Click, &ZPermits::iEditContact_Click,
                         &ZPermits::iAddContact_Click, &ZPermits::iSaveContact_Click}) {
        ui::TestHooks::answerMsgBox(ui::vbOK);
        (w.*command)();
        EXPECT_EQ(ui::TestHooks::asked().back().title, " Contacts");
        EXPECT_EQ(w.state(), ZPermits::EditState);
    }
    // Had a refused command reloaded the permit, the text typed into this box would be gone.
    EXPECT_EQ(w.Text1[8]->text(), "TYPED");
}

TEST_F(ZoningContacts, NewContactNeedsAPermitShown) {
    // Removes the permit stored by SetUp, so the window opens with none for a contact to belong
    // to.
    db::Connection(dbPath("db8.mdb")).execute("DELETE FROM ZONEDAT");
    ZPermits &w = openWindow();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iNewContact_Click();
    EXPECT_EQ(ui::TestHooks::asked().back().prompt,
              "Cannot add new contact until\na permit is present or selected.");
}

} // namespace
