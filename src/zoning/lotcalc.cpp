/*
 * Turns the four box texts into numbers, works out area, acreage and coverage, and formats them
 * for display. Each intermediate result is rounded to single precision before the next step uses
 * it, so merging steps can change the last digits shown.
 */
#include "zoning/lotcalc.h"

#include "core/vbformat.h"
#include "zoning/zoningscreen.h"

#include <cmath>

namespace zoning {
namespace {

float single(double value) {
    // Infinity divided by infinity gives NaN, which becomes infinity here and so shows as empty.
    return std::isfinite(value) ? float(value) : INFINITY;
}

QString shown(float value, const char *picture) {
    if (!std::isfinite(value)) return {};
    return Format(double(value), QString::fromLatin1(picture));
}

} // namespace

std::optional<LotFigures> lotFigures(const QString &width, const QString &depth,
                                     const QString &footprint, const QString &improvements) {
    const float w = single(boxNumber(width)), d = single(boxNumber(depth));
    const float area = single(double(w) * double(d));
    // Both coverages divide by the area, so a zero area has to leave before them.
    if (area == 0.0f) return std::nullopt;
    const float squareMetres = single(double(area) * 0.09290304);
    const float acres = single(double(squareMetres) / 4046.8564224);
    const float built = single(boxNumber(footprint)), improved = single(boxNumber(improvements));
    // A lot of 100 by 150 has area 15000; a footprint of 1500 covers 10 percent, and improvements
    // of 750 raise the second figure to 15.
    const float coverage = single(double(built) / double(area) * 100.0);
    const float improvedCoverage =
        single(double(single(double(built) + double(improved))) / double(area) * 100.0);
    return LotFigures{shown(area, "#####.#0"), shown(acres, "####0.#0"), shown(coverage, "#0.#0"),
                      shown(improvedCoverage, "#0.#0")};
}

} // namespace zoning
