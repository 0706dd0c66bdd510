// Plot blocks of the cut strip are dropped, the others moved; the map header follows the cut, its
// counts the blocks that the game reads.

#include <gtest/gtest.h>

#include <optional>

#include "crop_fixture.hpp"

namespace {

using crop::CropEdge;
using crop_testing::Crop;
using crop_testing::LinesWith;

// The width and height expected in header follow from the 4 x 3 map less the tiles cut on one
// axis, and the plot count is their product: Left by 3 leaves 1 x 3, so 3 plots.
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
    // The map has no players, so only the plot blocks and the map header are checked here.
    const PlotCase& c = GetParam();
    const auto outcome = Crop(crop_testing::SmallScenario({}, 4, 3), c.edge, c.tiles, {4, 3});
    // The search text is lower case, so the "wrap X=" line of the header does not land among the
    // coordinates.
    EXPECT_EQ(LinesWith(outcome.text, "x="), c.coordinates);
    // The size lines come first and the plot count is appended, so the order compared is fixed by
    // this test and not by where the lines stand in the text.
    std::vector<std::string> header = LinesWith(outcome.text, "grid ");
    const auto plots = LinesWith(outcome.text, "num plots written");
    header.insert(header.end(), plots.begin(), plots.end());
    EXPECT_EQ(header, c.header);
    // One block for each coordinate line: a block left behind without its coordinates, or a
    // coordinate line left without its block, would break this.
    EXPECT_EQ(LinesWith(outcome.text, "BeginPlot").size(), c.coordinates.size());
    // The whole list is compared, so there must be exactly one such line, and it must read 0 for
    // each edge, even in the case that cuts no tiles.
    EXPECT_EQ(LinesWith(outcome.text, "wrap X="), std::vector<std::string>{"\twrap X=0"});
}

// Cuts at the left and bottom renumber what stays, while cuts at the right and top only shorten
// the map. Bottom by 2 drops rows 0 and 1, and row 2 becomes y=0; Top by 1 drops row 2, and rows 0
// and 1 keep their numbers. The plots are listed column by column, x first and then y, as they
// stand in the scenario.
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

// The comparison covers the complete output, so a leftover unit or city line of the dropped block
// at x=0 would show. The second block moves from x=1 to x=0.
TEST(PlotCropping, DropsABlockWithEverythingInItAndKeepsBodyLinesByteForByte) {
    const std::string scenario = crop_testing::Lf({
        "BeginPlot", "\tx=0, y=5", "\tBeginUnit", "\t\tUnitType=UNIT_WARRIOR, UnitOwner=0",
        "\tEndUnit", "\tBeginCity", "\t\tCityName=Dropped", "\tEndCity", "EndPlot",  //
        "BeginPlot", "\tx=1, y=5", "  \tFeatureType=FEATURE_FOREST, FeatureVariety=0 ",
        "EndPlot",  //
    });
    const auto outcome = Crop(scenario, CropEdge::Left, 1, {2, 6});
    // The coordinate line is written anew, without the blank after the comma, while the feature
    // line keeps its odd indent and its trailing blank.
    EXPECT_EQ(outcome.text,
              "BeginPlot\r\n\tx=0,y=5\r\n  \tFeatureType=FEATURE_FOREST, FeatureVariety=0 "
              "\r\nEndPlot\r\n");
}

// The teams that see a plot are not kept: the reveal key read goes with the numbers listed after
// it, blanks in the list and every other entry stay, and a line left with blanks alone goes.
TEST(PlotCropping, DropsTheRevealKeyWithItsListAndNothingElse) {
    const struct {
        std::string_view line;
        std::string_view written;  // nothing where the line goes
    } cases[] = {
        {"\tTeamReveal=0,", ""},
        {"\tTeamReveal=0,1,2,", ""},
        {"\tTeamReveal=0, 1 ,\v2\f", ""},
        {"\tTeamReveal=0,1, ,2", ""},
        {"\tTeamReveal=0,1,,2,x7=3", "\t,x7=3"},
        {"\tTeamReveal=0,1,1 2,3", "\t1 2,3"},
        {"\tTeamReveal=0,12a,3", "\t12a,3"},
        {"\tTeamReveal=0,3=,4", "\t3=,4"},
        {"\tRoute=1, TeamReveal=0,1", "\tRoute=1"},
        {"\tRouteType=ROUTE_ROAD, TeamReveal=0,1", "\tRouteType=ROUTE_ROAD, TeamReveal=0,1"},
        {"\tRoute=1, TeamReveal=0,1, TeamReveal=2,3", "\tRoute=1, TeamReveal=2,3"},
        {"\tTeamReveal =0,1", "\tTeamReveal =0,1"},
    };
    for (const auto& [line, written] : cases) {
        const std::string scenario = crop_testing::Lf(
            {"BeginPlot", "\tx=1,y=0", std::string(line), "\tPlotType=2", "EndPlot"});
        const auto outcome = Crop(scenario, CropEdge::Left, 1, {2, 1});
        const std::string kept = written.empty() ? "" : std::string(written) + "\r\n";
        EXPECT_EQ(outcome.text, "BeginPlot\r\n\tx=0,y=0\r\n" + kept + "\tPlotType=2\r\nEndPlot\r\n")
            << line;
    }
}

