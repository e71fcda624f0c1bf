// An exact amount goes into the report text as its text does.
#include "core/money.h"
#include "records/reportframe.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ReportTextMoney, AnAmountReadsAsItsText) {
    const qint64 units[] = {0,
                            1,
                            49,
                            50,
                            99,
                            100,
                            4999,
                            5000,
                            9950,
                            10000,
                            123456,
                            999950,
                            1000000,
                            12345678,
                            99999950,
                            1000000000,
                            12345678900,
                            -1,
                            -49,
                            -50,
                            -4999,
                            -5000,
                            -123456,
                            -99999950,
                            -12345678900,
                            std::numeric_limits<qint64>::max() / 2,
                            -(std::numeric_limits<qint64>::max() / 2)};
    for (const int width : {0, 6, 10, 30}) {
        for (const qint64 u : units) {
            const Money m = Money::fromUnits(u);
            ReportText fast, general;
            fast.text(QStringLiteral("|")).money(m, width);
            general.text(QStringLiteral("|")).money(m.toString(), width);
            EXPECT_EQ(fast.str(), general.str()) << u << " width " << width;
        }
    }
}

} // namespace
