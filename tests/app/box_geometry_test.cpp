// Which plot lies under a pixel of the preview's picture, and which box a drag of the mouse
// makes: plain geometry, without a window.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "app/box_drag.hpp"
#include "app/view_geometry.hpp"

namespace crop {

// GoogleTest finds PrintTo by argument-dependent lookup, so each overload stands in the namespace
// of the type that it prints; elsewhere a failed comparison would show raw bytes instead.
void PrintTo(const CropCounts& counts, std::ostream* out) {
    const auto count = [](const std::optional<std::int32_t>& tiles) {
        // An edge without a count prints as "-", so that a failure message tells it from an edge
        // cut by 0.
        return tiles ? std::to_string(*tiles) : std::string("-");
    };
    *out << "{left " << count(counts.left) << ", right " << count(counts.right) << ", bottom "
         << count(counts.bottom) << ", top " << count(counts.top) << "}";
}

}  // namespace crop

namespace app {

void PrintTo(const ViewRect& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.width << " x " << rect.height
         << "}";
}

}  // namespace app

namespace scenario {

void PrintTo(const PlotPlace& place, std::ostream* out) {
    *out << "(" << place.x << ", " << place.y << ")";
}

}  // namespace scenario

namespace {

using app::BoxDrag;
using app::ViewGeometry;
using app::ViewPoint;
using app::ViewRect;
using crop::CropCounts;
using scenario::MapSize;
using scenario::PlotPlace;

// The order is left, right, bottom, top. All four share one type, so the compiler accepts swapped
// arguments.
CropCounts Box(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top) {
    return CropCounts::Box(left, right, bottom, top);
}

// A 10 x 5 map in a view of 300 x 100 pixels: 20 pixels a plot, the picture from x = 50 to 250.
ViewGeometry WideView() {
    return ViewGeometry({10, 5}, 300, 100);
}

TEST(ViewGeometry, ScalesThePictureToTheViewAndCentresIt) {
    // The scale is the largest that fits both ways, and the spare room is halved and rounded down
    // to a whole pixel: 4 x 3 plots in 100 x 100 take 25 pixels each, leaving 25 rows, so the top
    // is 12, not 12.5. A view of no size counts as 1 x 1.
    const struct {
        MapSize map;
        int width;
        int height;
        ViewRect picture;
    } cases[] = {
        {{10, 5}, 300, 100, {50, 0, 200, 100}},
        {{4, 3}, 100, 100, {0, 12, 100, 75}},
        {{124, 68}, 1240, 700, {0, 10, 1240, 680}},
        // Three plots a cell: 481 x 4 cells, the last column of cells partly past the map.
        {{1441, 10}, 481, 4, {0, 0, 481, 4}},
        {{3, 3}, 0, 0, {0, 0, 1, 1}},
    };
    for (const auto& [map, width, height, picture] : cases) {
        SCOPED_TRACE(testing::Message()
                     << map.GridWidth << "x" << map.GridHeight << " in " << width << "x" << height);
        EXPECT_EQ(ViewGeometry(map, width, height).PictureRect(), picture);
    }
}

TEST(ViewGeometry, FindsThePlotUnderAPixelNorthUp) {
    const ViewGeometry wide = WideView();
    const ViewGeometry large({1441, 10}, 481, 4);
    const struct {
        // A reference: the views above must outlive the table.
        const ViewGeometry& view;
        ViewPoint point;
        // Empty where the point lies off the map, while nearest limits each coordinate by itself:
        // at (49.5, 50.5) the column becomes 0 and the row stays 2. Rows count from the bottom: y
        // = 45.5 is 54.5 pixels up, and at 20 pixels a plot that is row 2.
        std::optional<PlotPlace> plot;
        PlotPlace nearest;
    } cases[] = {
        {wide, {50.5, 99.5}, PlotPlace{0, 0}, {0, 0}},
        {wide, {249.5, 0.5}, PlotPlace{9, 4}, {9, 4}},
        {wide, {110.5, 45.5}, PlotPlace{3, 2}, {3, 2}},
        {wide, {49.5, 50.5}, std::nullopt, {0, 2}},
        {wide, {250.5, 50.5}, std::nullopt, {9, 2}},
        {wide, {10, 500}, std::nullopt, {0, 0}},
        {wide, {1e12, -1e12}, std::nullopt, {9, 4}},
        {large, {0.5, 3.5}, PlotPlace{1, 1}, {1, 1}},
        // The last cell's pixels past the map's 1441 plots.
        {large, {480.9, 0.5}, std::nullopt, {1440, 9}},
    };
    for (const auto& [view, point, plot, nearest] : cases) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        EXPECT_EQ(view.PlotAt(point), plot);
        EXPECT_EQ(view.NearestPlot(point), nearest);
    }
}

TEST(ViewGeometry, FindsTheLinesBetweenPlotsAndWhereABoxLies) {
    const ViewGeometry view = WideView();
    // Line n lies at x = 50 + 20n: 99 gives 2.45, which rounds to 2, and 101 gives 2.55, which
    // rounds to 3. Points outside the picture take the outermost line.
    EXPECT_EQ(view.NearestColumnLine(99), 2);
    EXPECT_EQ(view.NearestColumnLine(101), 3);
    EXPECT_EQ(view.NearestColumnLine(-400), 0);
    EXPECT_EQ(view.NearestColumnLine(400), 10);
    EXPECT_EQ(view.NearestRowLine(100), 0);
    EXPECT_EQ(view.NearestRowLine(29), 4);
    EXPECT_EQ(view.NearestRowLine(-50), 5);
    EXPECT_EQ(view.KeptRect({}), (ViewRect{50, 0, 200, 100}));
    // The sides move in by whole plots: x from 50 + 2 * 20 = 90 to 250 - 20 = 230, y from 2 * 20 =
    // 40 to 100 - 20 = 80.
    EXPECT_EQ(view.KeptRect(Box(2, 1, 1, 2)), (ViewRect{90, 40, 140, 40}));
    EXPECT_EQ(view.KeptRect(CropCounts(crop::CropEdge::Top, 2)), (ViewRect{50, 40, 200, 60}));
    const ViewGeometry large({1441, 10}, 481, 4);
    // The kept width ends at the map's edge, about 480.33 pixels, and not at the 481 of the
    // picture, whose last column of cells is only partly map.
    EXPECT_NEAR(large.KeptRect({}).width, 1441.0 / 3, 1e-9);
}

