#pragma once
// Choosing a box with the mouse on the picture of a map: a drag from a plot to a plot keeps the
// plots between them, both included; a drag that starts on a side of the box moves that side
// (two sides from a corner). Both snap to the plots: a side stands on the line between plot
// columns or rows nearest to the pointer, as far as the cut may go. A box that a drag makes cuts
// all four edges.

#include <optional>

#include "app/view_geometry.hpp"
#include "crop/crop_settings.hpp"

namespace app {

// How far from a side, in pixels, a press grabs it.
inline constexpr double kSideReach = 5;
// How far, in pixels, the pointer moves from a press before a new box follows it: a click alone
// leaves the box as it was.
inline constexpr double kDragStart = 4;

struct Sides {
    bool left = false;
    bool right = false;
    bool bottom = false;
    bool top = false;
    bool Any() const { return left || right || bottom || top; }
    bool operator==(const Sides&) const = default;
};

// The sides of what box keeps within reach of point: the nearer one where two facing sides are,
// and one of each direction at a corner.
Sides SidesNear(const ViewGeometry& view, const crop::CropCounts& box, ViewPoint point);

// The box that keeps the plots from corner to opposite, both included, on a map of size map.
crop::CropCounts BoxBetween(scenario::PlotPlace corner, scenario::PlotPlace opposite,
                            scenario::MapSize map);

class BoxDrag {
  public:
    // A press at point: it grabs the sides of box within reach, or else starts a new box at the
    // plot under it; off the map and away from the sides it does nothing.
    static std::optional<BoxDrag> Press(const ViewGeometry& view, const crop::CropCounts& box,
                                        ViewPoint point);

    // The box as the drag makes it with the pointer at point; off the map a new box reaches the
    // plots nearest to the pointer.
    crop::CropCounts MoveTo(const ViewGeometry& view, ViewPoint point) const;

  private:
    BoxDrag(const crop::CropCounts& box, ViewPoint press, Sides grabbed, scenario::PlotPlace anchor)
        : box_(box), press_(press), grabbed_(grabbed), anchor_(anchor) {}
    crop::CropCounts WithSidesAt(const ViewGeometry& view, ViewPoint point) const;

    crop::CropCounts box_;
    ViewPoint press_;
    Sides grabbed_;
    scenario::PlotPlace anchor_;
};

}  // namespace app
