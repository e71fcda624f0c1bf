// The rules of a fire inspection visit: its record sources, the catalogue of FINSP, the empty
// date, the equipment flags, the appointment time, the certificate number and the fee figures.
#include "fire/firevisit.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"
#include "support/tempfolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace fire;

TEST(FireVisit, RecordSourcesQuoteTheKeyAndTheUnit) {
    EXPECT_EQ(allVisitsSource(), "Select * from FINSP order by FISEQ");
    EXPECT_EQ(visitsSource("12-4-1-7-0-0-0-0"),
              "Select * from FINSP where [FISBL] = '12-4-1-7-0-0-0-0' order by FISEQ");
    EXPECT_EQ(visitsSource("O'K", QStringLiteral("2'B")),
              "Select * from FINSP where [FISBL] = 'O''K' and [FIUNIT] = '2''B' order by FISEQ");
    // Passing a unit, even a null one, adds the unit condition and finds visits with an empty
    // unit; leaving the argument out, as above, finds the visits of all units.
    EXPECT_EQ(visitsSource("k", QString()),
              "Select * from FINSP where [FISBL] = 'k' and [FIUNIT] = '' order by FISEQ");
    // The number is padded to two digits, as the column names need.
    EXPECT_EQ(resultsColumn(7), "FIRESULTS07");
    EXPECT_EQ(notesColumn(18), "FINOTES18");
}

TEST(FireVisit, CatalogueHoldsTheSeventyFiveColumnsOfTheTable) {
    kalvotest::TempFolder tmp;
    db::ensureTemplateDatabases(tmp.path());
    LoadFireInspectionFieldCatalogue();
    // The catalogue arrays are global and counted from 1. The assert ends the test here if entries
    // are missing, before the loops below read up to entry 75.
    ASSERT_EQ(gFieldCount, 75);
    struct Case {
        int entry;
        const char *name;
        int box, width;
    } cases[] = {{1, "FISEQ", 0, -1},       {3, "FCERT", 1, 20},       {5, "FINSDATE", 34, 8},
                 {7, "FIDATE", 8, 8},       {8, "SEC", 2, 6},          {13, "SUD", 0, 4},
                 {15, "FOCCADDR1", 25, 80}, {25, "FITYPE", 10, 20},    {33, "FIRESULTS01", 12, -1},
                 {51, "FINOTES01", 12, -1}, {68, "FINOTES18", 12, -1}, {71, "FPDATE", 8, 8},
                 {73, "TSTAMP", 7, 8},      {75, "EXTRA2", 10, 14}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gFieldName[c.entry], c.name);
        EXPECT_EQ(gFieldBox[c.entry], c.box);
        EXPECT_EQ(gFieldWidth[c.entry], c.width);
    }
    // Every entry is a column of the shipped table, in the table's order.
    db::Recordset rs;
    rs.Open("Select * from FINSP", db::Connection::connectionStringFor(tmp.file("fins.mdb")));
    ASSERT_EQ(rs.Fields().Count(), 75);
    // Recordset fields count from 0 and catalogue entries from 1, hence i - 1. A column added to
    // only one side shifts the entries after it and fails here.
    for (int i = 1; i <= 75; ++i)
        EXPECT_EQ(rs.Fields(i - 1).Name(), gFieldName[i]);
}

