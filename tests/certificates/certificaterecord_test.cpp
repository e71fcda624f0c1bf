// The certificate row: its number's parts and the number shown, the type box's text with and
// without clist.txt, the date and section shown, the catalogue, and the screen written into a
// row of a fresh db4.mdb.
#include "certificates/certificaterecord.h"
#include "certificates/yearserial.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace certificates;

namespace {

// The typed text is trimmed and split at the dash, and each part keeps its leading digits as a
// number: "24-0012" has serial 12 and "24-12a" also has 12, while whole keeps what was typed. A
// part without digits counts as 0. With no dash everything goes to the year and the serial is 0.
TEST(CertificateNumber, PartsAndShownNumber) {
    const struct {
        const char *typed, *whole, *year, *serial, *shown;
        bool dash;
    } cases[] = {
        {"24-137", "24-137", "24", "137", "24-137", true},
        {" 5-7 ", "5-7", "5", "7", "05-7", true},
        {"24-0012", "24-0012", "24", "12", "24-12", true},
        {"24-12a", "24-12a", "24", "12", "24-12", true},
        {"0-a", "0-a", "0", "0", "00-0", true},
        {"24137", "24137", "24137", "0", "24137-0", false},
    };
    for (const auto &c : cases) {
        const YearSerialNo n = splitNumber(QString::fromLatin1(c.typed));
        EXPECT_EQ(n.whole, c.whole) << c.typed;
        EXPECT_EQ(n.year, c.year) << c.typed;
        EXPECT_EQ(n.serial, c.serial) << c.typed;
        EXPECT_EQ(n.hasDash, c.dash) << c.typed;
        // The shown number is rebuilt from the numeric parts, not from the typed text. The year is
        // padded to two digits, so 5 and 7 give "05-7", but a longer year such as 24137 is not
        // cut.
        EXPECT_EQ(shownNumber(n.year.toDouble(), n.serial.toDouble()), c.shown) << c.typed;
    }
    // A proposed number takes the last two digits of the year.
    EXPECT_EQ(proposedNumber(QStringLiteral("2024"), QStringLiteral("138")), "24-138");
}

// The globals are reset at both ends, since a list left loaded would change which type lines later
// tests see.
TEST(CertificateType, BoxTextWithAndWithoutListFile) {
    ResetGlobals();
    // No clist.txt: the stored code still finds its built-in entry.
    EXPECT_EQ(typeBoxText(QStringLiteral("o"), typeLines()), "O - Occupancy");
    EXPECT_EQ(typeBoxText(QStringLiteral("F"), typeLines()), "F - Fire Code");
    EXPECT_EQ(typeBoxText(QStringLiteral("X"), typeLines()), "<select>");
    EXPECT_EQ(typeBoxText(QString(), typeLines()), "<select>");

    gCheckListLoaded = true;
    gCheckListCount = 3;
    // The list is filled from index 1, so a count of 3 means entries 1 to 3.
    gCheckList[1] = QStringLiteral("C - Compliance");
    gCheckList[2] = QStringLiteral("c - small");
    gCheckList[3] = QStringLiteral("C - Compliance (new)");
    EXPECT_EQ(typeLines().size(), 3);
    // The last matching line wins; a line with a small letter never matches.
    EXPECT_EQ(typeBoxText(QStringLiteral("c"), typeLines()), "C - Compliance (new)");
    // A loaded list replaces the built-in one completely. It has no line for O, so the box falls
    // back to "<select>".
    EXPECT_EQ(typeBoxText(QStringLiteral("O"), typeLines()), "<select>");
    ResetGlobals();
}

// A stored date wins over the month, day and year columns, which are used only when it is Null. A
// year of 24 is read as 2024, and if everything is Null the date is invalid.
TEST(CertificateDate, DatecoFirstThenItsParts) {
    const QVariant none;
    EXPECT_EQ(shownDate(QDateTime(QDate(2031, 5, 6), QTime()), 5, 6, 31), QDate(2031, 5, 6));
    EXPECT_EQ(shownDate(none, 3, 4, 2024), QDate(2024, 3, 4));
    EXPECT_EQ(shownDate(none, 3, 4, 24), QDate(2024, 3, 4));
    EXPECT_FALSE(shownDate(none, none, none, none).isValid());
    // The subsection is joined with a point, but "0" and an empty one are dropped, so 12 and 0
    // show as "12".
    EXPECT_EQ(sectionText(QStringLiteral("12"), QStringLiteral("3")), "12.3");
    EXPECT_EQ(sectionText(QStringLiteral("12"), QStringLiteral("0")), "12");
    EXPECT_EQ(sectionText(QStringLiteral("12"), QString()), "12");
}

// Entries are numbered from 1 up to and including gFieldCount, so 36 is the last one and not one
// past the end.
TEST(CertificateCatalogue, ThirtySixColumns) {
    LoadCertFieldCatalogue();
    EXPECT_EQ(gFieldCount, 36);
    EXPECT_EQ(gFieldName[1], "PERMIT");
    EXPECT_EQ(gFieldName[8], "DATECO");
    EXPECT_EQ(gFieldBox[8], 8);
    EXPECT_EQ(gFieldName[34], "CERTNO");
    EXPECT_EQ(gFieldWidth[34], 10);
    EXPECT_EQ(gFieldName[36], "NOTES");
    EXPECT_EQ(gFieldWidth[36], -1);
}

// The row is written through a recordset and read back with SQL, so the checks see what reached
// the table and not what the recordset holds.
TEST(CertificateWrite, ScreenIntoARow) {
    kalvotest::TempFolder tmp;
    db::ensureTemplateDatabases(tmp.path());
    const QString file = tmp.file(QStringLiteral("db4.mdb"));
    db::Recordset rs;
    rs.Open(QStringLiteral("Select * from CERTOCCU"), db::Connection(file));
    CertificateScreen s;
    s.permit = QStringLiteral("24-100");
    // CERTNO keeps the trimmed text "5-007", while CERTOCCY and CERTOCCN receive the numbers 5 and
    // 7.
    s.number = QStringLiteral(" 5-007 ");
    s.date = QDate(2031, 5, 6);
    s.type = QStringLiteral("o - Occupancy");
    // One box fills two columns: the text is trimmed and split at the point into SEC 12 and SUD 3,
    // the reverse of sectionText.
    s.section = QStringLiteral(" 12.3 ");
    s.block = QStringLiteral("4");
    s.lot = QStringLiteral("5");
    // Five characters more than the 40 that are stored, so the name must be cut.
    s.owner = QString(45, u'x');
    s.expires = QStringLiteral("7/1/32");
    s.notes = QStringLiteral("  ok  ");
    // The new row has to be opened before the fields are written, and it reaches the table only
    // with Update.
    rs.AddNew();
    writeCertificateRow(rs, s, QStringLiteral("a-user-name-of-twenty"),
                        QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
    rs.Update();

    db::Connection c(file);
    // The table holds a single row, so no WHERE is needed. The column name is put into the text
    // because a column cannot be passed as a parameter.
    const auto col = [&c](const char *name) {
        return c.scalar(QStringLiteral("SELECT %1 FROM CERTOCCU").arg(QLatin1String(name)));
    };
    EXPECT_EQ(col("CERTNO").toString(), "5-007");
    EXPECT_EQ(col("CERTOCCY").toInt(), 5);
    EXPECT_EQ(col("CERTOCCN").toInt(), 7);
    // Only two digits of the year are kept here, 2031 giving 31, while DATECO holds the full date.
    EXPECT_EQ(col("COYEAR").toInt(), 31);
    EXPECT_EQ(col("DATECO").toString().left(10), "2031-05-06");
    EXPECT_EQ(col("EXPDATE").toString().left(10), "2032-07-01");
    EXPECT_EQ(col("TYPE").toString(), "O");
    EXPECT_EQ(col("SEC").toString(), "12");
    EXPECT_EQ(col("SUD").toString(), "3");
    // Boxes left empty are stored as one blank, not as an empty text or Null.
    EXPECT_EQ(col("LOD").toString(), " ");
    EXPECT_EQ(col("UNITNO").toString(), " ");
    EXPECT_EQ(col("NAME").toString().size(), 40);
    // An empty fee is stored as 0, whereas VD3 stays Null.
    EXPECT_EQ(col("FEE").toString(), "0");
    EXPECT_TRUE(col("VD3").isNull());
    EXPECT_EQ(col("NOTES").toString(), "ok");
    // The name has 21 characters, so the stored one ends after 18, as "a-user-name-of-twe".
    EXPECT_EQ(col("BYUSER").toString(), QString("a-user-name-of-twenty").left(18));
    // A whole fee compares as "0", not "0.0".
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM CERTOCCU WHERE FEE LIKE '0'")).toInt(),
              1);
}

} // namespace
