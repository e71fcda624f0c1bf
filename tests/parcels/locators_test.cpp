// The locator dialogs: each one's condition (quotes and wildcard characters matched as
// themselves), its list and count, the no-match answer, gCancelled through a dialog's life, and
// the hand-back into a stand-in record window under each receiving name.
#include "parcels/locators.h"
#include "parcelsfixture.h"
#include "platform/db/templates.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace {

using datatest::Parcel;
using parceltest::ParcelsTest;

// A record window carrying every box a locator writes into, under the receiving name.
class Receiver : public QWidget {
public:
    explicit Receiver(const QString &name) {
        setObjectName(name);
        QStringList names{"Text2",  "Text7",  "Text11", "Text12", "Text15",
                          "Text16", "Text17", "Text18", "Text19", "Text20"};
        for (int i = 0; i <= 40; ++i)
            names << QStringLiteral("Text1(%1)").arg(i);
        for (const QString &n : names) {
            auto *box = new QLineEdit(this);
            box->setObjectName(n);
            box->setText(QStringLiteral("old"));
        }
        for (const char *n : {"Combo5", "Combo10"}) {
            auto *combo = new QComboBox(this);
            combo->setEditable(true);
            combo->setObjectName(QString::fromLatin1(n));
        }
    }
    QString text(const QString &name) {
        if (auto *combo = findChild<QComboBox *>(name)) return combo->currentText();
        return findChild<QLineEdit *>(name)->text();
    }
};

const char *const kWindows[] = {nullptr,         "APermits",    "BInspections", "CAffidavits",
                                "CCertificates", "CViolations", nullptr,        nullptr,
                                "ZPermits",      "FInspections"};

class Locators : public ParcelsTest {
protected:
    void SetUp() override {
        ParcelsTest::SetUp();
        makeDb("rps.mdb", datatest::schemaFile("rps.sql"));
        makeDb("cont.mdb", datatest::schemaFile("cont.sql"));
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        ParcelsTest::TearDown();
    }
    void repository(int layout) {
        makeRepository(
            layout,
            {Parcel("12-5-0-3-14-0-0-0", "SMITH", "12 OAK LANE", "P1", {}, {}, 1, 2, 1, "PO BOX 9"),
             Parcel("1-0-0-1-2-0-0-0", "O'NEIL", "5 O'NEIL RD", "P2", {}, {}, 2, 0, 0),
             Parcel("1-0-0-2-3-0-0-0", "JONES", "7 MAIN 5*ST"),
             Parcel("2-0-0-1-1-0-0-0", "BROWN", "9 MAIN ST")});
    }
    void taxRoll(const QString &key, const QString &owner, const QString &location,
                 const QString &contact, const QString &mailing) {
        exec("rps.mdb",
             "INSERT INTO RPS (RSBLF, RSSBL, RASSOC, RLOCN1, RCONTACT, RADDR1) VALUES "
             "(?, ?, ?, ?, ?, ?)",
             {key, key, owner, location, contact, mailing});
    }
    Receiver &receiver(int module) {
        gModule = module;
        auto *w = new Receiver(QString::fromLatin1(kWindows[module]));
        ui::Forms::adopt(w->objectName(), w);
        return *w;
    }
    template <class L> L &search(const QString &text, const QString &contact = {}) {
        L &dialog = ui::Forms::get<L>();
        dialog.Text1[0]->setText(text);
        if (dialog.Text2) dialog.Text2->setText(contact);
        dialog.iLook_Click();
        return dialog;
    }
    static QStringList keys(Locator &dialog) {
        QStringList k;
        for (int r = 0; r < dialog.listModel->rowCount(); ++r)
            k << dialog.listModel->index(r, 0).data().toString();
        return k;
    }
    // Double-clicks the listed row of the key.
    static void pick(Locator &dialog, const QString &key) {
        const int row = int(keys(dialog).indexOf(key));
        ASSERT_GE(row, 0) << key.toStdString();
        dialog.ListView1->setCurrentIndex(dialog.listModel->index(row, 1));
        dialog.ListView1_ItemClick(row);
        dialog.ListView1_DblClick();
    }
};

