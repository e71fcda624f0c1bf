/*
 * Holds one constant table of columns per record table and copies the chosen one into the shared
 * gField arrays. Each public loader passes its table to the load template, which sets the count
 * and fills the entries from 1; the fire inspection loader adds generated and trailing entries
 * after that. Since the loaders share the same arrays, each call overwrites what the one before it
 * put there. Code that reads them has to stop at gFieldCount and know which catalogue was loaded
 * last, because the box number means a Text1 index in some tables and a column type code in
 * others.
 */
#include "core/fieldcatalogue.h"

#include "core/globals.h"

namespace {

// One column of a table. The position in its array matters: the element at index 0 becomes entry 1
// of the shared arrays, so inserting or moving a row shifts the number of every entry after it.
struct CatalogueEntry {
    const char *name;
    int box;   // Text1 index; 0 (or -2 for the permit's own dates) when no box shows it
    // The limit counts characters of text for a text column; number and date columns mostly carry
    // 8 here.
    int width; // most characters stored; -1 no limit
};

// BLDGPERM, db1.mdb.
constexpr CatalogueEntry kPermit[] = {
    {"PERMIT", 1, 20},     {"JOB", 0, 10},        {"BIN", 0, 10},        {"STATUS", 0, 1},
    {"VIOLOPEN", 0, 1},    {"BLDGPERMYY", 0, 8},  {"BLDGPRM", 0, 8},     {"SEC", 2, 8},
    {"BLK", 3, 8},         {"LOT", 4, 8},         {"LOD", 5, 8},         {"SUB", 6, 8},
    {"SUD", 0, 8},         {"OWNNAME1", 18, 40},  {"OWNADDR1", 17, 56},  {"ARCHNAME1", 20, 40},
    {"ARCHADDR1", 22, 56}, {"BLDGNAME1", 26, 40}, {"BLDGADDR1", 28, 56}, {"LOCN1", 34, 50},
    {"FILEMONTH", 0, 8},   {"FILEDATE", 0, 8},    {"FILEYEAR", 0, 8},    {"MATL", 0, 15},
    {"DIMBLDG", 40, 15},   {"DIMLOT", 41, 15},    {"PRMFOR", 33, 10},    {"USEBLDG", 32, 15},
    {"DATA1", 39, 30},     {"STORIES", 35, 8},    {"ROOMS", 37, 8},      {"FAMILIES", 36, 8},
    {"BEDROOMS", 37, 8},   {"TOILETS", 0, 8},     {"BATHS", 38, 8},      {"HEATPLT1", 0, 65},
    {"REMARKS1", 0, 65},   {"FILEFEE", 11, 8},    {"APPXCOST", 12, 8},   {"OWNPHONE", 19, 20},
    {"ARCHPHONE", 21, 20}, {"BLDGPHONE", 27, 20}, {"UNITTYPE", 62, 1},   {"UNITNO", 63, 5},
    {"ZONED", 9, 10},      {"WKTOBEG", 0, 8},     {"VD2", -2, 8},        {"VD3", -2, 8},
    {"VD4", -2, 8},        {"VD5", -2, 8},        {"FILENO", 7, 6},      {"FEE2", 0, 8},
    {"COFEE", 10, 8},      {"NOTES", 42, -1},     {"EM1", 14, 30},       {"EM2", 15, 30},
    {"EM3", 16, 30},       {"MM2", 0, 1},         {"OWNCELL", 23, 20},   {"ARCHCELL", 24, 20},
    {"BLDGCELL", 25, 20},  {"LINK01", 0, 30},     {"LINK02", 0, 30},     {"BYUSER", 0, 18},
    {"TSTAMP", 0, 8},      {"RFEE", 0, 8},
};

// FPARCEL, fdb.mdb.
constexpr CatalogueEntry kFireParcel[] = {
    {"FSEQ", 0, -1},       {"FSBL", 0, 30},        {"FNEW", 0, 1},         {"FSTATUS", 0, 1},
    {"FINSDATE", 0, 8},    {"FNEXTTDATE", 0, 8},   {"FILEDATE", 0, 8},     {"SEC", 2, 6},
    {"BLK", 3, 6},         {"LOT", 4, 6},          {"LOD", 5, 4},          {"SUB", 6, 4},
    {"SUD", 0, 4},         {"FAPPNAME1", 8, 40},   {"FAPPADDR1", 9, 80},   {"FAPPEMAIL", 11, 40},
    {"FAPPTEL", 10, 20},   {"FOWNRNAME1", 12, 40}, {"FOWNRADDR1", 13, 80}, {"FOWNEMAIL", 15, 40},
    {"FOWNTEL", 14, 20},   {"FBLDGNAME1", 16, 40}, {"FBLDGADDR1", 17, 80}, {"FBLDGEMAIL", 19, 40},
    {"FBLDGTEL", 18, 20},  {"FEXTRA", 0, 20},      {"FLOCN1", 0, 80},      {"FTOTAREA", 36, 10},
    {"FSTORIES", 35, 5},   {"FTOTFEE", 7, 10},     {"FTOTPAID", 29, 10},   {"FTOTDUE", 30, 10},
    {"FSTRUCTYPE", 0, 30}, {"FMAPNO", 0, 30},      {"FGISCOORD", 0, 20},   {"BYUSER", 0, 18},
    {"TSTAMP", 0, 8},
};

// ZONEDAT, db8.mdb.
constexpr CatalogueEntry kZoning[] = {
    {"ZNPERMIT", 1, 20},
    {"ZJOB", 0, 10},
    {"ZSUBDIV", 60, 24},
    {"ZSTATUS", 0, 1},
    {"ZFILEDATE", 0, 8},
    {"ZSTARTDATE", 0, 8},
    {"ZEXPIRYDATE", 21, 8},
    {"SEC", 2, 6},
    {"BLK", 3, 6},
    {"LOT", 4, 6},
    {"LOD", 5, 4},
    {"SUB", 6, 4},
    {"SUD", 0, 4},
    {"ZAPPNAME1", 8, 40},
    {"ZAPPADDR1", 9, 80},
    {"ZAPPEMAIL", 11, 40},
    {"ZAPPTEL", 10, 20},
    {"ZOWNRNAME1", 12, 40},
    {"ZOWNRADDR1", 13, 80},
    {"ZOWNEMAIL", 15, 40},
    {"ZOWNTEL", 14, 20},
    {"ZBLDGNAME1", 16, 40},
    {"ZBLDGADDR1", 17, 80},
    {"ZBLDGEMAIL", 19, 40},
    {"ZBLDGTEL", 18, 20},
    {"ZBLDGEMPID", 20, 20},
    {"ZLOCN1", 7, 80},
    {"ZVARIANCE", 0, -1},
    {"ZFOLLOWUPBY", 0, 30},
    {"ZRESTRVAR", 25, -1},
    {"ZTOTAREASTRUC", 30, 10},
    {"ZTOTAREAIMPRV", 34, 10},
    {"ZTYPE", 0, 30},
    {"ZUSE", 0, 30},
    {"ZACC", 0, 30},
    {"ZCURUSE", 24, -1},
    {"ZCOST", 22, 12},
    {"ZVALUE", 23, 12},
    {"ZCURZONE", 0, 30},
    {"ZLOTAREASQF", 28, 10},
    {"ZLOTAREAACR", 29, 10},
    {"ZLOTWIDTH", 26, 10},
    {"ZLOTDEPTH", 27, 10},
    {"ZLOTCOVPCT", 31, 6},
    {"ZLOTIMPCOVPCT", 32, 6},
    {"ZUSABLESQF", 36, 10},
    {"ZSTRUCHEIGHT", 61, 6},
    {"ZSTORIES", 35, 5},
    {"ZFLOAD", 38, 10},
    {"ZUNITS", 37, 5},
    {"ZBEDROOMS", 40, 5},
    {"ZBATHROOMS", 41, 5},
    {"ZSTRUCTYPE", 0, 20},
    {"ZFOOTERDEPTH", 42, 6},
    {"ZFOOTERMAT", 0, 20},
    {"ZFOOTTYPE", 0, 20},
    {"ZSETBFRONT", 44, 6},
    {"ZSETBLEFT", 47, 6},
    {"ZSETBRIGHT", 46, 6},
    {"ZSETBREAR", 45, 6},
    {"ZDRIVEWAYWIDTH", 55, 5},
    {"ZNUMOFFPARKING", 53, 5},
    {"ZNUMOFFLOADING", 54, 5},
    {"ZSIGNDIM", 39, 16},
    {"ZSIGNLIGHTED", 0, 1},
    {"ZLANDSCAPINGNOTES", 0, -1},
    {"ZELECTRIC", 51, 15},
    {"ZWATER", 49, 15},
    {"ZGAS", 52, 15},
    {"ZSEWAGE", 50, 15},
    {"ZMISCNOTES", 56, -1},
    {"ZSITEPLAN", 0, 1},
    {"ZTOTALFEE", 57, 10},
    {"ZGENNOTES", 58, -1},
    {"ZEXTRA5", 0, 30},
    {"ZEXTRA6", 0, 30},
    {"ZSETBACKNOTE", 48, 50},
    {"ZFOOTNOTE", 43, 50},
    {"FILEMONTH", 0, 8},
    {"FILEDATE", 0, 8},
    {"FILEYEAR", 0, 8},
    {"BLDGPERMYY", 0, 8},
    {"BLDGPRM", 0, 8},
    {"ZFE", 0, 1},
    {"ZFW", 0, 1},
    {"ZFG", 0, 1},
    {"ZFS", 0, 1},
    {"ZMAPNO", 59, 30},
    {"ZGISCOORD", 0, 20},
    {"BYUSER", 0, 18},
    {"TSTAMP", 0, 8},
};

// INSPDTL, db2.mdb: the second number is the column's type code (10 text, 7 number, 8 date,
// 12 memo), not a box.
constexpr CatalogueEntry kInspection[] = {
    {"PERMIT", 10, 20},    {"RECNO", 7, 8},       {"BLDGPERMYY", 7, 8}, {"BLDGPRM", 7, 8},
    {"BLDGPERMA", 10, 3},  {"INSPCATEG", 10, 1},  {"INSPTYPE", 10, 2},  {"INSPMONT", 7, 8},
    {"INSPDATE", 7, 8},    {"INSPYEAR", 7, 8},    {"DATEINSP", 8, 10},  {"INSPINIT", 10, 3},
    {"INSPRESULT", 10, 1}, {"INSPCOMM1", 12, -1}, {"NRECNO", 7, 8},     {"STATUS", 10, 1},
    {"BYUSER", 10, 18},    {"TSTAMP", 7, 8},      {"SEC", 10, 6},       {"BLK", 10, 6},
    {"LOT", 10, 6},        {"LOD", 10, 4},        {"SUB", 10, 4},       {"SUD", 10, 4},
    {"OWNNAME1", 10, 40},  {"OWNADDR1", 10, 70},  {"COMNAME1", 10, 40}, {"COMADDR1", 10, 70},
    {"OWNPHONE", 10, 20},  {"COMPHONE", 10, 20},  {"INSVEST", 10, 40},  {"NATURE", 12, -1},
    {"NOTES", 12, -1},
};

// CERTOCCU: the second number is the type code as for INSPDTL, not a box. The same column name can
// have another type elsewhere: SEC is a number here (7, 8) but text of 6 characters in INSPDTL
// (10, 6), so a type must not be carried over from one catalogue to another.
constexpr CatalogueEntry kCertificate[] = {
    {"PERMIT", 10, 20}, {"CERTOCCY", 7, 8},   {"CERTOCCN", 7, 8}, {"CERTOCCNA", 10, 3},
    {"COMONTH", 7, 8},  {"CODATE", 7, 8},     {"COYEAR", 7, 8},   {"DATECO", 8, 8},
    {"EXPDATE", 8, 8},  {"BLDGPERMYY", 7, 8}, {"BLDGPRM", 7, 8},  {"BLDGPERMA", 10, 3},
    {"TYPE", 10, 1},    {"GISLINK", 10, 25},  {"SEA", 10, 1},     {"SEC", 7, 8},
    {"SED", 7, 8},      {"BLK", 7, 8},        {"LOT", 7, 8},      {"LOD", 7, 8},
    {"SUB", 7, 8},      {"SUD", 7, 8},        {"PLOCN", 10, 52},  {"FILEMONTH", 7, 8},
    {"FILEDATE", 7, 8}, {"FILEYEAR", 7, 8},   {"VD3", 8, 8},      {"USEBLDG", 10, 15},
    {"NAME", 10, 40},   {"ADDR", 10, 70},     {"FEE", 7, 8},      {"UNITTYPE", 10, 1},
    {"UNITNO", 10, 5},  {"CERTNO", 10, 10},   {"STATUS", 10, 1},  {"NOTES", 12, -1},
};

// AFFIDAVI, db3.mdb: type codes as for INSPDTL; widths are the characters of a text column, 8
// for a number or date, 65535 for the memo.
constexpr CatalogueEntry kAffidavit[] = {
    {"PERMIT", 10, 20},   {"AFFIY", 7, 8},      {"AFFIN", 7, 8},      {"AFFNA", 10, 3},
    {"AFFIMONTH", 7, 8},  {"AFFIDATE", 7, 8},   {"AFFIYEAR", 7, 8},   {"DATEAFFI", 8, 8},
    {"BLDGPERMYY", 7, 8}, {"BLDGPRM", 7, 8},    {"BLDGPERMA", 10, 3}, {"MAP", 7, 8},
    {"ASEC", 10, 6},      {"ASCD", 10, 6},      {"ABLK", 10, 6},      {"ALOT", 10, 6},
    {"ALOD", 10, 6},      {"ASUB", 10, 6},      {"ASUD", 10, 6},      {"SECA", 10, 1},
    {"SEC", 7, 8},        {"SED", 7, 8},        {"BLK", 7, 8},        {"LOT", 7, 8},
    {"LOD", 7, 8},        {"SUB", 7, 8},        {"SUD", 7, 8},        {"LOCN", 10, 65},
    {"FILEMONTH", 7, 8},  {"FILEDATE", 7, 8},   {"FILEYEAR", 7, 8},   {"VD3", 8, 8},
    {"APPLNAME", 10, 30}, {"APPLADDR", 10, 56}, {"APPLTYPE", 10, 1},  {"ESTCOST", 7, 8},
    {"FINCOST", 7, 8},    {"PERMFEE", 7, 8},    {"ADDLFEE", 7, 8},    {"COFEE", 7, 8},
    {"UNITTYPE", 10, 1},  {"UNITNO", 10, 5},    {"FILENO", 10, 8},    {"DESC", 12, 65535},
};

// The count first, then every entry in order; entries above the count keep what an earlier
// catalogue left there.
template <size_t N> void load(const CatalogueEntry (&entries)[N]) {
    // N is deduced from the array, so the count follows when a row is added. The shared arrays
    // need at least N + 1 elements, because entry N is stored at index N and index 0 is left
    // alone.
    gFieldCount = int(N);
    for (size_t i = 0; i < N; ++i) {
        // The shift by one makes entry 1 the first row. Loading the 37 fire parcel rows after the
        // 91 zoning rows leaves entries 38 to 91 as they were: gFieldName[38] still reads ZVALUE,
        // and only gFieldCount shows that it no longer belongs.
        gFieldName[i + 1] = QString::fromLatin1(entries[i].name);
        gFieldBox[i + 1] = entries[i].box;
        gFieldWidth[i + 1] = entries[i].width;
    }
}

} // namespace

