// The case's documents and pictures: stepping through a case's files at both ends, the half
// picked by the button pressed, and a case number that would name a file outside the folder.
#include "feesfixture.h"

#include "controls/ruvoxpbutton.h"
#include "documents/picview.h"
#include "platform/ui/msgbox.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTest>

using namespace feestest;

namespace {

class FeeLibrary : public FeesTest {
protected:
    void SetUp() override {
        FeesTest::SetUp();
        PicView::resetViewerState();
    }
    void touch(const QString &relative) {
        const QString path = gDataPath + '/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    static QString shown() { return QFileInfo(gPassText).fileName(); }
};

TEST_F(FeeLibrary, StepsThroughTheCaseFilesAtBothEnds) {
    for (const char *f : {"docs/03P23-7~1.pdf", "docs/03P23-7~2.pdf", "docs/03P23-7~3.pdf",
                          "pics/03P23-7~1.jpg", "docs/03P23-8~1.pdf"})
        touch(QString::fromLatin1(f));
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    w.IDoc_Click();
    EXPECT_EQ(shown(), "03P23-7~1.pdf");
    w.PrevDoc();
    EXPECT_EQ(shown(), "03P23-7~1.pdf") << "previous on the first file stays on it";
    w.NextDoc();
    w.NextDoc();
    EXPECT_EQ(shown(), "03P23-7~3.pdf");
    w.NextDoc();
    EXPECT_EQ(gPassText, "") << "past the last file the viewer opens empty";
    EXPECT_EQ(gLibIndex, 0);
    w.NextDoc();
    EXPECT_EQ(shown(), "03P23-7~1.pdf") << "and the next step starts again";

    // The right button on the pictures button picks the pictures before its menu opens.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.IPic, &right);
    w.medit->close();
    EXPECT_TRUE(gLibPics);
    gLibIndex = 0;
    w.NextDoc();
    EXPECT_EQ(shown(), "03P23-7~1.jpg");
}

TEST_F(FeeLibrary, CaseThatWouldLeaveTheFolderIsRefused) {
    touch(QStringLiteral("x~1.pdf"));
    feesfrm &w = handOver(QStringLiteral("P../../x"));
    gPassText.clear();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.IDoc_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(gPassText.isEmpty());
}

} // namespace
