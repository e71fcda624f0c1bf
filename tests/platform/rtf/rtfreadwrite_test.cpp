// Reading what WordPad, Word and LibreOffice write, and writing documents that read back the same.
#include "docdump.h"
#include "platform/rtf/richtextbox.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textsupport.h"
#include "support/tempfolder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QString fixturePath(const char *name) {
    return kalvotest::fixture(KALVO_FIXTURES, name);
}

QByteArray fixtureBytes(const char *name) {
    QFile f(fixturePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int imageCount(const QTextDocument *doc) {
    return int(doc->toPlainText().count(QChar::ObjectReplacementCharacter));
}

// Looks through the frames directly under the root, so a table within a table's cell is not found.
// The iterator gives a null frame for plain paragraphs, which the cast passes over.
QTextTable *firstTable(const QTextDocument *doc) {
    for (auto it = doc->rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto *t = qobject_cast<QTextTable *>(it.currentFrame())) return t;
    return nullptr;
}

// The format of the first character of `word`.
QTextCharFormat formatOf(const QTextDocument *doc, const QString &word) {
    const int at = int(doc->toPlainText().indexOf(word));
    // QTextCursor takes a document it may change, so the const is cast off; the cursor here just
    // reads.
    QTextCursor c(const_cast<QTextDocument *>(doc));
    // A cursor's character format is that of the character before it, hence one past the start of
    // the word. A word that is not there gives -1 and so position 0, the format at the start of
    // the document.
    c.setPosition(at + 1);
    return c.charFormat();
}

// The image of the first picture in the document; null where there is none.
QImage firstPicture(const QTextDocument *doc) {
    // The character format of a picture holds a name and not the pixels, which are kept as a
    // resource of the document under that name.
    const QString name =
        formatOf(doc, QString(QChar::ObjectReplacementCharacter)).toImageFormat().name();
    return doc->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
}

// One word processor's file, with words that must reach the text and words that must not, such as
// font names, header and footer text and field instructions, which RTF keeps outside the body.
struct FixtureCase {
    const char *file;
    QStringList present;
    QStringList absent;
    int rows, columns;
    const char *boldWord;
    const char *cellText; // text of cell (1, 0)
};

const FixtureCase kFixtures[] = {
    {"wordpad.rtf",
     {"Town of Example", "Dear %nm,", "Café € 25 fee.", "Item\tFee", "The second page."},
     {"Riched20", "Calibri"},
     2,
     2,
     "approved",
     "%PERMIT"},
    {"word.rtf",
     {"NOTICE OF VIOLATION", "To: %nm, owner of %ad, see the code.", "Remove debris",
      "Poznań š— end", "Page two, right."},
     {"HEADER TEXT", "FOOTER TEXT", "HYPERLINK", "Clerk", "Normal;", "panose", "504b03"},
     2,
     3,
     "Code",
     "%VCODE"},
    {"libreoffice.rtf",
     {"Certificate of Occupancy", "Issued to %nm for the building at %ad.", "Прим П", "Seal",
      "Building Inspector"},
     {"Times New Roman", "Default Page Style", "seal", "LibreOffice"},
     2,
     2,
     "Certificate of",
     "Issued"},
};

TEST(RtfFixtures, ReadTextTablesPicturesAndFormatting) {
    for (const FixtureCase &fc : kFixtures) {
        SCOPED_TRACE(fc.file);
        rtf::RichTextBox box;
        ASSERT_TRUE(box.LoadFile(fixturePath(fc.file)));
        const QString text = box.Text();
        for (const QString &s : fc.present)
            EXPECT_TRUE(text.contains(s)) << qPrintable(s);
        for (const QString &s : fc.absent)
            EXPECT_FALSE(text.contains(s)) << qPrintable(s);
        QTextTable *table = firstTable(box.document());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->rows(), fc.rows);
        EXPECT_EQ(table->columns(), fc.columns);
        // The cell's first paragraph is selected and compared whole, so stray text in it fails the
        // test as well.
        QTextCursor cell = table->cellAt(1, 0).firstCursorPosition();
        cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        EXPECT_EQ(cell.selectedText(), fc.cellText);
        EXPECT_EQ(imageCount(box.document()), 1);
        EXPECT_GE(formatOf(box.document(), fc.boldWord).fontWeight(), QFont::Bold);
        // The alignment can hold other flags too, so it is masked and just the centring is
        // compared.
        EXPECT_EQ(box.document()->begin().blockFormat().alignment() & Qt::AlignHCenter,
                  Qt::AlignHCenter);
    }
}

// Every fixture: the three word processors' documents and one per family of properties.
const char *const kAllFixtures[] = {
    "wordpad.rtf", "word.rtf",      "libreoffice.rtf", "indents.rtf",  "page.rtf",  "landscape.rtf",
    "padding.rtf", "paragraph.rtf", "character.rtf",   "pictures.rtf", "letter.rtf"};

TEST(RtfFixtures, WriteThenReadGivesTheSameDocument) {
    for (const char *file : kAllFixtures) {
        SCOPED_TRACE(file);
        QTextDocument original;
        ASSERT_TRUE(rtf::readRtf(fixtureBytes(file), &original));
        const QByteArray written = rtf::writeRtf(&original);
        // char may be signed, so the cast is needed to see a byte of 0x80 or above as such.
        for (char c : written)
            ASSERT_TRUE(uchar(c) < 0x80) << "RTF is written in 7-bit characters";
        QTextDocument again;
        ASSERT_TRUE(rtf::readRtf(written, &again));
        EXPECT_EQ(kalvotest::dumpDocument(&again).toStdString(),
                  kalvotest::dumpDocument(&original).toStdString());
        // The dump shows that nothing it covers was lost; equal bytes from the second writing show
        // that saving again does not change the file any further.
        EXPECT_EQ(rtf::writeRtf(&again), written);
    }
}

TEST(RtfFixtures, PageBreakAndPictureSizeSurvive) {
    QTextDocument doc;
    rtf::readRtf(fixtureBytes("wordpad.rtf"), &doc);
    const QTextBlock last = doc.lastBlock();
    EXPECT_EQ(last.text(), "The second page.");
    EXPECT_TRUE(last.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat img = it.fragment().charFormat().toImageFormat();
                // Twips become pixels at 15 to one, 1440 an inch against 96: 120 / 15 = 8.
                EXPECT_DOUBLE_EQ(img.width(), 8); // \picwgoal120 twips
                EXPECT_DOUBLE_EQ(img.height(), 6);
                const QImage pixels =
                    doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
                EXPECT_EQ(pixels.size(), QSize(8, 6)); // the bitmap inside the metafile
            }
}

struct ReaderCase {
    const char *name;
    QByteArray rtf;
    QString text;
};

TEST(RtfReader, ATableSitsBetweenItsParagraphs) {
    QTextDocument doc;
    rtf::readRtf("{\\rtf1 x\\par\\trowd\\cellx1000\\cellx2000\\intbl 1\\cell 2\\cell\\row y\\par}",
                 &doc);
    QTextTable *t = firstTable(&doc);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows(), 1);
    EXPECT_EQ(t->columns(), 2);
    EXPECT_EQ(doc.begin().text(), "x");
    EXPECT_EQ(t->cellAt(0, 1).firstCursorPosition().block().text(), "2");
    EXPECT_EQ(doc.lastBlock().text(), "y");
}

