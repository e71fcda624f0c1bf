// The surrounding parcels: the distance and key checks, the strict box around the target's
// coordinates, the report lines on the canvas and the labels of the list, printed to PDF.
#include "core/apppath.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/pdftext.h"
#include "documents/printjobs.h"
#include "parcels/parcelsforms.h"
#include "parcels/surrounding.h"
#include "parcelsfixture.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using datatest::Parcel;

// The fixture places one target and five other parcels, each testing a different rule of the
// search: inside the box, exactly on its edge, far outside, without texts, and with a zero
// coordinate.
class SurroundingParcels : public parceltest::ParcelsTest {
protected:
    void SetUp() override {
        ParcelsTest::SetUp();
        registerParcelsForms();
        print::Printer::instance().usePdf(tmp.file("out"));
        makeRepository(18, {Parcel("12-5-0-3-14-0-0-0", "A", "1 TARGET RD"),
                            Parcel("1-0-0-1-1-0-0-0", "B", "2 NEAR RD"),
                            Parcel("1-0-0-1-2-0-0-0", "C", "3 EDGE RD"),
                            Parcel("1-0-0-1-3-0-0-0", "D", "4 FAR RD"),
                            Parcel("1-0-0-1-4-0-0-0", "E", ""),
                            Parcel("2-0-0-1-1-0-0-0", "F", "6 ZERO RD")});
        // With 100 units each side of the target the box runs from 900 to 1100 east and from 1900
        // to 2100 north. That takes in the rows at 1050.5 and 990 and leaves out those at 1100,
        // 1500 and 0.
        coords("12-5-0-3-14-0-0-0", 1000, 2000, "TARGET OWNER");
        coords("1-0-0-1-1-0-0-0", 1050.5, 2099, "NEAR OWNER");
        coords("1-0-0-1-2-0-0-0", 1100, 2000, "EDGE OWNER"); // east + 100 exactly
        coords("1-0-0-1-3-0-0-0", 1500, 2000, "FAR OWNER");
        coords("1-0-0-1-4-0-0-0", 990, 1990, "");
        coords("2-0-0-1-1-0-0-0", 0, 2000, "ZERO OWNER");
    }
    void TearDown() override {
        // The forms go first, while the printer and the base fixture's files are still in place.
        ui::Forms::unloadAll();
        print::Printer::instance().reset();
        ParcelsTest::TearDown();
    }
    void coords(const QString &key, double east, double north, const QString &contact) {
        // A parcel without a contact gets no mailing address either, so its report line has
        // nothing to show but the key.
        exec("sbl.mdb",
             "UPDATE SBL SET EASTCOORD = ?, NORTHCOORD = ?, CONTACT = ?, MAILING = ? WHERE "
             "SBLF = ?",
             {east, north, contact, contact.isEmpty() ? QString() : "1 MAIN ST, TOWN NY", key});
    }
    // Fills both key boxes, one with the stored key and the other with its converted form, as the
    // tests call the window's handlers without a user picking a parcel.
    Surrounding &window(const QString &key = "12-5-0-3-14-0-0-0") {
        Surrounding &w = ui::Forms::get<Surrounding>();
        w.Text1->setText(key);
        w.Text2->setText(mysbl2SBL(QString(key)));
        return w;
    }
    // The editor has to hold a report already; the pattern accepts line ends with or without a
    // carriage return.
    static QStringList bodyLines() {
        return ui::Forms::get<Editor>().RichTextBox1->Text().split(QRegularExpression("\r?\n"));
    }
};

TEST_F(SurroundingParcels, DistanceAndKeyChecks) {
    struct Case {
        const char *distance, *key, *message;
    };
    // One value below the range, one above it, one that is no number, and last a good distance
    // with a blank key, so that only the key can be refused.
    const Case cases[] = {{"0.5", "12-5-0-3-14-0-0-0", "Distance out of range."},
                          {"2000.5", "12-5-0-3-14-0-0-0", "Distance out of range."},
                          {"abc", "12-5-0-3-14-0-0-0", "Distance out of range."},
                          {"250", "  ", "Invalid SBL"}};
    for (const Case &c : cases) {
        // Clears the prompts of the round before; otherwise the comparison with a single message
        // would fail from the second case on.
        ui::TestHooks::reset();
        Surrounding &w = window(c.key);
        w.Combo1->setCurrentText(c.distance);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        w.iContinue_Click();
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{c.message}) << c.distance;
        // A refused input leaves the list on the whole table, so the checks come before the query
        // is replaced.
        EXPECT_TRUE(w.listSource().startsWith("Select * from SBL order by")) << c.distance;
    }
    // The bounds themselves are taken.
    for (const char *distance : {"1", "2000"}) {
        Surrounding &w = window();
        w.Combo1->setCurrentText(distance);
        w.iContinue_Click();
        EXPECT_TRUE(w.listSource().contains("[NORTHCOORD] >")) << distance;
    }
}

