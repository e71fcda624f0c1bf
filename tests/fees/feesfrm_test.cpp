// The fee window on a fixture pbfees.mdb: the hand-over of each caller, the modes per right,
// entering, storing, voiding and deleting lines, and the list with its totals line.
#include "feesfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/delconfirm.h"
#include "data/sblkey.h"
#include "fees/feelines.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace feestest;

namespace {

// Runs the fee window against a real database file and compares three views of the same line: the
// boxes on screen, the list with its totals, and the stored row. Tests open the window through
// handOver and call the click handlers directly, so a handler runs even when its button is
// disabled. typeLine fills a new line after INew_Click, and IAdd_Click stores it. A store, void or
// restore should also leave an entry in the change log, while a refused action should leave none.
class FeeWindow : public FeesTest {
protected:
    // Fills the entry area of a new line.
    static void typeLine(feesfrm &w, const QString &desc, const QString &charged,
                         const QString &paid) {
        w.Text3[1]->setText(desc);
        w.Text3[2]->setText(charged);
        w.Text3[3]->setText(paid);
        // Leaving an amount box computes the balance into Text3[4]. Setting text from code moves
        // no focus, so the handler is called by hand once both amounts are in.
        w.Text3_LostFocus();
        w.Text3[5]->setText(QStringLiteral("512"));
    }
    static QStringList row(feesfrm &w, int i) {
        QStringList texts;
        // topLevelItem returns null for a row that does not exist; the result is then an empty
        // list, and value() on it gives an empty text, not a crash.
        QTreeWidgetItem *item = w.ListView3->topLevelItem(i);
        for (int c = 0; item && c < item->columnCount(); ++c)
            texts << item->text(c);
        return texts;
    }
    // Counts in the table itself, so a line that appears only on screen is not mistaken for a
    // stored one.
    int lineCount() { return column(QStringLiteral("SELECT COUNT(*) FROM PBFEES")).toInt(); }
};

TEST_F(FeeWindow, EachCallerHandsOverItsCase) {
    struct Row {
        // The category follows from the first letter of the case: T gives Tax, P Permits, I
        // Inspections. Without a case none is chosen.
        const char *caller, *caseNo, *parcel, *category;
        bool typing; // the case and parcel boxes are open for typing
    } rows[] = {
        {"main menu", "", "0-0-0-0-0-0-0-0", "", true},
        {"parcel repository", "T12.-3-4", "12-0-0-3-4-0-0-0", "Tax", false},
        {"building permit", "P23-15", "12-0-0-3-4-0-0-0", "Permits", false},
        {"inspection", "I7", "1-0-0-2-3-0-0-0", "Inspections", false},
        {"certificate", "C9", "1-0-0-2-3-0-0-0", "Certificates", false},
        {"affidavit", "A4", "1-0-0-2-3-0-0-0", "Affidavits", false},
        {"violation", "V2", "1-0-0-2-3-0-0-0", "Violation/Fines", false},
        {"fire inspection", "F11", "1-0-0-2-3-0-0-0", "Fire Inspections", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.caller);
        const QString caseNo = QString::fromLatin1(r.caseNo);
        feesfrm &w = handOver(caseNo, QStringLiteral("JOHN SMITH"), QStringLiteral("12 ELM ST"),
                              QString::fromLatin1(r.parcel));
        EXPECT_EQ(w.Label32->text(), caseNo);
        EXPECT_EQ(w.Text2->text(), caseNo);
        EXPECT_EQ(w.Combo1->currentText(), QString::fromLatin1(r.category));
        // A case handed over fixes the case and parcel boxes; only the main menu, which hands over
        // none, leaves them open.
        EXPECT_EQ(w.Text2->isEnabled(), r.typing);
        EXPECT_EQ(w.Text1[2]->isEnabled(), r.typing);
        QString key = QString::fromLatin1(r.parcel);
        // The box holds only the section part of the parcel key, while feeParcel below keeps the
        // whole key.
        EXPECT_EQ(w.Text1[2]->text(), ExtractSBL(key).section);
        EXPECT_EQ(w.feeParcel, QString::fromLatin1(r.parcel));
        EXPECT_EQ(gFeeCase, caseNo);
        EXPECT_EQ(w.Label40->text(), "empty database");
        // The window is closed between the rows so that the next caller meets a newly opened one,
        // without the case before.
        ui::Forms::unload(QStringLiteral("feesfrm"));
        ui::Forms::unloadAll();
    }
}

TEST_F(FeeWindow, SameCaseIsNotQueriedAgainAndAnotherSwitches) {
    addLine("P23-15", "Filing", "100", "0", "100");
    feesfrm &w = handOver(QStringLiteral("P23-15"));
    ASSERT_EQ(w.ListView3->topLevelItemCount(), 1);
    // Stored behind the open window, so the list can show this line only after a new query.
    addLine("P23-15", "Late", "20", "0", "20");
    handOver(QStringLiteral("P23-15"));
    EXPECT_EQ(w.ListView3->topLevelItemCount(), 1) << "the same case is not requeried";
    addLine("I7", "Reinspection", "40", "0", "40");
    handOver(QStringLiteral("I7"));
    // One row again, but from the other case: the description, not the count, proves the switch.
    EXPECT_EQ(w.ListView3->topLevelItemCount(), 1);
    EXPECT_EQ(row(w, 0).value(2), "Reinspection");
    // Reopened after closing, for the case it had: opened again, with every line.
    handOver(QStringLiteral("P23-15"));
    ui::Forms::unload(QStringLiteral("feesfrm"));
    ui::Forms::unloadAll();
    feesfrm &again = handOver(QStringLiteral("P23-15"));
    // Both lines of the case are there now, including the one the open window did not show at
    // first.
    EXPECT_EQ(again.ListView3->topLevelItemCount(), 2);
    EXPECT_EQ(again.Label40->text(), "Record 1 of 2");
}

TEST_F(FeeWindow, ModesPerRight) {
    struct Row {
        bool userOnly;
        const char *control;
        // What the control should be in each of the four modes, in the order in which the state
        // cells are indexed.
        bool browse, empty, newMode, edit;
    } rows[] = {
        {false, "INew", true, true, false, false},    {true, "INew", false, false, false, false},
        {false, "IEdit", true, false, false, false},  {true, "IEdit", false, false, false, false},
        {false, "IAdd", false, false, true, false},   {true, "IAdd", false, false, false, false},
        {false, "ISave", false, false, false, true},  {true, "ISave", false, false, false, false},
        {false, "delr", true, false, true, true},     {true, "delr", false, false, false, false},
        {false, "ICancel", false, false, true, true}, {false, "options", true, true, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.control) + (r.userOnly ? " user" : " clerk"));
        // The same table of states is evaluated once for a clerk and once for a user who may only
        // look.
        records::StateContext ctx{r.userOnly, 0};
        const bool expected[] = {r.browse, r.empty, r.newMode, r.edit};
        for (int mode = 0; mode < 4; ++mode) {
            // -2 means no entry was found for the control, -1 only entries that keep the present
            // state, 0 off and 1 on.
            int enabled = -2;
            for (const auto &s : feesfrm::modeStates())
                if (QLatin1String(s.control) == QLatin1String(r.control)) {
                    const int e = records::enabledAfter(s.cells[size_t(mode)], ctx);
                    // The table can name a control more than once; the last entry that decides
                    // something wins, and a "keep" never overrides it.
                    if (e >= 0) enabled = e;
                    // "keep" in new and edit: the File menu, which holds the item, is off.
                    if (e < 0 && enabled == -2) enabled = -1;
                }
            // A control that merely keeps its state has no fixed value to compare in this mode.
            if (enabled == -1) continue;
            EXPECT_EQ(enabled == 1, expected[mode]) << "mode " << mode;
        }
    }
}