TEST(RtfReader, WhatWritersPutInTheText) {
    // Without its first 14 bytes, the file header, a BMP is the bare device-independent bitmap
    // that \dibitmap carries.
    const QByteArray bmp = fixtureBytes("pic.bmp");
    const ReaderCase cases[] = {
        {"unicode with one fallback", "{\\rtf1 caf\\u233?s}", "cafés"},
        {"unicode without fallback", "{\\rtf1\\uc0 x\\u8364 y}", "x€y"},
        {"unicode with two fallbacks", "{\\rtf1\\uc2 a\\u8212\\'97\\'97b}", "a—b"},
        {"negative unicode", "{\\rtf1 \\u-4064?}", QString(QChar(0xF020))},
        {"code page bytes", "{\\rtf1\\ansi\\ansicpg1252 \\'93q\\'94}", "“q”"},
        {"font code page", "{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0}", "Пр"},
        {"starred destination", "{\\rtf1 A{\\*\\unknowndest hidden}B}", "AB"},
        {"unknown control words", "{\\rtf1 A\\foo12 B\\bar C}", "ABC"},
        {"line and tab", "{\\rtf1 a\\line b\\tab c}", "a\nb\tc"},
        {"escaped characters", "{\\rtf1 \\{x\\}\\\\\\~y}", "{x}\\ y"},
        {"last paragraph mark", "{\\rtf1 a\\par}", "a"},
        {"empty last paragraph", "{\\rtf1 a\\par\\par}", "a\n"},
        {"hidden text", "{\\rtf1 a{\\v secret}b}", "ab"},
        {"field result", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", "link"},
        {"header and footer", "{\\rtf1{\\header top\\par}{\\footer bottom\\par}body}", "body"},
        {"truncated file", "{\\rtf1 {\\b abc", "abc"},
        {"text after the document", "{\\rtf1 a}trailing", "a"},
        {"blanks before the document", "\r\n  {\\rtf1 a}", "a"},
        {"groups nested too deep",
         "{\\rtf1 " + QByteArray(5000, '{') + "deep" + QByteArray(5000, '}') + " end}", "deep end"},
        {"binary data skipped", "{\\rtf1 a{\\*\\blob\\bin3 }}}}b}", "ab"},
        {"page break", "{\\rtf1 a\\page b}", "a\nb"},
        {"page break after a table",
         "{\\rtf1 x\\par\\trowd\\cellx1000\\intbl a\\cell\\row\\page\\pard b\\par}", "x\na\nb"},
        {"control characters dropped", "{\\rtf1\\uc0 a\\u0 b\\'01c\x02\\'00d}", "abcd"},
        {"table between paragraphs",
         "{\\rtf1 x\\par\\trowd\\cellx1000\\cellx2000\\intbl 1\\cell 2\\cell\\row y\\par}",
         "x\n1\n2\ny"},
        {"device bitmap picture",
         "{\\rtf1{\\pict\\wbitmap0\\picw8\\pich2\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2 "
         "ff00ff00}}",
         QString(QChar::ObjectReplacementCharacter)},
        {"metafile without a bitmap", "{\\rtf1 a{\\pict\\wmetafile8 0100090000}b}", "ab"},
        {"dib picture", "{\\rtf1{\\pict\\dibitmap0\\picw8\\pich6 " + bmp.mid(14).toHex() + "}}",
         QString(QChar::ObjectReplacementCharacter)},
    };
    for (const ReaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        ASSERT_TRUE(rtf::readRtf(c.rtf, &doc));
        EXPECT_EQ(doc.toPlainText(), c.text);
    }
    // Text that is not RTF must be refused before the document is touched, for it is null here.
    EXPECT_FALSE(rtf::readRtf("plain text", nullptr));
}

TEST(RtfReader, FontNamesHoldNoControlCharacters) {
    QTextDocument doc;
    // The bytes 0 and 1 stand inside the name as \'00 and \'01; they are dropped and the letters
    // on both sides close up.
    ASSERT_TRUE(rtf::readRtf("{\\rtf1{\\fonttbl{\\f0 \\'00Ari\\'01al;}}\\f0 x}", &doc));
    EXPECT_EQ(formatOf(&doc, "x").fontFamilies().toStringList(), QStringList{"Arial"});
}

TEST(RtfReader, AVariantsFontNameIsTheFaceWithoutTheBlanksBeforeItsSuffix) {
    QTextDocument doc;
    // Two blanks stand before CE. Taking off the suffix with one of them would leave a blank at
    // the end of the name, which makes it a different name.
    ASSERT_TRUE(rtf::readRtf("{\\rtf1{\\fonttbl{\\f0 Times New Roman  CE;}}\\f0 x}", &doc));
    EXPECT_EQ(formatOf(&doc, "x").fontFamilies().toStringList(), QStringList{"Times New Roman"});
}

TEST(RtfReader, LetterSpacingIsHeldToThePage) {
    // \expnd counts quarter points (5 twips), \expndtw twips; a page is 31,680 twips at most.
    QTextDocument doc;
    // The counts are at the edge of a 32-bit int: five times 2147483647 does not fit in one, so
    // the change from quarter points to twips must not overflow before the limit applies.
    ASSERT_TRUE(rtf::readRtf("{\\rtf1\\expnd2147483647 a\\expndtw-2147483647 b\\expnd-4 c}", &doc));
    // 31,680 twips are 2112 pixels. The small value of c, -4 quarter points or -20 twips, shows
    // that values in range go through and that \expnd takes over from the earlier \expndtw.
    EXPECT_EQ(formatOf(&doc, "a").fontLetterSpacing(), 31680 / 15.0);
    EXPECT_EQ(formatOf(&doc, "b").fontLetterSpacing(), -31680 / 15.0);
    EXPECT_EQ(formatOf(&doc, "c").fontLetterSpacing(), -20 / 15.0);
}

TEST(RtfReader, AnEmptyCellKeepsItsCharacterFormat) {
    QTextDocument doc;
    ASSERT_TRUE(rtf::readRtf(
        "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl\\fs40 \\cell x\\cell\\row}", &doc));
    QTextTable *table = firstTable(&doc);
    ASSERT_NE(table, nullptr);
    // \fs40 is in half points, so 20 points. The cell holds no character to carry the format, so
    // it has to sit on the empty paragraph itself.
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().charFormat().fontPointSize(), 20);
    // And so through the writer.
    QTextDocument again;
    ASSERT_TRUE(rtf::readRtf(rtf::writeRtf(&doc), &again));
    EXPECT_EQ(
        firstTable(&again)->cellAt(0, 0).firstCursorPosition().block().charFormat().fontPointSize(),
        20);
}

