// The picture of a map, probed pixel by pixel.

#include "picture/map_picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crop/crop_settings.hpp"
#include "picture/png.hpp"

namespace {

using crop::CropEdge;
using picture::Cut;
using picture::Picture;
using picture::Rgb;
using scenario::Feature;
using scenario::MapModel;
using scenario::MapPlot;
using scenario::PlotKind;
using scenario::PlotPlace;
using scenario::Terrain;

// Draws small and very large maps through DrawMap and checks the result by colour, palette index
// or size. Fixture builds a 6 x 4 map, and CentreOf and ColourOf turn a plot's place into the
// pixel to probe. The crop tests take their expected shading from crop::CutsPlace, through
// CellInCut and ExpectStripOver, so picture and crop have to agree. The owner colour test uses the
// CIEDE2000 measure written here, which has a test of its own against known pairs.
constexpr scenario::MapSize kSize{6, 4};

struct PlotCase {
    std::string_view name;
    PlotPlace place;
    MapPlot plot;
    Rgb colour;
};

// One plot of each kind, along the bottom two rows.
const PlotCase kPlotCases[] = {
    {"ocean", {0, 0}, {PlotKind::Water, Terrain::Ocean}, picture::colours::kOcean},
    {"coast", {1, 0}, {PlotKind::Water, Terrain::Coast}, picture::colours::kCoast},
    {"grassland", {2, 0}, {PlotKind::Flat, Terrain::Grass}, picture::colours::kGrass},
    {"plains", {3, 0}, {PlotKind::Flat, Terrain::Plains}, picture::colours::kPlains},
    {"desert", {4, 0}, {PlotKind::Flat, Terrain::Desert}, picture::colours::kDesert},
    {"tundra", {5, 0}, {PlotKind::Flat, Terrain::Tundra}, picture::colours::kTundra},
    {"snow", {0, 1}, {PlotKind::Flat, Terrain::Snow}, picture::colours::kSnow},
    {"peak", {1, 1}, {PlotKind::Peak, Terrain::Grass}, picture::colours::kPeak},
    {"forest",
     {2, 1},
     {PlotKind::Flat, Terrain::Grass, Feature::Forest},
     picture::colours::kForest},
    {"jungle",
     {3, 1},
     {PlotKind::Hills, Terrain::Grass, Feature::Jungle},
     picture::colours::kJungle},
    {"ice", {4, 1}, {PlotKind::Water, Terrain::Coast, Feature::Ice}, picture::colours::kIce},
};

// The table fills the bottom row and five plots of the next, and the hills at {5, 1} complete it.
// The hills stay out of the table because their test compares brightness, not a named colour.
// Plots not set here keep the default of a new MapPlot, so the two cities stand on such plots.
MapModel Fixture() {
    MapModel model(kSize);
    for (const PlotCase& plotCase : kPlotCases) {
        model.At(plotCase.place) = plotCase.plot;
    }
    model.At({5, 1}) = {PlotKind::Hills, Terrain::Grass};
    model.At({1, 3}).cityOwner = 1;
    model.At({4, 3}).cityOwner = 2;  // barbarians: the number past the last player
    model.players.resize(2);
    model.players[0].number = 0;
    model.players[1].number = 1;
    return model;
}

struct PixelPlace {
    std::int32_t x;
    std::int32_t y;
};

// Map rows count from the south and picture rows from the top, so y is turned over. The city at
// {1, 3} lies in the top row: 4 - 1 - 3 = 0, which gives pixel row scale / 2 and column scale +
// scale / 2.
PixelPlace CentreOf(PlotPlace place) {
    const std::int32_t scale = picture::PlotScale(kSize);
    return {place.x * scale + scale / 2, (kSize.GridHeight - 1 - place.y) * scale + scale / 2};
}

Rgb ColourOf(const Picture& image, PlotPlace place) {
    const PixelPlace centre = CentreOf(place);
    return image.ColourAt(centre.x, centre.y);
}

// Colours are compared as text such as 255,0,0 so that a failed check prints readable channel
// values.
std::string Text(Rgb colour) {
    return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
           std::to_string(colour.b);
}

TEST(MapPicture, DrawsEachPlotInTheColourOfItsKindNorthUp) {
    const Picture image = picture::DrawMap(Fixture(), std::nullopt);
    const std::int32_t scale = picture::PlotScale(kSize);
    EXPECT_EQ(image.width, kSize.GridWidth * scale);
    EXPECT_EQ(image.height, kSize.GridHeight * scale);
    for (const PlotCase& plotCase : kPlotCases) {
        SCOPED_TRACE(plotCase.name);
        EXPECT_EQ(Text(ColourOf(image, plotCase.place)), Text(plotCase.colour));
    }
    const Rgb hills = ColourOf(image, {5, 1});
    const Rgb grass = picture::colours::kGrass;
    // The sum of the three channels serves as a rough brightness, which leaves the exact shade of
    // hills open.
    EXPECT_LT(hills.r + hills.g + hills.b, grass.r + grass.g + grass.b) << "hills are darker";
}

TEST(MapPicture, MarksCitiesInTheirOwnersColours) {
    const MapModel model = Fixture();
    const Picture image = picture::DrawMap(model, std::nullopt);
    const std::int32_t barbarian = model.BarbarianNumber();
    EXPECT_EQ(Text(ColourOf(image, {1, 3})), Text(picture::PlayerColour(1, barbarian)));
    EXPECT_EQ(Text(ColourOf(image, {4, 3})), Text(picture::PlayerColour(2, barbarian)));
    // Without these two checks the test would also pass if PlayerColour gave one colour to several
    // owners.
    EXPECT_NE(picture::PlayerColour(0, barbarian), picture::PlayerColour(1, barbarian));
    EXPECT_NE(picture::PlayerColour(1, barbarian), picture::PlayerColour(2, barbarian));
}

// A marked city is framed just outside its plot, whose own colour stays; a place off the map marks
// nothing.
TEST(MapPicture, FramesTheMarkedPlotsThatLieOnTheMap) {
    const MapModel model = Fixture();
    const Picture plain = picture::DrawMap(model, std::nullopt);
    // The map is 6 x 4, so {-1, 0} and {9, 9} lie outside it, one on the negative side and one
    // past both far edges.
    const Picture marked = picture::DrawMap(model, std::nullopt, {{1, 3}, {-1, 0}, {9, 9}});
    const std::int32_t scale = picture::PlotScale(kSize);
    const PixelPlace centre = CentreOf({1, 3});
    // The plot covers columns scale to 2 * scale - 1. The centre is at scale + scale / 2, so this
    // probe lands on column scale - 1, the last one to the left of the plot. The probe to the
    // right is written scale - scale / 2, not scale / 2, so that it lands on column 2 * scale for
    // an odd scale too. The side above is not probed, as the city is in the top row and that side
    // falls outside the picture.
    const Rgb border = marked.ColourAt(centre.x - scale / 2 - 1, centre.y);
    EXPECT_EQ(Text(border), Text(marked.ColourAt(centre.x + scale - scale / 2, centre.y)));
    EXPECT_EQ(Text(border), Text(marked.ColourAt(centre.x, centre.y + scale - scale / 2)));
    EXPECT_NE(Text(border), Text(plain.ColourAt(centre.x - scale / 2 - 1, centre.y)));
    EXPECT_EQ(Text(ColourOf(marked, {1, 3})), Text(ColourOf(plain, {1, 3})));
    std::size_t changed = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        changed += plain.pixels[i] != marked.pixels[i];
    }
    // A ring one pixel wide around a plot has 4 * scale + 4 pixels, which is within this bound. It
    // would be broken by a mark for an off-map place that added another full frame elsewhere.
    EXPECT_LE(changed, static_cast<std::size_t>(4 * (scale + 2))) << "one frame only";
}

