// The report preview lays a report out once: what it shows is what laying it out afresh at the
// width it shows with gives, for a report filled under the canvas hold or straight in, longer
// than the body shows (its scroll bar kept) or short (the scroll bar given back its choice).
#include "core/globals.h"
#include "documents/editor.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "records/reportframe.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The lines the body shows as laid out: where each starts, how wide and how long it is.
QList<QRectF> shownLines(QTextEdit &edit) {
    QList<QRectF> lines;
    const int height = edit.viewport()->height();
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        QTextLayout *layout = b.layout();
        if (!layout || layout->lineCount() == 0 || layout->position().y() >= height) break;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << QRectF(layout->position().x() + line.x(), layout->position().y() + line.y(),
                            line.naturalTextWidth(), line.textLength());
        }
    }
    return lines;
}

class ReportPreview : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetGlobals();
        gFontSize = 9;
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        ResetGlobals();
    }
};

// The report into the canvas, under the canvas hold or straight in, and previewed.
void previewReport(int rows, bool held) {
    PrepareReportCanvas();
    AppendReportHeader(QString(), QStringLiteral("TITLE"), {});
    ReportText out;
    for (int i = 1; i <= rows; ++i)
        out.column(QStringLiteral("ROW %1").arg(i), 12)
            .column(QStringLiteral("OWNER"), 30)
            .newLine();
    if (held) {
        CanvasLayoutHold hold;
        AppendReportText(std::move(out));
        ui::Forms::get<Editor>().RichTextBox1->setSelStart(0);
    } else {
        AppendReportText(std::move(out));
    }
    ShowReportPreview();
    QCoreApplication::processEvents();
}

TEST_P(ReportPreview, ShowsTheLayoutAFreshOneGives) {
    for (const bool held : {true, false}) {
        previewReport(GetParam(), held);
        Editor &canvas = ui::Forms::get<Editor>();
        QTextEdit &edit = *canvas.RichTextBox1->editor();
        QTextDocument &doc = *canvas.RichTextBox1->document();
        EXPECT_DOUBLE_EQ(doc.pageSize().width(), edit.viewport()->width()) << held;
        const QList<QRectF> shown = shownLines(edit);
        ASSERT_FALSE(shown.isEmpty());
        const QImage shownImage = canvas.grab().toImage();

        // Laid out again from the top at the viewport's width, as a resize lays it out.
        QResizeEvent resized(edit.viewport()->size(), edit.viewport()->size());
        QCoreApplication::sendEvent(edit.viewport(), &resized);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownLines(edit), shown) << held;
        EXPECT_TRUE(canvas.grab().toImage() == shownImage) << held;
        ui::Forms::unload<Editor>();
    }
}

// 2,000 rows fill more than the body shows; 20 fewer than a screen.
INSTANTIATE_TEST_SUITE_P(Lengths, ReportPreview, ::testing::Values(2000, 20));

} // namespace
