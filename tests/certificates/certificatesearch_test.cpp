// The certificate query of Locate, as a table of the boxes filled.
#include "certificates/certificatesearch.h"

#include <functional>
#include <gtest/gtest.h>

using namespace certificates;

namespace {

// Each row fills a fresh criteria object and checks both the text and the count that
// certificateLocateSQL returns. When no box is usable the text must be empty and the count 0, not
// a bare select without conditions.
TEST(CertificateSearch, QueryTextAndCriteria) {
    using C = CertificateCriteria;
    const QString head = QStringLiteral("Select * from CERTOCCU where ");
    const QString tail = QStringLiteral(" order by [PERMIT]");
    const struct {
        const char *name;
        std::function<void(C &)> fill;
        QString sql;
        int criteria;
    } cases[] = {
        {"nothing typed", [](C &) {}, QString(), 0},
        {"type left unpicked", [](C &b) { b.type = "<select>"; }, QString(), 0},
        {"the permit alone, other boxes ignored",
         [](C &b) {
             // The spaces are trimmed off, and a filled permit rules out the owner and the type,
             // so the count is 1 and not 3.
             b.permit = " 24-1 ";
             b.owner = "DOE";
             b.type = "O - Occupancy";
         },
         head + "[PERMIT] = '24-1'" + tail, 1},
        {"owner and location, joined straight into the next",
         [](C &b) {
             // The apostrophe is doubled so that it does not end the SQL literal: " O'Neil "
             // becomes '%O''Neil%'.
             b.owner = " O'Neil ";
             b.location = "ELM";
         },
         head + "[NAME] like '%O''Neil%' AND[PLOCN] like '%ELM%'" + tail, 2},
        {"placeholders of a permit not found are no criteria",
         [](C &b) {
             b.owner = "--";
             b.location = "** PERMIT NOT FOUND **";
             b.number = "24-7";
         },
         head + "[CERTNO] = '24-7'" + tail, 1},
        {"section with its sub-section counts once",
         [](C &b) {
             // The dot splits "12.3" into SEC 12 and SUD 3. That makes four conditions but a count
             // of 3, since the count goes by boxes and not by conditions.
             b.section = "12.3";
             b.block = "4";
             b.sublot2 = "1";
         },
         head + "[SEC] like '%12%' AND[SUD] = '3' AND[BLK] = '4' AND[SUB] = '1'" + tail, 3},
        {"type, fee and the date picked, each counted",
         [](C &b) {
             // The letter before the hyphen alone reaches the SQL. The date is written month first
             // between # signs, so 5 March becomes #03/05/2024#.
             b.type = "C - Compliance";
             b.fee = "12";
             b.date = QDate(2024, 3, 5);
             b.dateChanged = true;
         },
         head + "[TYPE] = 'C' AND[FEE] like '%12%' AND[DATECO] = #03/05/2024#" + tail, 3},
        {"a date not changed is no criterion",
         [](C &b) {
             // dateChanged is left alone here, and the date by itself adds no condition.
             b.notes = "x";
             b.date = QDate(2024, 3, 5);
         },
         head + "[NOTES] like '%x%'" + tail, 1},
    };
    for (const auto &c : cases) {
        C boxes;
        c.fill(boxes);
        const CertificateQuery q = certificateLocateSQL(boxes);
        EXPECT_EQ(q.sql, c.sql) << c.name;
        EXPECT_EQ(q.criteria, c.criteria) << c.name;
    }
}

} // namespace