// Whether the crop cuts a plot of the cell at cell.
bool CellInCut(const MapModel& model, PlotPlace cell, const Cut& cut) {
    const std::int32_t plots = model.PlotsPerCell();
    for (std::int32_t y = cell.y * plots; y < (cell.y + 1) * plots; ++y) {
        for (std::int32_t x = cell.x * plots; x < (cell.x + 1) * plots; ++x) {
            // The last cells of a row or column can reach past the map, so places outside it are
            // skipped before the crop is asked. With 3 plots a cell and a width of 1441, cell 480
            // spans columns 1440 to 1442, of which only 1440 exists.
            if (model.Contains({x, y}) && crop::CutsPlace({cut, model.Size()}, x, y)) {
                return true;
            }
        }
    }
    return false;
}

// Every pixel of a cell lies in the shaded strip exactly when the crop cuts a plot of the cell.
void ExpectStripOver(const MapModel& model, const Cut& cut) {
    // The loops run over cells, not plots, since on a large map one cell of scale x scale pixels
    // stands for several plots. On a small map a cell is a single plot.
    const Picture image = picture::DrawMap(model, cut);
    const std::int32_t scale = picture::PlotScale(model.Size());
    const scenario::MapSize cells = model.CellGrid();
    for (std::int32_t y = 0; y < cells.GridHeight; ++y) {
        for (std::int32_t x = 0; x < cells.GridWidth; ++x) {
            const bool cutOff = CellInCut(model, {x, y}, cut);
            const std::int32_t top = (cells.GridHeight - 1 - y) * scale;
            for (std::int32_t py = top; py < top + scale; ++py) {
                for (std::int32_t px = x * scale; px < x * scale + scale; ++px) {
                    // The palette index is tested, not the colour: indices from kFirstCutIndex up
                    // are the shaded ones. The assertion stops at the first wrong pixel but leaves
                    // only this helper, so a caller's loop goes on with its next cut.
                    ASSERT_EQ(image.IndexAt(px, py) >= picture::kFirstCutIndex, cutOff)
                        << "cell " << x << "," << y << " pixel " << px << "," << py;
                }
            }
        }
    }
}

