#pragma once
// What a crop cuts: the edge, the tile count and the map size it was checked against, and the one
// rule of the cut that every pass and the picture apply: which columns and rows it cuts, and
// where a kept column or row goes.

#include <cstdint>
#include <optional>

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

// The tile count that the crop cuts at edge: the count of its own edge, none at the others. An
// edge cut by 0 tiles still cuts what lies beyond the map on its side.
std::optional<std::int32_t> TilesAt(const CropSettings& crop, CropEdge edge);

// The map size after the cut.
scenario::MapSize SizeAfter(const CropSettings& crop);

// Whether the crop cuts column x: x lies left of the tiles cut at the left edge, or at or right of
// the first column cut at the right edge.
bool CutsColumn(const CropSettings& crop, std::int32_t x);

// Whether the crop cuts row y, counted from the bottom.
bool CutsRow(const CropSettings& crop, std::int32_t y);

// Whether the crop cuts the plot, start or sign at (x, y): its column or its row is cut. A
// coordinate that is not known cuts nothing.
bool CutsPlace(const CropSettings& crop, std::optional<std::int32_t> x,
               std::optional<std::int32_t> y);

// Where a kept column or row goes: the tiles cut at the left edge (the bottom edge) move every
// column (row) down; the others keep their numbers.
std::int32_t MovedColumn(const CropSettings& crop, std::int32_t x);
std::int32_t MovedRow(const CropSettings& crop, std::int32_t y);

// 32-bit arithmetic that wraps instead of overflowing.
std::int32_t WrappingPlus(std::int32_t a, std::int32_t b);
std::int32_t WrappingMinus(std::int32_t a, std::int32_t b);
std::int32_t WrappingTimes(std::int32_t a, std::int32_t b);

}  // namespace crop