// The size lines are read as the summary reads them, blanks anywhere; the other keys of the
// header as the game reads them, one a line, so "num plots written = 200" holds none and the
// sign count beside the wrap stays.
TEST(MapHeader, RewritesOnlyTheCutAxisInTheWrittenForm) {
    // Both crops start from this same text. The last wrap line stands behind EndMap and so outside
    // the header, which is why it keeps its 1 in both results.
    const std::string header = crop_testing::Lf(
        {"BeginMap", "\tgrid width = 20", "grid height=10", "\twrap X=1", "\twrap Y=1",
         "\tnum plots written = 0", "\tnum plots written = 200", "\tnum signs written=0",
         "\twrap X=1, num signs written=5,", "EndMap", "\twrap X=1"});
    // The width goes from 20 to 18 and takes the written form; the height is not cut and keeps its
    // line without the tab.
    EXPECT_EQ(Crop(header, CropEdge::Left, 2, {20, 10}).text,
              "BeginMap\r\n\tgrid width=18\r\ngrid height=10\r\n\twrap X=0\r\n\twrap Y=1\r\n"
              "\tnum plots written = 0\r\n\tnum plots written = 200\r\n\tnum signs written=0\r\n"
              "\twrap X=0, num signs written=5,\r\nEndMap\r\n\twrap X=1\r\n");
    // The height goes from 10 to 7 and now gains its tab, while the width line keeps its blanks.
    // Wrap X is cleared for this vertical cut too, and wrap Y stays 1.
    EXPECT_EQ(Crop(header, CropEdge::Bottom, 3, {20, 10}).text,
              "BeginMap\r\n\tgrid width = 20\r\n\tgrid height=7\r\n\twrap X=0\r\n\twrap Y=1\r\n"
              "\tnum plots written = 0\r\n\tnum plots written = 200\r\n\tnum signs written=0\r\n"
              "\twrap X=0, num signs written=5,\r\nEndMap\r\n\twrap X=1\r\n");
}

}  // namespace

