#include "scheduler/schedulerstates.h"

#include "core/globals.h"

namespace schedulerstates {

namespace {

using namespace records;

// A user with the read-only rights cannot start an entry or edit one.
const StateRow<4> kRows[] = {
    //            browse        new  edit shown
    {"INew", {onUnlessUser, off, off, onUnlessUser}},
    {"IAdd", {off, on, off, off}},
    {"IEdit", {off, off, off, onUnlessUser}},
    {"ISave", {off, off, on, off}},
    {"ICancel", {off, on, on, off}},
    {"iClose", {on, off, off, on}},
};

} // namespace

std::span<const records::StateRow<4>> rows() {
    return kRows;
}

void apply(QWidget &window, Mode mode) {
    records::applyState<4>(window, rows(), mode, {gIsUserOnly, 0});
}

} // namespace schedulerstates
