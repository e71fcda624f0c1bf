// The data-access form: its load step, module lookups and the missing-file paths.
#include "corewindows/nodbfound.h"
#include "datafixture.h"
#include "platform/db/error.h"
#include "platform/ui/testhooks.h"
#include "support/qtprint.h"

#include <QLabel>

#include <QLineEdit>
#include <array>
#include <functional>

namespace {

using datatest::Parcel;

class Mdb : public datatest::DataTest {
protected:
    void permits() {
        // 24-1 and 24-3 share section, block and lot, so a search by key finds two rows. 24-2 has
        // a Null owner, zeros for section and block and blanks for the rest, which is what empty
        // key boxes look for. db1.mdb has to be made first.
        for (const QVariantList &row :
             QList<QVariantList>{{"24-1", "SMITH", "12", "1", "3", "45"},
                                 {"24-2", QVariant(), "0", "", "0", ""},
                                 {"24-3", "O'HARA", "12", "1", "3", "45"}})
            exec("db1.mdb",
                 "INSERT INTO BLDGPERM (PERMIT, OWNER, SEC, SUD, BLK, LOT) VALUES (?,?,?,?,?,?)",
                 row);
    }
};

// The permits are added before form() because a load that finds no permit sets gCancelled. The
// form stays hidden; its results are the record sources, connection strings and open controls.
TEST_F(Mdb, LoadStepOpensEveryControl) {
    makeModules();
    makeSbl(18);
    permits();
    mdb &m = form();
    EXPECT_EQ(m.windowTitle(), "mdbhandler");
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(gRecSource[1], "Select * from BLDGPERM order by PERMIT");
    EXPECT_EQ(gRecSource[8], "Select * from ZONEDAT order by BLDGPRM");
    EXPECT_EQ(gRecSource[2], "Select * from INSPDTL");
    EXPECT_EQ(gSBLVersion, 18);
    EXPECT_EQ(gConnStr[1],
              "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + dbPath("db1.mdb") + ";");
    EXPECT_EQ(gDbFile, dbPath("db2.mdb"));
    EXPECT_TRUE(m.data4.hasOpenRecordset());
    EXPECT_EQ(m.datPrimaryRS.Recordset().RecordCount(), 3);
}

// populatePermit checks for its file first: when it is missing, gCancelled is set and gDbFile
// names it, but the record count and connection string of the last good call remain.
TEST_F(Mdb, PopulateWithMissingFileLeavesTheControlAlone) {
    makeModules();
    makeSbl(13);
    permits();
    mdb &m = form();
    m.populatePermit("Select * from BLDGPERM where PERMIT = '24-2'");
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gRecordCount, 1);
    const QString connStr = gConnStr[1];

    // An open connection could go on using the file after its removal, so it is closed first and
    // the next use has to look for the file by name.
    db::closeConnectionsTo(dbPath("db1.mdb"));
    QFile::remove(dbPath("db1.mdb"));
    m.populatePermit("Select * from BLDGPERM");
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(gDbFile, dbPath("db1.mdb"));
    EXPECT_EQ(gRecordCount, 1);
    EXPECT_EQ(gConnStr[1], connStr);
    EXPECT_FALSE(QFile::exists(dbPath("db1.mdb"))); // never created

    // Members without a file check hand the opening error to the caller.
    db::closeConnectionsTo(dbPath("db2.mdb"));
    QFile::remove(dbPath("db2.mdb"));
    // Reaching the line after the call means nothing was thrown. gDbFile is compared after the
    // catch because it names the file even when opening it fails.
    try {
        m.populateInspection("Select * from INSPDTL");
        ADD_FAILURE() << "no error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::errFileNotFound);
    }
    EXPECT_EQ(gDbFile, dbPath("db2.mdb"));

    m.populatePermit("Select * from BLDGPERM"); // still missing
    // This database opens but has no matching row, so the count drops to 0, whereas a missing file
    // leaves the count as it was.
    m.populateZPermit("Select * from ZONEDAT where ZNPERMIT = 'none'");
    EXPECT_EQ(gRecordCount, 0);
    EXPECT_TRUE(gCancelled);

    gFireMode2 = true;
    gCancelled = false;
    // The databases made here have no FPARCEL table, yet with gFireMode2 set the call neither
    // throws nor sets gCancelled. gDbFile reads db8.mdb, the file of the ZONEDAT query before.
    m.populateFDB("Select * from FPARCEL");
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gDbFile, dbPath("db8.mdb"));
}

