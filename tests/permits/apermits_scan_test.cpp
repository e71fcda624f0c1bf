// Scanning a page into a permit's pictures: the permit window's Pics button opens the viewer,
// whose Scan goes back to the permit window's library, over SANE's virtual test scanners.
#include "permitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/placeholders.h"
#include "documents/picview.h"
#include "documents/scanprogress.h"
#include "documents/scansource.h"
#include "permits/permitsforms.h"
#include "platform/sys/scanner.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "support/testscanners.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using kalvotest::TestScanners;
using namespace permitstest;
using ui::TestHooks;

namespace {

// The test scanners' page: 25 mm by 51 mm.
const QStringList kSmallPage{QStringLiteral("br_x 25"), QStringLiteral("br_y 51")};

class PermitScanTest : public PermitsTest {
protected:
    void SetUp() override {
        PermitsTest::SetUp();
        registerCoreForms();
        registerPermitsForms();
        addPermit("26-100");
    }

    // The permit window on 26-100 and its pictures in the viewer.
    PicView &openPictures() {
        APermits &w = openWindow();
        ui::Forms::show(w);
        QTest::mouseClick(w.IPic, Qt::LeftButton);
        PicView *viewer = ui::Forms::loaded<PicView>();
        EXPECT_TRUE(viewer && viewer->isVisible());
        return *viewer;
    }
    static void clickScan(PicView &v) {
        EXPECT_TRUE(v.AddScan->isVisible());
        QTest::mouseClick(v.AddScan, Qt::LeftButton);
    }
    QStringList pictures() const { return QDir(dbPath("pics")).entryList(QDir::Files); }

