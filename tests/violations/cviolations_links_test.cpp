// What the violations window opens besides its records: the map and tag, the code sites, the
// GIS providers and the incident's fees.
#include "violationsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "fees/feesforms.h"
#include "parcels/parcelsforms.h"
#include "platform/sys/shell.h"
#include "records/textbox.h"
#include "support/feewindowshown.h"
#include "support/tagdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace violationstest;

namespace {

// Every test starts with the single incident 26-7, which carries a position, and an empty record
// of shell calls. Links are not really opened: the shell keeps each call and opened() returns the
// targets in order. Tests that bring up the tag dialog or the fee window register those forms
// first, and the dialog's answer is set up before Image5_Click.
class ViolationLinks : public ViolationsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since addIncident needs its databases.
        ViolationsTest::SetUp();
        addIncident(QStringLiteral("26-7"), {{"GISLINK", "42.1,-73.2"}});
        // The record of calls is shared by the whole program, so links from an earlier test would
        // show up in opened().
        sys::Shell::clearCalls();
    }
    static QStringList opened() {
        QStringList out;
        for (const sys::Shell::Call &c : sys::Shell::calls())
            out << c.target;
        return out;
    }
};

// The latitude has 15 characters, the comma makes 16, and -7.9876543 would bring it to 26. The
// last two digits are dropped, not rounded, which leaves -7.98765.
TEST_F(ViolationLinks, TagIsCutTo24CharactersAndLogged) {
    db::Connection(dbPath(QStringLiteral("db5.mdb")))
        .execute(QStringLiteral("UPDATE VIOLDATA SET GISLINK = '42.123456789012,-73.1234'"));
    registerParcelsForms();
    CViolations &w = openWindow();
    // The stored latitude kept as shown, a longitude typed over the one shown.
    const auto seen = kalvotest::answerTagDialog(QString(), QStringLiteral("-7.9876543"));
    // The dialog runs inside this call, so seen is filled in only afterwards.
    w.Image5_Click();
    EXPECT_EQ(seen->position, "42.123456789012,-73.1234");
    EXPECT_TRUE(seen->tagged);
    EXPECT_EQ(incident("26-7", "GISLINK").toString(), "42.123456789012,-7.98765");
    EXPECT_TRUE(readDataFile("changed.txt").contains("26-7"));
}

// The answer offers a new position on purpose: the dialog opens and shows the stored one, but
// nothing is tagged, stored or logged.
TEST_F(ViolationLinks, AReadOnlyUserMapsButDoesNotTag) {
    registerParcelsForms();
    gIsUserOnly = true;
    CViolations &w = openWindow();
    const auto seen = kalvotest::answerTagDialog(QStringLiteral("1"), QStringLiteral("2"));
    w.Image5_Click();
    EXPECT_EQ(seen->position, "42.1,-73.2");
    EXPECT_FALSE(seen->tagged);
    EXPECT_EQ(incident("26-7", "GISLINK").toString(), "42.1,-73.2");
    EXPECT_EQ(readDataFile("changed.txt"), "<none>");
}

TEST_F(ViolationLinks, NoMapOrTagWhileEditing) {
    CViolations &w = openWindow();
    w.IEdit_Click();
    w.Image5_Click(); // no dialog is expected
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

TEST_F(ViolationLinks, CodeSitesAndAPickedProviderOpenTheirLinks) {
    gCodesLink = QStringLiteral("https://codes.example/");
    QFile gis(tmp.file(QStringLiteral("GIS.txt")));
    ASSERT_TRUE(gis.open(QIODevice::WriteOnly));
    gis.write("2,Pick a GIS site\r\nCounty\r\nhttps://county.example/\r\n \r\nhttps://b/\r\n");
    gis.close();
    CViolations &w = openWindow();
    // Activation is sent by hand, so the test does not depend on the desktop giving the window
    // focus. With one code link set, just the first button shows.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_FALSE(w.RuvoXPButton1->isHidden());
    EXPECT_TRUE(w.RuvoXPButton2->isHidden());
    emit w.RuvoXPButton1->Click();
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    // Two providers are announced, but the second has a blank name and is not listed.
    EXPECT_EQ(w.Combo9->count(), 1);
    EXPECT_EQ(w.Combo9->placeholderText(), "Pick a GIS site");
    // Setting an index from code does not count as a user's pick, so the signal is emitted
    // directly.
    emit w.Combo9->activated(0);
    EXPECT_EQ(opened(), (QStringList{"https://codes.example/", "https://county.example/"}));
}

// GIS.txt holds a count, a title after the comma or on the next line, then pairs of name and link.
TEST_F(ViolationLinks, GISFileShapes) {
    QByteArray many = "120\r\nMany\r\n";
    for (int i = 1; i <= 120; ++i)
        many += QByteArray("P") + QByteArray::number(i) + "\r\nhttps://p" + QByteArray::number(i) +
                "/\r\n";
    struct Case {
        const char *name;
        QByteArray content;
        const char *caption;
        int listed;       // entries in the list box
        const char *link; // gGISLinks(2)
    };
    // Links are numbered from 1 by their place in the file, not in the list. In the blank-name
    // case B is the first entry listed, yet its link stays number 2. A last name without a link,
    // like C, is not listed.
    const Case cases[] = {
        {"title on line 1", "2,Sites\r\nA\r\nhttps://a/\r\nB\r\nhttps://b/\r\n", "Sites", 2,
         "https://b/"},
        {"title on line 2", "2\r\nSites\r\nA\r\nhttps://a/\r\nB\r\nhttps://b/\r\n", "Sites", 2,
         "https://b/"},
        {"a blank name keeps its link's place", "2,S\r\n \r\nhttps://a/\r\nB\r\nhttps://b/\r\n",
         "S", 1, "https://b/"},
        {"fewer entries than announced", "5,S\r\nA\r\nhttps://a/\r\nB\r\nhttps://b/\r\nC\r\n", "S",
         2, "https://b/"},
        {"more than 100: the first 100 kept", many, "Many", 100, "https://p2/"},
    };
    CViolations &w = openWindow();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile gis(tmp.file(QStringLiteral("GIS.txt")));
        ASSERT_TRUE(gis.open(QIODevice::WriteOnly | QIODevice::Truncate));
        gis.write(c.content);
        gis.close();
        // The same window loads every file in turn, so each load has to replace the entries of the
        // one before.
        w.loadGISProviders();
        EXPECT_EQ(w.Combo9->count(), c.listed);
        EXPECT_EQ(w.Combo9->placeholderText(), c.caption);
        EXPECT_EQ(gGISLinks[2].toString(), c.link);
    }
}

TEST_F(ViolationLinks, TheFeeWindowGetsTheIncident) {
    registerFeesForms();
    CViolations &w = openWindow();
    ASSERT_TRUE(kalvotest::pressFeeButton(w, w.iFee));
    // The incident number goes to the fees with a V in front, along with its parcel and owner.
    EXPECT_EQ(kalvotest::feeWindowShown(),
              (kalvotest::FeeWindowShown{true, "V26-7", "Violation/Fines", kKey, "SMITH", ""}));
    // Moving to another incident closes it.
    w.IMoveNext_Click();
    // There is just one incident here, so pressing Next is enough to close the fee window even
    // with no further row to go to.
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("feesfrm")));
}

} // namespace
