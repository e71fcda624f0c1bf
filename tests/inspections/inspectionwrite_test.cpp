// The required-field check and the columns one screen writes, without the window.
#include "inspectionsfixture.h"

#include "inspections/inspectioncodes.h"
#include "inspections/inspectionscreen.h"
#include "platform/db/recordset.h"

using namespace inspections;
using namespace inspectionstest;

namespace {

// A building inspection with every required field.
InspectionScreen complete() {
    // Tests alter a few fields of this screen, so a finding can be traced to the fields a case
    // touched.
    InspectionScreen s;
    s.permit = QStringLiteral("26-100");
    s.initials = QStringLiteral("JD");
    s.icn = QStringLiteral("120");
    s.location = QStringLiteral("5 OAK RD");
    s.result = QStringLiteral("Passed");
    s.section = QStringLiteral("12");
    s.block = QStringLiteral("3");
    s.lot = QStringLiteral("45");
    s.category = QStringLiteral("BLDG");
    s.type = QStringLiteral("01 Plan Review");
    s.inspected = QDate(2026, 3, 15);
    // Stands for no next inspection; the row test finds it stored in INSPDATE as 1910-01-01.
    s.next = kNoNextInspection;
    s.reported = QDate(2026, 3, 1);
    return s;
}

TEST(InspectionCheck, Findings) {
    const struct {
        const char *name;
        std::function<void(InspectionScreen &)> change;
        QStringList lines;
        // Separate from the lines: a screen can have findings and still be accepted, as the
        // complainant case shows.
        bool refused;
    } cases[] = {
        {"complete", [](InspectionScreen &) {}, {}, false},
        {"no permit, no initials",
         [](InspectionScreen &s) {
             s.permit.clear();
             // Spaces alone count as empty.
             s.initials = QStringLiteral("  ");
         },
         {"--Permit", "--Inspector"},
         true},
        {"parcel once",
         [](InspectionScreen &s) {
             // Block and lot are both missing, but the parcel is reported as a whole, so one
             // --S-B-L line appears.
             s.block.clear();
             s.lot.clear();
         },
         {"--S-B-L"},
         true},
        {"sublots not required", [](InspectionScreen &s) { s.sublot1.clear(); }, {}, false},
        {"category after the others",
         [](InspectionScreen &s) {
             // A list left at kSelect counts as missing. The category line comes last, after the
             // result.
             s.icn.clear();
             s.result = kSelect;
             s.category = kSelect;
         },
         {"--ICN #", "--Inspection result", "--Inspection Category"},
         true},
        {"complainant waives the inspection's findings",
         [](InspectionScreen &s) {
             s.permit.clear();
             s.location.clear();
             // A phone number alone is enough to mark a complainant. The missing permit and
             // location are still listed, but refused turns false.
             s.complainantPhone = QStringLiteral("555");
         },
         {"--Permit", "--Location"},
         false},
        {"a complaint is checked for its own fields",
         [](InspectionScreen &s) {
             s.permit.clear();
             // With this category the empty permit is no longer a finding, while the nature and
             // the property location become required. The location from complete() does not fill
             // the property location, and the complainant waives nothing here: refused stays true.
             s.category = QStringLiteral("COMPLAINT");
             s.type = kSelect;
             s.complainant = QStringLiteral("ANN");
         },
         {"--Inspection type", "--Nature of Complaint", "--Property Location"},
         true},
    };
    for (const auto &c : cases) {
        // Starts from the complete screen again, so changes do not add up across cases.
        InspectionScreen s = complete();
        c.change(s);
        const Findings f = missingFields(s);
        EXPECT_EQ(f.lines, c.lines) << c.name;
        EXPECT_EQ(f.refused, c.refused) << c.name;
    }
}

TEST(InspectionCheck, ResolvedMarkerHeldOnce) {
    EXPECT_EQ(storedNature(QStringLiteral("Dog barking"), QString()), "Dog barking");
    // The marker is appended directly to the text, with no space before the stars.
    const QString once = storedNature(QStringLiteral("Dog barking"), QStringLiteral("04/02/2026"));
    EXPECT_EQ(once, "Dog barking*** RESOLVED 04/02/2026 **");
    // Stored text comes back already marked. An old marker is taken off before a new one is added,
    // so saving again does not double it, and an empty date just removes it.
    EXPECT_EQ(storedNature(once, QStringLiteral("04/02/2026")), once);
    EXPECT_EQ(storedNature(once, QString()), "Dog barking");
    // A text that only ends in stars keeps them.
    EXPECT_EQ(storedNature(QStringLiteral("Loud **"), QString()), "Loud **");
}

TEST(InspectionCheck, NextInspectionShown) {
    // Null, 0 and 30 January 1900 all mean that no next inspection is set; 31 January 1900 is the
    // first of the tested dates shown as it is.
    const struct {
        QVariant stored;
        QDate shown;
    } cases[] = {
        {QVariant(), kNoNextInspection},
        {QVariant(0), kNoNextInspection},
        {QVariant(QDateTime(QDate(1900, 1, 30), QTime())), kNoNextInspection},
        {QVariant(QDateTime(QDate(1900, 1, 31), QTime())), QDate(1900, 1, 31)},
        {QVariant(QDateTime(QDate(2026, 6, 1), QTime())), QDate(2026, 6, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextInspectionShown(c.stored), c.shown) << c.stored.toString().toStdString();
}

class InspectionRow : public InspectionsTest {
protected:
    // Writes the screen as a new row and reads the stored row back.
    void write(const InspectionScreen &s, const QString &user = QStringLiteral("clerk")) {
        // The order matters: AddNew starts the row, writeInspectionRow fills its columns, and
        // Update stores it. Before Update a read through scalar would not find it.
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from INSPDTL"), gConnStr[Module::Inspections]);
        rs.AddNew();
        // The time is passed in and fixed, so TSTAMP can be compared exactly.
        written = writeInspectionRow(rs, s, user, QDateTime(QDate(2026, 3, 16), QTime(9, 30)));
        rs.Update();
    }
    // What writeInspectionRow returned for the last write: the values it settled on, which can
    // differ from the screen's fields.
    WrittenInspection written;
};

TEST_F(InspectionRow, ColumnsOfABuildingInspection) {
    InspectionScreen s = complete();
    // The leading digits are used, so the row is stored, and looked up below, as RECNO 12.
    s.icn = QStringLiteral("12abc");
    // Split at the point into SEC 12 and SUD 3, the same split the search makes.
    s.section = QStringLiteral("12.3");
    // BLDGPRM becomes 7, the number before the hyphen. BLDGPERMYY becomes 26, so it is not taken
    // from this permit's 07.
    s.permit = QStringLiteral("07-123");
    // BYUSER keeps the first 18 of these 25 characters.
    write(s, QStringLiteral("a-user-name-of-25-letters"));
    const struct {
        const char *column;
        QVariant value;
    } expected[] = {
        {"PERMIT", "07-123"},
        {"BLDGPRM", 7},
        {"BLDGPERMYY", 26},
        {"INSPMONT", 3},
        {"INSPYEAR", 26},
        {"INSPCATEG", "B"},
        {"INSPTYPE", "01"},
        {"INSPRESULT", "P"},
        {"SEC", "12"},
        {"SUD", "3"},
        {"BLK", "3"},
        {"LOT", "45"},
        {"DATEINSP", "2026-03-15"},
        {"INSPDATE", "1910-01-01"},
        {"NRECNO", "2026-03-01"},
        {"BYUSER", "a-user-name-of-25-"},
        {"TSTAMP", "2026-03-16 09:30:00"},
        {"OWNADDR1", "5 OAK RD"},
    };
    // Both sides are compared as text, so a number matches whichever numeric type the database
    // returns.
    for (const auto &e : expected)
        EXPECT_EQ(inspection(12, e.column).toString(), e.value.toString()) << e.column;
}

TEST_F(InspectionRow, ComplaintTakesTheComplaintTabsOwnerLocationAndPermit) {
    InspectionScreen s = complete();
    s.permit.clear();
    // Used because the permit itself is empty; it ends up in PERMIT.
    s.permitCopy = QStringLiteral("26-100");
    // The kNoOwner mark gives way to possibleOwner, just as kPermitNotFound below gives way to
    // propertyLocation.
    s.owner = kNoOwner;
    s.possibleOwner = QStringLiteral("DOE");
    s.location = kPermitNotFound;
    s.propertyLocation = QStringLiteral("7 ELM");
    // Lists without a choice are stored as Null, not as their placeholder text.
    s.category = kSelect;
    s.type = QStringLiteral("<select>");
    s.result = kSelect;
    s.section = QStringLiteral("12");
    s.nature = QStringLiteral("Junk");
    // Read month first, so DATEINSP becomes 2026-04-02 and INSPMONT 4, replacing the 15 March that
    // complete() set as the inspection date.
    s.resolved = QStringLiteral("04/02/2026");
    write(s);
    EXPECT_EQ(inspection(120, "OWNNAME1").toString(), "DOE");
    EXPECT_EQ(inspection(120, "OWNADDR1").toString(), "7 ELM");
    EXPECT_EQ(inspection(120, "PERMIT").toString(), "26-100");
    EXPECT_TRUE(inspection(120, "INSPCATEG").isNull());
    EXPECT_TRUE(inspection(120, "INSPTYPE").isNull());
    EXPECT_TRUE(inspection(120, "INSPRESULT").isNull());
    EXPECT_EQ(inspection(120, "SUD").toString(), "");
    // The resolved date rules the inspection date columns.
    EXPECT_EQ(inspection(120, "DATEINSP").toString(), "2026-04-02");
    EXPECT_EQ(inspection(120, "INSPMONT").toInt(), 4);
    EXPECT_EQ(inspection(120, "NATURE").toString(), "Junk*** RESOLVED 04/02/2026 **");
    EXPECT_TRUE(written.resolved);
    // Reports the owner actually stored, not the mark the screen held.
    EXPECT_EQ(written.owner, "DOE");
}

TEST_F(InspectionRow, NoPermitLeavesThePermitColumnsUnwritten) {
    InspectionScreen s = complete();
    s.permit.clear();
    write(s);
    // Null rather than empty text or 0: without a permit these three columns are skipped, while
    // the rest of the row is stored as usual.
    EXPECT_TRUE(inspection(120, "PERMIT").isNull());
    EXPECT_TRUE(inspection(120, "BLDGPRM").isNull());
    EXPECT_TRUE(inspection(120, "BLDGPERMYY").isNull());
    EXPECT_EQ(written.permit, "");
}

} // namespace
