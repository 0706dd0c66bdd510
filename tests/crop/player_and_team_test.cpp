// Players whose start lies in the cut strip are dropped with their teams; teams, contacts and
// unit owners are renumbered; placeholders keep the block counts.

#include <gtest/gtest.h>

#include <algorithm>

#include "crop_fixture.hpp"

namespace {

using crop::CropEdge;
using crop_testing::CrLfLines;
using crop_testing::Crop;
using crop_testing::Lf;
using crop_testing::LinesWith;
using Lines = std::vector<std::string>;

// The text from the first line holding begin to the first line holding end after it.
Lines Section(std::string_view text, std::string_view begin, std::string_view end) {
    Lines section;
    for (const std::string& line : CrLfLines(text)) {
        if (section.empty() && line.find(begin) == std::string::npos) {
            continue;
        }
        section.push_back(line);
        if (line.find(end) != std::string::npos) {
            break;
        }
    }
    return section;
}

// Four players on teams 0 to 3 on a 6 x 1 map. Player 1 starts outside the strip of a left cut
// by 2, but its only settler stands inside it; player 2 starts inside it, but its last settler
// stands outside.
std::string FourPlayersWithSettlers() {
    std::string text = crop_testing::SmallScenario({2, 5, 0, 4}, 6, 1);
    const auto addUnit = [&text](int x, const std::string& unit) {
        const std::string plot = "\tx=" + std::to_string(x) + ",y=0\n";
        text.insert(text.find(plot) + plot.size(),
                    "\tBeginUnit\n" + unit + "\n\tEndUnit\n\tTeamReveal=0,\n");
    };
    addUnit(1, "\t\tUnitType=UNIT_SETTLER, UnitOwner=2");
    addUnit(1, "\t\tUnitType=UNIT_SETTLER, UnitOwner=1");
    addUnit(4, "\t\tUnitType=UNIT_SETTLER, UnitOwner=2");
    addUnit(3, "\t\tUnitType=UNIT_WARRIOR, UnitOwner=1");
    addUnit(5, "\t\tUnitType=UNIT_WARRIOR, UnitOwner=2\n\t\tDamage=0");
    addUnit(2, "\t\tUnitType=UNIT_WARRIOR,UnitOwner=3");
    // The game reads no unit type here: no settler of player 0.
    addUnit(0, "\t\tUnitType =UNIT_SETTLER,UnitOwner=0");
    return text;
}

TEST(PlayerAndTeamCropping, SettlersDecideStartsAndDroppedPlayersTakeTeamsAndUnitsAlong) {
    const auto outcome = Crop(FourPlayersWithSettlers(), CropEdge::Left, 2, {6, 1});

    EXPECT_EQ(outcome.lists.settlerOwners, (Lines{"1", "2", "2"}));
    EXPECT_EQ(outcome.lists.settlerX, (Lines{"1", "1", "4"}));
    EXPECT_EQ(outcome.lists.settlerY, (Lines{"0", "0", "0"}));
    EXPECT_EQ(outcome.lists.droppedTeams, Lines{"1"});

    // The players behind the dropped one move down; one placeholder stands before the map.
    EXPECT_EQ(LinesWith(outcome.text, "\tTeam="),
              (Lines{"\tTeam=0", "\tTeam=1", "\tTeam=2", "\tTeam=3"}));
    EXPECT_EQ(LinesWith(outcome.text, "StartingX"),
              (Lines{"\tStartingX=0, StartingY=0", "\tStartingX=2, StartingY=0",
                     "\tStartingX=2, StartingY=0"}));
    const Lines text = CrLfLines(outcome.text);
    const auto map = std::find(text.begin(), text.end(), "BeginMap");
    ASSERT_NE(map, text.end());
    EXPECT_EQ(Lines(map - 4, map), (Lines{"EndPlayer", "BeginPlayer", "\tTeam=3", "EndPlayer"}));

    // Team 1 is gone, the teams after it move down, contacts with it go and the others follow;
    // one placeholder team keeps the count.
    EXPECT_EQ(
        Section(outcome.text, "BeginTeam", "BeginPlayer"),
        (Lines{"BeginTeam",           "\tTeamID=0", "\tContactWithTeam=0", "\tContactWithTeam=1",
               "\tContactWithTeam=2", "EndTeam",  //
               "BeginTeam",           "\tTeamID=1", "\tContactWithTeam=0", "\tContactWithTeam=1",
               "\tContactWithTeam=2", "EndTeam",  //
               "BeginTeam",           "\tTeamID=2", "\tContactWithTeam=0", "\tContactWithTeam=1",
               "\tContactWithTeam=2", "EndTeam",  //
               "BeginTeam",           "EndTeam",    "BeginPlayer"}));

    // Player 1's warrior goes with its whole unit block; the other owners move down past it.
    EXPECT_EQ(
        LinesWith(outcome.text, "UnitOwner="),
        (Lines{"\t\tUnitType=UNIT_WARRIOR, UnitOwner=2", "\t\tUnitType=UNIT_SETTLER, UnitOwner=1",
               "\t\tUnitType=UNIT_WARRIOR, UnitOwner=1"}));
    EXPECT_EQ(LinesWith(outcome.text, "BeginUnit").size(), 3u);
    EXPECT_EQ(LinesWith(outcome.text, "EndUnit").size(), 3u);
    EXPECT_EQ(LinesWith(outcome.text, "Damage=0").size(), 1u);
    EXPECT_TRUE(LinesWith(outcome.text, "TeamReveal=").empty());
}

TEST(PlayerAndTeamCropping, TwoDroppedPlayersOfOneTeamDropTheTeamOnce) {
    const std::string scenario = Lf({
        "BeginTeam",
        "\tTeamID=0",
        "EndTeam",
        "BeginTeam",
        "\tTeamID=1",
        "\tContactWithTeam=2",
        "EndTeam",
        "BeginTeam",
        "\tTeamID=2",
        "\tContactWithTeam=0",
        "EndTeam",  //
        "BeginPlayer",
        "\tTeam=0",
        "\tStartingX=0, StartingY=0",
        "EndPlayer",  //
        "BeginPlayer",
        "\tTeam=0",
        "\tStartingX=0, StartingY=1",
        "EndPlayer",  //
        "BeginPlayer",
        "\tTeam=1",
        "\tStartingX=3, StartingY=1",
        "EndPlayer",  //
        "BeginPlayer",
        "\tTeam=2",
        "\tStartingX=4, StartingY=1",
        "EndPlayer",  //
        "BeginMap",
        "EndMap",  //
        "BeginPlot",
        "\tx=4,y=0",
        "\tBeginUnit",
        "\t\tUnitType=UNIT_WORKER, UnitOwner=3",
        "\tEndUnit",
        "\tBeginUnit",
        "\t\tUnitType=UNIT_WORKER, UnitOwner=4",
        "\tEndUnit",
        "\tBeginUnit",
        "\t\tUnitType=UNIT_WORKER, UnitOwner=-1",
        "\tEndUnit",
        "\tBeginUnit",
        "\t\tUnitType=UNIT_WORKER, UnitOwner=0",
        "\tEndUnit",
        "EndPlot",  //
    });
    const auto outcome = Crop(scenario, CropEdge::Left, 1, {5, 2});

    EXPECT_EQ(outcome.lists.droppedTeams, (Lines{"0"}));
    EXPECT_EQ(LinesWith(outcome.text, "TeamID"), (Lines{"\tTeamID=0", "\tTeamID=1"}));
    EXPECT_EQ(LinesWith(outcome.text, "Contact"), Lines{"\tContactWithTeam=1"});
    // Team lines move down by the number of dropped teams below them; the two placeholder
    // players follow the last of them.
    EXPECT_EQ(LinesWith(outcome.text, "\tTeam="),
              (Lines{"\tTeam=0", "\tTeam=1", "\tTeam=2", "\tTeam=3"}));
    EXPECT_EQ(LinesWith(outcome.text, "BeginTeam").size(), 3u);
    EXPECT_EQ(LinesWith(outcome.text, "BeginPlayer").size(), 4u);
    // Owner 3 moves past both dropped players; 4 is past the last player block (barbarians);
    // -1 keeps its number; the unit of dropped owner 0 goes with its block.
    EXPECT_EQ(
        LinesWith(outcome.text, "UnitOwner="),
        (Lines{"\t\tUnitType=UNIT_WORKER, UnitOwner=1", "\t\tUnitType=UNIT_WORKER, UnitOwner=4",
               "\t\tUnitType=UNIT_WORKER, UnitOwner=-1"}));
}

TEST(PlayerAndTeamCropping, LastPlayerDroppedGivesAPlaceholderNumberedFromLastNewTeam) {
    const auto outcome =
        Crop(crop_testing::SmallScenario({0, 1, 2, 5}, 6, 1), CropEdge::Right, 1, {6, 1});
    EXPECT_EQ(outcome.lists.droppedTeams, Lines{"3"});
    EXPECT_EQ(LinesWith(outcome.text, "\tTeam="),
              (Lines{"\tTeam=0", "\tTeam=1", "\tTeam=2", "\tTeam=1"}));
    EXPECT_EQ(LinesWith(outcome.text, "TeamID"), (Lines{"\tTeamID=0", "\tTeamID=1", "\tTeamID=2"}));
    EXPECT_EQ(LinesWith(outcome.text, "Contact").size(), 9u);
    EXPECT_TRUE(LinesWith(outcome.text, "WithTeam=3").empty());
}

struct StartCase {
    const char* name;
    CropEdge edge;
    std::int32_t tiles;
    int x, y;
    scenario::MapSize size;
    const char* written;  // the start line written, or empty where the player is dropped
};

class StartBoundaries : public testing::TestWithParam<StartCase> {};

TEST_P(StartBoundaries, DropOrMoveTheStart) {
    const StartCase& c = GetParam();
    const std::string scenario =
        Lf({"BeginPlayer", "\tTeam=0",
            "\tStartingX=" + std::to_string(c.x) + ", StartingY=" + std::to_string(c.y),
            "EndPlayer", "BeginMap", "EndMap"});
    const auto outcome = Crop(scenario, c.edge, c.tiles, c.size);
    const Lines starts = LinesWith(outcome.text, "StartingX");
    EXPECT_EQ(starts, std::string(c.written).empty() ? Lines{} : Lines{c.written});
}

INSTANTIATE_TEST_SUITE_P(
    EachEdge, StartBoundaries,
    testing::Values(
        StartCase{"LeftCut", CropEdge::Left, 2, 1, 5, {10, 8}, ""},
        StartCase{"LeftKept", CropEdge::Left, 2, 2, 5, {10, 8}, "\tStartingX=0, StartingY=5"},
        StartCase{"RightKept", CropEdge::Right, 2, 7, 5, {10, 8}, "\tStartingX=7, StartingY=5"},
        StartCase{"RightCut", CropEdge::Right, 2, 8, 5, {10, 8}, ""},
        StartCase{"TopKept", CropEdge::Top, 3, 1, 4, {10, 8}, "\tStartingX=1, StartingY=4"},
        StartCase{"TopCut", CropEdge::Top, 3, 1, 5, {10, 8}, ""},
        StartCase{"BottomKept", CropEdge::Bottom, 3, 1, 3, {10, 8}, "\tStartingX=1, StartingY=0"},
        // A start off the map is no start for the game: the player stays.
        StartCase{
            "BelowTheMap", CropEdge::Bottom, 0, 1, -1, {10, 8}, "\tStartingX=1, StartingY=-1"},
        StartCase{
            "RightOfTheMap", CropEdge::Right, 2, 10, 1, {10, 8}, "\tStartingX=10, StartingY=1"},
        StartCase{"NoneCutStillRewritten",
                  CropEdge::Left,
                  0,
                  4,
                  4,
                  {10, 8},
                  "\tStartingX=4, StartingY=4"}),
    crop_testing::CaseName());

// Lines holding the keys of a written form alone take it; a key with a blank before its "=" is
// none that the game looks up, and its line stays, as does a unit line outside a unit block.
TEST(PlayerAndTeamCropping, NothingDroppedKeepsNumbersButRewritesContactsAndUnits) {
    const std::string scenario =
        Lf({"BeginTeam", "  TeamID=0", " ContactWithTeam=0", "EndTeam", "BeginPlayer", "Team = 0",
            "EndPlayer", "BeginPlot", "\tx=0,y=0", "UnitType=UNIT_WARRIOR ,UnitOwner= 0 ",
            "\tBeginUnit", "UnitType=UNIT_WARRIOR ,UnitOwner= 0 ",
            "UnitType = UNIT_WARRIOR,UnitOwner=0", "\tEndUnit", "TeamReveal=0,", "EndPlot"});
    EXPECT_EQ(
        Crop(scenario, CropEdge::Left, 0, {1, 1}).text,
        "BeginTeam\r\n  TeamID=0\r\n\tContactWithTeam=0\r\nEndTeam\r\nBeginPlayer\r\n"
        "Team = 0\r\nEndPlayer\r\nBeginPlot\r\n\tx=0,y=0\r\nUnitType=UNIT_WARRIOR ,UnitOwner= 0 "
        "\r\n\tBeginUnit\r\n\t\tUnitType=UNIT_WARRIOR, UnitOwner=0\r\n"
        "UnitType = UNIT_WARRIOR,UnitOwner=0\r\n\tEndUnit\r\nEndPlot\r\n");
}

}  // namespace