namespace {

using Lines = std::vector<std::string>;

// A 3 x 1 map with a sign at x = 2, cut by one column: the counts that the crop writes make the
// game read the kept blocks among those that it read before; the report names a count that is
// not what the map gives, and the crop refuses where no count can keep what the game reads.
struct CountCase {
    const char* name;
    Lines body;  // what follows the map header
    // The two counts are text pasted behind the "=" of the header lines, so a case can also give a
    // negative number.
    const char* plotCount;
    const char* signCount;
    CropEdge edge;
    Lines written;  // the counts written
    // In both reports the first number is the count written and the second the one that the
    // cropped map gives: width times height for plots, the kept sign blocks for signs. An empty
    // optional means that the two agree and nothing is reported.
    std::optional<crop::HeaderCountWritten> plotReport;
    std::optional<crop::HeaderCountWritten> signReport;
    // Empty where the crop must succeed; otherwise the exact message of the exception. The default
    // lets the other cases leave it out.
    std::string refusal = {};
};

// GoogleTest finds this overload through the namespace of CountCase and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the whole line inside the block, so that a case can also build a block that holds no
// coordinates.
Lines Plot(const std::string& coordinates) {
    return {"BeginPlot", coordinates, "EndPlot"};
}

// The row is fixed at 0, the only one of a 3 x 1 map.
Lines Sign(int x, const std::string& caption) {
    return {"BeginSign", "\tplotX=" + std::to_string(x), "\tplotY=0", "\tcaption=" + caption,
            "EndSign"};
}

// Keeps the parts in the order given, which matters because the place of a sign among the plot
// blocks decides whether it is read.
Lines Joined(std::initializer_list<Lines> parts) {
    Lines lines;
    for (const Lines& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

class HeaderCounts : public testing::TestWithParam<CountCase> {};

// Runs the crop on a real file and reads the result back from the same path, so that a refusal can
// be checked for leaving the file as it was.
TEST_P(HeaderCounts, FollowTheKeptBlocksThatTheGameReads) {
    const CountCase& c = GetParam();
    Lines lines = {"BeginMap",
                   "\tgrid width=3",
                   "\tgrid height=1",
                   std::string("\tnum plots written=") + c.plotCount,
                   std::string("\tnum signs written=") + c.signCount,
                   "EndMap"};
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    const testing_support::TempFolder folder;
    const std::string input = crop_testing::Lf(lines);
    const std::string path = folder.Write("map.CivBeyondSwordWBSave", input);
    const crop::CropRequest request{path, crop::CropCounts(c.edge, 1), {3, 1}};
    crop::WorkLists lists;
    try {
        const crop::CropReport report = crop::RunCrop(request, lists);
        // Reached only when the crop did not throw, so a case that expects a refusal fails here.
        EXPECT_EQ(c.refusal, "");
        const std::string text = testing_support::ReadBytes(path);
        // Plot counts come before sign counts, the order in which the cases list them.
        Lines counts = LinesWith(text, "num plots written");
        const Lines signs = LinesWith(text, "num signs written");
        counts.insert(counts.end(), signs.begin(), signs.end());
        EXPECT_EQ(counts, c.written);
        EXPECT_EQ(report.plotCount, c.plotReport);
        EXPECT_EQ(report.signCount, c.signReport);
    } catch (const std::exception& refusal) {
        // An exception in a case that expects success also ends here and fails, since its message
        // is compared with the empty string.
        EXPECT_EQ(refusal.what(), c.refusal);
        // A refused crop must leave the input byte for byte.
        EXPECT_EQ(testing_support::ReadBytes(path), input);
    }
}

// A complete map in file order. Cutting one column at either side leaves two of these blocks.
const Lines kThreePlots = Joined({Plot("\tx=0,y=0"), Plot("\tx=1,y=0"), Plot("\tx=2,y=0")});

// In PlotBlocksPastTheCount the game reads the blocks at x=0 and x=1; the cut drops the first, so
// 1 is written although the map gives 2. In the refused case the right cut leaves two plots with
// the sign at x=0 directly behind them: a sign count of 1 would read that one instead of "after",
// and 2 would read both. Where "after" stands at x=2 it is cut as well, and a count of 0 solves
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderCounts,
    testing::Values(
        CountCase{"AsTheGameWritesThem",
                  Joined({kThreePlots, Sign(2, "s")}),
                  "3",
                  "1",
                  CropEdge::Left,
                  {"\tnum plots written=2", "\tnum signs written=1"},
                  std::nullopt,
                  std::nullopt},
        CountCase{"APlotBlockMissing",
                  Joined({Plot("\tx=0,y=0"), Plot("\tx=2,y=0"), Sign(2, "s")}),
                  "2",
                  "1",
                  CropEdge::Left,
                  {"\tnum plots written=1", "\tnum signs written=1"},
                  crop::HeaderCountWritten{1, 2},
                  std::nullopt},
        // A plot block without coordinates lands on no plot but is counted.
        CountCase{"APlotBlockWithoutCoordinates",
                  Joined({Plot("\tx=0,y=0"), Plot("\tPlotType=1"), kThreePlots}),
                  "5",
                  "0",
                  CropEdge::Right,
                  {"\tnum plots written=4", "\tnum signs written=0"},
                  crop::HeaderCountWritten{4, 2},
                  std::nullopt},
        CountCase{"PlotBlocksPastTheCount",
                  Joined({kThreePlots, Sign(1, "s")}),
                  "2",
                  "1",
                  CropEdge::Left,
                  {"\tnum plots written=1", "\tnum signs written=1"},
                  crop::HeaderCountWritten{1, 2},
                  std::nullopt},
        CountCase{"ANegativeCountReadsNoPlot",
                  kThreePlots,
                  "-1",
                  "0",
                  CropEdge::Left,
                  {"\tnum plots written=0", "\tnum signs written=0"},
                  crop::HeaderCountWritten{0, 2},
                  std::nullopt},
        CountCase{"SignsPastTheCount",
                  Joined({kThreePlots, Sign(1, "read"), Sign(2, "unread")}),
                  "3",
                  "1",
                  CropEdge::Left,
                  {"\tnum plots written=2", "\tnum signs written=1"},
                  std::nullopt,
                  crop::HeaderCountWritten{1, 2}},
        // A sign between the plot blocks is not read: the signs are read after the plots.
        CountCase{"ASignAmongThePlotsStaysUnread",
                  Joined({Plot("\tx=0,y=0"), Sign(1, "among"), Plot("\tx=1,y=0"), Plot("\tx=2,y=0"),
                          Sign(2, "after")}),
                  "3",
                  "1",
                  CropEdge::Left,
                  {"\tnum plots written=2", "\tnum signs written=1"},
                  std::nullopt,
                  crop::HeaderCountWritten{1, 2}},
        // Cutting the last plots that the game reads would bring it to read the sign before them.
        CountCase{"ASignThatTheCropWouldBringTheGameToRead",
                  Joined({Plot("\tx=0,y=0"), Plot("\tx=1,y=0"), Sign(0, "among"), Plot("\tx=2,y=0"),
                          Sign(1, "after")}),
                  "3",
                  "1",
                  CropEdge::Right,
                  {},
                  std::nullopt,
                  std::nullopt,
                  "The sign block at line 13 is not read by the game, but would be after the crop"},
        CountCase{"NoSignReadAfterwardsBringsNone",
                  Joined({Plot("\tx=0,y=0"), Plot("\tx=1,y=0"), Sign(0, "among"), Plot("\tx=2,y=0"),
                          Sign(2, "after")}),
                  "3",
                  "1",
                  CropEdge::Right,
                  {"\tnum plots written=2", "\tnum signs written=0"},
                  std::nullopt,
                  crop::HeaderCountWritten{0, 1}}),
    crop_testing::CaseName());

}  // namespace
