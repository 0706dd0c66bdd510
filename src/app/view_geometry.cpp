/*
 * Fits a grid of model cells into the view once, in the constructor, and answers every later
 * question from the resulting rectangle and plot size. ColumnAt and RowAt turn pixels into plots,
 * ColumnX and RowY turn plots into pixels, and the public methods add the rounding: down for a
 * plot, to the nearest for a line. Rows count up from the bottom while y counts down from the top,
 * so RowAt and RowY measure from the picture's lower edge.
 */
#include "app/view_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Slack for the rounding of a scale that fills the view exactly.
constexpr double kSlack = 1e-9;

// value's whole part, kept within first..last.
std::int32_t ClampedFloor(double value, std::int32_t first, std::int32_t last) {
    // Clamped while still a double, since casting a value that std::int32_t cannot hold is
    // undefined.
    return static_cast<std::int32_t>(
        std::clamp(std::floor(value), static_cast<double>(first), static_cast<double>(last)));
}

std::int32_t ClampedRound(double value, std::int32_t first, std::int32_t last) {
    return static_cast<std::int32_t>(
        std::clamp(std::round(value), static_cast<double>(first), static_cast<double>(last)));
}

}  // namespace

ViewGeometry::ViewGeometry(scenario::MapSize map, std::int32_t viewWidth, std::int32_t viewHeight)
    : map_(map) {
    const std::int32_t plotsPerCell = scenario::PlotsPerCell(map);
    // A partly filled last cell counts as a whole one: 10 plots at 4 to a cell make 3 cells.
    const double cellsAcross = std::ceil(static_cast<double>(map.GridWidth) / plotsPerCell);
    const double cellsDown = std::ceil(static_cast<double>(map.GridHeight) / plotsPerCell);
    // The tighter direction decides: 3 x 2 cells in a view of 300 x 100 get min(100, 50) = 50, a
    // picture of 150 x 100 at left 75.
    const double scale = std::min(viewWidth / cellsAcross, viewHeight / cellsDown);
    // At least one pixel even in an empty view, so that the plot size is never zero when ColumnAt
    // and RowAt divide by it.
    picture_.width = std::max(1.0, std::floor(cellsAcross * scale + kSlack));
    picture_.height = std::max(1.0, std::floor(cellsDown * scale + kSlack));
    picture_.left = std::floor(std::max(0.0, viewWidth - picture_.width) / 2);
    picture_.top = std::floor(std::max(0.0, viewHeight - picture_.height) / 2);
    // Divided by the plots that whole cells could hold, not by the map's width: with 10 plots in 3
    // cells of 4, a plot is a twelfth of the picture.
    plotWidth_ = picture_.width / (cellsAcross * plotsPerCell);
    plotHeight_ = picture_.height / (cellsDown * plotsPerCell);
}

ViewRect ViewGeometry::KeptRect(const crop::CropCounts& counts) const {
    const auto cut = [&counts](crop::CropEdge edge) { return crop::TilesCutAt(counts, edge); };
    const double left = ColumnX(cut(crop::CropEdge::Left));
    const double top = RowY(map_.GridHeight - cut(crop::CropEdge::Top));
    return {left, top, ColumnX(map_.GridWidth - cut(crop::CropEdge::Right)) - left,
            RowY(cut(crop::CropEdge::Bottom)) - top};
}

std::optional<scenario::PlotPlace> ViewGeometry::PlotAt(ViewPoint point) const {
    const double column = std::floor(ColumnAt(point.x));
    const double row = std::floor(RowAt(point.y));
    if (column < 0 || row < 0 || column >= map_.GridWidth || row >= map_.GridHeight) {
        return std::nullopt;
    }
    return scenario::PlotPlace{static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)};
}

scenario::PlotPlace ViewGeometry::NearestPlot(ViewPoint point) const {
    // The last plot is one less than the size, while the lines below run up to the size itself.
    // The map needs a plot each way, or the clamp's bounds would cross.
    return {ClampedFloor(ColumnAt(point.x), 0, map_.GridWidth - 1),
            ClampedFloor(RowAt(point.y), 0, map_.GridHeight - 1)};
}

std::int32_t ViewGeometry::NearestColumnLine(double x) const {
    return ClampedRound(ColumnAt(x), 0, map_.GridWidth);
}

std::int32_t ViewGeometry::NearestRowLine(double y) const {
    return ClampedRound(RowAt(y), 0, map_.GridHeight);
}

double ViewGeometry::ColumnAt(double x) const {
    return (x - picture_.left) / plotWidth_;
}

double ViewGeometry::RowAt(double y) const {
    return (picture_.top + picture_.height - y) / plotHeight_;
}

double ViewGeometry::ColumnX(std::int32_t column) const {
    return picture_.left + column * plotWidth_;
}

double ViewGeometry::RowY(std::int32_t row) const {
    return picture_.top + picture_.height - row * plotHeight_;
}

}  // namespace app
