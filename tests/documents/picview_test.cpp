// The document and picture viewer over a record window that keeps a small library.
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/recordwindow.h"
#include "documents/docviewer.h"
#include "documents/picview.h"
#include "platform/print/printer.h"
#include "platform/sys/camera.h"
#include "platform/sys/scanner.h"
#include "platform/sys/shell.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"
#include "support/testscanners.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A record window whose library is a list of files; it steps and adds as a permit window does.
class FakeLibrary : public QWidget, public RecordLibraryHost {
public:
    // files.at(index) is the current document. The list must not be empty, since step takes a
    // remainder by its size and loadp_Click reads its first entry.
    QStringList files;
    int index = 0;
    QString incoming; // the file loadp_Click adds
    // Counts steps and adds alike, so 0 shows that the viewer never reached the library.
    int calls = 0;
    // Holds gLibAdded as it stood during the add, because the viewer has cleared it by the time a
    // test can look.
    bool scannerAdd = false;

    void PrevDoc() override { step(-1); }
    void NextDoc() override { step(1); }
    // Copies the incoming file beside the first one under a name taken from the list's length, so
    // two files give added2.png. Unlike step, it only names the result in gPassText and leaves
    // showing it to the viewer.
    void loadp_Click() override {
        ++calls;
        scannerAdd = gLibAdded;
        const QString added = QFileInfo(files.first())
                                  .dir()
                                  .filePath(QStringLiteral("added%1.png").arg(files.size()));
        QFile::copy(incoming, added);
        files << added;
        index = int(files.size()) - 1;
        gPassText = added;
    }

private:
    void step(int by) {
        ++calls;
        // Adding the size first keeps the remainder from going negative: with two files, stepping
        // back from 0 gives (0 - 1 + 2) % 2 = 1, so the list wraps at both ends.
        index = (index + by + int(files.size())) % int(files.size());
        gPassText = files.at(index);
        // showp takes its file from gPassText, which must therefore be set before this call.
        ui::Forms::get<PicView>().showp();
    }
};

QString fixture(const char *name) {
    return kalvotest::fixture(KALVO_FIXTURES, QString::fromLatin1(name));
}

// Sets up the Permits module with a library window of two pictures in a temporary folder. Camera,
// program lookup and printer are replaced or redirected, so the results do not depend on the
// machine, and TearDown gives them back.
class PicViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        // The shown and current file are kept in static state that outlives a window, so each test
        // starts by clearing it.
        PicView::resetViewerState();
        // An empty list means no camera at all, while the nullopt in TearDown ends the override.
        sys::Camera::setTestDevices(QList<sys::Camera::TestDevice>{});
        QDir().mkpath(pics());
        wide = copy("viewer-wide.png", "P1-1.png");
        tall = copy("viewer-tall.bmp", "P1-2.bmp");
        // Files handed to their program go through the desktop opener (recorded in tests).
        gDefaultBrowser = tmp.write("browser", "#!/bin/sh\n") + ' ';
        gBrowserFound = true;
        // Each program counts as installed, so a launch is recorded even on a machine without it.
        sys::Shell::setProgramFinder([](const QString &) { return QStringLiteral("/usr/bin/x"); });
        sys::Shell::clearCalls();
        gModule = Module::Permits;
        library = new FakeLibrary;
        library->files = {wide, tall};
        library->incoming = fixture("viewer-wide.png");
        // The viewer reaches the library through this form name while the module is Permits.
        ui::Forms::adopt(QStringLiteral("APermits"), library);
    }
    void TearDown() override {
        sys::Shell::setProgramFinder({});
        sys::Camera::setTestDevices(std::nullopt);
        print::Printer::instance().setSetupDialogHook({});
        print::Printer::instance().reset();
    }

    QString pics() const { return tmp.file("databases/pics"); }
    QString copy(const char *from, const QString &to) const {
        const QString path = pics() + '/' + to;
        QFile::copy(fixture(from), path);
        return path;
    }
    // A two-page document: a portrait page, then a landscape one.
    QString twoPagePdf(const QString &name) const {
        const QString path = tmp.file(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageOrientation(QPageLayout::Portrait);
        QPainter painter(&writer);
        painter.drawText(QPointF(500, 500), QStringLiteral("Page one"));
        // A layout set while painting takes effect with the next page, so this has to come before
        // newPage.
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.newPage();
        painter.drawText(QPointF(500, 500), QStringLiteral("Page two"));
        // Ending the painter completes the PDF; the file cannot be read before that.
        painter.end();
        return path;
    }
    // Sets the mode and the file before showp, which reads both. docs selects documents mode,
    // otherwise pictures mode. Repeated calls work on the window already loaded, so a test can
    // change file or mode and keep its reference.
    PicView &show(const QString &file, bool docs) {
        gLibDocs = docs;
        gPassText = file;
        PicView &v = ui::Forms::get<PicView>();
        v.showp();
        return v;
    }
    // Lists the files handed to other programs, ignoring other kinds of shell call. The recorded
    // URLs are turned back into local paths so that they compare directly with the test's own.
    static QStringList opened() {
        QStringList out;
        for (const sys::Shell::Call &c : sys::Shell::calls())
            if (c.kind == sys::Shell::Call::Open) out << QUrl(c.target).toLocalFile();
        return out;
    }
    // Looks at the widget's own hidden flag; isVisible would also be false whenever its window is
    // not on screen.
    static bool shown(const QWidget *w) { return !w->isHidden(); }

    kalvotest::TempFolder tmp;
    QString wide, tall;
    FakeLibrary *library = nullptr;
};

