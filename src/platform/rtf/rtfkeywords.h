#pragma once
// The control words the RTF reader acts on, each found with one look-up in a table: a document
// has thousands of them, and comparing each against the names in turn was much of the reading.
#include <QByteArrayView>

namespace rtf {

enum class Keyword {
    Unknown,
    // Reader structure.
    Rtf,
    Bin,
    // Destinations opening a group.
    FontTable,
    ColorTable,
    Shape,         // shp
    ShapeInstance, // shpinst
    ShapeResult,   // shprslt
    Picture,       // pict
    ReadThrough,   // shppict, fldrslt, result, listtext, pntext, ud: their content is read
    SkippedDest,   // stylesheet, info, header, ...: no document text
    // Font and colour tables.
    FontCharset,
    CodePage, // cpg
    Red,
    Green,
    Blue,
    // Pictures.
    PngBlip,
    JpegBlip,
    DiBitmap,
    WBitmap,
    WMetafile,
    EmfBlip,
    PicW,
    PicH,
    PicWGoal,
    PicHGoal,
    PicScaleX,
    PicScaleY,
    WbmBitsPixel,
    WbmWidthBytes,
    // Unicode.
    U,
    Uc,
    // Character formatting.
    Plain,
    Bold,
    Italic,
    Underline, // ul and its line styles
    UnderlineNone,
    Strike, // strike, striked
    Hidden, // v
    Caps,
    SmallCaps,
    ExpandTwips, // expndtw
    Expand,      // expnd
    Super,
    Sub,
    NoSuperSub,
    FontSize,   // fs
    Font,       // f
    ColourFore, // cf
    Highlight,  // highlight, cb, chcbpat
    // Paragraph formatting.
    Pard,
    AlignLeft,
    AlignRight,
    AlignCentre,
    AlignJustify, // qj, qd
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineMultiple,
    InTable,
    PageBreakBefore,
    KeepNext,
    TabRight,
    TabCentre,
    TabDecimal,
    TabStop, // tx, tb
    // Breaks and special characters.
    Par,
    Sect,
    Page,
    Line, // line, nestrow
    Tab,  // tab, nestcell
    EmDash,
    EnDash,
    Bullet,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    Space, // emspace, enspace, qmspace
    // Tables.
    RowDefaults,     // trowd
    RowGap,          // trgaph
    RowLeft,         // trleft
    RowPadding,      // trpaddl, trpaddt, trpaddr, trpaddb
    RowPaddingUnit,  // trpaddfl, ...
    CellPadding,     // clpadl, ...
    CellPaddingUnit, // clpadfl, ...
    CellRight,       // cellx
    CellBackground,  // clcbpat
    CellBorder,      // clbrdrt, clbrdrl, clbrdrb, clbrdrr
    BorderDouble,    // brdrdb: the border declared last is a double line
    BorderColour,    // brdrcf: its colour
    Cell,
    Row,
    // Document and page settings.
    AnsiCodePage,
    Mac,
    Pc,
    Pca,
    DefaultFont,
    DefaultTab,
    PaperWidth,  // paperw, pgwsxn
    PaperHeight, // paperh, pghsxn
    MarginLeft,  // margl, marglsxn
    MarginRight,
    MarginTop,
    MarginBottom,
    Landscape, // landscape, lndscpsxn
};

Keyword keyword(QByteArrayView word);

} // namespace rtf
