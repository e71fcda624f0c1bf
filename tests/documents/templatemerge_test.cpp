/*
 * Merges values into the codes of a template held in a rich text box and compares the text that
 * comes out. ReplaceCodes puts one value in for one code, MergeCodes fills in the standard codes
 * from the globals, and ReplaceCodesAtLineEnd takes a code only where a line ends. Merged values
 * are remembered from call to call, so codes inside them are passed over until ForgetMergedValues
 * or a new text ends that. The globals are reset around each test, because the merge reads names,
 * receipt lines, the page number and the picture folder from them.
 */
#include "core/globals.h"
#include "core/vbformat.h"
#include "documents/templatemerge.h"
#include "platform/rtf/richtextbox.h"
#include "support/tempfolder.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

class Merge : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }

    // The box's text without its final paragraph end.
    QString text() const {
        QString t = box.Text();
        if (t.endsWith(u'\n')) t.chop(1);
        return t;
    }
    // Counts runs of image format, not characters: two equal pictures side by side would form one
    // run and count once, so the template below keeps text between its codes.
    int images() const {
        int n = 0;
        for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) ++n;
        return n;
    }

    rtf::RichTextBox box;
};

struct CodeCase {
    const char *name;
    const char *code;
    const char *value;
    // In the table, 1 converts by the sign after the %: $ for money, @ for a long date, & for a
    // day number, ^ for a time. 2 writes a date but leaves the caller's value alone, and 3
    // replaces nothing.
    int mode;
    const char *templ;
    const char *expected;
    const char *valueAfter; // the caller's value after the call
};

class CodeTable : public Merge, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeTable, ReplacesAndConverts) {
    const CodeCase &c = GetParam();
    box.setText(c.templ);
    // A variable of its own, since ReplaceCodes writes the converted text back into it. That
    // happens only when the code was found: "12" stays "12" in a template without %$FEE.
    QString value = c.value;
    ReplaceCodes(c.code, value, c.mode, box);
    EXPECT_EQ(text(), c.expected);
    EXPECT_EQ(value, c.valueAfter);
}

// The repeated codes guard against converting twice: "2nd day of June, 2021" is no date to
// FormatLongDate and would come out as today. A value holding its own code shows that the search
// goes on behind the inserted text. With an empty value the next code moves up into the gap, so
// the search must go on at the same place or it would skip one of %ln%ln%ln.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, CodeTable,
    ::testing::Values(
        CodeCase{"plain", "%nm", "Ann Lee", 1, "Dear %nm,", "Dear Ann Lee,", "Ann Lee"},
        CodeCase{"case_insensitive", "%nm", "Ann", 1, "Dear %NM and %Nm", "Dear Ann and Ann",
                 "Ann"},
        CodeCase{"money", "%$FILEFEE", "1234.5", 1, "Fee %$FILEFEE", "Fee $1,234.50", "$1,234.50"},
        CodeCase{"money_twice_converted_once", "%$FEE", "12", 1, "%$FEE and %$fee",
                 "$12.00 and $12.00", "$12.00"},
        CodeCase{"long_date", "%@VD4", "06/02/2021", 1, "on the %@VD4",
                 "on the 2nd day of June, 2021", "2nd day of June, 2021"},
        CodeCase{"long_date_twice_same", "%@VD4", "3/11/2021", 1, "%@VD4 / %@VD4",
                 "11th day of March, 2021 / 11th day of March, 2021", "11th day of March, 2021"},
        CodeCase{"day_number", "%&DAYNO", "44260", 1, "[%&DAYNO]", "[03/05/2021]", "03/05/2021"},
        CodeCase{"time", "%^TSTAMP", "2021-03-05 14:30:00", 1, "at %^TSTAMP", "at 2:30 PM",
                 "2:30 PM"},
        CodeCase{"mode_2_long_date", "%VD4", "2021-03-05", 2, "on %VD4", "on March 05, 2021",
                 "2021-03-05"},
        CodeCase{"no_match_no_conversion", "%$FEE", "12", 1, "nothing here", "nothing here", "12"},
        CodeCase{"other_mode_leaves_codes", "%nm", "Ann", 3, "Dear %nm", "Dear %nm", "Ann"},
        CodeCase{"value_holds_its_code", "%nm", "Dr %nm", 1, "%nm / %nm", "Dr %nm / Dr %nm",
                 "Dr %nm"},
        CodeCase{"adjacent_codes", "%nm", "Ann", 1, "%nm%nm", "AnnAnn", "Ann"},
        CodeCase{"adjacent_empty_codes_all_go", "%ln", "", 1, "<%ln%ln%ln>", "<>", ""},
        CodeCase{"value_across_lines", "%ad", "12 Main St\r\nSpringfield", 1, "[%ad]",
                 "[12 Main St\nSpringfield]", "12 Main St\r\nSpringfield"},
        CodeCase{"missing_field_empty", "%OWNNAME1", "", 1, "Owner: %OWNNAME1.", "Owner: .", ""},
        // No value is no date, amount or time: never today, day 0 or a bare "$".
        CodeCase{"empty_long_date", "%@VD4", "", 1, "[%@VD4]", "[]", ""},
        CodeCase{"blank_long_date", "%@VD4", "  ", 1, "[%@VD4]", "[]", ""},
        CodeCase{"empty_day_number", "%&VD5", "", 1, "[%&VD5]", "[]", ""},
        CodeCase{"empty_money", "%$FEE", "", 1, "[%$FEE]", "[]", ""},
        CodeCase{"empty_time", "%^TSTAMP", "", 1, "[%^TSTAMP]", "[]", ""},
        CodeCase{"empty_mode_2", "%VD4", "", 2, "[%VD4]", "[]", ""}));

