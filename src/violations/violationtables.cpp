/*
 * Keeps the column lists of the incident and action tables as constant arrays, hands them out as
 * spans, and copies the incident list into the shared gField arrays. The spans only view static
 * storage, so they stay valid for the whole run and nobody frees them. The copy replaces whatever
 * catalogue the arrays held before, so code that works through them has to load its own catalogue
 * first, as the zoning row conversions do.
 */
#include "violations/violationtables.h"

#include "core/globals.h"

namespace violations {

namespace {

// Entry n of the catalogue sits at index n - 1: INCDNUMB, entry 3, is at index 2. Inserting or
// moving a row shifts the number of each entry after it.
constexpr ColumnEntry kIncident[] = {
    {"RECNO", 10, 16},    {"INCDYEAR", 7, 8},     {"INCDNUMB", 7, 8},   {"INCDNUMBA", 10, 3},
    {"INCTYPE", 10, 1},   {"TICKNUMB", 7, 8},     {"COMPYEAR", 7, 8},   {"COMPNUMB", 7, 8},
    {"MONT", 7, 8},       {"DATE", 7, 8},         {"YEAR", 7, 8},       {"VIOLDATE", 8, 8},
    {"OFFMONT", 7, 8},    {"OFFDATE", 7, 8},      {"OFFYEAR", 7, 8},    {"OFFENSDATE", 8, 8},
    {"OFFTIMEHR", 10, 8}, {"SPARE1", 10, 2},      {"OFFTIMEAM", 10, 2}, {"GISLINK", 10, 25},
    {"MAP", 7, 8},        {"ASEC", 10, 6},        {"ASED", 10, 6},      {"ABLK", 10, 6},
    {"ALOT", 10, 6},      {"ALOD", 10, 6},        {"ASUB", 10, 6},      {"ASUD", 10, 6},
    {"SEC", 7, 8},        {"SED", 7, 8},          {"SEA", 10, 1},       {"BLK", 7, 8},
    {"LOT", 7, 8},        {"LOD", 7, 8},          {"SUB", 7, 8},        {"SUD", 7, 8},
    {"LOCN", 10, 70},     {"LAWTYPE", 10, 35},    {"LAWSEC", 10, 35},   {"LAWSUBD", 10, 35},
    {"LAWTITLE", 10, 50}, {"SPARE3", 10, 10},     {"STATTYPE", 10, 35}, {"STATSEC", 10, 35},
    {"STATSUBD", 10, 35}, {"STATTITLE", 10, 50},  {"SPARE4", 10, 10},   {"ACTION", 10, 1},
    {"FUMONT", 7, 8},     {"FUDATE", 7, 8},       {"FUYEAR", 7, 8},     {"DTEFU", 8, 8},
    {"COURTHR", 10, 8},   {"SPARE2", 10, 2},      {"COURTAMPM", 10, 2}, {"JUDGE", 10, 30},
    {"CORRACTN", 10, 60}, {"NOTICECAPT", 10, 38}, {"INSP", 10, 30},     {"INIT", 10, 3},
    {"TITLE", 10, 35},    {"FILENO", 10, 10},     {"NAME1", 10, 60},    {"ADDR1", 10, 90},
    {"PHONE", 10, 16},    {"COURTDT", 8, 8},      {"ADDR21", 10, 90},   {"STATUS", 10, 1},
    {"OFFENSE", 12, -1},  {"NOTES", 12, -1},      {"PERMIT", 10, 20},
};
// A row added or dropped stops the build until the count is changed too; two rows swapped are not
// noticed.
static_assert(std::size(kIncident) == 71);

constexpr ColumnEntry kAction[] = {
    {"RECNO", 10, 16},  {"INCDYEAR", 7, 8},   {"INCDNUMB", 7, 8},    {"INCDNUMBA", 10, 3},
    {"SEQ", 7, 8},      {"MONT", 7, 8},       {"DATE", 7, 8},        {"YEAR", 7, 8},
    {"DTEINSP", 8, -1}, {"OFFMONT", 7, 8},    {"OFFDATE", 7, 8},     {"OFFYEAR", 7, 8},
    {"RESDATE", 8, -1}, {"RESTIMEHR", 10, 8}, {"RESTIMEMIN", 10, 2}, {"RESTIMEAM", 10, 2},
    {"ANOTES", 12, -1}, {"NAME", 10, 25},     {"TITLE", 10, 35},     {"INIT", 10, 3},
    {"FILENO", 10, 10}, {"BYUSER", 10, 18},   {"TSTAMP", 7, 8},
};
static_assert(std::size(kAction) == 23);

} // namespace

std::span<const ColumnEntry> incidentColumns() {
    return kIncident;
}

std::span<const ColumnEntry> actionColumns() {
    return kAction;
}

void LoadViolationFieldCatalogue() {
    int i = 0;
    for (const ColumnEntry &c : kIncident) {
        // Counting before storing puts RECNO in slot 1 and leaves slot 0 as it was.
        ++i;
        gFieldName[i] = QString::fromLatin1(c.name);
        // The zoning catalogue uses this same array for box numbers, so its meaning depends on
        // which catalogue was loaded last.
        gFieldBox[i] = c.type;
        gFieldWidth[i] = c.size;
    }
    gFieldCount = i;
}

} // namespace violations
