#pragma once
// The calendar's layout rounds halves to the even neighbour.
#include <cmath>

inline int roundEven(double v) {
    return int(std::nearbyint(v));
}
