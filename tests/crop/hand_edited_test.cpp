// Crops of scenarios as map makers edit them by hand, each run as a crop and as a dry run: both
// refuse with the same message and leave the file as it was, or the crop writes a file that keeps
// every key the game reads with its civilization and that the program itself accepts.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "crop/crop_run.hpp"
#include "crop_fixture.hpp"
#include "ownership_check.hpp"
#include "scenario/text_file.hpp"
#include "temp_folder.hpp"
#include "timing.hpp"

namespace {

using crop::CropEdge;
using testing_support::ReadBytes;

// Three teams of one player each on a 4 x 2 map; a cut of the left column drops player 0 and its
// team. Player 1 has a city on plot 1,0 with everyone's culture, player 2 a warrior on plot 2,1.
const std::vector<std::string> kBase = {
    "BeginGame",
    "\tEra=ERA_ANCIENT",
    "EndGame",
    "BeginTeam",
    "\tTeamID=0",
    "\tContactWithTeam=1",
    "EndTeam",
    "BeginTeam",
    "\tTeamID=1",
    "\tContactWithTeam=0",
    "\tAtWar=2",
    "EndTeam",
    "BeginTeam",
    "\tTeamID=2",
    "\tContactWithTeam=1",
    "\tEspionageTeam=0, EspionageAmount=5",
    "EndTeam",
    "BeginPlayer",
    "\tTeam=0",
    "\tCivType=CIV_A",
    "\tStartingX=0, StartingY=0",
    "EndPlayer",
    "BeginPlayer",
    "\tTeam=1",
    "\tCivType=CIV_B, LeaderType=LEADER_B",
    "\tStartingX=2, StartingY=1",
    "\tAttitudePlayer=0, AttitudeExtra=2",
    "EndPlayer",
    "BeginPlayer",
    "\tTeam=2",
    "\tCivType=CIV_C",
    "\tStartingX=3, StartingY=0",
    "EndPlayer",
    "BeginMap",
    "\tgrid width=4",
    "\tgrid height=2",
    "\twrap X=1",
    "\tnum plots written=8",
    "\tnum signs written=1",
    "EndMap",
    "BeginPlot",
    "\tx=0,y=0",
    "\tPlotType=1",
    "EndPlot",
    "BeginPlot",
    "\tx=0,y=1",
    "\tPlotType=2",
    "EndPlot",
    "BeginPlot",
    "\tx=1,y=0",
    "\tPlotType=2",
    "\tBeginCity",
    "\t\tCityOwner=1",
    "\t\tPlayer1Culture=7",
    "\tEndCity",
    "\tPlayer1Culture=4",
    "EndPlot",
    "BeginPlot",
    "\tx=1,y=1",
    "\tPlotType=2",
    "EndPlot",
    "BeginPlot",
    "\tx=2,y=0",
    "\tPlotType=2",
    "EndPlot",
    "BeginPlot",
    "\tx=2,y=1",
    "\tPlotType=2",
    "\tBeginUnit",
    "\t\tUnitType=UNIT_WARRIOR, UnitOwner=2",
    "\tEndUnit",
    "EndPlot",
    "BeginPlot",
    "\tx=3,y=0",
    "\tPlotType=2",
    "EndPlot",
    "BeginPlot",
    "\tx=3,y=1",
    "\tPlotType=2",
    "EndPlot",
    "BeginSign",
    "\tplotX=3",
    "\tplotY=1",
    "\tplayerType=1",
    "\tcaption=hello",
    "EndSign",
};

// The base with each line equal to a row's first text replaced by its second, which may hold
// several lines or none, or by kWithoutItsBlock, which takes the whole block of the line out; a
// first text that no line equals is an error of the table.
struct Change {
    std::string line;
    std::vector<std::string> into;
};

const std::vector<std::string> kWithoutItsBlock = {"(the whole block goes)"};

std::string Changed(const std::vector<Change>& changes) {
    std::vector<std::string> lines;
    std::vector<bool> used(changes.size(), false);
    bool inRemovedBlock = false;
    for (const std::string& line : kBase) {
        if (inRemovedBlock) {
            inRemovedBlock = !line.starts_with("End");
            continue;
        }
        bool replaced = false;
        for (std::size_t i = 0; i < changes.size() && !replaced; ++i) {
            if (!used[i] && changes[i].line == line && changes[i].into == kWithoutItsBlock) {
                while (!lines.back().starts_with("Begin")) {
                    lines.pop_back();
                }
                lines.pop_back();
                used[i] = replaced = inRemovedBlock = true;
            } else if (!used[i] && changes[i].line == line) {
                lines.insert(lines.end(), changes[i].into.begin(), changes[i].into.end());
                used[i] = replaced = true;
            }
        }
        if (!replaced) {
            lines.push_back(line);
        }
    }
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_TRUE(used[i]) << "no line " << changes[i].line;
    }
    return crop_testing::Lf(lines);
}