// Boxes are not unique here: ROOMS and BEDROOMS both carry box 37, so a search from box to column
// can meet two entries. Both 0 and -2 mean that no box shows the column, so a test for a real box
// has to be "greater than 0".
void LoadPermitFieldCatalogue() {
    load(kPermit);
}
// Builds the catalogue in three runs: 32 entries from head, 2 x 18 = 36 generated memo entries and
// 7 from tail, 75 in all. Box numbers and type codes are mixed in one array, so an entry's
// position decides how to read its number: the 4 of entry 10 (LOT) is a box, while the 10 of entry
// 16 (FOCCEMAIL) is the text type, not box 10.
void LoadFireInspectionFieldCatalogue() {
    // Type codes of the boxless entries: 10 text, 7 double, 8 date, 12 memo.
    constexpr CatalogueEntry head[] = {
        {"FISEQ", 0, -1},     {"FISBL", 0, 30},       {"FCERT", 1, 20},      {"FISTATUS", 0, 20},
        {"FINSDATE", 34, 8},  {"FNEXTTDATE", 37, 8},  {"FIDATE", 8, 8},      {"SEC", 2, 6},
        {"BLK", 3, 6},        {"LOT", 4, 6},          {"LOD", 5, 4},         {"SUB", 6, 4},
        {"SUD", 0, 4},        {"FOCCNAME1", 24, 40},  {"FOCCADDR1", 25, 80}, {"FOCCEMAIL", 10, 40},
        {"FOCCTEL", 10, 20},  {"FOCCEMG", 10, 20},    {"FIBLDG", 10, 20},    {"FIFL", 10, 5},
        {"FIUNIT", 10, 10},   {"FINSPECTOR", 10, 24}, {"FIUSE", 10, 30},     {"FICLASS", 10, 10},
        {"FITYPE", 10, 20},   {"FIRESULT", 10, 20},   {"FICOST", 10, 10},    {"FITOTAREA", 10, 10},
        {"FINOTES", 10, 120}, {"FITOTFEE", 10, 10},   {"FTOTPAID", 10, 10},  {"FTOTDUE", 10, 10},
    };
    constexpr CatalogueEntry tail[] = {
        {"FLOCN1", 10, 80}, {"STATUS", 10, 1},  {"FPDATE", 8, 8},   {"BYUSER", 10, 18},
        {"TSTAMP", 7, 8},   {"EXTRA1", 10, 14}, {"EXTRA2", 10, 14},
    };
    // This has to come first: it fills entries 1 to 32 and sets gFieldCount to 32, from which n
    // then counts on.
    load(head);
    int n = gFieldCount;
    // All 18 columns of the first memo come before those of the second: FIRESULTS01 to FIRESULTS18
    // take entries 33 to 50, FINOTES01 to FINOTES18 take 51 to 68. The plain FINOTES of head is a
    // separate text column of 120 characters at entry 29.
    for (const char *memo : {"FIRESULTS", "FINOTES"})
        for (int g = 1; g <= 18; ++g) {
            // Raised before the entry is stored, so n is the number of the last entry written and
            // ends as the total.
            ++n;
            // The number is padded to two digits with a zero, so g = 1 gives FIRESULTS01 and g =
            // 18 gives FIRESULTS18.
            gFieldName[n] =
                QLatin1String(memo) + QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'));
            // Type code 12, memo; the width of -1 below sets no limit on its length.
            gFieldBox[n] = 12;
            gFieldWidth[n] = -1;
        }
    // Fills entries 69 (FLOCN1) to 75 (EXTRA2); these all carry type codes.
    for (const CatalogueEntry &e : tail) {
        ++n;
        gFieldName[n] = QString::fromLatin1(e.name);
        gFieldBox[n] = e.box;
        gFieldWidth[n] = e.width;
    }
    // Until this line the count still says 32, which would hide the memo and tail entries from a
    // reader.
    gFieldCount = n;
}
// Unlike the fire inspection catalogue, each entry here holds a Text1 box, or 0 where none shows
// the column.
void LoadFireParcelFieldCatalogue() {
    load(kFireParcel);
}
// Column order and box order differ, so neither can be worked out from the other: ZSETBFRONT,
// ZSETBLEFT, ZSETBRIGHT and ZSETBREAR follow each other in the table but sit in boxes 44, 47, 46
// and 45.
void LoadZoningFieldCatalogue() {
    load(kZoning);
}
// After this call gFieldBox must not be used to index Text1: PERMIT has 10 there, meaning text.
void LoadInspectionFieldCatalogue() {
    load(kInspection);
}
void LoadCertFieldCatalogue() {
    load(kCertificate);
}
// The parcel columns come twice, as text (ASEC, ABLK, ALOT) and as numbers (SEC, BLK, LOT). The
// memo DESC has the limit 65535, where the other catalogues give memos -1, so a reader must handle
// both.
void LoadAffidavitFieldCatalogue() {
    load(kAffidavit);
}
