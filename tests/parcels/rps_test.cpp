// The tax-roll table's members: lookups into the working boxes, the cuts, upper case and "?"
// defaults of both writes, a refused add, and a rewrite that goes to its own key's row.
#include "data/datafixture.h"
#include "parcels/rps.h"
#include "platform/db/templates.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

namespace {

// Writes and looks up tax-roll rows through the form and then checks the database file with
// separate queries. RPSSBLAdd and RPSSBLUpdate2 change the row they are given to what was stored,
// and report through gCancelled: false when written, true when refused. RPSSBLExists fills the
// numbered boxes on a hit and leaves them alone on a miss.
class RpsTable : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        makeDb("rps.mdb", datatest::schemaFile("rps.sql"));
    }
    rps &form() { return ui::Forms::get<rps>(); }
    // Asks the file and not the form, so it sees what was really written. Only the column name is
    // pasted into the statement; the key is bound, so quotes in it do no harm.
    QVariant column(const QString &key, const char *name) {
        return scalar("rps.mdb", QStringLiteral("SELECT %1 FROM RPS WHERE RSBLF = ?").arg(name),
                      {key});
    }
    // Mind the order of the fields: contact comes before owner, and mailing after the two
    // coordinates.
    static RPSRow row(const QString &key, const QString &owner = "OWNER") {
        return {key,        "CONTACT", owner,  "1 MAIN ST", "612345", "1234567",
                "PO BOX 1", "MAP",     "1000", "NOTES",     "F"};
    }
};

