// Documents as word processors write them, laid out on a printer-resolution PDF page by page on
// their own paper and margins, and read back with pdftotext: the positions the RTF values give.
#include "documents/pdftext.h"
#include "platform/rtf/richtextbox.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/textsupport.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

constexpr double kPoint = 20; // twips: the tolerance of a position

QByteArray fixtureBytes(const QString &name) {
    QFile f(kalvotest::fixture(KALVO_FIXTURES, name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Prints the RTF onto a 1200-dpi PDF on the document's paper within its margins (Letter and
// RTF's default margins when it gives none), as the print engine does on a printer; the pages
// read back.
std::vector<pdftext::Page> printed(const QByteArray &rtfData, const QString &pdf) {
    rtf::RichTextBox box;
    box.setTextRTF(QString::fromLatin1(rtfData));
    rtf::PageSetup page = rtf::pageSetup(box.document());
    if (!page.isSet()) page.paperWidth = 12240, page.paperHeight = 15840;
    QPdfWriter writer(pdf);
    writer.setResolution(1200);
    writer.setPageSize(
        QPageSize(QSizeF(page.paperWidth, page.paperHeight) / kPoint, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    const QRect body(page.marginLeft, page.marginTop,
                     page.paperWidth - page.marginLeft - page.marginRight,
                     page.paperHeight - page.marginTop - page.marginBottom);
    const int length = int(box.Text().size());
    for (int next = 0;;) {
        next = box.FormatRange(&painter, next, body);
        if (next >= length) break;
        writer.newPage();
    }
    painter.end();
    return pdftext::pages(pdf);
}

std::vector<pdftext::Page> printedFixture(const char *name, kalvotest::TempFolder &tmp) {
    return printed(fixtureBytes(QString::fromLatin1(name)), tmp.file(QStringLiteral("out.pdf")));
}

// The words of a page by line: the tops of the lines, top down, and each line's words.
std::map<int, std::vector<pdftext::Word>> linesOf(const pdftext::Page &page) {
    std::map<int, std::vector<pdftext::Word>> lines;
    for (const pdftext::Word &w : page.words) {
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const auto &l) { return std::abs(l.first - w.top) < 40; });
        if (it == lines.end())
            lines[int(w.top)].push_back(w);
        else
            it->second.push_back(w);
    }
    return lines;
}

// The top of the line that holds word.
double lineTop(const pdftext::Page &page, const QString &word) {
    const pdftext::Word *w = pdftext::find(page, word);
    EXPECT_NE(w, nullptr) << word.toStdString();
    return w ? w->top : 0;
}

// The tops of the lines between the one holding `from` and the one holding `to`.
std::vector<double> lineTops(const pdftext::Page &page, const QString &from, const QString &to) {
    std::vector<double> tops;
    const double first = lineTop(page, from), last = lineTop(page, to);
    for (const auto &[top, words] : linesOf(page))
        if (words.front().top >= first - 1 && words.front().top <= last + 1)
            tops.push_back(words.front().top);
    return tops;
}

struct Edge {
    const char *word;
    bool right; // its right edge, else its left
    double twips;
};

void expectEdges(const pdftext::Page &page, std::initializer_list<Edge> edges) {
    for (const Edge &e : edges) {
        const pdftext::Word *w = pdftext::find(page, QString::fromUtf8(e.word));
        ASSERT_NE(w, nullptr) << e.word;
        EXPECT_NEAR(e.right ? w->right : w->left, e.twips, kPoint) << e.word;
    }
}

TEST(RtfLayout, IndentsAndTabStopsPrintAtTheirSize) {
    kalvotest::TempFolder tmp;
    const auto pages = printedFixture("indents.rtf", tmp);
    ASSERT_EQ(pages.size(), 1u);
    // One-inch margins on Letter paper: the text runs from 1440 to 10800 twips.
    expectEdges(pages[0], {{"Flush", false, 1440},
                           {"Indented", false, 1440 + 1440},
                           {"First", false, 1440 + 720},
                           {"1.", false, 1440 + 720 - 360},
                           {"Hanging", false, 1440 + 720}, // the hanging indent's own stop
                           {"indents.", true, 10800 - 1440},
                           {"Value", false, 1440 + 1440}, // default stops every 720
                           {"Default", false, 1440 + 1440},
                           {"Left", false, 1440},
                           {"Middle", false, 1440 + 2880}});
    // The wrapped line of the first-line indent starts at the margin; the right tab stop ends
    // its text at 6 inches.
    const auto lines = linesOf(pages[0]);
    const double firstTop = lineTop(pages[0], QStringLiteral("First"));
    auto wrapped = std::find_if(lines.begin(), lines.end(),
                                [&](const auto &l) { return l.first > firstTop + 40; });
    ASSERT_NE(wrapped, lines.end());
    EXPECT_NEAR(wrapped->second.front().left, 1440, kPoint);
    EXPECT_NEAR(lines.rbegin()->second.back().right, 1440 + 8640, kPoint);
}

TEST(RtfLayout, CellPaddingKeepsTheTextOffTheBorders) {
    kalvotest::TempFolder tmp;
    const auto pages = printedFixture("padding.rtf", tmp);
    ASSERT_EQ(pages.size(), 1u);
    // The row starts 108 twips left of the margin (\trleft-108) and pads its cells by 108, so
    // the first column's text is on the margin; the second column starts at \cellx3000.
    expectEdges(pages[0], {{"Before", false, 1440},
                           {"Fee", false, 1440},
                           {"Deck", false, 1440},
                           {"Amount", false, 1440 + 3000 + 432}, // its own left padding
                           {"125.50", false, 1440 + 3000 + 108}});
    // Its own top padding, 288 against the row's 144.
    EXPECT_NEAR(lineTop(pages[0], "Amount") - lineTop(pages[0], "Fee"), 288 - 144, kPoint);
    // A row is its line and its top and bottom padding (144 each); the paragraph after the
    // table starts below the last row's bottom padding.
    const double line = lineTop(pages[0], "After") - lineTop(pages[0], "Deck") - 144;
    EXPECT_GT(line, 200);
    EXPECT_NEAR(lineTop(pages[0], "Deck") - lineTop(pages[0], "Fee"), 144 + line + 144, kPoint);
    EXPECT_NEAR(lineTop(pages[0], "Fee") - lineTop(pages[0], "Before"), line + 144, kPoint);
}

TEST(RtfLayout, ATableLeftOfTheMarginDrawsItsLeftBorder) {
    rtf::RichTextBox box;
    box.setTextRTF(QString::fromLatin1(fixtureBytes(QStringLiteral("padding.rtf"))));
    QImage page(816, 1056, QImage::Format_RGB32); // Letter at 96 dpi
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    QPainter painter(&page);
    box.FormatRange(&painter, 0, QRect(1440, 1440, 9360, 12960));
    painter.end();
    // The border is at 1440 - 108 twips, pixel 89 and a border's width: left of the text at 96.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 87; x <= 92; ++x)
            dark += qGray(page.pixel(x, y)) < 200;
    EXPECT_GT(dark, 20);
}

TEST(RtfLayout, ParagraphSpacingLineHeightsAndAlignment) {
    kalvotest::TempFolder tmp;
    const auto pages = printedFixture("paragraph.rtf", tmp);
    ASSERT_EQ(pages.size(), 2u); // \pagebb
    const pdftext::Page &p = pages[0];
    // A single line's pitch, from the justified paragraph's two lines.
    const auto justified = lineTops(p, QStringLiteral("Justified"), QStringLiteral("Heading"));
    ASSERT_GE(justified.size(), 3u);
    const double single = justified[1] - justified[0];
    EXPECT_NEAR(lineTop(p, "before") - lineTop(p, "after"), single + 240 + 480, kPoint);
    const auto exact = lineTops(p, QStringLiteral("Exactly"), QStringLiteral("least"));
    ASSERT_GE(exact.size(), 3u);
    EXPECT_NEAR(exact[1] - exact[0], 360, kPoint);
    const auto atLeast = lineTops(p, QStringLiteral("least"), QStringLiteral("Double"));
    ASSERT_GE(atLeast.size(), 3u);
    EXPECT_NEAR(atLeast[1] - atLeast[0], 360, kPoint); // more than a single line here
    const auto doubled = lineTops(p, QStringLiteral("Double"), QStringLiteral("Centred."));
    ASSERT_GE(doubled.size(), 3u);
    EXPECT_NEAR(doubled[1] - doubled[0], 2 * single, kPoint);

    const pdftext::Word *centred = pdftext::find(p, QStringLiteral("Centred."));
    ASSERT_NE(centred, nullptr);
    EXPECT_NEAR((centred->left + centred->right) / 2, 12240 / 2, kPoint);
    expectEdges(p, {{"Right.", true, 10800}, {"Justified", false, 1440}});
    // The first line of the justified paragraph ends on the right margin.
    const auto lines = linesOf(p);
    const auto first = lines.find(int(lineTop(p, "Justified")));
    ASSERT_NE(first, lines.end());
    EXPECT_NEAR(first->second.back().right, 10800, kPoint);
    EXPECT_TRUE(pages[1].text.contains("On a page of its own."));
}

TEST(RtfLayout, SpaceBeforeTheFirstParagraphAndAfterAPageBreak) {
    kalvotest::TempFolder tmp;
    const auto pages = printed("{\\rtf1\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440"
                               "\\margb1440\\pard\\sb720 Top\\par\\pard\\pagebb\\sb720 Next\\par}",
                               tmp.file(QStringLiteral("out.pdf")));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NEAR(lineTop(pages[0], "Top"), 1440 + 720, kPoint);
    EXPECT_NEAR(lineTop(pages[1], "Next"), 1440 + 720, kPoint);
}

TEST(RtfLayout, ANewPageStartsWithItsParagraphsSpaceBeforeNotTheSpaceAfterAbove) {
    // Paragraphs with space before and after run over onto a second page, which starts as the
    // word processors start it: the first line its space before below the top margin.
    QByteArray rtf = "{\\rtf1\\paperw12240\\paperh4320\\margl1440\\margr1440\\margt720\\margb720";
    for (int i = 0; i < 12; ++i)
        rtf += "\\pard\\sb120\\sa200 Line" + QByteArray::number(i) + "\\par ";
    kalvotest::TempFolder tmp;
    const auto pages = printed(rtf + "}", tmp.file(QStringLiteral("out.pdf")));
    ASSERT_GE(pages.size(), 2u);
    const pdftext::Word *first = nullptr;
    for (const pdftext::Word &w : pages[1].words)
        if (!first || w.top < first->top) first = &w;
    ASSERT_NE(first, nullptr);
    const pdftext::Word *top = pdftext::find(pages[0], QStringLiteral("Line0"));
    ASSERT_NE(top, nullptr);
    // The first page's first line, also a paragraph's first, is where every page's first is.
    EXPECT_NEAR(first->top, top->top, kPoint) << first->text.toStdString();
}

TEST(RtfLayout, AHeadingKeptWithTheNextParagraphGoesToItsPage) {
    // Enough lines that the heading is the last line of the page: with \keepn it moves on.
    auto letter = [](int lines, bool keep) {
        QByteArray rtf =
            "{\\rtf1\\paperw12240\\paperh4320\\margl1440\\margr1440\\margt720\\margb720";
        for (int i = 0; i < lines; ++i)
            rtf += "\\pard Line " + QByteArray::number(i) + "\\par ";
        return rtf + (keep ? "\\pard\\keepn" : "\\pard") + " Heading\\par\\pard Body\\par}";
    };
    kalvotest::TempFolder tmp;
    int lines = 0;
    for (int n = 1; n < 40 && !lines; ++n) {
        const auto pages = printed(letter(n, false), tmp.file(QStringLiteral("plain.pdf")));
        if (pages.size() == 2 && pages[0].text.contains("Heading") &&
            pages[1].text.contains("Body"))
            lines = n;
    }
    ASSERT_GT(lines, 0) << "no page ends between the heading and its paragraph";
    const auto kept = printed(letter(lines, true), tmp.file(QStringLiteral("kept.pdf")));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_FALSE(kept[0].text.contains("Heading"));
    EXPECT_TRUE(kept[1].text.simplified().startsWith("Heading Body"));
}

TEST(RtfLayout, CharacterFormattingPrints) {
    kalvotest::TempFolder tmp;
    const auto pages = printedFixture("character.rtf", tmp);
    ASSERT_EQ(pages.size(), 1u);
    const pdftext::Page &p = pages[0];
    const QString text = p.text.simplified();
    EXPECT_TRUE(text.contains("Shown text.")) << text.toStdString();
    EXPECT_FALSE(text.contains("hidden"));
    EXPECT_TRUE(text.contains(" CAPS struck")) << text.toStdString();
    // Small capitals: the capital letters of the word at their size, the others smaller.
    const pdftext::Word *small = pdftext::find(p, QStringLiteral("MALL"));
    ASSERT_NE(small, nullptr) << text.toStdString();
    EXPECT_GT(small->top, lineTop(p, "Shown") + kPoint);
    // Words in reading order; superscript above the line, subscript below it.
    const std::vector<pdftext::Word> &w = p.words;
    auto at = [&](const char *word) {
        return int(std::find_if(w.begin(), w.end(), [&](const auto &x) { return x.text == word; }) -
                   w.begin());
    };
    const int mc = at("mc"), h = at("H");
    ASSERT_LT(h + 1, int(w.size()));
    EXPECT_EQ(w[size_t(mc + 1)].text, "2");
    EXPECT_LT(w[size_t(mc + 1)].top, w[size_t(mc)].top - kPoint / 2);
    EXPECT_EQ(w[size_t(h + 1)].text, "2");
    EXPECT_GT(w[size_t(h + 1)].bottom, w[size_t(h)].bottom + kPoint / 2);
    // Two points after each letter of the spaced word: five more gaps inside it than in the
    // same word unspaced (which pdftotext reads as one word; the spaced one as letters).
    const int red = at("red");
    const pdftext::Word &plain = w.back();
    ASSERT_EQ(plain.text, "Spaced");
    const double spacedWidth = w[w.size() - 2].right - w[size_t(red + 1)].left;
    EXPECT_NEAR(spacedWidth - (plain.right - plain.left), 5 * 40, kPoint);
}

TEST(RtfLayout, PicturesPrintAtTheirSizeInTheirOwnEncoding) {
    kalvotest::TempFolder tmp;
    const QString pdf = tmp.file(QStringLiteral("out.pdf"));
    printed(fixtureBytes(QStringLiteral("pictures.rtf")), pdf);
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QStringList rows = QString::fromUtf8(list.readAllStandardOutput()).split('\n');
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    std::vector<QStringList> images;
    for (const QString &row : rows.mid(2))
        if (!row.trimmed().isEmpty()) images.push_back(row.simplified().split(' '));
    ASSERT_EQ(images.size(), 2u);
    // The 8 x 6 pixels of both pictures show one inch wide and 3/4 inch high: 8 pixels an inch.
    // The seal is a PNG and goes in without loss; the photo stays a JPEG.
    EXPECT_EQ(images[0].value(8), "image");
    EXPECT_EQ(images[1].value(8), "jpeg");
    for (const QStringList &image : images) {
        EXPECT_EQ(image.value(3), "8");
        EXPECT_EQ(image.value(4), "6");
        EXPECT_EQ(image.value(12), "8");
        EXPECT_EQ(image.value(13), "8");
    }
}

} // namespace