TEST_F(Locators, AddressSearchMatchesTextAsTyped) {
    repository(13);
    struct Case {
        const char *text;
        QStringList keys;
    };
    const Case cases[] = {
        {"  main ", {"1-0-0-2-3-0-0-0", "2-0-0-1-1-0-0-0"}},
        {"O'NEIL", {"1-0-0-1-2-0-0-0"}},
        {"5*", {"1-0-0-2-3-0-0-0"}},
        {"OAK", {"12-5-0-3-14-0-0-0"}},
        {"ELM", {}},
    };
    for (const Case &c : cases) {
        adloc &dialog = search<adloc>(QString::fromLatin1(c.text));
        EXPECT_EQ(keys(dialog), c.keys) << c.text;
        EXPECT_EQ(dialog.MatchCount, float(c.keys.size())) << c.text;
        EXPECT_EQ(dialog.Label5->text(), QString::number(c.keys.size())) << c.text;
    }
    // The no-match search tells nothing in this locator.
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());
}

TEST_F(Locators, AddressListShowsDisplayKeyAndFlagColours) {
    repository(13);
    adloc &dialog = search<adloc>("O");
    const int smith = int(keys(dialog).indexOf("12-5-0-3-14-0-0-0"));
    const int oneil = int(keys(dialog).indexOf("1-0-0-1-2-0-0-0"));
    const QModelIndex s = dialog.listModel->index(smith, 1);
    EXPECT_EQ(s.data().toString(), "12.5-3-14");
    EXPECT_EQ(dialog.listModel->index(smith, 2).data().toString(), "12 OAK LANE");
    EXPECT_EQ(dialog.listModel->index(smith, 3).data().toString(), "SMITH");
    EXPECT_EQ(s.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // OTHER = 2 counts as set here.
    EXPECT_EQ(dialog.listModel->index(oneil, 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0, 255, 0));
}

TEST_F(Locators, BlankSearchDoesNothing) {
    repository(13);
    adloc &dialog = search<adloc>("MAIN");
    search<adloc>("   ");
    EXPECT_EQ(dialog.MatchCount, 2);
    EXPECT_EQ(keys(dialog).size(), 2);
}

TEST_F(Locators, EnterSearchesInAWindowShownWhole) {
    repository(13);
    adloc &dialog = ui::Forms::get<adloc>();
    ui::Forms::show(dialog);
    QApplication::setActiveWindow(&dialog);
    const int whole = dialog.height();
    EXPECT_GT(dialog.ListView1->geometry().bottom(), 0);
    EXPECT_LE(dialog.ListView1->geometry().bottom(), whole) << "the list has its place at once";
    dialog.Text1[0]->setFocus();
    QTest::keyClicks(dialog.Text1[0], "MAIN");
    QTest::keyClick(dialog.Text1[0], Qt::Key_Return);
    EXPECT_EQ(dialog.MatchCount, 2);
    EXPECT_EQ(dialog.height(), whole);
}

TEST_F(Locators, KeySearchBuildsTrimmedKey) {
    repository(13);
    sblloc &dialog = ui::Forms::get<sblloc>();
    dialog.Text1[2]->setText(" 1");
    dialog.Text1[3]->setText("1");
    dialog.iLook_Click();
    EXPECT_EQ(dialog.pickedKey(), "1-0-0-1");
    EXPECT_EQ(keys(dialog), QStringList{"1-0-0-1-2-0-0-0"});
    for (int i = 2; i <= 6; ++i)
        dialog.Text1[size_t(i)]->clear();
    dialog.Text1[4]->setText("77");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    dialog.iLook_Click();
    EXPECT_EQ(dialog.MatchCount, 0);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"No matching SBL found."});
    EXPECT_TRUE(gCancelled);
}

