// Plot blocks of the cut strip are dropped, the others moved; the map header follows the cut.

#include <gtest/gtest.h>

#include "crop_fixture.hpp"

namespace {

using crop::CropEdge;
using crop_testing::Crop;
using crop_testing::LinesWith;

struct PlotCase {
    const char* name;
    CropEdge edge;
    std::int32_t tiles;
    std::vector<std::string> coordinates;  // every coordinate line written, in file order
    std::vector<std::string> header;       // the size and plot count lines written
};

class PlotCropping : public testing::TestWithParam<PlotCase> {};

// A 4 x 3 map: columns 0..3, rows 0..2.
TEST_P(PlotCropping, DropsTheStripAndShiftsWhatStays) {
    const PlotCase& c = GetParam();
    const auto outcome = Crop(crop_testing::SmallScenario({}, 4, 3), c.edge, c.tiles, {4, 3});
    EXPECT_EQ(LinesWith(outcome.text, "x="), c.coordinates);
    std::vector<std::string> header = LinesWith(outcome.text, "grid ");
    const auto plots = LinesWith(outcome.text, "num plots written");
    header.insert(header.end(), plots.begin(), plots.end());
    EXPECT_EQ(header, c.header);
    EXPECT_EQ(LinesWith(outcome.text, "BeginPlot").size(), c.coordinates.size());
    EXPECT_EQ(LinesWith(outcome.text, "wrap X="), std::vector<std::string>{"\twrap X=0"});
}

INSTANTIATE_TEST_SUITE_P(
    EachEdge, PlotCropping,
    testing::Values(PlotCase{"Bottom2",
                             CropEdge::Bottom,
                             2,
                             {"\tx=0,y=0", "\tx=1,y=0", "\tx=2,y=0", "\tx=3,y=0"},
                             {"\tgrid width=4", "\tgrid height=1", "\tnum plots written=4"}},
                    PlotCase{"Top1",
                             CropEdge::Top,
                             1,
                             {"\tx=0,y=0", "\tx=0,y=1", "\tx=1,y=0", "\tx=1,y=1", "\tx=2,y=0",
                              "\tx=2,y=1", "\tx=3,y=0", "\tx=3,y=1"},
                             {"\tgrid width=4", "\tgrid height=2", "\tnum plots written=8"}},
                    PlotCase{"Left3",
                             CropEdge::Left,
                             3,
                             {"\tx=0,y=0", "\tx=0,y=1", "\tx=0,y=2"},
                             {"\tgrid width=1", "\tgrid height=3", "\tnum plots written=3"}},
                    PlotCase{"Right1",
                             CropEdge::Right,
                             1,
                             {"\tx=0,y=0", "\tx=0,y=1", "\tx=0,y=2", "\tx=1,y=0", "\tx=1,y=1",
                              "\tx=1,y=2", "\tx=2,y=0", "\tx=2,y=1", "\tx=2,y=2"},
                             {"\tgrid width=3", "\tgrid height=3", "\tnum plots written=9"}},
                    PlotCase{"RightNone",
                             CropEdge::Right,
                             0,
                             {"\tx=0,y=0", "\tx=0,y=1", "\tx=0,y=2", "\tx=1,y=0", "\tx=1,y=1",
                              "\tx=1,y=2", "\tx=2,y=0", "\tx=2,y=1", "\tx=2,y=2", "\tx=3,y=0",
                              "\tx=3,y=1", "\tx=3,y=2"},
                             {"\tgrid width=4", "\tgrid height=3", "\tnum plots written=12"}}),
    crop_testing::CaseName());

TEST(PlotCropping, DropsABlockWithEverythingInItAndKeepsBodyLinesByteForByte) {
    const std::string scenario = crop_testing::Lf({
        "BeginPlot", "\tx=0, y = 5", "\tBeginUnit", "\t\tUnitType=UNIT_WARRIOR, UnitOwner=0",
        "\tEndUnit", "\tBeginCity", "\t\tCityName=Dropped", "\tEndCity", "EndPlot",  //
        "BeginPlot", "\tx=1, y=5", "  \tFeatureType=FEATURE_FOREST, FeatureVariety=0 ",
        "EndPlot",  //
    });
    const auto outcome = Crop(scenario, CropEdge::Left, 1, {2, 6});
    EXPECT_EQ(outcome.text,
              "BeginPlot\r\n\tx=0,y=5\r\n  \tFeatureType=FEATURE_FOREST, FeatureVariety=0 "
              "\r\nEndPlot\r\n");
}

// The size lines are read as the summary reads them, blanks anywhere; the other keys of the
// header as the game looks them up, so "num plots written = 200" holds none and stays.
TEST(MapHeader, RewritesOnlyTheCutAxisInTheWrittenForm) {
    const std::string header =
        crop_testing::Lf({"BeginMap", "\tgrid width = 20", "grid height=10", "\twrap X=1",
                          "\twrap Y=1", "\tnum plots written=200", "\tnum plots written = 200",
                          "\tnum signs written=0", "\twrap X=1, num signs written=5,", "EndMap"});
    EXPECT_EQ(Crop(header, CropEdge::Left, 2, {20, 10}).text,
              "BeginMap\r\n\tgrid width=18\r\ngrid height=10\r\n\twrap X=0\r\n\twrap Y=1\r\n"
              "\tnum plots written=180\r\n\tnum plots written = 200\r\n\tnum signs written=0\r\n"
              "\twrap X=0, num signs written=0,\r\nEndMap\r\n");
    EXPECT_EQ(Crop(header, CropEdge::Bottom, 3, {20, 10}).text,
              "BeginMap\r\n\tgrid width = 20\r\n\tgrid height=7\r\n\twrap X=0\r\n\twrap Y=1\r\n"
              "\tnum plots written=140\r\n\tnum plots written = 200\r\n\tnum signs written=0\r\n"
              "\twrap X=0, num signs written=0,\r\nEndMap\r\n");
}

}  // namespace
