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

// The text is written into room kept ahead of it: what was read of it stays as it was read
// however it goes on, and it reads as the same pieces joined as strings.
TEST(ReportTextPieces, ReadsAsItsPiecesJoinedWhateverWasReadOnTheWay) {
    ReportText out;
    QString expected;
    QList<QPair<QString, QString>> reads; // a copy of str() and what it said then
    const QString word = QStringLiteral("Fence");
    const QString raw =
        QString::fromRawData(reinterpret_cast<const QChar *>(u"above the height"), 16);
    for (int row = 0; row < 5000; ++row) {
        out.column(word, 8).column(raw, 5).column(QString(), 3).text(raw).newLine();
        expected += word + QString(3, u' ') + raw.left(5) + QString(3, u' ') + raw + "\r\n";
        if (row % 7 == 0) {
            out.rule(row % 11);
            expected += "\r\n" + QString(row % 11, u'-') + "\r\n";
        }
        if (row % 997 == 0) reads.append({out.str(), expected});
        if (row == 2500) out.reserve(1 << 20);
    }
    EXPECT_EQ(out.size(), expected.size());
    EXPECT_TRUE(out.endsWith(u'\n'));
    EXPECT_EQ(out.str(), expected);
    for (const auto &[read, then] : reads)
        EXPECT_EQ(read, then);
    // Taken, it starts again empty; cleared, it writes over its room.
    const QString taken = out.take();
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(out.isEmpty());
    out.text(word).newLine();
    const QString first = out.str();
    out.clear();
    out.column(raw, 4);
    EXPECT_EQ(out.str(), QStringLiteral("abov"));
    EXPECT_EQ(first, QStringLiteral("Fence\r\n"));
    EXPECT_EQ(raw, QStringLiteral("above the height"));
}

} // namespace
