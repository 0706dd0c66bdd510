#include "crop/crop_settings.hpp"

namespace crop {

bool CutsRows(CropEdge edge) {
    return edge == CropEdge::Bottom || edge == CropEdge::Top;
}

std::int32_t ExtentAlongCut(CropEdge edge, scenario::MapSize size) {
    return CutsRows(edge) ? size.GridHeight : size.GridWidth;
}

scenario::MapSize SizeAfter(const CropSettings& crop) {
    scenario::MapSize after = crop.size;
    std::int32_t& extent = CutsRows(crop.edge) ? after.GridHeight : after.GridWidth;
    extent = WrappingMinus(extent, crop.tiles);
    return after;
}

bool InCutStrip(const CropSettings& crop, std::int32_t x, std::int32_t y) {
    const std::int64_t tiles = crop.tiles;
    switch (crop.edge) {
        case CropEdge::Bottom:
            return y < tiles;
        case CropEdge::Top:
            return y >= std::int64_t{crop.size.GridHeight} - tiles;
        case CropEdge::Left:
            return x < tiles;
        case CropEdge::Right:
            return x >= std::int64_t{crop.size.GridWidth} - tiles;
    }
    return false;
}

void ShiftByCut(const CropSettings& crop, std::int32_t& x, std::int32_t& y) {
    if (crop.edge == CropEdge::Bottom) {
        y = WrappingMinus(y, crop.tiles);
    } else if (crop.edge == CropEdge::Left) {
        x = WrappingMinus(x, crop.tiles);
    }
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
