// Setting up the fire inspections from the main menu's Admin menu.
#include "corewindows/firesetup.h"
#include "fire/finspections.h"
#include "fire/fireforms.h"
#include "menufixture.h"

#include "platform/ui/twips.h"

#include <QAction>
#include <QTabWidget>

namespace {

class FireSetupTest : public MenuFixture {
protected:
    // The files and the flag are separate state, so both are cleared: gHaveFireDb left true would
    // hide the set-up command even with no file on disk.
    void SetUp() override {
        MenuFixture::SetUp();
        QFile::remove(data + "/fins.mdb");
        QFile::remove(data + "/fdb.mdb");
        gHaveFireDb = false;
    }
    QString fdb() const { return data + "/fdb.mdb"; }
    QString fins() const { return data + "/fins.mdb"; }
    // The parcel table as earlier releases shipped it: FSEQ not numbered, money as numbers.
    void makeEarlierParcelDatabase() {
        // FSEQ is a plain INTEGER, so an insert has to supply its own number, and a DOUBLE fee
        // would give 12.5 back instead of the text 12.50.
        db::createDatabase(fdb(), "CREATE TABLE FPARCEL (FSEQ INTEGER, FSBL VARCHAR(30), "
                                  "FTOTFEE DOUBLE);");
    }
};

TEST_F(FireSetupTest, AnAdministratorSetsUpAndTheFireRowShowsAtOnce) {
    gIsAdmin = true;
    MenuFrm &m = menu();
    EXPECT_TRUE(m.setupfire->isVisible());
    m.setupfire->trigger();
    EXPECT_TRUE(QFile::exists(fins()));
    EXPECT_TRUE(QFile::exists(fdb()));
    EXPECT_TRUE(gHaveFireDb);
    EXPECT_FALSE(m.setupfire->isVisible());
    // Each term is converted on its own before the subtraction, so any rounding falls on the two
    // values separately and not on their difference.
    EXPECT_EQ(m.centralWidget()->height(), twips(MenuFrm::kHeightWithFire) - twips(765));
    // The database numbers a parcel.
    db::Connection c(fdb());
    // Neither insert gives an FSEQ, so the rows must get 1 and 2 and the maximum is 2. The fee
    // read back as 12.50, with its last zero, shows that it is kept as text.
    c.execute("INSERT INTO FPARCEL (FSBL, FTOTFEE) VALUES ('1-2-3', '12.50')");
    c.execute("INSERT INTO FPARCEL (FSBL) VALUES ('1-2-4')");
    EXPECT_EQ(c.scalar("SELECT max(FSEQ) FROM FPARCEL").toInt(), 2);
    EXPECT_EQ(c.scalar("SELECT FTOTFEE FROM FPARCEL WHERE FSEQ = 1").toString(), "12.50");
}

TEST_F(FireSetupTest, TheFireButtonsOpenTheWindowOnTheNewDatabase) {
    registerFireForms();
    gIsAdmin = true;
    MenuFrm &m = menu();
    m.setupfire->trigger();
    ASSERT_TRUE(gHaveFireDb);
    m.Image9_Click();
    settle();
    auto *w = ui::Forms::loaded<FInspections>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "  Fire Inspections");
    EXPECT_EQ(db::Connection::filePathOf(w->datPrimaryRS->ConnectionString()), fdb());
    EXPECT_EQ(w->state(), FInspections::BrowseEmpty);
    EXPECT_FALSE(w->SSTab1->isHidden());
    // Unloaded before the second button is pressed, so that the next loaded call cannot find the
    // window the first button opened.
    ui::Forms::unload(w);
    settle();
    m.Image10_Click();
    settle();
    w = ui::Forms::loaded<FInspections>();
    ASSERT_TRUE(w);
    // Both buttons open the same class; what tells them apart is which tab control is hidden,
    // SSTab1 here and SSTab2 shown.
    EXPECT_TRUE(w->SSTab1->isHidden());
    EXPECT_FALSE(w->SSTab2->isHidden());
    ui::Forms::unloadAll();
}

TEST_F(FireSetupTest, AnyoneButAnAdministratorIsRefused) {
    // A clerk, and an administrator's account with only the "USER" right.
    for (bool userOnly : {false, true}) {
        // The first pass clears both flags and the second sets both, so gIsAdmin alone must not be
        // enough to get past the refusal.
        gIsAdmin = userOnly;
        gIsUserOnly = userOnly;
        SetUpFireInspections();
        EXPECT_FALSE(QFile::exists(fins()));
        EXPECT_FALSE(gHaveFireDb);
    }
}

TEST_F(FireSetupTest, TheCommandIsGoneWhileTheFireDatabaseExists) {
    // Set before menu() is called. SetUp removed the files, so the flag by itself must hide the
    // command.
    gHaveFireDb = true;
    EXPECT_FALSE(menu().setupfire->isVisible());
}

TEST_F(FireSetupTest, AnEmptyParcelDatabaseOfAnEarlierLayoutIsReplaced) {
    makeEarlierParcelDatabase();
    db::Connection held(fdb()); // the data layer may hold it open
    // Proves that the old table really counts as outdated; otherwise the checks after the set-up
    // could pass with nothing replaced.
    ASSERT_FALSE(FireParcelLayoutIsCurrent(fdb()));
    ASSERT_TRUE(SetUpFireDatabases(data));
    EXPECT_TRUE(FireParcelLayoutIsCurrent(fdb()));
    EXPECT_TRUE(QFile::exists(fdb() + ".bak"));
    EXPECT_FALSE(QFile::exists(fdb() + ".new"));
    EXPECT_TRUE(QFile::exists(fins()));
}

TEST_F(FireSetupTest, AParcelDatabaseHoldingParcelsIsKept) {
    makeEarlierParcelDatabase();
    // The single row is the only difference from the test before, and it must be enough to keep
    // the old file despite its layout.
    db::Connection(fdb()).execute("INSERT INTO FPARCEL (FSEQ, FSBL) VALUES (7, '1-2-3')");
    ASSERT_TRUE(SetUpFireDatabases(data));
    EXPECT_EQ(db::Connection(fdb()).scalar("SELECT FSEQ FROM FPARCEL").toInt(), 7);
    EXPECT_FALSE(QFile::exists(fdb() + ".bak"));
}

TEST_F(FireSetupTest, AFolderThatCannotBeWrittenIsTold) {
    // A plain file stands where the folder should be, so nothing can be created beneath it
    // whatever rights the account running the test has.
    const QString blocked = data + "/blocked";
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString error;
    EXPECT_FALSE(SetUpFireDatabases(blocked, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
