// The shortcuts of the value conversions give what the general conversions give.
#include "platform/db/recordset.h"
#include "platform/db/values.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace db;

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
    for (const Case &c : cases) {
        const QVariant v = detail::fromStorage(QVariant(QString::fromLatin1(c.stored)), adDate);
        if (c.expect.isValid())
            EXPECT_EQ(v.toDateTime(), c.expect) << c.stored;
        else
            EXPECT_EQ(v, QVariant(QString::fromLatin1(c.stored))) << c.stored;
    }
}

} // namespace
