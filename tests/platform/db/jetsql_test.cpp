// The Jet dialect as the windows write it, and what SQLite is given for it.
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using db::JetSql;

namespace {

// The whole text is compared, so what needs no translation must come out with its blanks and
// letter case unchanged. Wildcards change only in the pattern of a LIKE: '*SM?TH*' becomes
// '%SM_TH%', while A = '*' keeps its star.
TEST(JetSql, TranslatesTheDialect) {
    struct Case {
        const char *name;
        const char *jet;
        // Several results follow from SQLite's rules. Its || gives Null when either side is Null,
        // so each operand of & is wrapped in coalesce. It has no TOP, so the 5 moves to the end as
        // LIMIT 5. It reads -- as the start of a comment, so 1--1 gets a blank between the signs.
        const char *sqlite;
    } cases[] = {
        {"plain", "Select * from BLDGPERM order by PERMIT",
         "Select * from BLDGPERM order by PERMIT"},
        {"names in brackets", "Select * from SBL order by [SBLF]",
         "Select * from SBL order by [SBLF]"},
        {"AND[ without a blank", "SEC = '1' AND[BLK] = '2'", "SEC = '1' AND[BLK] = '2'"},
        {"date literal", "[VD3] > #01/31/2024#", "[VD3] > '2024-01-31'"},
        {"date and time", "TSTAMP < #1/2/2024 3:04:05 PM#", "TSTAMP < '2024-01-02 15:04:05'"},
        {"like wildcards", "OWNER LIKE '*SM?TH*'", "OWNER LIKE '%SM_TH%'"},
        {"like with percent", "OWNER like '%A%'", "OWNER like '%A%'"},
        {"star kept outside LIKE", "[PERMIT] = '?' and A = '*'", "[PERMIT] = '?' and A = '*'"},
        {"true and false", "CLOSED = True or OPEN = False", "CLOSED = -1 or OPEN = 0"},
        {"concatenation reads Null as empty", "A & '-' & B",
         "coalesce(A,'') || coalesce('-','') || coalesce(B,'')"},
        {"concatenation inside a comparison", "X = Left(A, 2) & [B] and C = 1",
         "X = coalesce(jet_left(A, 2),'') || coalesce([B],'') and C = 1"},
        {"double-quoted text", "OWNER = \"O'Hara\"", "OWNER = 'O''Hara'"},
        {"nothing inside literals rewritten", "A = 'True & [x] #1/1/2020# *'",
         "A = 'True & [x] #1/1/2020# *'"},
        {"functions", "UCase(Mid(A, 2, 3)) = Left(B, 1)",
         "upper(substr(A, 2, 3)) = jet_left(B, 1)"},
        {"Val and Format", "Val(A) > 1 and Format(D, 'yyyy') = '2024'",
         "jet_val(A) > 1 and jet_format(D, 'yyyy') = '2024'"},
        {"IIf", "IIf(A = 1, 'x', 'y')", "iif(A = 1, 'x', 'y')"},
        {"Date() and Now()", "D < Date() and T < Now()",
         "D < date('now','localtime') and T < datetime('now','localtime')"},
        {"column named YEAR", "[YEAR] = 24 and YEAR = 24", "[YEAR] = 24 and YEAR = 24"},
        {"DateValue and Year", "Year(DateValue(D)) = 2024", "jet_year(jet_datevalue(D)) = 2024"},
        {"trailing semicolon", "Select * from SBL;", "Select * from SBL"},
        {"no comment from two minus signs", "A = 1 - -1", "A = 1 - -1"},
        {"minus signs run together", "A = 1--1", "A = 1- -1"},
        {"TOP", "Select TOP 5 * from SBL order by SBLF", "Select * from SBL order by SBLF LIMIT 5"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(JetSql::translate(k.jet), QString(k.sqlite)) << k.name;
}

// A semicolon may end the text, as in the table above, but nothing may follow it. Text, dates and
// bracketed names left open are refused rather than closed silently.
TEST(JetSql, RefusesASecondStatementAndBrokenLiterals) {
    for (const char *text : {"Select * from A; Delete from A", "A = 'open", "D = #1/2/2024",
                             "D = #not a date#", "[A = 1"}) {
        try {
            JetSql::translate(text);
            // Reached only when translate accepts the text, which would otherwise pass unnoticed.
            ADD_FAILURE() << text;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), db::errSyntax) << text;
        }
    }
}

TEST(JetSql, QuoteDoublesSingleQuotes) {
    EXPECT_EQ(db::quote("O'Brien's"), "'O''Brien''s'");
    EXPECT_EQ(db::quote(""), "''");
    // A NUL would end the statement text inside the literal.
    EXPECT_EQ(db::quote(QStringLiteral("a'") + QChar(0) + "b"), "'a''b'");
    // The date is written month first with leading zeros, so March 5 is 03/05; a QDateTime adds
    // the time on the 24-hour clock.
    EXPECT_EQ(db::jetDate(QDate(2024, 3, 5)), "#03/05/2024#");
    EXPECT_EQ(db::jetDate(QDateTime(QDate(2024, 3, 5), QTime(14, 1, 2))), "#03/05/2024 14:01:02#");
}

// Left counts UTF-16 units of the value's text, for plain ASCII as for any other text.
TEST(JetSql, LeftCutsTheTextOfEveryKindOfValue) {
    kalvotest::TempFolder tmp;
    const QString file = tmp.file("left.mdb");
    db::createDatabase(file, "CREATE TABLE T (A TEXT);");
    // jet_left is not a function of SQLite itself, so the test runs it through a Connection, here
    // given the bare path.
    db::Connection c(file);
    // This character lies outside the 16-bit range and takes two UTF-16 units. In "ab", clef, "c"
    // a width of 4 therefore ends after the clef; counting characters would take the "c" too.
    const QString clef = QString::fromUtf8("\U0001D11E");
    struct Case {
        QVariant value;
        int width;
        // quote() keeps apart what toString() would blur: Null gives NULL, empty text gives '',
        // and 12345 cut to 2 gives '12' in quotes, which shows that the result is text.
        QString left; // quote() of the result
    };
    // Zero and negative widths give empty text, and a width past the end gives all of it. The byte
    // array holds four bytes but is read as UTF-8, so a width of 3 covers it whole.
    const Case cases[] = {
        {QVariant(), 3, "NULL"},
        {"abc", 5, "'abc'"},
        {"abcdef", 3, "'abc'"},
        {"abc", 0, "''"},
        {"abc", -2, "''"},
        {"", 2, "''"},
        {QString("abc") + QChar(u'é'), 3, "'abc'"},
        {QString("abc") + QChar(u'é'), 4, "'abc" + QString(u'é') + "'"},
        {QString(u'é') + "ab", 2, "'" + QString(u'é') + "a'"},
        {"ab" + clef + "c", 4, "'ab" + clef + "'"},
        {qlonglong(12345), 2, "'12'"},
        {1.5, 2, "'1.'"},
        {QByteArray("ab\xc3\xa9"), 3, "'ab" + QString(u'é') + "'"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(c.scalar("SELECT quote(jet_left(?, ?))", {k.value, k.width}).toString(), k.left)
            << k.value.toString().toStdString() << " " << k.width;
}

} // namespace
