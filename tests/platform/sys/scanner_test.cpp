// Scanning through SANE's virtual test scanners: what is found, the page each setting gives, and
// the ends of a scan that fails or is cancelled.
#include "platform/sys/scanner.h"
#include "support/tempfolder.h"
#include "support/testscanners.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

using kalvotest::TestScanners;
using sys::ScanMode;
using sys::ScanStatus;

namespace {

// The test scanners' page: 25 mm by 51 mm, 147 by 301 pixels at 150 dots per inch.
const QStringList kSmallPage{QStringLiteral("br_x 25"), QStringLiteral("br_y 51")};

// Counts the different colours among every seventh pixel of every seventh row, which is enough to
// tell a picture from a plain page. A page of 147 by 301 pixels gives 21 times 43, or 903 samples.
int colours(const QImage &page) {
    QSet<QRgb> seen;
    for (int y = 0; y < page.height(); y += 7)
        for (int x = 0; x < page.width(); x += 7)
            seen.insert(page.pixel(x, y));
    return int(seen.size());
}

// No TestScanners object is made here, so there is no scanner to find. A job with default settings
// must still end by itself, with a status and without a file.
TEST(Scanner, NothingIsFoundWithoutAConfiguredScanner) {
    EXPECT_TRUE(sys::Scanner::devices().isEmpty());
    EXPECT_FALSE(sys::Scanner::isAvailable());
    kalvotest::TempFolder tmp;
    sys::ScanJob job({}, tmp.file("page.bmp"));
    EXPECT_EQ(job.wait(), ScanStatus::NoScanner);
    EXPECT_FALSE(QFile::exists(tmp.file("page.bmp")));
}

TEST(Scanner, FindsTheScannersOnceAndKeepsThePickUntilReset) {
    // The test scanners must be set up before discover() looks for them.
    TestScanners scanners;
    sys::Scanner::discover();
    const QList<sys::ScanDevice> found = sys::Scanner::devices();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].name, "test:0");
    EXPECT_EQ(found[1].name, "test:1");
    EXPECT_EQ(found[0].vendor, "Noname");
    EXPECT_EQ(found[0].model, "frontend-tester");
    EXPECT_TRUE(sys::Scanner::isAvailable());

    sys::Scanner::choose({QStringLiteral("test:1"), ScanMode::Gray, 300});
    EXPECT_EQ(sys::Scanner::chosen().device, "test:1");
    // A reset empties the device name and brings the resolution back from 300 to 150.
    sys::Scanner::reset();
    EXPECT_TRUE(sys::Scanner::chosen().device.isEmpty());
    EXPECT_EQ(sys::Scanner::chosen().resolution, 150);
}

// Sizes are millimetres divided by 25.4, times the resolution, rounded down: 25 mm at 150 dots per
// inch is 147.6, so 147 pixels, and at 200 it is 196.8, so 196. Some rows give the scanner a
// default mode or depth other than the one asked for, so the job has to set these itself. Samples
// of 16 bits are brought down to 8, which is why such pages read back as 32 or 8 bits per pixel.
TEST(Scanner, EachModeAndDepthGivesAPageOfTheSizeAsked) {
    const struct {
        const char *name;
        QStringList conf;
        ScanMode mode;
        int resolution;
        QSize size;
        int depth; // of the bitmap read back
        bool grey;
    } rows[] = {
        {"colour, 8 bits",
         {"test-picture \"Color pattern\""},
         ScanMode::Color,
         150,
         {147, 301},
         32,
         false},
        {"colour, 16 bits",
         {"test-picture \"Color pattern\"", "depth 16"},
         ScanMode::Color,
         100,
         {98, 200},
         32,
         false},
        {"grey, 8 bits",
         {"mode Color", "test-picture \"Color pattern\""},
         ScanMode::Gray,
         150,
         {147, 301},
         8,
         true},
        {"grey, 16 bits",
         {"depth 16", "test-picture Grid"},
         ScanMode::Gray,
         150,
         {147, 301},
         8,
         true},
        {"grey from a one-bit default",
         {"depth 1", "test-picture Grid"},
         ScanMode::Gray,
         150,
         {147, 301},
         8,
         true},
        {"line art", {"test-picture Grid"}, ScanMode::LineArt, 200, {196, 401}, 1, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so that one row's options do not reach the next.
        TestScanners scanners(kSmallPage + row.conf);
        kalvotest::TempFolder tmp;
        const QString target = tmp.file("page.bmp");
        // Declared last, the job is destroyed before the folder and the scanners it works with.
        sys::ScanJob job({QStringLiteral("test:0"), row.mode, row.resolution}, target);
        // The page may be read only after wait() has returned. An ASSERT ends the whole test, so
        // the rows after a failed one are not tried.
        ASSERT_EQ(job.wait(), ScanStatus::Done) << job.detail().toStdString();
        EXPECT_EQ(job.progress(), 100);
        const QImage page(target, "BMP");
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.size(), row.size);
        EXPECT_EQ(page.depth(), row.depth);
        EXPECT_EQ(page.allGray(), row.grey);
        // The test picture came through, not one plain colour.
        EXPECT_GT(colours(page), 1);
    }
}

