// Keeping the parcel repository in step with a stored permit; the money boxes' key filter.
#include "permitdb.h"
#include "permits/permitparcel.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace {

using datatest::Parcel;

// Stores permits through writeParcelStep and reads the SBL row back, to pin which columns of a
// parcel a permit changes. What happens depends on the step, on whether the key is already listed,
// on the use and on the add flag: a listed parcel is updated, an unlisted one gets a row, and the
// all-zero key gets one only for a dwelling. The last test covers digitsOnly, which needs no
// database.
const QString kKey = QStringLiteral("12-0-0-1-45-0-0-0");

class ParcelInStep : public permittest::PermitDb {
protected:
    // The braces fill PermitParcel in the order of its fields, so a reordering there has to be
    // followed here. Layout 13 and an empty mailing address are the defaults; tests change single
    // fields afterwards.
    PermitParcel permit(const char *number, const char *use, bool add) {
        return {kKey, number,   QStringLiteral("SMITH"), QStringLiteral("1 MAIN ST"), use, add,
                13,   QString()};
    }
    QString column(const QString &key, const char *name) {
        return stored(key, QLatin1String(name)).toString();
    }
    void write(const PermitParcel &p, ParcelStep step = ParcelStep::InStep) {
        db::Connection c(dbPath(QStringLiteral("sbl.mdb")));
        writeParcelStep(c, QStringLiteral("SBL"), step, p);
    }
};

TEST_F(ParcelInStep, ListedParcelTakesOwnerLocationHistoryAndDwelling) {
    makeSbl(13, {{kKey, "OLD OWNER", "OLD PLACE", "?", "*25-1"}});
    write(permit("26-5", "Deck", true));
    EXPECT_EQ(column(kKey, "ASSOC"), "SMITH");
    EXPECT_EQ(column(kKey, "LOCN1"), "1 MAIN ST");
    EXPECT_EQ(column(kKey, "PERMIT"), "?"); // not a dwelling
    // An added permit is appended with a star in front: *25-1 becomes *25-1*26-5.
    EXPECT_EQ(column(kKey, "HISTORICAL"), "*25-1*26-5");

    write(permit("26-5", "Dwelling", false)); // a save: no history
    EXPECT_EQ(column(kKey, "PERMIT"), "26-5");
    EXPECT_EQ(column(kKey, "HISTORICAL"), "*25-1*26-5");
    EXPECT_EQ(parcelCount(), 1);
}

TEST_F(ParcelInStep, OwnerCutTo20AndNewRowForUnlistedParcel) {
    makeSbl(18);
    PermitParcel p = permit("26-6", "Shed", true);
    p.owner = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // The key has 43 characters, and the row is stored under its first 40.
    p.key = QStringLiteral("1234567890-1234567890-1234567890-1234567890");
    write(p);
    const QString key = p.key.left(40);
    EXPECT_EQ(column(key, "ASSOC"), "ABCDEFGHIJKLMNOPQRST");
    // A new row takes the permit number even for a shed, whereas the update of a listed parcel
    // leaves PERMIT alone unless the use is a dwelling.
    EXPECT_EQ(column(key, "PERMIT"), "26-6");
    EXPECT_EQ(column(key, "HISTORICAL"), "*26-6");
    EXPECT_EQ(stored(key, "VIOL").toInt(), 0);
    EXPECT_EQ(parcelCount(), 1);
}

TEST_F(ParcelInStep, AllZeroKeyGetsOneRowAndOnlyForADwelling) {
    makeSbl(13);
    PermitParcel p = permit("26-7", "Deck", true);
    p.key = kNoParcelKey;
    write(p);
    EXPECT_EQ(parcelCount(), 0);
    p.use = QStringLiteral("new home");
    write(p);
    // Repeating the write must neither add a second row nor put 26-7 into the history twice.
    write(p);
    EXPECT_EQ(parcelCount(), 1);
    EXPECT_EQ(column(kNoParcelKey, "HISTORICAL"), "*26-7");
}

TEST_F(ParcelInStep, NewParcelInEachLayoutThenInStep) {
    struct {
        int layout;
        const char *owner;
        // A null contact marks the layout for which CONTACT and MAILING are not checked. Layout 18
        // keeps the 25-letter name whole in CONTACT, while ASSOC holds 20 letters in both.
        const char *contact;
    } cases[] = {{13, "ABCDEFGHIJKLMNOPQRST", nullptr},
                 {18, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRSTUVWXY"}};
    for (const auto &c : cases) {
        makeSbl(c.layout);
        PermitParcel p = permit("26-3", "Dwelling", true);
        p.owner = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
        p.layout = c.layout;
        p.mailing = QStringLiteral("2 ELM ST");
        write(p, ParcelStep::AddThenInStep);
        EXPECT_EQ(column(kKey, "ASSOC"), c.owner) << c.layout;
        // Both steps run, yet the permit enters the history once.
        EXPECT_EQ(column(kKey, "HISTORICAL"), "*26-3") << c.layout;
        EXPECT_EQ(column(kKey, "PERMIT"), "26-3") << c.layout;
        if (c.contact) {
            EXPECT_EQ(column(kKey, "CONTACT"), c.contact);
            EXPECT_EQ(column(kKey, "MAILING"), "2 ELM ST");
        }
        EXPECT_EQ(parcelCount(), 1) << c.layout;
    }
}

TEST_F(ParcelInStep, RefusedRowsThrowAndChangeNothing) {
    makeSbl(13, {{kKey, "OLD OWNER", "OLD PLACE", "?", "*25-1"}});
    // The triggers make the database refuse changes. They come after makeSbl, whose own insert
    // would otherwise be refused too.
    exec(QStringLiteral("sbl.mdb"),
         QStringLiteral("CREATE TRIGGER no_change BEFORE UPDATE ON SBL BEGIN SELECT "
                        "RAISE(ABORT, 'locked'); END"));
    exec(QStringLiteral("sbl.mdb"),
         QStringLiteral("CREATE TRIGGER no_add BEFORE INSERT ON SBL BEGIN SELECT "
                        "RAISE(ABORT, 'locked'); END"));
    // The key is listed, so this write meets the update trigger; the unlisted key below meets the
    // insert trigger.
    EXPECT_THROW(write(permit("26-8", "Dwelling", true)), db::Error);
    PermitParcel other = permit("26-9", "Dwelling", true);
    other.key = QStringLiteral("9-0-0-9-9-0-0-0");
    EXPECT_THROW(write(other), db::Error);
    EXPECT_THROW(write(other, ParcelStep::Add), db::Error);
    EXPECT_EQ(column(kKey, "ASSOC"), "OLD OWNER");
    EXPECT_EQ(parcelCount(), 1);
}

TEST(DigitsOnly, MoneyBoxKeys) {
    struct {
        int key;
        bool passes;
    } cases[] = {{'0', true},  {'9', true},  {'.', true}, {8, true},    {9, true},
                 {'-', false}, {',', false}, {13, false}, {'a', false}, {' ', false}};
    for (auto c : cases) {
        int key = c.key;
        digitsOnly(key);
        EXPECT_EQ(key, c.passes ? c.key : 0) << "key " << c.key;
    }
}

} // namespace
