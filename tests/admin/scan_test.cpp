// The Parcel Handler: its checks, the add, and the rewrite of a key already stored.
#include "admin/scan.h"
#include "controls/ruvoxpbutton.h"
#include "data/datafixture.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QLineEdit>

namespace {

using datatest::Parcel;

// Types parcels into the add window and checks the messages shown and the rows stored in a small
// parcel database. The fixture seeds one parcel, so a count of 1 means that nothing was added.
// Each test calls add() or a button handler after queuing the message box answers it expects, then
// reads the result through stored() and parcelCount(). The text here is the missing-fields
// message, whose %1 takes the names of the empty fields, one to a line.
const QString kMissing =
    QStringLiteral("Missing %1\nPlease ensure required\nfields are filled in correctly.");

class ScanTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        makeModules();
        // The seeded history "*1-1" lets the duplicate test see where a new permit is put.
        makeSbl(13, {{"12-5-0-3-14-0-0-0", "OLD OWNER", "OLD PLACE", "1-1", "*1-1"}});
    }
    // Fills the boxes and presses the add button.
    void add(const QStringList &key, const QString &owner, const QString &location,
             const QString &permit = {}) {
        Scan &scan = ui::Forms::get<Scan>();
        // Key parts go into the boxes from index 2 on: {"7", "8", "9"} fills boxes 2, 3 and 4. A
        // shorter list leaves the remaining boxes as they were.
        for (int i = 0; i < key.size(); ++i)
            scan.Text1[size_t(i + 2)]->setText(key[i]);
        scan.Text2->setText(owner);
        scan.Text4->setText(location);
        scan.Text3->setText(permit);
        scan.Command1_Click();
    }
};

TEST_F(ScanTest, ChecksBeforeWriting) {
    struct Case {
        const char *name;
        QStringList key;
        QString owner, location, message, title;
    };
    // The case with no key has to be first. The window stays open between cases, and an empty list
    // does not clear parts typed earlier.
    const Case cases[] = {
        {"nothing",
         {},
         "",
         "",
         kMissing.arg("S-B-L\nAssociation/Owner\nProperty Location"),
         " Missing Information"},
        {"no location",
         {"1", "2", "3"},
         "A",
         "",
         kMissing.arg("Property Location"),
         " Missing Information"},
        {"zero key", {"0", "0", "0"}, "A", "B", "Invalid SBL.", ""},
    };
    for (const Case &c : cases) {
        ui::TestHooks::reset();
        ui::TestHooks::answerMsgBox(ui::vbOK);
        add(c.key, c.owner, c.location);
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{c.message}) << c.name;
        // An empty title in a case means that the title is not compared.
        if (!c.title.isEmpty()) {
            EXPECT_EQ(ui::TestHooks::asked().last().title, c.title) << c.name;
        }
        EXPECT_EQ(parcelCount(), 1) << c.name;
        EXPECT_TRUE(ui::Forms::loaded<Scan>()) << c.name; // it stays open for a correction
    }
}

TEST_F(ScanTest, AddsANewParcel) {
    add({"7", "8", "9"}, "NEW OWNER", "9 ELM ST", "26-4");
    // The missing parts of the key are stored as zeros: section 7, block 8 and lot 9 become
    // 7-0-0-8-9-0-0-0.
    EXPECT_EQ(stored("7-0-0-8-9-0-0-0", "ASSOC").toString(), "NEW OWNER");
    EXPECT_EQ(stored("7-0-0-8-9-0-0-0", "LOCN1").toString(), "9 ELM ST");
    // Each permit in the history is led by an asterisk.
    EXPECT_EQ(stored("7-0-0-8-9-0-0-0", "HISTORICAL").toString(), "*26-4");
    EXPECT_FALSE(gCancelled);
    EXPECT_FALSE(ui::Forms::loaded<Scan>() && ui::Forms::loaded<Scan>()->isVisible());
}

TEST_F(ScanTest, DuplicateKeyRewritesOnYesOnly) {
    // The section "12.5" is split at the dot into 12 and 5, so with block 3 and lot 14 it meets
    // the seeded key.
    const QString key = "12-5-0-3-14-0-0-0";
    ui::TestHooks::answerMsgBox(ui::vbNo);
    add({"12.5", "3", "14"}, "SECOND", "ELSEWHERE");
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"The Section, Block and Lot already exist.\n"
                          "Do you want to UPDATE the information instead?"});
    EXPECT_EQ(ui::TestHooks::asked().last().title, " Duplicate SBL");
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(stored(key, "ASSOC").toString(), "OLD OWNER");
    // The second attempt starts with a new window, not the one left by the refused update.
    ui::Forms::unloadAll();
    ui::TestHooks::answerMsgBox(ui::vbYes);
    add({"12.5", "3", "14"}, "SECOND", "ELSEWHERE", "2-2");
    EXPECT_EQ(stored(key, "ASSOC").toString(), "SECOND");
    // The new permit goes in front of the old history and does not replace it.
    EXPECT_EQ(stored(key, "HISTORICAL").toString(), "*2-2*1-1");
    EXPECT_EQ(parcelCount(), 1);
}

TEST_F(ScanTest, CancelWritesNothing) {
    Scan &scan = ui::Forms::get<Scan>();
    scan.Text2->setText("X");
    scan.Command2_Click();
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(parcelCount(), 1);
}

} // namespace

namespace {

TEST_F(ScanTest, AReadOnlyUserWritesNothing) {
    // No message box answer is queued, so the refusal is expected to show in gCancelled alone.
    gIsUserOnly = true;
    add({"7", "8", "9"}, "NEW OWNER", "9 ELM ST");
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(parcelCount(), 1);
}

TEST_F(ScanTest, BoxesTakeTheirLongestEntries) {
    Scan &scan = ui::Forms::get<Scan>();
    // The limits of boxes 2 to 6, in order.
    const int longest[] = {6, 6, 4, 4, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(scan.Text1[size_t(i + 2)]->maxLength(), longest[i]);
    EXPECT_EQ(scan.Text2->maxLength(), 20);
    EXPECT_EQ(scan.Text3->maxLength(), 20);
    add({"12.1", "3", "45"}, "OWNER", "1 MAIN ST");
    EXPECT_EQ(stored("12-1-0-3-45-0-0-0", "ASSOC").toString(), "OWNER");
    EXPECT_TRUE(stored("12-1-0-3-45-0-0-0", "PERMIT").toString().isEmpty());
}

} // namespace
