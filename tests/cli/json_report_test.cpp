/*
 * Checks the JSON that cli::SummaryJson and cli::CropJson give, mostly as whole texts, so the
 * order of the members is part of what is expected. Summaries start from files: SummaryJsonOf
 * writes a scenario text into a temporary folder and has it read back. Crop reports are filled in
 * by hand, with no crop run, and paired with an empty summary. kNothingFound, the JSON of such a
 * summary, serves both groups of tests.
 */
#include "cli/json_report.hpp"

#include <gtest/gtest.h>

#include <string>

#include "cli/summary_record.hpp"
#include "temp_folder.hpp"

namespace {

using testing_support::TempFolder;

// The folder stays in scope until the return, so the file is there while SummaryOf reads it.
std::string SummaryJsonOf(std::string_view scenario) {
    const TempFolder folder;
    return cli::SummaryJson(cli::SummaryOf(folder.Write("map.CivBeyondSwordWBSave", scenario)));
}

// A victory not found is false, while a single value not found is null and a list is empty. The
// expected crop texts nest this one, so a new member of the summary changes those tests along with
// it.
constexpr std::string_view kNothingFound =
    R"({"victory":{"time":false,"conquest":false,"domination":false,"cultural":false,)"
    R"("religious":false,"space_race":false,"diplomatic":false},"era":null,"speed":null,)"
    R"("calendar":null,"game_turn":null,"max_turns":null,"max_city_elimination":null,)"
    R"("num_advanced_start_points":null,"target_score":null,"start_year":null,"mod_path":null,)"
    R"("teams":null,"width":null,"height":null,"description":[],"options":[]})";

TEST(SummaryJson, AScenarioWithoutKnownLinesGivesNullsAndEmptyLists) {
    EXPECT_EQ(SummaryJsonOf("Version=11\nBeginGame\nEndGame\n"), kNothingFound);
}

// Description "Карта "мира"" and a mod path ending in "Карты", in Windows-1251.
constexpr std::string_view kFullScenario =
    "BeginGame\n"
    "\tEra=ERA_ANCIENT\n"
    "\tSpeed=GAMESPEED_NORMAL\n"
    "\tCalendar=CALENDAR_DEFAULT\n"
    "\tOption=GAMEOPTION_NO_EVENTS\n"
    "\tOption=GAMEOPTION_NO_GOODY_HUTS\n"
    "\tVictory=VICTORY_TIME\n"
    "\tVictory=VICTORY_DIPLOMATIC\n"
    "\tGameTurn=0\n"
    "\tMaxTurns=500\n"
    "\tMaxCityElimination=1\n"
    "\tNumAdvancedStartPoints=600\n"
    "\tTargetScore=0\n"
    "\tStartYear=-4000\n"
    "\tDescription=\xCA\xE0\xF0\xF2\xE0 \"\xEC\xE8\xF0\xE0\"\n"
    "\tModPath=Mods\\\xCA\xE0\xF0\xF2\xFB\n"
    "EndGame\n"
    "BeginTeam\n\tTeamID=2\nEndTeam\n"
    "BeginTeam\n\tTeamID=0\nEndTeam\n"
    "BeginMap\n\tgrid width=15\n\tgrid height=9\n";

// Single values of the game block stay strings, as "500", while teams, width and height are
// numbers. The two teams have the IDs 2 and 0 and give 3, one more than the highest ID, not the
// number of blocks. Entries of description and options keep the tab that stood before their key,
// though the key itself is gone; mod_path has no tab.
TEST(SummaryJson, GivesEveryValueWithTextsDecoded) {
    EXPECT_EQ(SummaryJsonOf(kFullScenario),
              R"({"victory":{"time":true,"conquest":false,"domination":false,"cultural":false,)"
              R"("religious":false,"space_race":false,"diplomatic":true},"era":"ERA_ANCIENT",)"
              R"("speed":"GAMESPEED_NORMAL","calendar":"CALENDAR_DEFAULT","game_turn":"0",)"
              R"("max_turns":"500","max_city_elimination":"1","num_advanced_start_points":"600",)"
              R"("target_score":"0","start_year":"-4000","mod_path":"Mods\\Карты","teams":3,)"
              R"("width":15,"height":9,"description":["\tКарта \"мира\""],)"
              R"("options":["\tGAMEOPTION_NO_EVENTS","\tGAMEOPTION_NO_GOODY_HUTS"]})");
}

TEST(SummaryJson, NullStandsOnlyForAValueThatNoLineGave) {
    // The fragments end with the comma after the value, so that "teams":1 cannot match the start
    // of a longer number. A width of 0 counts as given and stays 0 beside a height of null, and a
    // TeamID of -3 still gives 1 team.
    const struct {
        std::string_view scenario;
        std::string_view member;
    } cases[] = {
        {"\tgrid height=7\n", R"("width":null,"height":7,)"},
        {"\tgrid width=0\n", R"("width":0,"height":null,)"},
        {"\tModPath=\n", R"("mod_path":"",)"},
        {"\tTeamID=-3\n", R"("teams":1,)"},
        {"\tEra=\xC0\n", R"("era":"А",)"},
    };
    for (const auto& [scenario, member] : cases) {
        SCOPED_TRACE(scenario);
        EXPECT_NE(SummaryJsonOf(scenario).find(member), std::string::npos);
    }
}

