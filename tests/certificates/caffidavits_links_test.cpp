// What joins an affidavit to the rest of the system: the fee hand-over, the hop to its permit
// and its library of documents and pictures.
#include "affidavitsfixture.h"

#include "fees/feesforms.h"
#include "records/textbox.h"
#include "support/feewindowshown.h"

using namespace certificatestest;

namespace {

class AffidavitLinks : public AffidavitWindow {
protected:
    void SetUp() override {
        AffidavitWindow::SetUp();
        // A copy, since the shared parcel is const.
        QVariantMap row = kAffidavitParcel;
        row.insert("APPLNAME", "DOE");
        row.insert("LOCN", "5 OAK RD");
        addAffidavit("24-101", row);
    }
};

TEST_F(AffidavitLinks, FeeLedgerGetsTheAffidavitNumberApplicantLocationAndParcel) {
    registerFeesForms();
    CAffidavits &w = openAffidavits();
    ASSERT_TRUE(kalvotest::pressFeeButton(w, w.iFee));
    // The ledger number is FILENO with an A in front. SEC 12, BLK 4 and LOT 45 fill the first,
    // fourth and fifth places of the parcel, and the parts the row lacks read 0.
    EXPECT_EQ(kalvotest::feeWindowShown(),
              (kalvotest::FeeWindowShown{true, "A24-101", "Affidavits", "12-0-0-4-45-0-0-0", "DOE", "5 OAK RD"}));
}

TEST_F(AffidavitLinks, HopToThePermitQuotedClosesTheWindow) {
    CAffidavits &w = openAffidavits();
    w.Text1[0]->setText(QStringLiteral(" 24-1'00 "));
    w.iLook_Click();
    // The lookup key is trimmed but keeps its single quote; the quote is doubled in the SQL text
    // alone.
    EXPECT_EQ(gLookupKey, "24-1'00");
    EXPECT_EQ(gModule, Module::Permits);
    EXPECT_EQ(gRecSource[Module::Permits],
              "Select * from BLDGPERM where [PERMIT] = '24-1''00' order by PERMIT");
    EXPECT_EQ(ui::Forms::loaded<CAffidavits>(), nullptr);
    EXPECT_TRUE(ui::Forms::isLoaded(QStringLiteral("APermits")));
}

TEST_F(AffidavitLinks, LibraryFilesAreNamedByTheNumberAsShown) {
    CAffidavits &w = openAffidavits();
    // With two dots in the name, the stored copy keeps just the last extension, .jpg.
    const QString source = tmp.file(QStringLiteral("site.photo.jpg"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpg");
    }
    gLibPics = true;
    gLibDocs = false;
    // The same source is loaded twice: the second copy must take the next number, ~2, and leave
    // the first one in place.
    for (int n = 1; n <= 2; ++n) {
        ui::TestHooks::answerOpenFile(source);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        w.loadp_Click();
        EXPECT_FALSE(gCancelled);
    }
    // The stored name is built from 03, the affidavit number, ~ and the running number; nothing of
    // site.photo remains.
    EXPECT_TRUE(QFile::exists(dbPath("pics/0324-101~1.jpg")));
    EXPECT_TRUE(QFile::exists(dbPath("pics/0324-101~2.jpg")));
}

} // namespace
