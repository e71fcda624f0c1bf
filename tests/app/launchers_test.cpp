/*
 * Opens the record windows from the main menu and checks what each launch leaves in the program's
 * globals, on the screen and in the counter files. The tests share launch, which turns a module
 * value into the matching menu command. One table holds the database, query and window expected of
 * each module; a second holds the number proposed for the next record, given the stored records, a
 * starting number and a counter file. Globals outlive a single launch, so both loops reset them
 * first and set the data path again afterwards.
 */
#include "menufixture.h"

#include "corewindows/launchers.h"
#include "corewindows/taskfrm.h"

#include <QAction>
#include <QDir>
#include <QLabel>

namespace {

// Most modules have a menu action; fire has a picture, whose handler is called directly. Any value
// without a case of its own also ends there.
void launch(MenuFrm &m, int module) {
    switch (module) {
    case Module::Permits:
        m.permits->trigger();
        break;
    case Module::Zoning:
        m.zopermits->trigger();
        break;
    case Module::Inspections:
        m.inspections->trigger();
        break;
    case Module::Certificates:
        m.certs->trigger();
        break;
    case Module::Affidavits:
        m.affidavits->trigger();
        break;
    case Module::Violations:
        m.violations->trigger();
        break;
    default:
        m.Image9_Click();
        break;
    }
}

// What one launch must leave behind.
struct Launch {
    int module;
    const char *window;
    // Index into gFormOpen, which is true while the window is loaded and false again once it is
    // unloaded.
    int slot;
    const char *file;
    const char *recordSource;
    // Whether a lookup key set before the launch is still there afterwards. Only inspections and
    // certificates keep it.
    bool keepsLookupKey;
    // Whether the launch also fills the permit module's entries with the permit database and a
    // query that has PERMIT in brackets. It is false for permits itself, whose own query is
    // written without them.
    bool slot1;
};

const Launch kLaunches[] = {
    {Module::Permits, "APermits", FormSlot::APermits, "db1.mdb",
     "Select * from BLDGPERM order by PERMIT", false, false},
    {Module::Zoning, "ZPermits", FormSlot::ZPermits, "db8.mdb",
     "Select * from ZONEDAT order by BLDGPRM", false, false},
    {Module::Inspections, "BInspections", FormSlot::BInspections, "db2.mdb",
     "Select * from INSPDTL order by [RECNO]", true, true},
    {Module::Certificates, "CCertificates", FormSlot::CCertificates, "db4.mdb",
     "Select * from CERTOCCU order by [CERTOCCN]", true, true},
    {Module::Affidavits, "CAffidavits", FormSlot::CAffidavits, "db3.mdb",
     "Select * from AFFIDAVI order by [AFFIN]", false, true},
    {Module::Violations, "CViolations", FormSlot::CViolations, "db5.mdb",
     "Select * from VIOLDATA order by RECNO", false, false},
    {Module::FireInsDB, "FInspections", FormSlot::FInspections, "fdb.mdb",
     "Select * from FPARCEL order by [FSEQ]", false, false},
};

} // namespace

class LauncherTest : public MenuFixture {};