TEST_F(PicViewTest, PicturesStepThroughTheLibraryAndRotate) {
    PicView &v = show(wide, false);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.windowTitle(), "  Document Repository Viewer");
    EXPECT_FALSE(shown(v.Frame1));
    EXPECT_TRUE(shown(v.RuvoXPButton1));
    EXPECT_FALSE(shown(v.RuvoXPButton2));
    EXPECT_FALSE(shown(v.AddPic));
    EXPECT_FALSE(shown(v.Label2));
    // The two pictures differ in size, 60 x 30 and 20 x 40, so the size tells which one is
    // displayed.
    EXPECT_EQ(v.GdViewer1->PageImage().size(), QSize(60, 30));
    EXPECT_EQ(v.lbPage->text(), "1/1");
    EXPECT_EQ(PicView::currentFile(), wide);

    emit v.NextP->Click();
    EXPECT_EQ(PicView::shownDocument(), tall);
    EXPECT_EQ(v.GdViewer1->PageImage().size(), QSize(20, 40));
    emit v.PrevP->Click();
    ASSERT_EQ(PicView::shownDocument(), wide);

    // Red is the left half: a quarter turn clockwise puts it on top.
    v.mnuRotate90->trigger();
    QImage turned = v.GdViewer1->PageImage();
    EXPECT_EQ(turned.size(), QSize(30, 60));
    // The turned picture is 30 x 60, and this point lies in its upper half.
    EXPECT_EQ(QColor(turned.pixel(15, 5)), QColor(Qt::red));
    v.mnuRotate180->trigger();
    turned = v.GdViewer1->PageImage();
    EXPECT_EQ(QColor(turned.pixel(15, 5)), QColor(Qt::blue));
    // Turns add up: 90 + 180 + 270 = 540, which is 180 after taking off a full circle.
    v.mnuRotate270->trigger();
    EXPECT_EQ(v.GdViewer1->Rotation(), 180);
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(PicViewTest, ZoomButtonsReportTheZoom) {
    PicView &v = show(wide, false);
    emit v.Command14->Click();
    EXPECT_EQ(v.txtZoom->text(), "100");
    // A zoom step multiplies or divides by 1.25, so 100 goes to 125, back to 100 and then down to
    // 80.
    emit v.btZoomIn->Click();
    EXPECT_EQ(v.txtZoom->text(), "125");
    emit v.btZoomOut->Click();
    emit v.btZoomOut->Click();
    EXPECT_EQ(v.txtZoom->text(), "80");
    emit v.Command15->Click();
    // The fitted zoom depends on the window's size, so the expected text is worked out from the
    // viewer's own factor.
    const double fit = v.GdViewer1->ZoomFactor();
    EXPECT_EQ(v.txtZoom->text(), QString::number(qRound(fit * 100)));
    // Fitted: the picture fills the display area's width or height.
    const QSize area = v.GdViewer1->maximumViewportSize();
    EXPECT_TRUE(qAbs(60 * fit - area.width()) < 1 || qAbs(30 * fit - area.height()) < 1);
}