TEST_F(FeeWindow, AddStoresEveryColumnAndLogsAfterTheStore) {
    // 25 characters, of which the BYUSER column is expected to hold the first 18,
    // A-VERY-LONG-USERNA.
    gUserName = QStringLiteral("A-VERY-LONG-USERNAME-25CH");
    feesfrm &w = handOver(QStringLiteral("P23-15"), QStringLiteral("JOHN SMITH"),
                          QStringLiteral("12 ELM ST"), QStringLiteral("12-0-0-3-4-0-0-0"));
    EXPECT_EQ(w.Label40->text(), "empty database");
    EXPECT_FALSE(w.delr->isEnabled()) << "no line to void";
    w.INew_Click();
    EXPECT_EQ(w.Label40->text(), "enter data");
    EXPECT_EQ(w.Combo1->currentText(), "Permits");
    typeLine(w, QStringLiteral("Filing fee"), QStringLiteral("125"), QStringLiteral("25"));
    EXPECT_EQ(w.Text3[4]->text(), "100");
    // A balance typed by hand must not survive: 125 charged less 25 paid gives 100 again.
    w.Text3[4]->setText(QStringLiteral("50"));
    w.Text3_LostFocus();
    EXPECT_EQ(w.Text3[4]->text(), "100") << "the balance is recomputed from the amounts";
    // Choosing this option fills in the payer from the name and address that were handed over.
    w.Option9->click();
    EXPECT_EQ(w.Text3[6]->text(), "JOHN SMITH");
    EXPECT_EQ(w.Text3[7]->text(), "12 ELM ST");
    w.Combo11->setCurrentText(QStringLiteral("<select>"));
    // The two dates differ in month, so a mix-up of the paid and due columns would show as 3
    // against 11.
    w.DTPicker2->setDate(QDate(2024, 3, 5));
    w.DTPicker4->setDate(QDate(2024, 11, 30));
    w.IAdd_Click();

    ASSERT_EQ(lineCount(), 1);
    const QString sql = QStringLiteral("SELECT %1 FROM PBFEES");
    // The text goes into the statement as it stands, so an expression such as typeof(PBFAMOUNT)
    // works as well as a column name.
    auto col = [&](const char *c) { return column(sql.arg(QLatin1String(c))); };
    EXPECT_EQ(col("PBFCASE").toString(), "P23-15");
    EXPECT_EQ(col("PBFSTATUS").toString(), "A");
    EXPECT_EQ(col("PBFEXTRA").toString(), "P");
    EXPECT_EQ(col("PBFPAYDESC").toString(), "Filing fee");
    EXPECT_EQ(col("PBFPAYMETHOD").toString(), "<select>");
    EXPECT_DOUBLE_EQ(col("PBFAMOUNT").toDouble(), 125);
    EXPECT_DOUBLE_EQ(col("PBFPAID").toDouble(), 25);
    EXPECT_DOUBLE_EQ(col("PBFBALDUE").toDouble(), 100);
    // typeof reports how SQLite holds the value, which shows that the amount is stored as a number
    // and not as the typed text.
    EXPECT_EQ(col("typeof(PBFAMOUNT)").toString(), "real");
    EXPECT_EQ(col("PBFPAIDDATE").toString(), "2024-03-05") << "the day alone";
    EXPECT_EQ(col("PBFPAIDMM").toInt(), 3);
    // The year is stored in two digits, 24 for 2024, the form the period reports select by.
    EXPECT_EQ(col("PBFPAIDYY").toInt(), 24);
    EXPECT_EQ(col("typeof(PBFPAIDMM)").toString(), "integer");
    EXPECT_EQ(col("PBFDUEMM").toInt(), 11);
    EXPECT_EQ(col("PBFAPPNAME1").toString(), "JOHN SMITH");
    EXPECT_EQ(col("PBFPROJNAME").toString(), "12-0-0-3-4-0-0-0");
    EXPECT_EQ(col("BYUSER").toString(), "A-VERY-LONG-USERNA");
    EXPECT_FALSE(col("TSTAMP").isNull());
    const QString log = changeLog();
    EXPECT_TRUE(log.startsWith("12")) << log.toStdString();
    EXPECT_TRUE(log.contains("PBFCASE"));
    EXPECT_TRUE(log.contains("P23-15"));

    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    EXPECT_EQ(w.ListView3->topLevelItemCount(), 1);
    EXPECT_FALSE(w.Text3[1]->isEnabled()) << "browse mode: the entry area is locked";
    EXPECT_EQ(w.Text3[1]->text(), "Filing fee");
    EXPECT_TRUE(w.delr->isEnabled());
    // Qt calls a child visible only while its window is, so the label is checked only if the
    // window is shown.
    EXPECT_TRUE(w.Label1->isVisible() || !w.isVisible());
    EXPECT_TRUE(w.Label1->text().contains("Bal Due"));
}

