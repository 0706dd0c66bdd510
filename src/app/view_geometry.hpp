#pragma once
// Where the picture of a map lies in a view that shows it as large as the view allows, north up
// and centred, and which plots lie under the view's pixels. A position in the view is counted in
// pixels from its top left corner: the pixel (x, y) covers x to x + 1 and y to y + 1.

#include <cstdint>
#include <optional>

#include "crop/crop_settings.hpp"
#include "scenario/map_model.hpp"

namespace app {

struct ViewPoint {
    double x = 0;
    double y = 0;
};

struct ViewRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const ViewRect&) const = default;
};

class ViewGeometry {
  public:
    // The picture of a map of size map (a pixel to a cell of the map's model) in a view of
    // viewWidth x viewHeight pixels: scaled, its proportions kept, to the most whole pixels that
    // the view holds.
    ViewGeometry(scenario::MapSize map, std::int32_t viewWidth, std::int32_t viewHeight);

    const scenario::MapSize& Map() const { return map_; }
    // Where the picture lies, in whole pixels.
    const ViewRect& PictureRect() const { return picture_; }
    // Where the plots that a cut of counts keeps lie; for a cut of no tiles, the whole map, which
    // is less than the picture where the map's last cells stand for plots past its edge.
    ViewRect KeptRect(const crop::CropCounts& counts) const;
    // The plot under point, or nothing where point lies off the map.
    std::optional<scenario::PlotPlace> PlotAt(ViewPoint point) const;
    // The plot under point, or the plot of the map nearest to it.
    scenario::PlotPlace NearestPlot(ViewPoint point) const;
    // The line between plot columns nearest to x: 0 is the map's left edge, its width the right
    // edge. Likewise between rows nearest to y: 0 is the map's bottom edge.
    std::int32_t NearestColumnLine(double x) const;
    std::int32_t NearestRowLine(double y) const;

  private:
    // Positions in plots, fractions included, from the picture's left and bottom edges.
    double ColumnAt(double x) const;
    double RowAt(double y) const;
    // View positions of the lines left of a column and below a row.
    double ColumnX(std::int32_t column) const;
    double RowY(std::int32_t row) const;

    scenario::MapSize map_;
    ViewRect picture_;
    double plotWidth_ = 1;
    double plotHeight_ = 1;
};

}  // namespace app
