// What joins a certificate to the rest of the system: the fee hand-over, the hop to its permit
// and its library of documents and pictures.
#include "certificatesfixture.h"

#include "fees/feesforms.h"
#include "records/textbox.h"
#include "support/feewindowshown.h"

using namespace certificatestest;

namespace {

class CertificateLinks : public CertificateWindow {
protected:
    void SetUp() override {
        CertificateWindow::SetUp();
        // A copy, since both tests and window rows start from the same shared parcel.
        QVariantMap row = kParcel;
        row.insert("NAME", "SMITH");
        row.insert("PLOCN", "5 OAK RD");
        addCertificate("24-17", row);
    }
};

TEST_F(CertificateLinks, FeeLedgerGetsTheCertificateNumberOwnerLocationAndParcel) {
    registerFeesForms();
    CCertificates &w = openWindow();
    ASSERT_TRUE(kalvotest::pressFeeButton(w, w.iFee));
    // The certificate number gets a C in front, where an affidavit gets an A. NAME is handed over
    // as the owner and PLOCN as the location; parcel parts that the row lacks read 0.
    EXPECT_EQ(kalvotest::feeWindowShown(),
              (kalvotest::FeeWindowShown{true, "C24-17", "Certificates", "12-0-0-4-45-0-0-0", "SMITH", "5 OAK RD"}));
}

TEST_F(CertificateLinks, HopToThePermitQuotedClosesTheWindow) {
    CCertificates &w = openWindow();
    w.Text1[0]->setText(QStringLiteral(" 24-1'00 "));
    w.iLook_Click();
    // Trimmed, but with its single quote as typed; the doubling belongs to the SQL text below.
    EXPECT_EQ(gLookupKey, "24-1'00");
    EXPECT_EQ(gModule, Module::Permits);
    EXPECT_EQ(gRecSource[Module::Permits],
              "Select * from BLDGPERM where [PERMIT] = '24-1''00' order by PERMIT");
    EXPECT_EQ(ui::Forms::loaded<CCertificates>(), nullptr);
    EXPECT_TRUE(ui::Forms::isLoaded(QStringLiteral("APermits")));
}

TEST_F(CertificateLinks, HopWithoutAPermitDoesNothing) {
    CCertificates &w = openWindow();
    // Blanks alone count as no permit. The window has to stay open and the lookup key empty, or
    // the user would land in the permits window with nothing to look up.
    w.Text1[0]->setText(QStringLiteral("  "));
    w.iLook_Click();
    EXPECT_NE(ui::Forms::loaded<CCertificates>(), nullptr);
    EXPECT_TRUE(gLookupKey.isEmpty());
}

TEST_F(CertificateLinks, LibraryFilesAreNamedByTheNumberAsShown) {
    CCertificates &w = openWindow();
    // Of the two dots in the name the last one sets the extension, so the copies end in .jpg.
    const QString source = tmp.file(QStringLiteral("site.photo.jpg"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpg");
    }
    gLibPics = true;
    gLibDocs = false;
    // Loading the same file again must add a second copy, ~2, and not replace the first.
    for (int n = 1; n <= 2; ++n) {
        ui::TestHooks::answerOpenFile(source);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        w.loadp_Click();
        EXPECT_FALSE(gCancelled);
    }
    // 04 stands in front of the certificate number in the stored name.
    EXPECT_TRUE(QFile::exists(dbPath("pics/0424-17~1.jpg")));
    EXPECT_TRUE(QFile::exists(dbPath("pics/0424-17~2.jpg")));
}

} // namespace