TEST_F(LauncherTest, EveryLauncherStoresItsModuleOpensItsWindowAndTheMenuReturns) {
    for (const Launch &l : kLaunches) {
        SCOPED_TRACE(l.window);
        MenuFrm &m = menu();
        // The reset comes after the menu is there and clears the data path too, so the path is set
        // again before the launch builds file names from it.
        ResetGlobals();
        gDataPath = data;
        // Any non-empty key will do; it only has to show whether the launch clears it.
        gLookupKey = QStringLiteral("1-2-3-4-5-0-0-0");
        launch(m, l.module);

        const QString path = data + '/' + QString::fromLatin1(l.file);
        EXPECT_EQ(gModule, l.module);
        EXPECT_EQ(gDbFile, path);
        EXPECT_EQ(gConnStr[l.module], "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";");
        // The fire window puts its own record source in when it loads.
        EXPECT_EQ(gRecSource[l.module], QString::fromLatin1(l.recordSource));
        EXPECT_EQ(gLookupKey.isEmpty(), !l.keepsLookupKey);
        // The brackets tell the two queries apart: a launch of permits leaves the query without
        // them, so this is false there as well.
        EXPECT_EQ(gRecSource[Module::Permits].contains("[PERMIT]"), l.slot1);
        if (l.slot1) {
            EXPECT_EQ(gConnStr[Module::Permits],
                      "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + data + "/db1.mdb;");
        }
        QWidget *window = ui::Forms::find(QString::fromLatin1(l.window));
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(gFormOpen[l.slot]);
        EXPECT_FALSE(m.isVisible());
        // The progress window must be gone by the time the launch returns.
        EXPECT_FALSE(ui::Forms::loaded<TaskFrm>());

        // Closing the window has to clear its open flag and bring the menu back, which also leaves
        // the next round a visible menu.
        ui::Forms::unload(window);
        settle();
        EXPECT_FALSE(gFormOpen[l.slot]);
        EXPECT_TRUE(m.isVisible());
    }
}

// Fire numbers are not primed from a counter file, so the list of files must be the same before
// and after. Only names are compared, not contents.
TEST_F(LauncherTest, FireLauncherTouchesNoCounterFile) {
    const QStringList before = QDir(data).entryList(QDir::Files);
    // Set beforehand so that the check can show that the first fire picture turns the second mode
    // off.
    gFireMode2 = true;
    menu().Image9->setEnabled(true);
    menu().Image9_Click();
    EXPECT_FALSE(gFireMode2);
    EXPECT_EQ(QDir(data).entryList(QDir::Files), before);
}

// The same click is made twice. For a read-only user it must open nothing; after that it opens the
// fire window and sets the mode.
TEST_F(LauncherTest, SecondFirePictureOpensTheWindowInItsSecondModeUnlessReadOnly) {
    gIsUserOnly = true;
    menu().Image10_Click();
    EXPECT_FALSE(ui::Forms::isLoaded("FInspections"));
    gIsUserOnly = false;
    menu().Image10_Click();
    EXPECT_TRUE(gFireMode2);
    EXPECT_TRUE(ui::Forms::isLoaded("FInspections"));
}

// The scheduler opens beside the menu, while a record window hides it. When the record window
// closes, the menu has to return even though the scheduler is still open.
TEST_F(LauncherTest, SchedulerNeitherHidesTheMenuNorKeepsItHidden) {
    MenuFrm &m = menu();
    m.Image12_Click();
    EXPECT_TRUE(ui::Forms::find("scheduler")->isVisible());
    EXPECT_TRUE(m.isVisible());
    m.permits_Click();
    EXPECT_FALSE(m.isVisible());
    ui::Forms::unload(QStringLiteral("APermits"));
    settle();
    EXPECT_TRUE(m.isVisible()); // the scheduler stays open
}

// ---- Number priming ------------------------------------------------------------------------

namespace {

struct Priming {
    const char *name;
    int module;
    QList<int> counters; // last-record field of the rows
    // Both -1 and an empty text stand for no starting number in the rows below.
    const char *nb;      // preference (gXxxNB)
    const char *file;    // counter file present before the launch
    const char *content; //   its content (nullptr: no file)
    const char *next;    // proposal
    const char *hi;      // counter value
    const char *written; // that file afterwards ("<none>": not there)
};

// Points at the global that holds the module's proposal, so it shows the value after a launch
// without a separate name for each module. The module must be one numberPriming has an entry for.
QString *nextOf(int m) {
    return numberPriming(m)->next;
}
QString *hiOf(int m) {
    return numberPriming(m)->hi;
}

} // namespace

class PrimingTest : public MenuFixture {
public:
    // Empty tables, no counter files, numbering globals at their start.
    void clear() {
        // Reset first, because it also clears the data path that is needed next.
        ResetGlobals();
        gDataPath = data;
        exec("db1.mdb", "DELETE FROM BLDGPERM");
        exec("db8.mdb", "DELETE FROM ZONEDAT");
        exec("db2.mdb", "DELETE FROM INSPDTL");
        exec("db4.mdb", "DELETE FROM CERTOCCU");
        exec("db3.mdb", "DELETE FROM AFFIDAVI");
        exec("db5.mdb", "DELETE FROM VIOLDATA");
        // Each counter file left by an earlier row would be read by the next launch, so every text
        // file in the folder goes.
        for (const QString &f : QDir(data).entryList({"*.txt"}, QDir::Files))
            QFile::remove(data + '/' + f);
    }
    // Stores one record for each counter, in the given order. Permits, zoning and violations get a
    // text number next to the counter: 150 is stored as permit 24-150 with BLDGPRM 150.
    void insert(int module, const QList<int> &counters) {
        for (int c : counters) {
            const QVariant v = c;
            switch (module) {
            case Module::Permits:
                exec("db1.mdb", "INSERT INTO BLDGPERM (PERMIT, BLDGPRM) VALUES (?, ?)",
                     {QString("24-%1").arg(c), v});
                break;
            case Module::Zoning:
                exec("db8.mdb", "INSERT INTO ZONEDAT (ZNPERMIT, BLDGPRM) VALUES (?, ?)",
                     {QString("Z24-%1").arg(c), v});
                break;
            case Module::Inspections:
                exec("db2.mdb", "INSERT INTO INSPDTL (RECNO) VALUES (?)", {v});
                break;
            case Module::Certificates:
                exec("db4.mdb", "INSERT INTO CERTOCCU (CERTOCCN) VALUES (?)", {v});
                break;
            case Module::Affidavits:
                exec("db3.mdb", "INSERT INTO AFFIDAVI (AFFIN) VALUES (?)", {v});
                break;
            case Module::Violations:
                // The record number is stored as text and the counter as a number. As texts, 99
                // sorts after 100, which is what the violation row with 100 and 99 relies on.
                exec("db5.mdb", "INSERT INTO VIOLDATA (RECNO, INCDNUMB) VALUES (?, ?)",
                     {QString::number(c), v});
                break;
            }
        }
    }
};

TEST_F(PrimingTest, EachModulesRule) {
    // For permits the proposal is the last number plus one or the counter file, whichever is
    // larger: 140 and 150 with a file of 99 give 151, 150 with 175 gives 175. In zoning, 1000 must
    // beat 151, although as text it would sort before it. Inspections read a file of 90 but still
    // propose 42 after 41. Violations ignore the file and write the last number back: 11 and 12
    // give 13, with 12 in the file.
    const Priming rows[] = {
        {"empty permits propose 100 and write it",
         Module::Permits,
         {},
         "-1",
         "phi.txt",
         nullptr,
         "100",
         "100",
         "100"},
        {"a starting number replaces the proposal",
         Module::Permits,
         {150},
         "250",
         "pnb.txt",
         "250",
         "250",
         "250",
         "250"},
        {"  ... and the counter half is left alone",
         Module::Permits,
         {150},
         "250",
         "phi.txt",
         "175",
         "250",
         "250",
         "175"},
        {"a smaller counter file is passed over",
         Module::Permits,
         {140, 150},
         "-1",
         "phi.txt",
         "99",
         "151",
         "99",
         "99"},
        {"a larger counter file wins",
         Module::Permits,
         {150},
         "-1",
         "phi.txt",
         "175",
         "175",
         "175",
         "175"},
        {"zoning compares numbers, not texts",
         Module::Zoning,
         {150},
         "",
         "zphi.txt",
         "99",
         "151",
         "99",
         "99"},
        {"zoning: larger file wins",
         Module::Zoning,
         {150},
         "",
         "zphi.txt",
         "1000",
         "1000",
         "1000",
         "1000"},
        {"inspections only read the file",
         Module::Inspections,
         {40, 41},
         "-1",
         "ihi.txt",
         "90",
         "42",
         "90",
         "90"},
        {"empty inspections write 100",
         Module::Inspections,
         {},
         "-1",
         "ihi.txt",
         "7",
         "100",
         "100",
         "100"},
        {"certificates: counter set first",
         Module::Certificates,
         {7},
         "-1",
         "chi.txt",
         nullptr,
         "8",
         "8",
         "<none>"},
        {"certificates read the file",
         Module::Certificates,
         {7},
         "-1",
         "chi.txt",
         "30",
         "8",
         "30",
         "30"},
        {"affidavits only read the file",
         Module::Affidavits,
         {3},
         "-1",
         "ahi.txt",
         "2",
         "4",
         "2",
         "2"},
        {"empty affidavits with a starting number",
         Module::Affidavits,
         {},
         "20",
         "anb.txt",
         "20",
         "20",
         "20",
         "20"},
        {"violations rewrite the last number",
         Module::Violations,
         {11, 12},
         "-1",
         "vhi.txt",
         "50",
         "13",
         "12",
         "12"},
        {"violations follow the largest counter, not the last number in text order",
         Module::Violations,
         {100, 99},
         "-1",
         "vhi.txt",
         "50",
         "101",
         "100",
         "100"},
        {"empty violations", Module::Violations, {}, "-1", "vhi.txt", "50", "100", "99", "99"},
    };
    for (const Priming &r : rows) {
        SCOPED_TRACE(r.name);
        clear();
        insert(r.module, r.counters);
        // A null content means the file is not there at launch, which is a different case from a
        // small number in it. The file and the starting number are set after clear, which would
        // wipe both.
        if (r.content) setCounter(r.file, QString::fromLatin1(r.content));
        *const_cast<QString *>(numberPriming(r.module)->nb) = QString::fromLatin1(r.nb);
        // The priming happens during the launch, so records, counter file and starting number must
        // all be in place by now.
        launch(menu(), r.module);
        EXPECT_EQ(*nextOf(r.module), r.next);
        EXPECT_EQ(*hiOf(r.module), r.hi);
        // Read from the disk and not from the globals, since a counter can change in memory
        // without being written: certificates with last number 7 and no file hold 8 and leave no
        // file.
        EXPECT_EQ(counter(r.file), r.written);
        // Unloads every window, the menu included, so the next row starts from a new menu and no
        // open window holds on to the tables about to be emptied.
        ui::Forms::unloadAll();
        settle();
    }
}
