/*
 * Runs the system queries of sys against the machine the tests are on, so most checks state
 * properties that hold anywhere rather than fixed values. Names, temp files, drives and the
 * display mode are read directly. The single-instance tests play two copies of the program with
 * two objects in one process that share a lock name.
 */
#include "platform/sys/display.h"
#include "platform/sys/singleinstance.h"
#include "platform/sys/sysinfo.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(SysInfo, UserAndComputerName) {
    EXPECT_FALSE(sys::userName().isEmpty());
    EXPECT_FALSE(sys::computerName().isEmpty());
    EXPECT_FALSE(sys::computerName().contains('.'));
}

TEST(SysInfo, DefaultTempFolderIsPrivateAndNamesAreUnique) {
    sys::setTempFolder({}); // the real default, not the test's folder
    const QString dir = sys::tempFolder();
    struct stat st {};
    // lstat does not follow links, so a symbolic link in the folder's place would fail the
    // directory check.
    ASSERT_EQ(lstat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, geteuid());
    // 077 masks the group and other bits: mode 0700 leaves 0, while 0750 would leave 050.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_FALSE(dir.endsWith('/'));
}

TEST(SysInfo, UniqueTempFilesInTheTempFolder) {
    const QString a = sys::uniqueTempFile("tmpXXXXXX.rtf");
    const QString b = sys::uniqueTempFile("tmpXXXXXX.rtf");
    EXPECT_NE(a, b);
    // The file already exists on return, so the name is taken and not just proposed.
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_EQ(QFileInfo(a).absolutePath(), sys::tempFolder());
    EXPECT_TRUE(a.endsWith(".rtf"));
}

TEST(SysInfo, DriveTypes) {
    EXPECT_EQ(sys::driveType("/definitely/not/here"), sys::DriveType::Unknown);
    EXPECT_EQ(sys::driveType(""), sys::DriveType::Unknown);
    EXPECT_NE(sys::driveType("/"), sys::DriveType::Unknown);
    EXPECT_EQ(sys::mountPointOf("/"), "/");
    // Without a removable drive the loop has nothing to check and the test still passes.
    for (const QString &d : sys::removableDrives())
        EXPECT_EQ(sys::driveType(d), sys::DriveType::Removable) << d.toStdString();
}

TEST(Display, ReadsTheModeAndRefusesToChangeIt) {
    const sys::Display::Mode m = sys::Display::current();
    EXPECT_GT(m.width, 0);
    EXPECT_GT(m.height, 0);
    EXPECT_GT(sys::colorDepth(), 0);
    EXPECT_FALSE(sys::Display::change({800, 600, 0, 0}));
    EXPECT_EQ(sys::Display::current().width, m.width);
}

TEST(SingleInstance, SecondCopyIsRefusedAndBringsTheFirstForward) {
    // The process id keeps test runs going on at the same time from locking each other out.
    const QString name = QStringLiteral("kalvo-test-%1").arg(getpid());
    sys::SingleInstance first(name);
    ASSERT_TRUE(first.tryLock());
    int asked = 0;
    QObject::connect(&first, &sys::SingleInstance::comeForwardRequested, [&asked] { ++asked; });

    sys::SingleInstance second(name);
    EXPECT_FALSE(second.tryLock());
    EXPECT_TRUE(second.askRunningToComeForward());
    // No event loop runs in between, so the request must have reached the first object before the
    // call returned.
    EXPECT_EQ(asked, 1);
}

TEST(SingleInstance, LockIsFreeAgainWhenTheFirstEnds) {
    const QString name = QStringLiteral("kalvo-test-free-%1").arg(getpid());
    {
        sys::SingleInstance first(name);
        ASSERT_TRUE(first.tryLock());
    }
    // The first object's scope has ended, and its destructor must have given up the lock.
    sys::SingleInstance next(name);
    EXPECT_TRUE(next.tryLock());
    sys::SingleInstance none(name + "-other");
    EXPECT_FALSE(none.askRunningToComeForward(200)); // nobody runs under that name
}
