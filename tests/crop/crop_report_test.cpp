// What a crop and its dry run tell beyond the text they write: every change named, and a crop
// that would change no byte of the scenario replacing nothing.

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>

#include "crop/backups.hpp"
#include "crop_fixture.hpp"
#include "scenario/summary.hpp"

namespace {

using crop::CropEdge;
using testing_support::ReadBytes;
using testing_support::TempFolder;

// Four players on teams 0 to 3 on a 6 x 1 map, cut by 2 on the left. Player 1 starts at 5 but
// its last settler stands at 1, in the cut; player 2 starts at 0, in the cut, but its last
// settler stands at 4; player 1 has a city at 3, outside the cut. Every plot with a unit is seen
// by team 0, and an empty line stands after the map header.
std::string PlayersWithSettlersAndACity() {
    std::string text = crop_testing::SmallScenario({2, 5, 0, 4}, 6, 1);
    const auto addToPlot = [&text](int x, const std::string& lines) {
        const std::string plot = "\tx=" + std::to_string(x) + ",y=0\n";
        text.insert(text.find(plot) + plot.size(), lines);
    };
    const auto addUnit = [&addToPlot](int x, const std::string& unit) {
        addToPlot(x, "\tBeginUnit\n\t\tUnitType=" + unit + "\n\tEndUnit\n\tTeamReveal=0,\n");
    };
    addUnit(1, "UNIT_SETTLER, UnitOwner=1");
    addUnit(4, "UNIT_SETTLER, UnitOwner=2");
    addUnit(3, "UNIT_WARRIOR, UnitOwner=3");
    addToPlot(3, "\tBeginCity\n\t\tCityOwner=1\n\tEndCity\n");
    const std::size_t afterHeader = text.find("EndMap\n") + 7;
    return text.substr(0, afterHeader) + "\n" + text.substr(afterHeader);
}

TEST(CropReport, NamesEveryChangeAlikeInTheCropAndItsDryRun) {
    const TempFolder folder;
    const std::string scenario = PlayersWithSettlersAndACity();
    const std::string path = folder.Write("map.CivBeyondSwordWBSave", scenario);
    const crop::CropRequest request{path, crop::CropCounts(CropEdge::Left, 2), {6, 1}};
    crop::WorkLists lists;
    const crop::CropReport dry = crop::DryRunCrop(request);
    const crop::CropReport done = crop::RunCrop(request, lists);
    for (const crop::CropReport& report : {dry, done}) {
        ASSERT_EQ(report.droppedPlayers.size(), 1u);
        EXPECT_EQ(report.droppedPlayers[0].number, 1);
        EXPECT_EQ(report.droppedPlayers[0].cause, crop::DropCause::LastSettler);
        EXPECT_EQ(report.droppedPlayers[0].place, (crop::Place{1, 0}));
        EXPECT_EQ(report.droppedTeams, std::vector<std::int32_t>{1});
        EXPECT_EQ(report.renumberedPlayers, (std::vector<crop::Renumbered>{{2, 1}, {3, 2}}));
        EXPECT_EQ(report.renumberedTeams, (std::vector<crop::Renumbered>{{2, 1}, {3, 2}}));
        EXPECT_EQ(report.movedStarts, (std::vector<crop::MovedStart>{{2, {0, 0}, {4, 0}}}));
        EXPECT_EQ(report.citiesOfDroppedPlayers, (std::vector<crop::OwnerlessCity>{{1, {3, 0}}}));
        EXPECT_EQ(report.droppedCities, 1);
        EXPECT_TRUE(report.wrapSwitchedOff);
        // The reveal lines of the plots at 3 and 4; that of the plot at 1 goes with its plot.
        EXPECT_EQ(report.revealLines, 2);
        EXPECT_EQ(report.lfLineEnds, std::count(scenario.begin(), scenario.end(), '\n'));
        EXPECT_EQ(report.emptyLines, 1);
        EXPECT_FALSE(report.unchanged);
        // Player 1 goes with its city outside the cut and its settler in it; the others keep
        // their units and start on the cropped map.
        EXPECT_EQ(report.players, (std::vector<crop::PlayerOutcome>{
                                      {0, 0, 0, 0, 0, 0, crop::Place{0, 0}},
                                      {1, std::nullopt, 1, 0, 1, 0, std::nullopt},
                                      {2, 1, 0, 0, 1, 1, crop::Place{2, 0}},
                                      {3, 2, 0, 0, 1, 1, crop::Place{2, 0}},
                                  }));
    }
}

// Kept as written, player 1's start at 5 keeps it although its last settler stands in the cut,
// and player 2's start at 0 drops it although its last settler stands outside; player 3 keeps
// its start but loses its city in the cut. The wrap line stays as it is.
TEST(CropReport, KeepsTheWrittenStartsAndTheWrapWhereAsked) {
    const TempFolder folder;
    std::string scenario = PlayersWithSettlersAndACity();
    const std::string cutPlot = "\tx=1,y=0\n";
    scenario.insert(scenario.find(cutPlot) + cutPlot.size(),
                    "\tBeginCity\n\t\tCityOwner=3\n\tEndCity\n");
    const std::string path = folder.Write("map.CivBeyondSwordWBSave", scenario);
    crop::CropRequest request{path, crop::CropCounts(CropEdge::Left, 2), {6, 1}};
    request.options = {.keepWrap = true, .keepStarts = true};
    crop::WorkLists lists;
    const crop::CropReport dry = crop::DryRunCrop(request);
    const crop::CropReport done = crop::RunCrop(request, lists);
    for (const crop::CropReport& report : {dry, done}) {
        EXPECT_EQ(report.options, request.options);
        ASSERT_EQ(report.droppedPlayers.size(), 1u);
        EXPECT_EQ(report.droppedPlayers[0].number, 2);
        EXPECT_EQ(report.droppedPlayers[0].cause, crop::DropCause::Start);
        EXPECT_EQ(report.droppedPlayers[0].place, (crop::Place{0, 0}));
        EXPECT_TRUE(report.movedStarts.empty());
        EXPECT_FALSE(report.wrapSwitchedOff);
        EXPECT_EQ(report.players, (std::vector<crop::PlayerOutcome>{
                                      {0, 0, 0, 0, 0, 0, crop::Place{0, 0}},
                                      {1, 1, 1, 1, 1, 0, crop::Place{3, 0}},
                                      {2, std::nullopt, 0, 0, 1, 0, std::nullopt},
                                      {3, 2, 1, 0, 1, 1, crop::Place{2, 0}},
                                  }));
        EXPECT_TRUE(report.players[3].LosesCities());
        EXPECT_FALSE(report.players[1].LosesCities());
    }
    const std::string written = ReadBytes(path);
    EXPECT_EQ(crop_testing::LinesWith(written, "wrap X"), std::vector<std::string>{"\twrap X=1"});
    EXPECT_EQ(crop_testing::LinesWith(written, "StartingX"),
              (std::vector<std::string>{"\tStartingX=0, StartingY=0", "\tStartingX=3, StartingY=0",
                                        "\tStartingX=2, StartingY=0"}));
}

// A player dropped by its own start, and a dry run that gives the summary of the text it would
// write.
TEST(CropReport, NamesAStartInTheCutAndSummarisesTheTextADryRunWouldWrite) {
    const TempFolder folder;
    const std::string path =
        folder.Write("map.CivBeyondSwordWBSave", crop_testing::SmallScenario({0, 3}, 4, 2));
    crop::WorkLists lists;
    scenario::IgnoringSummarySink sink;
    scenario::MapSize size;
    const crop::CropReport report =
        crop::DryRunCrop({path, crop::CropCounts(CropEdge::Left, 1), {4, 2}}, lists, {sink, size});
    ASSERT_EQ(report.droppedPlayers.size(), 1u);
    EXPECT_EQ(report.droppedPlayers[0].cause, crop::DropCause::Start);
    EXPECT_EQ(report.droppedPlayers[0].place, (crop::Place{0, 0}));
    EXPECT_EQ(size.GridWidth, 3);
    EXPECT_EQ(size.GridHeight, 2);
    EXPECT_EQ(lists.settlerOwners.size(), 0u);
}

#ifndef _WIN32
struct SameBytesCase {
    const char* name;
    std::string scenario;
    bool unchanged;
};

// A text that a crop by 0 writes as it stands, and the same text with one byte that the crop
// would change.
const std::string kWritten =
    "BeginMap\r\n\tgrid width=2\r\n\tgrid height=1\r\n\twrap X=0\r\nEndMap\r\nBeginPlot\r\n"
    "\tx=0,y=0\r\nEndPlot\r\nBeginPlot\r\n\tx=1,y=0\r\nEndPlot\r\n";

class SameBytes : public testing::TestWithParam<SameBytesCase> {};

// A crop that would write the scenario's own bytes leaves the file as it is, not even replaced
// by a copy (its inode stays), and keeps no backup. Any other crop replaces it.
TEST_P(SameBytes, DecidesWhetherTheCropReplacesTheScenario) {
    const TempFolder folder;
    const std::string path = folder.Write("map.CivBeyondSwordWBSave", GetParam().scenario);
    const crop::CropRequest request{path, crop::CropCounts(CropEdge::Bottom, 0), {2, 1}};
    EXPECT_EQ(crop::DryRunCrop(request).unchanged, GetParam().unchanged);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    crop::WorkLists lists;
    const crop::CropReport report = crop::RunCrop(request, lists);
    EXPECT_EQ(report.unchanged, GetParam().unchanged);
    EXPECT_EQ(crop::CropWrites(request, report), !GetParam().unchanged);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino == before.st_ino, GetParam().unchanged);
    EXPECT_EQ(ReadBytes(path), kWritten);
    EXPECT_EQ(crop::HasBackup(path), !GetParam().unchanged);
    EXPECT_EQ(folder.Entries().size(), GetParam().unchanged ? 1u : 2u) << "no work file";
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    CropReport, SameBytes,
    testing::Values(
        SameBytesCase{"Written", kWritten, true},
        SameBytesCase{"LfEnd", Replaced(kWritten, "EndMap\r\n", "EndMap\n"), false},
        SameBytesCase{"NoFinalLineBreak", kWritten.substr(0, kWritten.size() - 2), false},
        SameBytesCase{"EmptyLine", Replaced(kWritten, "EndMap\r\n", "EndMap\r\n\r\n"), false},
        SameBytesCase{"LoneCr", Replaced(kWritten, "EndMap", "End\rMap"), false},
        SameBytesCase{"WrapOn", Replaced(kWritten, "X=0", "X=1"), false},
        SameBytesCase{"SpacedCoordinates", Replaced(kWritten, "x=1,y=0", "x=1, y=0"), false}),
    crop_testing::CaseName());
#endif

}  // namespace