TEST_F(RpsTable, AddCutsUpperCasesAndDefaults) {
    const QString longKey = QString(45, 'k');
    struct Case {
        const char *name;
        RPSRow given;
        RPSRow stored;
    };
    // Only the key turns to upper case. The cuts are 40 for the key, 30 for contact and owner, 80
    // for location and mailing, 20 for coordinates, map and price, and 10 for the flag; notes of
    // 300 stay whole. "?" replaces only text that is really empty, so a single blank is kept.
    const Case cases[] = {
        {"cut and upper case",
         {longKey, QString(35, 'c'), QString(35, 'o'), QString(90, 'l'), QString(25, 'e'),
          QString(25, 'n'), QString(90, 'm'), QString(25, 'p'), QString(25, 'r'), QString(300, 't'),
          QString(12, 'f')},
         {QString(40, 'K'), QString(30, 'c'), QString(30, 'o'), QString(80, 'l'), QString(20, 'e'),
          QString(20, 'n'), QString(80, 'm'), QString(20, 'p'), QString(20, 'r'), QString(300, 't'),
          QString(10, 'f')}},
        {"empty owner, contact, location become ?",
         {"12-5-0-3-14-0-0-0", "", "", "", "", "", "", "", "", "", ""},
         {"12-5-0-3-14-0-0-0", "?", "?", "?", "", "", "", "", "", "", ""}},
        {"blanks stay blanks",
         {"1-0-0-1-1-0-0-0", " ", "  ", "   ", "", "", "", "", "", "", ""},
         {"1-0-0-1-1-0-0-0", " ", "  ", "   ", "", "", "", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        // A copy, because the add writes the stored values back into its argument.
        RPSRow r = c.given;
        form().RPSSBLAdd(r);
        EXPECT_FALSE(gCancelled) << c.name;
        const RPSRow &s = c.stored;
        // The caller's values come back as stored.
        EXPECT_EQ(r.key, s.key) << c.name;
        EXPECT_EQ(r.owner, s.owner) << c.name;
        EXPECT_EQ(r.contact, s.contact) << c.name;
        EXPECT_EQ(r.location, s.location) << c.name;
        const std::pair<const char *, QString> columns[] = {
            {"RASSOC", s.owner},   {"RCONTACT", s.contact}, {"RLOCN1", s.location},
            {"RADDR1", s.mailing}, {"RCOORD1", s.east},     {"RCOORD2", s.north},
            {"RMAP", s.map},       {"RPRICE", s.price},     {"RNOTES", s.notes},
            {"FLAG", s.flag}};
        for (const auto &[name, value] : columns)
            EXPECT_EQ(column(s.key, name).toString(), value) << c.name << " " << name;
        EXPECT_TRUE(column(s.key, "TSTAMP").isValid()) << c.name;
    }
    // The add works out the display key itself: 12-5-0-3-14-0-0-0 gives 12.5-3-14.
    EXPECT_EQ(column("12-5-0-3-14-0-0-0", "RSSBL").toString(), "12.5-3-14");
}

TEST_F(RpsTable, LookupsFillTheWorkingBoxes) {
    rps &r = form();
    QString missing = "9-9-9";
    r.box(3)->setText("kept");
    EXPECT_FALSE(r.RPSSBLExists(missing)); // empty table
    EXPECT_EQ(r.box(3)->text(), "kept");
    RPSRow first = row("12-5-0-3-14-0-0-0");
    r.RPSSBLAdd(first);
    // Added behind the form's back, which is why the form is reloaded below. The doubled quote
    // stands for one, so the key is O'NEIL-1.
    exec("rps.mdb", "INSERT INTO RPS (RSBLF, RASSOC, RLOCN1) VALUES ('O''NEIL-1', NULL, 'X')");
    ui::Forms::unload<rps>();
    // No event loop runs here, so a deletion left to it by the unload is carried out now, before
    // the form is fetched again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rps &again = form();
    QString key = "12-5-0-3-14-0-0-0";
    key = key.toLower();
    ASSERT_TRUE(again.RPSSBLExists(key));
    EXPECT_EQ(key, "12-5-0-3-14-0-0-0");
    EXPECT_EQ(gCriteria, "RSBLF = '12-5-0-3-14-0-0-0'");
    // The index is the box number; entry 0 only fills the place, as the boxes compared start at 1.
    const char *expected[] = {
        "",       "12-5-0-3-14-0-0-0", "12.5-3-14", "OWNER", "CONTACT", "1 MAIN ST", "PO BOX 1",
        "612345", "1234567",           "MAP",       "1000",  "NOTES"};
    for (int b = 1; b <= 11; ++b)
        EXPECT_EQ(again.box(b)->text(), expected[b]) << b;
    EXPECT_TRUE(again.box(12)->text().isEmpty());
    EXPECT_EQ(again.box(13)->text(), "F");
    // A Null owner gives an empty box; a failed lookup keeps the boxes.
    ASSERT_TRUE(again.RPSSBLExists(QStringLiteral("o'neil-1")));
    EXPECT_EQ(again.box(3)->text(), "");
    EXPECT_FALSE(again.RPSSBLExists(missing));
    // The X is from O'NEIL-1, the last lookup that succeeded.
    EXPECT_EQ(again.box(5)->text(), "X");
    // The record windows call it by name.
    bool found = false;
    // invokeMethod finds the method by its text signature at run time, so a changed name or
    // parameter type would still compile and fail only here.
    ASSERT_TRUE(QMetaObject::invokeMethod(&again, "RPSSBLExists", Q_RETURN_ARG(bool, found),
                                          Q_ARG(QString, "12-5-0-3-14-0-0-0")));
    EXPECT_TRUE(found);
}

TEST_F(RpsTable, DuplicateAddIsRefusedSilently) {
    RPSRow a = row("1-0-0-1-1-0-0-0", "FIRST");
    form().RPSSBLAdd(a);
    RPSRow b = row("1-0-0-1-1-0-0-0", "SECOND");
    form().RPSSBLAdd(b);
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(scalar("rps.mdb", "SELECT COUNT(*) FROM RPS").toInt(), 1);
    EXPECT_EQ(column("1-0-0-1-1-0-0-0", "RASSOC").toString(), "FIRST");
    // The refused add must not stay pending in the recordset; the third add shows that the form
    // can still write and that success sets gCancelled back to false.
    EXPECT_EQ(form().data2.Recordset().EditMode(), db::adEditNone);
    RPSRow c = row("2-0-0-1-1-0-0-0");
    form().RPSSBLAdd(c);
    EXPECT_FALSE(gCancelled);
}

TEST_F(RpsTable, RewriteGoesToItsOwnKeysRow) {
    rps &r = form();
    for (const char *key : {"1-0-0-1-1-0-0-0", "2-0-0-1-1-0-0-0"}) {
        RPSRow add = row(key, QString::fromLatin1(key));
        r.RPSSBLAdd(add);
    }
    QString key = "1-0-0-1-1-0-0-0";
    ASSERT_TRUE(r.RPSSBLExists(key));
    QString other = "2-0-0-1-1-0-0-0";
    ASSERT_TRUE(r.RPSSBLExists(other)); // another lookup moved the current row
    // The empty owner also shows that the rewrite uses the same "?" default as the add.
    RPSRow update = row("1-0-0-1-1-0-0-0", "");
    r.RPSSBLUpdate2(update);
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(update.owner, "?");
    EXPECT_EQ(column("1-0-0-1-1-0-0-0", "RASSOC").toString(), "?");
    // The last lookup stood on this row, so a rewrite that trusted the current row would have
    // spoiled it.
    EXPECT_EQ(column("2-0-0-1-1-0-0-0", "RASSOC").toString(), "2-0-0-1-1-0-0-0");
    // A key no row holds writes nothing.
    RPSRow absent = row("3-0-0-1-1-0-0-0");
    r.RPSSBLUpdate2(absent);
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(scalar("rps.mdb", "SELECT COUNT(*) FROM RPS").toInt(), 2);
}

TEST_F(RpsTable, MissingTaxRollIsMadeFromTheTemplate) {
    // Removed before the form is first fetched, since loading the form is what makes the new file.
    QFile::remove(dbPath("rps.mdb"));
    rps &r = form();
    EXPECT_TRUE(QFile::exists(dbPath("rps.mdb")));
    EXPECT_EQ(r.data2.Recordset().RecordCount(), 0);
    EXPECT_EQ(r.data2.Recordset().Fields().Count(), 13);
}

} // namespace