TEST(RtfReader, CellEdgesAreHeldToThePage) {
    QTextDocument doc;
    // The first edge is negative, and the last two are equal and far beyond a page, so no sensible
    // widths follow from them; the row must still give a table.
    ASSERT_TRUE(rtf::readRtf("{\\rtf1 x\\par\\trowd\\trgaph99999999\\cellx-5\\cellx2147483647"
                             "\\cellx2147483647\\intbl a\\cell b\\cell c\\cell\\row}",
                             &doc));
    for (const QTextLength &w : firstTable(&doc)->format().columnWidthConstraints())
        EXPECT_LE(w.rawValue(), 31680 / 15.0);
    QTextDocument again;
    ASSERT_TRUE(rtf::readRtf(rtf::writeRtf(&doc), &again));
    EXPECT_EQ(again.toPlainText(), doc.toPlainText());
}

TEST(RtfReader, APictureLargerThanAnyPageIsLeftOut) {
    // At 15 twips a pixel the picture would be 300,000 twips wide against the 31,680 of a page.
    // One bit a pixel keeps the data small, about 2500 bytes.
    QImage wide(20000, 1, QImage::Format_Mono);
    wide.fill(0);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && wide.save(&buffer, "BMP"));
    QTextDocument doc;
    ASSERT_TRUE(rtf::readRtf("{\\rtf1 a{\\pict\\dibitmap0 " + bmp.mid(14).toHex() + "}b}", &doc));
    // The picture goes without failing the read, and the text on both sides of it stays.
    EXPECT_EQ(doc.toPlainText(), "ab");
}

