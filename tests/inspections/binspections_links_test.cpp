// What joins an inspection to the rest of the system: the fee hand-over, the parcel's notes,
// the hop to its permit, the permit's library, and the administrator's test inspections.
#include "inspectionsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/qc.h"
#include "documents/postit.h"
#include "fees/feesforms.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "support/feewindowshown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace inspectionstest;

namespace {

// Every test starts with permit 26-100 and inspection 101, which names that permit and parcel 12 /
// 3 / 45. The base SetUp runs first, then the rows go in, so they are there before a test opens
// the window.
class InspectionLinks : public InspectionsTest {
protected:
    void SetUp() override {
        InspectionsTest::SetUp();
        addPermit(QStringLiteral("26-100"), QStringLiteral("SMITH"), QStringLiteral("5 OAK RD"));
        addInspection(101, {{"PERMIT", "26-100"}, {"SEC", "12"}, {"BLK", "3"}, {"LOT", "45"}});
    }
};

// SetUp gives the inspection no owner or location, so SMITH and 5 OAK RD come from the permit's
// row. The number goes over as "I" and 101, and the parcel as an eight-part key with 0 for each
// part left out.
TEST_F(InspectionLinks, FeeLedgerGetsTheInspectionNumberOwnerLocationAndParcel) {
    registerFeesForms();
    BInspections &w = openWindow();
    ASSERT_TRUE(kalvotest::pressFeeButton(w, w.iFee));
    EXPECT_EQ(kalvotest::feeWindowShown(),
              (kalvotest::FeeWindowShown{true, "I101", "Inspections", "12-0-0-3-45-0-0-0", "SMITH", "5 OAK RD"}));
}

TEST_F(InspectionLinks, NotesOfTheParcelOrARefusalForOneTheRepositoryLacks) {
    insert(QStringLiteral("sbl.mdb"), QStringLiteral("SBL"),
           {{QStringLiteral("SBLF"), QStringLiteral("12-0-0-3-45-0-0-0")},
            {QStringLiteral("NOTES"), QStringLiteral("Dog on site")}});
    BInspections &w = openWindow();
    // The answer is set before the click because the note is modal: the lambda runs while it is
    // open and must close it, or the click would not return.
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &note = dynamic_cast<Postit &>(d);
        EXPECT_EQ(note.Label1->text(), "Dog on site");
        EXPECT_EQ(note.Pass2->text(), "SMITH");
        note.NoteCancel_Click();
    });
    w.iNote_Click();
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());

    // Lot 46 makes a key that has no row in SBL, so a message comes instead of the note and
    // gCancelled is set.
    w.Text1[4]->setText(QStringLiteral("46"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iNote_Click();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked().last().title, " SBL not found");
    EXPECT_TRUE(gCancelled);
}

TEST_F(InspectionLinks, HopToThePermitClosesTheWindow) {
    BInspections &w = openWindow();
    // The blanks around the number are cut off before it becomes the lookup key and part of the
    // search. The click also unloads the window, so w is not used after it.
    w.Text1[0]->setText(QStringLiteral(" 26-100 "));
    w.iLook_Click();
    EXPECT_EQ(gLookupKey, "26-100");
    EXPECT_EQ(gModule, Module::Permits);
    EXPECT_EQ(gRecSource[Module::Permits],
              "Select * from BLDGPERM where [PERMIT] = '26-100' order by PERMIT");
    EXPECT_EQ(ui::Forms::loaded<BInspections>(), nullptr);
    EXPECT_TRUE(ui::Forms::isLoaded(QStringLiteral("APermits")));
}

TEST_F(InspectionLinks, HopWithoutAPermitDoesNothing) {
    BInspections &w = openWindow();
    w.Text1[0]->setText(QStringLiteral("  "));
    w.iLook_Click();
    EXPECT_NE(ui::Forms::loaded<BInspections>(), nullptr);
    EXPECT_TRUE(gLookupKey.isEmpty());
}

TEST_F(InspectionLinks, InspectionsOfAPermitShareItsLibraryAndNoPermitUsesThePlainStem) {
    BInspections &w = openWindow();
    const QString source = tmp.file(QStringLiteral("site.photo.jpg"));
    {
        // The inner block closes the file, so its bytes are on disk before the window copies it.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpg");
    }
    gLibPics = true;
    gLibDocs = false;
    ui::TestHooks::answerOpenFile(source);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.loadp_Click();
    // The name is "02", the permit number, "~1" and the last extension; the earlier dot in
    // site.photo.jpg plays no part. Without a permit the stem is "02" alone, with a count of its
    // own that starts at 1.
    EXPECT_TRUE(QFile::exists(dbPath(QStringLiteral("pics/0226-100~1.jpg"))));

    w.Text1[0]->setText(QString());
    ui::TestHooks::answerOpenFile(source);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.loadp_Click();
    EXPECT_TRUE(QFile::exists(dbPath(QStringLiteral("pics/02~1.jpg"))));
}

TEST_F(InspectionLinks, TestInspectionsNeedAnAdministratorNewAndAWholeCount) {
    gLookupKey = QStringLiteral("26-100");
    BInspections &w = openWindow();
    w.qcload(); // not an administrator: nothing asked
    EXPECT_EQ(inspectionCount(), 1);
    gIsAdmin = true;
    // The inner lambda runs later, when qcload opens its dialog. It holds a copy of the pointer,
    // which stays valid because the texts are string literals.
    const auto answer = [](const char *typed) {
        ui::TestHooks::answerModal([typed](QWidget &d) {
            auto &dialog = dynamic_cast<qc &>(d);
            dialog.Text1->setText(QString::fromLatin1(typed));
            dialog.Command1->click();
        });
    };
    for (const char *bad : {"abc", "0", "2.5", "100000"}) {
        answer(bad);
        w.qcload();
    }
    EXPECT_EQ(inspectionCount(), 1);
    EXPECT_FALSE(gQCRunning);

    answer("3");
    // The repository answers no parcel during a run, so each inspection asks.
    ui::TestHooks::answerMsgBoxes({ui::vbNo, ui::vbNo, ui::vbNo});
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    // Inspection 101 and the three new ones, numbered 120 to 122.
    EXPECT_EQ(inspectionCount(), 4);
    EXPECT_FALSE(gQCRunning);
    EXPECT_EQ(inspection(120, "INSPINIT").toString(), "QC");
    EXPECT_EQ(inspection(122, "INSPCOMM1").toString(), "Comments Test ICN 122 Permit 26-100");
    EXPECT_EQ(inspection(121, "INSPRESULT").toString(), "P");

    // With New off, even an administrator gets the message instead of the count dialog.
    w.INew->setEnabled(false);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.qcload();
    EXPECT_EQ(ui::TestHooks::asked().last().prompt,
              "You must 'LOCATE' a permit first before adding inspections.");
}

} // namespace