TEST_F(PicViewTest, TwoPageDocumentTurnsItsPages) {
    const QString pdf = twoPagePdf("plan.pdf");
    PicView &v = show(pdf, true);
    EXPECT_TRUE(shown(v.Frame1));
    EXPECT_TRUE(shown(v.RuvoXPButton2));
    EXPECT_FALSE(shown(v.RuvoXPButton1));
    EXPECT_FALSE(shown(v.AddScan));
    EXPECT_FALSE(shown(v.AddPic));
    EXPECT_EQ(v.lbPage->text(), "1/2");
    QImage page = v.GdViewer1->PageImage();
    EXPECT_GT(page.height(), page.width());

    emit v.btNextPage->Click();
    EXPECT_EQ(v.lbPage->text(), "2/2");
    page = v.GdViewer1->PageImage();
    EXPECT_GT(page.width(), page.height());
    // Next on the last page stays where it is and does not wrap, unlike stepping through the
    // library.
    emit v.btNextPage->Click();
    EXPECT_EQ(v.lbPage->text(), "2/2");
    emit v.btFirstpage->Click();
    EXPECT_EQ(v.lbPage->text(), "1/2");
    emit v.btlastpage->Click();
    emit v.btPreviousPage->Click();
    EXPECT_EQ(v.lbPage->text(), "1/2");
    // The portrait first page lies on its side after a quarter turn, so its width now exceeds its
    // height.
    v.mnuRotate90->trigger();
    page = v.GdViewer1->PageImage();
    EXPECT_GT(page.width(), page.height());
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(PicViewTest, FilesTheAreaDoesNotTakeGoToTheirProgram) {
    // The upper-case extension checks that a PDF is recognized in any letter case.
    const QString pdf = twoPagePdf("plan.PDF");
    const QString doc = tmp.write("letter.doc", "not a picture");
    // native is the state of Check1, which asks for the file's own program. launched is the
    // expected result, and holds for a ticked box or a type the area cannot display.
    struct Row {
        const char *name;
        bool docs;
        bool native;
        QString file;
        bool launched;
    } rows[] = {
        {"document in the area", true, false, pdf, false},
        {"other document", true, false, doc, true},
        {"document, native", true, true, pdf, true},
        {"picture in the area", false, false, wide, false},
        {"picture, native", false, true, wide, true},
    };
    for (const Row &r : rows) {
        sys::Shell::clearCalls();
        PicView &v = ui::Forms::get<PicView>();
        // Set before show, because the choice between the area and another program is made while
        // the file is being shown.
        v.Check1->setChecked(r.native);
        show(r.file, r.docs);
        EXPECT_EQ(opened(), r.launched ? QStringList{r.file} : QStringList{}) << r.name;
        // A launched file leaves the area empty, yet it still counts as the shown document.
        EXPECT_EQ(v.GdViewer1->isEmpty(), r.launched) << r.name;
        EXPECT_EQ(PicView::shownDocument(), r.file) << r.name;
        EXPECT_FALSE(shown(v.Label2)) << r.name;
    }
}

TEST_F(PicViewTest, MissingFileShowsFileNotFoundAndClearsTheState) {
    PicView &v = show(wide, false);
    ASSERT_EQ(PicView::currentFile(), wide);
    // Covers a name whose file does not exist and no name at all. Both must clear what the earlier
    // picture left behind.
    for (const QString &missing : {pics() + "/gone.png", QString()}) {
        show(missing, false);
        EXPECT_TRUE(shown(v.Label2));
        EXPECT_EQ(v.Label2->text(), "File not found");
        EXPECT_TRUE(v.GdViewer1->isEmpty());
        EXPECT_EQ(PicView::currentFile(), "");
        EXPECT_EQ(PicView::shownDocument(), "");
    }
}

TEST_F(PicViewTest, EraseAsksThenRemovesTheFileAndCloses) {
    const QString pdf = twoPagePdf("plan.pdf");
    struct Row {
        // Each row erases or keeps a different file. The last one uses the tall picture because
        // the first row has already removed the wide one.
        const char *name;
        bool docs;
        QString file;
        int answer;
        QString firstLine;
    } rows[] = {
        {"picture, yes", false, wide, ui::vbYes,
         "This option will permanently remove this picture from the library."},
        {"document, yes", true, pdf, ui::vbYes,
         "This option will permanently remove this document from the library."},
        {"picture, no", false, tall, ui::vbNo,
         "This option will permanently remove this picture from the library."},
    };
    for (const Row &r : rows) {
        ui::TestHooks::reset();
        PicView &v = show(r.file, r.docs);
        // Turns null when the window is destroyed, so its end can be checked without touching the
        // reference v.
        QPointer<PicView> window(&v);
        ui::TestHooks::answerMsgBox(r.answer);
        // After Yes a second box names the file being erased, and it needs an answer of its own.
        if (r.answer == ui::vbYes) ui::TestHooks::answerMsgBox(ui::vbOK);
        emit v.DPic->Click();
        const QList<ui::Asked> &asked = ui::TestHooks::asked();
        ASSERT_GE(asked.size(), 1) << r.name;
        EXPECT_EQ(asked[0].prompt, r.firstLine + "\nThis option cannot be reversed.\nAre you sure "
                                                 "you want to do this? ('Yes' will delete)")
            << r.name;
        EXPECT_EQ(asked[0].title, " Confirm Delete") << r.name;
        // The second button, No, is the default, so pressing Enter by habit does not erase
        // anything.
        EXPECT_EQ(asked[0].buttons, ui::vbYesNo + ui::vbExclamation + ui::vbDefaultButton2)
            << r.name;
        // The closed window is deleted through a posted event, which has to be delivered here
        // before the pointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (r.answer == ui::vbYes) {
            ASSERT_EQ(asked.size(), 2) << r.name;
            EXPECT_EQ(asked[1].prompt, "Erasing " + r.file) << r.name;
            EXPECT_EQ(asked[1].title, " Confirm Delete") << r.name;
            EXPECT_FALSE(QFile::exists(r.file)) << r.name;
            EXPECT_TRUE(window.isNull()) << r.name;
            EXPECT_EQ(PicView::shownDocument(), "") << r.name;
        } else {
            EXPECT_EQ(asked.size(), 1) << r.name;
            EXPECT_TRUE(QFile::exists(r.file)) << r.name;
            EXPECT_FALSE(window.isNull()) << r.name;
        }
    }
}

