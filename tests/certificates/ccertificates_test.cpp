// The certificates window end to end on a small db4.mdb: the display and the list, the states
// per right, adding with the counter files and the change log, the duplicate refusal, saving,
// voiding, deleting, and Locate with its permit lookup.
#include "certificatesfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/delconfirm.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace certificatestest;

namespace {

TEST_F(CertificateWindow, ShowsTheRowsNumberTypeAndDate) {
    QVariantMap first = kParcel;
    // A lower-case code still selects its line in the type box.
    first.insert("TYPE", "c");
    first.insert("NAME", "SMITH");
    first.insert("DATECO", QDateTime(QDate(2024, 3, 5), QTime()));
    first.insert("EXPDATE", QDateTime(QDate(2025, 3, 5), QTime()));
    first.insert("VD3", QDateTime(QDate(2024, 2, 1), QTime()));
    addCertificate("5-7", first);
    QVariantMap second = kParcel;
    second.insert("STATUS", "V");
    addCertificate("24-9", second); // no date, expiry or permit date
    CCertificates &w = openWindow();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    // This list pads the year as the number box does: 5-7 is stored, 05-7 is shown in both places.
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "05-7");
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(3), "03/05/2024");
    EXPECT_EQ(w.Text8->text(), "05-7");
    EXPECT_EQ(w.Combo1->currentText(), "C - Compliance");
    EXPECT_EQ(w.Text12->text(), "03/05/2025");
    EXPECT_FALSE(w.Text4->text().isEmpty());
    EXPECT_EQ(w.Label40->text(), "Record 1 of 2");
    EXPECT_FALSE(w.INew->isEnabled()); // New starts from the menu while browsing
    EXPECT_TRUE(w.newr->isEnabled());
    // The next row shows none of the first one's dates.
    w.IMoveNext_Click();
    // The row has no DATECO and the date box cannot be blank, so it falls back to today and not to
    // the 5 March of the row before.
    EXPECT_EQ(w.DTPicker3->date(), QDate::currentDate());
    EXPECT_EQ(w.Text12->text(), "");
    EXPECT_EQ(w.Text4->text(), "");
    // STATUS V shows Label14 and gives the row's line its own colour.
    EXPECT_FALSE(w.Label14->isHidden());
    EXPECT_EQ(w.ListView1->topLevelItem(1)->foreground(0).color(), QColor(0xFF, 0x80, 0x00));
}

// The type box offers the loaded check list's types, else the built-in ones.
TEST_F(CertificateWindow, TypeBoxOffersTheLoadedTypes) {
    // Reads the lines of the box in order, so the comparisons below also fix their sequence.
    const auto types = [](CCertificates &w) {
        QStringList lines;
        for (int i = 0; i < w.Combo1->count(); ++i)
            lines << w.Combo1->itemText(i);
        return lines;
    };
    gCheckListLoaded = false;
    EXPECT_EQ(types(openWindow()), certificates::typeLines());
    EXPECT_EQ(types(openWindow()).value(0), "O - Occupancy");
    // The window has to go, so that the next openWindow fills the type box from the list set up
    // here.
    ui::Forms::unloadAll();
    gCheckListLoaded = true;
    gCheckListCount = 2;
    // The check list is counted from 1: with a count of 2, entries 1 and 2 are the ones offered.
    gCheckList[1] = QStringLiteral("T - Temporary");
    gCheckList[2] = QStringLiteral("P - Partial");
    EXPECT_EQ(types(openWindow()), QStringList({"T - Temporary", "P - Partial"}));
    // The flag is global and would otherwise change the types offered in later tests.
    gCheckListLoaded = false;
}