TEST(MapPicture, ShadesExactlyThePlotsThatTheCropWouldCut) {
    const MapModel model = Fixture();
    const struct {
        std::string_view name;
        CropEdge edge;
        std::int32_t extent;
    } edges[] = {
        {"bottom", CropEdge::Bottom, kSize.GridHeight},
        {"top", CropEdge::Top, kSize.GridHeight},
        {"left", CropEdge::Left, kSize.GridWidth},
        {"right", CropEdge::Right, kSize.GridWidth},
    };
    for (const auto& [name, edge, extent] : edges) {
        // Counts run from 1 to extent - 1, so at least one row or column is left: 1 to 3 for
        // bottom and top, 1 to 5 for left and right. The counts 0 and extent belong to the next
        // test.
        for (std::int32_t tiles = 1; tiles < extent; ++tiles) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(tiles));
            ExpectStripOver(model, Cut{edge, tiles});
        }
    }
}

TEST(MapPicture, ShadesNothingForACutThatTheCropRefusesOrThatCutsNothing) {
    const MapModel model = Fixture();
    // 0 cuts nothing, 6 would leave no column of the map, and -1 is no valid count. DrawMap has to
    // take such a cut without failing and draw the map unshaded.
    for (const std::int32_t tiles : {0, kSize.GridWidth, -1}) {
        SCOPED_TRACE(tiles);
        const Picture image = picture::DrawMap(model, Cut{CropEdge::Left, tiles});
        for (const std::uint8_t index : image.pixels) {
            ASSERT_LT(index, picture::kFirstCutIndex);
        }
    }
}

// Every strip of a box is shaded, on a small map and on one kept in cells of 3 x 3 plots; a box
// that the crop refuses, or that cuts nothing, shades nothing.
TEST(MapPicture, ShadesEveryStripOfABox) {
    const MapModel small = Fixture();
    const MapModel large(scenario::MapSize{1441, 5});
    // The third box leaves a single plot, taking 5 of 6 columns and 3 of 4 rows. The last one, on
    // the large map, takes 4 + 1434 of 1441 columns and 1 + 3 of 5 rows, which leaves three
    // columns of one row. The kept plots then share their cells with cut ones, so the whole
    // picture is expected to be shaded.
    const struct {
        // A reference, so the models declared above have to outlive the table.
        const MapModel& model;
        Cut box;
    } boxes[] = {
        {small, Cut::Box(1, 1, 1, 1)},
        {small, Cut::Box(0, 2, 1, 0)},
        {small, Cut::Box(kSize.GridWidth - 1, 0, 0, kSize.GridHeight - 1)},
        {large, Cut::Box(4, 1439 - 4 - 1, 1, 3)},
    };
    for (const auto& [model, box] : boxes) {
        SCOPED_TRACE(std::to_string(*box.left) + " " + std::to_string(*box.right) + " " +
                     std::to_string(*box.bottom) + " " + std::to_string(*box.top));
        ExpectStripOver(model, box);
    }
    // The first box cuts nothing, the second takes 2 + 4 = 6 columns and so the full width, and
    // the third has a negative count. The negative count must not be made good by the 1 on the
    // opposite side.
    for (const Cut& box :
         {Cut::Box(0, 0, 0, 0), Cut::Box(2, kSize.GridWidth - 2, 0, 0), Cut::Box(0, 0, -1, 1)}) {
        const Picture image = picture::DrawMap(small, box);
        for (const std::uint8_t index : image.pixels) {
            ASSERT_LT(index, picture::kFirstCutIndex);
        }
    }
}

