#pragma once
// The edges of the map that a crop cuts from.

#include <array>

namespace crop {

enum class CropEdge { Bottom, Top, Left, Right };

// Every edge, in the order that a box crop names them.
inline constexpr std::array<CropEdge, 4> kCropEdges = {CropEdge::Left, CropEdge::Right,
                                                       CropEdge::Bottom, CropEdge::Top};

}  // namespace crop
