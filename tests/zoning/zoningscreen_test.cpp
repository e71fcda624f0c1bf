// The zoning row write and display, stored through a recordset over the shipped zoning table.
#include "platform/db/recordset.h"
#include "zoning/zoningscreen.h"
#include "zoningdb.h"

#include <QDateTime>

using zoning::ZoningScreen;

namespace {

class ZoningRow : public zoningtest::ZoningDb {
protected:
    // Appends a row filled from the screen and stores it.
    void add(const ZoningScreen &screen) {
        // The recordset is local, so it is closed on return and later reads come from the table.
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from ZONEDAT"), gConnStr[8]);
        rs.AddNew();
        // Must run between AddNew and Update: the fields belong to the new row only after AddNew,
        // and nothing is stored before Update.
        zoning::writeZoningRow(rs, screen);
        rs.Update();
    }
    // Takes the permit number as stored, without the blanks typed around it: "12-345" for the "
    // 12-345 " of filled().
    ZoningScreen reread(const QString &permit) {
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from ZONEDAT where ZNPERMIT = '%1'").arg(permit),
                gConnStr[8]);
        return zoning::readZoningRow(rs);
    }
    QString text(const QString &permit, const char *column) {
        return zoningColumn(permit, QLatin1String(column)).toString();
    }
    // Most values need some treatment on the way in: blanks to trim, a section to split, a text to
    // cut, digit groups to join. A value copied across unchanged would therefore fail the checks.
    static ZoningScreen filled() {
        ZoningScreen s;
        s.text1[1] = QStringLiteral(" 12-345 ");
        s.text1[2] = QStringLiteral("12.3");
        s.text1[3] = QStringLiteral("4");
        s.text1[4] = QStringLiteral("56");
        s.text1[7] = QStringLiteral("  1 MAIN ST  ");
        // 49 characters for a column that keeps the first 40.
        s.text1[8] = QStringLiteral("APPLICANT NAME THAT RUNS ON PAST FORTY CHARACTERS");
        s.text1[9] = QStringLiteral("2 ELM ST");
        s.text1[12] = QStringLiteral("OWNER");
        // The comma must not end the number: ZCOST has to be 1500 and not 1.
        s.text1[22] = QStringLiteral("1,500");
        s.text1[23] = QString();
        s.text1[28] = QStringLiteral("12 ft");
        s.text1[25] = QString(300, QLatin1Char('r')); // no limit
        // Box 21 holds the expiry date and box 62 the start date, one year apart, so swapping the
        // two columns would be noticed.
        s.text1[21] = QStringLiteral("06/20/2013");
        s.text1[62] = QStringLiteral("06/20/2012");
        s.combo[1] = QStringLiteral("  Addition  "); // combos are stored as typed
        s.combo[5] = QStringLiteral("Town Hall");
        s.combo[7] = QStringLiteral("Block");
        s.combo[8] = QStringLiteral("Piers");
        s.signLighted = true;
        s.privateWater = true;
        s.filed = QDate(2012, 6, 1);
        return s;
    }
};