// A map of 1441 x 5 plots is kept in cells of 3 x 3 plots, 481 x 2 of them, the last ones
// partly off the map: a cell holding plots on both sides of the cut is shaded.
TEST(MapPicture, ShadesTheCellsOfALargeMapThatHoldAPlotTheCropWouldCut) {
    const MapModel model(scenario::MapSize{1441, 5});
    // The cuts below are chosen around multiples of 3, so with another cell size they would no
    // longer test the borders between cells.
    ASSERT_EQ(model.PlotsPerCell(), 3);
    // The counts lie on both sides of cell borders. Left 3 ends with cell column 0, while Left 4
    // takes plot 3 as well and so shades column 1. Right 1 takes only plot 1440, alone in the last
    // column, and Right 2 reaches the column before it. Right 1440 keeps plot 0, whose cell also
    // holds cut plots and is shaded. Top 2 takes rows 3 and 4 of the upper cells, and Top 3
    // reaches row 2 in the lower ones.
    const struct {
        CropEdge edge;
        std::int32_t tiles;
    } cuts[] = {
        {CropEdge::Left, 1},   {CropEdge::Left, 3},   {CropEdge::Left, 4},
        {CropEdge::Right, 1},  {CropEdge::Right, 2},  {CropEdge::Right, 1440},
        {CropEdge::Bottom, 1}, {CropEdge::Bottom, 3}, {CropEdge::Bottom, 4},
        {CropEdge::Top, 1},    {CropEdge::Top, 2},    {CropEdge::Top, 3},
    };
    for (const auto& [edge, tiles] : cuts) {
        SCOPED_TRACE(std::to_string(static_cast<int>(edge)) + " " + std::to_string(tiles));
        ExpectStripOver(model, Cut{edge, tiles});
    }
}

TEST(MapPicture, KeepsLargeMapsToASensibleSize) {
    EXPECT_EQ(picture::PlotScale({700, 700}), 1);
    EXPECT_EQ(picture::PlotScale({52, 24}), 13);
    EXPECT_GE(picture::PlotScale({4, 4}), 8);
    // The first case enlarges the map, 2 pixels a plot; the others shrink it. 1000 plots at 2 to a
    // pixel give 500. 4096 at 6 to a pixel give 682.67, rounded up to 683 so that the last, partly
    // filled cell is drawn. The last case shows that a side of one plot keeps one pixel however
    // strongly the other is reduced.
    const struct {
        scenario::MapSize size;
        std::int32_t width;
        std::int32_t height;
    } cases[] = {
        {{300, 200}, 600, 400},
        {{1000, 1000}, 500, 500},
        {{4096, 4096}, 683, 683},
        {{100000000, 1}, 720, 1},
    };
    for (const auto& [size, width, height] : cases) {
        SCOPED_TRACE(std::to_string(size.GridWidth) + " x " + std::to_string(size.GridHeight));
        // A cut is passed so that the shading, too, is drawn at these sizes.
        const Picture image = picture::DrawMap(MapModel(size), Cut{CropEdge::Left, 1});
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
    }
}

// On a 4096 x 4096 map a pixel stands for 6 x 6 plots: a city on any of them shows there.
TEST(MapPicture, DrawsTheCitiesOfALargeMapInTheirCells) {
    MapModel model(scenario::MapSize{4096, 4096});
    model.players.resize(3);
    scenario::MapPlot city;
    city.cityOwner = 2;
    // Column 4095 falls in cell 4095 / 6 = 682, the last one, which reaches past the map's edge.
    // Row 0 is the southern one, so it is drawn at the bottom, at pixel row 683 - 1 - 0 = 682.
    model.Store({4095, 0}, city);
    const Picture image = picture::DrawMap(model, std::nullopt);
    EXPECT_EQ(Text(image.ColourAt(682, 682)), Text(picture::PlayerColour(2, 3)));
    // The middle of the map was never stored to, and an untouched plot is drawn as ocean. This
    // shows that the city did not spread beyond its cell.
    EXPECT_EQ(Text(image.ColourAt(340, 340)), Text(picture::colours::kOcean));
}

