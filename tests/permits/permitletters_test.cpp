// Letters and labels of an expiring listing, printed as PDF: the listing's permits only, one job
// per letter, one sheet of labels for 30 labels.
#include "controls/ruvoxpbutton.h"
#include "corewindows/batchwarning.h"
#include "documents/labels.h"
#include "documents/pdftext.h"
#include "platform/ui/testhooks.h"
#include "reportfixture.h"
#include "support/qtprint.h"

#include <QLabel>

using namespace reporttest;

namespace {

// Runs labexpexpired on a listing of permits expiring in March and April 2012 and reads the text
// back from the PDF jobs it prints. The fixture builds the listing, puts the window on a known
// permit and notes how many jobs exist, so that a test looks only at its own. gLabelsOK chooses
// between labels and letters, and gTemplateFile names the letter. A test that inserts permits has
// to build the listing again before printing, because the first one was made without them.
class ExpiringLetters : public ReportYear {
protected:
    void SetUp() override {
        ReportYear::SetUp();
        // The codes are replaced by the permit's values: for 12-001, %nm gives ANNA BROWN, %ad the
        // street line, %zp the city line and %VD4 03/02/2012.
        dir.write("forms/expiring.rtf",
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 %nm\\par %ad\\par %zp\\par Your "
                  "permit %PERMIT expires on %VD4.\\par}");
        gMarginLeft = gMarginTop = gMarginRight = gMarginBottom = 1;
        gCopies = 1;
        buildExpiryReport(window, ExpiringPermits, "03/01/2012", "04/30/2012", {});
        // A known current permit, so a test can tell whether printing moved the window.
        window.showPermit("12-004");
        before = int(print::Printer::instance().jobFiles().size());
    }
    // Gives one string for each new job. simplified() turns the line breaks of a page into single
    // blanks, so the expected text can be written as one line whatever the layout; a form feed
    // ends each page.
    QStringList jobTexts() {
        QStringList texts;
        for (const QString &job : print::Printer::instance().jobFiles().mid(before)) {
            QString all;
            for (const auto &page : pdftext::pages(job))
                all += page.text.simplified() + "\f";
            texts << all;
        }
        return texts;
    }
    int before = 0;
};

TEST_F(ExpiringLetters, OneLetterForEachOpenPermitOfTheListing) {
    gLabelsOK = false;
    gTemplateFile = "expiring.rtf";
    labexpexpired(window, ExpiringPermits);
    const QStringList letters = jobTexts();
    ASSERT_EQ(letters.size(), 2) << "12-003 is voided; 12-006 is closed and not in the listing";
    EXPECT_TRUE(letters[0].contains("ANNA BROWN 12 Main St Springfield NY 10001 Your permit "
                                    "12-001 expires on 03/02/2012."))
        << letters[0].toStdString();
    // Missing owner data prints as a visible placeholder and does not hold the letter back.
    EXPECT_TRUE(letters[1].contains("BARTHOLOMEW FITZGERALD-SMYTHE JR <no address> <no city state "
                                    "zip> Your permit 12-002"))
        << letters[1].toStdString();
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty()) << "three permits need no confirmation";
    expectViewKept();
}

TEST_F(ExpiringLetters, ThirtyLabelsFillOneSheet) {
    db::Connection permits(gDataPath + "/db1.mdb");
    // Adds 12-101 to 12-128. With 12-001 and 12-002 that makes 30 labels, and the voided 12-003
    // brings the listing to 31.
    for (int i = 1; i <= 28; ++i)
        permits.execute("INSERT INTO BLDGPERM (PERMIT, VIOLOPEN, OWNNAME1, OWNADDR1, VD4) VALUES "
                        "(?, 'O', ?, '1 Road, Town NY 10001', '2012-03-10')",
                        {QString("12-%1").arg(100 + i), QString("OWNER %1").arg(100 + i)});
    buildExpiryReport(window, ExpiringPermits, "03/01/2012", "04/30/2012", {});
    setBuiltInStock();
    gLabelsOK = true;
    QString asked;
    // The text is copied while the form is open, before the click that confirms it.
    ui::TestHooks::answerModal([&asked](QWidget &form) {
        auto &warning = dynamic_cast<batchwarning &>(form);
        asked = warning.Label3->text();
        emit warning.Command1->Click();
    });
    labexpexpired(window, ExpiringPermits);
    EXPECT_EQ(asked, "31 labels.") << "the voided permit counts in the warning";
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    const auto pages = pdftext::pages(jobs[0]);
    ASSERT_EQ(pages.size(), 1u) << "30 labels, one sheet and no empty one after it";
    // The 28 inserted owners and ANNA BROWN make 29.
    EXPECT_EQ(pages[0].text.count("NY 10001"), 29);
    EXPECT_EQ(pages[0].text.count("<no address>"), 1) << "12-002 has no owner address";
    EXPECT_FALSE(pages[0].text.contains("VOIDED OWNER"));
}

TEST_F(ExpiringLetters, CancelledConfirmationPrintsNothing) {
    db::Connection permits(gDataPath + "/db1.mdb");
    // Two more permits make a listing of five, enough to bring up the warning that three do not.
    for (int i = 1; i <= 2; ++i)
        permits.execute("INSERT INTO BLDGPERM (PERMIT, VIOLOPEN, VD4) VALUES (?, 'O', "
                        "'2012-03-10')",
                        {QString("12-%1").arg(100 + i)});
    buildExpiryReport(window, ExpiringPermits, "03/01/2012", "04/30/2012", {});
    window.showPermit("12-004");
    gLabelsOK = false;
    gTemplateFile = "expiring.rtf";
    ui::TestHooks::answerModal([](QWidget &form) { dynamic_cast<batchwarning &>(form).reject(); });
    labexpexpired(window, ExpiringPermits);
    EXPECT_TRUE(jobTexts().isEmpty());
    EXPECT_EQ(window.current(), "12-004");
    // A cancelled run must also leave the record source on the whole table, not on the listing.
    EXPECT_EQ(gRecSource[Module::Permits], kWholeTable);
}

} // namespace