struct Outcome {
    std::optional<crop::CropReport> report;
    std::string message;
};

template <class Run>
Outcome OutcomeOf(Run run) {
    Outcome outcome;
    try {
        outcome.report = run();
    } catch (const std::exception& failure) {
        outcome.message = failure.what();
    }
    return outcome;
}

bool SameReport(const crop::CropReport& a, const crop::CropReport& b) {
    std::vector<std::int32_t> playersA;
    std::vector<std::int32_t> playersB;
    for (const auto& player : a.droppedPlayers) {
        playersA.push_back(player.number);
    }
    for (const auto& player : b.droppedPlayers) {
        playersB.push_back(player.number);
    }
    return playersA == playersB && a.droppedTeams == b.droppedTeams &&
           a.after.GridWidth == b.after.GridWidth && a.after.GridHeight == b.after.GridHeight &&
           a.droppedCities == b.droppedCities && a.droppedUnits == b.droppedUnits &&
           a.droppedSigns == b.droppedSigns;
}

struct HandEditCase {
    std::string name;
    std::vector<Change> changes;
    // The refusal that crop and dry run share, or empty where the crop succeeds.
    std::string refusal = {};
    CropEdge edge = CropEdge::Left;
    std::int32_t tiles = 1;
};

void PrintTo(const HandEditCase& c, std::ostream* out) {
    *out << c.name;
}

class HandEdited : public testing::TestWithParam<HandEditCase> {};

TEST_P(HandEdited, CropAndDryRunAgreeAndTheCropKeepsWhatTheGameReads) {
    const HandEditCase& c = GetParam();
    const std::string input = Changed(c.changes);
    const testing_support::TempFolder folder;
    const std::string path = folder.Write("map.CivBeyondSwordWBSave", input);
    const scenario::MapSize size = scenario::ReadMapSize(path);
    const crop::CropRequest request{path, crop::CropCounts(c.edge, c.tiles), size};
    const Outcome dry = OutcomeOf([&] { return crop::DryRunCrop(request); });
    crop::WorkLists lists;
    const Outcome done = OutcomeOf([&] { return crop::RunCrop(request, lists); });
    EXPECT_EQ(dry.message, done.message);
    if (!c.refusal.empty()) {
        EXPECT_EQ(done.message, c.refusal);
        EXPECT_EQ(ReadBytes(path), input);
        return;
    }
    ASSERT_EQ(done.message, "");
    ASSERT_TRUE(dry.report && done.report);
    EXPECT_TRUE(SameReport(*dry.report, *done.report));
    const std::string output = ReadBytes(path);
    crop_testing::ExpectSameOwners(input, output,
                                   {c.edge, c.tiles, size.GridWidth, size.GridHeight});
    // The program accepts what it wrote: a crop of it would not be refused.
    EXPECT_NO_THROW(
        crop::DryRunCrop({path, crop::CropCounts(c.edge, 0), scenario::ReadMapSize(path)}));
}

const std::string kLongest(scenario::kMaxLineLength - 1, 'w');