// Merging %SEC as a bare prefix would turn "%SEC-%SECA" into "12-12A". Since codes match in either
// case, %al would also eat the start of %ALOT and leave "LINEOT". The result may not depend on
// which of the codes is merged first.
TEST_F(Merge, ALongerCodeWinsOverItsPrefixWhicheverComesFirst) {
    const struct {
        const char *templ;
        std::vector<std::pair<const char *, const char *>> codes; // in the order merged
        const char *expected;
    } cases[] = {
        {"%SEC-%SECA", {{"%SEC", "12"}, {"%SECA", "B"}}, "12-B"},
        {"%al|%ALOT|%ALOD|%al.", {{"%al", "LINE"}, {"%ALOT", "7"}, {"%ALOD", "2"}},
         "LINE|7|2|LINE."},
        {"%INCDNUMBA %INCDNUMB", {{"%INCDNUMB", "0042"}, {"%INCDNUMBA", "B"}}, "B 0042"},
        {"%INCDNUMB%INCDNUMBA", {{"%INCDNUMBA", "B"}, {"%INCDNUMB", "0042"}}, "0042B"},
    };
    for (const auto &c : cases) {
        box.setText(c.templ);
        for (const auto &[code, value] : c.codes)
            ReplaceCodes(code, QString(value), 1, box);
        EXPECT_EQ(text(), c.expected) << c.templ;
    }
}

// A name may happen to hold something that looks like a code. Here %ad has to survive the address
// merge, and ## has to survive MergeCodes, which would put a page number there.
TEST_F(Merge, AValueIsNeverMergedAgainByALaterCode) {
    box.setText("To %nm at %ad");
    ReplaceCodes("%nm", QString("Ann %ad ##"), 1, box);
    ReplaceCodes("%ad", QString("12 Main St"), 1, box);
    MergeCodes(box);
    EXPECT_EQ(text(), "To Ann %ad ## at 12 Main St");
}

TEST_F(Merge, ACodeThatCountsOnlyAtALineEnd) {
    box.setText("%nm\n%ad\nat %ad here\n%ADDR1\n%ad");
    // The value brings its own line end, so its %ad stands right before one; only being part of a
    // merged value keeps it from being replaced in the next call. %ADDR1 stays because its first
    // letters are not followed by a line end.
    ReplaceCodes("%nm", QString("Ann %ad\n"), 1, box);
    ReplaceCodesAtLineEnd("%ad", "12 Main St", box);
    // The line keeps its end; inside a line, in a value or at the text's end the code stays.
    EXPECT_EQ(text(), "Ann %ad\n\n12 Main St\nat %ad here\n%ADDR1\n%ad");

    // Once the merges are forgotten, a later search finds codes in earlier values again.
    box.setText("%nm");
    ReplaceCodes("%nm", QString("Dr %sh"), 1, box);
    ForgetMergedValues(box);
    ReplaceCodes("%sh", QString("Who"), 1, box);
    EXPECT_EQ(text(), "Dr Who");
}

// Inserted text takes on the formatting beside it. If formatting alone told a merged value apart,
// " at %ad" and "%zp: " would pass for part of "Ann" and their codes would be left standing.
TEST_F(Merge, TextAddedNextToAValueIsStillMerged) {
    box.setText("%nm");
    ReplaceCodes("%nm", QString("Ann"), 1, box);
    box.setSelStart(int(text().size()));
    box.setSelText(" at %ad"); // appended right after the value, in its formatting
    box.setSelStart(0);
    box.setSelText("%zp: "); // and right before it
    ReplaceCodes("%ad", QString("Main St"), 1, box);
    ReplaceCodes("%zp", QString("To"), 1, box);
    EXPECT_EQ(text(), "To: Ann at Main St");

    box.setText("%nm again"); // a new document forgets the old values
    ReplaceCodes("%nm", QString("Bo"), 1, box);
    EXPECT_EQ(text(), "Bo again");
}