TEST_F(CertificateWindow, AddStoresCountsLogsAndShowsThePermitsCertificates) {
    addCertificate("24-137", kParcel);
    // Belongs to another permit, so it must be missing from the list after the add: 24-137 and
    // 24-500 make the 2 expected below.
    addCertificate("24-900", {{"PERMIT", "24-200"}});
    CCertificates &w = enterCertificate();
    EXPECT_EQ(w.Text8->text(), "24-138");
    EXPECT_EQ(w.Text1[0]->text(), "24-100"); // kept from the certificate shown, locked
    EXPECT_FALSE(w.Text1[0]->isEnabled());
    // The typed number is the one stored, but the counter still goes from 138 to 139.
    w.Text8->setText(QStringLiteral("24-500"));
    w.IAdd_Click();
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(certificate("24-500", "TYPE").toString(), "O");
    // The numeric part of the typed number is stored by itself as well.
    EXPECT_EQ(certificate("24-500", "CERTOCCN").toDouble(), 500);
    EXPECT_EQ(gCertNext, "139");
    EXPECT_EQ(readDataFile("chi.txt"), "139\r\n");
    const QString log = readDataFile("changed.txt");
    EXPECT_TRUE(log.contains("CERTNO")) << log.toStdString();
    EXPECT_TRUE(log.contains("24-500"));
    // After an add the window narrows its record source to the permit of the new certificate. That
    // is also why the reread button is on show: it leads back to the whole table.
    EXPECT_EQ(gRecSource[Module::Certificates],
              "Select * from CERTOCCU where [PERMIT] = '24-100' order by [PERMIT]");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    EXPECT_TRUE(w.INew->isEnabled());
    EXPECT_FALSE(w.iReset->isHidden());

    // The starting number takes the counter file's place.
    gCertNB = QStringLiteral("600");
    w.INew_Click();
    w.Combo1->setCurrentText(QStringLiteral("F - Fire Code"));
    w.IAdd_Click();
    EXPECT_EQ(certificate("24-139", "TYPE").toString(), "F");
    EXPECT_EQ(gCertNB, "140");
    EXPECT_EQ(readDataFile("cnb.txt"), "140\r\n");
}

TEST_F(CertificateWindow, TakenNumberIsRefusedLeavingRowsAndCounter) {
    addCertificate("24-137", kParcel);
    CCertificates &w = enterCertificate();
    // Overwrites the offered 24-138 with the number of the seeded row.
    w.Text8->setText(QStringLiteral("24-137"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Duplicate Certificate Number");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "The Certificate number entered already exists.\r\nYou cannot add another "
              "Certificate with the same number.");
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(count(), 1);
    // A refused add must not use up a number or leave a trace in the log.
    EXPECT_EQ(gCertNext, "138");
    EXPECT_EQ(readDataFile("chi.txt"), "<none>");
    EXPECT_EQ(readDataFile("changed.txt"), "<none>");
    EXPECT_TRUE(w.IAdd->isEnabled()); // still new

    // A number without "-" writes nothing and says nothing.
    w.Text8->setText(QStringLiteral("24138"));
    w.IAdd_Click();
    EXPECT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(count(), 1);
}

TEST_F(CertificateWindow, MissingFieldsAreListedInOrder) {
    // Without LOT the parcel that New takes over is incomplete, so S-B-L is reported although
    // section and block are filled.
    addCertificate("24-137", {{"PERMIT", "24-100"}, {"SEC", "12"}, {"BLK", "4"}});
    CCertificates &w = openWindow();
    w.INew_Click();
    w.Text8->setText(QString());
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Missing Information");
    // The items follow one fixed order and come in a single message, number first, then type, then
    // parcel.
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "Missing: --Cert #\r\n--Cert Type\r\n--S-B-L\r\nPlease ensure required\r\n"
              "fields are filled in correctly.");
    EXPECT_EQ(count(), 1);
}

TEST_F(CertificateWindow, StatesPerRight) {
    addCertificate("24-137", kParcel);
    struct Case {
        bool userOnly;
        bool editable;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        gIsUserOnly = c.userOnly;
        CCertificates &w = openWindow();
        EXPECT_EQ(w.IEdit->isEnabled(), c.editable);
        EXPECT_EQ(w.newr->isEnabled(), c.editable);
        EXPECT_EQ(w.delr->isEnabled(), c.editable);
        // Calls the handler directly, past the state of the button, so the right has to be checked
        // there too.
        w.INew_Click(); // refused for a read-only user
        EXPECT_EQ(w.IAdd->isEnabled(), c.editable);
        // The next round needs a window that is opened under its own rights.
        ui::Forms::unloadAll();
    }
}

TEST_F(CertificateWindow, SaveVoidRestoreAndAnAdministratorsDelete) {
    addCertificate("24-137", kParcel);
    addCertificate("24-138", kParcel);
    CCertificates &w = openWindow();
    w.IEdit_Click();
    EXPECT_FALSE(w.Text8->isEnabled());
    // The blanks around the note are trimmed on saving, as the stored value below shows.
    w.Text3->setPlainText(QStringLiteral("  final  "));
    w.ISave_Click();
    EXPECT_EQ(certificate("24-137", "NOTES").toString(), "final");
    // Saving stamps the row with the user who changed it.
    EXPECT_EQ(certificate("24-137", "BYUSER").toString(), "clerk");
    EXPECT_FALSE(w.ISave->isEnabled());

    ui::TestHooks::answerMsgBox(ui::vbYes);
    // One command for both directions: it voids a row with an empty STATUS and restores one marked
    // V, after a Yes each time.
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Void a Record");
    EXPECT_EQ(certificate("24-137", "STATUS").toString(), "V");
    EXPECT_FALSE(w.Label14->isHidden());
    ui::TestHooks::answerMsgBox(ui::vbYes);
    w.delr_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Record Void");
    EXPECT_EQ(certificate("24-137", "STATUS").toString(), "");

    // The shortcut for the Delete button has no effect without the administrator flag, and neither
    // has a direct call of the handler.
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(w.IDelete->isHidden());
    w.IDelete_Click(); // a clerk deletes nothing
    EXPECT_EQ(count(), 2);
    gIsAdmin = true;
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    EXPECT_FALSE(w.IDelete->isHidden());
    // Queued first, because IDelete_Click waits inside the modal confirmation until its button is
    // pressed.
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<Delconfirm &>(d).Command1->click(); });
    w.IDelete_Click();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(w.Text8->text(), "24-138");
}