struct Lab {
    double l, a, b;
};

// The CIE L*a*b* of an sRGB colour, D65 white.
Lab LabOf(Rgb colour) {
    // Undoes the sRGB transfer curve. Channel values up to 10 (10 / 255 = 0.039) take the straight
    // part, and from 11 (0.043) on the power curve applies.
    const auto linear = [](std::uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(colour.r), g = linear(colour.g), b = linear(colour.b);
    // The cube root is replaced by a straight line near zero, where it would be infinitely steep.
    // For black t is 0 and the result is 16 / 116, so the lightness below becomes 116 * 16 / 116 -
    // 16 = 0.
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    // Each sum is divided by its value for white. The weights of the middle line already add up to
    // 1, so it needs no divisor. White gives 1 for the three terms, hence lightness 100 and no
    // colour.
    const double fx = f((0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047);
    const double fy = f(0.2126729 * r + 0.7151522 * g + 0.0721750 * b);
    const double fz = f((0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// The CIEDE2000 difference of two colours, the standard measure of how unlike two colours look:
// about 1 is the least difference seen side by side, 10 and more are plainly different colours.
double DeltaE2000(Lab p, Lab q) {
    constexpr double kPi = 3.14159265358979323846;
    const auto radians = [kPi](double degrees) { return degrees * kPi / 180.0; };
    const auto pow7 = [](double x) { return std::pow(x, 7.0); };
    const double meanC = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2.0;
    // Widens the a axis for greyish colours: the factor is 0.5 at chroma 0 and falls towards 0 for
    // strong ones. The constant 25 to the seventh power keeps the divisor above zero for two
    // greys.
    const double g = 0.5 * (1.0 - std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    // atan2 gives -180 to 180 degrees, while the formulas below expect 0 to 360.
    const auto hue = [kPi](double b, double a) {
        const double h = std::atan2(b, a) * 180.0 / kPi;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = c1 == 0.0 ? 0.0 : hue(p.b, a1), h2 = c2 == 0.0 ? 0.0 : hue(q.b, a2);
    double dh = c1 * c2 == 0.0 ? 0.0 : h2 - h1;
    // Takes the short way round the hue circle. From 350 to 10 degrees the plain difference is
    // -340, which becomes 20.
    dh += dh > 180.0 ? -360.0 : dh < -180.0 ? 360.0 : 0.0;
    const double dL = q.l - p.l, dC = c2 - c1;
    const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2.0));
    const double meanL = (p.l + q.l) / 2.0, meanCp = (c1 + c2) / 2.0;
    // The mean hue also lies on the short way round. For 350 and 10 the sum is 360, giving (360 -
    // 360) / 2 = 0; for 10 and 200 it is 210, giving (210 + 360) / 2 = 285. If one colour is grey
    // its hue is 0, so the undivided sum is the hue of the other.
    double meanH = h1 + h2;
    if (c1 * c2 != 0.0) {
        meanH = std::abs(h1 - h2) <= 180.0 ? meanH / 2.0
                : meanH < 360.0            ? (meanH + 360.0) / 2.0
                                           : (meanH - 360.0) / 2.0;
    }
    const double t =
        1.0 - 0.17 * std::cos(radians(meanH - 30.0)) + 0.24 * std::cos(radians(2.0 * meanH)) +
        0.32 * std::cos(radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(radians(4.0 * meanH - 63.0));
    // A bell curve around hue 275, in the blues. Away from there it is practically zero, and the
    // mixed term in the result vanishes with it.
    const double rotation = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double rc = 2.0 * std::sqrt(pow7(meanCp) / (pow7(meanCp) + pow7(25.0)));
    const double sl =
        1.0 + 0.015 * std::pow(meanL - 50.0, 2.0) / std::sqrt(20.0 + std::pow(meanL - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * meanCp, sh = 1.0 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2.0 * rotation)) * rc;
    // Swapping the colours turns the sign of both dC and dH, so their product and the result stay
    // the same.
    return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) +
                     rt * (dC / sc) * (dH / sh));
}

double DeltaE2000(Rgb one, Rgb other) {
    return DeltaE2000(LabOf(one), LabOf(other));
}

// The measure gives the published test pairs of CIEDE2000 (Sharma, Wu and Dalal), and 100 between
// black and white.
TEST(ColourDifference, MeasuresAsCiede2000Does) {
    // The differences are given to four decimals, which sets the tolerance of 1e-4. The pairs are
    // checked in both orders, since the hue arithmetic could easily depend on which colour comes
    // first.
    const struct {
        Lab one;
        Lab other;
        double difference;
    } pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{90.8027, -2.0831, 1.441}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& [one, other, difference] : pairs) {
        EXPECT_NEAR(DeltaE2000(one, other), difference, 1e-4);
        EXPECT_NEAR(DeltaE2000(other, one), difference, 1e-4);
    }
    EXPECT_NEAR(DeltaE2000(Rgb{0, 0, 0}, Rgb{255, 255, 255}), 100.0, 0.01);
}

// Every land a plot can show, flat and hilly, with its features.
std::vector<MapPlot> EveryLand() {
    // The position in this list is the land number in the owner test's trace. Numbers 0 to 11 are
    // the six terrains, flat at even and hilly at odd numbers; 12 to 17 are coast, ocean, peak,
    // forest, jungle and ice.
    std::vector<MapPlot> lands;
    for (const Terrain terrain : {Terrain::Other, Terrain::Grass, Terrain::Plains, Terrain::Desert,
                                  Terrain::Tundra, Terrain::Snow}) {
        lands.push_back({PlotKind::Flat, terrain});
        lands.push_back({PlotKind::Hills, terrain});
    }
    lands.push_back({PlotKind::Water, Terrain::Coast});
    lands.push_back({PlotKind::Water, Terrain::Ocean});
    lands.push_back({PlotKind::Peak, Terrain::Grass});
    lands.push_back({PlotKind::Flat, Terrain::Grass, Feature::Forest});
    lands.push_back({PlotKind::Hills, Terrain::Grass, Feature::Jungle});
    lands.push_back({PlotKind::Water, Terrain::Coast, Feature::Ice});
    return lands;
}

// The palette indices in the square of plot: its land at its corner, the owner's at its
// middle, and the others, which must be one, the mark's outline.
struct MarkIndices {
    std::uint8_t land;
    std::uint8_t owner;
    std::vector<std::uint8_t> others;
};

// The land is read at the bottom right pixel of the plot, so a mark has to leave that corner free.
// Place and pixels are matched plot by plot, which holds only for a map small enough to have one
// plot a cell.
MarkIndices IndicesOfPlot(const Picture& image, const MapModel& model, PlotPlace place) {
    const std::int32_t scale = picture::PlotScale(model.Size());
    const std::int32_t left = place.x * scale;
    const std::int32_t top = (model.Size().GridHeight - 1 - place.y) * scale;
    MarkIndices indices{image.IndexAt(left + scale - 1, top + scale - 1),
                        image.IndexAt(left + scale / 2, top + scale / 2),
                        {}};
    for (std::int32_t y = top; y < top + scale; ++y) {
        for (std::int32_t x = left; x < left + scale; ++x) {
            const std::uint8_t index = image.IndexAt(x, y);
            if (index != indices.land && index != indices.owner &&
                std::find(indices.others.begin(), indices.others.end(), index) ==
                    indices.others.end()) {
                indices.others.push_back(index);
            }
        }
    }
    return indices;
}

// A table of owners by land: 32 players and the barbarians, each with a city on every land.
// Owner colours are distinct when every two differ by a CIEDE2000 of 15 at least; a mark stands
// out on a land when its outline differs from the land by 30 at least, and still by 15 where a
// crop's strip shades both.
TEST(MapPicture, OwnerColoursAreDistinctAndTheirMarksStandOutOnEveryLand) {
    const std::vector<MapPlot> lands = EveryLand();
    const auto kinds = static_cast<std::int32_t>(lands.size());
    constexpr std::int32_t kPlayers = 32;
    // Columns are lands and rows are owners. The extra row is for the barbarians, whose number is
    // kPlayers, which is why the loops over owners run up to and including it.
    MapModel model(scenario::MapSize{kinds, kPlayers + 1});
    model.players.resize(kPlayers);
    for (std::int32_t owner = 0; owner <= kPlayers; ++owner) {
        for (std::int32_t kind = 0; kind < kinds; ++kind) {
            MapPlot plot = lands[static_cast<std::size_t>(kind)];
            plot.cityOwner = static_cast<std::uint8_t>(owner);
            model.Store({kind, owner}, plot);
        }
    }
    for (std::int32_t owner = 0; owner <= kPlayers; ++owner) {
        // Stopping below owner compares each pair once, 33 * 32 / 2 = 528 pairs.
        for (std::int32_t other = 0; other < owner; ++other) {
            EXPECT_GE(DeltaE2000(picture::PlayerColour(owner, kPlayers),
                                 picture::PlayerColour(other, kPlayers)),
                      15.0)
                << "owners " << other << " and " << owner;
        }
    }
    const Picture image = picture::DrawMap(model, std::nullopt);
    // The shaded form of a colour stands kFirstCutIndex places after the plain one in the palette.
    // It can be looked up without drawing a cut, as long as the index passed in is a plain one.
    const auto shaded = [&image](std::uint8_t index) {
        return image.palette[index + picture::kFirstCutIndex];
    };
    for (std::int32_t owner = 0; owner <= kPlayers; ++owner) {
        for (std::int32_t kind = 0; kind < kinds; ++kind) {
            SCOPED_TRACE("owner " + std::to_string(owner) + ", land " + std::to_string(kind));
            const MarkIndices mark = IndicesOfPlot(image, model, {kind, owner});
            EXPECT_EQ(Text(image.palette[mark.owner]),
                      Text(picture::PlayerColour(owner, kPlayers)));
            // Has to stop the test, because the next line reads the first element. More than one
            // further index would mean that the outline is not of a single colour.
            ASSERT_EQ(mark.others.size(), 1u);
            const std::uint8_t outline = mark.others[0];
            EXPECT_GE(DeltaE2000(image.palette[outline], image.palette[mark.land]), 30.0);
            EXPECT_GE(DeltaE2000(shaded(outline), shaded(mark.land)), 15.0);
        }
    }
}

// On a 124 x 68 world map, drawn 5 pixels a plot (10 on a 1920 x 1080 screen), a city fills a
// third of its plot at least and a unit is a square of 2 pixels at least, both outlined, the city
// the larger.
TEST(MapPicture, CitiesAndUnitsStayVisibleOnAWorldMap) {
    const scenario::MapSize world{124, 68};
    MapModel model(world);
    model.players.resize(2);
    // The last value is the owner of the city, player 1. The unit's plot below names its fields
    // instead, so that the owner given there goes to the unit.
    model.Store({10, 10}, {PlotKind::Flat, Terrain::Grass, Feature::None, false, false, 1});
    model.Store({20, 10}, {.kind = PlotKind::Flat, .terrain = Terrain::Grass, .unitOwner = 0});
    const Picture image = picture::DrawMap(model, std::nullopt);
    const std::int32_t scale = picture::PlotScale(world);
    // The limits below are meant for this scale: a plot has 25 pixels, and a third of it is 25 / 3
    // = 8 in whole numbers.
    ASSERT_EQ(scale, 5);
    const auto count = [&](PlotPlace place, Rgb colour) {
        const std::int32_t top = (world.GridHeight - 1 - place.y) * scale;
        int pixels = 0;
        for (std::int32_t y = top; y < top + scale; ++y) {
            for (std::int32_t x = place.x * scale; x < place.x * scale + scale; ++x) {
                pixels += image.ColourAt(x, y) == colour;
            }
        }
        return pixels;
    };
    const Rgb grass = picture::colours::kGrass;
    EXPECT_GE(count({10, 10}, picture::PlayerColour(1, 2)), 4) << "two pixels across";
    // Counts what is no longer grass, so the outline is part of the city's third.
    EXPECT_GE(scale * scale - count({10, 10}, grass), scale * scale / 3);
    EXPECT_GE(count({20, 10}, picture::PlayerColour(0, 2)), 4) << "two pixels across";
    // The pixels that are not grass outnumber those in the owner's colour only if something else,
    // the outline, is drawn as well.
    EXPECT_GT(scale * scale - count({20, 10}, grass), count({20, 10}, picture::PlayerColour(0, 2)))
        << "outlined";
    EXPECT_GT(count({10, 10}, picture::PlayerColour(1, 2)),
              count({20, 10}, picture::PlayerColour(0, 2)));
}

// A PNG file carries a CRC-32 with each chunk and an Adler-32 at the end of its zlib stream, so a
// decoder may reject the picture if either is computed wrongly.
TEST(Png, ChecksumsMatchTheirStandardCheckValues) {
    EXPECT_EQ(picture::Crc32("123456789"), 0xCBF43926U);
    EXPECT_EQ(picture::Adler32("Wikipedia"), 0x11E60398U);
}

}  // namespace
