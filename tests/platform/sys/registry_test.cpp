/*
 * Checks a registry kept in an ordinary file, by writing values through Registry and reading them
 * back, and in places by looking at or writing the raw file. The fixture names a file in a fresh
 * temporary folder through the KALVO_REGISTRY variable before each of its tests, so no values pass
 * from one test to the next. The last test does without the fixture and looks at the path used
 * when the variable is not set.
 */
#include "platform/sys/registry.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using sys::Registry;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\vede\\ZAZO2006\\Settings");

// Points the store at a file of the test's own folder.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("KALVO_REGISTRY", temp.file("registry.ini").toUtf8()); }
    void TearDown() override { qunsetenv("KALVO_REGISTRY"); }
    kalvotest::TempFolder temp;
};

} // namespace

TEST_F(RegistryTest, TextValuesRoundTrip) {
    struct Row {
        const char *name;
        QString text;
    };
    // Each text holds something a line of "name=value" could lose or misread: a lone blank,
    // separators, quotes, a backslash at the end. The one that looks like a number tag must come
    // back as a String, not as a Dword.
    const Row rows[] = {
        {"plain", "5"},
        {"one blank", " "},
        {"commas", "a, b, c"},
        {"equals and quotes", "x=\"y\";z"},
        {"backslashes", "C:\\Kalvo\\"},
        {"looks like a number tag", "dword:00000001"},
        {"unicode", QString::fromUtf8("Größe")},
    };
    for (const Row &r : rows) {
        ASSERT_TRUE(Registry::writeString(Registry::LocalMachine, kKey, "V", r.text)) << r.name;
        const auto v = Registry::read(Registry::LocalMachine, kKey, "V");
        ASSERT_TRUE(v) << r.name;
        EXPECT_EQ(v->type, Registry::String) << r.name;
        EXPECT_EQ(v->text, r.text) << r.name;
    }
}

TEST_F(RegistryTest, MissingValueOrKeyReadsAsNothing) {
    // Nothing has been written yet, so the store's file does not exist either. After the write
    // below the key is there and only the value is missing.
    EXPECT_FALSE(Registry::read(Registry::LocalMachine, kKey, "T1"));
    ASSERT_TRUE(Registry::writeString(Registry::LocalMachine, kKey, "EP", "/opt/kalvo"));
    EXPECT_FALSE(Registry::read(Registry::LocalMachine, kKey, "T1"));
    EXPECT_FALSE(Registry::read(Registry::CurrentUser, kKey, "EP")); // another root
    EXPECT_TRUE(Registry::keyExists(Registry::LocalMachine, kKey));
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndKeepTheirSpelling) {
    ASSERT_TRUE(Registry::writeString(Registry::LocalMachine, kKey, "AE", "Kalvo"));
    const auto v =
        Registry::read(Registry::LocalMachine, "software\\VEDE\\zazo2006\\settings", "ae");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text, "Kalvo");
    ASSERT_TRUE(Registry::writeString(Registry::LocalMachine, "Software\\Vede\\Zazo2006\\Settings",
                                      "ae", "Other"));
    // The second write, spelled differently, replaced the value and added no second one. The first
    // spelling of both key and name stays in the file.
    EXPECT_EQ(Registry::valueNames(Registry::LocalMachine, kKey), QStringList{"AE"});
    EXPECT_TRUE(temp.read("registry.ini").contains("SOFTWARE\\vede\\ZAZO2006\\Settings\\AE=Other"));
}

TEST_F(RegistryTest, DwordsReadAsSignedDecimalText) {
    ASSERT_TRUE(Registry::writeDword(Registry::LocalMachine, kKey, "N", 256));
    auto v = Registry::read(Registry::LocalMachine, kKey, "N");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type, Registry::Dword);
    EXPECT_EQ(v->text, "256");
    // All 32 bits set read as -1 in the text, while the dword field keeps the unsigned number.
    ASSERT_TRUE(Registry::writeDword(Registry::LocalMachine, kKey, "N", 0xFFFFFFFFu));
    v = Registry::read(Registry::LocalMachine, kKey, "N");
    EXPECT_EQ(v->text, "-1");
    EXPECT_EQ(v->dword, 0xFFFFFFFFu);
}

TEST_F(RegistryTest, SeesWhatAnotherProgramWroteToTheFile) {
    // The root is the section, and key path and value name together stand before the equals sign.
    // Lines end in CR LF, and the CR must not become part of the text.
    temp.write("registry.ini",
               "[HKEY_LOCAL_MACHINE]\r\nSOFTWARE\\vede\\ZAZO2006\\Settings\\EP=/srv/k\r\n");
    const auto v = Registry::read(Registry::LocalMachine, kKey, "EP");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text, "/srv/k");
}

TEST_F(RegistryTest, UnwritableStoreReportsFailure) {
    temp.write("blocker", "a file where a folder should be");
    // The variable changes in the middle of a test, so the store has to look at it on each call
    // and not only once. A plain file stands where the folder is needed, so the folder cannot be
    // made whatever the user's permissions are.
    qputenv("KALVO_REGISTRY", temp.file("blocker/registry.ini").toUtf8());
    EXPECT_FALSE(Registry::writeString(Registry::LocalMachine, kKey, "T1", "5"));
    EXPECT_FALSE(Registry::read(Registry::LocalMachine, kKey, "T1"));
}

TEST(RegistryPath, DefaultsToTheUsersConfigFolder) {
    qunsetenv("KALVO_REGISTRY");
    EXPECT_TRUE(Registry::filePath().endsWith("/kalvo/registry.ini"));
}