TEST(Scanner, AFailingScannerEndsTheScanWithItsReasonAndWritesNothing) {
    // Only test:0 and test:1 exist, so test:7 fails on opening and its read status plays no part.
    // SANE_STATUS_EOF is how SANE marks the normal end of the data; coming before any data it must
    // count as Failed, not as a finished empty page.
    const struct {
        const char *name;
        QString device;
        QString readStatus;
        ScanStatus status;
    } rows[] = {
        {"gone", "test:7", "Default", ScanStatus::Unreachable},
        {"jammed", "test:0", "SANE_STATUS_JAMMED", ScanStatus::Jammed},
        {"busy", "test:0", "SANE_STATUS_DEVICE_BUSY", ScanStatus::Busy},
        {"no paper", "test:0", "SANE_STATUS_NO_DOCS", ScanStatus::NoPaper},
        {"cover open", "test:0", "SANE_STATUS_COVER_OPEN", ScanStatus::CoverOpen},
        {"input and output", "test:0", "SANE_STATUS_IO_ERROR", ScanStatus::Failed},
        {"cancelled by the scanner", "test:0", "SANE_STATUS_CANCELLED", ScanStatus::Cancelled},
        {"nothing sent", "test:0", "SANE_STATUS_EOF", ScanStatus::Failed},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestScanners scanners(kSmallPage +
                              QStringList{"read-status-code \"" + row.readStatus + '"'});
        kalvotest::TempFolder tmp;
        sys::ScanJob job({row.device, ScanMode::Color, 150}, tmp.file("page.bmp"));
        EXPECT_EQ(job.wait(), row.status) << job.detail().toStdString();
        // The folder is listed instead of asking for page.bmp alone, so a partial page under
        // another visible name would show up too.
        EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
    }
    // A failure that SANE names carries its words.
    TestScanners scanners(kSmallPage + QStringList{"read-status-code \"SANE_STATUS_IO_ERROR\""});
    kalvotest::TempFolder tmp;
    sys::ScanJob job({QStringLiteral("test:0"), ScanMode::Color, 150}, tmp.file("page.bmp"));
    // The status was checked in the table above, so only the wait matters here: detail() is read
    // once the job has ended.
    job.wait();
    EXPECT_FALSE(job.detail().isEmpty());
}

TEST(Scanner, ACancelledScanStopsAndWritesNothing) {
    // A slow scanner: a large page that comes in pieces, each after a pause.
    TestScanners scanners(
        {"br_x 200", "br_y 200", "read-delay true", "read-delay-duration 100000"});
    kalvotest::TempFolder tmp;
    sys::ScanJob job({QStringLiteral("test:0"), ScanMode::Gray, 150}, tmp.file("page.bmp"));
    // Waits for the first progress, so that the cancel meets a scan already under way. The second
    // condition keeps the loop from running for ever if the job ends before any progress.
    while (job.progress() == 0 && !job.isFinished())
        QThread::msleep(5);
    // Shows that the loop ended through progress and not because the job was over, without which
    // the cancel would prove nothing.
    EXPECT_FALSE(job.isFinished());
    EXPECT_LT(job.progress(), 100);
    job.cancel();
    // Waiting after the cancel lets the job come to its end before the folder is checked for
    // files.
    EXPECT_EQ(job.wait(), ScanStatus::Cancelled);
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