TEST_F(Merge, ValueTakesTheFormattingOfItsCode) {
    box.setTextRTF(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Dear {\b %nm}, %ad\par})");
    ReplaceCodes("%nm", QString("Ann"), 1, box);
    ReplaceCodes("%ad", QString("Main St"), 1, box);
    EXPECT_EQ(text(), "Dear Ann, Main St");
    // In "Dear Ann, Main St" the name covers 5 to 7 and the address 10 to 16, so each check reads
    // one value only.
    box.setSelStart(5);
    box.setSelLength(3);
    EXPECT_EQ(box.SelBold(), std::optional<bool>(true));
    box.setSelStart(10);
    box.setSelLength(7);
    EXPECT_EQ(box.SelBold(), std::optional<bool>(false));
}

TEST_F(Merge, CodeSplitAcrossFormattingRunsIsFound) {
    // The language change after "%n" puts the "m" into another run. The blanks after the control
    // words belong to them, so the text itself reads "Dear %nm,".
    box.setTextRTF(R"({\rtf1\ansi\f0 Dear %n\lang1036 m\lang1033 ,\par})");
    ReplaceCodes("%nm", QString("Ann"), 1, box);
    EXPECT_EQ(text(), "Dear Ann,");
}

TEST_F(Merge, RichTextValueKeepsItsFormatting) {
    gHeaderRTF = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\b TOWN HALL\b0\par})";
    box.setText("%mh\nBody");
    MergeCodes(box);
    // Only both ends are compared, which leaves open how many line ends the header's own paragraph
    // brings along.
    EXPECT_TRUE(text().startsWith("TOWN HALL")) << text().toStdString();
    EXPECT_TRUE(text().endsWith("Body"));
    box.setSelStart(0);
    box.setSelLength(4);
    EXPECT_EQ(box.SelBold(), std::optional<bool>(true));
}

TEST_F(Merge, StandardCodes) {
    // The merge raises the number before writing it, so 0 gives "p1".
    gPageNo = 0;
    gNameLine = "Ann Lee";
    gAddressLine = "12 Main St";
    gCityLine = "Springfield NY 10001";
    gReceiptLines[1] = "PERMIT 100";
    gReceiptLines[2] = "1234.5";
    // The receipt codes end at 25: %25 is filled in, while %26 stays in the text as it is.
    gReceiptLines[25] = "last";
    box.setText("p##|%dl|%ds|%ln%mi%id%ms%me|%NM|%ad|%al|%zp|%01|%$02|%02|%25|%26|%tm");
    MergeCodes(box);
    // The five codes from %ln to %me have empty values here and leave nothing between their bars.
    // %$02 shows the second receipt line as money, %02 shows it as stored.
    const QDate today = QDate::currentDate();
    const QString expected = "p1|" + Format(today, "mmmm dd, yyyy") + "|" +
                             Format(today, "mm-dd-yyyy") +
                             "||Ann Lee|12 Main St|12 Main St|Springfield NY 10001|PERMIT "
                             "100|$1,234.50|1234.5|last|%26|";
    EXPECT_TRUE(text().startsWith(expected)) << text().toStdString();
    // The clock moves on during the test, so only the shape of the time is checked.
    EXPECT_TRUE(QRegularExpression("\\|\\d\\d:\\d\\d:\\d\\d$").match(text()).hasMatch());
    EXPECT_EQ(gPageNo, 1);
    EXPECT_EQ(gReceiptLines[2], "1234.5") << "the receipt line itself stays unconverted";

    const QString once = text();
    MergeCodes(box);
    EXPECT_EQ(text(), once) << "a second merge changes nothing more";
}

TEST_F(Merge, PictureCodes) {
    kalvotest::TempFolder dir;
    gDataPathIni = dir.path();
    QImage pic(61, 122, QImage::Format_RGB32);
    pic.fill(Qt::red);
    // The empty file is written first so that its folder exists; QImage::save() makes no folders.
    ASSERT_TRUE(dir.write("PICS/mp", {}).size());
    // The name has no extension to tell the type by, so the format is given.
    ASSERT_TRUE(pic.save(dir.file("PICS/mp"), "PNG"));
    ASSERT_TRUE(dir.write("memos/logo.bmp", {}).size());
    ASSERT_TRUE(pic.save(dir.file("memos/logo.bmp"), "BMP"));

    box.setText("A%pi B%PI C%logo D%logo E%si");
    MergeCodes(box);
    // Map picture twice, logo once, the signature file is missing so its code stays.
    EXPECT_EQ(images(), 3);
    // This counts characters where images() counts runs, so the two agree only if no pictures have
    // run together.
    EXPECT_EQ(text().count(QChar(QChar::ObjectReplacementCharacter)), 3);
    EXPECT_TRUE(text().endsWith("D%logo E%si")) << text().toStdString();

    QImage placed;
    for (auto it = box.document()->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
            const QString name = it.fragment().charFormat().toImageFormat().name();
            // The text holds only the picture's name; the pixels are kept among the document's
            // resources.
            placed = box.document()->resource(QTextDocument::ImageResource, name).value<QImage>();
            break;
        }
    // 61 * 15 / 15.25 is 60 and 122 * 15 / 15.25 is 120.
    EXPECT_EQ(placed.size(), QSize(60, 120)) << "the map picture is clipped to 15/15.25";
}

} // namespace