// Every member with a value that its default would not give, so a member left out or swapped
// shows.
TEST(CropJson, GivesEveryChangeAsNumbersAndPlacesAndTheSettlersAsTextsBesideTheSummary) {
    // The three lists run in parallel: the same index in each belongs to one settler, so the first
    // entries 0, 4 and 6 come out together as ["0","4","6"].
    crop::WorkLists lists;
    lists.settlerOwners = {"0", "2"};
    lists.settlerX = {"4", "5"};
    lists.settlerY = {"6", "7"};
    crop::CropReport report;
    // keepStarts stays false, so the two switches have different values in the expected text.
    report.options.keepWrap = true;
    // loses_cities is worked out from these numbers, not stored. Player 0 keeps 1 of 3 cities,
    // which gives true. Player 1 goes from 2 cities to 0 but has no new number, and the expected
    // value is false.
    report.players = {
        {0, 0, 3, 1, 5, 4, crop::Place{2, 3}},
        {1, std::nullopt, 2, 0, 1, 0, std::nullopt},
    };
    // The leader and civilization texts do not appear in the expected JSON, which gives the
    // player's number, the cause in words and the place.
    report.droppedPlayers = {
        {1, 1, "LEADER_A", "CIV_A", crop::DropCause::Start, {0, 3}},
        {4, 1, "LEADER_B", "CIV_B", crop::DropCause::LastSettler, {1, 2}},
    };
    report.droppedTeams = {1};
    // Each pair is the old number, then the new one: with player 1 gone, 2 becomes 1 and 3 becomes
    // 2.
    report.renumberedPlayers = {{2, 1}, {3, 2}};
    report.renumberedTeams = {{2, 1}};
    report.movedStarts = {{2, {5, 6}, {7, 8}}};
    report.citiesOfDroppedPlayers = {{4, {9, 10}}};
    report.droppedCities = 2;
    report.droppedUnits = 7;
    report.droppedSigns = 1;
    report.wrapSwitchedOff = true;
    // The two header counts are optional: the next test leaves them unset and expects neither
    // member, not even as null.
    report.plotCount = crop::HeaderCountWritten{7, 8};
    report.signCount = crop::HeaderCountWritten{0, 1};
    report.revealLines = 11;
    report.lfLineEnds = 12;
    report.emptyLines = 13;
    EXPECT_EQ(
        cli::CropJson(report, lists, cli::ScenarioSummary{}, true),
        R"({"dropped_players":[1,4],"drop_causes":[{"player":1,"cause":"start","place":[0,3]},)"
        R"({"player":4,"cause":"last settler","place":[1,2]}],"dropped_teams":[1],)"
        R"("renumbered_players":[[2,1],[3,2]],"renumbered_teams":[[2,1]],)"
        R"("moved_starts":[{"player":2,"from":[5,6],"to":[7,8]}],)"
        R"("players":[{"number":0,"kept_as":0,"cities":3,"cities_kept":1,"units":5,)"
        R"("units_kept":4,"start_after":[2,3],"loses_cities":true},)"
        R"({"number":1,"kept_as":null,"cities":2,"cities_kept":0,"units":1,"units_kept":0,)"
        R"("start_after":null,"loses_cities":false}],)"
        R"("cities_of_dropped_players":[{"owner":4,"place":[9,10]}],"dropped_cities":2,)"
        R"("dropped_units":7,"dropped_signs":1,"keep_wrap":true,"keep_starts":false,)"
        R"("wrap_x_switched_off":true,)"
        R"("plot_count":{"written":7,"map_plots":8},"sign_count":{"written":0,"sign_blocks":1},)"
        R"("team_reveal_lines":11,)"
        R"("lf_line_ends":12,"empty_lines":13,"unchanged":false,)"
        R"("settlers":[["0","4","6"],["2","5","7"]],"summary":)" +
            std::string(kNothingFound) + R"(,"written":true})");
}

// The written member follows the last argument and unchanged follows the report, so the two are
// independent: unchanged stays true in both rounds.
TEST(CropJson, SaysWhetherTheTextIsUnchangedAndWhetherAFileWasWritten) {
    crop::CropReport report;
    report.unchanged = true;
    for (const bool written : {false, true}) {
        EXPECT_EQ(cli::CropJson(report, crop::WorkLists{}, cli::ScenarioSummary{}, written),
                  R"({"dropped_players":[],"drop_causes":[],"dropped_teams":[],)"
                  R"("renumbered_players":[],"renumbered_teams":[],"moved_starts":[],"players":[],)"
                  R"("cities_of_dropped_players":[],"dropped_cities":0,"dropped_units":0,)"
                  R"("dropped_signs":0,"keep_wrap":false,"keep_starts":false,)"
                  R"("wrap_x_switched_off":false,"team_reveal_lines":0,)"
                  R"("lf_line_ends":0,"empty_lines":0,"unchanged":true,"settlers":[],)"
                  R"("summary":)" +
                      std::string(kNothingFound) + R"(,"written":)" + (written ? "true" : "false") +
                      "}");
    }
}

}  // namespace