TEST_F(PicViewTest, EraseWithoutALibraryFileAsksNothing) {
    PicView &v = show(pics() + "/gone.png", false);
    // The name in gPassText leads to no file, so there is nothing to confirm. No answer is queued,
    // and the prompt list checked at the end covers this press as well as the next.
    emit v.DPic->Click();
    // A picture opened through the Edit menu is not a library file.
    const QString outside = tmp.file("outside.png");
    QFile::copy(fixture("viewer-wide.png"), outside);
    // Leaves a real library file as the last one shown, so the test can tell that erasing does not
    // fall back to it.
    show(tall, false);
    ui::TestHooks::answerOpenFile(outside);
    v.mnuObtain->trigger();
    EXPECT_EQ(PicView::currentFile(), outside);
    // The dialog offers every picture the viewer shows.
    const QString filter = ui::TestHooks::asked().last().filter;
    for (const char *pattern : {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp"})
        EXPECT_TRUE(filter.startsWith("Pictures (") && filter.contains(pattern))
            << pattern << " " << filter.toStdString();
    emit v.DPic->Click();
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(tall));
}

TEST_F(PicViewTest, ReadOnlyUserStepsButAddsAndErasesNothing) {
    // Set before the window is shown, since that is when the buttons are enabled or disabled.
    gIsUserOnly = true;
    kalvotest::TestScanners scanners;
    // Makes sure a scanner has been found, so that the hidden scan button can only be due to the
    // user's rights.
    ASSERT_FALSE(sys::Scanner::devices().isEmpty());
    PicView &v = show(wide, false);
    for (RuvoXPButton *b : {v.DPic, v.AddScan, v.AddPic, v.RuvoXPButton1, v.RuvoXPButton2})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(shown(v.AddScan)); // a scanner is there, but no scan is offered
    // Emitting the signal by hand passes over the disabled state of the button, so the handlers
    // themselves have to refuse.
    emit v.DPic->Click();
    emit v.RuvoXPButton1->Click();
    emit v.AddScan->Click();
    emit v.AddPic->Click();
    EXPECT_TRUE(QFile::exists(wide));
    EXPECT_EQ(library->calls, 0);
    // Looking stays allowed: stepping and zooming work for this user as for others.
    emit v.NextP->Click();
    EXPECT_EQ(PicView::shownDocument(), tall);
    emit v.btZoomIn->Click();
    EXPECT_EQ(v.txtZoom->text(), QString::number(qRound(v.GdViewer1->ZoomFactor() * 100)));
}

TEST_F(PicViewTest, ScanButtonFollowsTheScannerAndTheMode) {
    // No scan source: a new window keeps "Scan"; once documents mode hid it, it stays hidden.
    PicView &v = show(wide, false);
    EXPECT_TRUE(shown(v.AddScan));
    show(twoPagePdf("plan.pdf"), true);
    show(wide, false);
    EXPECT_FALSE(shown(v.AddScan));

    kalvotest::TestScanners scanners;
    ASSERT_FALSE(sys::Scanner::devices().isEmpty()); // the search in the background is done
    // The button's state is worked out at each showing, so a scanner found meanwhile appears only
    // after this call.
    show(wide, false);
    ASSERT_TRUE(shown(v.AddScan));
    emit v.AddScan->Click();
    // The viewer raises gLibAdded around the library's add to mark it as a scan, then clears it.
    // If it stayed set, a later add from a file would pass for a scan.
    EXPECT_TRUE(library->scannerAdd);
    EXPECT_FALSE(gLibAdded);
    EXPECT_EQ(PicView::currentFile(), library->files.last());
}

TEST_F(PicViewTest, AddFromAFileShowsTheNewFile) {
    PicView &v = show(tall, false);
    emit v.RuvoXPButton1->Click();
    EXPECT_EQ(library->calls, 1);
    EXPECT_FALSE(library->scannerAdd);
    EXPECT_EQ(PicView::shownDocument(), library->files.last());
    // The incoming file is the wide picture, so 60 x 30 in place of the tall 20 x 40 shows that
    // the area was reloaded and not just the name changed.
    EXPECT_EQ(v.GdViewer1->PageImage().size(), QSize(60, 30));
}

TEST_F(PicViewTest, FeeModuleStepsAndAddsNothing) {
    // The library window is still registered, so zero calls come from the module and not from a
    // missing window.
    gModule = Module::Fees;
    PicView &v = show(wide, false);
    emit v.PrevP->Click();
    emit v.NextP->Click();
    emit v.RuvoXPButton1->Click();
    EXPECT_EQ(library->calls, 0);
    EXPECT_EQ(PicView::shownDocument(), wide);
}

TEST_F(PicViewTest, ReturningToTheWindowShowsTheFileNamedThen) {
    PicView &v = show(wide, false);
    v.activateWindow();
    // Activation is carried out by the window system some time later, so each change of window is
    // waited for.
    QTRY_VERIFY(v.isActiveWindow());
    library->show();
    library->activateWindow();
    QTRY_VERIFY(library->isActiveWindow());
    // Changes the name while the viewer is in the background. Nothing calls showp here, so
    // activation alone must bring up the new file.
    gPassText = tall;
    v.activateWindow();
    QTRY_VERIFY(v.isActiveWindow());
    EXPECT_EQ(PicView::shownDocument(), tall);
}

TEST_F(PicViewTest, ImageShowsTheCurrentPath) {
    PicView &v = show(wide, false);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // The event names the left button as the one released, and no button as still held, as in a
    // real release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v.Image1, &release);
    EXPECT_EQ(gPicFile, wide);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt, wide);
    EXPECT_EQ(ui::TestHooks::asked()[0].buttons, ui::vbInformation);
}

