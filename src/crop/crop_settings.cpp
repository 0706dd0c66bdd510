/*
 * Turns a kept box or tile counts at single edges into a cut checked against the map size, then
 * answers from that cut which columns and rows go, where kept ones move and what size remains.
 * CheckedCut refuses counts that leave no plot before it pairs them with the size; the queries on
 * CropSettings check nothing again. An edge without a count differs from one cut by 0: only a
 * count, even 0, cuts the coordinates beyond the map on its side.
 */
#include "crop/crop_settings.hpp"

#include "crop/crop_error.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace {

// The count of edge, of counts that may be const.
template <class Counts>
auto& Count(Counts& counts, CropEdge edge) {
    switch (edge) {
        case CropEdge::Bottom:
            return counts.bottom;
        case CropEdge::Top:
            return counts.top;
        case CropEdge::Left:
            return counts.left;
        case CropEdge::Right:
            break;
    }
    return counts.right;
}

}  // namespace

bool CutsRows(CropEdge edge) {
    return edge == CropEdge::Bottom || edge == CropEdge::Top;
}

std::int32_t ExtentAlongCut(CropEdge edge, scenario::MapSize size) {
    return CutsRows(edge) ? size.GridHeight : size.GridWidth;
}

CropCounts::CropCounts(CropEdge edge, std::int32_t tiles) {
    // The other three stay without a count, so a Left cut of 3 does not equal Box(3, 0, 0, 0).
    Count(*this, edge) = tiles;
}

CropCounts CropCounts::Box(std::int32_t left, std::int32_t right, std::int32_t bottom,
                           std::int32_t top) {
    CropCounts counts;
    counts.left = left;
    counts.right = right;
    counts.bottom = bottom;
    counts.top = top;
    return counts;
}

namespace {

[[noreturn]] void RefuseUnknownSize() {
    throw CropError(CropError::Kind::UnknownMapSize);
}

[[noreturn]] void RefuseBoxOffMap(const KeptBox& box, scenario::MapSize size) {
    std::vector<std::string> values;
    for (const std::int32_t value : {box.x0, box.y0, box.x1, box.y1, size.GridWidth,
                                     size.GridHeight, size.GridWidth - 1, size.GridHeight - 1}) {
        values.push_back(scenario::IntegerText(value));
    }
    throw CropError(CropError::Kind::BoxOffMap, std::move(values));
}

}  // namespace

CropCounts CountsKeeping(const KeptBox& box, scenario::MapSize size) {
    if (size.GridWidth <= 0 || size.GridHeight <= 0) {
        RefuseUnknownSize();
    }
    if (box.x0 < 0 || box.y0 < 0 || box.x1 < box.x0 || box.y1 < box.y0 ||
        box.x1 >= size.GridWidth || box.y1 >= size.GridHeight) {
        RefuseBoxOffMap(box, size);
    }
    // On a map 10 wide, keeping columns 2 to 6 cuts 2 at the left and 10 - 1 - 6 = 3 at the right,
    // which leaves 5.
    return CropCounts::Box(box.x0, size.GridWidth - 1 - box.x1, box.y0,
                           size.GridHeight - 1 - box.y1);
}

CropCounts AsBox(const CropCounts& counts) {
    return CropCounts::Box(TilesCutAt(counts, CropEdge::Left), TilesCutAt(counts, CropEdge::Right),
                           TilesCutAt(counts, CropEdge::Bottom), TilesCutAt(counts, CropEdge::Top));
}

std::int32_t TilesCutAt(const CropCounts& counts, CropEdge edge) {
    return TilesAt(counts, edge).value_or(0);
}

bool CutsNoTile(const CropCounts& counts) {
    // The comparison goes through AsBox because equality tells a missing count from 0; default
    // counts and four zeros both cut no tile.
    return AsBox(counts) == CropCounts::Box(0, 0, 0, 0);
}

CropEdge OppositeEdge(CropEdge edge) {
    switch (edge) {
        case CropEdge::Bottom:
            return CropEdge::Top;
        case CropEdge::Top:
            return CropEdge::Bottom;
        case CropEdge::Left:
            return CropEdge::Right;
        case CropEdge::Right:
            break;
    }
    return CropEdge::Left;
}

std::optional<std::int32_t> TilesAt(const CropCounts& counts, CropEdge edge) {
    return Count(counts, edge);
}

std::optional<std::int32_t> TilesAt(const CropSettings& crop, CropEdge edge) {
    return TilesAt(crop.counts, edge);
}

std::int32_t MostTilesAt(CropEdge edge, std::optional<std::int32_t> across,
                         scenario::MapSize size) {
    const std::int32_t extent = ExtentAlongCut(edge, size);
    if (extent <= 0) {
        return -1;
    }
    // An across count out of its own range is taken as 0, so a bad count does not narrow the range
    // of the edge facing it. With an extent of 24, across 5 gives 18, while across 30 gives 23.
    const bool acrossFits = across && *across >= 0 && *across < extent;
    return extent - 1 - (acrossFits ? *across : 0);
}

std::int32_t MostTilesAt(const CropCounts& counts, CropEdge edge, scenario::MapSize size) {
    return MostTilesAt(edge, TilesAt(counts, OppositeEdge(edge)), size);
}

