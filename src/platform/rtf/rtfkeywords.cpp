/*
 * Turns the name of an RTF control word into the Keyword the reader switches on, with Unknown for
 * a name that is not listed. A constant list of name and keyword pairs is the only source; the
 * first call to keyword() copies it into a hash table, and later calls only read that table.
 * Filling and searching use the same hash and step through the buckets the same way, so a change
 * to one must be made to the other. The reader passes the bare letters of the word, without
 * backslash, number or trailing space.
 */
#include "platform/rtf/rtfkeywords.h"

#include <array>
#include <cstring>

namespace rtf {

namespace {

// One spelling and its meaning. Several spellings may share a keyword where the reader treats them
// alike, as ul and ulwave do.
struct Entry {
    // Matched byte for byte, so case counts: mmathPr is found, mmathpr is not.
    const char *word;
    Keyword keyword;
};

using K = Keyword;
// The order has no effect on the result unless a word is listed twice, when the earlier entry
// wins. The reader takes the side of a padding word from its last letter (l, t, r, else bottom),
// so a word added to the padding families must end in its side's letter. An unstarred destination
// missing here comes back as Unknown, and in the document's body its content is read as text; one
// opened with \* is skipped even when unlisted.
const Entry kEntries[] = {
    {"rtf", K::Rtf},
    {"bin", K::Bin},
    {"fonttbl", K::FontTable},
    {"colortbl", K::ColorTable},
    {"shp", K::Shape},
    {"shpinst", K::ShapeInstance},
    {"shprslt", K::ShapeResult},
    {"pict", K::Picture},
    {"shppict", K::ReadThrough},
    {"fldrslt", K::ReadThrough},
    {"result", K::ReadThrough},
    {"listtext", K::ReadThrough},
    {"pntext", K::ReadThrough},
    {"ud", K::ReadThrough},
    // Destinations whose content is not document text.
    {"stylesheet", K::SkippedDest},
    {"info", K::SkippedDest},
    {"header", K::SkippedDest},
    {"headerl", K::SkippedDest},
    {"headerr", K::SkippedDest},
    {"headerf", K::SkippedDest},
    {"footer", K::SkippedDest},
    {"footerl", K::SkippedDest},
    {"footerr", K::SkippedDest},
    {"footerf", K::SkippedDest},
    {"footnote", K::SkippedDest},
    {"annotation", K::SkippedDest},
    {"filetbl", K::SkippedDest},
    {"listtable", K::SkippedDest},
    {"listoverridetable", K::SkippedDest},
    {"revtbl", K::SkippedDest},
    {"rsidtbl", K::SkippedDest},
    {"pn", K::SkippedDest},
    {"nonshppict", K::SkippedDest},
    {"xe", K::SkippedDest},
    {"tc", K::SkippedDest},
    {"txe", K::SkippedDest},
    {"do", K::SkippedDest},
    {"fldinst", K::SkippedDest},
    {"themedata", K::SkippedDest},
    {"colorschememapping", K::SkippedDest},
    {"latentstyles", K::SkippedDest},
    {"datastore", K::SkippedDest},
    {"xmlnstbl", K::SkippedDest},
    {"mmathPr", K::SkippedDest},
    {"upr", K::SkippedDest},
    {"private", K::SkippedDest},
    {"pict_wmf", K::SkippedDest},
    {"object_data", K::SkippedDest},
    {"objdata", K::SkippedDest},
    {"bkmkstart", K::SkippedDest},
    {"bkmkend", K::SkippedDest},
    {"ftnsep", K::SkippedDest},
    {"ftnsepc", K::SkippedDest},
    {"aftnsep", K::SkippedDest},
    {"aftnsepc", K::SkippedDest},
    {"template", K::SkippedDest},
    {"comment", K::SkippedDest},
    {"author", K::SkippedDest},
    {"title", K::SkippedDest},
    {"subject", K::SkippedDest},
    {"operator", K::SkippedDest},
    {"keywords", K::SkippedDest},
    {"doccomm", K::SkippedDest},
    {"generator", K::SkippedDest},
    {"pgdsctbl", K::SkippedDest},
    // Font and colour tables.
    {"fcharset", K::FontCharset},
    {"cpg", K::CodePage},
    {"red", K::Red},
    {"green", K::Green},
    {"blue", K::Blue},
    // Pictures.
    {"pngblip", K::PngBlip},
    {"jpegblip", K::JpegBlip},
    {"dibitmap", K::DiBitmap},
    {"wbitmap", K::WBitmap},
    {"wmetafile", K::WMetafile},
    {"emfblip", K::EmfBlip},
    {"picw", K::PicW},
    {"pich", K::PicH},
    {"picwgoal", K::PicWGoal},
    {"pichgoal", K::PicHGoal},
    {"picscalex", K::PicScaleX},
    {"picscaley", K::PicScaleY},
    {"wbmbitspixel", K::WbmBitsPixel},
    {"wbmwidthbytes", K::WbmWidthBytes},
    // Unicode.
    {"u", K::U},
    {"uc", K::Uc},
    // Character formatting.
    {"plain", K::Plain},
    {"b", K::Bold},
    {"i", K::Italic},
    {"ul", K::Underline},
    {"uld", K::Underline},
    {"uldb", K::Underline},
    {"ulw", K::Underline},
    {"ulth", K::Underline},
    {"uldash", K::Underline},
    {"ulwave", K::Underline},
    {"uldashd", K::Underline},
    {"ulhwave", K::Underline},
    {"ulnone", K::UnderlineNone},
    {"strike", K::Strike},
    {"striked", K::Strike},
    {"v", K::Hidden},
    {"caps", K::Caps},
    {"scaps", K::SmallCaps},
    {"expndtw", K::ExpandTwips},
    {"expnd", K::Expand},
    {"super", K::Super},
    {"sub", K::Sub},
    {"nosupersub", K::NoSuperSub},
    {"fs", K::FontSize},
    {"f", K::Font},
    {"cf", K::ColourFore},
    {"highlight", K::Highlight},
    {"cb", K::Highlight},
    {"chcbpat", K::Highlight},
    // Paragraph formatting.
    {"pard", K::Pard},
    {"ql", K::AlignLeft},
    {"qr", K::AlignRight},
    {"qc", K::AlignCentre},
    {"qj", K::AlignJustify},
    {"qd", K::AlignJustify},
    {"li", K::LeftIndent},
    {"ri", K::RightIndent},
    {"fi", K::FirstIndent},
    {"sb", K::SpaceBefore},
    {"sa", K::SpaceAfter},
    {"sl", K::LineSpacing},
    {"slmult", K::LineMultiple},
    {"intbl", K::InTable},
    {"pagebb", K::PageBreakBefore},
    {"keepn", K::KeepNext},
    {"tqr", K::TabRight},
    {"tqc", K::TabCentre},
    {"tqdec", K::TabDecimal},
    {"tx", K::TabStop},
    {"tb", K::TabStop},
    // Breaks and special characters.
    {"par", K::Par},
    {"sect", K::Sect},
    {"page", K::Page},
    {"line", K::Line},
    {"nestrow", K::Line},
    {"tab", K::Tab},
    {"nestcell", K::Tab},
    {"emdash", K::EmDash},
    {"endash", K::EnDash},
    {"bullet", K::Bullet},
    {"lquote", K::LQuote},
    {"rquote", K::RQuote},
    {"ldblquote", K::LDblQuote},
    {"rdblquote", K::RDblQuote},
    {"emspace", K::Space},
    {"enspace", K::Space},
    {"qmspace", K::Space},
    // Tables.
    {"trowd", K::RowDefaults},
    {"trgaph", K::RowGap},
    {"trleft", K::RowLeft},
    {"trpaddl", K::RowPadding},
    {"trpaddt", K::RowPadding},
    {"trpaddr", K::RowPadding},
    {"trpaddb", K::RowPadding},
    {"trpaddfl", K::RowPaddingUnit},
    {"trpaddft", K::RowPaddingUnit},
    {"trpaddfr", K::RowPaddingUnit},
    {"trpaddfb", K::RowPaddingUnit},
    {"clpadl", K::CellPadding},
    {"clpadt", K::CellPadding},
    {"clpadr", K::CellPadding},
    {"clpadb", K::CellPadding},
    {"clpadfl", K::CellPaddingUnit},
    {"clpadft", K::CellPaddingUnit},
    {"clpadfr", K::CellPaddingUnit},
    {"clpadfb", K::CellPaddingUnit},
    {"cellx", K::CellRight},
    {"clcbpat", K::CellBackground},
    {"clbrdrt", K::CellBorder},
    {"clbrdrl", K::CellBorder},
    {"clbrdrb", K::CellBorder},
    {"clbrdrr", K::CellBorder},
    {"brdrdb", K::BorderDouble},
    {"brdrcf", K::BorderColour},
    {"cell", K::Cell},
    {"row", K::Row},
    // Document and page settings.
    {"ansicpg", K::AnsiCodePage},
    {"mac", K::Mac},
    {"pc", K::Pc},
    {"pca", K::Pca},
    {"deff", K::DefaultFont},
    {"deftab", K::DefaultTab},
    {"paperw", K::PaperWidth},
    {"pgwsxn", K::PaperWidth},
    {"paperh", K::PaperHeight},
    {"pghsxn", K::PaperHeight},
    {"margl", K::MarginLeft},
    {"marglsxn", K::MarginLeft},
    {"margr", K::MarginRight},
    {"margrsxn", K::MarginRight},
    {"margt", K::MarginTop},
    {"margtsxn", K::MarginTop},
    {"margb", K::MarginBottom},
    {"margbsxn", K::MarginBottom},
    {"landscape", K::Landscape},
    {"lndscpsxn", K::Landscape},
};

// Open addressing over a table four times the size of the list, filled once: most words are
// found, or found missing, at their first bucket.
class Table {
public:
    Table() {
        for (const Entry &e : kEntries) {
            // The mask keeps the low ten bits of the hash: "b" hashes to 0xE70C2DE5, so its search
            // starts at bucket 485.
            size_t i = hash(e.word) & kMask;
            // A taken bucket sends the word on to the next, wrapping from 1023 to 0. The loop ends
            // because at least three quarters of the buckets stay empty.
            while (buckets[i].word)
                i = (i + 1) & kMask;
            // Only the pointer is stored. The words are string literals, which live as long as the
            // program, so the table owns nothing.
            buckets[i] = {e.word, qsizetype(std::strlen(e.word)), e.keyword};
        }
    }
    // Works on a view into the document's bytes, which has no terminating zero; that is why
    // lengths are compared first and memcmp is used rather than strcmp. The length test also keeps
    // "ul" from matching "uld".
    Keyword find(QByteArrayView word) const {
        // An empty bucket proves the word is missing: filling would have put it there or earlier,
        // and nothing is ever removed.
        for (size_t i = hash(word) & kMask; buckets[i].word; i = (i + 1) & kMask)
            if (buckets[i].length == word.size() &&
                std::memcmp(buckets[i].word, word.data(), size_t(word.size())) == 0)
                return buckets[i].keyword;
        return Keyword::Unknown;
    }

private:
    // Must stay a power of two, or the mask would no longer reach every bucket.
    static constexpr size_t kSize = 1024, kMask = kSize - 1;
    // Allows up to 256 entries; one more stops the build, and kSize then has to double to 2048.
    static_assert(std::size(kEntries) * 4 <= kSize);
    struct Bucket {
        // Null marks an empty bucket, which both the filling and the search rely on to stop.
        const char *word = nullptr;
        qsizetype length = 0;
        Keyword keyword = Keyword::Unknown;
    };
    std::array<Bucket, kSize> buckets;
    // Multiplication wraps modulo 2^32, as unsigned arithmetic does. The cast to uchar keeps bytes
    // from 0x80 up from being sign-extended, so the hash is the same whether char is signed or
    // not.
    static size_t hash(QByteArrayView word) { // FNV-1a
        quint32 h = 2166136261u;
        for (char c : word)
            h = (h ^ uchar(c)) * 16777619u;
        return h;
    }
};

} // namespace

Keyword keyword(QByteArrayView word) {
    // Built on the first call; C++ guarantees that this happens once even when threads call
    // together, and the const table can then be read without a lock.
    static const Table table;
    return table.find(word);
}

} // namespace rtf