TEST(RtfReader, RowsABitmapDoesNotHoldAreBlack) {
    QImage red(2, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && red.save(&buffer, "BMP"));
    // The header and the two bottom rows (8 bytes each) of the four it declares.
    const QByteArray dib = bmp.mid(14, 40 + 2 * 8);
    QTextDocument doc;
    ASSERT_TRUE(rtf::readRtf("{\\rtf1{\\pict\\dibitmap0 " + dib.toHex() + "}}", &doc));
    const QString name =
        formatOf(&doc, QString(QChar::ObjectReplacementCharacter)).toImageFormat().name();
    const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    ASSERT_EQ(image.size(), QSize(2, 4));
    // The bitmap's rows are stored from the bottom up, so the two rows kept are y = 3 and y = 2,
    // and the missing ones are the upper two.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 3), qRgb(255, 0, 0));
}

TEST(RtfReader, AMonochromeDeviceBitmapIsBlackAndWhiteThroughTheWriter) {
    // Two rows of eight pixels: the first all 1 bits, the second all 0.
    QTextDocument doc;
    // A row is two bytes for eight pixels: ff or 00, then a byte of padding up to the 16 bits that
    // device bitmap rows are rounded to. The blank in the hex data is passed over.
    ASSERT_TRUE(rtf::readRtf("{\\rtf1 a{\\pict\\wbitmap0\\picw8\\pich2\\wbmbitspixel1\\wbmplanes1"
                             "\\wbmwidthbytes2 ff00 0000}b}",
                             &doc));
    QTextDocument again;
    ASSERT_TRUE(rtf::readRtf(rtf::writeRtf(&doc), &again));
    // Both documents are checked, so a swap of black and white by the reader is told apart from
    // one by the writer.
    for (const QTextDocument *d : {&doc, &again}) {
        const QImage image = firstPicture(d);
        ASSERT_EQ(image.size(), QSize(8, 2));
        EXPECT_EQ(image.pixel(3, 0), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(3, 1), qRgb(0, 0, 0));
    }
}

