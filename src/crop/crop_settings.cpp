#include "crop/crop_settings.hpp"

namespace crop {

bool CutsRows(CropEdge edge) {
    return edge == CropEdge::Bottom || edge == CropEdge::Top;
}

std::int32_t ExtentAlongCut(CropEdge edge, scenario::MapSize size) {
    return CutsRows(edge) ? size.GridHeight : size.GridWidth;
}

std::optional<std::int32_t> TilesAt(const CropSettings& crop, CropEdge edge) {
    return edge == crop.edge ? std::optional(crop.tiles) : std::nullopt;
}

scenario::MapSize SizeAfter(const CropSettings& crop) {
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
    return WrappingMinus(x, TilesAt(crop, CropEdge::Left).value_or(0));
}

std::int32_t MovedRow(const CropSettings& crop, std::int32_t y) {
    return WrappingMinus(y, TilesAt(crop, CropEdge::Bottom).value_or(0));
}

std::int32_t WrappingPlus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingMinus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrappingTimes(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace crop