TEST_F(PicViewTest, ObtainAndSaveThroughTheEditMenu) {
    PicView &v = show(wide, false);
    ui::TestHooks::answerOpenFile(tmp.write("notes.txt", "plain text"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    v.mnuObtain->trigger();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"Unrecognizable picture format."});
    EXPECT_TRUE(gCancelled);
    ASSERT_EQ(ui::TestHooks::asked()[0].title, "Load a Picture");

    struct Row {
        const char *name;
        // nullopt stands for a cancelled dialog, which a chosen path cannot express.
        std::optional<QString> answer;
        QString written; // empty: nothing written, gCancelled True
    } rows[] = {
        {"name without extension", tmp.file("copy"), tmp.file("copy.bmp")},
        {"mixed-case extension", tmp.file("copy2.Bmp"), tmp.file("copy2.Bmp")},
        {"cancelled", std::nullopt, {}},
    };
    for (const Row &r : rows) {
        if (r.answer)
            ui::TestHooks::answerSaveFile(*r.answer);
        else
            ui::TestHooks::cancelSaveFile();
        v.mnuSave->trigger();
        EXPECT_EQ(ui::TestHooks::asked().last().title, "Save bitmap") << r.name;
        EXPECT_EQ(ui::TestHooks::asked().last().defaultText, wide) << r.name;
        // gCancelled is still true from the refused text file, so the first row also shows that a
        // successful save clears it.
        EXPECT_EQ(gCancelled, r.written.isEmpty()) << r.name;
        if (!r.written.isEmpty()) {
            // The format is given explicitly, so the check rests on the file's content and not on
            // its name.
            QImage saved(r.written, "BMP");
            EXPECT_EQ(saved.size(), QSize(60, 30)) << r.name;
        }
    }
    // The extension is compared without regard to case, so "Bmp" is enough and no second one is
    // added.
    EXPECT_FALSE(QFile::exists(tmp.file("copy2.Bmp.bmp")));
}

