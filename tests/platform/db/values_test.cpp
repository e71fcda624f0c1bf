// The shortcuts of the value conversions give what the general conversions give.
#include "platform/db/recordset.h"
#include "platform/db/values.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using namespace db;

// The list straddles the point where 15 significant digits run out: 999999999999999 is written in
// full, while 1e15 turns into exponent form. Minus zero, infinity and NaN are there because a
// shortcut through an integer cannot carry them.
TEST(DisplayText, WholeNumbersReadAsTheGeneralFormGivesThem) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             3.0,
                             50.25,
                             -7.5,
                             1e14,
                             -1e14,
                             999999999999999.0,
                             1e15,
                             -1e15,
                             1e16,
                             0.1,
                             2.5e-7,
                             123456789012.0,
                             std::numeric_limits<double>::infinity(),
                             std::nan("")};
    for (double d : values)
        EXPECT_EQ(detail::displayText(QVariant(d)), QString::number(d, 'g', 15)) << d;
}

TEST(DisplayText, AmountsInCentsReadAsTheGeneralFormGivesThem) {
    // Cents over a wide range and near the limit of the shortcut, and numbers just beside them.
    std::vector<double> values;
    // A step of 7 shares no factor with 100, so the amounts from -2000.00 to 2000.00 pass through
    // every ending from .00 to .99, including those that print with one decimal or none.
    for (qint64 cents = -200000; cents <= 200000; cents += 7)
        values.push_back(double(cents) / 100.0);
    // 999999999999999 cents is 9999999999999.99, exactly the 15 digits the general form keeps.
    // 1000000000000005 cents would need 16, so there only one decimal is left.
    for (qint64 cents : {999999999999999LL, 999999999999998LL, 123456789012345LL, 100000000000001LL,
                         99999999999999LL, 1000000000000005LL, 5LL, 50LL, -5LL})
        values.push_back(double(cents) / 100.0);
    // 0.1 + 0.2 is not the double closest to 0.3, yet 15 digits show "0.3"; 1.005 really has a
    // third decimal that must not be dropped.
    for (double d : {0.1 + 0.2, 1.005, 50.255, 1e13 - 0.01, 1e13 + 0.5, 4.35, 0.07, 2.675})
        values.push_back(d);
    // The count is taken before the loop because the loop appends to the same vector; testing
    // against values.size() would never end.
    const size_t plain = values.size();
    for (size_t i = 0; i < plain; ++i) {
        // The neighbouring doubles differ in the last bit only. Those of 50.25 still read "50.25"
        // at 15 digits although they are no longer exact cents.
        values.push_back(std::nextafter(values[i], 1e300));
        values.push_back(std::nextafter(values[i], -1e300));
    }
    for (double d : values)
        ASSERT_EQ(detail::displayText(QVariant(d)), QString::number(d, 'g', 15)) << d;
}

// Years 999, 10000 and -44 do not fit a plain four-digit year, and the half second must be dropped
// from the text, not rounded.
TEST(DisplayText, DatesAndTimesAsTheGeneralFormGivesThem) {
    const QDateTime values[] = {
        QDateTime(QDate(2024, 1, 5), QTime(0, 0)),
        QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
        QDateTime(QDate(1000, 1, 1), QTime(0, 0, 1)),
        QDateTime(QDate(9999, 12, 31), QTime(12, 0)),
        QDateTime(QDate(999, 6, 7), QTime(0, 0)),
        QDateTime(QDate(10000, 1, 1), QTime(8, 5, 3)),
        QDateTime(QDate(-44, 3, 15), QTime(0, 0)),
        QDateTime(QDate(2024, 3, 1), QTime(10, 30, 0, 500)),
        QDateTime(),
    };
    for (const QDateTime &dt : values) {
        // Midnight stands for a date without a time, so the time is left off. An invalid date
        // gives an empty string with either format.
        const QString general = dt.time() == QTime(0, 0) ? dt.toString("MM/dd/yyyy")
                                                         : dt.toString("MM/dd/yyyy HH:mm:ss");
        EXPECT_EQ(detail::displayText(QVariant(dt)), general)
            << dt.toString(Qt::ISODate).toStdString();
    }
}

// A time that cannot be read, with its seconds missing or an hour of 25, leaves the date at
// midnight. A day that does not exist, such as 30 February, makes the whole value stay text.
TEST(FromStorage, StoredDatesAndOtherDateTexts) {
    struct Case {
        const char *stored;
        QDateTime expect; // invalid: comes back as the text
    } cases[] = {
        {"2024-01-05", QDateTime(QDate(2024, 1, 5), QTime(0, 0))},
        {"2024-03-01 10:30:00", QDateTime(QDate(2024, 3, 1), QTime(10, 30))},
        {"2024-03-01 10:30", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"2024-1-5", QDateTime(QDate(2024, 1, 5), QTime(0, 0))},
        {"01/05/2024", QDateTime(QDate(2024, 1, 5), QTime(0, 0))},
        {"2024-02-30", QDateTime()},
        {"2024-03-01 25:00:00", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"not a date", QDateTime()},
    };
    // Read twice: the second reading of a date is the one made at the first.
    for (int round = 0; round < 2; ++round) {
        for (const Case &c : cases) {
            const QVariant v = detail::fromStorage(QVariant(QString::fromLatin1(c.stored)), adDate);
            if (c.expect.isValid()) {
                EXPECT_EQ(v.toDateTime(), c.expect) << c.stored;
                // Comparing two QDateTime values compares moments, so on a machine set to UTC a
                // UTC result would pass the check above; the time spec is therefore checked by
                // itself.
                EXPECT_EQ(v.toDateTime().timeSpec(), Qt::LocalTime) << c.stored;
            } else {
                EXPECT_EQ(v, QVariant(QString::fromLatin1(c.stored))) << c.stored;
            }
        }
    }
}

} // namespace
