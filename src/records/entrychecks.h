#pragma once
// The checks a record window runs before it adds or saves a record: the boxes that must not be
// empty, told in one " Missing Information" message, a record number another row holds,
// renumbered or asked about, and a parcel the repository does not hold.
#include <QString>
#include <functional>
#include <initializer_list>

class TextBox;

namespace db {
class Error;
}

namespace records {

// A box that must not be empty (nothing but spaces) and the item that names it.
struct Required {
    const TextBox *box;
    QString item;
};
// Tells in one message the items whose boxes are empty, and "--S-B-L" once when a box of the
// parcel key is; true (gCancelled True) when anything is missing.
bool toldMissing(std::initializer_list<Required> required,
                 std::initializer_list<const TextBox *> parcelKey);

// While the number is taken: renumbered silently once the clerk allowed it (gDupeOK), else the
// duplicate dialog asks. False when the clerk cancels it.
bool numberFree(const std::function<bool()> &taken, const std::function<void()> &renumber);

// The " SBL not found" question of a parcel key the repository does not hold (building and
// zoning permits): true when the clerk answers Yes, to add the parcel as a new record. gAnswer
// holds the answer.
bool newParcelAgreed();

// Tells why an edited permit (building or zoning) was not saved: " Duplicate Permit" when the
// row was refused and the number typed, changed from the one before, is another permit's
// (taken is asked only then); any other failure with its reason.
void tellPermitNotSaved(const db::Error &failure, const QString &number, const QString &before,
                        const std::function<bool(const QString &)> &taken);

} // namespace records