TEST(RtfWriter, APictureWithoutColoursStillGoesOut) {
    // An indexed image that names no colours: PNG cannot keep it as it is.
    const uchar bits[] = {0xff, 0, 0, 0};
    // A QImage over an outside buffer does not own it; copy() gives the image pixels of its own,
    // so the document does not depend on bits.
    const QImage mono = QImage(bits, 8, 2, 2, QImage::Format_Mono).copy();
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText("a");
    rtf::insertImageAt(cursor, mono, 8, 2, nullptr, {});
    QTextDocument again;
    ASSERT_TRUE(rtf::readRtf(rtf::writeRtf(&doc), &again));
    EXPECT_EQ(again.toPlainText(), QStringLiteral("a") + QChar::ObjectReplacementCharacter);
    EXPECT_EQ(firstPicture(&again).size(), QSize(8, 2));
}

TEST(RtfWriter, SpecialCharactersGoOutEscapedAndComeBack) {
    QTextDocument doc;
    QTextCursor c(&doc);
    const QString text =
        QStringLiteral("{braces} \\ back\ttab é € Ж “q” ") + QChar(0xD83D) + QChar(0xDE00);
    c.insertText(text);
    const QByteArray rtf = rtf::writeRtf(&doc);
    EXPECT_TRUE(rtf.contains("\\{braces\\} \\\\ back\\tab "));
    EXPECT_TRUE(rtf.contains("\\'e9 \\'80 \\u1046?"));
    QTextDocument back;
    rtf::readRtf(rtf, &back);
    // The last character is a surrogate pair, two QChars, and both halves must come back in order.
    EXPECT_EQ(back.toPlainText(), text);
}

TEST(RtfWriter, ARangeIsACompleteDocument) {
    QTextDocument doc;
    rtf::readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 one {\\b two} three\\par four}", &doc);
    QTextDocument part;
    // Positions are those of the document, the end not included: "two" is 4 up to 7 in "one two
    // three".
    rtf::readRtf(rtf::writeRtf(&doc, 4, 7), &part);
    EXPECT_EQ(part.toPlainText(), "two");
    EXPECT_GE(formatOf(&part, "two").fontWeight(), QFont::Bold);
    // The text is 18 characters long, so the end at 19 takes in the closing paragraph mark, which
    // must not add an empty paragraph.
    rtf::readRtf(rtf::writeRtf(&doc, 8, 19), &part);
    EXPECT_EQ(part.toPlainText(), "three\nfour");
    // An empty range still gives RTF that can be read, and reading it replaces what the document
    // held before.
    rtf::readRtf(rtf::writeRtf(&doc, 3, 3), &part);
    EXPECT_EQ(part.toPlainText(), "");
}

