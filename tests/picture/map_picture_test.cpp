// The picture of a map, probed pixel by pixel.

#include "picture/map_picture.hpp"

#include <gtest/gtest.h>

#include <string>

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

PixelPlace CentreOf(PlotPlace place) {
    const std::int32_t scale = picture::PlotScale(kSize);
    return {place.x * scale + scale / 2, (kSize.GridHeight - 1 - place.y) * scale + scale / 2};
}

Rgb ColourOf(const Picture& image, PlotPlace place) {
    const PixelPlace centre = CentreOf(place);
    return image.ColourAt(centre.x, centre.y);
}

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
    EXPECT_LT(hills.r + hills.g + hills.b, grass.r + grass.g + grass.b) << "hills are darker";
}

TEST(MapPicture, MarksCitiesInTheirOwnersColours) {
    const MapModel model = Fixture();
    const Picture image = picture::DrawMap(model, std::nullopt);
    const std::int32_t barbarian = model.BarbarianNumber();
    EXPECT_EQ(Text(ColourOf(image, {1, 3})), Text(picture::PlayerColour(1, barbarian)));
    EXPECT_EQ(Text(ColourOf(image, {4, 3})), Text(picture::PlayerColour(2, barbarian)));
    EXPECT_NE(picture::PlayerColour(0, barbarian), picture::PlayerColour(1, barbarian));
    EXPECT_NE(picture::PlayerColour(1, barbarian), picture::PlayerColour(2, barbarian));
}

// A marked city is framed just outside its plot, whose own colour stays; a place off the map marks
// nothing.
TEST(MapPicture, FramesTheMarkedPlotsThatLieOnTheMap) {
    const MapModel model = Fixture();
    const Picture plain = picture::DrawMap(model, std::nullopt);
    const Picture marked = picture::DrawMap(model, std::nullopt, {{1, 3}, {-1, 0}, {9, 9}});
    const std::int32_t scale = picture::PlotScale(kSize);
    const PixelPlace centre = CentreOf({1, 3});
    const Rgb border = marked.ColourAt(centre.x - scale / 2 - 1, centre.y);
    EXPECT_EQ(Text(border), Text(marked.ColourAt(centre.x + scale - scale / 2, centre.y)));
    EXPECT_EQ(Text(border), Text(marked.ColourAt(centre.x, centre.y + scale - scale / 2)));
    EXPECT_NE(Text(border), Text(plain.ColourAt(centre.x - scale / 2 - 1, centre.y)));
    EXPECT_EQ(Text(ColourOf(marked, {1, 3})), Text(ColourOf(plain, {1, 3})));
    std::size_t changed = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        changed += plain.pixels[i] != marked.pixels[i];
    }
    EXPECT_LE(changed, static_cast<std::size_t>(4 * (scale + 2))) << "one frame only";
}

// Whether the crop cuts a plot of the cell at cell.
bool CellInCut(const MapModel& model, PlotPlace cell, const Cut& cut) {
    const std::int32_t plots = model.PlotsPerCell();
    for (std::int32_t y = cell.y * plots; y < (cell.y + 1) * plots; ++y) {
        for (std::int32_t x = cell.x * plots; x < (cell.x + 1) * plots; ++x) {
            if (model.Contains({x, y}) && crop::CutsPlace({cut, model.Size()}, x, y)) {
                return true;
            }
        }
    }
    return false;
}

// Every pixel of a cell lies in the shaded strip exactly when the crop cuts a plot of the cell.
void ExpectStripOver(const MapModel& model, const Cut& cut) {
    const Picture image = picture::DrawMap(model, cut);
    const std::int32_t scale = picture::PlotScale(model.Size());
    const scenario::MapSize cells = model.CellGrid();
    for (std::int32_t y = 0; y < cells.GridHeight; ++y) {
        for (std::int32_t x = 0; x < cells.GridWidth; ++x) {
            const bool cutOff = CellInCut(model, {x, y}, cut);
            const std::int32_t top = (cells.GridHeight - 1 - y) * scale;
            for (std::int32_t py = top; py < top + scale; ++py) {
                for (std::int32_t px = x * scale; px < x * scale + scale; ++px) {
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
        for (std::int32_t tiles = 1; tiles < extent; ++tiles) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(tiles));
            ExpectStripOver(model, Cut{edge, tiles});
        }
    }
}

TEST(MapPicture, ShadesNothingForACutThatTheCropRefusesOrThatCutsNothing) {
    const MapModel model = Fixture();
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
    const struct {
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
    ASSERT_EQ(model.PlotsPerCell(), 3);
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
    model.Store({4095, 0}, city);
    const Picture image = picture::DrawMap(model, std::nullopt);
    EXPECT_EQ(Text(image.ColourAt(682, 682)), Text(picture::PlayerColour(2, 3)));
    EXPECT_EQ(Text(image.ColourAt(340, 340)), Text(picture::colours::kOcean));
}

TEST(Png, ChecksumsMatchTheirStandardCheckValues) {
    EXPECT_EQ(picture::Crc32("123456789"), 0xCBF43926U);
    EXPECT_EQ(picture::Adler32("Wikipedia"), 0x11E60398U);
}

}  // namespace