INSTANTIATE_TEST_SUITE_P(
    Kinds, HandEdited,
    testing::Values(
        // A team number that names no team block is no dropped team and moves no team.
        HandEditCase{"DroppedPlayerOnTeamMinusOne", {{"\tTeam=0", {"\tTeam=-1"}}}},
        HandEditCase{"DroppedPlayerOnTeamPastTheBlocks", {{"\tTeam=0", {"\tTeam=3"}}}},
        // Only the key of the dropped player goes, or only the key that a rule removes.
        HandEditCase{"CityOwnerAndDroppedCultureOnOneLine",
                     {{"\t\tCityOwner=1", {"\t\tCityOwner=1, Player0Culture=3"}}}},
        HandEditCase{"PlotTypeOnTheRevealLine",
                     {{"\tPlotType=1", {"\tPlotType=1, TeamReveal=0,"}},
                      {"\tPlotType=2", {"\tPlotType=2, TeamReveal=0,1,"}}}},
        HandEditCase{"DroppedAndKeptCultureOnOneLine",
                     {{"\tPlayer1Culture=4", {"\tPlayer0Culture=3,Player1Culture=5"}}}},
        HandEditCase{"AttitudeAndAnotherKeyOnOneLine",
                     {{"\tAttitudePlayer=0, AttitudeExtra=2",
                       {"\tAttitudePlayer=0, AttitudeExtra=2, Handicap=HANDICAP_NOBLE"}}}},
        // Keys that the game never looks up stay as written.
        HandEditCase{"PlayerNumbersNotInTheGamesForm",
                     {{"\tPlayer1Culture=4",
                       {"\tPlayer01Culture=5", "\tPlayer+2Culture=6", "\tPlayer 2Culture=7",
                        "\tPlayer1Culture=4"}}}},
        HandEditCase{"KeysWithABlankBeforeTheirEquals",
                     {{"\t\tUnitType=UNIT_WARRIOR, UnitOwner=2",
                       {"\t\tUnitType=UNIT_WARRIOR, UnitOwner=2", "\t\tCityOwner =0"}},
                      {"\tx=3,y=1", {"\tx=3,y=1", "\tTeam = 0"}}}},
        // A key whose value holds the texts of markers and keys keeps its value.
        HandEditCase{"UnitTypeThatHoldsMarkerText",
                     {{"\t\tUnitType=UNIT_WARRIOR, UnitOwner=2",
                       {"\t\tUnitType=EnUnitType=dPlot, UnitOwner=1"}}}},
        // Summary, census and rewrite read a size line alike.
        HandEditCase{"SizeLineWithTwoBlanks", {{"\tgrid width=4", {"\tgrid  width=4"}}}},
        HandEditCase{
            "SizeLineWithoutBlanks", {{"\tgrid height=2", {"gridheight=2"}}}, "", CropEdge::Top},
        // A settler stands on the plot whose block holds it, wherever its coordinates stand.
        HandEditCase{
            "SettlerBeforeItsPlotsCoordinates",
            {{"\tx=3,y=0",
              {"\tBeginUnit", "\t\tUnitType=UNIT_SETTLER, UnitOwner=1", "\tEndUnit", "\tx=3,y=0"}}},
            "",
            CropEdge::Right},
        // A line of the longest length read with LF is as long written with CR LF.
        HandEditCase{"LongestLineWithLf", {{"\tEra=ERA_ANCIENT", {"\t" + kLongest}}}},
        // One key a line, the first of the block's order: the team, and no start, so player 0
        // stays; a start split over two lines is none either; a sign's player beside its row is
        // not read, nor a unit's owner without its type.
        HandEditCase{"TeamAndStartOnOneLine",
                     {{"\tTeam=0", {}},
                      {"\tStartingX=0, StartingY=0", {"\tTeam=0, StartingX=0, StartingY=0"}}}},
        HandEditCase{"StartSplitOverTwoLines",
                     {{"\tStartingX=0, StartingY=0", {"\tStartingX=0", "\tStartingY=0"}}}},
        HandEditCase{"SignRowAndPlayerOnOneLine",
                     {{"\tplotY=1", {}}, {"\tplayerType=1", {"\tplotY=1, playerType=0"}}}},
        HandEditCase{"SecondOwnerLineInAUnit",
                     {{"\t\tUnitType=UNIT_WARRIOR, UnitOwner=2",
                       {"\t\tUnitType=UNIT_WARRIOR, UnitOwner=2", "\t\tUnitOwner=0"}}}},
        HandEditCase{"UnitLineOutsideAUnitBlock",
                     {{"\tx=3,y=1", {"\tx=3,y=1", "\t\tUnitType=UNIT_SETTLER, UnitOwner=1"}}}},
        // The game's blanks: a vertical tab or a form feed where a TAB stands, or after a number.
        HandEditCase{"VerticalTabBeforeAStart",
                     {{"\tStartingX=0, StartingY=0", {"\vStartingX=0, StartingY=0"}}}},
        HandEditCase{"VerticalTabBeforeRelationsAndTeams",
                     {{"\tContactWithTeam=0", {"\vContactWithTeam=0"}},
                      {"\tAtWar=2", {"\vAtWar=2"}},
                      {"\tTeam=2", {"\vTeam=2"}}}},
        HandEditCase{"FormFeedBeforeCoordinates", {{"\tx=1,y=0", {"\fx=1,y=0"}}}},
        HandEditCase{"VerticalTabAfterANumber",
                     {{"\tTeam=1", {"\tTeam=1\v"}}, {"\tplayerType=1", {"\tplayerType=1\f"}}}},
        // Counts: the crop writes the count of the kept blocks among those that the game reads.
        HandEditCase{"PlotBlockMissing",
                     {{"\tnum plots written=8", {"\tnum plots written=7"}},
                      {"\tx=1,y=1", kWithoutItsBlock}}},
        HandEditCase{"PlotBlockWithoutCoordinates",
                     {{"\tnum plots written=8", {"\tnum plots written=9"}},
                      {"\tx=1,y=1", {"\tx=1,y=1", "EndPlot", "BeginPlot", "\tPlotType=3"}}}},
        HandEditCase{"PlotBlocksPastTheCount",
                     {{"\tnum plots written=8", {"\tnum plots written=6"}}}},
        HandEditCase{"SignPastTheCount", {{"\tnum signs written=1", {"\tnum signs written=0"}}}},
        HandEditCase{"NoCounts", {{"\tnum signs written=1", {}}, {"\tnum plots written=8", {}}}},
        // Blocks in an order that the placeholders cannot keep.
        HandEditCase{"MapHeaderBeforeThePlayers",
                     {{"BeginPlayer", {"BeginMap", "EndMap", "BeginPlayer"}},
                      {"BeginMap", {}},
                      {"EndMap", {}}},
                     "Line 20 is a player block after the map header at line 18"},
        HandEditCase{"TeamBlockAfterThePlayers",
                     {{"BeginMap", {"BeginTeam", "\tTeamID=3", "EndTeam", "BeginMap"}}},
                     "Line 34 is a team block after the player block at line 18"},
        // A key of the map header where the game does not read it stays as it is; a size, which
        // the summary reads, may not stand inside a block that the crop collects.
        HandEditCase{"PlotCountInsideAPlot",
                     {{"\tx=3,y=1", {"\tx=3,y=1", "\tnum plots written=8"}}}},
        HandEditCase{"WrapInsideAPlayer", {{"\tCivType=CIV_C", {"\tCivType=CIV_C, wrap X=1"}}}},
        HandEditCase{"SignCountInsideASign",
                     {{"\tcaption=hello", {"\tcaption=hello", "\tnum signs written=1"}}}},
        HandEditCase{"WidthInsideAPlot",
                     {{"\tx=3,y=1", {"\tx=3,y=1", "\tgrid width=4"}}},
                     "Line 79 holds a size of the map inside the BeginPlot block at line 77"}),
    crop_testing::CaseName());