TEST_F(Mdb, LoadStepFailureLoadsAgainAtTheNextUse) {
    makeModules();
    // No sbl.mdb, and no building permit: the load step stops with gCancelled set.
    mdb &first = form();
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(first.data3.hasOpenRecordset());
    makeSbl(13);
    // A marker: the load step writes the default source over it, which shows that the second
    // form() call loaded again, in the same object.
    gRecSource[1] = "Select * from BLDGPERM where PERMIT = 'x'";
    EXPECT_EQ(&form(), &first);
    EXPECT_EQ(gSBLVersion, 13);
    EXPECT_EQ(gRecSource[1], "Select * from BLDGPERM order by PERMIT");
    EXPECT_TRUE(first.data3.hasOpenRecordset());
    gRecSource[1] = "kept";
    form(); // loaded: no second load step
    EXPECT_EQ(gRecSource[1], "kept");
}

// A damaged module database stops the load step, but later uses neither load the form again
// nor reset the record sources the windows set; a missing file loads it once it is back.
TEST_F(Mdb, DamagedModuleDatabaseDoesNotLoadAgainAtEveryUse) {
    // The damage is done after the file has been removed, so an empty function means a missing
    // file. Only that case is expected to load again once the file is back.
    struct Case {
        const char *name;
        const char *file;
        std::function<void()> damage;
        bool loadsWhenBack;
    };
    const Case cases[] = {
        {"table missing", "db2.mdb",
         [this] { makeDb("db2.mdb", "CREATE TABLE OTHER (X INTEGER);"); }, false},
        {"not a database", "db6.mdb",
         [this] {
             QFile f(dbPath("db6.mdb"));
             // ASSERT_TRUE returns from this lambda only, not from the test, and needs a function
             // that returns void.
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not a database");
         },
         false},
        {"file missing", "db2.mdb", [] {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a form that has not loaded yet, or form() would hand back the one left
        // by the case before.
        ui::Forms::unloadAll();
        db::closeConnectionsTo(dbPath(c.file));
        makeModules();
        makeSbl(13);
        // The file has just been made afresh, so connections to it are closed once more before it
        // is removed.
        db::closeConnectionsTo(dbPath(c.file));
        QFile::remove(dbPath(c.file));
        c.damage();
        mdb &m = form();
        EXPECT_TRUE(gCancelled); // no permit yet
        EXPECT_FALSE(m.data4.hasOpenRecordset());
        // Any further load step would overwrite these three texts, so finding them unchanged after
        // two calls shows that none ran.
        gRecSource[1] = "kept";
        gRecSource[2] = "kept";
        gDbFile = "kept";
        form();
        form();
        EXPECT_EQ(gRecSource[1], "kept");
        EXPECT_EQ(gRecSource[2], "kept");
        EXPECT_EQ(gDbFile, "kept");

        makeModules(); // the file is back, whole
        form();
        // The first source differs from "kept" exactly when a load step ran, and data4 has a
        // recordset only if that load got through.
        EXPECT_EQ(gRecSource[1] != "kept", c.loadsWhenBack);
        EXPECT_EQ(m.data4.hasOpenRecordset(), c.loadsWhenBack);
    }
}

TEST_F(Mdb, MissingDatabaseAsksForItsLocation) {
    makeModules();
    makeSbl(13);
    permits();
    mdb &m = form();
    // The connection string and gDbFile both point to a file that does not exist, so the next
    // search fails to open it and brings up the dialog.
    gConnStr[1] = "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + dbPath("gone.mdb") + ";";
    gDbFile = dbPath("gone.mdb");
    QString shownPath;
    // Queues the reply for the next modal dialog and must run before the call that shows it.
    // picked is captured by value because the reply runs after this lambda has returned, when its
    // parameter is gone; shownPath outlives both.
    auto answer = [&](bool picked) {
        ui::TestHooks::answerModal([&shownPath, picked](QWidget &dialog) {
            shownPath = static_cast<noDbfound &>(dialog).Label2->text();
            // Stands for the user's choice: gCancelled tells the form whether a file was picked.
            // Hiding the dialog then ends it.
            gCancelled = !picked;
            dialog.hide();
        });
    };
    answer(true);
    m.ValidatePermit("24-1");
    EXPECT_EQ(shownPath, dbPath("gone.mdb"));
    EXPECT_TRUE(gCancelled); // not found in a database that did not open
    gRecSource[1] = "kept";
    form(); // a file was picked: the form stays loaded
    EXPECT_EQ(gRecSource[1], "kept");

    answer(false); // the file dialog was cancelled: the form unloads itself
    m.ValidatePermit("24-1");
    // The form has to load again here, which puts the default source back in place of "kept".
    form();
    EXPECT_EQ(gRecSource[1], "Select * from BLDGPERM order by PERMIT");
}

// The search runs over the rows of gRecSource[1] as it stands at the call, not over the whole
// table. gCancelled means not found, and getmdbdata reads the row found, giving an empty text for
// Null.
TEST_F(Mdb, ValidatePermitSearchesTheStoredRecordSource) {
    makeModules();
    makeSbl(13);
    permits();
    mdb &m = form();
    m.ValidatePermit("24-3");
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gCriteria, "PERMIT = '24-3'");
    EXPECT_EQ(m.getmdbdata("OWNER"), "O'HARA");
    m.ValidatePermit("24-2");
    EXPECT_EQ(m.getmdbdata("OWNER"), ""); // Null
    m.ValidatePermit("99-9");
    EXPECT_TRUE(gCancelled);

    // After a search of the permit window only its rows count.
    gRecSource[1] = "Select * from BLDGPERM where PERMIT = '24-1'";
    // 24-3 is in the table but outside the narrowed source, so it counts as not found.
    m.ValidatePermit("24-3");
    EXPECT_TRUE(gCancelled);
    gRecSource[1] = "Select * from BLDGPERM where PERMIT = 'none'";
    m.ValidatePermit("24-1");
    EXPECT_TRUE(gCancelled);
}

TEST_F(Mdb, SBLtoPermitSelectsByKeyBoxes) {
    makeModules();
    makeSbl(13);
    permits();
    mdb &m = form();
    // The first box carries two parts: "12.1" is section 12 and SUD 1. With block 3 and lot 45
    // this matches 24-1 and 24-3, and the form stands on the first.
    m.SBLtoPermit(SBLBoxes{"12.1", "3", "45", "", ""});
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gRecordCount, 2);
    EXPECT_EQ(m.getmdbdata("PERMIT"), "24-1");
    m.SBLtoPermit(SBLBoxes{}); // blank boxes: SEC 0 and BLK 0
    EXPECT_EQ(gRecordCount, 1);
    EXPECT_EQ(m.getmdbdata("PERMIT"), "24-2");
    m.SBLtoPermit(SBLBoxes{"7", "", "", "", ""});
    EXPECT_TRUE(gCancelled);
}