TEST_F(ZoningRow, ScreenIntoColumns) {
    // 20 letters, of which BYUSER keeps the first 18.
    gUserName = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    add(filled());
    const QString p = QStringLiteral("12-345");
    // Columns are compared as text, so the flags read "1" or "0". The boxes not ticked in filled()
    // must be stored as 0 and not left NULL.
    struct Case {
        const char *column;
        QString expected;
    } cases[] = {
        {"BLDGPERMYY", "12"},
        {"BLDGPRM", "345"},
        {"SEC", "12"},
        {"SUD", "3"},
        {"ZLOCN1", "1 MAIN ST"},
        {"ZAPPNAME1", filled().text1[8].left(40)},
        {"ZRESTRVAR", QString(300, QLatin1Char('r'))},
        {"ZTYPE", "  Addition  "},
        {"ZFOLLOWUPBY", "Town Hall"},
        {"ZFOOTTYPE", "Block"},
        {"ZFOOTERMAT", "Piers"},
        {"ZSIGNLIGHTED", "1"},
        {"ZSITEPLAN", "0"},
        {"ZFW", "1"},
        {"ZFG", "0"},
        {"ZSTARTDATE", "2012-06-20"},
        {"ZEXPIRYDATE", "2013-06-20"},
        {"ZFILEDATE", "2012-06-01"},
        {"BYUSER", "ABCDEFGHIJKLMNOPQR"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(p, c.column), c.expected) << c.column;
    EXPECT_EQ(zoningColumn(p, "ZCOST").toDouble(), 1500.0); // digit groups kept whole
    EXPECT_EQ(zoningColumn(p, "ZVALUE").toDouble(), 0.0);   // empty number box
    // These parts come from the start date 06/20/2012 and not from the filing date 2012-06-01; the
    // day 20 tells them apart.
    EXPECT_EQ(zoningColumn(p, "FILEMONTH").toInt(), 6);     // the permit date's parts
    EXPECT_EQ(zoningColumn(p, "FILEDATE").toInt(), 20);
    EXPECT_EQ(zoningColumn(p, "FILEYEAR").toInt(), 12);
    // The time of day differs from run to run, so only the date part of the stamp is compared. A
    // stamp in another format would parse to an invalid date and fail.
    EXPECT_EQ(QDateTime::fromString(text(p, "TSTAMP"), "yyyy-MM-dd HH:mm:ss").date(),
              QDate::currentDate());
}

// The way back does not return the exact input: text boxes come back trimmed, while combo texts
// keep their blanks. "12.3" is joined again from SEC and SUD, and dates stored year first return
// as month/day/year.
TEST_F(ZoningRow, ColumnsBackIntoScreen) {
    add(filled());
    const ZoningScreen s = reread(QStringLiteral("12-345"));
    EXPECT_EQ(s.text1[1], "12-345");
    EXPECT_EQ(s.text1[2], "12.3");
    EXPECT_EQ(s.text1[7], "1 MAIN ST");
    EXPECT_EQ(s.text1[21], "06/20/2013");
    EXPECT_EQ(s.text1[62], "06/20/2012");
    EXPECT_EQ(s.combo[1], "  Addition  ");
    EXPECT_TRUE(s.signLighted);
    EXPECT_FALSE(s.sitePlan);
    EXPECT_TRUE(s.privateWater);
    EXPECT_FALSE(s.privateGas);
    EXPECT_EQ(s.filed, QDate(2012, 6, 1));
}

// An empty start date leaves ZSTARTDATE and the month taken from it NULL, and these show as empty
// boxes again. The filing date is the exception: when unset, it is stored as today.
TEST_F(ZoningRow, UnsetDatesAndSectionWithoutSubSection) {
    ZoningScreen s;
    s.text1[1] = QStringLiteral("12-7");
    s.text1[2] = QStringLiteral("12");
    add(s);
    const QString p = QStringLiteral("12-7");
    EXPECT_TRUE(zoningColumn(p, "ZSTARTDATE").isNull());
    EXPECT_TRUE(zoningColumn(p, "FILEMONTH").isNull());
    EXPECT_TRUE(zoningColumn(p, "ZEXPIRYDATE").isNull());
    EXPECT_EQ(zoningColumn(p, "ZFILEDATE").toString(), QDate::currentDate().toString(Qt::ISODate));
    const ZoningScreen back = reread(p);
    EXPECT_EQ(back.text1[2], "12"); // SUD "0" or empty shows the section alone
    EXPECT_EQ(back.text1[21], "");
    EXPECT_EQ(back.text1[62], "");
}

// Reading stops at the first character that cannot belong to the number, so "12 ft" gives 12, and
// text without a leading number gives 0. Commas are skipped, including a trailing one: "3," gives
// 3.
TEST(ZoningBoxNumber, LeadingNumberWithGroups) {
    const std::pair<const char *, double> cases[] = {
        {"", 0},    {"12 ft", 12}, {"1,500", 1500}, {"1,250,000.5", 1250000.5},
        {"abc", 0}, {" 7 ", 7},    {"3,", 3}};
    for (const auto &[text, number] : cases)
        EXPECT_EQ(zoning::boxNumber(QString::fromLatin1(text)), number) << text;
}

} // namespace
