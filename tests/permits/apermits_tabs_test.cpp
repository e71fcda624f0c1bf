// The insurance and contacts tabs: what they show for the permit on screen, their commands and
// checks, what they store, and that they never drop a permit being entered or edited.
#include "permitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

using namespace permitstest;

namespace {

// Rows are put into the database files directly and read back the same way, so the tests compare
// what the window shows with what is really stored. Insurance is in INSBASE of db7.mdb, contacts
// in CONBASE of cont.mdb; in both, RECNO holds the permit number.
class TabsTest : public PermitsTest {
protected:
    // Bypasses the window's checks. Dates are given as stored, year first, and 2298-12-31 stands
    // for "no date". The tests call it before openWindow, so the rows are there when the list is
    // first filled.
    void addInsurance(const QString &permit, const QString &cert, const QString &carrier,
                      const QString &from, const QString &to) {
        db::Connection(dbPath(QStringLiteral("db7.mdb")))
            .execute(QStringLiteral("INSERT INTO INSBASE (RECNO, ICERT, INSCO1, ITYP1, IFR1, "
                                    "ITO1, IPROJ) VALUES (?,?,?,'General Liability',?,?,'')"),
                     {permit, cert, carrier, from, to});
    }
    // The last argument goes into EXTRA1, the mark of who entered the contact; the window itself
    // writes "P" there.
    void addContact(const QString &permit, const QString &name, const QString &by) {
        db::Connection(dbPath(QStringLiteral("cont.mdb")))
            .execute(QStringLiteral("INSERT INTO CONBASE (RECNO, CINSCO1, CITYP1, EXTRA1) VALUES "
                                    "(?,?,'Contractor',?)"),
                     {permit, name, by});
    }
    QVariant scalar(const QString &file, const QString &sql) {
        return db::Connection(dbPath(file)).scalar(sql);
    }
    // New, and a permit on 12-3-45 typed in, with the insurance tab in front.
    static void enterPermit(APermits &w) {
        // Set before the typing, because New takes its number from it: 7 becomes permit 26-7. The
        // tests that call this store the parcel first.
        gPermitNext = QStringLiteral("7");
        typeNewPermit(w);
        w.SSTab1->setCurrentIndex(2);
    }
    // Fills the insurance boxes of a new entry.
    static void typeInsurance(APermits &w, const QString &cert, const QString &to) {
        // New has to come first, since it opens the boxes and clears them. The entry is left
        // unstored, for the caller to add or to leave waiting.
        w.iNewIns_Click();
        w.Text10->setText(cert);
        w.Text6->setText(QStringLiteral("ACME INSURANCE"));
        w.Combo4->setCurrentText(QStringLiteral("Auto Liability"));
        w.Text13->setText(QStringLiteral("01/01/2026"));
        w.Text14->setText(to);
    }
    // The texts of one column from top to bottom. In the insurance list column 1 is the
    // certificate and column 4 the end date.
    static QStringList column(QTreeWidget *list, int c) {
        QStringList values;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            values << list->topLevelItem(i)->text(c);
        return values;
    }
};

TEST_F(TabsTest, PermitWithoutInsuranceShowsEmptyBoxesAndNoEditOrPrint) {
    addPermit(QStringLiteral("26-1"));
    APermits &w = openWindow();
    EXPECT_EQ(w.ListView2->topLevelItemCount(), 0);
    EXPECT_EQ(w.Text6->text(), "");
    EXPECT_EQ(w.Text13->text(), "N/A");
    EXPECT_EQ(w.Text14->text(), "N/A");
    EXPECT_EQ(w.Combo4->currentText(), "<select>");
    EXPECT_FALSE(w.iEditIns->isEnabled());
    EXPECT_FALSE(w.iInsPrint->isEnabled());
    EXPECT_TRUE(w.iNewIns->isEnabled());
    // Both tabs name the permit even when it has no entries.
    EXPECT_EQ(w.Label70->text(), "26-1");
    EXPECT_EQ(w.Label54->text(), "26-1");
}

TEST_F(TabsTest, EachPermitListsItsOwnInsuranceWithNotApplicableDates) {
    addPermit(QStringLiteral("26-1"));
    addPermit(QStringLiteral("26-2"));
    addInsurance("26-1", "C-1", "FIRST MUTUAL", "2026-01-01", "2031-06-15");
    addInsurance("26-1", "C-2", "SECOND MUTUAL", "2298-12-31", "2298-12-31");
    addInsurance("26-2", "C-3", "OTHER", "2026-02-01", "2027-02-01");
    APermits &w = openWindow();
    // Three rows are stored, but only the two of permit 26-1 count.
    EXPECT_EQ(w.insCount, 2);
    EXPECT_EQ(column(w.ListView2, 1), QStringList({"C-1", "C-2"}));
    EXPECT_EQ(column(w.ListView2, 4), QStringList({"06/15/2031", "N/A"}));
    // No entry has been picked yet: the first of the list fills the boxes.
    EXPECT_EQ(w.Text6->text(), "FIRST MUTUAL");
    EXPECT_EQ(w.Text14->text(), "06/15/2031");

    // A pick shows that entry; "N/A" in the box, today in its picker.
    w.ListView2_ItemClick(w.ListView2->topLevelItem(1));
    EXPECT_EQ(w.Text6->text(), "SECOND MUTUAL");
    EXPECT_EQ(w.Text14->text(), "N/A");
    EXPECT_EQ(w.DTPicker3->date(), QDate::currentDate());

    EXPECT_TRUE(w.iInsPrint->isEnabled());

    w.IMoveNext_Click();
    // The move replaces the list instead of adding to it, and the boxes' commands are on again
    // without a pick.
    EXPECT_EQ(column(w.ListView2, 1), QStringList({"C-3"}));
    EXPECT_EQ(w.Label70->text(), "26-2");
    EXPECT_TRUE(w.iEditIns->isEnabled());
    EXPECT_TRUE(w.iInsPrint->isEnabled());
}

TEST_F(TabsTest, AddedInsuranceIsStoredWithTheNoDateAndLogged) {
    addPermit(QStringLiteral("26-1"));
    // Turned off here and in the contacts test, the two that go on to read changed.txt.
    gIsMaster = false;
    APermits &w = openWindow();
    typeInsurance(w, QStringLiteral("C-9"), QStringLiteral("N/A"));
    EXPECT_TRUE(w.iAddIns->isEnabled());
    emit w.iAddIns->Click();
    // Joins the columns into one text to compare. "N/A" is stored as 2298-12-31 and 01/01/2026 as
    // 2026-01-01. EXTRA1 is tested with IS NULL because joining a null would make the whole text
    // null; the final 1 says that it is null.
    EXPECT_EQ(scalar("db7.mdb", "SELECT RECNO || '|' || ITO1 || '|' || IFR1 || '|' || ITYP1 "
                                "|| '|' || (EXTRA1 IS NULL) FROM INSBASE")
                  .toString(),
              "26-1|2298-12-31|2026-01-01|Auto Liability|1");
    EXPECT_EQ(column(w.ListView2, 4), QStringList({"N/A"}));
    EXPECT_EQ(w.Text14->text(), "N/A");
    EXPECT_FALSE(w.iAddIns->isEnabled());
    EXPECT_TRUE(w.iEditIns->isEnabled());
    EXPECT_FALSE(w.Text6->isEnabled());
    // The log pads its columns with blanks, so the number of spaces in the expected text matters.
    EXPECT_TRUE(readDataFile("changed.txt").startsWith("7             ICERT         C-9"));
}

TEST_F(TabsTest, MissingItemsAreListedInOneMessageAndNothingIsStored) {
    addPermit(QStringLiteral("26-1"));
    APermits &w = openWindow();
    const struct {
        const char *name;
        const char *carrier, *type, *project;
        const char *missing;
    } cases[] = {
        {"CarrierAndType", "", "<select>", "", "--Insurance Company\n--Insurance Type\n"},
        {"ExemptWithoutReason", "SELF", "Exempt", "", "--Reason for exemption\n"},
    };
    // The first case lacks two items, and one message has to list both. In the second the carrier
    // and type are filled in, but "Exempt" makes the project box required as the reason.
    for (const auto &c : cases) {
        w.iNewIns_Click();
        w.Text6->setText(QString::fromLatin1(c.carrier));
        w.Combo4->setCurrentText(QString::fromLatin1(c.type));
        w.Text11->setText(QString::fromLatin1(c.project));
        // The answer is queued before the click, because the message box opens and waits inside
        // the click.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        emit w.iAddIns->Click();
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
                  QStringLiteral("Missing: ") + QString::fromLatin1(c.missing) +
                      "\nPlease ensure required\nfields are filled in correctly.")
            << c.name;
        // A refused entry stays open, so the user can complete it without typing it again.
        EXPECT_TRUE(w.iAddIns->isEnabled()) << c.name;
        EXPECT_TRUE(w.Text6->isEnabled()) << c.name;
    }
    EXPECT_EQ(scalar("db7.mdb", "SELECT COUNT(*) FROM INSBASE").toInt(), 0);
    // An exemption with its reason is stored.
    w.Text11->setText(QStringLiteral("No employees"));
    // Continues the last case, whose refused entry is still open with "SELF" and "Exempt"; only
    // the reason was lacking.
    emit w.iAddIns->Click();
    EXPECT_EQ(scalar("db7.mdb", "SELECT IPROJ FROM INSBASE"), "No employees");
}

