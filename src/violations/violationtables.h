#pragma once
// The two tables of the violations module as the window lists them: the 71 columns of VIOLDATA
// (db5.mdb) in the order of the violation field catalogue, and the 23 columns of ORDINSP
// (db6.mdb) in the order of the action column list, each with the database's type code (10 text,
// 7 number, 8 date, 12 memo) and its size (-1 for no limit). The merge codes of the notices are
// built from these names, so their order is fixed.
#include <span>

namespace violations {

struct ColumnEntry {
    const char *name;
    int type; // 10 text, 7 number, 8 date and time, 12 memo
    int size; // characters of a text column; -1 for no limit
};

inline constexpr int kTypeText = 10, kTypeNumber = 7, kTypeDate = 8, kTypeMemo = 12;

// VIOLDATA, entries 1 to 71 of the catalogue (index 0 is entry 1).
std::span<const ColumnEntry> incidentColumns();
// ORDINSP, entries 1 to 23 of the action column list.
std::span<const ColumnEntry> actionColumns();

// Fills the shared field catalogue with the 71 incident columns (gFieldBox holds the type code)
// and sets gFieldCount to 71.
void LoadViolationFieldCatalogue();

} // namespace violations