TEST_F(CertificateWindow, LocateLooksThePermitUpAndOffersAFirstCertificate) {
    // The permit exists but has no certificate, which keeps the two results apart: no row found,
    // yet the boxes filled from the permit.
    addPermit(QStringLiteral("24-300"));
    addCertificate("24-137", kParcel);
    CCertificates &w = openWindow();
    w.ILocate_Click();
    EXPECT_EQ(w.ILocate->Caption(), "Find");
    // The first press of Locate empties the boxes, so the permit of the certificate shown does not
    // slip in as a criterion.
    EXPECT_EQ(w.Text1[0]->text(), "");
    // Nothing typed: still locating, nothing said.
    w.ILocate_Click();
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    EXPECT_EQ(w.ILocate->Caption(), "Find");

    w.Text1[0]->setText(QStringLiteral(" 24-300 "));
    // With a permit given, the location is no criterion; the lookup replaces this text with the
    // permit's own location.
    w.Text7->setText(QStringLiteral("ignored"));
    w.ILocate_Click();
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty()); // nothing found is silent
    EXPECT_EQ(gRecSource[Module::Certificates],
              "Select * from CERTOCCU where [PERMIT] = '24-300' order by [PERMIT]");
    EXPECT_EQ(w.Text2->text(), "SMITH");
    EXPECT_EQ(w.Text7->text(), "5 OAK RD");
    EXPECT_EQ(w.Text1[2]->text(), "12.3");
    EXPECT_EQ(w.Text1[3]->text(), "4");
    EXPECT_FALSE(w.Text4->text().isEmpty());
    EXPECT_TRUE(w.INew->isEnabled());

    // The first certificate of the permit, from the looked-up boxes.
    w.INew_Click();
    w.Combo1->setCurrentText(QStringLiteral("O - Occupancy"));
    w.IAdd_Click();
    EXPECT_EQ(certificate("24-138", "PERMIT").toString(), "24-300");
    EXPECT_EQ(certificate("24-138", "NAME").toString(), "SMITH");
    // The 12.3 in the section box is split again on storing, with 3 going to SUD.
    EXPECT_EQ(certificate("24-138", "SUD").toString(), "3");
    // The list shows the certificates of permit 24-300 alone, so the seeded 24-137 is not counted.
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);

    // A permit not there.
    w.iReset_Click();
    w.ILocate_Click();
    w.Text1[0]->setText(QStringLiteral("99-1"));
    // Only a permit that cannot be found brings up a message; an existing one without certificates
    // did not.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.ILocate_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record not Found");
    EXPECT_EQ(w.Text2->text(), "--");
    EXPECT_EQ(w.Text7->text(), "** PERMIT NOT FOUND **");
    // The window goes on locating, so another permit can be typed straight away.
    EXPECT_EQ(w.ILocate->Caption(), "Find");
}

TEST_F(CertificateWindow, ListClickFindsTheShownNumberOnly) {
    addCertificate("24-137", kParcel);
    addCertificate("5-12", kParcel);
    CCertificates &w = openWindow();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    // The row added second is listed first, so the order is neither that of adding nor that of the
    // text, where 24-137 would lead.
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(0), "05-12");
    w.IMoveLast_Click();
    EXPECT_EQ(w.Text8->text(), "24-137");
    // "05-12" is not the CERTNO typed as 5-12: the click only beeps.
    w.ListView1_ItemClick(w.ListView1->topLevelItem(0));
    EXPECT_EQ(w.Text8->text(), "24-137");
    // Moves away from 24-137 first, so that the click on its line has a change to show.
    w.IMoveFirst_Click();
    w.ListView1_ItemClick(w.ListView1->topLevelItem(1));
    EXPECT_EQ(w.Text8->text(), "24-137");
}