TEST_F(SurroundingParcels, StrictBoxAndReport) {
    Surrounding &w = window();
    w.Combo1->setCurrentText("328"); // 100 grid units each side
    w.iContinue_Click();
    EXPECT_FALSE(gCancelled);
    // The near parcel, the one without texts and the target itself, which lies in its own box.
    EXPECT_EQ(w.listCount, 3);
    // Both comparisons are strict, so the parcel at exactly 1100 east stays out.
    EXPECT_TRUE(w.listSource().contains("[EASTCOORD] > 900 AND [EASTCOORD] < 1100"))
        << w.listSource().toStdString();
    EXPECT_EQ(ui::Forms::get<Editor>().Text1->text(), "SUR");
    const QStringList lines = bodyLines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "SURROUNDING PARCELS 328 feet from SBL 12.5-3-14 (3)");
    EXPECT_EQ(lines[1], QString(76, '='));
    // The line is 20 for the parcel, 27 for the contact, two spaces and 45 for the location: 94
    // characters, the length the next line must have even with blanks.
    EXPECT_EQ(lines[2], QString("1-1-1").leftJustified(20) +
                            QString("NEAR OWNER").leftJustified(27) + "  " +
                            QString("2 NEAR RD").leftJustified(45));
    EXPECT_EQ(lines[3].size(), 94);
    EXPECT_TRUE(lines[3].startsWith("1-1-4")) << "an empty contact and location give blanks";
    EXPECT_TRUE(lines[4].startsWith("12.5-3-14"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(SurroundingParcels, TargetWithoutCoordinatesOrNeighbours) {
    coords("1-0-0-1-3-0-0-0", 0, 0, "FAR OWNER");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    QString key = "1-0-0-1-3-0-0-0";
    double half = 100;
    // Calling SurroundingP directly passes by the distance box, so the half width can be given as
    // it is.
    window(key).SurroundingP(key, half);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"Subject coordinates are zero."});
    EXPECT_TRUE(gCancelled);
    // East 0, north positive: a list without the target itself.
    key = "2-0-0-1-1-0-0-0";
    // The box is 1 unit each side, from 1999 to 2001 north, and no other parcel lies in it.
    half = 1;
    window(key).SurroundingP(key, half);
    EXPECT_TRUE(gCancelled) << "nothing in the box";
    // Still the one message from the first call: an empty result cancels without a word.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
}

TEST_F(SurroundingParcels, LabelsOnePerParcelInSheetOrder) {
    setBuiltInStock();
    // Set after the built-in stock, so that a sheet holds just two labels, one above the other.
    gLabelsAcross = 1;
    gLabelsDown = 2;
    Surrounding &w = window();
    // By the ratio of 328 feet to 100 units this is about 229 units, which reaches the parcel at
    // 1100 but not the one at 1500, so four are listed.
    w.Combo1->setCurrentText("750");
    w.iContinue_Click();
    ASSERT_EQ(w.listCount, 4);
    // The printer keeps the files of earlier jobs, so only those after this count belong to the
    // label run.
    const int before = int(print::Printer::instance().jobFiles().size());
    ASSERT_TRUE(RunPrintJob("Surrounding.lablisting", 1));
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    const auto pages = pdftext::pages(jobs[0]);
    // Four parcels at two to a sheet.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].text.contains("NEAR OWNER"));
    EXPECT_TRUE(pages[0].text.contains("EDGE OWNER") || pages[0].text.contains("TOWN NY"));
    // The target's key starts with "12-" and sorts after the "1-" keys, which puts it on the
    // second sheet.
    EXPECT_TRUE(pages[1].text.contains("TARGET OWNER"));
}

} // namespace
