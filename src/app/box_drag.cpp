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
    if (std::min(toFirst, toSecond) > kSideReach) {
        return {false, false};
    }
    return {toFirst < toSecond || (toFirst == toSecond && position <= first),
            toSecond < toFirst || (toFirst == toSecond && position > first)};
}

bool Within(double position, double from, double to) {
    return position >= from - kSideReach && position <= to + kSideReach;
}

}  // namespace

Sides SidesNear(const ViewGeometry& view, const CropBox& box, ViewPoint point) {
    const ViewRect kept = view.KeptRect(box);
    const double right = kept.left + kept.width;
    const double bottom = kept.top + kept.height;
    Sides sides;
    if (Within(point.y, kept.top, bottom)) {
        std::tie(sides.left, sides.right) = NearerLine(point.x, kept.left, right);
    }
    if (Within(point.x, kept.left, right)) {
        std::tie(sides.top, sides.bottom) = NearerLine(point.y, kept.top, bottom);
    }
    return sides;
}

CropBox BoxBetween(scenario::PlotPlace corner, scenario::PlotPlace opposite,
                   scenario::MapSize map) {
    return {std::min(corner.x, opposite.x), map.GridWidth - 1 - std::max(corner.x, opposite.x),
            std::min(corner.y, opposite.y), map.GridHeight - 1 - std::max(corner.y, opposite.y)};
}

std::optional<BoxDrag> BoxDrag::Press(const ViewGeometry& view, const CropBox& box,
                                      ViewPoint point) {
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

CropBox BoxDrag::MoveTo(const ViewGeometry& view, ViewPoint point) const {
    if (grabbed_.Any()) {
        return WithSidesAt(view, point);
    }
    if (std::hypot(point.x - press_.x, point.y - press_.y) < kDragStart) {
        return box_;
    }
    return BoxBetween(anchor_, view.NearestPlot(point), view.Map());
}

CropBox BoxDrag::WithSidesAt(const ViewGeometry& view, ViewPoint point) const {
    const scenario::MapSize map = view.Map();
    const std::int32_t column = view.NearestColumnLine(point.x);
    const std::int32_t row = view.NearestRowLine(point.y);
    CropBox box = box_;
    if (grabbed_.left) {
        box.left = std::min(column, map.GridWidth - box.right - 1);
    }
    if (grabbed_.right) {
        box.right = map.GridWidth - std::max(column, box.left + 1);
    }
    if (grabbed_.bottom) {
        box.bottom = std::min(row, map.GridHeight - box.top - 1);
    }
    if (grabbed_.top) {
        box.top = map.GridHeight - std::max(row, box.bottom + 1);
    }
    return box;
}

}  // namespace app
