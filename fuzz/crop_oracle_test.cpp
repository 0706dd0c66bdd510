// The crop target's account of the lines a crop must keep: what it counts, and what it leaves
// out where the structure around a line is unclear.

#include "crop_oracle.hpp"

#include <gtest/gtest.h>

namespace {

using fuzz::CutBox;

struct MustStayCase {
    const char* name;
    const char* scenario;
    std::vector<std::string> mustStay;
};

void PrintTo(const MustStayCase& row, std::ostream* out) {
    *out << row.name;
}

// A 2 x 1 map cut by one column on the left: the plot at x=0 goes, the plot at x=1 stays.
const CutBox kLeftColumn = CutBox::OneEdge(crop::CropEdge::Left, 1, {2, 1});

const MustStayCase kMustStayCases[] = {
    {"UnknownLinesOutsideBlocksAndInKeptPlots",
     "Version=11\nBeginTeam\n\tTech=A\nEndTeam\n\tworld size=S\r\n\n"
     "BeginPlot\n\tx=0,y=0\n\tTerrainType=A\nEndPlot\n"
     "BeginPlot\n\tx=1,y=0\n\tTerrainType=B\n\tBeginUnit\n\t\tLevel=1\n\tEndUnit\nEndPlot\nLast",
     {"Version=11", "\tworld size=S", "\tTerrainType=B", "Last"}},
    {"NoLineThatACropRuleReads",
     "\tgrid width=2\nwrap X=1\nTeamReveal=0\nAtWar=1\nBeginGame\nPlayer0Culture=5\nKept",
     {"Kept"}},
    {"NoPlotWithoutOnePlainCoordinateLine",
     "BeginPlot\n\tx=1,y=0\n\tx=1,y=0\n\tA\nEndPlot\n"
     "BeginPlot\n\tBeginUnit\n\tx=1,y=0\n\tEndUnit\n\tB\nEndPlot\n"
     "BeginPlot\n\tx=1,y=0 z\n\tC\nEndPlot\nBeginPlot\n\tx=5,y=0\n\tD\nEndPlot\n",
     {}},
    {"NoPlotInsideAnotherBlock",
     "BeginTeam\nBeginPlot\n\tx=1,y=0\n\tA\nEndPlot\nEndTeam\nB\nBeginPlot "
     "x\n\tx=1,y=0\n\tC\nEndPlot",
     {"B"}},
    {"NothingInsideAnUnterminatedBlock", "A\nBeginSign\n\tB\n", {"A"}},
    {"NothingAfterALineWithTwoMarkers", "A\nEndTeam BeginTeam\nB\n", {"A"}},
};

class MustStayTest : public testing::TestWithParam<MustStayCase> {};

TEST_P(MustStayTest, CountsTheLinesThatPlainlyStay) {
    EXPECT_EQ(fuzz::LinesThatMustStay(GetParam().scenario, kLeftColumn), GetParam().mustStay);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MustStayTest, testing::ValuesIn(kMustStayCases),
                         [](const testing::TestParamInfo<MustStayCase>& param) {
                             return std::string(param.param.name);
                         });

// A 3 x 3 map cut by one tile at every edge keeps only its middle plot: each plot beside it lies
// in the strip of a different edge.
TEST(MustStayBoxTest, CountsOnlyThePlotsInsideTheKeptBox) {
    CutBox middle;
    middle.left = middle.right = middle.bottom = middle.top = 1;
    middle.size = {3, 3};
    const char* scenario =
        "BeginPlot\n\tx=0,y=1\n\tA\nEndPlot\nBeginPlot\n\tx=2,y=1\n\tB\nEndPlot\n"
        "BeginPlot\n\tx=1,y=0\n\tC\nEndPlot\nBeginPlot\n\tx=1,y=2\n\tD\nEndPlot\n"
        "BeginPlot\n\tx=1,y=1\n\tE\nEndPlot\n";
    EXPECT_EQ(fuzz::LinesThatMustStay(scenario, middle), std::vector<std::string>{"\tE"});
}

TEST(FirstMissingLineTest, FindsTheFirstLineMissingInItsOrder) {
    const std::vector<std::string> mustStay{"a", "b", "b"};
    EXPECT_EQ(fuzz::FirstMissingLine(mustStay, "a\r\nx\r\nb\r\nb\r\n"), std::nullopt);
    EXPECT_EQ(fuzz::FirstMissingLine(mustStay, "b\r\na\r\nb\r\n"), "b");
    EXPECT_EQ(fuzz::FirstMissingLine(mustStay, ""), "a");
}

}  // namespace