    // The scanner dialog's answer: the scanner in that row, the mode that many steps down the
    // list from the one shown, the resolution typed; then Scan.
    static void answerSource(int row, int modeSteps, int resolution) {
        TestHooks::answerModal([=](QWidget &form) {
            auto &source = dynamic_cast<ScanSource &>(form);
            QTreeWidgetItem *item = source.lstSources->topLevelItem(row);
            QTest::mouseClick(source.lstSources->viewport(), Qt::LeftButton, {},
                              source.lstSources->visualItemRect(item).center());
            for (int i = 0; i < modeSteps; ++i)
                QTest::keyClick(source.cboMode, Qt::Key_Down);
            source.txtResolution->selectAll();
            QTest::keyClicks(source.txtResolution, QString::number(resolution));
            QTest::mouseClick(source.cmdScan, Qt::LeftButton);
        });
    }
};

TEST_F(PermitScanTest, AScannedPageJoinsThePermitsPicturesAndTheViewerShowsIt) {
    TestScanners scanners(kSmallPage + QStringList{"test-picture \"Color pattern\""});
    ASSERT_EQ(sys::Scanner::devices().size(), 2);
    PicView &v = openPictures();
    EXPECT_TRUE(pictures().isEmpty());

    answerSource(1, 1, 100); // the second scanner, in grey, at 100 dpi
    TestHooks::answerMsgBox(ui::vbOK);
    clickScan(v);
    ASSERT_EQ(pictures(), QStringList{"0126-100~1.bmp"});
    EXPECT_EQ(TestHooks::msgBoxPrompts(), QStringList{"Scanned image added to collection."});
    const QString added = dbPath("pics/0126-100~1.bmp");
    QImage page(added);
    EXPECT_EQ(page.size(), QSize(98, 200));
    EXPECT_TRUE(page.allGray());
    EXPECT_EQ(PicView::shownDocument(), added);
    EXPECT_FALSE(gLibAdded);

    // The pick holds for the session: the dialog offers it again, and Scan alone takes it.
    TestHooks::answerModal([](QWidget &form) {
        auto &source = dynamic_cast<ScanSource &>(form);
        EXPECT_EQ(source.lstSources->currentItem()->text(0), "test:1");
        EXPECT_EQ(source.txtResolution->value(), 100);
        QTest::keyClick(source.cboMode, Qt::Key_Up); // back to colour
        QTest::mouseClick(source.cmdScan, Qt::LeftButton);
    });
    TestHooks::answerMsgBox(ui::vbOK);
    clickScan(v);
    ASSERT_EQ(pictures(), (QStringList{"0126-100~1.bmp", "0126-100~2.bmp"}));
    page = QImage(dbPath("pics/0126-100~2.bmp"));
    EXPECT_EQ(page.size(), QSize(98, 200));
    EXPECT_FALSE(page.allGray());
}

TEST_F(PermitScanTest, CancelInTheScannerDialogAddsNothingAndSaysNothing) {
    TestScanners scanners(kSmallPage);
    ASSERT_FALSE(sys::Scanner::devices().isEmpty());
    PicView &v = openPictures();
    TestHooks::answerModal([](QWidget &form) {
        QTest::mouseClick(dynamic_cast<ScanSource &>(form).cmdCancel, Qt::LeftButton);
    });
    clickScan(v);
    EXPECT_TRUE(pictures().isEmpty());
    EXPECT_TRUE(TestHooks::msgBoxPrompts().isEmpty());
    EXPECT_TRUE(gCancelled);
}

TEST_F(PermitScanTest, AFailingScannerIsToldOnceAndNothingIsAdded) {
    const struct {
        const char *name;
        QString readStatus;
        QString reason;
    } rows[] = {
        {"jammed", "SANE_STATUS_JAMMED", "The paper is jammed in the scanner."},
        {"busy", "SANE_STATUS_DEVICE_BUSY", "The scanner is busy. Try again when it is free."},
        {"failing", "SANE_STATUS_IO_ERROR", "The scanner reported: Error during device I/O."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestScanners scanners(kSmallPage +
                              QStringList{"read-status-code \"" + row.readStatus + '"'});
        PicView &v = openPictures();
        answerSource(0, 0, 150);
        TestHooks::answerMsgBox(ui::vbOK);
        clickScan(v);
        EXPECT_EQ(TestHooks::msgBoxPrompts(), QStringList{"Scanning failed.\n" + row.reason});
        EXPECT_TRUE(pictures().isEmpty());
        EXPECT_EQ(QDir(sys::tempFolder()).entryList(QDir::Files), QStringList{});
        EXPECT_EQ(ui::MousePointer(), ui::vbDefault);
        TestHooks::reset();
        ui::Forms::unloadAll();
    }
}

TEST_F(PermitScanTest, CancelWhileScanningStopsTheScanAndAddsNothing) {
    // A slow scanner: a large page that comes in pieces, each after a pause.
    TestScanners scanners(
        {"br_x 200", "br_y 200", "read-delay true", "read-delay-duration 100000"});
    ASSERT_FALSE(sys::Scanner::devices().isEmpty());
    PicView &v = openPictures();
    answerSource(0, 1, 150);
    TestHooks::answerMsgBox(ui::vbOK);
    // Once part of the page has come, the user presses Cancel in the progress window.
    bool sawHourglass = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<ScanProgress *>(w);
            if (!progress || !progress->isVisible() || progress->barProgress->value() <= 0)
                continue;
            sawHourglass = ui::MousePointer() == ui::vbHourglass;
            watch.stop();
            QTest::mouseClick(progress->cmdCancel, Qt::LeftButton);
        }
    });
    watch.start(10);
    clickScan(v);
    EXPECT_TRUE(sawHourglass);
    EXPECT_EQ(TestHooks::msgBoxPrompts(), QStringList{"Scanning failed.\nThe scan was cancelled."});
    EXPECT_TRUE(pictures().isEmpty());
    EXPECT_EQ(QDir(sys::tempFolder()).entryList(QDir::Files), QStringList{});
}

TEST_F(PermitScanTest, AReadOnlyUserIsOfferedNoScan) {
    TestScanners scanners(kSmallPage);
    ASSERT_FALSE(sys::Scanner::devices().isEmpty());
    gIsUserOnly = true;
    PicView &v = openPictures();
    EXPECT_FALSE(v.AddScan->isVisible());
    // Reached all the same, the command adds nothing.
    emit v.AddScan->Click();
    EXPECT_TRUE(pictures().isEmpty());
}

} // namespace
