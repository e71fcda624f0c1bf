// The affidavits window end to end on a small db3.mdb: the display and the list, the states per
// right, adding with the counter files and the change log, the duplicate refusal on the
// normalised number, saving, voiding, deleting, the money boxes, and Locate with its permit
// lookup.
#include "affidavitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/delconfirm.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace certificatestest;

namespace {

TEST_F(AffidavitWindow, ShowsTheRowsNumberTypeDateAndFees) {
    QVariantMap first = kAffidavitParcel;
    // A lower-case code still finds its line in the type box. The X of the second row matches no
    // line and is shown as it stands.
    first.insert("APPLTYPE", "e");
    first.insert("APPLNAME", "DOE");
    first.insert("PERMFEE", 250);
    // A sub-section of 0 is left off, so the section box reads 12 and not 12.0.
    first.insert("SUD", "0");
    // This row has both date forms, the full date and the parts 3, 5 and 31. The full one wins in
    // the list and in the date box.
    first.insert("DATEAFFI", QDateTime(QDate(2031, 3, 5), QTime()));
    first.insert("AFFIMONTH", 3);
    first.insert("AFFIDATE", 5);
    first.insert("AFFIYEAR", 31);
    // The record source orders by AFFIN, so 7 puts this row ahead of 24-9.
    addAffidavit("5-7", first);
    QVariantMap second = kAffidavitParcel;
    second.insert("APPLTYPE", "X");
    second.insert("STATUS", "V");
    // No DATEAFFI in this row: the date box has to build 1 February 2024 from month 2, day 1 and
    // year 24.
    second.insert("AFFIMONTH", 2);
    second.insert("AFFIDATE", 1);
    second.insert("AFFIYEAR", 24);
    addAffidavit("24-9", second);
    CAffidavits &w = openAffidavits();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "5-7"); // the list shows FILENO
    // The full date stored, not one read back from its two-digit year.
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(3), "03/05/2031");
    // The number box pads the year to two digits while the list shows it as stored, so one row
    // reads 05-7 here and 5-7 there.
    EXPECT_EQ(w.Text9->text(), "05-7");
    EXPECT_EQ(w.Combo1->currentText(), "E - Professional Engineer");
    EXPECT_EQ(w.Text8->text(), "250");
    EXPECT_EQ(w.Text1[2]->text(), "12");
    EXPECT_EQ(w.DTPicker3->date(), QDate(2031, 3, 5));
    EXPECT_EQ(w.Label40->text(), "Record 1 of 2");
    EXPECT_FALSE(w.IMovePrev->isEnabled());
    EXPECT_FALSE(w.INew->isEnabled()); // New starts from the menu while browsing
    EXPECT_TRUE(w.newr->isEnabled());
    w.IMoveNext_Click();
    EXPECT_EQ(w.Combo1->currentText(), "X");
    EXPECT_EQ(w.DTPicker3->date(), QDate(2024, 2, 1)); // from the parts
    // This row has no PERMFEE, and the 250 of the row before must not stay in the box.
    EXPECT_EQ(w.Text8->text(), "");
    // STATUS V brings up Label14 and colours the row's line in the list.
    EXPECT_FALSE(w.Label14->isHidden());
    EXPECT_EQ(w.ListView1->topLevelItem(1)->foreground(0).color(), QColor(0xFF, 0x80, 0x00));
}

TEST_F(AffidavitWindow, EmptyTableSaysSoAndOffersOnlyNew) {
    CAffidavits &w = openAffidavits();
    EXPECT_EQ(w.Label40->text(), "empty database");
    // Printing and editing need a row to work on, so both are off until there is one.
    EXPECT_FALSE(w.iPrint->isEnabled());
    EXPECT_FALSE(w.IEdit->isEnabled());
    EXPECT_TRUE(w.newr->isEnabled());
}