TEST(RtfReader, ThePageOfTheDocumentAndOfItsFirstSection) {
    const struct {
        const char *file;
        // In this order: paper width and height, then the left, right, top and bottom margins, in
        // twips, and whether the page is landscape.
        rtf::PageSetup page;
    } cases[] = {
        // The section's A4 page wins over the document's Letter; a later section changes nothing.
        {"page.rtf", {11906, 16838, 1134, 851, 1418, 1134, false}},
        {"landscape.rtf", {15840, 12240, 720, 720, 1080, 1080, true}},
        {"indents.rtf", {12240, 15840, 1440, 1440, 1440, 1440, false}},
        {"character.rtf", {}}, // no page settings: none
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QTextDocument doc;
        ASSERT_TRUE(rtf::readRtf(fixtureBytes(c.file), &doc));
        EXPECT_EQ(rtf::pageSetup(&doc), c.page);
    }
    // Margins without a paper size are on RTF's default paper; a selection pasted into a
    // document leaves its page alone.
    QTextDocument doc;
    rtf::readRtf("{\\rtf1\\margl720 x}", &doc);
    // Only \margl720 is given and the rest is filled in: Letter paper, 1800 twips on the right and
    // 1440 at the top and bottom.
    EXPECT_EQ(rtf::pageSetup(&doc), (rtf::PageSetup{12240, 15840, 720, 1800, 1440, 1440, false}));
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    rtf::insertRtf(end, fixtureBytes("landscape.rtf"));
    EXPECT_EQ(rtf::pageSetup(&doc).marginLeft, 720);
    EXPECT_FALSE(rtf::pageSetup(&doc).landscape);

    // The box keeps the page of the RTF it was given, and plain text has none.
    rtf::RichTextBox box;
    box.setTextRTF(QString::fromLatin1(fixtureBytes("landscape.rtf")));
    EXPECT_TRUE(rtf::pageSetup(box.document()).landscape);
    EXPECT_TRUE(box.TextRTF().contains("\\landscape"));
    EXPECT_DOUBLE_EQ(box.document()->defaultTextOption().tabStopDistance(), 709 / 15.0);
    box.setText(QStringLiteral("plain"));
    EXPECT_FALSE(rtf::pageSetup(box.document()).isSet());
    // setText must take back what the RTF left on the document: its page and its tab distance of
    // 709 twips. The 1200 written below is 80 pixels at 15 twips each, Qt's own default.
    EXPECT_DOUBLE_EQ(box.document()->defaultTextOption().tabStopDistance(), rtf::kQtTabStops);
    EXPECT_TRUE(box.TextRTF().contains("\\deftab1200"));
}

