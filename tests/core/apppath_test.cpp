#include "core/apppath.h"
#include "core/dbfolder.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Points the resource lookup at a folder for one test.
class ResourcesAt {
public:
    explicit ResourcesAt(const QString &path) : old_(qgetenv("KALVO_RESOURCES")) {
        qputenv("KALVO_RESOURCES", path.toUtf8());
    }
    ~ResourcesAt() { qputenv("KALVO_RESOURCES", old_); }

private:
    QByteArray old_;
};

} // namespace

TEST(AppPath, HomeArgumentThenEnvironmentThenDefault) {
    const QByteArray old = qgetenv("KALVO_HOME");
    qputenv("KALVO_HOME", "/srv/kalvo-env/");
    EXPECT_EQ(resolveAppPath({"kalvo", "--home", "/srv/kalvo-arg/"}), "/srv/kalvo-arg");
    EXPECT_EQ(resolveAppPath({"kalvo"}), "/srv/kalvo-env");
    qunsetenv("KALVO_HOME");
    EXPECT_EQ(resolveAppPath({"kalvo", "--home"}), QDir::homePath() + "/.local/share/kalvo");
    qputenv("KALVO_HOME", old);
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
    EXPECT_FALSE(QFileInfo::exists(tmp.file("home/forms/permit.rtf")));
}

TEST(AppPath, EmptyFolderCountsAsNew) {
    kalvotest::TempFolder tmp;
    tmp.write("res/Kalvo.ini", "from resources");
    QDir().mkpath(tmp.file("home"));
    ResourcesAt res(tmp.file("res"));

    ASSERT_TRUE(prepareAppFolder(tmp.file("home")));
    EXPECT_EQ(tmp.read("home/Kalvo.ini"), "from resources");
}
