// The rich-text box members that forms and the template merge call.
#include "platform/rtf/richtextbox.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <gtest/gtest.h>

namespace {

using rtf::RichTextBox;

QString fixturePath(const char *name) {
    return kalvotest::fixture(KALVO_FIXTURES, name);
}

// Selects length characters from start, both counted as positions in Text(). The start goes first
// because the length is counted from it: in "one two three", (4, 3) covers "two".
void select(RichTextBox &box, int start, int length) {
    box.setSelStart(start);
    box.setSelLength(length);
}

TEST(RichTextBoxFind, FindsACodeSplitByFormatting) {
    RichTextBox box;
    ASSERT_TRUE(box.LoadFile(fixturePath("word.rtf"))); // "%n" plain, "m" bold
    // indexOf tells upper from lower case while Find by default does not, so the lower-case code
    // in the document gives the place where the upper-case search must land. The check above zero
    // also rules out -1, text not found.
    const int at = int(box.Text().indexOf("%nm"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(box.Find("%NM", 0), at);
    EXPECT_EQ(box.SelStart(), at);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_EQ(box.SelText(), "%nm");
    EXPECT_EQ(box.Find("%nm", at + 1), -1);
    EXPECT_EQ(box.Find("%NM", 0, -1, rtf::rtfMatchCase), -1);
    EXPECT_EQ(box.Find("%nm", 0, at + 2), -1) << "a match must end before the end position";
    // Positions agree with Text() past the table and the picture.
    const int late = int(box.Text().indexOf("Page two"));
    EXPECT_EQ(box.Find("page TWO", 0), late);
    // Empty search text is a miss, not a match at 0, and a start beyond the end of the text is not
    // pulled back into range.
    EXPECT_EQ(box.Find("", 0), -1);
    EXPECT_EQ(box.Find("x", 100000), -1);
}

TEST(RichTextBoxFind, WholeWordAndNoHighlight) {
    RichTextBox box;
    box.setText("%SECA and %SEC");
    // %SECA holds %SEC at 0, but the A after it makes it part of a longer word. The whole-word
    // search passes it over and takes the one at 10, after "%SECA and ".
    EXPECT_EQ(box.Find("%SEC", 0), 0);
    EXPECT_EQ(box.Find("%SEC", 0, -1, rtf::rtfWholeWord), 10);
    box.setSelStart(2);
    // The position comes back as from a normal search, but the caret stays at 2, so a caller can
    // look ahead without losing its place.
    EXPECT_EQ(box.Find("and", 0, -1, rtf::rtfNoHighlight), 6);
    EXPECT_EQ(box.SelStart(), 2);
}

TEST(RichTextBoxEdit, ReplacedTextTakesTheCodesFormatting) {
    RichTextBox box;
    box.setTextRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Dear {\\b %nm}, hello}");
    ASSERT_EQ(box.Find("%nm"), 5);
    box.setSelText("John Smith");
    EXPECT_EQ(box.Text(), "Dear John Smith, hello");
    // The caret ends after the inserted text: 5 plus the 10 characters of "John Smith".
    EXPECT_EQ(box.SelStart(), 15);
    select(box, 5, 10);
    EXPECT_EQ(box.SelBold(), true);
    // Position 15 is the comma that stood outside the bold group; the bold of the code must not
    // run on into it.
    select(box, 15, 1);
    EXPECT_EQ(box.SelBold(), false);
}

TEST(RichTextBoxEdit, LineEndsOfAnyKindMakeOneParagraphBreak) {
    RichTextBox box;
    // Three line ends make four paragraphs: CR LF together is one break, a lone CR or LF is one
    // each.
    box.setText("a\r\nb\rc\nd");
    EXPECT_EQ(box.Text(), "a\nb\nc\nd");
    box.setSelStart(int(box.Text().size()));
    box.setSelText("\r\ne");
    EXPECT_EQ(box.Text(), "a\nb\nc\nd\ne");
}

TEST(RichTextBoxEdit, AppendTextIsSelTextAtTheEnd) {
    // Documents whose end a fast count could place elsewhere than Text() does: a table, a
    // picture (the fixture), bold text at the end, an empty paragraph, nothing.
    const QString documents[] = {
        "{\\rtf1 x\\par\\trowd\\cellx1000\\cellx2000\\intbl 1\\cell 2\\cell\\row y\\par}",
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Dear {\\b bold}}",
        "{\\rtf1 a\\par b\\par\\par}",
        "",
        "word.rtf",
    };
    for (const QString &document : documents) {
        // Both boxes start the same. general takes the piece through a caret set at the end, fast
        // through appendText; what general holds is the expected result, so none is written out
        // here.
        RichTextBox general, fast;
        for (RichTextBox *box : {&general, &fast}) {
            if (document.endsWith(".rtf"))
                ASSERT_TRUE(box->LoadFile(fixturePath("word.rtf")));
            else
                box->setTextRTF(document);
            // The caret is put away from the end so that appendText has to find the end itself,
            // and must leave the caret there as setSelText does.
            box->setSelStart(1);
        }
        for (const QString &piece : {QString("\r\nline\r\n"), QString("end\rof it")}) {
            general.setSelStart(int(general.Text().size()));
            general.setSelText(piece);
            fast.appendText(piece);
        }
        EXPECT_EQ(fast.Text(), general.Text()) << document.toStdString();
        EXPECT_EQ(fast.SelStart(), general.SelStart()) << document.toStdString();
        EXPECT_EQ(fast.TextRTF(), general.TextRTF()) << document.toStdString();
    }
}

TEST(RichTextBoxEdit, AppendedLineEndsMakeTheParagraphsSelTextMakes) {
    // Appended text goes to the document without its line ends turned into "\n" first: every
    // kind of line end, CR and LF in separate pieces, runs of them, a paragraph separator.
    const QStringList appends[] = {
        {"a\r\nb\rc\nd"},
        {"ends in CR\r", "\nstarts with LF"},
        {"\r\r\n\n\r", "\r\n", "\r"},
        {"\n", "\r", "\r\n", "tail"},
        {QString("one") + QChar(QChar::ParagraphSeparator) + "two\r\n"},
    };
    for (const QStringList &pieces : appends) {
        // Whether a CR at the end of one piece and an LF at the start of the next make one break
        // or two is settled by general, which gets the same pieces one by one.
        RichTextBox general, fast;
        for (RichTextBox *box : {&general, &fast}) {
            box->setTextRTF("{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0 head {\\b bold}}");
            box->setSelStart(1);
        }
        for (const QString &piece : pieces) {
            general.setSelStart(int(general.Text().size()));
            general.setSelText(piece);
            fast.appendText(piece);
        }
        const std::string what = pieces.join("|").toStdString();
        EXPECT_EQ(fast.Text(), general.Text()) << what;
        // Text() shows a line break within a paragraph as "\n" too, so the block count is needed
        // to tell whether real paragraphs were made.
        EXPECT_EQ(fast.document()->blockCount(), general.document()->blockCount()) << what;
        EXPECT_EQ(fast.TextRTF(), general.TextRTF()) << what;
        EXPECT_EQ(fast.SelStart(), general.SelStart()) << what;
    }
}

// The pages a box prints on Letter within one-inch margins at 96 dpi, and where each ends.
std::vector<std::pair<int, QImage>> printedPages(RichTextBox &box) {
    std::vector<std::pair<int, QImage>> pages;
    const int length = int(box.Text().size());
    // FormatRange returns where the next page starts, and the loop feeds that back in. The limit
    // of 20 pages ends the loop should the position stop moving.
    for (int next = 0; next < length && pages.size() < 20;) {
        QImage page(816, 1056, QImage::Format_RGB32);
        // 3780 dots a metre is 96 dpi, which makes 816 by 1056 pixels 8.5 by 11 inches.
        page.setDotsPerMeterX(3780);
        page.setDotsPerMeterY(3780);
        page.fill(Qt::white);
        QPainter painter(&page);
        // The rectangle is in twips, 1440 an inch: one inch in from the left and top, 6.5 inches
        // wide and 9 high.
        next = box.FormatRange(&painter, next, QRect(1440, 1440, 9360, 12960));
        painter.end();
        pages.emplace_back(next, page);
    }
    box.FormatRangeDone();
    return pages;
}

TEST(RichTextBoxEdit, AppendedLinesShowPrintAndUndoAsAppendedText) {
    // Report lines after a header: blank lines, a line too long for the page, every kind of
    // line end, a last line without one; enough of them for several pages. With paragraph
    // separators among the line ends, with frame marks (which a cursor also takes as paragraph
    // ends), and with CR and LF only.
    for (const QString odd :
         {QString(QChar::ParagraphSeparator), QString(QChar(0xfdd1)), QString("\r\n")}) {
        SCOPED_TRACE(int(odd.front().unicode()));
        QString lines;
        for (int i = 0; i < 180; ++i) {
            lines += QString("%1 PERMIT 26-%1   OWNER NUMBER %1").arg(i, 5);
            if (i % 17 == 0) lines += QString(" and a comment that runs on").repeated(6);
            if (i % 7 == 0) lines += "\tTAB\x0b";
            lines += i % 29 == 0   ? QString("\r")
                     : i % 31 == 0 ? QString("\n")
                     : i % 37 == 0 ? odd
                                   : QString("\r\n");
            if (i % 13 == 0) lines += "\r\n";
        }
        const QStringList pieces = {lines.left(4000), lines.mid(4000), "TOTAL = 180"};
        RichTextBox general, gathered;
        for (RichTextBox *box : {&general, &gathered}) {
            // The lines take the last paragraph's font and indent, not the box's defaults.
            box->setTextRTF("{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 HEADER\\par\\pard"
                            "\\ri1440 DATE   PERMIT\\par}");
            box->document()->setDefaultFont(QFont("Courier New", 9));
        }
        // Each piece is read back as it goes in (the text the box keeps must follow it), and
        // tells that the text changed.
        int changes = 0;
        QObject::connect(&gathered, &RichTextBox::Change, [&changes] { ++changes; });
        for (const QString &piece : pieces) {
            general.appendText(piece);
            const int before = changes;
            gathered.appendLines(piece);
            EXPECT_GT(changes, before);
            EXPECT_EQ(gathered.Text(), general.Text());
        }
        EXPECT_EQ(gathered.SelStart(), general.SelStart());
        // This is where the two differ: appendLines puts many lines into one paragraph, while
        // appendText makes a paragraph of each line. The other comparisons must not show it.
        EXPECT_LT(gathered.document()->blockCount(), general.document()->blockCount() / 4);
        // Positions 10 to 410 run from the DATE line well into the appended text, so the selection
        // crosses appended line ends.
        gathered.setSelStart(10);
        gathered.setSelLength(400);
        general.setSelStart(10);
        general.setSelLength(400);
        EXPECT_EQ(gathered.SelText(), general.SelText());
        const auto a = printedPages(general), b = printedPages(gathered);
        // Three pages or more, so that page ends fall between appended lines and not just at the
        // end of the text.
        ASSERT_GT(a.size(), 2u);
        ASSERT_EQ(b.size(), a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(b[i].first, a[i].first) << "page " << i + 1 << " ends elsewhere";
            EXPECT_TRUE(b[i].second == a[i].second) << "page " << i + 1 << " looks different";
        }
        // Each piece is one step to undo: the last undone leaves the first two pieces.
        ASSERT_TRUE(gathered.CanUndo());
        gathered.Undo();
        general.Undo();
        EXPECT_EQ(gathered.Text(), general.Text());
        EXPECT_TRUE(gathered.Text().endsWith(QStringLiteral("OWNER NUMBER   179\n")));
    }
}

TEST(RichTextBoxEdit, AppendedLinesKeepOwnParagraphsWhereSpacingIsPerParagraph) {
    // Where the paragraph at the end has space after it, a first-line indent, a keep rule or is
    // a list item, every line stays a paragraph of its own, as appendText makes it.
    const char *ends[] = {"\\sa120", "\\fi360", "\\keepn", "\\pagebb"};
    for (const char *end : ends) {
        RichTextBox general, gathered;
        for (RichTextBox *box : {&general, &gathered})
            box->setTextRTF(QString("{\\rtf1 head\\par\\pard%1 x}").arg(end));
        general.appendText("\r\none\r\ntwo\r\n");
        gathered.appendLines("\r\none\r\ntwo\r\n");
        EXPECT_EQ(gathered.document()->blockCount(), general.document()->blockCount()) << end;
        EXPECT_EQ(gathered.TextRTF(), general.TextRTF()) << end;
    }
    RichTextBox list;
    list.setText("item");
    QTextCursor c(list.document());
    c.createList(QTextListFormat::ListDisc);
    const int before = list.document()->blockCount();
    list.appendLines("\r\na\r\nb\r\n");
    // Three line ends, three more paragraphs: none of the lines may be gathered into the list
    // item.
    EXPECT_EQ(list.document()->blockCount(), before + 3);
}

TEST(RichTextBoxEdit, SelRtfGoesInWithItsFormatting) {
    RichTextBox box;
    box.setText("A%mhB");
    ASSERT_EQ(box.Find("%mh"), 1);
    // Find has selected %mh, so the value replaces it. Its closing \par would otherwise part the B
    // from the text before it.
    box.setSelRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b HEAD\\b0\\par}");
    EXPECT_EQ(box.Text(), "AHEADB") << "a one-paragraph value stays on its line";
    select(box, 1, 4);
    EXPECT_EQ(box.SelBold(), true);
    EXPECT_EQ(box.SelFontName(), QString("Arial"));
    select(box, 0, 1);
    EXPECT_EQ(box.SelBold(), false);