TEST_F(CertificateWindow, ReloadByNameShowsANewRecordSource) {
    addCertificate("24-137", kParcel);
    addCertificate("24-138", {{"PERMIT", "24-200"}});
    CCertificates &w = openWindow();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 2);
    gRecSource[Module::Certificates] =
        QStringLiteral("Select * from CERTOCCU where PERMIT = '24-200'");
    // A call by name compiles whether or not reloadData can be called that way. It returns false
    // if the method is not known to Qt's meta-object system, hence the assert.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "reloadData"));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w.Text8->text(), "24-138");
}

TEST_F(CertificateWindow, FeeBoxTakesDigitsAndPointOnly) {
    addCertificate("24-137", kParcel);
    CCertificates &w = openWindow();
    w.IEdit_Click();
    w.Text14->setText(QString());
    // The letter and the minus are dropped key by key, which leaves 12.5.
    QTest::keyClicks(w.Text14, QStringLiteral("1a-2.5"));
    EXPECT_EQ(w.Text14->text(), "12.5");
    // A fee retyped after Ctrl+A, or after Tab into the box, replaces the one shown.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Focus is given as if by mouse, so the text replaced is the selection made by Ctrl+A and not
    // one made by tabbing in.
    w.Text14->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.Text14, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.Text14, QStringLiteral("55"));
    EXPECT_EQ(w.Text14->text(), "55");
    // Steps out of the box and back in with real key events, because Tab has to select the old fee
    // for 60 to replace it. The assert in between makes sure the focus really left.
    QTest::keyClick(w.Text14, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(QApplication::focusWidget(), w.Text14);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.Text14);
    QTest::keyClicks(w.Text14, QStringLiteral("60"));
    EXPECT_EQ(w.Text14->text(), "60");
}

TEST_F(CertificateWindow, BadSearchRereadsTheWholeTable) {
    addCertificate("24-137", kParcel);
    CCertificates &w = openWindow();
    gRecSource[Module::Certificates] = QStringLiteral("Select * from CERTOCCU where [NOPE] = 1");
    // Closes the modal window that the failing query brings up, so reloadData can go on.
    ui::TestHooks::answerModal([](QWidget &d) { d.close(); });
    w.reloadData();
    // The failing search must not stay in the record source, or each later reload would fail on it
    // again.
    EXPECT_EQ(gRecSource[Module::Certificates], "Select * from CERTOCCU order by CERTNO");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
}

TEST_F(CertificateWindow, FailedWriteIsToldAndLeavesCounterAndLogAlone) {
    addCertificate("24-137", kParcel);
    // The trigger makes the database itself reject the insert. The record passes all checks of the
    // window, so what is tested is a failure at the very last step.
    db::Connection(dbPath("db4.mdb"))
        .execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CERTOCCU BEGIN "
                                "SELECT RAISE(ABORT, 'disk refused'); END"));
    CCertificates &w = enterCertificate();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IAdd_Click();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record Not Saved");
    EXPECT_EQ(count(), 1);
    // Number 138 was not used, so it has to be offered again.
    EXPECT_EQ(gCertNext, "138");
    EXPECT_EQ(readDataFile("chi.txt"), "<none>");
    EXPECT_EQ(readDataFile("changed.txt"), "<none>");
    EXPECT_TRUE(w.IAdd->isEnabled()); // still new, with what was typed
}

TEST_F(CertificateWindow, LocateByExampleTakesTheDateOnlyWhenChanged) {
    QVariantMap row = kParcel;
    row.insert("PLOCN", "5 OAK RD");
    row.insert("DATECO", QDateTime(QDate(2024, 3, 5), QTime()));
    addCertificate("24-137", row);
    CCertificates &w = openWindow();
    w.ILocate_Click();
    // Lower-case oak finds 5 OAK RD, since the search ignores case. The date box was not touched
    // and adds no condition.
    w.Text7->setText(QStringLiteral("oak"));
    w.ILocate_Click();
    EXPECT_EQ(gRecSource[Module::Certificates],
              "Select * from CERTOCCU where [PLOCN] like '%oak%' order by [PERMIT]");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
    EXPECT_TRUE(w.INew->isEnabled());

    // Locating again empties the boxes, so oak is gone and the date is the sole condition in the
    // second query.
    w.ILocate_Click();
    // One day after the stored 5 March. A date is matched exactly, so no row is found.
    w.DTPicker3->setDate(QDate(2024, 3, 6));
    w.ILocate_Click();
    EXPECT_EQ(gRecSource[Module::Certificates],
              "Select * from CERTOCCU where [DATECO] = #03/06/2024# order by [PERMIT]");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty()); // nothing found is silent
    EXPECT_TRUE(w.INew->isEnabled());
}

} // namespace