TEST(BoxDrag, KeepsThePlotsFromCornerToCornerBothIncluded) {
    // The corners may come in any order: columns 2 to 7 of 10 leave 2 on the left and 10 - 1 - 7 =
    // 2 on the right.
    EXPECT_EQ(app::BoxBetween({7, 1}, {2, 3}, {10, 5}), Box(2, 2, 1, 1));
    EXPECT_EQ(app::BoxBetween({4, 4}, {4, 4}, {10, 5}), Box(4, 5, 4, 0));
    EXPECT_EQ(app::BoxBetween({0, 0}, {9, 4}, {10, 5}), Box(0, 0, 0, 0));
}

// A press at press on the picture of WideView with box chosen, and the box once the pointer is
// at each point of moves.
struct DragCase {
    const char* name;
    CropCounts box;
    ViewPoint press;
    // Each box follows from the press and that point alone, not from the moves before it.
    std::vector<std::pair<ViewPoint, CropCounts>> moves;
};

TEST(BoxDrag, MakesANewBoxOrMovesTheSidesWithinReachSnappingToPlots) {
    const CropCounts box = Box(2, 1, 1, 2);  // kept: x 90..230, y 40..80
    const DragCase cases[] = {
        {"a new box once the pointer has left the press",
         {},
         {150.5, 50.5},  // plot (5, 2)
         {{{152, 52}, {}},
          {{190.5, 10.5}, Box(5, 2, 2, 0)},
          {{60.5, 90.5}, Box(0, 4, 0, 2)},
          {{-100, 300}, Box(0, 4, 0, 2)}}},
        {"a new box beside the one there",
         box,
         {60.5, 90.5},  // plot (0, 0)
         {{{70.5, 90.5}, Box(0, 8, 0, 4)}, {{130.5, 30.5}, Box(0, 5, 0, 1)}}},
        {"the left side",
         box,
         {92.5, 60.5},
         {{{141, 60}, Box(5, 1, 1, 2)}, {{500, 60}, Box(8, 1, 1, 2)}, {{-20, 0}, Box(0, 1, 1, 2)}}},
        {"the bottom side",
         box,
         {150.5, 84.5},
         {{{150, 99}, Box(2, 1, 0, 2)}, {{150, 0}, Box(2, 1, 2, 2)}}},
        {"the top and right sides from their corner",
         box,
         {227.5, 37.5},
         {{{189.5, 19.5}, Box(2, 3, 1, 1)}, {{0, 100}, Box(2, 7, 1, 3)}}},
        {"a side of the box that cuts nothing, on the map's edge",
         {},
         {48.5, 50},
         {{{110, 50}, Box(3, 0, 0, 0)}}},
    };
    const ViewGeometry view = WideView();
    for (const DragCase& drag : cases) {
        SCOPED_TRACE(drag.name);
        const std::optional<BoxDrag> press = BoxDrag::Press(view, drag.box, drag.press);
        // Ends the whole test when nothing was grabbed, since the moves below dereference press.
        ASSERT_TRUE(press.has_value());
        for (const auto& [point, expected] : drag.moves) {
            SCOPED_TRACE(testing::Message() << "at " << point.x << "," << point.y);
            // MoveTo leaves the press unchanged, so one press serves all the moves of its case.
            EXPECT_EQ(press->MoveTo(view, point), expected);
        }
    }
}

TEST(BoxDrag, GrabsTheNearerOfTwoSidesAndNothingOffTheMapAwayFromTheSides) {
    const ViewGeometry view = WideView();
    const CropCounts narrow = Box(4, 5, 0, 0);  // one plot wide: x 130..150
    // The sides stand at 130 and 150: 133 is 3 pixels from the left one and 17 from the right one.
    // At most one of two opposite sides is taken, but a side and the bottom can go together, as at
    // (148, 99).
    EXPECT_EQ(app::SidesNear(view, narrow, {133, 50}), (app::Sides{.left = true}));
    EXPECT_EQ(app::SidesNear(view, narrow, {148, 50}), (app::Sides{.right = true}));
    EXPECT_EQ(app::SidesNear(view, narrow, {148, 99}), (app::Sides{.right = true, .bottom = true}));
    EXPECT_FALSE(app::SidesNear(view, narrow, {110, 50}).Any());
    EXPECT_FALSE(app::SidesNear(view, narrow, {133, 120}).Any()) << "past the side's end";
    // x = 20 is 30 pixels left of the picture: no plot to start a new box from and no side within
    // reach. Nearer the edge, at 48.5, a press still takes the side, as the last drag case above
    // shows.
    EXPECT_FALSE(BoxDrag::Press(view, {}, {20, 50}).has_value());
    EXPECT_FALSE(BoxDrag::Press(view, narrow, {20, 50}).has_value());
}

}  // namespace