    box.setText("A%mhB");
    box.Find("%mh");
    // With two paragraphs the break between them is kept, and the rest of the line, B, follows on
    // the last one.
    box.setSelRTF("{\\rtf1 L1\\par L2}");
    EXPECT_EQ(box.Text(), "AL1\nL2B");

    box.setText("A%mhB");
    box.Find("%mh");
    box.setSelRTF("plain value");
    EXPECT_EQ(box.Text(), "Aplain valueB");
}

TEST(RichTextBoxEdit, SelRtfOfASelectionCarriesItsFormatting) {
    RichTextBox box;
    box.setTextRTF("{\\rtf1 one {\\i two} three}");
    select(box, 4, 3);
    const QString part = box.SelRTF();
    RichTextBox other;
    other.setTextRTF(part);
    EXPECT_EQ(other.Text(), "two");
    select(other, 0, 3);
    EXPECT_EQ(other.SelItalic(), true);
}

// An empty optional is the answer expected where the property differs within the selection. The
// rtf field leaves off the opening of the document, which the test puts before it.
struct TriStateCase {
    const char *name;
    const char *rtf;
    int start, length;
    std::optional<bool> bold;
    std::optional<QString> font;
    std::optional<double> size;
    std::optional<int> alignment;
};

TEST(RichTextBoxSel, PropertiesAreUndefinedOnAMixedSelection) {
    // This opening group is left unclosed; the last brace of a case's RTF closes it. Where a case
    // names no font or size, Arial, the first in the table, and 12 points are expected.
    const char *fonts = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}";
    const TriStateCase cases[] = {
        {"partly bold", "{\\b ab}cd}", 0, 4, std::nullopt, "Arial", 12, rtf::rtfLeft},
        {"all bold", "{\\b ab}cd}", 0, 2, true, "Arial", 12, rtf::rtfLeft},
        {"caret in bold", "{\\b ab}cd}", 1, 0, true, "Arial", 12, rtf::rtfLeft},
        {"two fonts", "\\f0 ab\\f1 cd}", 1, 2, false, std::nullopt, 12, rtf::rtfLeft},
        {"two sizes", "\\fs20 ab\\fs28 cd}", 0, 4, false, "Arial", std::nullopt, rtf::rtfLeft},
        {"two alignments", "\\qc a\\par\\pard b}", 0, 3, false, "Arial", 12, std::nullopt},
        {"up to the next paragraph", "\\qc a\\par\\pard b}", 0, 2, false, "Arial", 12,
         rtf::rtfCenter},
        {"right aligned", "\\qr a}", 0, 1, false, "Arial", 12, rtf::rtfRight},
    };
    for (const TriStateCase &c : cases) {
        SCOPED_TRACE(c.name);
        RichTextBox box;
        box.setTextRTF(QString(fonts) + c.rtf);
        select(box, c.start, c.length);
        EXPECT_EQ(box.SelBold(), c.bold);
        EXPECT_EQ(box.SelFontName(), c.font);
        EXPECT_EQ(box.SelFontSize(), c.size);
        // A selection that takes in a paragraph's end but no character of the next, 0 to 2 in "a"
        // and "b", still has the first one's alignment. One character more makes it undefined.
        EXPECT_EQ(box.SelAlignment(), c.alignment);
    }
}

