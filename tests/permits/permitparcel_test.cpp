// Keeping the parcel repository in step with a stored permit; the money boxes' key filter.
#include "permitdb.h"
#include "permits/permitparcel.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

namespace {

using datatest::Parcel;

const QString kKey = QStringLiteral("12-0-0-1-45-0-0-0");

class ParcelInStep : public permittest::PermitDb {
protected:
    PermitParcel permit(const char *number, const char *use, bool add) {
        return {kKey, number, QStringLiteral("SMITH"), QStringLiteral("1 MAIN ST"), use, add};
    }
    QString column(const QString &key, const char *name) {
        return stored(key, QLatin1String(name)).toString();
    }
};

TEST_F(ParcelInStep, ListedParcelTakesOwnerLocationHistoryAndDwelling) {
    makeSbl(13, {{kKey, "OLD OWNER", "OLD PLACE", "?", "*25-1"}});
    updateParcelFromPermit(permit("26-5", "Deck", true));
    EXPECT_EQ(column(kKey, "ASSOC"), "SMITH");
    EXPECT_EQ(column(kKey, "LOCN1"), "1 MAIN ST");
    EXPECT_EQ(column(kKey, "PERMIT"), "?"); // not a dwelling
    EXPECT_EQ(column(kKey, "HISTORICAL"), "*25-1*26-5");

    updateParcelFromPermit(permit("26-5", "Dwelling", false)); // a save: no history
    EXPECT_EQ(column(kKey, "PERMIT"), "26-5");
    EXPECT_EQ(column(kKey, "HISTORICAL"), "*25-1*26-5");
    EXPECT_EQ(parcelCount(), 1);
}

TEST_F(ParcelInStep, OwnerCutTo20AndNewRowForUnlistedParcel) {
    makeSbl(18);
    PermitParcel p = permit("26-6", "Shed", true);
    p.owner = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    p.key = QStringLiteral("1234567890-1234567890-1234567890-1234567890");
    updateParcelFromPermit(p);
    const QString key = p.key.left(40);
    EXPECT_EQ(column(key, "ASSOC"), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(column(key, "PERMIT"), "26-6");
    EXPECT_EQ(column(key, "HISTORICAL"), "*26-6");
    EXPECT_EQ(stored(key, "VIOL").toInt(), 0);
    EXPECT_EQ(parcelCount(), 1);
}

TEST_F(ParcelInStep, AllZeroKeyGetsOneRowAndOnlyForADwelling) {
    makeSbl(13);
    PermitParcel p = permit("26-7", "Deck", true);
    p.key = kNoParcelKey;
    updateParcelFromPermit(p);
    EXPECT_EQ(parcelCount(), 0);
    p.use = QStringLiteral("new home");
    updateParcelFromPermit(p);
    updateParcelFromPermit(p);
    EXPECT_EQ(parcelCount(), 1);
    EXPECT_EQ(column(kNoParcelKey, "HISTORICAL"), "*26-7");
}

TEST_F(ParcelInStep, RefusedRowsAreReportedAndLeaveNothingPending) {
    makeSbl(13, {{kKey, "OLD OWNER", "OLD PLACE", "?", "*25-1"}});
    exec(QStringLiteral("sbl.mdb"),
         QStringLiteral("CREATE TRIGGER no_change BEFORE UPDATE ON SBL BEGIN SELECT "
                        "RAISE(ABORT, 'locked'); END"));
    exec(QStringLiteral("sbl.mdb"),
         QStringLiteral("CREATE TRIGGER no_add BEFORE INSERT ON SBL BEGIN SELECT "
                        "RAISE(ABORT, 'locked'); END"));
    ui::TestHooks::answerMsgBoxes({ui::vbOK, ui::vbOK});
    updateParcelFromPermit(permit("26-8", "Dwelling", true));
    PermitParcel other = permit("26-9", "Dwelling", true);
    other.key = QStringLiteral("9-0-0-9-9-0-0-0");
    updateParcelFromPermit(other);
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 2);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith("The parcel record could not"));
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[1].startsWith("The SBL could not be saved."));
    EXPECT_EQ(mdb::get().data2.Recordset().EditMode(), db::adEditNone);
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