// A line of the given start and n repeated units.
std::string Repeated(const std::string& start, const std::string& unit, std::size_t n) {
    std::string line = start;
    for (std::size_t i = 0; i < n; ++i) {
        line += unit;
    }
    return line;
}

// Lines whose rules once took time growing with the square of their length: a caption that
// repeats a key without commas, culture of the dropped player before a kept one, a team-reveal
// list of many entries; and lines that a rule rewrites whole: a kept player's culture renumbered,
// a contact with the dropped team before many numbers. A crop of a line four times as long takes
// about four times as long.
TEST(HandEdited, ALongLineOfEachKindTakesTimeLinearInItsLength) {
    const auto scenarioOf = [](int kind, std::size_t n) {
        switch (kind) {
            case 0:
                return Changed({{"\tcaption=hello", {Repeated("\tcaption=", "Culture=", n)}}});
            case 1:
                return Changed({{"\t\tPlayer1Culture=7",
                                 {Repeated("\t\t", "Player0Culture=1,", n) + "Player1Culture=7"}}});
            case 2:
                return Changed({{"\tPlayer1Culture=4", {Repeated("\tTeamReveal=0", ",1", n)}}});
            case 3:
                return Changed({{"\t\tPlayer1Culture=7",
                                 {Repeated("\t\t", "Player2Culture=1,", n) + "Player1Culture=7"}}});
            default:
                return Changed(
                    {{"\tContactWithTeam=0", {Repeated("\tContactWithTeam=0", ",1", n)}}});
        }
    };
    const testing_support::TempFolder folder;
    for (int kind = 0; kind < 5; ++kind) {
        std::vector<std::chrono::steady_clock::duration> times;
        for (const std::size_t n : {8000, 32000}) {
            const std::string path = folder.Write("map.CivBeyondSwordWBSave", scenarioOf(kind, n));
            const crop::CropRequest request{path, crop::CropCounts(CropEdge::Left, 1), {4, 2}};
            ASSERT_NO_THROW(crop::DryRunCrop(request)) << kind;
            times.push_back(testing_support::Fastest([&] { crop::DryRunCrop(request); }));
        }
        EXPECT_LT(times[1], 8 * times[0] + std::chrono::milliseconds(20)) << "kind " << kind;
    }
}

}  // namespace