TEST_F(FeeWindow, MissingInformationStoresNothing) {
    feesfrm &w = handOver(QString());
    // No case was handed over and nothing is typed, so all three required entries are missing and
    // must be named in a single message.
    w.INew_Click();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Missing Information");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Missing: --Case #\n--Description\n--Payment\n\nPlease ensure required\nfields are "
              "filled in correctly.");
    EXPECT_EQ(lineCount(), 0);
    EXPECT_TRUE(w.IAdd->isEnabled()) << "still in new mode";
}

TEST_F(FeeWindow, RefusedStoreLeavesModeRowsAndLogAlone) {
    addLine("P1", "Filing", "100", "0", "100");
    // The trigger makes SQLite refuse every later insert. It is created after the first line is
    // stored, so that there is one for the window to stand on.
    fees().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PBFEES BEGIN SELECT "
                                  "RAISE(ABORT, 'disk full'); END"));
    feesfrm &w = handOver(QStringLiteral("P1"));
    w.INew_Click();
    typeLine(w, QStringLiteral("Late fee"), QStringLiteral("20"), QString());
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record Not Saved");
    EXPECT_EQ(lineCount(), 1);
    EXPECT_TRUE(w.IAdd->isEnabled()) << "still in new mode";
    EXPECT_EQ(w.Text3[1]->text(), "Late fee") << "what was typed stays";
    // An empty log shows that the entry is written only after a successful store; logging first
    // would record a line that does not exist.
    EXPECT_TRUE(changeLog().isEmpty());
    // The line on which the window stood is untouched by the refused one.
    w.ICancel_Click();
    // Cancelling has to bring back the stored line, not leave the typed Late fee on screen.
    EXPECT_EQ(w.Text3[1]->text(), "Filing");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
}

