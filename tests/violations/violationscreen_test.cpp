// The two column lists, and what the screen becomes in an incident or an action row and back.
#include "violationsfixture.h"

#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "violations/violationscreen.h"
#include "violations/violationtables.h"

#include <functional>

using namespace violations;
using namespace violationstest;

namespace {

// The catalogue arrays are read from 1 and the column lists from 0. RECNO is gFieldName[1] and
// PERMIT, the last of 71, is gFieldName[71], while the last of the 23 action columns is
// actionColumns()[22]. A column added, dropped or moved in the middle shifts the later positions
// and shows up here.
TEST(ViolationTables, CatalogueAndActionListKeepTheirOrder) {
    // The sizes are asserted before anything is indexed, because actionColumns()[22] would read
    // past the end of a shorter list.
    ASSERT_EQ(incidentColumns().size(), 71u);
    ASSERT_EQ(actionColumns().size(), 23u);
    LoadViolationFieldCatalogue();
    EXPECT_EQ(gFieldCount, 71);
    EXPECT_EQ(gFieldName[1], "RECNO");
    EXPECT_EQ(gFieldBox[12], kTypeDate); // VIOLDATE holds its type code
    EXPECT_EQ(gFieldName[71], "PERMIT");
    EXPECT_EQ(gFieldWidth[69], -1);
    EXPECT_STREQ(actionColumns()[12].name, "RESDATE");
    EXPECT_STREQ(actionColumns()[22].name, "TSTAMP");
}

class ScreenToRow : public ViolationsTest {
protected:
    // A screen that stores without error, so a case needs to change only the field it is about.
    // Its number 24-117 splits into INCDYEAR 24 and INCDNUMB 117, and its section has no dot,
    // which leaves SUD empty.
    static IncidentScreen base() {
        IncidentScreen s;
        s.number = QStringLiteral("24-117");
        s.section = QStringLiteral("12");
        s.block = QStringLiteral("3");
        s.lot = QStringLiteral("45");
        s.parcelDisplay = QStringLiteral("12-3-45");
        s.location = QStringLiteral("5 OAK RD");
        s.status = QStringLiteral("Pending");
        s.violationDate = QDate(2024, 3, 5);
        s.resolveBy = QDate(2024, 4, 1);
        // Set to the "no date" value on purpose: the case that expects FUYEAR to stay empty runs
        // on this screen unchanged.
        s.dateResolved = kNoDate;
        return s;
    }
    // Writes the screen into a new row; the stored row's columns, or the error of the store.
    std::optional<int> store(const IncidentScreen &s) {
        // Returns nothing when the row was stored and the error number when it was not, so
        // has_value() means failure to the callers.
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from VIOLDATA"), gConnStr[Module::Violations]);
        // Both the filling of the fields and Update sit inside the try, so a refused value is
        // caught whether it is reported on assignment or on storing.
        try {
            rs.AddNew();
            // Today's date is passed in, not read from the clock, so the case without a violation
            // date can expect the fixed 2026-06-01.
            writeIncidentRow(rs, s, QDate(2026, 6, 1));
            rs.Update();
        } catch (const db::Error &e) {
            // Drops the half-filled new row, which is what keeps the table empty after a refused
            // value.
            rs.CancelUpdate();
            return e.number();
        }
        return std::nullopt;
    }
};

// Each case takes the base screen, applies one change, stores it and reads a single column back
// from the table.
TEST_F(ScreenToRow, OneTableOfEncodings) {
    struct Case {
        const char *name;
        // Left empty when the base screen is to be stored as it is.
        std::function<void(IncidentScreen &)> change;
        const char *column;
        // An invalid QVariant means the column must be NULL. Other values are compared as text, so
        // 24.0 and a stored 24 both read "24".
        QVariant expected;
    };
    const QString longName(70, QLatin1Char('N'));
    // Without a dash the number is still cut by position: the third character is skipped, so
    // "24117" gives 17 and not 117. A ticket goes to two columns: "A-7" is kept whole in SPARE3
    // but leaves TICKNUMB NULL, while "4411" also gives the number 4411. A court date of 7/9/2026
    // is read month first and also stored as year "26" and month "07".
    const Case cases[] = {
        {"year part", {}, "INCDYEAR", 24.0},
        {"counter part", {}, "INCDNUMB", 117.0},
        {"number without a dash keeps the fixed positions",
         [](IncidentScreen &s) { s.number = QStringLiteral("24117"); }, "INCDNUMB", 17.0},
        {"section before the dot", [](IncidentScreen &s) { s.section = "12.3"; }, "SEC", 12.0},
        {"sub-section after it", [](IncidentScreen &s) { s.section = "12.3"; }, "SUD", 3.0},
        {"no sub-section", {}, "SUD", QVariant()},
        {"empty location names the parcel", [](IncidentScreen &s) { s.location = " "; }, "LOCN",
         "S-B-L 12-3-45"},
        {"violation date whole", {}, "VIOLDATE", "2024-03-05"},
        {"its month", {}, "MONT", 3.0},
        {"its day", {}, "DATE", 5.0},
        {"its two-digit year", {}, "YEAR", 24.0},
        {"a date after 2027 keeps its century",
         [](IncidentScreen &s) { s.violationDate = QDate(2031, 1, 2); }, "VIOLDATE", "2031-01-02"},
        {"no date is today", [](IncidentScreen &s) { s.violationDate = QDate(); }, "VIOLDATE",
         "2026-06-01"},
        {"resolved box closes", [](IncidentScreen &s) { s.resolved = true; }, "ACTION", "C"},
        {"status letter", [](IncidentScreen &s) { s.status = "Open"; }, "ACTION", "O"},
        {"stop work ticked", [](IncidentScreen &s) { s.stopWork = true; }, "ASUD", "1"},
        {"time shown as --:-- writes nothing", [](IncidentScreen &s) { s.timeObserved = kNoTime; },
         "OFFTIMEHR", QVariant()},
        {"a typed time", [](IncidentScreen &s) { s.timeObserved = " 9:15 "; }, "OFFTIMEHR", "9:15"},
        {"text longer than its column is cut", [&](IncidentScreen &s) { s.owner = longName; },
         "NAME1", QString(60, QLatin1Char('N'))},
        {"ticket text", [](IncidentScreen &s) { s.ticket = "A-7"; }, "SPARE3", "A-7"},
        {"ticket without leading digits stores no number",
         [](IncidentScreen &s) { s.ticket = "A-7"; }, "TICKNUMB", QVariant()},
        {"ticket number", [](IncidentScreen &s) { s.ticket = "4411"; }, "TICKNUMB", 4411.0},
        {"court date", [](IncidentScreen &s) { s.courtDate = "7/9/2026"; }, "COURTDT",
         "2026-07-09"},
        {"court year", [](IncidentScreen &s) { s.courtDate = "7/9/2026"; }, "SPARE1", "26"},
        {"court month", [](IncidentScreen &s) { s.courtDate = "7/9/2026"; }, "SPARE2", "07"},
        {"no resolution date leaves its parts empty", {}, "FUYEAR", QVariant()},
        {"resolution date parts", [](IncidentScreen &s) { s.dateResolved = QDate(2024, 5, 6); },
         "FUMONT", 5.0},
        {"user name cut to 18", [](IncidentScreen &) { gUserName = QString(20, 'u'); }, "BYUSER",
         QString(18, 'u')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IncidentScreen s = base();
        // Calling an empty std::function throws, hence the test before the call.
        if (c.change) c.change(s);
        ASSERT_FALSE(store(s).has_value());
        // Looked up by the number after the change, since one case replaces 24-117 with 24117.
        const QVariant stored = incident(s.number, c.column);
        // NULL needs its own check: as text it would be equal to an empty string.
        if (c.expected.isValid())
            EXPECT_EQ(stored.toString(), c.expected.toString());
        else
            EXPECT_TRUE(stored.isNull()) << stored.toString().toStdString();
        // The last case replaces this global, which would otherwise carry over into whatever is
        // stored next.
        gUserName = QStringLiteral("clerk");
        // Nearly all cases store the number 24-117, so an old row left here could be the one the
        // next lookup finds.
        db::Connection(dbPath("db5.mdb")).execute(QStringLiteral("DELETE FROM VIOLDATA"));
    }
}

// LOT takes numbers only, and "12A" is not shortened to 12: the store reports an error and none of
// the other columns are kept either.
TEST_F(ScreenToRow, AValueANumberColumnRefusesFailsTheWholeRow) {
    IncidentScreen s = base();
    s.lot = QStringLiteral("12A");
    EXPECT_TRUE(store(s).has_value());
    EXPECT_EQ(count("db5.mdb", "VIOLDATA"), 0);
}

TEST_F(ScreenToRow, ActionRow) {
    db::Recordset rs;
    rs.Open(QStringLiteral("Select * from ORDINSP"), jetConnStr(dbPath("db6.mdb")));
    // The values follow the member order of ActionScreen. The two kNoDate entries end up
    // differently: DTEINSP falls back to the day passed to writeActionRow, and RESDATE gets
    // 1899-12-31.
    ActionScreen a{"24-117", "2", kNoDate, kNoDate, kNoTime, "PM", "looked", "AB", "SMITH"};
    rs.AddNew();
    writeActionRow(rs, a, QDate(2026, 6, 1));
    rs.Update();
    // No WHERE clause is needed, because the row just stored is the only one in the table.
    auto col = [&](const char *c) {
        return scalar("db6.mdb", QStringLiteral("SELECT %1 FROM ORDINSP").arg(QLatin1String(c)));
    };
    EXPECT_EQ(col("INCDYEAR").toDouble(), 24);
    EXPECT_EQ(col("SEQ").toDouble(), 2);
    EXPECT_EQ(col("DTEINSP").toString(), "2026-06-01"); // no date: today
    EXPECT_EQ(col("RESDATE").toString(), "1899-12-31"); // no resolution
    EXPECT_TRUE(col("RESTIMEHR").isNull());
    EXPECT_EQ(col("NAME").toString(), "SMITH");
}

// These helpers take plain values, so no database folder is set up. A sub-section of "0" counts as
// none, just like an empty one, and a time whose hour is 0, such as "0:15", is shown as no time. A
// missing half of the day becomes AM.
TEST(RowToScreen, ShownValues) {
    EXPECT_EQ(sectionShown("12", "3"), "12.3");
    EXPECT_EQ(sectionShown("12", "0"), "12");
    EXPECT_EQ(sectionShown("12", ""), "12");
    EXPECT_EQ(timeShown("0:15"), kNoTime);
    EXPECT_EQ(timeShown(""), kNoTime);
    EXPECT_EQ(timeShown("9:15"), "9:15");
    EXPECT_EQ(halfShown("PM"), "PM");
    EXPECT_EQ(halfShown(""), "AM");
    EXPECT_EQ(titleShown("Zoning Code", "12"), "Zoning Code, 12");
    EXPECT_EQ(titleShown("Zoning Code", ""), "Zoning Code");
    EXPECT_EQ(statusShown("A").text, "Pending");
    EXPECT_EQ(statusShown("c").text, "Closed");
    // The status letter is matched in either case. The resolved value is 1 for a closed incident
    // and -1 for a letter that is not known, so callers have to compare it and not use it as a
    // plain truth value.
    EXPECT_EQ(statusShown("c").resolved, 1);
    EXPECT_EQ(statusShown("X").resolved, -1);
    EXPECT_EQ(listDate("3", "5", "2024"), "03/05/2024");
    // There is no month 31, so the text gives an invalid date and is not rolled over into a later
    // one.
    EXPECT_FALSE(courtDateOf("31/31/2024").isValid());
}

} // namespace
