#include "cli/json_report.hpp"

#include <gtest/gtest.h>

#include <string>

#include "cli/summary_record.hpp"
#include "temp_folder.hpp"

namespace {

using testing_support::TempFolder;

std::string SummaryJsonOf(std::string_view scenario) {
    const TempFolder folder;
    return cli::SummaryJson(cli::SummaryOf(folder.Write("map.CivBeyondSwordWBSave", scenario)));
}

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

TEST(CropJson, GivesWhatWasDroppedAsNumbersAndTheSettlersAsTextsBesideTheSummary) {
    crop::WorkLists lists;
    lists.settlerOwners = {"0", "2"};
    lists.settlerX = {"4", "5"};
    lists.settlerY = {"6", "7"};
    crop::CropReport report;
    report.droppedPlayers = {{1, 1, "LEADER_A", "CIV_A"}, {4, 1, "LEADER_B", "CIV_B"}};
    report.droppedTeams = {1};
    report.droppedCities = 2;
    report.droppedUnits = 7;
    report.droppedSigns = 1;
    EXPECT_EQ(cli::CropJson(report, lists, cli::ScenarioSummary{}, true),
              R"({"dropped_players":[1,4],"dropped_teams":[1],"dropped_cities":2,)"
              R"("dropped_units":7,"dropped_signs":1,)"
              R"("settlers":[["0","4","6"],["2","5","7"]],"summary":)" +
                  std::string(kNothingFound) + R"(,"written":true})");
}

TEST(CropJson, GivesTheReportAsNumbersAndSaysWhetherTheScenarioWasWritten) {
    crop::CropReport report;
    report.droppedPlayers = {{.number = 0, .team = 2, .leader = "L", .civilization = "C"},
                             {.number = 3, .team = 2, .leader = "M", .civilization = "D"}};
    report.droppedTeams = {2};
    report.droppedCities = 4;
    report.droppedUnits = 5;
    report.droppedSigns = 6;
    crop::WorkLists lists;
    lists.settlerOwners = {"1"};
    lists.settlerX = {"8"};
    lists.settlerY = {"9"};
    for (const bool written : {false, true}) {
        EXPECT_EQ(cli::CropJson(report, lists, cli::ScenarioSummary{}, written),
                  R"({"dropped_players":[0,3],"dropped_teams":[2],"dropped_cities":4,)"
                  R"("dropped_units":5,"dropped_signs":6,"settlers":[["1","8","9"]],)"
                  R"("summary":)" +
                      std::string(kNothingFound) + R"(,"written":)" + (written ? "true" : "false") +
                      "}");
    }
}

}  // namespace