TEST(RtfWriter, WordProcessorsGetThePagePaddingAndPicturesAsTheyCame) {
    QTextDocument doc;
    ASSERT_TRUE(rtf::readRtf(fixtureBytes("page.rtf"), &doc));
    EXPECT_TRUE(rtf::writeRtf(&doc).contains(
        "\\paperw11906\\paperh16838\\margl1134\\margr851\\margt1418\\margb1134\\viewkind4"));

    // Word's own cell padding words: \clpadt is the left side, \clpadl the top.
    ASSERT_TRUE(rtf::readRtf(fixtureBytes("padding.rtf"), &doc));
    const QTextTableCellFormat amount = firstTable(&doc)->cellAt(0, 1).format().toTableCellFormat();
    // Qt keeps the padding in pixels, so it is multiplied by 15 to compare it in twips. The two
    // values differ, so mixed-up sides would show.
    EXPECT_DOUBLE_EQ(amount.leftPadding() * 15, 432);
    EXPECT_DOUBLE_EQ(amount.topPadding() * 15, 288);
    const QByteArray padded = rtf::writeRtf(&doc);
    EXPECT_TRUE(padded.contains("\\trgaph108\\trleft-108\\trpaddl108\\trpaddfl3\\trpaddt144"));
    EXPECT_TRUE(padded.contains("\\clpadt432\\clpadft3\\clpadl288\\clpadfl3\\clpadb0"));

    // The PNG and the JPEG go out as the very files they came as.
    ASSERT_TRUE(rtf::readRtf(fixtureBytes("pictures.rtf"), &doc));
    const QByteArray pictures = rtf::writeRtf(&doc);
    const int png = int(pictures.indexOf("\\pngblip")), jpeg = int(pictures.indexOf("\\jpegblip"));
    ASSERT_GE(png, 0);
    ASSERT_GT(jpeg, png);
    EXPECT_TRUE(pictures.mid(png).contains("\\picwgoal1440\\pichgoal1080"));
    EXPECT_TRUE(pictures.mid(jpeg).contains("\\picwgoal1440\\pichgoal1080")); // scaled 200%
    QByteArray hex = pictures;
    // The writer breaks the hex data into lines; unless the breaks are taken out, a picture's
    // bytes are not found as one run.
    hex.replace("\r\n", "");
    EXPECT_TRUE(hex.contains(fixtureBytes("pic.png").toHex()));
    EXPECT_TRUE(hex.contains(fixtureBytes("pic.jpg").toHex()));
}

TEST(RtfWriter, TableBordersKeepTheirLineAndColourAndATableAtTheMarginNoGap) {
    // Grey double lines, as LibreOffice writes them, come back as grey double lines; a black
    // single line stays a plain one.
    const struct {
        const char *words;
        QTextFrameFormat::BorderStyle style;
        // An invalid colour means that the case names none, and black is expected.
        QColor colour;
        // The first case stops at \brdrcf, since the colour's number in the table is up to the
        // writer. In the second, \clbrdrl follows at once: a black line gets no colour word.
        const char *written;
    } cases[] = {
        {"\\brdrdb\\brdrw10\\brdrcf2", QTextFrameFormat::BorderStyle_Double, QColor(128, 128, 128),
         "\\clbrdrt\\brdrdb\\brdrw10\\brdrcf"},
        {"\\brdrs\\brdrw10", QTextFrameFormat::BorderStyle_Solid, QColor(),
         "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        // The four sides get the same words, because the table format compared below has a single
        // border style and brush for the whole table.
        const QByteArray sides = QByteArray("\\clbrdrt") + c.words + "\\clbrdrl" + c.words +
                                 "\\clbrdrb" + c.words + "\\clbrdrr" + c.words;
        const QByteArray rtf =
            "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red128\\green128\\blue128;}"
            "\\trowd\\trpaddl60\\trpaddfl3" +
            sides + "\\cellx2000" + sides +
            "\\cellx4000\\pard\\intbl one\\cell two\\cell\\row\\pard after\\par}";
        QTextDocument doc;
        ASSERT_TRUE(rtf::readRtf(rtf, &doc));
        const QTextTableFormat tf = firstTable(&doc)->format();
        EXPECT_EQ(tf.borderStyle(), c.style);
        EXPECT_EQ(tf.borderBrush().color(), c.colour.isValid() ? c.colour : QColor(Qt::black));
        const QByteArray written = rtf::writeRtf(&doc);
        EXPECT_TRUE(written.contains(c.written)) << written.toStdString();
        EXPECT_FALSE(written.contains("\\trgaph")) << "a table at the margin has no gap word";
        EXPECT_FALSE(written.contains("\\trleft"));
        // And it reads back the same.
        QTextDocument again;
        ASSERT_TRUE(rtf::readRtf(written, &again));
        EXPECT_EQ(firstTable(&again)->format().borderStyle(), c.style);
        EXPECT_EQ(firstTable(&again)->format().borderBrush().color(), tf.borderBrush().color());
        // No gap word was written, so the padding of 60 twips, 4 pixels, has to come back through
        // other words.
        EXPECT_DOUBLE_EQ(
            firstTable(&again)->cellAt(0, 0).format().toTableCellFormat().leftPadding() * 15, 60);
    }
}

} // namespace