TEST_F(FeeWindow, VoidRestoreAndEditSaveAreStoredAndLogged) {
    addLine("P1", "Filing", "100", "100", "0");
    addLine("P1", "Late", "50", "0", "50");
    feesfrm &w = handOver(QStringLiteral("P1"));
    // Charges of 100 and 50, 100 paid and 50 due. The amounts go through listMoney so that the
    // padding matches that of the list.
    EXPECT_EQ(w.Label1->text(), QStringLiteral("  Grand Total ") +
                                    fees::listMoney(Money::fromWhole(150)) + "   " +
                                    fees::listMoney(Money::fromWhole(100)) + "        Bal Due " +
                                    fees::listMoney(Money::fromWhole(50)));
    w.IMoveLast_Click();
    EXPECT_EQ(w.Label40->text(), "Record 2 of 2");
    EXPECT_FALSE(w.IMoveNext->isEnabled());
    EXPECT_TRUE(w.IMoveFirst->isEnabled());
    // The same button voids a valid line and restores a voided one; the status column goes from A
    // to V and back.
    w.delr_Click();
    EXPECT_EQ(column("SELECT PBFSTATUS FROM PBFEES WHERE PBFPAYDESC = 'Late'").toString(), "V");
    EXPECT_FALSE(w.Label14->isHidden());
    // A voided line stays in the list under a mark, in its old place, so it can be selected again
    // and restored.
    EXPECT_EQ(row(w, 1).value(2), "** VOIDED ** Late");
    EXPECT_TRUE(w.Label1->text().contains(fees::listMoney(Money::fromWhole(100))));
    EXPECT_EQ(w.Label40->text(), "Record 2 of 2") << "the voided line stays in front";
    w.delr_Click();
    EXPECT_EQ(column("SELECT PBFSTATUS FROM PBFEES WHERE PBFPAYDESC = 'Late'").toString(), "A");
    EXPECT_TRUE(w.Label14->isHidden());
    // One entry for the void and one for the restore.
    EXPECT_EQ(changeLog().count("PBFCASE"), 2);

    w.delr_Click(); // voided again, then edited and saved: valid again
    w.IEdit_Click();
    EXPECT_TRUE(w.ISave->isEnabled());
    w.Text3[2]->setText(QStringLiteral("75.5"));
    w.Text3_LostFocus();
    w.ISave_Click();
    // Saving an edit sets the status back to A, so a voided line becomes valid without pressing
    // the void button.
    EXPECT_EQ(column("SELECT PBFSTATUS FROM PBFEES WHERE PBFPAYDESC = 'Late'").toString(), "A");
    EXPECT_DOUBLE_EQ(column("SELECT PBFBALDUE FROM PBFEES WHERE PBFPAYDESC = 'Late'").toDouble(),
                     75.5);
    EXPECT_TRUE(w.Label14->isHidden());
    EXPECT_EQ(w.Label40->text(), "Record 2 of 2");
    // The total follows the edit: 100 and 75.50 make 175.50.
    EXPECT_TRUE(w.Label1->text().contains(fees::listMoney(Money::parseOrZero("175.5"))))
        << w.Label1->text().toStdString();
}

