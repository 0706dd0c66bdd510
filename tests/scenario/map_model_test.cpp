// The map model: what it keeps of each plot, the players and the signs.

#include "scenario/map_model.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "scenario/summary.hpp"
#include "scenario/text_file.hpp"
#include "temp_folder.hpp"

namespace {

using scenario::Feature;
using scenario::MapModel;
using scenario::PlotKind;
using scenario::PlotPlace;
using scenario::Terrain;
using testing_support::TempFolder;

// Two players on a 4 x 3 map; team 5 for player 1 tells team and player numbers apart. Plots
// that no block names stay water; the plot at 9,9 lies outside the grid.
constexpr std::string_view kScenario =
    "BeginTeam\r\n\tTeamID=0\r\nEndTeam\r\n"
    "BeginPlayer\r\n\tTeam=0\r\n\tLeaderType=LEADER_A\r\n\tCivType=CIVILIZATION_A\r\n"
    "\tStartingX=1, StartingY=0\r\nEndPlayer\r\n"
    "BeginPlayer\r\n\tTeam=5\r\n\tLeaderType=LEADER_B\r\n\tCivType=CIVILIZATION_B\r\n"
    "\tStartingX=3, StartingY=2\r\nEndPlayer\r\n"
    "BeginPlayer\r\n\tTeam=6\r\n\tLeaderType=NONE\r\n\tCivType=NONE\r\nEndPlayer\r\n"
    "BeginMap\r\n\tgrid width=4\r\n\tgrid height=3\r\n\tnum plots written=12\r\nEndMap\r\n"
    "BeginPlot\r\n\tx=0,y=0\r\n\tTerrainType=TERRAIN_GRASS\r\n\tPlotType=2\r\n"
    "\tisNOfRiver\r\n\tRiverWEDirection=2\r\nEndPlot\r\n"
    "BeginPlot\r\n\tx=1,y=0\r\n\tFeatureType=FEATURE_FOREST, FeatureVariety=1\r\n"
    "\tTerrainType=TERRAIN_PLAINS\r\n\tPlotType=1\r\n\tisWOfRiver\r\n"
    "\tBeginUnit\r\n\t\tUnitType=UNIT_WARRIOR, UnitOwner=0\r\n\tEndUnit\r\nEndPlot\r\n"
    "BeginPlot\r\n\tx=2,y=1\r\n\tTerrainType=TERRAIN_DESERT\r\n\tPlotType=0\r\n"
    "\tBeginCity\r\n\t\tCityOwner=1\r\n\t\tCityName=Town\r\n\tEndCity\r\nEndPlot\r\n"
    "BeginPlot\r\n\tx=3,y=1\r\n\tTerrainType=TERRAIN_TUNDRA\r\n\tPlotType=2\r\n"
    "\tBeginUnit\r\n\t\tUnitType=UNIT_SETTLER, UnitOwner=1\r\n\tEndUnit\r\n"
    "\tBeginUnit\r\n\t\tUnitType=UNIT_WOLF, UnitOwner=3\r\n\tEndUnit\r\nEndPlot\r\n"
    "BeginPlot\r\n\tx=3,y=2\r\n\tFeatureType=FEATURE_ICE, FeatureVariety=0\r\n"
    "\tTerrainType=TERRAIN_COAST\r\n\tPlotType=3\r\nEndPlot\r\n"
    "BeginPlot\r\n\tx=9,y=9\r\n\tTerrainType=TERRAIN_SNOW\r\n\tPlotType=2\r\nEndPlot\r\n"
    "BeginSign\r\n\tplotX=2\r\n\tplotY=1\r\n\tplayerType=1\r\n\tcaption=Old  town\r\nEndSign\r\n";

MapModel ModelOf(std::string_view text) {
    const TempFolder folder;
    return scenario::ReadMapModel(folder.Write("map.CivBeyondSwordWBSave", text));
}

TEST(MapModel, KeepsWhatAPictureNeedsOfEveryPlot) {
    const MapModel model = ModelOf(kScenario);
    ASSERT_EQ(model.Size().GridWidth, 4);
    ASSERT_EQ(model.Size().GridHeight, 3);
    const auto& grass = model.At({0, 0});
    EXPECT_EQ(grass.kind, PlotKind::Flat);
    EXPECT_EQ(grass.terrain, Terrain::Grass);
    EXPECT_TRUE(grass.riverOnSouthEdge);
    EXPECT_FALSE(grass.riverOnEastEdge);
    const auto& forest = model.At({1, 0});
    EXPECT_EQ(forest.kind, PlotKind::Hills);
    EXPECT_EQ(forest.feature, Feature::Forest);
    EXPECT_TRUE(forest.riverOnEastEdge);
    EXPECT_EQ(forest.unitOwner, 0);
    EXPECT_EQ(forest.cityOwner, scenario::kNoOwner);
    const auto& city = model.At({2, 1});
    EXPECT_EQ(city.kind, PlotKind::Peak);
    EXPECT_EQ(city.cityOwner, 1);
    EXPECT_EQ(city.unitOwner, scenario::kNoOwner);
    EXPECT_EQ(model.At({3, 1}).unitOwner, 3) << "the last unit on the plot";
    EXPECT_EQ(model.At({3, 2}).feature, Feature::Ice);
    EXPECT_EQ(model.At({3, 2}).terrain, Terrain::Coast);
    const auto& untold = model.At({0, 2});
    EXPECT_EQ(untold.kind, PlotKind::Water);
    EXPECT_EQ(untold.terrain, Terrain::Ocean);
}

TEST(MapModel, NumbersPlayersByTheirBlocksAndStartsThemAtTheirLastSettler) {
    const MapModel model = ModelOf(kScenario);
    ASSERT_EQ(model.players.size(), 3u);
    EXPECT_EQ(model.BarbarianNumber(), 3);
    const auto& first = model.players[0];
    EXPECT_EQ(first.number, 0);
    EXPECT_EQ(first.team, 0);
    EXPECT_EQ(first.leader, "LEADER_A");
    EXPECT_EQ(first.civilization, "CIVILIZATION_A");
    EXPECT_EQ(first.EffectiveStart(), (PlotPlace{1, 0}));
    const auto& second = model.players[1];
    EXPECT_EQ(second.number, 1);
    EXPECT_EQ(second.team, 5);
    EXPECT_EQ(second.start, (PlotPlace{3, 2}));
    EXPECT_EQ(second.EffectiveStart(), (PlotPlace{3, 1}));
    EXPECT_FALSE(model.players[2].EffectiveStart().has_value());
    ASSERT_EQ(model.signs.size(), 1u);
    EXPECT_EQ(model.signs[0].place, (PlotPlace{2, 1}));
    EXPECT_EQ(model.signs[0].player, 1);
    EXPECT_EQ(model.signs[0].caption, "Old  town");
}

// The status line names each city and the type of each unit on the map; a city's name is the
// rest of its line, commas and all, and a plot off the grid keeps nothing.
TEST(MapModel, KeepsTheNameOfEachCityAndTheTypeOfEachUnitOnTheMap) {
    std::string scenario(kScenario);
    scenario.insert(scenario.find("\tTerrainType=TERRAIN_SNOW"),
                    "\tUnitType=UNIT_WARRIOR, UnitOwner=1\r\n");
    scenario.replace(scenario.find("CityName=Town"), 13, "CityName=\xD0\xE8\xEC, Old");
    const MapModel model = ModelOf(scenario);
    ASSERT_EQ(model.cities.size(), 1u);
    EXPECT_EQ(model.cities[0].place, (PlotPlace{2, 1}));
    EXPECT_EQ(model.cities[0].owner, 1);
    EXPECT_EQ(model.cities[0].name, "\xD0\xE8\xEC, Old");
    const auto typeOf = [&model](const scenario::MapUnit& unit) {
        return std::tuple(unit.place.x, unit.place.y, unit.owner, model.unitTypes.at(unit.type));
    };
    ASSERT_EQ(model.units.size(), 3u);
    EXPECT_EQ(typeOf(model.units[0]), std::tuple(1, 0, 0, std::string("UNIT_WARRIOR")));
    EXPECT_EQ(typeOf(model.units[1]), std::tuple(3, 1, 1, std::string("UNIT_SETTLER")));
    EXPECT_EQ(typeOf(model.units[2]), std::tuple(3, 1, 3, std::string("UNIT_WOLF")));
    EXPECT_EQ(model.unitTypes.size(), 3u) << "each type once";
}

// The units and cities of each player: the wolf of owner 3 is the added placeholder's. A block
// without a civilization is a placeholder, one of civilization NONE an empty slot. The players
// read alone are those of the model, also of a map whose size leaves it without plots.
TEST(MapModel, CountsEachPlayersCitiesAndUnitsAndTellsEmptySlotsAndPlaceholders) {
    const std::string scenario = std::string(kScenario).insert(
        std::string_view(kScenario).find("BeginMap"), "BeginPlayer\r\n\tTeam=7\r\nEndPlayer\r\n");
    const TempFolder folder;
    const std::string path = folder.Write("map.CivBeyondSwordWBSave", scenario);
    const auto players = scenario::ReadMapPlayers(path);
    ASSERT_EQ(players.size(), 4u);
    const struct {
        std::int64_t cities;
        std::int64_t units;
        bool emptySlot;
        bool placeholder;
    } expected[] = {
        {0, 1, false, false}, {1, 1, false, false}, {0, 0, true, false}, {0, 1, false, true}};
    for (std::size_t p = 0; p < players.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(players[p].cities, expected[p].cities);
        EXPECT_EQ(players[p].units, expected[p].units);
        EXPECT_EQ(players[p].IsEmptySlot(), expected[p].emptySlot);
        EXPECT_EQ(players[p].IsPlaceholder(), expected[p].placeholder);
    }
    EXPECT_EQ(players[1].start, ModelOf(scenario).players[1].start);
    EXPECT_EQ(players[1].lastSettler, (PlotPlace{3, 1}));
    const std::string noPlots = folder.Write(
        "none.CivBeyondSwordWBSave",
        std::string(scenario).replace(scenario.find("grid width=4"), 12, "grid width=0"));
    EXPECT_EQ(scenario::ReadMapPlayers(noPlots).size(), 4u);
}

// Each line read as the game reads it where it stands (one key a line, pairs on one line, units in
// their blocks), a size line as the summary reads it, a settler on the plot whose block it
// stands in; a city's owner comes before its name in the game's order.
TEST(MapModel, ReadsEachLineAsTheGameReadsIt) {
    const MapModel model = ModelOf(
        "BeginPlayer\n\tTeam = 5\n\tStartingX=1\n\tStartingY=0, CivType=CIV_A\nEndPlayer\n"
        "BeginPlayer\n\tTeam=1, StartingX=1, StartingY=0\n\tStartingX=0, StartingY=1\nEndPlayer\n"
        "BeginMap\n\tgrid  width=2\ngridheight=2\nEndMap\n"
        "BeginPlot\n\tBeginUnit\n\tUnitType=UNIT_SETTLER,UnitOwner=1\n\tEndUnit\n\tx=1,y=1\n"
        "\tPlotType=1, TeamReveal=0,\nEndPlot\n"
        "BeginPlot\n\tx=0,y=0\n\tUnitType=UNIT_SETTLER,UnitOwner=0\n\tBeginUnit\n"
        "\t\tUnitType=UNIT_WARRIOR, UnitOwner=1\n\t\tUnitOwner=0\n\tEndUnit\n"
        "\tBeginCity\n\t\tCityName=Roma, CityOwner=0\n\t\tCityOwner=1\n\tEndCity\nEndPlot\n");
    ASSERT_EQ(model.Size().GridWidth, 2);
    ASSERT_EQ(model.Size().GridHeight, 2);
    ASSERT_EQ(model.players.size(), 2u);
    EXPECT_EQ(model.players[0].team, -1);
    EXPECT_EQ(model.players[0].civilization, "CIV_A");
    EXPECT_FALSE(model.players[0].EffectiveStart());
    EXPECT_EQ(model.players[0].units, 0);
    EXPECT_EQ(model.players[1].team, 1);
    EXPECT_EQ(model.players[1].start, (PlotPlace{0, 1}));
    EXPECT_EQ(model.players[1].EffectiveStart(), (PlotPlace{1, 1}));
    EXPECT_EQ(model.players[1].units, 2);
    EXPECT_EQ(model.At({1, 1}).kind, PlotKind::Hills);
    EXPECT_EQ(model.At({0, 0}).unitOwner, 1);
    ASSERT_EQ(model.cities.size(), 1u);
    EXPECT_EQ(model.cities[0].owner, 1);
    EXPECT_EQ(model.cities[0].name, "");
    ASSERT_EQ(model.units.size(), 2u);
    EXPECT_EQ(model.unitTypes.at(model.units[1].type), "UNIT_WARRIOR");
    EXPECT_EQ(model.units[1].owner, 1);
}

TEST(MapModel, RefusesSizesThatNoMapHasAndNumbersThatAreNoIntegers) {
    const struct {
        std::string_view name;
        std::string text;
        std::string_view message;
    } cases[] = {
        {"negative width", "BeginMap\n\tgrid width=-1\n\tgrid height=3\nEndMap\n",
         "The map has a negative size"},
        {"no rows", "BeginMap\n\tgrid width=100000000\n\tgrid height=0\nEndMap\n",
         "The map has no plots to draw: its width is 100000000 and its height is 0"},
        {"no map header, with a plot", "BeginPlot\n\tx=0,y=0\nEndPlot\n",
         "The map has no plots to draw: its width is 0 and its height is 0"},
        {"bad plot type",
         "BeginMap\n\tgrid width=1\n\tgrid height=1\nEndMap\nBeginPlot\n\tx=0,y=0\n"
         "\tPlotType=hills\nEndPlot\n",
         "'hills' is not a valid integer value"},
    };
    for (const auto& [name, text, message] : cases) {
        SCOPED_TRACE(name);
        try {
            ModelOf(text);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    EXPECT_THROW(scenario::ReadMapModel("/nonexistent/map"), scenario::EInOutError);
}

TEST(MapModel, KeepsAtMostAFixedNumberOfCellsAlongASideWhateverTheHeaderStates) {
    const struct {
        scenario::MapSize size;
        std::int32_t plotsPerCell;
        scenario::MapSize cells;
    } cases[] = {
        {{720, 300}, 1, {720, 300}},
        {{721, 3}, 2, {361, 2}},
        {{4096, 4096}, 6, {683, 683}},
        {{1, 2147483647}, 2982617, {1, 720}},
    };
    for (const auto& [size, plotsPerCell, cells] : cases) {
        SCOPED_TRACE(std::to_string(size.GridWidth) + " x " + std::to_string(size.GridHeight));
        const MapModel model(size);
        EXPECT_EQ(model.PlotsPerCell(), plotsPerCell);
        EXPECT_EQ(model.CellGrid().GridWidth, cells.GridWidth);
        EXPECT_EQ(model.CellGrid().GridHeight, cells.GridHeight);
        const PlotPlace farCorner{size.GridWidth - 1, size.GridHeight - 1};
        EXPECT_EQ(&model.At(farCorner), &model.Cell({cells.GridWidth - 1, cells.GridHeight - 1}));
    }
}

// A 4096 x 4096 map kept in cells of 6 x 6 plots: the cell shows the land of its bottom left
// plot and the cities and units of all of its plots; starts keep their plots.
TEST(MapModel, ACellOfALargeMapShowsItsCornersLandAndEveryCityAndUnit) {
    const MapModel model = ModelOf(
        "BeginPlayer\n\tStartingX=4095, StartingY=7\nEndPlayer\n"
        "BeginMap\n\tgrid width=4096\n\tgrid height=4096\nEndMap\n"
        "BeginPlot\n\tx=7,y=6\n\tTerrainType=TERRAIN_DESERT\n\tPlotType=1\n"
        "\tBeginCity\n\t\tCityOwner=0\n\tEndCity\nEndPlot\n"
        "BeginPlot\n\tx=6,y=6\n\tTerrainType=TERRAIN_GRASS\n\tPlotType=2\nEndPlot\n"
        "BeginPlot\n\tx=11,y=11\n\tTerrainType=TERRAIN_SNOW\n\tPlotType=0\n"
        "\tBeginUnit\n\t\tUnitType=UNIT_WARRIOR, UnitOwner=0\n\tEndUnit\nEndPlot\n");
    ASSERT_EQ(model.PlotsPerCell(), 6);
    const scenario::MapPlot& cell = model.Cell({1, 1});
    EXPECT_EQ(cell.terrain, Terrain::Grass);
    EXPECT_EQ(cell.kind, PlotKind::Flat);
    EXPECT_EQ(cell.cityOwner, 0);
    EXPECT_EQ(cell.unitOwner, 0);
    EXPECT_EQ(&model.At({7, 6}), &cell);
    EXPECT_EQ(model.Cell({0, 0}).terrain, Terrain::Ocean);
    EXPECT_EQ(model.players.at(0).start, (PlotPlace{4095, 7}));
}

// How many times pattern stands in text followed by anything but rejected.
std::size_t Occurrences(const std::string& text, std::string_view pattern, char rejected = '\0') {
    std::size_t count = 0;
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + 1)) {
        count += text[at + pattern.size()] != rejected;
    }
    return count;
}

TEST(MapModel, ReadsTheRealScenariosWholly) {
    const auto scenarios = testing_support::CorpusScenarios();
    if (scenarios.empty()) {
        GTEST_SKIP() << "no corpus folder";
    }
    for (const std::filesystem::path& file : scenarios) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = testing_support::ReadBytes(file.string());
        const MapModel model = scenario::ReadMapModel(file.string());
        const scenario::MapSize size = scenario::ReadMapSize(file.string());
        EXPECT_EQ(model.Size().GridWidth, size.GridWidth);
        EXPECT_EQ(model.Size().GridHeight, size.GridHeight);
        std::size_t land = 0;
        std::size_t riverSouth = 0;
        std::size_t riverEast = 0;
        for (std::int32_t y = 0; y < size.GridHeight; ++y) {
            for (std::int32_t x = 0; x < size.GridWidth; ++x) {
                land += model.At({x, y}).kind != PlotKind::Water;
                riverSouth += model.At({x, y}).riverOnSouthEdge;
                riverEast += model.At({x, y}).riverOnEastEdge;
            }
        }
        EXPECT_EQ(land, Occurrences(text, "PlotType=", '3'));
        EXPECT_EQ(riverSouth, Occurrences(text, "isNOfRiver"));
        EXPECT_EQ(riverEast, Occurrences(text, "isWOfRiver"));
        EXPECT_EQ(model.players.size(), Occurrences(text, "BeginPlayer"));
        std::int64_t units = 0;
        for (const scenario::MapPlayer& player : scenario::ReadMapPlayers(file.string())) {
            units += player.units;
        }
        EXPECT_LE(units, static_cast<std::int64_t>(Occurrences(text, "UnitOwner=")));
    }
}

}  // namespace