TEST(RichTextBoxSel, NegatingAnUndefinedValueChangesNothing) {
    RichTextBox box;
    box.setTextRTF(
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\b ab}{\\i\\ul\\strike\\cf1 cd}}");
    select(box, 0, 4);
    const QString before = box.TextRTF();
    // The selection is part bold, so SelBold is undefined, negate leaves it undefined, and the
    // setter must answer false. A plain two-state value here would overwrite the mixed formatting.
    EXPECT_FALSE(box.setSelBold(rtf::negate(box.SelBold())));
    EXPECT_FALSE(box.setSelItalic(rtf::negate(box.SelItalic())));
    EXPECT_FALSE(box.setSelUnderline(rtf::negate(box.SelUnderline())));
    EXPECT_FALSE(box.setSelStrikethru(rtf::negate(box.SelStrikethru())));
    EXPECT_FALSE(box.setSelColor(box.SelColor()));
    EXPECT_FALSE(box.setSelAlignment(std::nullopt));
    EXPECT_EQ(box.TextRTF(), before);

    EXPECT_TRUE(box.setSelBold(true));
    EXPECT_EQ(box.SelBold(), true);
    select(box, 0, 2);
    EXPECT_TRUE(box.setSelBold(rtf::negate(box.SelBold())));
    EXPECT_EQ(box.SelBold(), false);
    EXPECT_TRUE(box.setSelColor(QColor(Qt::blue)));
    EXPECT_EQ(box.SelColor(), QColor(Qt::blue));
    EXPECT_TRUE(box.setSelFontSize(8));
    EXPECT_EQ(box.SelFontSize(), 8.0);
    EXPECT_TRUE(box.setSelAlignment(rtf::rtfCenter));
    EXPECT_EQ(box.SelAlignment(), rtf::rtfCenter);
}

