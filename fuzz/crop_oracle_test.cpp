// The crop target's accounts of what a crop must keep: the lines that it counts, and what it
// leaves out where the structure around a line is unclear; what the game reads of the plot and
// sign blocks.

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
    // Outside blocks and in the game settings only a size is read, by the summary.
    {"OnlySizesOutsideBlocks",
     "\tgrid width=2\nwrap "
     "X=1\nTeamReveal=0\nAtWar=1\nBeginGame\nPlayer0Culture=5\ngridheight=1\nKept",
     {"wrap X=1", "TeamReveal=0", "AtWar=1", "Player0Culture=5", "Kept"}},
    {"TheMapHeadersKeysOneALine",
     "BeginMap\n\tgrid width=2\n\twrap X=1\n\twrap Y=1\n\tnum plots written=0\n"
     "\tclimate=C, num signs written=1\nEndMap\n",
     {"\twrap Y=1", "\tclimate=C, num signs written=1"}},
    // The coordinates that the game reads, wherever they stand; none where they are no plain
    // numbers; a plot off the map is not counted.
    {"PlotsByTheCoordinatesTheGameReads",
     "BeginPlot\n\tx=1,y=0\n\tx=1,y=0\n\tA\nEndPlot\n"
     "BeginPlot\n\tBeginUnit\n\tx=0,y=0\n\tEndUnit\n\tB\nEndPlot\n"
     "BeginPlot\n\tx=1,y=0 z\n\tC\nEndPlot\nBeginPlot\n\tx=5,y=0\n\tD\nEndPlot\n",
     {"\tA", "\tB"}},
    {"KeysThatACropChangesInAPlot",
     "BeginPlot\n\ty=0, x=1\n\tTeamReveal=0,\n\tPlotType=1, TeamReveal=0,\n\tPlayer0Culture=1\n"
     "\tPlotType=2, Player0Culture=1\nEndPlot\n",
     {"\tPlotType=1, TeamReveal=0,", "\tPlotType=2, Player0Culture=1"}},
    {"NoPlotInsideAnotherBlock",
     "BeginTeam\nBeginPlot\n\tx=1,y=0\n\tA\nEndPlot\nEndTeam\nB\nBeginPlot "
     "x\n\tx=1,y=0\n\tC\nEndPlot",
     {"B", "BeginPlot x", "\tx=1,y=0", "\tC"}},
    {"NothingInsideAnUnterminatedBlock", "A\nBeginSign\n\tB\n", {"A"}},
    {"NothingAfterALineWithTwoMarkers", "A\nEndTeam, BeginTeam\nB\n", {"A"}},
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

// What the game reads of a 2 x 1 map cut by one column on the left, whose count reads the first
// two of its three plot blocks and whose sign comes after them: the plot at x=1 and the sign.
TEST(FirstReadingFaultTest, ComparesTheKeptPlotsAndSignsThatTheGameReads) {
    const std::string before =
        "BeginMap\n\tnum plots written=2\n\tnum signs written=1\nEndMap\n"
        "BeginPlot\n\tx=0,y=0\nEndPlot\nBeginPlot\n\tx=1,y=0\nEndPlot\n"
        "BeginPlot\n\tx=1,y=0\n\tPlotType=1\nEndPlot\n"
        "BeginSign\n\tplotX=1\n\tplotY=0\n\tplayerType=0\n\tcaption=s\nEndSign\n";
    const auto after = [](std::string_view plots, std::string_view signs) {
        return "BeginMap\n\tnum plots written=" + std::string(plots) +
               "\n\tnum signs written=" + std::string(signs) +
               "\nEndMap\nBeginPlot\n\tx=0,y=0\nEndPlot\nBeginPlot\n\tx=0,y=0\n\tPlotType=1\n"
               "EndPlot\nBeginSign\n\tplotX=0\n\tplotY=0\n\tcaption=s\nEndSign\n";
    };
    EXPECT_EQ(fuzz::FirstReadingFault(before, after("1", "1"), kLeftColumn, {}), std::nullopt);
    EXPECT_EQ(fuzz::FirstReadingFault(before, after("2", "1"), kLeftColumn, {}),
              "the game reads plot block 1 as 0,0, not nothing");
    EXPECT_EQ(fuzz::FirstReadingFault(before, after("3", "1"), kLeftColumn, {}),
              "fewer plot blocks than the plot count");
    EXPECT_EQ(fuzz::FirstReadingFault(before, after("1", "0"), kLeftColumn, {}),
              "the game reads sign 0 as nothing, not 0,0 's'");
    // A sign of a dropped player goes; a count that is no plain number is not compared.
    EXPECT_EQ(fuzz::FirstReadingFault(before, after("1", "0"), kLeftColumn, {0}), std::nullopt);
    EXPECT_EQ(fuzz::FirstReadingFault(before, after("$1", "0"), kLeftColumn, {}), std::nullopt);
}

}  // namespace