TEST_F(PicViewTest, PrintPrintsEveryPageAsShownThroughThePrinterSettings) {
    print::Printer &printer = print::Printer::instance();
    // No dialog is asked: the print goes where every print goes, and a place that cannot be
    // written is told like any other print's.
    printer.setSetupDialogHook([](QWidget *, QPrinter &) {
        ADD_FAILURE() << "the viewer asked for the printer";
        return false;
    });
    tmp.write("blocker", "a file where the folder would be");
    // The folder in this path is a regular file, so the job cannot be written and printing has to
    // fail.
    printer.usePdf(tmp.file("blocker/out.pdf"));
    const qsizetype before = printer.jobFiles().size();
    PicView &v = show(twoPagePdf("plan.pdf"), true);
    v.mnuRotate90->trigger();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    emit v.pPrint->Click();
    EXPECT_EQ(printer.jobFiles().size(), before);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    // A failed print must not go on to the wait that follows a successful one.
    EXPECT_EQ(ui::TestHooks::waitedSeconds(), 0);

    // The same window prints again after the failure, which shows that the failed job left nothing
    // blocking the next.
    printer.usePdf(tmp.file("out"));
    emit v.pPrint->Click();
    ASSERT_EQ(printer.jobFiles().size(), before + 1);
    QPdfDocument printed;
    ASSERT_EQ(printed.load(printer.jobFiles().last()), QPdfDocument::Error::None);
    // The area displays one page at a time, but the job holds the whole document.
    EXPECT_EQ(printed.pageCount(), 2);
    EXPECT_EQ(printed.metaData(QPdfDocument::MetaDataField::Title).toString(), "plan.pdf");
    // The wait window stands for a second while the job goes out.
    EXPECT_EQ(ui::TestHooks::waitedSeconds(), 1);
    EXPECT_FALSE(ui::Forms::isLoaded("TaskFrm"));
}