TEST_F(AffidavitWindow, AddStoresCountsLogsAndShowsTheWholeTable) {
    addAffidavit("24-137", kAffidavitParcel);
    // A row of another permit. It makes the final count of 3 tell the whole table from the
    // affidavits of permit 24-100, which would be 2.
    addAffidavit("24-900", {{"PERMIT", "24-200"}});
    CAffidavits &w = enterAffidavit();
    // 138 is the gAffidNext that SetUp primed.
    EXPECT_EQ(w.Text9->text(), "24-138");
    EXPECT_EQ(w.Text1[0]->text(), "24-100"); // kept from the affidavit shown, locked
    EXPECT_FALSE(w.Text1[0]->isEnabled());
    EXPECT_FALSE(w.Text2->isEnabled());
    // A number typed by hand replaces the one offered, yet the counter moves on by one from 138 to
    // 139 and does not jump to 501.
    w.Text9->setText(QStringLiteral("24-500"));
    w.Text13->setText(QStringLiteral("9000.5"));
    emit w.IAdd->Click();
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_FALSE(gCancelled);
    // The box holds a code and its description; the code before the dash is what gets stored.
    EXPECT_EQ(affidavit("24-500", "APPLTYPE").toString(), "O");
    // AFFIN is taken from the number typed, so sorting by it follows FILENO and not the counter.
    EXPECT_EQ(affidavit("24-500", "AFFIN").toDouble(), 500);
    EXPECT_EQ(affidavit("24-500", "ESTCOST").toString(), "9000.5");
    // The permit fee was never filled in and is stored as 0.
    EXPECT_EQ(affidavit("24-500", "PERMFEE").toString(), "0");
    EXPECT_EQ(affidavit("24-500", "DATEAFFI").toString().left(10), "2024-03-15");
    EXPECT_EQ(gAffidNext, "139");
    // The next number is also written to disk, with a line end, in step with gAffidNext.
    EXPECT_EQ(readDataFile("ahi.txt"), "139\r\n");
    const QString log = readDataFile("changed.txt");
    EXPECT_TRUE(log.contains("FILENO")) << log.toStdString();
    EXPECT_TRUE(log.contains("24-500"));
    EXPECT_EQ(gRecSource[Module::Affidavits], "Select * from AFFIDAVI order by [AFFIN]");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 3);
    EXPECT_TRUE(w.INew->isEnabled());
    EXPECT_FALSE(w.iReset->isHidden());

    // The starting number takes the counter file's place.
    gAffidNB = QStringLiteral("600");
    w.newr->trigger();
    w.Combo1->setCurrentText(QStringLiteral("A - Licensed Architect"));
    emit w.IAdd->Click();
    EXPECT_EQ(affidavit("24-139", "APPLTYPE").toString(), "A");
    EXPECT_EQ(gAffidNB, "140");
    EXPECT_EQ(readDataFile("anb.txt"), "140\r\n");
}

TEST_F(AffidavitWindow, TakenNumbersAreRefusedOnTheirNormalisedForm) {
    addAffidavit("00-12", kAffidavitParcel);
    addAffidavit("24-7", kAffidavitParcel);
    addAffidavit("05-8", kAffidavitParcel);
    // 0-12 is compared as 00-12 and meets the stored row, and blanks around 24-7 are trimmed. 5-8
    // is not padded to 05-8, so it counts as a different number and is stored.
    const struct {
        const char *typed;
        bool refused;
    } cases[] = {{"0-12", true}, {"24-7", true}, {" 24-7 ", true}, {"5-8", false}};
    for (const auto &c : cases) {
        CAffidavits &w = enterAffidavit();
        const int before = affidavits();
        w.Text9->setText(QString::fromLatin1(c.typed));
        // Queued in every round, although the accepted 5-8 asks nothing; the reset clears what is
        // left over.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        emit w.IAdd->Click();
        if (c.refused) {
            ASSERT_EQ(ui::TestHooks::asked().size(), 1) << c.typed;
            EXPECT_EQ(ui::TestHooks::asked()[0].title, " Duplicate Affidavit Number");
            EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
                      "The Affidavit number entered already exists.\r\nYou cannot add another "
                      "affidavit with the same number.");
            EXPECT_TRUE(gCancelled);
            EXPECT_EQ(affidavits(), before) << c.typed;
            // After a refusal the window stays in New, so the user can correct the number and
            // press Add again.
            EXPECT_TRUE(w.IAdd->isEnabled()); // still new
        } else {
            ui::TestHooks::reset();
            EXPECT_EQ(affidavits(), before + 1) << c.typed;
        }
        ui::TestHooks::reset();
        // Without this the next round would get the same window, still in the state this one left.
        ui::Forms::unloadAll();
    }
    EXPECT_EQ(gAffidNext, "139"); // moved once, for the one stored
}

