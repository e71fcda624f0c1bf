/*
 * Checks how the program picks its data folder and its resource folder, and how a new data folder
 * is filled from the resources. The lookups read environment variables, which the whole test
 * process shares, so each test that changes one puts the old value back before it ends. The tests
 * that fill a folder build a small resource tree in a temporary folder, point the lookup at it and
 * then call prepareAppFolder.
 */
#include "core/apppath.h"
#include "corewindows/dbfolder.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Points the resource lookup at a folder for one test.
class ResourcesAt {
public:
    // The old value is read before the body overwrites it. Create the guard before calling the
    // code under test; its destructor also runs when a failed ASSERT leaves the test early.
    explicit ResourcesAt(const QString &path) : old_(qgetenv("KALVO_RESOURCES")) {
        qputenv("KALVO_RESOURCES", path.toUtf8());
    }
    ~ResourcesAt() { qputenv("KALVO_RESOURCES", old_); }

private:
    QByteArray old_;
};

} // namespace

TEST(AppPath, HomeArgumentThenEnvironmentThenTheDesktopsDataFolder) {
    const QByteArray old = qgetenv("KALVO_HOME"), oldData = qgetenv("XDG_DATA_HOME");
    qputenv("KALVO_HOME", "/srv/kalvo-env/");
    qputenv("XDG_DATA_HOME", "/srv/data");
    // The argument wins although KALVO_HOME is set, and a trailing slash is dropped from either.
    EXPECT_EQ(resolveAppPath({"kalvo", "--home", "/srv/kalvo-arg/"}), "/srv/kalvo-arg");
    EXPECT_EQ(resolveAppPath({"kalvo"}), "/srv/kalvo-env");
    qunsetenv("KALVO_HOME");
    EXPECT_EQ(resolveAppPath({"kalvo"}), "/srv/data/kalvo");
    qputenv("XDG_DATA_HOME", "relative/data"); // not a valid value: ignored
    EXPECT_EQ(resolveAppPath({"kalvo"}), QDir::homePath() + "/.local/share/kalvo");
    qunsetenv("XDG_DATA_HOME");
    // An option without its value is treated as if it were not given, so the search goes on to the
    // default folder.
    EXPECT_EQ(resolveAppPath({"kalvo", "--home"}), QDir::homePath() + "/.local/share/kalvo");
    qputenv("KALVO_HOME", old);
    // An empty saved value is taken as "was not set", so the variable is removed again and not
    // left behind empty.
    if (oldData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);
}

TEST(AppPath, AnInstalledProgramTakesItsResourcesFromItsShareFolderOnly) {
    kalvotest::TempFolder tmp;
    tmp.write("usr/share/kalvo/forms/bldgperm.rtf", "{\\rtf1 permit}");
    QDir().mkpath(tmp.file("usr/bin"));
    const QByteArray old = qgetenv("KALVO_RESOURCES");
    qunsetenv("KALVO_RESOURCES");
    // Comparing the whole list shows that the share folder beside bin is the only place searched.
    // The variable is unset first so that it cannot affect the answer.
    EXPECT_EQ(resourceFoldersFor(tmp.file("usr/bin")),
              QStringList{QDir::cleanPath(tmp.file("usr/share/kalvo"))});
    qputenv("KALVO_RESOURCES", old);
}

TEST(AppPath, NewFolderIsLaidOutFromResources) {
    kalvotest::TempFolder tmp;
    tmp.write("res/forms/permit.rtf", "{\\rtf1 permit}");
    tmp.write("res/wrk/mtghead.rtf", "{\\rtf1 head}");
    ResourcesAt res(tmp.file("res"));

    const QString home = tmp.file("new/home"); // its parent does not exist yet either
    ASSERT_TRUE(prepareAppFolder(home));
    EXPECT_EQ(tmp.read("new/home/forms/permit.rtf"), "{\\rtf1 permit}");
    EXPECT_EQ(QDir(tmp.file("new")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"home"}); // nothing left of the layout beside it
    EXPECT_TRUE(QFileInfo::exists(home + "/wrk/mtghead.rtf"));
    // The databases the preferences of a new installation point at are there from the start.
    for (const char *name : kCoreDatabases)
        EXPECT_TRUE(QFileInfo::exists(home + "/databases/" + name)) << name;
}

TEST(AppPath, UsedFolderIsLeftAlone) {
    kalvotest::TempFolder tmp;
    tmp.write("res/Kalvo.ini", "from resources");
    tmp.write("res/forms/permit.rtf", "new");
    tmp.write("home/Kalvo.ini", "clerk's own");
    ResourcesAt res(tmp.file("res"));

    ASSERT_TRUE(prepareAppFolder(tmp.file("home")));
    EXPECT_EQ(tmp.read("home/Kalvo.ini"), "clerk's own");
    // A folder in use is not topped up either: the form that it lacks stays missing, and the call
    // still succeeds.
    EXPECT_FALSE(QFileInfo::exists(tmp.file("home/forms/permit.rtf")));
}

// What counts is whether the folder holds anything, not whether it exists.
TEST(AppPath, EmptyFolderCountsAsNew) {
    kalvotest::TempFolder tmp;
    tmp.write("res/Kalvo.ini", "from resources");
    QDir().mkpath(tmp.file("home"));
    ResourcesAt res(tmp.file("res"));

    ASSERT_TRUE(prepareAppFolder(tmp.file("home")));
    EXPECT_EQ(tmp.read("home/Kalvo.ini"), "from resources");
}
