// The Locate query of the affidavits window over the filled boxes.
#include "certificates/affidavitsearch.h"

#include <gtest/gtest.h>

using namespace certificates;

namespace {

TEST(AffidavitSearch, QueryOfTheFilledBoxes) {
    // The blank pair after where belongs to the expected text, because the whole statement is
    // compared as one string.
    const QString start = QStringLiteral("Select * from AFFIDAVI where  ");
    const QString order = QStringLiteral(" order by [PERMIT]");
    struct Case {
        const char *name;
        AffidavitCriteria c;
        const char *where; // empty: no query
        // Counts the boxes used, not the conditions written: 12.3 in the section box gives two
        // conditions, on [SEC] and [SUD], and still counts as 1.
        int criteria;
    };
    // The type box starts on its placeholder, which adds no condition. An empty type is different:
    // it searches for rows whose [APPLTYPE] is ''.
    const auto with = [](auto set) {
        AffidavitCriteria c;
        c.type = QStringLiteral("<select>");
        set(c);
        return c;
    };
    const Case cases[] = {
        {"the Part's example", with([](AffidavitCriteria &c) {
             // Padding is trimmed before the text goes between the % signs; the block is compared
             // whole.
             c.applicant = QStringLiteral(" DOE ");
             c.block = QStringLiteral("5");
         }),
         "[APPLNAME] like '%DOE%' AND[BLK] = '5'", 2},
        {"a permit is the only criterion", with([](AffidavitCriteria &c) {
             // Block and changed date would each be a criterion elsewhere. With a permit given
             // both are dropped, so the count is 1 and not 3.
             c.permit = QStringLiteral(" 24-1 ");
             c.block = QStringLiteral("5");
             c.dateChanged = true;
             c.date = QDate(2024, 3, 5);
         }),
         "[PERMIT] = '24-1'", 1},
        {"money boxes contain", with([](AffidavitCriteria &c) {
             c.permitFee = QStringLiteral("250");
             c.additionalFee = QStringLiteral("1");
             c.estimatedCost = QStringLiteral("9000");
         }),
         "[PERMFEE] like '%250%' AND[ADDLFEE] like '%1%' AND[ESTCOST] like '%9000%'", 3},
        {"section with sub-section",
         with([](AffidavitCriteria &c) { c.section = QStringLiteral("12.3"); }),
         "[SEC] like '%12%' AND[SUD] = '3'", 1},
        {"placeholders add nothing", with([](AffidavitCriteria &c) {
             // The window puts these two texts in its boxes when a permit is not found, so they
             // must not be searched for.
             c.applicant = QStringLiteral("--");
             c.location = QStringLiteral("** PERMIT NOT FOUND **");
         }),
         "", 0},
        {"a type box emptied by hand", with([](AffidavitCriteria &c) { c.type = QString(); }),
         "[APPLTYPE] = ''", 1},
        {"a picked type", with([](AffidavitCriteria &c) { c.type = QStringLiteral("E - x"); }),
         "[APPLTYPE] = 'E'", 1},
        {"a quote is doubled",
         with([](AffidavitCriteria &c) { c.location = QStringLiteral("O'NEIL RD"); }),
         "[LOCN] like '%O''NEIL RD%'", 1},
        {"the date only when changed", with([](AffidavitCriteria &c) {
             c.number = QStringLiteral("24-1");
             // The date literal is written month first: 5 March 2024 becomes #03/05/2024#.
             c.date = QDate(2024, 3, 5);
             c.dateChanged = true;
         }),
         "[FILENO] = '24-1' AND[DATEAFFI] = #03/05/2024#", 2},
        {"an unchanged date adds nothing",
         with([](AffidavitCriteria &c) { c.date = QDate(2024, 3, 5); }), "", 0},
    };
    for (const Case &k : cases) {
        const AffidavitQuery q = affidavitLocateSQL(k.c);
        const QString where = QString::fromLatin1(k.where);
        // Without a criterion the statement must be empty, with neither the where nor the order
        // part.
        EXPECT_EQ(q.sql, where.isEmpty() ? QString() : start + where + order) << k.name;
        EXPECT_EQ(q.criteria, k.criteria) << k.name;
    }
}

} // namespace