TEST_F(AffidavitWindow, NumberWithoutDashAndMissingFieldsWriteNothing) {
    // New keeps the parcel of the affidavit shown. With no LOT in this row, S-B-L is incomplete
    // although section and block are there.
    addAffidavit("24-137", {{"PERMIT", "24-100"}, {"SEC", "12"}, {"BLK", "4"}});
    CAffidavits &w = openAffidavits();
    w.newr->trigger();
    w.Text9->setText(QString());
    ui::TestHooks::answerMsgBox(ui::vbOK);
    emit w.IAdd->Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Missing Information");
    // One message names all the missing items, in a fixed order, instead of asking for them one at
    // a time.
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Missing: --Affidavit #\r\n--Applicant Type\r\n--S-B-L\r\nPlease ensure required\r\n"
              "fields are filled in correctly.");
    // Type and lot are filled in below, so the missing dash is the one reason left to refuse. That
    // refusal shows in gCancelled and in the unchanged table, without a message.
    w.Text9->setText(QStringLiteral("24138"));
    w.Combo1->setCurrentText(QStringLiteral("O - Owner"));
    w.Text1[4]->setText(QStringLiteral("45"));
    emit w.IAdd->Click();
    EXPECT_EQ(ui::TestHooks::asked().size(), 1); // nothing more said
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(affidavits(), 1);
    EXPECT_EQ(readDataFile("ahi.txt"), "<none>");
}

TEST_F(AffidavitWindow, FailedWriteIsToldAndLeavesCounterAndLogAlone) {
    addAffidavit("24-137", kAffidavitParcel);
    CAffidavits &w = enterAffidavit();
    // Setting the text goes round the key filter of the box. Digits and points can still make
    // something that is no number, and that is found out when the record is saved.
    w.Text8->setText(QStringLiteral("1.2.3")); // no number
    ui::TestHooks::answerMsgBox(ui::vbOK);
    emit w.IAdd->Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record Not Saved");
    EXPECT_EQ(affidavits(), 1);
    // Counter and log may move only after the row is stored. Otherwise 138 would be skipped and
    // the log would name an affidavit that does not exist.
    EXPECT_EQ(gAffidNext, "138");
    EXPECT_EQ(readDataFile("ahi.txt"), "<none>");
    EXPECT_EQ(readDataFile("changed.txt"), "<none>");
    EXPECT_TRUE(w.IAdd->isEnabled()); // still new, with what was typed
}