TEST_F(TabsTest, NewWithoutAPermitIsRefused) {
    APermits &w = openWindow();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // No permit is stored, so the entry would have no number to go under. Each tab has its own
    // message, and the boxes stay locked.
    w.iNewIns_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
              "Cannot add new insurance until\na permit is present or selected.");
    EXPECT_FALSE(w.Text6->isEnabled());
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iNewContact_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
              "Cannot add new contact until\na permit is present or selected.");
}

TEST_F(TabsTest, DateBoxLeftWithoutADateSaysNotApplicable) {
    addPermit(QStringLiteral("26-1"));
    APermits &w = openWindow();
    w.iNewIns_Click();
    for (const char *typed : {"", "soon", "6/15/2031"}) {
        w.Text13->setText(QString::fromLatin1(typed));
        // The event is sent straight to the box, so the test needs neither a shown window nor real
        // focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w.Text13, &out);
        // The empty box and "soon" become "N/A". The valid date stays just as typed and is not
        // rewritten as 06/15/2031.
        EXPECT_EQ(w.Text13->text(), QString::fromLatin1(*typed == '6' ? typed : "N/A")) << typed;
    }
}

TEST_F(TabsTest, EditSavesTheRowShownAndAFailedStoreKeepsTheEdit) {
    addPermit(QStringLiteral("26-1"));
    addInsurance("26-1", "C-1", "FIRST MUTUAL", "2026-01-01", "2031-06-15");
    addInsurance("26-1", "C-2", "SECOND MUTUAL", "2026-01-01", "2031-06-15");
    APermits &w = openWindow();
    // The two entries differ only in certificate and carrier, so a save that went by the permit
    // number alone would change both. Picking the second also shows that the save does not simply
    // take the first.
    w.ListView2_ItemClick(w.ListView2->topLevelItem(1));
    w.iEditIns_Click();
    w.Text6->setText(QStringLiteral("  RENAMED MUTUAL "));
    emit w.iSaveIns->Click();
    // The blanks around the typed name are not stored.
    EXPECT_EQ(scalar("db7.mdb", "SELECT INSCO1 FROM INSBASE WHERE ICERT = 'C-2'"),
              "RENAMED MUTUAL");
    EXPECT_EQ(scalar("db7.mdb", "SELECT INSCO1 FROM INSBASE WHERE ICERT = 'C-1'"), "FIRST MUTUAL");
    EXPECT_TRUE(w.iInsPrint->isEnabled());
    EXPECT_FALSE(w.iSaveIns->isEnabled());

    // The database refuses the next store: the user is told, the edit stays open.
    db::Connection(dbPath("db7.mdb"))
        .execute("CREATE TRIGGER refuse BEFORE UPDATE ON INSBASE BEGIN "
                 "SELECT RAISE(ABORT, 'locked'); END");
    w.iEditIns_Click();
    w.Text6->setText(QStringLiteral("LOST?"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    emit w.iSaveIns->Click();
    EXPECT_TRUE(
        ui::TestHooks::msgBoxPrompts().last().startsWith("The insurance could not be saved."));
    // The flag tells that the store did not go through. The text stays in its open box, so the
    // user can try again or cancel.
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(w.iSaveIns->isEnabled());
    EXPECT_TRUE(w.Text6->isEnabled());
    EXPECT_EQ(w.Text6->text(), "LOST?");
}

TEST_F(TabsTest, TabCommandsKeepAPermitBeingEdited) {
    addPermit(QStringLiteral("26-1"));
    APermits &w = openWindow();
    w.IEdit_Click();
    w.Text1[34]->setText(QStringLiteral("12 ELM ST"));
    typeInsurance(w, QStringLiteral("C-5"), QStringLiteral("N/A"));
    emit w.iAddIns->Click();
    // This permit is already stored, so its new insurance is written at once and does not wait for
    // the permit's own Save.
    EXPECT_EQ(scalar("db7.mdb", "SELECT RECNO FROM INSBASE"), "26-1");
    // The permit is still being edited: its boxes open, Save and Cancel on.
    EXPECT_TRUE(w.Text1[34]->isEnabled());
    EXPECT_EQ(w.Text1[34]->text(), "12 ELM ST");
    EXPECT_TRUE(w.ISave->isEnabled());
    EXPECT_FALSE(w.INew->isEnabled());
    // Starting and dropping a contact has to leave the permit's edit open as well, though a tab's
    // browse state follows the Cancel.
    w.iNewContact_Click();
    w.iCancelContact_Click();
    EXPECT_TRUE(w.ISave->isEnabled());
    EXPECT_TRUE(w.Text1[34]->isEnabled());
}

TEST_F(TabsTest, StoringAnEntryIsRefusedWhileANewPermitIsEnteredAndAddedWithIt) {
    addPermit(QStringLiteral("26-1"));
    // The parcel in its stored form: the 12-3-45 typed for the permit fills the first, fourth and
    // fifth of eight parts, and the others are 0.
    addParcel(QStringLiteral("12-0-0-3-45-0-0-0"), QString());
    APermits &w = openWindow();
    enterPermit(w);
    // The tab already names the number being entered, not 26-1, the permit that is stored.
    EXPECT_EQ(w.Label70->text(), "26-7");
    typeInsurance(w, QStringLiteral("C-7"), QStringLiteral("N/A"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // Stored now, the row would belong to a permit that Cancel could still drop. The refusal
    // leaves both entries open, the permit's and the insurance's.
    emit w.iAddIns->Click();
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().startsWith("The new permit is not stored"));
    EXPECT_EQ(scalar("db7.mdb", "SELECT COUNT(*) FROM INSBASE").toInt(), 0);
    EXPECT_TRUE(w.IAdd->isEnabled());
    EXPECT_TRUE(w.iAddIns->isEnabled());
    // Cancel of the other tab keeps the new permit.
    w.iNewContact_Click();
    w.iCancelContact_Click();
    EXPECT_TRUE(w.IAdd->isEnabled());
    EXPECT_EQ(w.Text1[1]->text(), "26-7");
    // The permit add stores the waiting insurance under the new number.
    w.IAdd_Click();
    EXPECT_EQ(scalar("db1.mdb", "SELECT COUNT(*) FROM BLDGPERM WHERE PERMIT = '26-7'").toInt(), 1);
    // One press of the permit's Add stores both: the insurance goes in without its own Add being
    // pressed.
    EXPECT_EQ(scalar("db7.mdb", "SELECT RECNO FROM INSBASE"), "26-7");
    EXPECT_FALSE(w.IAdd->isEnabled());
}

TEST_F(TabsTest, AnInsuranceThatCannotBeStoredKeepsTheNewPermitUnstoredToo) {
    addParcel(QStringLiteral("12-0-0-3-45-0-0-0"), QString());
    APermits &w = openWindow();
    enterPermit(w);
    typeInsurance(w, QStringLiteral("C-7"), QStringLiteral("N/A"));
    // The insurance file refuses the row: the permit's unit stores nothing at all.
    db::Connection(dbPath(QStringLiteral("db7.mdb")))
        .execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON INSBASE BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // The insurance row fails inside the permit's add, so the checks below go through each file in
    // turn: no permit, no insurance, and no mention of 26-7 at the parcel.
    w.IAdd_Click();
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().startsWith("The record could not be saved"))
        << ui::TestHooks::msgBoxPrompts().join('|').toStdString();
    EXPECT_EQ(scalar("db1.mdb", "SELECT COUNT(*) FROM BLDGPERM").toInt(), 0);
    EXPECT_EQ(scalar("db7.mdb", "SELECT COUNT(*) FROM INSBASE").toInt(), 0);
    EXPECT_FALSE(scalar("sbl.mdb", "SELECT HISTORICAL FROM SBL").toString().contains("26-7"));
    EXPECT_TRUE(w.IAdd->isEnabled()) << "the new permit stays to be added again";
    EXPECT_TRUE(w.iAddIns->isEnabled());
    EXPECT_EQ(w.Text10->text(), "C-7");
    // The number is not used up by the failed add, so the next try is 26-7 again.
    EXPECT_EQ(gPermitNext, "7");
}

TEST_F(TabsTest, ContactsAreSharedByNumberAndMarkedAsBuildingPermitContacts) {
    addPermit(QStringLiteral("26-1"));
    addContact("26-1", "ZONING SIDE CONTRACTOR", "Z");
    gIsMaster = false;
    APermits &w = openWindow();
    // The contact is listed by its permit number alone; the mark "Z" does not keep it out.
    EXPECT_EQ(column(w.ListView3, 1), QStringList({"ZONING SIDE CONTRACTOR"}));
    EXPECT_EQ(w.Text18->text(), "ZONING SIDE CONTRACTOR");
    EXPECT_TRUE(w.iEditContact->isEnabled());

    // The contacts check looks only at its own tab.
    w.iNewIns_Click();
    w.iNewContact_Click();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    emit w.iAddContact->Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
              "Missing: --Contact Name\n--Contact Type\n\nPlease ensure required\nfields are "
              "filled in correctly.");
    w.Text18->setText(QStringLiteral("SITE BOSS"));
    w.Combo5->setCurrentText(QStringLiteral("Site Manager"));
    w.Text17->setText(QStringLiteral("555-0100"));
    emit w.iAddContact->Click();
    // The new contact gets the mark "P", and the phone number typed in Text17 is stored in
    // CISSUED.
    EXPECT_EQ(scalar("cont.mdb", "SELECT RECNO || '|' || CITYP1 || '|' || CISSUED || '|' || "
                                 "EXTRA1 FROM CONBASE WHERE CINSCO1 = 'SITE BOSS'"),
              "26-1|Site Manager|555-0100|P");
    // The count takes in the contact marked "Z" as well as the new one.
    EXPECT_EQ(w.contactCount, 2);
    EXPECT_TRUE(readDataFile("changed.txt").startsWith("10            RECNO         26-1"));
}

TEST_F(TabsTest, WithoutTheContactsDatabaseTheMiscTabIsHidden) {
    addPermit(QStringLiteral("26-1"));
    // The connections are closed first: an open file cannot be removed on Windows, and elsewhere a
    // connection left open would go on reading the removed file. Both steps come before
    // openWindow, so the window opens without the database.
    db::closeConnectionsTo(dbPath("cont.mdb"));
    QFile::remove(dbPath("cont.mdb"));
    APermits &w = openWindow();
    // The tab is hidden rather than shown empty, and the window opens all the same.
    EXPECT_FALSE(w.SSTab1->isTabVisible(3));
    EXPECT_EQ(w.ListView3->topLevelItemCount(), 0);
    EXPECT_EQ(w.Label67->text(), "");
}

} // namespace
