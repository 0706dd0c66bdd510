/*
 * Turns a mouse press and the pointer's later positions into a box. Press decides once whether the
 * drag moves sides or spans a new box, and keeps the box as it was then. MoveTo works out each
 * result afresh from that stored state and changes nothing, so moves do not add up and may come in
 * any number. Pixels become plots and lines through ViewGeometry, which the caller passes each
 * time.
 */
#include "app/box_drag.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace app {

namespace {

// Which of two facing lines, at first and second, lies within reach of position: the nearer.
// Returns {near first, near second}.
std::pair<bool, bool> NearerLine(double position, double first, double second) {
    const double toFirst = std::abs(position - first);
    const double toSecond = std::abs(position - second);
    // A distance of exactly kSideReach still counts as within reach.
    if (std::min(toFirst, toSecond) > kSideReach) {
        return {false, false};
    }
    // On a tie one line must win. Lines at 100 and 108 with the pointer at 104 give the second.
    // Where both lines coincide at 100, the pointer's side decides: 98 takes the first, 102 the
    // second, so a collapsed box can be opened either way.
    return {toFirst < toSecond || (toFirst == toSecond && position <= first),
            toSecond < toFirst || (toFirst == toSecond && position > first)};
}

// Stretches the span by the reach at both ends, so a corner can also be grabbed from just outside.
bool Within(double position, double from, double to) {
    return position >= from - kSideReach && position <= to + kSideReach;
}

}  // namespace

Sides SidesNear(const ViewGeometry& view, const crop::CropCounts& box, ViewPoint point) {
    const ViewRect kept = view.KeptRect(box);
    const double right = kept.left + kept.width;
    const double bottom = kept.top + kept.height;
    Sides sides;
    // Without this check, a point far above or below the box but in line with its left or right
    // side would grab that side.
    if (Within(point.y, kept.top, bottom)) {
        std::tie(sides.left, sides.right) = NearerLine(point.x, kept.left, right);
    }
    if (Within(point.x, kept.left, right)) {
        std::tie(sides.top, sides.bottom) = NearerLine(point.y, kept.top, bottom);
    }
    return sides;
}

// The corners may come in either order. On a map 10 wide and 8 high, (2, 6) and (5, 1) cut left 2,
// right 10 - 1 - 5 = 4, bottom 1 and top 8 - 1 - 6 = 1, which keeps columns 2 to 5 and rows 1 to
// 6.
crop::CropCounts BoxBetween(scenario::PlotPlace corner, scenario::PlotPlace opposite,
                            scenario::MapSize map) {
    return crop::CropCounts::Box(
        std::min(corner.x, opposite.x), map.GridWidth - 1 - std::max(corner.x, opposite.x),
        std::min(corner.y, opposite.y), map.GridHeight - 1 - std::max(corner.y, opposite.y));
}

std::optional<BoxDrag> BoxDrag::Press(const ViewGeometry& view, const crop::CropCounts& box,
                                      ViewPoint point) {
    // Sides are tried before plots, since the reach of a side also covers plots beside it.
    const Sides sides = SidesNear(view, box, point);
    if (sides.Any()) {
        return BoxDrag(box, point, sides, {});
    }
    const std::optional<scenario::PlotPlace> plot = view.PlotAt(point);
    if (!plot) {
        return std::nullopt;
    }
    return BoxDrag(box, point, {}, *plot);
}

crop::CropCounts BoxDrag::MoveTo(const ViewGeometry& view, ViewPoint point) const {
    if (grabbed_.Any()) {
        return WithSidesAt(view, point);
    }
    // The distance is from the press, not along the path, so coming back to within 4 pixels
    // restores the old box. Grabbed sides skip this threshold and snap at once.
    if (std::hypot(point.x - press_.x, point.y - press_.y) < kDragStart) {
        return box_;
    }
    return BoxBetween(anchor_, view.NearestPlot(point), view.Map());
}

// A side goes to the line nearest to point, and no further than the cut may go beside the side
// across: a left or bottom side counts its lines from its edge, a right or top side from the
// other.
crop::CropCounts BoxDrag::WithSidesAt(const ViewGeometry& view, ViewPoint point) const {
    const scenario::MapSize map = view.Map();
    const std::int32_t column = view.NearestColumnLine(point.x);
    const std::int32_t row = view.NearestRowLine(point.y);
    crop::CropCounts box = crop::AsBox(box_);
    const auto move = [&box, map](std::optional<std::int32_t>& side, crop::CropEdge edge,
                                  std::int32_t tiles) {
        // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
        // NearerLine never grabs two facing sides, so each limit is taken against a side that
        // stays put.
        side = std::clamp(tiles, 0, std::max(0, crop::MostTilesAt(box, edge, map)));
    };
    if (grabbed_.left) {
        move(box.left, crop::CropEdge::Left, column);
    }
    if (grabbed_.right) {
        move(box.right, crop::CropEdge::Right, map.GridWidth - column);
    }
    if (grabbed_.bottom) {
        move(box.bottom, crop::CropEdge::Bottom, row);
    }
    if (grabbed_.top) {
        move(box.top, crop::CropEdge::Top, map.GridHeight - row);
    }
    return box;
}

}  // namespace app