TEST_F(FeeWindow, ReadOnlyUserOnlyLooks) {
    addLine("P1", "Filing", "100", "0", "100");
    // Set before the window opens, because the first state of the buttons depends on it.
    gIsUserOnly = true;
    feesfrm &w = handOver(QStringLiteral("P1"));
    EXPECT_FALSE(w.INew->isEnabled());
    EXPECT_FALSE(w.IEdit->isEnabled());
    EXPECT_FALSE(w.delr->isEnabled());
    w.INew_Click();
    EXPECT_FALSE(w.IAdd->isEnabled());
    w.Text3[1]->setText(QStringLiteral("changed"));
    // The handlers are called although their buttons are disabled, so each must refuse by itself;
    // a menu entry or shortcut could also reach it.
    w.ISave_Click();
    w.IAdd_Click();
    w.delr_Click();
    EXPECT_EQ(lineCount(), 1);
    // Description and status are joined into one text, so one comparison shows that neither the
    // edit nor the void came through.
    EXPECT_EQ(column("SELECT PBFPAYDESC || PBFSTATUS FROM PBFEES").toString(), "FilingA");
    EXPECT_TRUE(changeLog().isEmpty());
}

TEST_F(FeeWindow, DeleteNeedsAnAdministrator) {
    addLine("P1", "Filing", "100", "0", "100");
    feesfrm &w = handOver(QStringLiteral("P1"));
    // Without the administrator right the call ends with the line still stored.
    w.iDelete_Click();
    EXPECT_EQ(lineCount(), 1);
    gIsAdmin = true;
    // The confirmation is modal inside iDelete_Click, so pressing its button is registered before
    // the second call.
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<Delconfirm &>(d).Command1->click(); });
    w.iDelete_Click();
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(w.Label40->text(), "empty database");
}

TEST_F(FeeWindow, TypedCaseFromTheMainMenuIsOpenedAfterItsFirstAdd) {
    feesfrm &w = handOver(QString());
    ASSERT_TRUE(w.Text2->isEnabled());
    // No case was handed over, so what is typed here becomes the case of the new line.
    w.Text2->setText(QStringLiteral("M100"));
    w.INew_Click();
    typeLine(w, QStringLiteral("Copies"), QStringLiteral("5"), QStringLiteral("5"));
    w.IAdd_Click();
    EXPECT_EQ(column("SELECT PBFCASE FROM PBFEES").toString(), "M100");
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");
    // The window opened with an empty case; it shows the new line only if the add moved its query
    // to M100.
    EXPECT_EQ(w.ListView3->topLevelItemCount(), 1);
    EXPECT_EQ(w.Text2->text(), "M100");
    // Shown again by the main menu's window switch: the typed case stays open.
    ui::Forms::show(w);
    // The hand-over boxes were last written with an empty case, which must not replace the typed
    // one when the window is merely shown again.
    EXPECT_EQ(w.ListView3->topLevelItemCount(), 1);
    EXPECT_EQ(w.Text2->text(), "M100");
}

TEST_F(FeeWindow, CaseWithoutChargesHidesTheTotalsLineOfTheCaseBefore) {
    addLine("P1", "Filing", "100", "0", "100");
    // A payment of 10 without a charge: the case has a line, but its charges add up to 0.
    addLine("P2", "Refund", "0", "10", "-10");
    feesfrm &w = handOver(QStringLiteral("P1"));
    EXPECT_FALSE(w.Label1->text().isEmpty());
    handOver(QStringLiteral("P2"));
    EXPECT_TRUE(w.Label1->isHidden());
    // Hiding alone would not be enough for this check: the totals of P1 must also be gone from the
    // label.
    EXPECT_TRUE(w.Label1->text().isEmpty());
}

TEST_F(FeeWindow, PickingARowShowsItsLine) {
    // The three lines have equal amounts, so only the description and the position tell them
    // apart.
    for (const char *d : {"One", "Two", "Three"})
        addLine("P1", QString::fromLatin1(d), "1", "0", "1");
    feesfrm &w = handOver(QStringLiteral("P1"));
    w.ListView3_ItemClick(w.ListView3->topLevelItem(2));
    EXPECT_EQ(w.Text3[1]->text(), "Three");
    // Rows count from 0 and the label from 1, so row 2 is record 3.
    EXPECT_EQ(w.Label40->text(), "Record 3 of 3");
    // No mouse is involved, so the tree does not move its current row by itself; the handler has
    // to bring it along with the record.
    EXPECT_EQ(w.ListView3->currentItem(), w.ListView3->topLevelItem(2));
}

} // namespace
