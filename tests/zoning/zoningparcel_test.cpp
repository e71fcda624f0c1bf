// The parcel upkeep of a stored zoning permit, on a small repository.
#include "platform/db/connection.h"
#include "zoning/zoningparcel.h"
#include "zoningdb.h"

using zoning::ZoningParcel;

namespace {

class ZoningParcelRow : public zoningtest::ZoningDb {
protected:
    // Calls the update directly on a connection of its own, with no permit window or permit row
    // involved.
    void run(const ZoningParcel &p) {
        db::Connection c(dbPath(QStringLiteral("sbl.mdb")));
        zoning::updateParcelRow(c, QStringLiteral("SBL"), p);
    }
    // The blanks around owner and location are deliberate. The owner must be trimmed before it is
    // cut to 20 characters: cutting first would lose the Y of TWENTY.
    static ZoningParcel parcel(const char *key, bool adding) {
        ZoningParcel p;
        p.key = QString::fromLatin1(key);
        p.permit = QStringLiteral("12-7");
        p.owner = QStringLiteral(" OWNER NAME OF TWENTY FIVE ");
        p.location = QStringLiteral(" 1 MAIN ST ");
        p.adding = adding;
        return p;
    }
    int rowsOf(const QString &key) {
        return scalar(QStringLiteral("sbl.mdb"),
                      QStringLiteral("SELECT COUNT(*) FROM SBL WHERE "
                                     "SBLF = ?"),
                      {key})
            .toInt();
    }
};

// Must stay the same text as the literal given to parcel(), or the checks would look at another
// row than the one updated.
const QString kKey = QStringLiteral("1-2-3-0-0-0-0-0");

// An add appends "*Z" and the permit number to the history, so "*12-345" becomes "*12-345*Z12-7";
// a save leaves the history alone. Owner and location are replaced in both, and the parcel's own
// PERMIT stays 12-1.
TEST_F(ZoningParcelRow, ListedParcelTakesOwnerLocationAndOnAddTheHistory) {
    struct Case {
        const char *name;
        QString history;
        bool adding;
        QVariant expected;
    } cases[] = {
        {"add after history", "*12-345", true, "*12-345*Z12-7"},
        {"add on no history", {}, true, "*Z12-7"},
        {"save keeps history", "*12-345", false, "*12-345"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from this single row, so the count of 1 at the end shows that the row
        // was updated and no second one added.
        makeSbl(13, {datatest::Parcel(kKey, "OLD", "OLD ST", "12-1", k.history, {}, 1, 0, 1)});
        run(parcel("1-2-3-0-0-0-0-0", k.adding));
        EXPECT_EQ(stored(kKey, "HISTORICAL"), k.expected);
        EXPECT_EQ(stored(kKey, "ASSOC").toString(), "OWNER NAME OF TWENTY"); // first 20
        EXPECT_EQ(stored(kKey, "LOCN1").toString(), "1 MAIN ST");
        EXPECT_EQ(stored(kKey, "PERMIT").toString(), "12-1");
        EXPECT_EQ(stored(kKey, "OTHER").toInt(), 1); // flags kept
        EXPECT_EQ(parcelCount(), 1);
    }
}

// The history is written although adding is false: a parcel without a row gets one that already
// lists the permit. PERMIT stays without a value, because newParcel is not set.
TEST_F(ZoningParcelRow, UnlistedParcelGetsARowOfItsOwn) {
    makeSbl(13);
    run(parcel("1-2-3-0-0-0-0-0", false));
    EXPECT_EQ(stored(kKey, "HISTORICAL").toString(), "*Z12-7");
    EXPECT_FALSE(stored(kKey, "PERMIT").isValid());
    for (const char *flag : {"OTHER", "FAILED", "VIOL"})
        EXPECT_EQ(stored(kKey, flag).toInt(), 0) << flag;
}

// With newParcel set, the number goes into PERMIT as "Z12-7" as well as into the history. The
// history must hold it once, although both adding and newParcel are set.
TEST_F(ZoningParcelRow, NewParcelHoldsThePermitOnce) {
    for (int layout : {13, 18}) {
        SCOPED_TRACE(layout);
        makeSbl(layout);
        ZoningParcel p = parcel("1-2-3-0-0-0-0-0", true);
        p.newParcel = true;
        p.layout = layout;
        // 90 characters are meant to exceed the column, so the stored length shows the width that
        // locationWidth gives for the layout.
        p.location = QString(90, QLatin1Char('L'));
        run(p);
        EXPECT_EQ(stored(kKey, "HISTORICAL").toString(), "*Z12-7");
        EXPECT_EQ(stored(kKey, "PERMIT").toString(), "Z12-7");
        EXPECT_EQ(stored(kKey, "LOCN1").toString().size(), zoning::locationWidth(layout));
        EXPECT_EQ(parcelCount(), 1);
    }
}

// Permits without a parcel share one row. The second add finds the row made by the first and
// extends its history, while PERMIT keeps the "?".
TEST_F(ZoningParcelRow, AllZeroKeyKeepsOnePlaceholder) {
    makeSbl(13);
    const QString zero = zoning::kNoParcelKey;
    run(parcel("0-0-0-0-0-0-0-0", true));
    ZoningParcel second = parcel("0-0-0-0-0-0-0-0", true);
    // A different number makes it visible that the second entry was appended and did not replace
    // the first.
    second.permit = QStringLiteral("12-8");
    run(second);
    EXPECT_EQ(rowsOf(zero), 1);
    EXPECT_EQ(stored(zero, "PERMIT").toString(), "?");
    EXPECT_EQ(stored(zero, "HISTORICAL").toString(), "*Z12-7*Z12-8");
}

// Covers the cut on a row that already exists, where 120 characters become 70; the new-parcel test
// covers it on a row being added.
TEST_F(ZoningParcelRow, LongLocationIsCutNotRefused) {
    makeSbl(13, {datatest::Parcel(kKey, "OLD", "OLD ST")});
    ZoningParcel p = parcel("1-2-3-0-0-0-0-0", false);
    p.location = QString(120, QLatin1Char('L'));
    run(p);
    EXPECT_EQ(stored(kKey, "LOCN1").toString(), QString(70, QLatin1Char('L')));
}

} // namespace