struct LoadCase {
    const char *name;
    // A QByteArray, since a case may hold a zero byte, for which its length is given, or bytes
    // that are not valid UTF-8 and are then read as Windows text.
    QByteArray content;
    bool ok;
    QString text;
};

TEST(RichTextBoxFile, LoadFileTakesRtfOrTextAndRefusesTheRest) {
    kalvotest::TempFolder tmp;
    const LoadCase cases[] = {
        {"rtf", "{\\rtf1 {\\b hi}}", true, "hi"},
        {"utf-8 text",
         "Gr\xc3\xbc\xc3\x9f"
         "e\r\nline",
         true, "Grüße\nline"},
        {"windows text", "\xe9t\xe9", true, "été"},
        {"empty file", "", true, ""},
        {"binary", QByteArray("\x89PNG\0\x01", 6), false, "before"},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        RichTextBox box;
        box.setText("before");
        ASSERT_EQ(box.Text(), "before");
        // The cases share one file name, so the content alone must decide how the file is read.
        EXPECT_EQ(box.LoadFile(tmp.write("in.bin", c.content)), c.ok);
        EXPECT_EQ(box.Text(), c.text);
        if (!c.ok) {
            EXPECT_EQ(box.lastError(), rtf::kUnrecognizableFormat);
        }
    }
    RichTextBox box;
    box.setText("kept");
    EXPECT_FALSE(box.LoadFile(tmp.file("missing.rtf")));
    EXPECT_EQ(box.Text(), "kept");
}

