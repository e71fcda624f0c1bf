// The parcel repository's row operations, marks and extended rows on both layouts.
#include "datafixture.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/qtprint.h"

namespace {

using datatest::Parcel;

const QString k1 = QStringLiteral("12-1-0-3-45-2-0-0");
const QString k2 = QStringLiteral("12-1-0-3-46-0-0-0");
const QString owner25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");

class Repo : public datatest::DataTest, public ::testing::WithParamInterface<int> {
protected:
    int layout() const { return GetParam(); }
    void open(const QList<Parcel> &parcels) {
        makeModules();
        makeSbl(layout(), parcels);
        ASSERT_EQ(form().data2.Recordset().RecordCount(), parcels.size());
        ASSERT_EQ(gSBLVersion, layout());
    }
    QString current(const char *column) {
        return form().data2.Recordset().Fields(QLatin1String(column)).text();
    }
};

INSTANTIATE_TEST_SUITE_P(Layouts, Repo, ::testing::Values(13, 18),
                         [](const auto &info) { return "Layout" + std::to_string(info.param); });

TEST_P(Repo, ExistsFindsUpperCaseKeyAndFillsParcelGlobals) {
    open({{k1, "SMITH", "1 MAIN ST", "23-5"},
          {k2, "JONES", "2 MAIN ST", "", "", "", -1, -1, -1, "PO BOX 9"}});
    QString key = k2.toLower();
    EXPECT_TRUE(form().SBLExists(key));
    EXPECT_EQ(key, k2);
    EXPECT_EQ(current("SBLF"), k2);
    EXPECT_EQ(gSBLAssoc, "JONES");
    EXPECT_EQ(gSBLLocation, "2 MAIN ST");
    EXPECT_EQ(gSBLPermit, "");
    EXPECT_EQ(gSBLMailing, layout() == 18 ? "PO BOX 9" : "2 MAIN ST");
    EXPECT_EQ(gCriteria, "SBLF = '" + k2 + "'");

    key = k1;
    EXPECT_TRUE(form().SBLExists(key));
    EXPECT_EQ(gSBLPermit, "23-5");
    EXPECT_EQ(gSBLMailing, "1 MAIN ST"); // empty MAILING falls back to the location

    QString missing = "9-9-9";
    EXPECT_FALSE(form().SBLExists(missing));
    EXPECT_EQ(gSBLAssoc, "SMITH");

    gQCRunning = true;
    key = k2;
    EXPECT_FALSE(form().SBLExists(key));
    EXPECT_EQ(gSBLAssoc, "SMITH");
}

TEST_P(Repo, ExistsOnEmptyTable) {
    open({});
    QString key = k1;
    EXPECT_FALSE(form().SBLExists(key));
}

TEST_P(Repo, AddStoresRowWithHistoryAndCleanMarks) {
    open({});
    QString key = k1.toLower();
    if (layout() == 13)
        form().SBLAdd(key, "24-17", owner25, "note", "1 MAIN ST");
    else
        form().SBLAdd18(key, "24-17", owner25, "note", "1 MAIN ST", "CONTACT", "PO BOX 1");
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(key, k1);
    EXPECT_EQ(stored(k1, "PERMIT"), "24-17");
    EXPECT_EQ(stored(k1, "HISTORICAL"), "*24-17");
    EXPECT_EQ(stored(k1, "ASSOC"), layout() == 13 ? owner25.left(20) : owner25);
    EXPECT_EQ(stored(k1, "NOTES"), "note");
    for (const char *mark : {"OTHER", "FAILED", "VIOL"})
        EXPECT_EQ(stored(k1, mark), 0) << mark;
    if (layout() == 18) {
        EXPECT_EQ(stored(k1, "MAILING"), "PO BOX 1");
    }
}

TEST_P(Repo, AddOfStoredKeyIsRefusedAndKeepsTheParcel) {
    open({{k1, "SMITH", "1 MAIN ST", "23-5", "*23-5", "keep me", 1, 2, 1}});
    ui::TestHooks::answerMsgBox(ui::vbOK);
    QString key = k1;
    if (layout() == 13)
        form().SBLAdd(key, "24-17", "NEW", "", "2 MAIN ST");
    else
        form().SBLAdd18(key, "24-17", "NEW", "", "2 MAIN ST", "NEW", "");
    EXPECT_TRUE(gCancelled);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Duplicate SBL");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt,
              "The SBL entered already exists.\nYou cannot add another SBL with the same number.");
    EXPECT_EQ(gAnswer, ui::vbOK);
    EXPECT_EQ(parcelCount(), 1);
    EXPECT_EQ(stored(k1, "NOTES"), "keep me");
    EXPECT_EQ(stored(k1, "FAILED"), 2);
    // Nothing is left pending for a later move to store.
    db::Recordset &rs = form().data2.Recordset();
    rs.MoveFirst();
    EXPECT_EQ(rs.EditMode(), db::adEditNone);
    EXPECT_EQ(parcelCount(), 1);
}