TEST_F(PicViewTest, APrintedPictureFillsThePaperInsideTheMarginsAtItsProportions) {
    // Twice as wide as high and of one colour, so both the printed place and the proportions can
    // be measured from the page.
    QImage solid(200, 100, QImage::Format_RGB32);
    solid.fill(Qt::red);
    const QString file = pics() + "/solid.png";
    ASSERT_TRUE(solid.save(file));
    print::Printer &printer = print::Printer::instance();
    printer.usePdf(tmp.file("out"));
    PicView &v = show(file, false);
    emit v.pPrint->Click();
    QPdfDocument printed;
    ASSERT_EQ(printed.load(printer.jobFiles().last()), QPdfDocument::Error::None);
    // Letter at one pixel a point: the half-inch margins leave 540 x 720 points, which the
    // picture fills across (540 x 270), centred down the page.
    const QImage page = printed.render(0, QSize(612, 792));
    // Starts as a null rectangle, which a union ignores, and grows to enclose each red pixel.
    QRect red;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The limits are loose because pixels at the edge may be blended with the white paper.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) red |= QRect(x, y, 1, 1);
        }
    EXPECT_NEAR(red.left(), 36, 2);
    // QRect::right is the last pixel inside, so 1 is added to get the edge: 36 + 540 = 576. Down
    // the page, (792 - 270) / 2 = 261 is the top and 261 + 270 = 531 the bottom.
    EXPECT_NEAR(red.right() + 1, 576, 2);
    EXPECT_NEAR(red.top(), 261, 2);
    EXPECT_NEAR(red.bottom() + 1, 531, 2);
}

TEST_F(PicViewTest, ColourDepthQuestionBeforeTheCamera) {
    QString title;
    // Both ends of the scale lead to a question, each with its own wording and title: 32 bits for
    // taking much space, 8 bits for too few colours.
    EXPECT_EQ(PicView::colorDepthPrompt(32, &title),
              "Your display color depth is set to 32 bits color depth. At this setting photograph "
              "quality pictures consume a large amount of space on the hard drive. If you edit any "
              "record with a high color picture and save it, it will be converted to 32 bits. The "
              "program can change temporarily to a lower color resolution and restore it at "
              "exit.Would you allow the program to change your color settings?");
    EXPECT_EQ(title, " High colors");
    EXPECT_EQ(PicView::colorDepthPrompt(8, &title),
              "Your display color depth is set with too few colors to produce photograph quality "
              "pictures. If you edit any record with a high color picture and save it, it will be "
              "converted to 8 bits. The program can change temporarily to a higher color "
              "resolution and restore it at exit.Would you allow the program to change your color "
              "settings?");
    EXPECT_EQ(title, " Low colors");
    // At 16 and 18 bits there is nothing to ask, and an empty text says so. The title pointer may
    // be left out.
    EXPECT_EQ(PicView::colorDepthPrompt(16), "");
    EXPECT_EQ(PicView::colorDepthPrompt(18), "");
}

} // namespace
