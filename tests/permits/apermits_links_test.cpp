// The permit window's library, lookups, hops, Ctrl keys and tabs.
#include "permitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "core/settingsstore.h"
#include "corewindows/placeholders.h"
#include "corewindows/qc.h"
#include "corewindows/recordwindow.h"
#include "documents/postit.h"
#include "fees/feesforms.h"
#include "parcels/parcelsforms.h"
#include "permits/permitsforms.h"
#include "platform/sys/shell.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"
#include "support/feewindowshown.h"
#include "support/tagdialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace permitstest;
using ui::TestHooks;

namespace {

// The tests call the window's handlers or send it real keys and clicks, then look at what left the
// window: the recorded shell calls, the globals handed to the next window, the forms loaded and
// the stored rows. Answers to boxes and dialogs are queued before the action, since a modal window
// opens and ends inside the call that raises it.
class PermitLinksWindowTest : public PermitsTest {
protected:
    // The base set-up has to come first. The recorded shell calls are static and outlast a test,
    // so they are cleared here or opened() would report those of an earlier test.
    void SetUp() override {
        PermitsTest::SetUp();
        registerCoreForms();
        registerPermitsForms();
        sys::Shell::clearCalls();
    }
    // Flattens each call into its target followed by its arguments, so value(0) is the first
    // target. With no call at all, value(0) is an empty string and the comparison fails without a
    // crash.
    static QStringList opened() {
        QStringList out;
        for (const sys::Shell::Call &c : sys::Shell::calls())
            out << c.target << c.arguments;
        return out;
    }
    static void ctrl(QWidget *w, Qt::Key key, Qt::KeyboardModifiers extra = {}) {
        QTest::keyClick(w, key, Qt::ControlModifier | extra);
    }
};

TEST_F(PermitLinksWindowTest, ViewerStepsThroughThePermitsPictures) {
    addPermit("26-100");
    QDir().mkpath(dbPath("pics"));
    // The files carry the permit number followed by "~" and a running number. The extensions
    // differ to show that stepping goes from one picture to the next whatever the file type.
    tmp.write("databases/pics/0126-100~1.jpg", "1");
    tmp.write("databases/pics/0126-100~2.png", "2");
    APermits &w = openWindow();
    w.IPic_Click();
    EXPECT_EQ(gPassText, dbPath("pics/0126-100~1.jpg"));
    // The picture viewer steps through the host registered for the module. That host must be this
    // very window, which passes each path on in gPassText.
    RecordLibraryHost *host = recordLibraryHost(Module::Permits);
    ASSERT_EQ(host, static_cast<RecordLibraryHost *>(&w));
    host->NextDoc();
    EXPECT_EQ(gPassText, dbPath("pics/0126-100~2.png"));
    host->PrevDoc();
    EXPECT_EQ(gPassText, dbPath("pics/0126-100~1.jpg"));
}

// The delete button appears only when both conditions hold: the user is an administrator and the
// first tab is in front. The first two presses each miss one of them.
TEST_F(PermitLinksWindowTest, CtrlKeysFollowRightsAndTheTab) {
    addPermit("26-100");
    APermits &w = openWindow();
    ctrl(w.Text1[34], Qt::Key_U); // not an administrator
    EXPECT_TRUE(w.iDelete->isHidden());
    gIsAdmin = true;
    w.SSTab1->setCurrentIndex(1);
    ctrl(&w, Qt::Key_U);
    EXPECT_TRUE(w.iDelete->isHidden());
    w.SSTab1->setCurrentIndex(0);
    ctrl(w.Text1[34], Qt::Key_U);
    EXPECT_FALSE(w.iDelete->isHidden());
    EXPECT_EQ(w.iDelete->pos(), QPoint(twips(7005), twips(1725)));

    // Ctrl+Shift+F and F alone open nothing (an unexpected window would fail the test).
    ctrl(&w, Qt::Key_F, Qt::ShiftModifier);
    QTest::keyClick(&w, Qt::Key_F);
    bool located = false;
    // Queued only now, after the keys that must open nothing; queued earlier, it would have
    // swallowed a window opened by them.
    TestHooks::answerModal([&](QWidget &f) {
        located = f.objectName() == "adloc";
        f.close();
    });
    ctrl(&w, Qt::Key_F);
    EXPECT_TRUE(located);
}

TEST_F(PermitLinksWindowTest, GISListOpensThePickedProvider) {
    addPermit("26-100");
    // The first line is the number of providers, the second the heading of the list, and then come
    // pairs of a name and its address.
    tmp.write("GIS.txt", "2\r\nGIS sites\r\nCounty GIS\r\nhttps://gis.example/county\r\n"
                         "State\r\nhttps://gis.example/state\r\n");
    APermits &w = openWindow();
    EXPECT_TRUE(w.Combo9->isHidden());
    ctrl(&w, Qt::Key_G);
    EXPECT_FALSE(w.Combo9->isHidden());
    ASSERT_EQ(w.Combo9->count(), 2);
    EXPECT_EQ(w.Combo9->placeholderText(), "GIS sites");
    // The combo counts from 0 and gGISLinks from 1: item 1 is "State", while gGISLinks[1] holds
    // the address of "County GIS".
    w.Combo9_Click(1);
    EXPECT_EQ(opened().value(0), "https://gis.example/state");
    EXPECT_EQ(gGISLinks[1].toString(), "https://gis.example/county");
}

TEST_F(PermitLinksWindowTest, DoubleClicksOpenTheCountyPageAndFlipNames) {
    WriteSetting("Kalvo", "Settings", "CountySite", "https://county.example");
    WriteSetting("Kalvo", "Settings", "SWIS", "1234");
    addPermit("26-100", {{"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}, {"OWNNAME1", "SMITH, JOHN"}});
    APermits &w = openWindow();
    // The click goes to the viewport because a scrolling text widget gets its mouse events there.
    // In the print key, section 12 becomes "012", block 3 ends at the tenth digit, lot 45 follows
    // as "045", and zeros fill it to 20 digits.
    QTest::mouseDClick(w.Text1[1]->viewport(), Qt::LeftButton);
    EXPECT_EQ(opened().value(0), "https://county.example/imate/propdetail.aspx?swis=1234"
                                 "&printkey=01200000030450000000");
    // The name is turned round with the record in edit mode: the part after the comma moves to the
    // front and the comma goes.
    w.IEdit_Click();
    QTest::mouseDClick(w.Text1[18]->viewport(), Qt::LeftButton);
    EXPECT_EQ(w.Text1[18]->text(), "JOHN SMITH");
}

TEST_F(PermitLinksWindowTest, TabsHideTheNavigationAndCarryThePermitNumber) {
    addPermit("26-100");
    APermits &w = openWindow();
    QLabel *label = w.Label70;
    // Emptied first, so that the number found below can only have been put there by the change of
    // tab.
    w.Label70->clear();
    w.SSTab1->setCurrentIndex(2);
    EXPECT_TRUE(w.IMoveNext->isHidden());
    EXPECT_EQ(label->text(), "26-100");
    w.SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(w.IMoveNext->isHidden());
}

TEST_F(PermitLinksWindowTest, MapTagIsStoredCutAndLogged) {
    addPermit("26-100", {{"LINK01", "40.12345678901234567,-74.1234"}});
    gIsMaster = false;
    registerParcelsForms();
    APermits &w = openWindow();
    // The stored latitude kept as shown, a longitude typed over the one shown.
    const auto seen = kalvotest::answerTagDialog(QString(), "-7.9876543");
    ASSERT_TRUE(kalvotest::showForUser(w));
    ASSERT_TRUE(kalvotest::clickAt(w.image7));
    EXPECT_EQ(seen->position, "40.12345678901234567,-74.1234");
    EXPECT_TRUE(seen->tagged);
    // Read through a separate connection, so the check sees what reached the table and not what
    // the window holds.
    const QVariant stored = db::Connection(dbPath("db1.mdb"))
                                .scalar("SELECT LINK01 FROM BLDGPERM WHERE PERMIT = '26-100'");
    EXPECT_EQ(stored.toString(), "40.12345678901234567,-7.98765");
    EXPECT_TRUE(readDataFile("changed.txt").startsWith("1"));
    EXPECT_TRUE(readDataFile("changed.txt").contains("26-100"));
}

TEST_F(PermitLinksWindowTest, InspectionHopClosesThePermitWindow) {
    addPermit("26-100");
    APermits &w = openWindow();
    TestHooks::answerMsgBox(ui::vbOK); // the permit has no inspections
    w.iLook_Click();
    // The permit window is still waiting for its deferred delete when the handler returns, and
    // isLoaded is asked only after that has been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ui::Forms::isLoaded("BInspections"));
    EXPECT_FALSE(ui::Forms::isLoaded("APermits"));
    // The permit number travels to the inspection window in this global, which has to outlive the
    // permit window.
    EXPECT_EQ(gLookupKey, "26-100");
}

TEST_F(PermitLinksWindowTest, FeeButtonHandsOverNumberAndStoredKey) {
    addPermit("26-100", {{"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}, {"OWNNAME1", "OWNER"}});
    // SetUp in this class registers only the core and permit forms, so a test that opens a fee
    // window adds those forms itself.
    registerFeesForms();
    APermits &w = openWindow();
    ASSERT_TRUE(kalvotest::pressFeeButton(w, w.iFee));
    // The fee window gets the number with a leading "P", and the parcel key as the window holds it
    // in permitSBL. Unlike the hop to inspections, this one leaves the permit window loaded.
    EXPECT_EQ(kalvotest::feeWindowShown(),
              (kalvotest::FeeWindowShown{true, "P26-100", "Permits", w.permitSBL, "OWNER", ""}));
    EXPECT_TRUE(ui::Forms::isLoaded("APermits"));
}

} // namespace

namespace {

TEST_F(PermitLinksWindowTest, NoteShowsTheParcelsNotesOrReportsAMissingParcel) {
    addPermit("26-100", {{"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}, {"OWNNAME1", "OWNER"}});
    // Its parcel 99-9-9 is never added, which makes the second lookup below fail.
    addPermit("26-101", {{"SEC", "99"}, {"BLK", "9"}, {"LOT", "9"}});
    // The parcel key has eight parts, with section, block and lot in the first, fourth and fifth;
    // the parts not given count as 0.
    addParcel("12-0-0-3-45-0-0-0", "Dog in yard");
    APermits &w = openWindow();
    QString notes, key, owner;
    // Runs while iNote_Click is still inside the modal dialog. The texts are copied out before the
    // cancel, since the dialog may be gone once the call returns.
    TestHooks::answerModal([&](QWidget &f) {
        auto &note = static_cast<Postit &>(f);
        notes = note.Label1->text();
        key = note.Pass1->text();
        owner = note.Pass2->text();
        note.NoteCancel_Click();
    });
    w.iNote_Click();
    EXPECT_EQ(notes, "Dog in yard");
    EXPECT_EQ(key, w.permitSBL);
    EXPECT_EQ(owner, "OWNER");

    w.IMoveNext_Click();
    TestHooks::answerMsgBox(ui::vbOK);
    w.iNote_Click();
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(TestHooks::asked().last().title, " SBL not found");
}

} // namespace

namespace {

// An empty or failed result converts to 0, so a query that goes wrong looks like an empty table.
int rows(const QString &dbFile, const QString &sql) {
    return db::Connection(dbFile).scalar(sql).toInt();
}

TEST_F(PermitLinksWindowTest, TestPermitsAreCreatedThroughNewAndAdd) {
    gIsAdmin = true;
    addPermit("26-100");
    APermits &w = openWindow();
    // Queues the reply to the next count dialog. The count is captured by value because the inner
    // lambda runs later, after this one has returned.
    const auto typeCount = [](const QString &count) {
        TestHooks::answerModal([count](QWidget &f) {
            auto &dialog = static_cast<qc &>(f);
            dialog.Text1->setText(count);
            dialog.Command1->click();
        });
    };
    // A count of 0 closes the dialog normally but must add nothing.
    typeCount("0");
    ctrl(&w, Qt::Key_Q);
    EXPECT_EQ(rows(dbPath("db1.mdb"), "SELECT COUNT(*) FROM BLDGPERM"), 1);

    typeCount("3");
    ctrl(&w, Qt::Key_Q);
    EXPECT_FALSE(gQCRunning);
    EXPECT_EQ(rows(dbPath("db1.mdb"), "SELECT COUNT(*) FROM BLDGPERM"), 4);
    // The one permit from before plus three gives 4. This query counts only rows whose owner,
    // address and location all end in their own number, so it finds the three new ones and not
    // 26-100.
    EXPECT_EQ(rows(dbPath("db1.mdb"),
                   "SELECT COUNT(*) FROM BLDGPERM WHERE OWNNAME1 = 'Test Owner ' || PERMIT AND "
                   "OWNADDR1 = 'Test addrs ' || PERMIT AND LOCN1 = 'Test Location ' || PERMIT"),
              3);
    EXPECT_EQ(rows(dbPath("sbl.mdb"), "SELECT COUNT(*) FROM SBL"), 3);

    TestHooks::answerModal([](QWidget &f) { f.close(); }); // closed without Create
    ctrl(&w, Qt::Key_Q);
    EXPECT_EQ(rows(dbPath("db1.mdb"), "SELECT COUNT(*) FROM BLDGPERM"), 4);

    // No answer is queued here, so the test relies on the dialog not opening at all.
    w.IEdit_Click(); // New is off while editing: no dialog
    ctrl(&w, Qt::Key_Q);
    EXPECT_EQ(rows(dbPath("db1.mdb"), "SELECT COUNT(*) FROM BLDGPERM"), 4);
}

} // namespace

namespace {

TEST_F(PermitLinksWindowTest, RedStripHopsToTheParcelsViolations) {
    addPermit("26-100", {{"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    addPermit("26-101", {{"SEC", "13"}, {"BLK", "3"}, {"LOT", "45"}});
    addParcel("12-0-0-3-45-0-0-0", "Open violation", -1, 1);
    addParcel("13-0-0-3-45-0-0-0", "Only a note");
    auto *violations = new QWidget;
    // A plain widget takes the name of the violations window, so the hop can be seen by its being
    // shown, without the real form.
    ui::Forms::adopt("CViolations", violations);
    APermits &w = openWindow();
    // Moves to 26-101, whose parcel has a note but no violation. The double click must then leave
    // the lookup global empty, which also shows that the later value comes from 26-100.
    w.IMoveNext_Click(); // green: nothing
    QTest::mouseDClick(w.Label28, Qt::LeftButton);
    EXPECT_TRUE(gViolLookup.isEmpty());
    w.IMoveFirst_Click();
    QTest::mouseDClick(w.Label28, Qt::LeftButton);
    EXPECT_EQ(gViolLookup, "26-100");
    EXPECT_TRUE(violations->isVisible());
}

} // namespace

namespace {

TEST_F(PermitLinksWindowTest, TaxRollButtonFillsFromTheRepositoryOrOpensTheLocator) {
    // The permit is stored without an owner, so the name found after the button must come from the
    // parcel.
    addPermit("26-100", {{"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    addParcel("12-0-0-3-45-0-0-0", "");
    APermits &w = openWindow();
    w.IEdit_Click();
    w.Image6_Click(); // the tax roll's stand-in knows no parcel
    EXPECT_EQ(w.Text1[18]->text(), "OWNER");
    // Boxes 2 to 6 hold the parts of the parcel key. With all of them empty there is nothing to
    // look up, and the same button opens the locator instead.
    for (int i = 2; i <= 6; ++i)
        w.Text1[size_t(i)]->setText("");
    bool located = false;
    TestHooks::answerModal([&](QWidget &f) {
        located = f.objectName() == "rpsloc";
        f.close();
    });
    w.Image6_Click();
    EXPECT_TRUE(located);
}

} // namespace
