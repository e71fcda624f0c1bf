// The permit search by example: the query from the filled fields, and what it finds.
#include "permitdb.h"
#include "permits/permitscreen.h"
#include "platform/db/recordset.h"

#include <functional>

namespace {

// Checks the permit search in two ways. The parameterized cases fill a blank PermitScreen and
// compare the statement from permitSearchSQL word for word, and the PermitFind tests run such
// statements against seeded permits and compare the numbers found. Criteria are joined with AND,
// and a screen without any gives an empty string, not a query for every permit. The date criteria
// also depend on the globals gByRange, gDate1Changed and gDate2Changed.
struct SearchCase {
    const char *name;
    std::function<void(PermitScreen &)> fill;
    const char *where; // "" = no query
};

class PermitSearch : public permittest::PermitDb,
                     public ::testing::WithParamInterface<SearchCase> {};

// Section is matched exactly and split at the dot, so "12.5" gives SEC 12 and SUD 5 while "12."
// adds no SUD condition. The other text fields match anywhere in their column. Field 37 is looked
// for in both ROOMS and BEDROOMS, and the check2 box becomes a search for "|" in LINK02.
const SearchCase kCases[] = {
    {"Nothing", [](PermitScreen &) {}, ""},
    {"Section", [](PermitScreen &s) { s.text1[2] = " 12 "; }, "SEC = '12'"},
    {"SectionAndSub", [](PermitScreen &s) { s.text1[2] = "12.5"; }, "SEC = '12' AND SUD = '5'"},
    {"SectionDotOnly", [](PermitScreen &s) { s.text1[2] = "12."; }, "SEC = '12'"},
    {"Permit", [](PermitScreen &s) { s.text1[1] = " 26-3 "; }, "PERMIT LIKE '*26-3*'"},
    {"TypeAndUse",
     [](PermitScreen &s) {
         s.combo1 = "New";
         s.combo2 = "Deck";
     },
     "USEBLDG LIKE '*New*' AND PRMFOR LIKE '*Deck*'"},
    {"Apostrophe", [](PermitScreen &s) { s.text1[18] = "O'BRIEN"; }, "OWNNAME1 LIKE '*O''BRIEN*'"},
    {"Bedrooms", [](PermitScreen &s) { s.text1[37] = "3"; },
     "ROOMS LIKE '*3*' AND BEDROOMS LIKE '*3*'"},
    {"Variance", [](PermitScreen &s) { s.check1 = Qt::Checked; }, "MM2 = '1'"},
    {"GreenAndClass",
     [](PermitScreen &s) {
         s.check2 = true;
         s.text4 = " LEED ";
         s.text5 = "Frame";
     },
     "LINK02 LIKE '*|*' AND LINK02 LIKE '*LEED*' AND MATL LIKE '*Frame*'"},
    {"FilingDateOnlyWhenChanged", [](PermitScreen &s) { s.filed = QDate(2012, 5, 3); }, ""},
    {"NotCriteria",
     [](PermitScreen &s) {
         s.text1[23] = "555";
         s.combo3 = "Wind";
         s.check3 = true;
         s.text1[8] = "1/1/2020";
         s.text2 = "5";
     },
     ""},
};

// The case names become part of the test names, where GoogleTest accepts no spaces or punctuation,
// so new names must be single words.
INSTANTIATE_TEST_SUITE_P(Fields, PermitSearch, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(PermitSearch, Query) {
    PermitScreen s;
    GetParam().fill(s);
    const QString where = QString::fromLatin1(GetParam().where);
    EXPECT_EQ(permitSearchSQL(s),
              where.isEmpty() ? QString()
                              : "Select * from BLDGPERM where " + where + " order by PERMIT");
}

class PermitFind : public permittest::PermitDb {
protected:
    // Needs a screen that yields a query, and returns the permits in number order because the
    // statement sorts by PERMIT.
    QStringList found(const PermitScreen &s) {
        db::Recordset rs;
        rs.Open(permitSearchSQL(s), jetConnStr(dbPath(QStringLiteral("db1.mdb"))));
        QStringList permits;
        for (; !rs.isEOF(); rs.MoveNext())
            permits << rs.Fields(QStringLiteral("PERMIT")).text();
        return permits;
    }
    // The rooms value goes into both ROOMS and BEDROOMS, and a permit without an expiry gets Null
    // in VD4.
    void permit(const char *number, const char *owner, const char *filed, const char *rooms = "",
                const char *expires = nullptr) {
        exec(QStringLiteral("db1.mdb"),
             QStringLiteral("INSERT INTO BLDGPERM (PERMIT, OWNNAME1, VD3, ROOMS, BEDROOMS, VD4) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {number, owner, filed, rooms, rooms, expires ? QVariant(expires) : QVariant()});
    }
};

TEST_F(PermitFind, RangeTakesBothEndDaysAndQuotesFindApostrophes) {
    permit("12-1", "O'BRIEN", "2012-04-30");
    permit("12-2", "SMITH", "2012-05-01", "3");
    permit("12-3", "O'BRIEN JR", "2012-05-31", "4");
    permit("12-4", "SMITH", "2012-06-01", "34");
    PermitScreen s;
    gByRange = true; // the picker answers the day before and the day after the range
    s.pass1 = QStringLiteral("04/30/2012");
    s.pass2 = QStringLiteral("06/01/2012");
    EXPECT_EQ(found(s), QStringList({"12-2", "12-3"}));

    // Adds to the range instead of replacing it: 12-1 has the same owner but was filed on 04/30,
    // outside the range.
    s.text1[18] = QStringLiteral("O'BRIEN");
    EXPECT_EQ(found(s), QStringList({"12-3"}));

    // Turning the flag off is enough to drop the range although both dates are still filled in, so
    // 12-4 can be found. Its "34" contains the 3 searched for.
    gByRange = false;
    s.text1[18].clear();
    s.text1[37] = QStringLiteral("3");
    EXPECT_EQ(found(s), QStringList({"12-2", "12-4"}));

    s.text1[37].clear();
    gDate1Changed = true;
    s.filed = QDate(2012, 5, 31);
    EXPECT_EQ(found(s), QStringList({"12-3"}));
}

TEST_F(PermitFind, ExpirationDateOnlyWhenPickedAndValid) {
    permit("12-1", "A", "2012-01-01", "", "2013-01-01");
    permit("12-2", "B", "2012-01-01", "", "2014-01-01");
    PermitScreen s;
    s.text1[13] = QStringLiteral("01/01/2013");
    // A date in the box is no criterion until the flag says it was picked. With the flag set, text
    // that is not a date still gives no query.
    EXPECT_EQ(permitSearchSQL(s), QString());
    gDate2Changed = true;
    EXPECT_EQ(found(s), QStringList({"12-1"}));
    s.text1[13] = QStringLiteral("not a date");
    EXPECT_EQ(permitSearchSQL(s), QString());
}

} // namespace