TEST(FireVisit, TypesComeFromFilistWhenItIsThere) {
    kalvotest::TempFolder tmp;
    // The new folder holds no FIList.txt yet, so these are the 19 built-in types.
    EXPECT_EQ(visitTypes(tmp.path()).size(), 19);
    EXPECT_EQ(visitTypes(tmp.path()).first(), "Annual");
    QFile list(tmp.file("FIList.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The file replaces the built-in types and does not add to them. Empty lines and lines of
    // spaces are skipped, so four lines give two types.
    list.write("Annual\r\n\r\n  \r\nHood System\r\n");
    // Closing writes the buffered text out; visitTypes reads the file by its path just after.
    list.close();
    EXPECT_EQ(visitTypes(tmp.path()), QStringList({"Annual", "Hood System"}));
    EXPECT_EQ(visitStatuses(), QStringList({"Pending", "Scheduled", "ReInspection", "Completed"}));
}

TEST(FireVisit, TheEmptyDateBothWays) {
    // An empty or blank box is stored as 2298-12-31, while text that is no date gives no value at
    // all, so the two can be told apart. A month 13 is refused, not rolled over, and the year 26
    // is read as 2026.
    struct Case {
        const char *box;
        std::optional<QDate> stored;
    } cases[] = {{"", QDate(2298, 12, 31)},           {"   ", QDate(2298, 12, 31)},
                 {"03/05/2026", QDate(2026, 3, 5)},   {"3/5/26", QDate(2026, 3, 5)},
                 {"12/31/2298", QDate(2298, 12, 31)}, {"13/45/2026", std::nullopt},
                 {"next week", std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(visitBoxDate(c.box), c.stored);
    }
    EXPECT_EQ(visitDateShown(QDate(2298, 12, 31)), "");
    EXPECT_EQ(visitDateShown(QStringLiteral("2298-12-31")), "");
    EXPECT_EQ(visitDateShown(QVariant()), "");
    EXPECT_EQ(visitDateShown(QStringLiteral("2026-03-05")), "03/05/2026");
}

// The first three characters are the sprinkler, alarm and Knox box flags and the rest is the
// occupancy: "101250" gives yes, no, yes and "250". A flag is off for '0', a blank or a missing
// character and on for the other characters tried.
TEST(FireVisit, EquipmentFlagsAndOccupancy) {
    struct Case {
        const char *name;
        QVariant stored;
        bool sprinkler, alarm, knox;
        const char *occupancy;
    } cases[] = {
        {"sprinkler and knox, 250", QStringLiteral("101250"), true, false, true, "250"},
        {"one character", QStringLiteral("1"), true, false, false, ""},
        {"alarm only", QStringLiteral("010"), false, true, false, ""},
        {"a letter counts as present", QStringLiteral("0X0"), false, true, false, ""},
        {"a blank counts as absent", QStringLiteral(" 1 7"), false, true, false, "7"},
        {"five digits", QStringLiteral("11112345"), true, true, true, "12345"},
        {"Null", QVariant(), false, false, false, ""},
        {"empty", QStringLiteral(""), false, false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Equipment e = decodeEquipment(c.stored);
        EXPECT_EQ(e.sprinkler, c.sprinkler);
        EXPECT_EQ(e.fireAlarm, c.alarm);
        EXPECT_EQ(e.knoxBox, c.knox);
        EXPECT_EQ(e.occupancy, c.occupancy);
    }
    // The occupancy is trimmed before it is appended, so " 120 " after three set flags gives
    // "111120".
    EXPECT_EQ(encodeEquipment({true, true, true, QStringLiteral(" 120 ")}), "111120");
    EXPECT_EQ(encodeEquipment({true, false, true, QStringLiteral("250")}), "101250");
    // All three flags are written even when none is set; otherwise an occupancy would slide into
    // the flag positions when read back.
    EXPECT_EQ(encodeEquipment({}), "000");
    // What is written reads back the same.
    const Equipment back = decodeEquipment(encodeEquipment({false, true, false, "99999"}));
    EXPECT_TRUE(back.fireAlarm && !back.sprinkler && !back.knoxBox);
    EXPECT_EQ(back.occupancy, "99999");
}

TEST(FireVisit, AppointmentTimeIsWrittenAndReadBack) {
    // The times include the hard cases of a 12-hour clock: five past midnight, half past noon, and
    // one with seconds, which must survive the round trip.
    for (const QTime &t : {QTime(9, 0), QTime(0, 5), QTime(12, 30), QTime(23, 59, 58)}) {
        SCOPED_TRACE(t.toString().toStdString());
        const QString text = appointmentText(t);
        EXPECT_LE(text.size(), 14);
        EXPECT_EQ(appointmentTime(text), t);
    }
    EXPECT_EQ(appointmentText(QTime(14, 30)), "2:30:00 PM");
    // Null, empty and unreadable text fall back to 9:00, so a caller cannot tell them from a real
    // nine o'clock appointment. Both clock styles are read, and a date in front of the time is
    // ignored.
    struct Case {
        QVariant stored;
        QTime time;
    } cases[] = {{QVariant(), QTime(9, 0)},
                 {QStringLiteral(""), QTime(9, 0)},
                 {QStringLiteral("garbage"), QTime(9, 0)},
                 {QStringLiteral("14:30"), QTime(14, 30)},
                 {QStringLiteral("2:30 pm"), QTime(14, 30)},
                 {QStringLiteral("12/30/1899 10:15:00 AM"), QTime(10, 15)}};
    for (const Case &c : cases)
        EXPECT_EQ(appointmentTime(c.stored), c.time) << c.stored.toString().toStdString();
}

TEST(FireVisit, CertificateNumberOfANewVisit) {
    // The number is the two-digit year, a dash and the serial. firstSerial adds 1001 to its
    // argument: 124 gives 1125, and 0 gives 1001.
    EXPECT_EQ(certificateNumber(QDate(2026, 4, 1), firstSerial(124)), "26-1125");
    EXPECT_EQ(certificateNumber(QDate(2030, 1, 9), firstSerial(0)), "30-1001");
    EXPECT_EQ(certificateNumber(QDate(2005, 1, 9), 1001), "05-1001");
}

TEST(FireVisit, VisitFee) {
    // The fee is area times rate and the balance is the fee less what was paid: 800 x 0.15 =
    // 120.00, less 100 leaves 20.00. Overpaying gives a negative balance. "1,250" is read as 1, so
    // the fee is 2.00, and 3 x 0.333 = 0.999 rounds to 1.00. An unreadable area counts as 0, but a
    // rate that is not above zero gives no fee at all.
    struct Case {
        const char *name, *area, *rate, *paid;
        std::optional<VisitFee> fee;
    } cases[] = {
        {"decimals", "800", "0.15", "100", VisitFee{"120.00", "20.00"}},
        {"paid more than the fee", "100", "1", "150.50", VisitFee{"100.00", "-50.50"}},
        {"area not a number", "abc", "2", "", VisitFee{"0.00", "0.00"}},
        {"a separator ends the number", "1,250", "2", "", VisitFee{"2.00", "2.00"}},
        {"a third decimal", "3", "0.333", "", VisitFee{"1.00", "1.00"}},
        {"rate 0", "800", "0", "5", std::nullopt},
        {"rate empty", "800", "", "5", std::nullopt},
        {"rate negative", "800", "-1", "5", std::nullopt},
        {"rate not a number", "800", "x", "5", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto fee = visitFee(c.area, c.rate, c.paid);
        // Both sides must agree on having a fee before either is read; where neither has one, the
        // loop moves on.
        ASSERT_EQ(fee.has_value(), c.fee.has_value());
        if (!fee) continue;
        EXPECT_EQ(fee->totalFee, c.fee->totalFee);
        EXPECT_EQ(fee->balanceDue, c.fee->balanceDue);
    }
}

TEST(FireVisit, ParcelTotalsLeaveVoidedVisitsOut) {
    // Empty amounts count as zero: 180.00 + 75.50 = 255.50 in fees, 100 + 75.50 = 175.50 paid, and
    // the difference of 80.00 is due.
    const ParcelTotals three =
        parcelTotals({{"180.00", "100", false}, {"75.50", "75.50", false}, {"", "", false}});
    EXPECT_EQ(three.fees, "255.50");
    EXPECT_EQ(three.paid, "175.50");
    EXPECT_EQ(three.due, "80.00");
    // The voided 500 enters neither the fees nor the balance.
    const ParcelTotals voided = parcelTotals({{"180.00", "100", false}, {"500", "0", true}});
    EXPECT_EQ(voided.fees, "180.00");
    EXPECT_EQ(voided.due, "80.00");
    // "abc" counts as 0 and "1,000" as 1, so 25.25 + 1 = 26.25 is paid. The balance, 10 - 26.25,
    // stays negative and is not raised to zero.
    const ParcelTotals over = parcelTotals({{"10", "25.25", false}, {"abc", "1,000", false}});
    EXPECT_EQ(over.fees, "10.00");
    EXPECT_EQ(over.paid, "26.25");
    EXPECT_EQ(over.due, "-16.25");
    EXPECT_EQ(moneyShown("125.5"), "125.50");
    EXPECT_EQ(moneyShown(""), "");
    // Blank text comes back unchanged, spaces included, while other text that is not a number
    // becomes 0.00.
    EXPECT_EQ(moneyShown("  "), "  ");
    EXPECT_EQ(moneyShown("abc"), "0.00");
}