TEST_F(AffidavitWindow, FailedSaveIsToldAndStaysInEdit) {
    QVariantMap row = kAffidavitParcel;
    row.insert("PERMFEE", 250);
    addAffidavit("24-137", row);
    CAffidavits &w = openAffidavits();
    w.IEdit_Click();
    // Two points in a row, so the fee cannot be stored. The row must keep its 250 while the box
    // keeps what was typed.
    w.Text8->setText(QStringLiteral("2..5"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ISave_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record Not Saved");
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(affidavit("24-137", "PERMFEE").toString(), "250");
    EXPECT_TRUE(w.ISave->isEnabled()); // still editing what was typed
    EXPECT_EQ(w.Text8->text(), "2..5");
    EXPECT_EQ(readDataFile("changed.txt"), "<none>");
}

TEST_F(AffidavitWindow, StatesPerRight) {
    addAffidavit("24-137", kAffidavitParcel);
    struct Case {
        bool userOnly;
        bool editable;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        gIsUserOnly = c.userOnly;
        CAffidavits &w = openAffidavits();
        EXPECT_EQ(w.IEdit->isEnabled(), c.editable);
        EXPECT_EQ(w.newr->isEnabled(), c.editable);
        EXPECT_EQ(w.delr->isEnabled(), c.editable);
        // Emitting the signal reaches the handler even when the button is disabled, which a real
        // click would not.
        emit w.INew->Click(); // refused in its handler for a read-only user
        EXPECT_EQ(w.IAdd->isEnabled(), c.editable);
        // Leaves New again, so that the search below starts from the browsing state for both
        // users.
        w.ICancel_Click();
        // A search with a criterion offers the reread to everyone, New by rights.
        w.ILocate_Click();
        // Block 4 matches the seeded affidavit, so the search leaves a row on display for the edit
        // and the void below.
        w.Text1[3]->setText(QStringLiteral("4"));
        w.ILocate_Click();
        EXPECT_FALSE(w.iReset->isHidden());
        EXPECT_EQ(w.INew->isEnabled(), c.editable);
        // Writes are refused in the handlers, whatever the controls show.
        w.IEdit_Click();
        w.ISave_Click();
        // Yes is the answer that would void the row. An unchanged STATUS therefore shows that the
        // handler refused and not that the user declined.
        ui::TestHooks::answerMsgBox(ui::vbYes);
        w.delr_Click();
        EXPECT_EQ(affidavit("24-137", "STATUS").toString(), c.editable ? "V" : "");
        ui::TestHooks::reset();
        // Takes the V off again, because the next round expects an empty STATUS.
        db::Connection(dbPath("db3.mdb")).execute(QStringLiteral("UPDATE AFFIDAVI SET STATUS=''"));
        ui::Forms::unloadAll();
    }
}

TEST_F(AffidavitWindow, SaveVoidRestoreAndAnAdministratorsDelete) {
    addAffidavit("24-137", kAffidavitParcel);
    addAffidavit("24-138", kAffidavitParcel);
    CAffidavits &w = openAffidavits();
    w.IEdit_Click();
    // The number identifies the row, so it cannot be changed while editing.
    EXPECT_FALSE(w.Text9->isEnabled());
    EXPECT_FALSE(w.Text2->isEnabled()); // filled by the locator only
    w.Text3->setPlainText(QStringLiteral("final"));
    w.Text15->setText(QStringLiteral("12.5"));
    w.ISave_Click();
    EXPECT_EQ(affidavit("24-137", "DESC").toString(), "final");
    EXPECT_EQ(affidavit("24-137", "ADDLFEE").toString(), "12.5");
    EXPECT_EQ(affidavit("24-137", "BYUSER").toString(), "clerk");
    EXPECT_FALSE(w.ISave->isEnabled());
    EXPECT_TRUE(readDataFile("changed.txt").contains("24-137"));

    ui::TestHooks::answerMsgBox(ui::vbYes);
    // The same command works both ways, depending on STATUS: an ordinary row is voided, a void one
    // is restored. Each direction has its own question and needs a Yes.
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Void a Record");
    EXPECT_EQ(affidavit("24-137", "STATUS").toString(), "V");
    EXPECT_FALSE(w.Label14->isHidden());
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Record Void");
    EXPECT_EQ(affidavit("24-137", "STATUS").toString(), "");

    // Ctrl+U uncovers the Delete button, but for an administrator only. The handler is also called
    // directly below, as a hidden button alone would not stop it.
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(w.IDelete->isHidden());
    w.IDelete_Click(); // a clerk deletes nothing
    EXPECT_EQ(affidavits(), 2);
    gIsAdmin = true;
    QTest::keyClick(&w, Qt::Key_U); // the Ctrl key must be held
    EXPECT_TRUE(w.IDelete->isHidden());
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(w.IDelete->isHidden());
    // The confirmation is modal and would hold up IDelete_Click, so the press of its button has to
    // be queued beforehand.
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<Delconfirm &>(d).Command1->click(); });
    w.IDelete_Click();
    EXPECT_EQ(affidavits(), 1);
    // After the delete the window moves to the row that remains and does not keep the deleted one
    // on show.
    EXPECT_EQ(w.Text9->text(), "24-138");
}

