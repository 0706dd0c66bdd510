#pragma once
// What a crop cuts: the tiles cut at each edge and the map size they were checked against, and
// the rules of the cut that everything asks, from the window's controls to every pass and the
// picture: how far each edge may cut, which columns and rows a cut takes, and where a kept column
// or row goes. A one-edge crop is the crop whose other edges are not cut; a box crop cuts all
// four edges, some of them perhaps by 0 tiles. The settings also carry what the crop leaves as
// the scenario states it (crop_options.hpp).

#include <cstdint>
#include <optional>

#include "crop/crop_edge.hpp"
#include "crop/crop_options.hpp"
#include "scenario/summary.hpp"

namespace crop {

// The tiles cut at each edge. An edge without a count is not cut: neither its tiles nor what
// lies beyond the map on its side. An edge cut by 0 tiles still cuts what lies beyond the map on
// its side.
struct CropCounts {
    CropCounts() = default;
    // A one-edge crop: tiles cut at edge, the other edges not cut.
    CropCounts(CropEdge edge, std::int32_t tiles);
    // A box crop: every edge cut by its count.
    static CropCounts Box(std::int32_t left, std::int32_t right, std::int32_t bottom,
                          std::int32_t top);

    bool operator==(const CropCounts&) const = default;

    std::optional<std::int32_t> left;
    std::optional<std::int32_t> right;
    std::optional<std::int32_t> bottom;
    std::optional<std::int32_t> top;
};

// The kept box in the game's coordinates, corners included.
struct KeptBox {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;

    bool operator==(const KeptBox&) const = default;
};

// The box crop of a map of size that keeps box: its corners' coordinates are the tiles cut at
// the left and bottom edges, and the plots beyond them those cut at the right and top edges.
// Throws CropError where the map size is unknown or box does not lie on the map.
CropCounts CountsKeeping(const KeptBox& box, scenario::MapSize size);

// Every edge cut: the edges that counts does not cut, by 0 tiles.
CropCounts AsBox(const CropCounts& counts);

// The tiles cut at edge, 0 where it is not cut.
std::int32_t TilesCutAt(const CropCounts& counts, CropEdge edge);

// Whether counts cuts no tile at any edge.
bool CutsNoTile(const CropCounts& counts);

struct CropSettings {
    CropCounts counts;
    scenario::MapSize size;
    CropOptions options = {};
};

// The cut leaves at least one plot: each edge cuts from 0 tiles up to all the rows or columns of
// its axis but one, beside those that the edge across cuts. The most tiles that edge may cut of a
// map of size while the edge across cuts across tiles (none where it is not cut); a count across
// that is out of its own range is not counted. Below 0 where the map has no plot along the cut.
std::int32_t MostTilesAt(CropEdge edge, std::optional<std::int32_t> across, scenario::MapSize size);
std::int32_t MostTilesAt(const CropCounts& counts, CropEdge edge, scenario::MapSize size);

// Whether counts leaves at least one plot of a map of size.
bool LeavesAPlot(const CropCounts& counts, scenario::MapSize size);

// The crop of counts on a map of size, where counts leaves a plot. Throws CropError otherwise:
// the map size is unknown along an edge cut, or a count is out of its range, which the refusal
// gives: "Tile count 30 is out of range 0..23" for a crop of one edge, "Left tile count 30 is out
// of range 0..20" for a box.
CropSettings CheckedCut(const CropCounts& counts, scenario::MapSize size);

// Whether a cut at edge removes rows (bottom, top) rather than columns (left, right).
bool CutsRows(CropEdge edge);

// The map's extent along the cut axis: its height for a row cut, its width for a column cut.
std::int32_t ExtentAlongCut(CropEdge edge, scenario::MapSize size);

// The edge across the map from edge.
CropEdge OppositeEdge(CropEdge edge);

// The tile count cut at edge; nothing where the edge is not cut.
std::optional<std::int32_t> TilesAt(const CropCounts& counts, CropEdge edge);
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
