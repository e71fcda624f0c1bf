/*
 * Checks that settings are read and written through the same two calls whether they live in the
 * registry or in one file per value. ReadW7Flag picks the mode from the first line of w7.txt and
 * keeps it in gSettingsInFiles, which ReadSetting and WriteSetting then follow. In both modes a
 * default is stored on the first read and wins over later defaults. The fixture turns the registry
 * into a file of the temporary folder, and stored() looks into it past ReadSetting, because a
 * ReadSetting would itself store a value.
 */
#include "core/apppath.h"
#include "core/globals.h"
#include "core/settingsstore.h"
#include "platform/sys/registry.h"
#include "platform/ui/testhooks.h"
#include "support/qtprint.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        ui::TestHooks::reset();
        oldRegistry_ = qgetenv("KALVO_REGISTRY");
        qputenv("KALVO_REGISTRY", tmp.file("registry.ini").toUtf8());
        setAppPath(tmp.file("home"));
        // The content is of no interest; the file is written so that the settings folder exists
        // before file mode stores a value in it.
        tmp.write("home/settings/.keep", "");
    }
    void TearDown() override {
        qputenv("KALVO_REGISTRY", oldRegistry_);
        setAppPath({});
    }
    static QString stored(const QString &name) {
        auto v = sys::Registry::read(sys::Registry::LocalMachine, kSettingsKey, name);
        return v ? v->text : QStringLiteral("<missing>");
    }
    kalvotest::TempFolder tmp;
    QByteArray oldRegistry_;
};

} // namespace

TEST_F(SettingsStore, W7FlagChoosesTheMode) {
    struct Row {
        const char *name;
        const char *content; // nullptr: no file
        bool files;
    } rows[] = {
        {"one with blanks", "  1  \r\nother\r\n", true},
        {"one and more", "1 yes\r\n", false},
        {"zero", "0\r\n", false},
        {"missing", nullptr, false},
    };
    for (const Row &r : rows) {
        QFile::remove(tmp.file("home/w7.txt"));
        if (r.content) tmp.write("home/w7.txt", r.content);
        // The flag starts as the opposite of the expected value, so ReadW7Flag has to set it in
        // both directions. The line must be exactly 1 once its blanks are cut: "1 yes" does not
        // count.
        gSettingsInFiles = !r.files;
        ReadW7Flag();
        EXPECT_EQ(gSettingsInFiles, r.files) << r.name;
    }
}

TEST_F(SettingsStore, RegistryDefaultIsStoredOnce) {
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "T1", "5"), "5");
    EXPECT_EQ(stored("T1"), "5");
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "T1", "9"), "5");

    // An empty text is stored as one blank. The value then counts as present, and the later
    // default 7 is not used.
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "T2", ""), " ");
    EXPECT_EQ(stored("T2"), " ");
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "T2", "7"), " ");

    WriteSetting("Kalvo", "Settings", "EP", "/opt/kalvo");
    EXPECT_EQ(stored("EP"), "/opt/kalvo");
    WriteSetting("Kalvo", "Settings", "AE", "");
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "AE", "kalvo"), " ");
    EXPECT_FALSE(QFileInfo::exists(tmp.file("home/settings/T1")));
}

TEST_F(SettingsStore, RegistryValuesAndTypes) {
    const auto root = sys::Registry::LocalMachine;
    sys::Registry::writeDword(root, kSettingsKey, "D1", 256);
    // A number is read back as a signed 32-bit value, so 0xFFFFFFFF arrives as -1.
    sys::Registry::writeDword(root, kSettingsKey, "D2", 0xFFFFFFFFu);
    sys::Registry::writeString(root, kSettingsKey, "LONG", QString(1024, 'a'));
    QString v = "caller's";
    EXPECT_TRUE(RegReadValue(sys::Registry::LocalMachine, kSettingsKey, "D1", v));
    EXPECT_EQ(v, "256");
    EXPECT_TRUE(RegReadValue(sys::Registry::LocalMachine, kSettingsKey, "D2", v));
    EXPECT_EQ(v, "-1");
    EXPECT_FALSE(RegReadValue(sys::Registry::LocalMachine, kSettingsKey, "NONE", v));
    // A failed read empties the caller's variable, so the -1 of the read before does not survive.
    EXPECT_EQ(v, "");
    EXPECT_FALSE(RegReadValue(sys::Registry::LocalMachine, "SOFTWARE\\none", "D1", v));
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "LONG", "short"), "short"); // too long: missing

    QString empty;
    // The write changes its argument as well: the caller sees the blank that was stored in place
    // of the empty text.
    EXPECT_TRUE(RegWriteValue(sys::Registry::LocalMachine, kSettingsKey, "E", empty));
    EXPECT_EQ(empty, " ");
}

TEST_F(SettingsStore, FileModeKeepsOneFilePerValue) {
    tmp.write("home/w7.txt", "1\r\n");
    ReadW7Flag();
    ASSERT_TRUE(gSettingsInFiles);

    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "T1", "5"), "5");
    EXPECT_EQ(tmp.read("home/settings/T1"), "5\r\n");
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "T1", "9"), "5");

    WriteSetting("Kalvo", "Settings", "T3", "12.5");
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "T3", "0"), "12.5");
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "T4", ""), " ");
    tmp.write("home/settings/T7", "");
    EXPECT_EQ(ReadSetting("Kalvo", "Settings", "T7", "3"), "3"); // empty file: default stored
    EXPECT_EQ(tmp.read("home/settings/T7"), "3\r\n");

    EXPECT_EQ(stored("T1"), "<missing>"); // the registry is not touched
}