TEST_P(Repo, Update2PutsPermitInFrontOfHistory) {
    open({{k1, "SMITH", "1 MAIN ST", "23-5", "*23-5"}, {k2, "JONES", "2 MAIN ST"}});
    QString key = k1;
    ASSERT_TRUE(form().SBLExists(key));
    form().SBLUpdate2(key, "24-17", owner25, "ignored", "9 ELM ST");
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(stored(k1, "HISTORICAL"), "*24-17*23-5");
    EXPECT_EQ(stored(k1, "PERMIT"), "24-17");
    EXPECT_EQ(stored(k1, "ASSOC"), layout() == 13 ? owner25.left(20) : owner25);
    EXPECT_EQ(stored(k1, "LOCN1"), "9 ELM ST");
    EXPECT_EQ(stored(k1, "NOTES"), QVariant());
    EXPECT_EQ(current("SBLF"), k1);

    form().SBLUpdate2(key, "  ", "SMITH", "", "1 MAIN ST");
    EXPECT_EQ(stored(k1, "HISTORICAL"), "*24-17*23-5");
    EXPECT_EQ(stored(k1, "PERMIT"), "24-17");

    key = k2; // a Null history
    ASSERT_TRUE(form().SBLExists(key));
    form().SBLUpdate2(key, "24-17", "JONES", "", "2 MAIN ST");
    EXPECT_EQ(stored(k2, "HISTORICAL"), "*24-17");
}

TEST_P(Repo, MarkReadersAndNotes) {
    struct Case {
        const char *name;
        int other, failed, viol;
        bool hasOther, hasFailed, hasComplaint, hasViol;
        bool copiesNote; // each reader of a mark that is not Null copies the note
    };
    const Case cases[] = {
        {"all null", -1, -1, -1, false, false, false, false, false},
        {"all zero", 0, 0, 0, false, false, false, false, true},
        {"failed inspection", 0, 1, 0, false, true, false, false, true},
        {"complaint", 0, 2, 0, false, false, true, false, true},
        {"other and violation", 1, 0, 1, true, false, false, true, true},
    };
    QList<Parcel> parcels;
    for (const Case &c : cases)
        parcels.append({QString(c.name).toUpper(), "SMITH", "", "", "", "the note", c.other,
                        c.failed, c.viol});
    open(parcels);
    mdb &m = form();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString key = c.name;
        ASSERT_TRUE(m.SBLExists(key));
        const QString expectNote = c.copiesNote ? "the note" : "before";
        gPassText = "before";
        EXPECT_EQ(m.SBLHasOther(key), c.hasOther);
        EXPECT_EQ(gPassText, expectNote);
        gPassText = "before";
        EXPECT_EQ(m.SBLHasFailed(key), c.hasFailed);
        EXPECT_EQ(gPassText, expectNote);
        gPassText = "before";
        EXPECT_EQ(m.SBLHasComplaint(key), c.hasComplaint);
        EXPECT_EQ(m.SBLHasViol(key), c.hasViol);
        EXPECT_EQ(gPassText, expectNote);
        EXPECT_TRUE(m.SBLHasNotes(key));
        EXPECT_EQ(gPassText, "the note");
    }
}

TEST_P(Repo, SettersClearersAndCursor) {
    open({{k1, "SMITH", "", "", "", "old note", 0, 2, 0}, {k2, "JONES"}});
    mdb &m = form();
    QString key = k1;
    ASSERT_TRUE(m.SBLExists(key));

    gPassText = "failed it";
    m.SBLSetFailed(key); // replaces the complaint
    EXPECT_EQ(stored(k1, "FAILED"), 1);
    EXPECT_EQ(stored(k1, "NOTES"), "failed it");
    EXPECT_EQ(current("SBLF"), k1); // still on the first row

    gPassText = "";
    m.SBLSetOther(key); // an empty hand-over empties the note
    m.SBLSetViol(key);
    EXPECT_EQ(stored(k1, "OTHER"), 1);
    EXPECT_EQ(stored(k1, "VIOL"), 1);
    EXPECT_EQ(stored(k1, "NOTES").toString(), "");

    gPassText = "kept";
    m.SBLSetComplaint(key);
    m.SBLClearFailed(key);
    m.SBLClearViol(key);
    m.SBLClearOther(key);
    EXPECT_EQ(stored(k1, "FAILED"), 0);
    EXPECT_EQ(stored(k1, "VIOL"), 0);
    EXPECT_EQ(stored(k1, "OTHER"), 0);
    EXPECT_EQ(stored(k1, "NOTES"), "kept");

    key = k2; // the last row
    ASSERT_TRUE(m.SBLExists(key));
    gPassText = "x";
    m.SBLSetOther(key);
    m.SBLClearFlag(key);
    EXPECT_EQ(current("SBLF"), k2);
    EXPECT_EQ(stored(k2, "OTHER"), 0);
    EXPECT_EQ(stored(k2, "NOTES").toString(), "");

    m.SBLHistoryUpdate("*1*2");
    EXPECT_EQ(stored(k2, "HISTORICAL"), "*1*2");
    EXPECT_EQ(current("SBLF"), k2);
    // The key argument is not used: the current row is written.
    m.SBLSetViol(k1);
    EXPECT_EQ(stored(k2, "VIOL"), 1);
    EXPECT_EQ(stored(k1, "VIOL"), 0);
}

