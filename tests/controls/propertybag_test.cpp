// The property bag's write that leaves out a value equal to its default.
#include "controls/propertybag.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

// Leaving a value out must not lose it. The pair 5 and 5 stores nothing, yet reading with the same
// default still gives 5, while 6 with the default 5 is stored. Fonts are compared by content, so
// two separate but equal QFont objects count as the default.
TEST(PropertyBag, WriteWithDefaultLeavesOutTheDefault) {
    struct Row {
        const char *what;
        QVariant value, defaultValue;
        bool written;
    } rows[] = {
        {"equal numbers", 5, 5, false},
        {"other number", 6, 5, true},
        {"equal texts", QStringLiteral("a"), QStringLiteral("a"), false},
        {"equal fonts", QFont(QStringLiteral("Liberation Sans"), 9),
         QFont(QStringLiteral("Liberation Sans"), 9), false},
        {"other font", QFont(QStringLiteral("Liberation Sans"), 10),
         QFont(QStringLiteral("Liberation Sans"), 9), true},
        {"nothing for nothing", QVariant(), QVariant(), false},
    };
    for (const Row &r : rows) {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Key"), r.value, r.defaultValue);
        EXPECT_EQ(bag.contains(QStringLiteral("Key")), r.written) << r.what;
        EXPECT_EQ(bag.ReadProperty(QStringLiteral("Key"), r.defaultValue), r.value) << r.what;
    }
}

TEST(PropertyBag, WritingTheDefaultTakesOutAnEarlierValue) {
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("A"), 1);
    bag.WriteProperty(QStringLiteral("Key"), 7);
    bag.WriteProperty(QStringLiteral("B"), 2);
    // The key is written in lower case on purpose: it must find and remove the entry stored as
    // "Key", leaving A and B in their order.
    bag.WriteProperty(QStringLiteral("key"), 3, 3);
    EXPECT_EQ(bag.keys(), QStringList({"A", "B"}));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Key"), 3).toInt(), 3);
    // A key that was removed and written again goes to the end, not back to its old place between
    // A and B.
    bag.WriteProperty(QStringLiteral("Key"), 4, 3);
    EXPECT_EQ(bag.keys(), QStringList({"A", "B", "Key"}));
}

} // namespace