namespace {

// The first edge whose count is out of its range.
std::optional<CropEdge> EdgeOutOfRange(const CropCounts& counts, scenario::MapSize size) {
    for (const CropEdge edge : kCropEdges) {
        const std::optional<std::int32_t> tiles = TilesAt(counts, edge);
        // Two counts that fit alone can fail together: on width 10, left 6 and right 5 allow each
        // other only 4 and 3, and the edge that comes first in kCropEdges is returned.
        if (tiles && (*tiles < 0 || *tiles > MostTilesAt(counts, edge, size))) {
            return edge;
        }
    }
    return std::nullopt;
}

bool UnknownAlongACut(const CropCounts& counts, scenario::MapSize size) {
    for (const CropEdge edge : kCropEdges) {
        // Only the axis of an edge with a count matters, so a row cut passes on a map whose width
        // is unknown.
        if (TilesAt(counts, edge) && ExtentAlongCut(edge, size) <= 0) {
            return true;
        }
    }
    return false;
}

bool CutsOneEdge(const CropCounts& counts) {
    int cut = 0;
    for (const CropEdge edge : kCropEdges) {
        cut += TilesAt(counts, edge) ? 1 : 0;
    }
    return cut == 1;
}

}  // namespace

bool LeavesAPlot(const CropCounts& counts, scenario::MapSize size) {
    return !UnknownAlongACut(counts, size) && !EdgeOutOfRange(counts, size);
}

CropSettings CheckedCut(const CropCounts& counts, scenario::MapSize size) {
    // This goes first because EdgeOutOfRange would also catch such an edge, but the refusal would
    // then give -1 as the most tiles.
    if (UnknownAlongACut(counts, size)) {
        RefuseUnknownSize();
    }
    if (const std::optional<CropEdge> edge = EdgeOutOfRange(counts, size)) {
        std::vector<std::string> values{scenario::IntegerText(*TilesAt(counts, *edge)),
                                        scenario::IntegerText(MostTilesAt(counts, *edge, size))};
        if (CutsOneEdge(counts)) {
            throw CropError(CropError::Kind::TileCountOutOfRange, std::move(values));
        }
        throw CropError(CropError::Kind::EdgeTileCountOutOfRange, std::move(values), *edge);
    }
    return {counts, size};
}

scenario::MapSize SizeAfter(const CropSettings& crop) {
    // Wrapping arithmetic keeps the result defined even for counts and sizes that CheckedCut has
    // not seen.
    const auto cut = [&crop](CropEdge one, CropEdge other) {
        return WrappingPlus(TilesAt(crop, one).value_or(0), TilesAt(crop, other).value_or(0));
    };
    return {WrappingMinus(crop.size.GridWidth, cut(CropEdge::Left, CropEdge::Right)),
            WrappingMinus(crop.size.GridHeight, cut(CropEdge::Bottom, CropEdge::Top))};
}

namespace {

// Whether coordinate lies in the tiles cut below low or from high - tiles up, the two edges of its
// axis, on a map extent long.
bool CutsCoordinate(std::int32_t coordinate, std::optional<std::int32_t> low,
                    std::optional<std::int32_t> high, std::int32_t extent) {
    // The 64-bit difference keeps extent - high from overflowing. With extent 10, low 2 and high
    // 3, coordinates below 2 or from 7 up are cut and 2 to 6 stay. A low of 0 still cuts negative
    // coordinates, and a high of 0 those from extent up.
    return (low && coordinate < *low) ||
           (high && std::int64_t{coordinate} >= std::int64_t{extent} - *high);
}

}  // namespace

bool CutsColumn(const CropSettings& crop, std::int32_t x) {
    return CutsCoordinate(x, TilesAt(crop, CropEdge::Left), TilesAt(crop, CropEdge::Right),
                          crop.size.GridWidth);
}

bool CutsRow(const CropSettings& crop, std::int32_t y) {
    return CutsCoordinate(y, TilesAt(crop, CropEdge::Bottom), TilesAt(crop, CropEdge::Top),
                          crop.size.GridHeight);
}

bool CutsPlace(const CropSettings& crop, std::optional<std::int32_t> x,
               std::optional<std::int32_t> y) {
    return (x && CutsColumn(crop, *x)) || (y && CutsRow(crop, *y));
}

std::int32_t MovedColumn(const CropSettings& crop, std::int32_t x) {
    // With 2 tiles cut at the left, column 6 becomes 4; a cut column such as 1 gives -1, so the
    // result has a meaning only for a column that CutsColumn keeps.
    return WrappingMinus(x, TilesAt(crop, CropEdge::Left).value_or(0));
}

std::int32_t MovedRow(const CropSettings& crop, std::int32_t y) {
    return WrappingMinus(y, TilesAt(crop, CropEdge::Bottom).value_or(0));
}

std::int32_t WrappingPlus(std::int32_t a, std::int32_t b) {
    // Unsigned sums wrap modulo 2^32 where signed ones would be undefined, and C++20 defines the
    // cast back: 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingMinus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrappingTimes(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace crop