TEST_F(Locators, TaxSearchConditions) {
    repository(13);
    taxRoll("1-0-0-1-1-0-0-0", "A", "1 ELM ST", "X", "");
    taxRoll("1-0-0-1-2-0-0-0", "B", "2 ELM ST", "Y", "");
    taxRoll("1-0-0-1-3-0-0-0", "B", "3 OAK ST", "Z", "");
    struct Case {
        const char *location, *contact;
        int rows;
    };
    const Case cases[] = {{"ELM", "", 2}, {"", "B", 2}, {"ELM", "B", 1}, {"ELM", "Q", 0}};
    for (const Case &c : cases) {
        if (c.rows == 0) ui::TestHooks::answerMsgBox(ui::vbOK);
        rpsloc &dialog = search<rpsloc>(c.location, c.contact);
        EXPECT_EQ(dialog.MatchCount, c.rows) << c.location << "/" << c.contact;
    }
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"No matches found."});
}

TEST_F(Locators, FailingQueryTellsOnceAndStaysUsable) {
    repository(13);
    QFile::remove(dbPath("cont.mdb"));
    makeDb("cont.mdb", "CREATE TABLE OTHER (X INTEGER);");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    conloc &dialog = search<conloc>("SMITH");
    EXPECT_EQ(dialog.MatchCount, 0);
    EXPECT_EQ(dialog.listModel->rowCount(), 0);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(Locators, CancelledUntilHandedBack) {
    repository(13);
    gCancelled = false;
    adloc &dialog = search<adloc>("MAIN");
    EXPECT_TRUE(gCancelled) << "from the load";
    dialog.ICancel_Click();
    EXPECT_TRUE(gCancelled);
    gCancelled = false;
    search<adloc>("MAIN").reject();
    EXPECT_TRUE(gCancelled) << "close box";
    receiver(1);
    pick(search<adloc>("MAIN"), "2-0-0-1-1-0-0-0");
    EXPECT_FALSE(gCancelled) << "after a pick";
}

struct HandBackCase {
    const char *name;
    int layout;
    int module;
    const char *locator; // "ad", "sbl", "rps"
    const char *key;
    std::vector<std::pair<const char *, const char *>> boxes;
};

class LocatorHandBack : public Locators, public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(LocatorHandBack, WritesTheReceivingBoxes) {
    const HandBackCase &c = GetParam();
    repository(c.layout);
    taxRoll("2-0-0-1-1-0-0-0", "ROLL OWNER", "ROLL SITE", "ROLL CONTACT", "ROLL MAIL");
    // Present in the tax roll under a key the repository lacks too.
    Receiver &w = receiver(c.module);
    const QString which = QString::fromLatin1(c.locator);
    if (which == "ad") {
        pick(search<adloc>("O"), c.key);
    } else if (which == "sbl") {
        sblloc &dialog = ui::Forms::get<sblloc>();
        dialog.Text1[2]->setText(QString(c.key).section('-', 0, 0));
        dialog.iLook_Click();
        pick(dialog, c.key);
    } else {
        pick(search<rpsloc>("S"), c.key);
    }
    for (const auto &[box, text] : c.boxes)
        EXPECT_EQ(w.text(box), QString::fromLatin1(text)) << c.name << " " << box;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocatorHandBack,
    ::testing::Values(
        HandBackCase{"address permit 13",
                     13,
                     1,
                     "ad",
                     "12-5-0-3-14-0-0-0",
                     {{"Text1(2)", "12.5"},
                      {"Text1(3)", "3"},
                      {"Text1(4)", "14"},
                      {"Text1(18)", "SMITH"},
                      {"Text1(34)", "12 OAK LANE"},
                      {"Text1(17)", ""}}},
        HandBackCase{
            "address permit 18", 18, 1, "ad", "12-5-0-3-14-0-0-0", {{"Text1(17)", "PO BOX 9"}}},
        HandBackCase{"address permit 18 no mailing",
                     18,
                     1,
                     "ad",
                     "1-0-0-1-2-0-0-0",
                     {{"Text1(17)", "5 O'NEIL RD"}, {"Text1(18)", "O'NEIL"}}},
        HandBackCase{"address inspection",
                     13,
                     2,
                     "ad",
                     "12-5-0-3-14-0-0-0",
                     {{"Text1(0)", ""},
                      {"Text7", ""},
                      {"Text2", ""},
                      {"Text12", "SMITH"},
                      {"Text11", "12 OAK LANE"},
                      {"Text17", "12.5-3-14"}}},
        HandBackCase{"address affidavit",
                     13,
                     3,
                     "ad",
                     "12-5-0-3-14-0-0-0",
                     {{"Text2", "SMITH"}, {"Text7", "12 OAK LANE"}}},
        HandBackCase{"address violation 18",
                     18,
                     5,
                     "ad",
                     "12-5-0-3-14-0-0-0",
                     {{"Text18", "SMITH"}, {"Text17", "PO BOX 9"}, {"Text7", "12 OAK LANE"}}},
        HandBackCase{"address zoning writes nothing",
                     18,
                     8,
                     "ad",
                     "12-5-0-3-14-0-0-0",
                     {{"Text1(2)", "old"}, {"Text1(12)", "old"}}},
        HandBackCase{"address fire 13",
                     13,
                     9,
                     "ad",
                     "12-5-0-3-14-0-0-0",
                     {{"Text1(12)", "SMITH"},
                      {"Text1(8)", "SMITH"},
                      {"Text1(13)", ""},
                      {"Text1(0)", "12 OAK LANE"},
                      {"Text1(9)", ""}}},
        HandBackCase{"key zoning 13 mailing is location",
                     13,
                     8,
                     "sbl",
                     "1-0-0-1-2-0-0-0",
                     {{"Text1(2)", "1"},
                      {"Text1(12)", "O'NEIL"},
                      {"Text1(7)", "5 O'NEIL RD"},
                      {"Text1(13)", "5 O'NEIL RD"}}},
        HandBackCase{
            "key inspection writes nothing", 13, 2, "sbl", "1-0-0-1-2-0-0-0", {{"Text12", "old"}}},
        HandBackCase{"tax roll wins",
                     18,
                     1,
                     "rps",
                     "2-0-0-1-1-0-0-0",
                     {{"Text1(2)", "2"},
                      {"Text1(18)", "ROLL CONTACT"},
                      {"Text1(34)", "ROLL SITE"},
                      {"Text1(17)", "ROLL MAIL"}}}),
    [](const auto &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Locators, TaxLocatorFallsBackToRepository) {
    repository(18);
    // In the tax roll's list, but its row is gone from the roll when picked.
    taxRoll("12-5-0-3-14-0-0-0", "R", "ROLL SITE", "C", "M");
    Receiver &w = receiver(5);
    rpsloc &dialog = search<rpsloc>("SITE");
    ASSERT_EQ(keys(dialog), QStringList{"12-5-0-3-14-0-0-0"});
    exec("rps.mdb", "DELETE FROM RPS");
    pick(dialog, "12-5-0-3-14-0-0-0");
    EXPECT_EQ(w.text("Text18"), "SMITH");
    EXPECT_EQ(w.text("Text7"), "12 OAK LANE");
    EXPECT_EQ(w.text("Text17"), "PO BOX 9");
}

TEST_F(Locators, ContactHandBackKeepsProjectAndNotes) {
    repository(13);
    exec("cont.mdb",
         "INSERT INTO CONBASE (RECNO, CINSCO1, CIADDR1, CIPHONE1, CITYP1, CISSUED, CIPROJ, "
         "CINOTES) VALUES ('P1', 'ACME BUILDERS', '1 MILL RD', '555-1234', 'PLUMBER', 'YES', "
         "'PROJ', 'NOTE')");
    for (int module : {1, 8}) {
        Receiver &w = receiver(module);
        conloc &dialog = search<conloc>("acme");
        ASSERT_EQ(dialog.MatchCount, 1);
        EXPECT_EQ(dialog.listModel->index(0, 1).data().toString(), "ACME BUILDERS");
        pick(dialog, keys(dialog).value(0));
        EXPECT_EQ(w.text("Text18"), "ACME BUILDERS");
        EXPECT_EQ(w.text("Text19"), "1 MILL RD");
        EXPECT_EQ(w.text("Text20"), "555-1234");
        EXPECT_EQ(w.text("Text17"), "YES");
        EXPECT_EQ(w.text(module == 1 ? "Combo5" : "Combo10"), "PLUMBER");
        EXPECT_EQ(w.text("Text16"), "old");
        EXPECT_EQ(w.text("Text15"), "old");
        ui::Forms::unload(&w);
        QCoreApplication::processEvents();
    }
}

} // namespace