TEST(RichTextBoxFile, SaveFileWritesRtfWhateverTheName) {
    kalvotest::TempFolder tmp;
    RichTextBox box;
    box.setText("letter");
    ASSERT_TRUE(box.SaveFile(tmp.file("doc.txt")));
    EXPECT_TRUE(tmp.read("doc.txt").startsWith("{\\rtf1"));
    RichTextBox back;
    ASSERT_TRUE(back.LoadFile(tmp.file("doc.txt")));
    EXPECT_EQ(back.Text(), "letter");
    ASSERT_TRUE(box.SaveFile(tmp.file("doc.txt"), rtf::rtfText));
    // The plain text is shorter than the RTF it replaces under the same name, so an exact match
    // shows that nothing of the old file is left.
    EXPECT_EQ(tmp.read("doc.txt"), "letter");
    EXPECT_FALSE(box.SaveFile(tmp.file("no/such/folder/doc.rtf")));
    EXPECT_FALSE(box.lastError().isEmpty());
}

TEST(RichTextBoxFile, PicturesInsertFromBmpPngAndJpeg) {
    for (const char *name : {"pic.bmp", "pic.png", "pic.jpg"}) {
        SCOPED_TRACE(name);
        RichTextBox box;
        box.setText("ab");
        box.setSelStart(1);
        ASSERT_TRUE(box.InsertPicture(fixturePath(name)));
        EXPECT_EQ(box.Text(), QString("a") + QChar::ObjectReplacementCharacter + "b");
        RichTextBox back;
        back.setTextRTF(box.TextRTF());
        EXPECT_EQ(back.Text(), box.Text());
    }
    RichTextBox box;
    EXPECT_FALSE(box.InsertPicture(fixturePath("word.rtf")));
}

TEST(RichTextBoxEdit, UndoAndEvents) {
    RichTextBox box;
    QSignalSpy changes(&box, &RichTextBox::Change);
    QSignalSpy moves(&box, &RichTextBox::SelChange);
    box.setText("abc");
    // setText may leave steps to undo; clearing them makes the insertion below the step that Undo
    // takes back.
    box.document()->clearUndoRedoStacks();
    EXPECT_FALSE(box.CanUndo());
    box.setSelStart(3);
    box.setSelText("d");
    EXPECT_TRUE(box.CanUndo());
    EXPECT_GT(changes.count(), 0);
    EXPECT_GT(moves.count(), 0);
    box.Undo();
    EXPECT_EQ(box.Text(), "abc");
    select(box, 0, 1);
    box.Cut();
    EXPECT_EQ(box.Text(), "bc");
    box.setSelStart(2);
    box.Paste();
    EXPECT_EQ(box.Text(), "bca");
    EXPECT_EQ(RichTextBox::owning(box.editor()), &box);
    EXPECT_EQ(RichTextBox::owning(nullptr), nullptr);
}

} // namespace
