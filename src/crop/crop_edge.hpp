#pragma once
// The edges of the map that a crop cuts from.

namespace crop {

enum class CropEdge { Bottom, Top, Left, Right };

}  // namespace crop
