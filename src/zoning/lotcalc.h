#pragma once
// The lot calculator of the zoning window: the lot area, its acreage and the two coverage
// percentages from the lot's dimensions, in single precision, as the boxes show them.
#include <QString>
#include <optional>

namespace zoning {

struct LotFigures {
    QString area, acres, coverage, improvedCoverage; // boxes 28, 29, 31 and 32
};

// The box texts read as the row writer reads them: their leading numbers, group separators
// between digits dropped ("100 ft" is 100, "1,500" is 1500). Nothing when
// the lot area is exactly 0. A figure out of the range of single precision shows empty.
std::optional<LotFigures> lotFigures(const QString &width, const QString &depth,
                                     const QString &footprint, const QString &improvements);

} // namespace zoning