TEST_F(AffidavitWindow, MoneyBoxesTakeDigitsAndPointOnly) {
    addAffidavit("24-137", kAffidavitParcel);
    CAffidavits &w = openAffidavits();
    w.IEdit_Click();
    w.show();
    w.activateWindow();
    // Keyboard focus can be set reliably only in an active window, and the Ctrl+A part depends on
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (TextBox *box : {w.Text8, w.Text13, w.Text14, w.Text15}) {
        box->setText(QString());
        // Keys are judged one by one: a and - are dropped, and 1, 2, the point and 5 are left as
        // 12.5.
        QTest::keyClicks(box, QStringLiteral("1a-2.5"));
        EXPECT_EQ(box->text(), "12.5") << box->objectName().toStdString();
        // Ctrl+A then the new value replaces the old one.
        box->setFocus(Qt::MouseFocusReason);
        // Ctrl+A is neither a digit nor a point, so the key filter has to let it pass. If it were
        // swallowed, the box would end up holding both values.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("55"));
        EXPECT_EQ(box->text(), "55") << box->objectName().toStdString();
    }
}

TEST_F(AffidavitWindow, LocateLooksThePermitUpAndOffersAFirstAffidavit) {
    // This permit has no affidavit yet. The search finds no row, but the permit lookup can still
    // fill the boxes.
    addPermit(QStringLiteral("24-300"));
    addAffidavit("24-137", kAffidavitParcel);
    CAffidavits &w = openAffidavits();
    w.ILocate_Click();
    EXPECT_EQ(w.ILocate->Caption(), "Find");
    w.ILocate_Click(); // nothing typed: still locating, nothing said
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(w.ILocate->Caption(), "Find");

    w.Text1[0]->setText(QStringLiteral(" 24-300 "));
    // With a permit given, this box is no criterion. The text is missing from the SQL below and is
    // then overwritten with the permit's location.
    w.Text7->setText(QStringLiteral("ignored"));
    w.ILocate_Click();
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty()); // nothing found is silent
    EXPECT_EQ(gRecSource[Module::Affidavits],
              "Select * from AFFIDAVI where  [PERMIT] = '24-300' order by [PERMIT]");
    EXPECT_EQ(w.Text2->text(), "SMITH");
    EXPECT_EQ(w.Text7->text(), "5 OAK RD");
    // Section and sub-section share one box, as 12.3. Adding splits them again, which is why SUD
    // comes out as 3.
    EXPECT_EQ(w.Text1[2]->text(), "12.3");
    EXPECT_EQ(w.Text1[4]->text(), "45");
    EXPECT_FALSE(w.Text4->text().isEmpty());
    EXPECT_TRUE(w.INew->isEnabled());

    // The first affidavit of the permit, from the looked-up boxes.
    w.newr->trigger();
    w.Combo1->setCurrentText(QStringLiteral("S - Superintendent"));
    emit w.IAdd->Click();
    EXPECT_EQ(affidavit("24-138", "PERMIT").toString(), "24-300");
    EXPECT_EQ(affidavit("24-138", "APPLNAME").toString(), "SMITH");
    EXPECT_EQ(affidavit("24-138", "SUD").toString(), "3");
    EXPECT_EQ(affidavit("24-138", "VD3").toString().left(10), "2024-02-01");

    // A permit not there.
    w.iReset_Click();
    // The comparison is on the exact text: the reset orders by AFFIN without the brackets that
    // SetUp used.
    EXPECT_EQ(gRecSource[Module::Affidavits], "Select * from AFFIDAVI order by AFFIN");
    w.ILocate_Click();
    w.Text1[0]->setText(QStringLiteral("99-1"));
    // A permit that does not exist is reported, unlike an existing permit without affidavits,
    // which passed in silence above.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ILocate_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record not Found");
    // Both texts are ones that affidavitLocateSQL skips, so pressing Find again does not search
    // for them.
    EXPECT_EQ(w.Text2->text(), "--");
    EXPECT_EQ(w.Text7->text(), "** PERMIT NOT FOUND **");
    EXPECT_EQ(w.ILocate->Caption(), "Find");
}