// The lists fill from index 1 and the result is the next free index: C1, C3 and C4 belong to 24-1,
// so three entries give 4. C2 is skipped because it has another permit. The flag comes from the
// type, O giving 1 and F giving 5.
TEST_F(Mdb, PermitToCertCollectsCertificates) {
    makeModules();
    makeSbl(13);
    for (const QVariantList &row : QList<QVariantList>{
             {"C1", "24-1", "O"}, {"C2", "24-9", "C"}, {"C3", "24-1", "X"}, {"C4", "24-1", "F"}})
        exec("db4.mdb", "INSERT INTO CERTOCCU (CERTNO, PERMIT, TYPE) VALUES (?,?,?)", row);
    mdb &m = form();
    EXPECT_EQ(m.permittocert("24-1"), 4);
    EXPECT_EQ(gCertList[1], "C1");
    EXPECT_EQ(gCertFlag[1], 1);
    EXPECT_EQ(gCertList[2], "C3");
    EXPECT_EQ(gCertFlag[2], 0); // unknown type
    EXPECT_EQ(gCertList[3], "C4");
    EXPECT_EQ(gCertFlag[3], 5);

    gCertList[1] = "kept";
    // With no certificate found the list keeps its entries and the result is 4 again, so the
    // number alone does not show that nothing was found.
    EXPECT_EQ(m.permittocert("none"), 4);
    EXPECT_EQ(gCertList[1], "kept");
}

// Eight parts are joined by dashes in the order SEC, SUD, SECA, BLK, LOT, LOD, SUB, SED. A part
// that is Null, blank or not a column of the recordset becomes 0, as SECA does in both tables.
TEST_F(Mdb, CurrentSBLOfARow) {
    makeModules();
    makeSbl(13);
    makeDb("parts.mdb", "CREATE TABLE P (SEC TEXT, SUD TEXT, SECA TEXT, BLK TEXT, LOT TEXT, "
                        "LOD TEXT, SUB TEXT, SED TEXT);"
                        "CREATE TABLE Q (SEC TEXT, SUD TEXT, BLK TEXT, LOT TEXT);");
    exec("parts.mdb", "INSERT INTO P VALUES (' 12', ' 1 ', NULL, '3', '45', '2', '', NULL)");
    exec("parts.mdb", "INSERT INTO Q VALUES ('12a', '', '3', '')");
    db::Recordset rs;
    rs.Open("Select * from P", jetConnStr(dbPath("parts.mdb")));
    // The leading blank of SEC is kept, while SUD ' 1 ' is trimmed to 1.
    EXPECT_EQ(currentSBL(rs), " 12-1-0-3-45-2-0-0");
    // The table has one row, so this moves past the end; the result is then eight zeros, not an
    // error.
    rs.MoveNext(); // no current row
    EXPECT_EQ(currentSBL(rs), "0-0-0-0-0-0-0-0");
    rs.Open("Select * from Q", jetConnStr(dbPath("parts.mdb")));
    // The letter in '12a' comes out in upper case, and the four columns that Q lacks count as 0.
    EXPECT_EQ(currentSBL(rs), "12A-0-0-3-0-0-0-0");
}

} // namespace
