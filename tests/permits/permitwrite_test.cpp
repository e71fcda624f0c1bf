// The permit write's conversions, stored through a recordset over the shipped permit table.
#include "permitdb.h"
#include "permits/permitscreen.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"

namespace {

// Stores filled screens through writePermitRow into the permit table and reads the columns back to
// check each conversion. The function only fills the recordset's current row: AddNew before it
// makes that a new row, leaving AddNew out edits an existing one, and Update afterwards stores it.
// Every test works through gConnStr[1], which the set-up points at the test's own db1.mdb.
class PermitWrite : public permittest::PermitDb {
protected:
    // Appends a row filled from the screen and stores it.
    void add(const PermitScreen &screen) {
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from BLDGPERM"), gConnStr[1]);
        rs.AddNew();
        writePermitRow(rs, screen);
        rs.Update();
    }
    void SetUp() override {
        PermitDb::SetUp();
        gConnStr[1] = jetConnStr(dbPath(QStringLiteral("db1.mdb")));
    }
    QString text(const QString &permit, const char *column) {
        return permitColumn(permit, QLatin1String(column)).toString();
    }
};

TEST_F(PermitWrite, ScreenIntoColumns) {
    // BYUSER keeps the first 18 characters, so the name loses its S and T.
    gUserName = QStringLiteral("ABCDEFGHIJKLMNOPQRST"); // 20 characters
    PermitScreen s;
    s.text1[1] = QStringLiteral(" 26-345 ");
    s.text1[2] = QStringLiteral("12.3");
    s.text1[3] = QStringLiteral("1");
    s.text1[4] = QStringLiteral("45");
    s.text1[18] = QStringLiteral("OWNER NAME THAT RUNS ON PAST FORTY CHARACTERS");
    s.text1[37] = QStringLiteral("3");
    s.text1[11] = QStringLiteral("1,250");
    s.text1[12] = QString(); // approximate cost left empty
    s.text1[13] = QStringLiteral("6/30/2027");
    s.combo1 = QStringLiteral("New");
    s.combo2 = QStringLiteral("Dwelling");
    s.combo3 = QStringLiteral("Solar Hot Water");
    s.text4 = QStringLiteral(" LEED ");
    s.text5 = QStringLiteral("Frame");
    s.check1 = Qt::Checked;
    s.check2 = true;
    s.check3 = true;
    s.filed = QDate(2026, 5, 4);
    add(s);

    const QString p = QStringLiteral("26-345");
    EXPECT_EQ(text(p, "BLDGPERMYY"), "26");
    EXPECT_EQ(text(p, "BLDGPRM"), "345");
    EXPECT_EQ(text(p, "SEC"), "12");
    EXPECT_EQ(text(p, "SUD"), "3");
    EXPECT_EQ(text(p, "OWNNAME1"), s.text1[18].left(40));
    EXPECT_EQ(text(p, "ROOMS"), "3");
    EXPECT_EQ(text(p, "BEDROOMS"), "3");
    EXPECT_EQ(permitColumn(p, "FILEFEE").toDouble(), 1.0); // its leading number
    EXPECT_EQ(permitColumn(p, "APPXCOST").toDouble(), 0.0);
    EXPECT_EQ(text(p, "USEBLDG"), "New");
    EXPECT_EQ(text(p, "PRMFOR"), "Dwelling");
    EXPECT_EQ(text(p, "DATA1"), "Solar Hot Water");
    // LINK02 and MATL are filled with spaces to 15 characters. In LINK02 the first is "|" when
    // check2 is set, followed by the trimmed text: 1 + 4 + 10 spaces.
    EXPECT_EQ(text(p, "LINK02"), "|LEED          ");
    EXPECT_EQ(text(p, "MATL"), "Frame          ");
    EXPECT_EQ(text(p, "MM2"), "1");
    EXPECT_EQ(text(p, "VIOLOPEN"), "C");
    EXPECT_EQ(permitColumn(p, "RFEE").toDouble(), 0.0);
    EXPECT_EQ(text(p, "VD3"), "2026-05-04"); // the whole date, never a two-digit year
    EXPECT_EQ(permitColumn(p, "FILEMONTH").toInt(), 5);
    EXPECT_EQ(permitColumn(p, "FILEDATE").toInt(), 4);
    EXPECT_EQ(permitColumn(p, "FILEYEAR").toInt(), 26);
    EXPECT_EQ(text(p, "VD4"), "2027-06-30");
    EXPECT_EQ(text(p, "VD5"), "2027-06-30"); // renewal box empty: the expiration date
    EXPECT_EQ(text(p, "BYUSER"), "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(QDateTime::fromString(text(p, "TSTAMP"), "yyyy-MM-dd HH:mm:ss").date(),
              QDate::currentDate());
}

TEST_F(PermitWrite, ShortYearsTypedTakeTheCenturyNearestToday) {
    // Pins the date, since the century of a two-digit year is judged against it: 28 is read as
    // 2028 and 50 as 1950.
    sys::setToday(QDate(2026, 12, 19));
    PermitScreen s;
    s.text1[1] = QStringLiteral("26-8");
    s.text1[13] = QStringLiteral("12/31/28"); // expiration
    s.text1[8] = QStringLiteral("1/15/50");   // renewal
    s.filed = QDate(2026, 12, 19);
    add(s);
    EXPECT_EQ(text("26-8", "VD4"), "2028-12-31");
    EXPECT_EQ(text("26-8", "VD5"), "1950-01-15");
}

TEST_F(PermitWrite, DefaultsOfAnAlmostEmptyScreen) {
    PermitScreen s;
    s.text1[1] = QStringLiteral("2026-7");
    s.text1[2] = QStringLiteral("12");
    s.text2 = QStringLiteral("35");
    // The stored codes run opposite to Qt's own numbers: Checked is 2 in Qt and stored as "1",
    // PartiallyChecked is 1 and stored as "2". Writing the enum value directly would swap them.
    s.check1 = Qt::PartiallyChecked;
    s.filed = QDate(2026, 1, 9);
    add(s);

    const QString p = QStringLiteral("2026-7");
    // The four-digit year and the counter, not "20" and "26-7" (which the column refuses).
    EXPECT_EQ(text(p, "BLDGPERMYY"), "26");
    EXPECT_EQ(text(p, "BLDGPRM"), "7");
    EXPECT_EQ(text(p, "SEC"), "12");
    EXPECT_EQ(text(p, "SUD"), "0");          // no sub-section, as the parcel key has it
    EXPECT_EQ(text(p, "VD4"), "2026-01-09"); // no expiration: the filing date
    // The renewal date falls back in steps: the renewal box, then the expiration box, then today.
    // The filing date stands in for a missing expiration in VD4 but is not used here.
    EXPECT_EQ(text(p, "VD5"), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(text(p, "MM2"), "2");
    EXPECT_EQ(text(p, "VIOLOPEN"), "O");
    EXPECT_EQ(text(p, "LINK02"), QString(15, ' '));
    EXPECT_EQ(permitColumn(p, "RFEE").toDouble(), 35.0);
}

TEST_F(PermitWrite, NumberColumnsHoldTheYearAndCounterOfEveryNumberShape) {
    // The year is the last two digits of the leading number, and the counter is the number after
    // the separator, without leading zeros or a trailing letter: "2026-7" gives 26 and 7, "26-7A"
    // gives 7, "26-0012" gives 12. A slash separates as well as a dash. A part that is not there
    // leaves its column empty, as "B-12" has no year and "26A" no counter.
    const struct {
        const char *permit, *year, *serial; // "" = left empty
    } cases[] = {
        {"26-345", "26", "345"}, {"2026-7", "26", "7"}, {"26-7A", "26", "7"},
        {"26-0012", "26", "12"}, {"B-12", "", "12"},    {"26-", "26", ""},
        {"ABC", "", ""},         {"26A", "26", ""},     {"26/345", "26", "345"},
    };
    for (const auto &c : cases) {
        PermitScreen s;
        s.text1[1] = QString::fromLatin1(c.permit);
        s.filed = QDate(2026, 1, 9);
        // The rows pile up in one table, so each case needs a permit number of its own to be read
        // back by.
        add(s);
        const QString p = QString::fromLatin1(c.permit);
        EXPECT_EQ(text(p, "BLDGPERMYY"), QLatin1String(c.year)) << c.permit;
        EXPECT_EQ(text(p, "BLDGPRM"), QLatin1String(c.serial)) << c.permit;
    }
}

TEST_F(PermitWrite, EditKeepsColumnsTheWindowDoesNotWrite) {
    // JOB and STATUS are given values that the screen does not carry, so they can only survive if
    // the write leaves those columns alone.
    exec(QStringLiteral("db1.mdb"),
         QStringLiteral("INSERT INTO BLDGPERM (PERMIT, JOB, STATUS, SUD) VALUES ('26-1', 'J9', "
                        "'V', '4')"));
    db::Recordset rs;
    rs.Open(QStringLiteral("Select * from BLDGPERM"), gConnStr[1]);
    PermitScreen s;
    s.text1[1] = QStringLiteral("26-1");
    s.text1[2] = QStringLiteral("7.4");
    s.filed = QDate(2026, 2, 2);
    // Without AddNew the write goes to the row the recordset stands on after opening, which is the
    // single row inserted above.
    writePermitRow(rs, s);
    rs.Update();
    EXPECT_EQ(text("26-1", "JOB"), "J9");
    EXPECT_EQ(text("26-1", "STATUS"), "V");
    EXPECT_EQ(text("26-1", "SEC"), "7");
    EXPECT_EQ(text("26-1", "SUD"), "4");
}

} // namespace
