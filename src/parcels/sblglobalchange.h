#pragma once
// Replaces one parcel key by another in every record file and re-keys the parcel's repository
// row, all in one transaction over the attached files: either every file carries the new key
// or none does. Only records whose six key parts (SEC, SUD, BLK, LOT, LOD, SUB) all equal the
// old key's are re-keyed; Null, "" and "0" count alike, letter case is ignored and a part kept
// in a number column compares by its value, so a sublot of the parcel keeps its own key. A
// record file that is not there is skipped.
#include "data/sblkey.h"

#include <QString>

#include <array>
#include <functional>

// The passes in their order; the last two count together as fire inspections.
enum SBLChangePass : int {
    PassPermits,
    PassInspections,
    PassAffidavits,
    PassCertificates,
    PassViolations,
    PassZoning,
    PassFireInspections,
    PassFireParcels,
    SBLChangePassCount
};

struct SBLChangeCounts {
    std::array<qint64, SBLChangePassCount> rows{};
};

// The closing message of the change: a line per kind of record that was re-keyed, or
// "No replacement conducted.".
QString sblChangeSummary(const SBLChangeCounts &counts);

// oldKey: the stored key; newBoxes: the new key's boxes as typed (their parts are stored as
// typed, the key columns FISBL, FSBL and SBLF get MakeSBL of them); repositoryNotes: the new
// NOTES of the repository row found by oldKey. progress is told each pass as it starts.
// Throws db::Error; then nothing in any file has changed.
SBLChangeCounts replaceSBLEverywhere(const QString &oldKey, const SBLBoxes &newBoxes,
                                     const QString &repositoryNotes,
                                     const std::function<void(int pass)> &progress = {});
