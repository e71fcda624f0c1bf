// The affidavit row: applicant types shown and printed, the number as shown and as the duplicate
// check looks for it, the field catalogue, and the columns one screen writes.
#include "certificates/affidavitrecord.h"
#include "certificates/yearserial.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace certificates;

namespace {

TEST(AffidavitApplicantType, ShownAndPrinted) {
    // The screen text ignores case, so "e" shows as the engineer entry, while the printed word
    // needs the capital and otherwise repeats the stored letter. An unknown letter passes through
    // both unchanged, and an empty type stays empty.
    const struct {
        const char *stored, *shown, *printed;
    } cases[] = {
        {"A", "A - Licensed Architect", "ARCHITECT"},
        {"e", "E - Professional Engineer", "e"}, // the printout matches case
        {"S", "S - Superintendent", "SUPERINTENDENT"},
        {"O", "O - Owner", "OWNER"},
        {"X", "X", "X"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(applicantTypeText(QString::fromLatin1(c.stored)), c.shown) << c.stored;
        EXPECT_EQ(applicantTypeWord(QString::fromLatin1(c.stored)), c.printed) << c.stored;
    }
}

TEST(AffidavitNumber, ShownAndLookedFor) {
    // The shown number pads the year to two digits, but the number looked for pads only a zero
    // year: "5-7" is shown as 05-7 and looked for as 5-7, while "0-12" becomes 00-12 in both. A
    // year that is no number counts as 0, and outer spaces are dropped.
    const struct {
        const char *typed, *year, *serial, *shown, *lookedFor;
    } cases[] = {
        {"24-137", "24", "137", "24-137", "24-137"}, {"5-7", "5", "7", "05-7", "5-7"},
        {"0-12", "0", "12", "00-12", "00-12"},       {" 00-12 ", "0", "12", "00-12", "00-12"},
        {"ab-3", "0", "3", "00-3", "00-3"},
    };
    for (const auto &c : cases) {
        const YearSerialNo n = splitNumber(QString::fromLatin1(c.typed));
        // The year part is compared through Val because it is still text after the split; "ab"
        // only becomes 0 here.
        EXPECT_EQ(QString::number(Val(n.year)), c.year) << c.typed;
        EXPECT_EQ(n.serial, c.serial) << c.typed;
        EXPECT_EQ(shownNumber(Val(n.year), n.serial), c.shown) << c.typed;
        EXPECT_EQ(normalisedAffidavitNumber(QString::fromLatin1(c.typed)), c.lookedFor) << c.typed;
    }
}

TEST(AffidavitCatalogue, FortyFourColumnsInTableOrder) {
    LoadAffidavitFieldCatalogue();
    EXPECT_EQ(gFieldCount, 44);
    // Entries count from 1, so the last one, DESC, sits at index 44, equal to gFieldCount. The
    // samples from the start, middle and end would show a column left out or moved, since later
    // entries would shift.
    const struct {
        int entry;
        const char *name;
        int type, width;
    } cases[] = {{1, "PERMIT", 10, 20},   {2, "AFFIY", 7, 8},    {8, "DATEAFFI", 8, 8},
                 {20, "SECA", 10, 1},     {21, "SEC", 7, 8},     {33, "APPLNAME", 10, 30},
                 {35, "APPLTYPE", 10, 1}, {43, "FILENO", 10, 8}, {44, "DESC", 12, 65535}};
    for (const auto &c : cases) {
        EXPECT_EQ(gFieldName[c.entry], c.name);
        EXPECT_EQ(gFieldBox[c.entry], c.type) << c.name;
        EXPECT_EQ(gFieldWidth[c.entry], c.width) << c.name;
    }
}

// Each test writes into a fresh database in its own temporary folder and checks what was stored,
// not what the recordset holds in memory.
class AffidavitWrite : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;
    QString file;
    void SetUp() override {
        db::ensureTemplateDatabases(tmp.path());
        file = tmp.file(QStringLiteral("db3.mdb"));
    }
    // Writes the screen as a new row; the stored row's columns.
    QVariantMap write(const AffidavitScreen &s, const QString &user = QStringLiteral("clerk")) {
        // writeAffidavitRow only fills the current row, so AddNew must come before it and Update
        // after it to store the row.
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from AFFIDAVI"), db::Connection(file));
        rs.AddNew();
        writeAffidavitRow(rs, s, user, QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
        rs.Update();
        db::Connection c(file);
        QVariantMap row;
        // DESC is an SQL keyword and needs brackets in the query, though the map keeps it under
        // its plain name. The highest rowid picks the row just added.
        for (const char *column :
             {"FILENO",  "AFFIY",      "AFFIN",   "AFFIMONTH", "AFFIDATE", "AFFIYEAR", "DATEAFFI",
              "PERMIT",  "BLDGPERMYY", "BLDGPRM", "APPLTYPE",  "APPLNAME", "ESTCOST",  "FINCOST",
              "PERMFEE", "ADDLFEE",    "SEC",     "SUD",       "BLK",      "LOT",      "LOD",
              "SUB",     "VD3",        "DESC",    "BYUSER"})
            row.insert(QLatin1String(column),
                       c.scalar(QStringLiteral("SELECT %1 FROM AFFIDAVI WHERE rowid = "
                                               "(SELECT max(rowid) FROM AFFIDAVI)")
                                    .arg(column == QLatin1String("DESC") ? "[DESC]" : column)));
        return row;
    }
    // Input chosen so that each conversion leaves a trace: padded texts, a name over its column's
    // width, a section with a decimal part, and cost fields left blank.
    static AffidavitScreen screen() {
        AffidavitScreen s;
        s.number = QStringLiteral(" 0-12 ");
        s.permit = QStringLiteral(" 23-0456 ");
        s.applicant = QString(35, u'x');
        s.type = QStringLiteral("x");
        s.date = QDate(2031, 5, 6);
        s.section = QStringLiteral(" 12.3 ");
        s.block = QStringLiteral("4");
        s.lot = QStringLiteral("12A");
        s.permitFee = QStringLiteral(" 250 ");
        s.comments = QStringLiteral(" as typed ");
        return s;
    }
};

TEST_F(AffidavitWrite, ScreenIntoARow) {
    const QVariantMap row = write(screen(), QString(25, u'u'));
    // The file number is trimmed but not padded, so it keeps the single 0, while its two halves
    // are also stored as the numbers 0 and 12.
    EXPECT_EQ(row["FILENO"].toString(), "0-12");
    EXPECT_EQ(row["AFFIY"].toInt(), 0);
    EXPECT_EQ(row["AFFIN"].toInt(), 12);
    EXPECT_EQ(row["AFFIYEAR"].toInt(), 31);
    // The full date picked, not its two-digit year read back.
    EXPECT_EQ(row["DATEAFFI"].toString().left(10), "2031-05-06");
    // The permit is kept as text with its leading zero and also split into numbers: "23-0456"
    // gives 23 and 456.
    EXPECT_EQ(row["PERMIT"].toString(), "23-0456");
    EXPECT_EQ(row["BLDGPERMYY"].toInt(), 23);
    EXPECT_EQ(row["BLDGPRM"].toInt(), 456);
    EXPECT_EQ(row["APPLTYPE"].toString(), "x");
    // The 35 characters are cut to 30, the width the catalogue gives for APPLNAME; the user name
    // is likewise cut from 25 to 18.
    EXPECT_EQ(row["APPLNAME"].toString(), QString(30, u'x'));
    EXPECT_EQ(row["PERMFEE"].toString(), "250");
    for (const char *blank : {"ESTCOST", "FINCOST", "ADDLFEE"})
        EXPECT_EQ(row[blank].toString(), "0") << blank;
    // The section is split at its point: "12.3" becomes section 12 and sub-section 3.
    EXPECT_EQ(row["SEC"].toString(), "12");
    EXPECT_EQ(row["SUD"].toString(), "3");
    EXPECT_EQ(row["LOT"].toString(), "12A");
    // Blank sublots stay blank (the parcel key reads them as "0"); no permit date is no date.
    for (const char *blank : {"LOD", "SUB"})
        EXPECT_EQ(row[blank].toString(), "") << blank;
    EXPECT_TRUE(row["VD3"].isNull());
    EXPECT_EQ(row["DESC"].toString(), " as typed ");
    EXPECT_EQ(row["BYUSER"].toString(), QString(18, u'u'));
}

TEST_F(AffidavitWrite, OtherPermitShapesAndAnUnpickedType) {
    AffidavitScreen s = screen();
    // A permit without the year and serial shape is kept as text only, and its numeric part stays
    // null.
    s.permit = QStringLiteral("MISC");
    // The list's placeholder is not a type, so the column isn't written and stays null in a new
    // row.
    s.type = QStringLiteral("<select>");
    s.section = QStringLiteral("12");
    const QVariantMap row = write(s);
    EXPECT_EQ(row["PERMIT"].toString(), "MISC");
    EXPECT_TRUE(row["BLDGPRM"].isNull());
    EXPECT_TRUE(row["APPLTYPE"].isNull()); // left as it was
    EXPECT_EQ(row["SUD"].toString(), "");
}

TEST_F(AffidavitWrite, AFeeThatIsNoNumberIsRefused) {
    AffidavitScreen s = screen();
    s.permitFee = QStringLiteral("1.2.3");
    db::Recordset rs;
    rs.Open(QStringLiteral("Select * from AFFIDAVI"), db::Connection(file));
    rs.AddNew();
    // The error comes while the row is being filled, before any Update, so nothing has been
    // stored. A blank fee differs: it is accepted and stored as 0.
    EXPECT_THROW(writeAffidavitRow(rs, s, QStringLiteral("clerk"), QDateTime::currentDateTime()),
                 db::Error);
}

} // namespace
