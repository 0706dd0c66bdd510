#pragma once
// What a crop cuts: the edge, the tile count and the map size it was checked against, and the
// geometry of the cut strip that every pass applies.

#include <cstdint>

#include "crop/crop_edge.hpp"
#include "scenario/summary.hpp"

namespace crop {

struct CropSettings {
    CropEdge edge = CropEdge::Left;
    std::int32_t tiles = 0;
    scenario::MapSize size;
};

// Whether a cut at edge removes rows (bottom, top) rather than columns (left, right).
bool CutsRows(CropEdge edge);

// The map's extent along the cut axis: its height for a row cut, its width for a column cut.
std::int32_t ExtentAlongCut(CropEdge edge, scenario::MapSize size);

// The map size after the cut.
scenario::MapSize SizeAfter(const CropSettings& crop);

// Whether a plot, start or sign at (x, y) lies in the cut strip.
bool InCutStrip(const CropSettings& crop, std::int32_t x, std::int32_t y);

// Moves (x, y) by the cut: a bottom cut lowers y, a left cut lowers x, the others keep both.
void ShiftByCut(const CropSettings& crop, std::int32_t& x, std::int32_t& y);

// 32-bit arithmetic that wraps instead of overflowing.
std::int32_t WrappingPlus(std::int32_t a, std::int32_t b);
std::int32_t WrappingMinus(std::int32_t a, std::int32_t b);
std::int32_t WrappingTimes(std::int32_t a, std::int32_t b);

}  // namespace crop
