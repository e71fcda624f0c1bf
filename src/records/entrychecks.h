#pragma once
// The checks a record window runs before it adds or saves a record: the boxes that must not be
// empty, told in one " Missing Information" message, and a record number another row holds,
// renumbered or asked about.
#include <QString>
#include <functional>
#include <initializer_list>

class TextBox;

namespace records {

class RequiredBoxes {
public:
    // The item is missing when the box holds nothing but spaces.
    void require(const TextBox *box, const QString &item);
    // The item is missing (once) when any of the boxes is empty.
    void requireAll(std::initializer_list<const TextBox *> boxes, const QString &item);
    // Tells what is missing; true (gCancelled True) when anything is.
    bool toldMissing() const;

private:
    QString missing_;
};

// While the number is taken: renumbered silently once the clerk allowed it (gDupeOK), else the
// duplicate dialog asks. False when the clerk cancels it.
bool numberFree(const std::function<bool()> &taken, const std::function<void()> &renumber);

} // namespace records