TEST_F(AffidavitWindow, LocateByFeeApplicantAndParcel) {
    QVariantMap row = kAffidavitParcel;
    row.insert("APPLNAME", "JANE DOE");
    row.insert("PERMFEE", 250);
    row.insert("LOD", "2");
    addAffidavit("24-137", row);
    // 75.5 contains a 5, just as 250 does, so the search for part of a fee finds both rows. Block
    // 5 keeps this row out of the search for block 4.
    addAffidavit("24-138", {{"PERMIT", "24-101"}, {"PERMFEE", 75.5}, {"BLK", "5"}});
    struct Case {
        // Fills in the criteria between the two presses of Locate.
        const char *name;
        std::function<void(CAffidavits &)> fill;
        int found;
    };
    const Case cases[] = {
        {"whole fee", [](CAffidavits &w) { w.Text8->setText(QStringLiteral("250")); }, 1},
        {"part of a fee", [](CAffidavits &w) { w.Text8->setText(QStringLiteral("5")); }, 2},
        {"applicant", [](CAffidavits &w) { w.Text2->setText(QStringLiteral("doe")); }, 1},
        {"block and sublot",
         [](CAffidavits &w) {
             w.Text1[3]->setText(QStringLiteral("4"));
             w.Text1[5]->setText(QStringLiteral("2"));
         },
         1},
        {"nothing matches", [](CAffidavits &w) { w.Text1[3]->setText(QStringLiteral("9")); }, 0},
    };
    CAffidavits &w = openAffidavits();
    for (const Case &c : cases) {
        // Goes back to the whole table, so that each case starts from the same state and not from
        // the last result.
        w.iReset_Click();
        w.ILocate_Click();
        c.fill(w);
        w.ILocate_Click();
        EXPECT_EQ(w.ListView1->topLevelItemCount(), c.found) << c.name;
        EXPECT_TRUE(w.INew->isEnabled()) << c.name; // a search with criteria offers New
        EXPECT_TRUE(ui::TestHooks::asked().isEmpty()) << c.name;
    }
}

TEST_F(AffidavitWindow, BadSearchRereadsTheWholeTable) {
    addAffidavit("24-137", kAffidavitParcel);
    CAffidavits &w = openAffidavits();
    gRecSource[Module::Affidavits] = QStringLiteral("Select * from AFFIDAVI where [NOPE] = 1");
    // The failing query brings up a modal window, and reloadData would wait on it for good without
    // this queued close.
    ui::TestHooks::answerModal([](QWidget &d) { d.close(); });
    // The column NOPE does not exist, so the query fails. The window then replaces the record
    // source with the plain one and reads again, which brings the seeded row back.
    w.reloadData();
    EXPECT_EQ(gRecSource[Module::Affidavits], "Select * from AFFIDAVI order by AFFIN");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
}

// Both windows on an empty table: New is there for the first record, and the status line says
// what the window holds at each step.
template <class Window> void startTheFirstRecord(Window &w, const char *type) {
    EXPECT_EQ(w.Label40->text(), "empty database");
    ASSERT_TRUE(w.INew->isEnabled());
    EXPECT_TRUE(w.newr->isEnabled());
    // A mouse click is ignored by a disabled button, so this also proves that New can be used
    // here, which emitting the signal would not.
    QTest::mouseClick(w.INew, Qt::LeftButton, {}, w.INew->rect().center());
    EXPECT_TRUE(w.IAdd->isEnabled());
    EXPECT_EQ(w.Label40->text(), "enter data");
    w.Combo1->setCurrentText(QString::fromLatin1(type));
    // With no record on display there is no parcel to keep, so section, block and lot have to be
    // typed or Add would report S-B-L as missing.
    w.Text1[2]->setText(QStringLiteral("12"));
    w.Text1[3]->setText(QStringLiteral("4"));
    w.Text1[4]->setText(QStringLiteral("45"));
    QTest::mouseClick(w.IAdd, Qt::LeftButton, {}, w.IAdd->rect().center());
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
}

TEST_F(AffidavitWindow, TheFirstRecordOfEitherWindowStartsFromTheEmptyWindow) {
    CAffidavits &window = openAffidavits();
    ui::Forms::show(window);
    startTheFirstRecord(window, "O - Owner");
    EXPECT_EQ(affidavits(), 1);
    // Closes the affidavits window before the certificates window takes its turn.
    ui::Forms::unloadAll();
    CCertificates &certificates = openWindow();
    ui::Forms::show(certificates);
    startTheFirstRecord(certificates, "O - Occupancy");
    EXPECT_EQ(count(), 1);
}

} // namespace
