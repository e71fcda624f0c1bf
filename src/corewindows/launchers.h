#pragma once
// What the main menu's launchers store for each record module, and the number priming that
// proposes a module's next record number from its last record and its counter files.
#include <QString>

namespace db {
class Recordset;
}

struct LaunchEntry {
    int module;         // gModule, and the slot of gConnStr/gRecSource
    const char *window; // record window's form name
    const char *recordSource;
    bool clearsLookupKey;   // all but inspections and certificates: a left key is dropped
    bool animates;          // the wait window's bar grows while the module opens
    bool slot1;             // module 1 is prepared and the data-access form loaded first
    bool dataAccessControl; // the data-access form's control of the module is opened too
};
// Building permits, zoning, inspections, certificates, affidavits, violations, fire.
const LaunchEntry &launchEntry(int module);

// The record source of module 1 that the slot-1 preparation stores (bracketed column).
inline constexpr const char *kSlot1RecordSource = "Select * from BLDGPERM order by [PERMIT]";

// How the counter file's number is used.
enum class CounterRule {
    Compare,     // a larger number in the file replaces the proposal
    Read,        // the file is only read into the counter value
    AlwaysWrite, // the file is rewritten with the last record's number at every launch
};

struct NumberPriming {
    const char *field;  // last-record field
    const char *hiFile; // counter half
    const char *nbFile; // preference half
    CounterRule rule;
    bool counterFirst; // the counter value takes the proposal before the files are read
    QString *next;     // proposal
    QString *hi;       // counter value
    QString *nb;       // starting-number preference (saving the counter rewrites it)
    // Year-serial number whose counter part stands in for an empty last-record field; null
    // when there is none.
    const char *numberField;
    // The table whose largest counter (not the last row's, which the text order of the numbers
    // picks) is the last number; null to take the last row's.
    const char *largestOf = nullptr;
};
// The priming of a numbered module (1, 2, 3, 4, 5, 8); null for the others.
const NumberPriming *numberPriming(int module);

// Proposes the module's next number from the open recordset of its record source and the
// counter files in gDataPath. recordCount is the launcher's record count (kept between launches;
// set here). An empty table proposes 100 (unless the preference is above 0); any other failing
// step is passed over.
void PrimeNumber(db::Recordset &rs, const NumberPriming &priming, long &recordCount);
