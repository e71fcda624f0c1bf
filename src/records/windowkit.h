#pragma once
// What the header of every record window starts from: the window shell, the password boxes,
// the screen-state tables, and the merge text its letters and forms fill.
#include "corewindows/passboxes.h"
#include "records/recordwindow.h"
#include "records/statetable.h"

#include <array>
#include <optional>
#include <span>

namespace rtf {
class RichTextBox;
}
