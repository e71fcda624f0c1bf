#pragma once
// The scheduler window's four modes as a state table: which commands each enables. The print,
// panel and delete buttons are never changed by a mode.
#include "records/statetable.h"

#include <span>

class QWidget;

namespace schedulerstates {

enum Mode : std::size_t { Browse, New, Edit, Shown };

std::span<const records::StateRow<4>> rows();
void apply(QWidget &window, Mode mode);

} // namespace schedulerstates
