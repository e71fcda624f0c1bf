// The durable writer: whole files or the old file, never an empty or cut one.
#include "platform/sys/durablefile.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QStringList folderEntries(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Pretends that the disk has the given number of free bytes for as long as the object lives. The
// destructor brings the real figure back even when a failed ASSERT leaves the scope early.
struct FreeDisk {
    explicit FreeDisk(qint64 bytes) { sys::setFreeDiskBytesForTests(bytes); }
    ~FreeDisk() { sys::setFreeDiskBytesForTests(std::nullopt); }
};

TEST(DurableFile, WritesNewFilesAndReplacesOldOnes) {
    kalvotest::TempFolder tmp;
    const QString path = tmp.file("vhi.txt");
    QString error;
    ASSERT_TRUE(sys::writeFileDurably(path, "100\r\n", &error)) << error.toStdString();
    EXPECT_EQ(tmp.read("vhi.txt"), "100\r\n");
    // Both bits are masked but only the read bit is expected, so other users can read a new file
    // and cannot write it.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther),
              QFile::ReadOther);
    ASSERT_TRUE(sys::writeFileDurably(path, "101\r\n"));
    EXPECT_EQ(tmp.read("vhi.txt"), "101\r\n");
    EXPECT_EQ(folderEntries(tmp.path()), QStringList{"vhi.txt"}) << "no temporary file stays";

    // Permissions asked for hold also over a file that had others.
    ASSERT_TRUE(
        sys::writeFileDurably(path, "102\r\n", nullptr, QFile::ReadOwner | QFile::WriteOwner));
    // The mask covers the read, write and execute bits of group and others. The file from the
    // steps above was readable by others, so the writer must not carry its old permissions over.
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0077, 0);
}

TEST(DurableFile, AFullDiskLeavesTheOldFileWhole) {
    kalvotest::TempFolder tmp;
    const struct {
        const char *name;
        qint64 free;
    } cases[] = {{"nothing free", 0}, {"part of the bytes", 3}, {"one byte short", 8}};
    // The new text is 9 bytes long with its line end, so 0, 3 and 8 free bytes are all too few.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.write("sblversion.txt", "13\r\n");
        QString error;
        bool written = true;
        {
            // The inner block ends the pretended shortage before the checks below run.
            FreeDisk disk(c.free);
            written = sys::writeFileDurably(path, "1234567\r\n", &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(tmp.read("sblversion.txt"), "13\r\n");
        // Comparing the whole listing, hidden files included, also catches a temporary file left
        // by the failed write.
        EXPECT_EQ(folderEntries(tmp.path()), QStringList{"sblversion.txt"});
    }
    // A new file that cannot be written is not made at all.
    {
        // Three bytes are to be written and two are free.
        FreeDisk disk(2);
        EXPECT_FALSE(sys::writeFileDurably(tmp.file("new.txt"), "abc"));
    }
    EXPECT_FALSE(QFile::exists(tmp.file("new.txt")));
}

TEST(DurableFile, ALinkKeepsPointingAtTheFileItNames) {
    kalvotest::TempFolder tmp;
    // The real file lies in a subfolder and the link beside it has the same name. A writer that
    // put its new file in place of the link itself would leave the shared file old and turn the
    // link into a plain file.
    const QString real = tmp.write("shared/Kalvo.ini", "old\r\n");
    ASSERT_TRUE(QFile::link(real, tmp.file("Kalvo.ini")));
    ASSERT_TRUE(sys::writeFileDurably(tmp.file("Kalvo.ini"), "new\r\n"));
    EXPECT_TRUE(QFileInfo(tmp.file("Kalvo.ini")).isSymLink());
    EXPECT_EQ(tmp.read("shared/Kalvo.ini"), "new\r\n");
}

TEST(DurableFile, AMissingFolderIsAFailureWithAReason) {
    kalvotest::TempFolder tmp;
    QString error;
    EXPECT_FALSE(sys::writeFileDurably(tmp.file("gone/pnb.txt"), "-1\r\n", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(DurableFile, LeftoversOfAnInterruptedWriteAreRemoved) {
    kalvotest::TempFolder tmp;
    // A leftover is known by its ending: the marker followed by six characters, with nothing after
    // them. Both an empty file and a hidden one count, which makes two, while the name that goes
    // on with ".txt" after the marker stays.
    tmp.write("vhi.txt.kalvo-tmp-a1B2c3", "");
    tmp.write(".hidden.kalvo-tmp-zzzzzz", "1");
    tmp.write("vhi.txt", "5\r\n");
    tmp.write("notes.kalvo-tmp-kept.txt", "not ours");
    EXPECT_EQ(sys::removeLeftoverTempFiles(tmp.path()), 2);
    EXPECT_EQ(folderEntries(tmp.path()), (QStringList{"notes.kalvo-tmp-kept.txt", "vhi.txt"}));
    // QDir takes an empty path as the working directory, so a null folder name must end with
    // nothing removed.
    EXPECT_EQ(sys::removeLeftoverTempFiles(QString()), 0);
}

} // namespace