TEST_P(Repo, UpdateOwnerAndNote) {
    open({{k1, "SMITH", "", "", "", "old"}});
    QString key = k1;
    ASSERT_TRUE(form().SBLExists(key));
    const QString owner;
    form().SBLUpdate(key, owner, "new note");
    EXPECT_EQ(stored(k1, "ASSOC"), "UNK");
    EXPECT_EQ(stored(k1, "NOTES"), "new note");
    form().SBLUpdate(key, owner25, "new note");
    EXPECT_EQ(stored(k1, "ASSOC"), layout() == 13 ? owner25.left(20) : owner25);
}

TEST_P(Repo, ExtendedRows) {
    open({{k1, "SMITH", "1 MAIN ST", "23-5", "*23-5", "note", 1, 2, 1}});
    exec("sbl.mdb", "UPDATE SBL SET CITY = 'TOWN', STATE = 'NY', ZIP = '12345'");
    mdb &m = form();

    SBLExtendedRow add{k2.toLower(), "",  owner25, "",  "1234.5 ft",    "north",
                       "",           "a", "b",     "c", "0123456789ABC"};
    m.SBLAddExtended(add);
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(add.key, k2);
    EXPECT_EQ(add.owner, layout() == 13 ? owner25.left(20) : owner25);
    EXPECT_EQ(add.contact, "?");
    EXPECT_EQ(add.location, "?");
    EXPECT_EQ(add.extra11, "0123456789");
    EXPECT_EQ(stored(k2, "ASSOC"), add.owner);
    EXPECT_EQ(stored(k2, "LOCN1"), "?");
    if (layout() == 18) {
        EXPECT_EQ(stored(k2, "CONTACT"), "?");
        EXPECT_EQ(stored(k2, "MAILING").toString(), ""); // empty stays empty
        EXPECT_EQ(stored(k2, "EASTCOORD"), 1234.5);
        EXPECT_EQ(stored(k2, "NORTHCOORD"), 0.0);
    }

    SBLExtendedRow again{k1, "C", "O", "L", "1", "2", "M", "", "", "", ""};
    m.SBLAddExtended(again); // the table refuses a second row with the key
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(parcelCount(), 2);
    EXPECT_EQ(stored(k1, "ASSOC"), "SMITH");

    QString key = k1;
    ASSERT_TRUE(m.SBLExists(key));
    SBLExtendedRow update{
        k1, "NEW CONTACT", "NEW OWNER", "5 OAK ST", "10", "-20.25 m", "PO BOX 5", "", "", "", ""};
    m.SBLUpdateExtended(update);
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(stored(k1, "ASSOC"), "NEW OWNER");
    EXPECT_EQ(stored(k1, "LOCN1"), "5 OAK ST");
    // Nothing else of the row changes.
    EXPECT_EQ(stored(k1, "PERMIT"), "23-5");
    EXPECT_EQ(stored(k1, "HISTORICAL"), "*23-5");
    EXPECT_EQ(stored(k1, "NOTES"), "note");
    EXPECT_EQ(stored(k1, "FAILED"), 2);
    EXPECT_EQ(stored(k1, "ZIP"), "12345");
    if (layout() == 18) {
        EXPECT_EQ(stored(k1, "CONTACT"), "NEW CONTACT");
        EXPECT_EQ(stored(k1, "MAILING"), "PO BOX 5");
        EXPECT_EQ(stored(k1, "NORTHCOORD"), -20.25);
        EXPECT_EQ(stored(k1, "GISLINK"), QVariant());
    }
    EXPECT_EQ(current("SBLF"), k1);
}

} // namespace
