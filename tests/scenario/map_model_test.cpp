// The map model: what it keeps of each plot, the players and the signs.

#include "scenario/map_model.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "scenario/summary.hpp"
#include "scenario/text.hpp"
#include "scenario/text_file.hpp"
#include "temp_folder.hpp"

namespace scenario {

void PrintTo(const MapPlayer& player, std::ostream* out) {
    const auto place = [](const std::optional<PlotPlace>& at) {
        return at ? std::to_string(at->x) + "," + std::to_string(at->y) : std::string("-");
    };
    *out << player.number << ": team " << player.team << ", " << player.leader << ", "
         << player.civilization << ", start " << place(player.start) << ", settler "
         << place(player.lastSettler) << ", " << player.cities << " cities, " << player.units
         << " units";
}

}  // namespace scenario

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

// The players read beside the summary, from the few lines that may change them, are those that the
// whole model reads from every line.
void ExpectThePlayersOfTheWholeModel(const std::string& path) {
    SCOPED_TRACE(path);
    const std::vector<scenario::MapPlayer> whole = scenario::ReadMapModel(path).players;
    EXPECT_EQ(scenario::ReadMapPlayers(path), whole);
}

TEST(MapPlayers, AreThoseOfTheWholeModelInRealScenariosAndInTheCommandLinesCases) {
    const TempFolder folder;
    std::vector<std::filesystem::path> scenarios = testing_support::CorpusScenarios();
    for (const auto& entry : std::filesystem::directory_iterator(CROPPER_CASES_DIR)) {
        for (const char* name : {"input.CivBeyondSwordWBSave", "expected.CivBeyondSwordWBSave"}) {
            if (std::filesystem::exists(entry.path() / name)) {
                scenarios.push_back(entry.path() / name);
            }
        }
    }
    ASSERT_FALSE(scenarios.empty());
    for (const std::filesystem::path& scenario : scenarios) {
        ExpectThePlayersOfTheWholeModel(scenario.string());
        std::string crLf;
        for (const char c : testing_support::ReadBytes(scenario.string())) {
            crLf += c == '\n' ? "\r\n" : std::string(1, c);
        }
        ExpectThePlayersOfTheWholeModel(folder.Write("crlf.CivBeyondSwordWBSave", crLf));
    }
}

// Lines of every kind that bear on the players, in the forms that hand edits give them: markers
// alone, among other entries or split by a CR, units and cities in and out of their blocks and
// plots, owners past the last player, pairs apart, player blocks among the plots.
constexpr std::string_view kHandEditedLines[] = {
    "BeginPlayer",
    "\tBeginPlayer ",
    "Begin\rPlayer",
    "BeginPla\ryer",
    "EndTeam, BeginPlayer",
    "BeginPlayer, EndPlayer",
    "EndPlayer",
    "BeginPlayerX",
    "\tTeam=2",
    "\tLeaderType=LEADER_X",
    "\tCivType=CIV_Y",
    "\tCivType=NONE",
    "\tStartingX=3, StartingY=4",
    "\tStartingX=1",
    "\tCivDesc=A, Team=1",
    "BeginPlot",
    "EndPlot",
    "EndPlot, BeginPlot",
    "BeginPlot, EndPlot",
    "\tx=1,y=2",
    "\tx=3, y=3",
    "\ty=1",
    "x=4,y=0",
    "\tTerrainType=TERRAIN_GRASS",
    "\tPlotType=2",
    "\tBeginUnit",
    "\tEndUnit",
    "BeginUnit, EndUnit",
    "\t\tUnitType=UNIT_SETTLER, UnitOwner=0",
    "\t\tUnitType=UNIT_SETTLER, UnitOwner=2",
    "\t\tUnitType=UNIT_WARRIOR, UnitOwner=1",
    "\t\tUnitOwner=1",
    "\t\tUnitType=UNIT_WORKER,UnitOwner=7",
    "\t\tUnitType=UNIT_SETTLER, Unit\rOwner=3",
    "\t\tUnitType=UNIT_SETTLER, UnitOwner=-1",
    "\t\tUnitName=A, UnitType=UNIT_SETTLER, UnitOwner=1",
    "\tBeginCity",
    "\tEndCity",
    "\t\tCityOwner=1",
    "\t\tCityName=X, CityOwner=0",
    "\t\tCityOwner=4",
    "\t\tCity\rOwner=2",
    "\t\tPlayer1Culture=5",
    "BeginSign",
    "EndSign",
    "BeginTeam",
    "EndTeam",
    "BeginGame",
    "EndGame",
    "BeginMap",
    "EndMap",
    "",
    "\tScriptData=way",
};

bool BeginsAnOuterBlock(std::string_view line) {
    return line.find("Begin") != std::string_view::npos &&
           line.find("Unit") == std::string_view::npos &&
           line.find("City") == std::string_view::npos;
}

// A scenario of random hand-edited lines after a map header, of at least size bytes, line ends LF
// or CR LF at random; a line that begins an outer block is kept one time in sparseness.
std::string HandEditedScenario(std::uint32_t seed, std::size_t size, std::uint32_t sparseness) {
    std::mt19937 random(seed);
    std::string text = "BeginMap\n\tgrid width=5\n\tgrid height=5\nEndMap\n";
    while (text.size() < size) {
        const std::string_view line = kHandEditedLines[random() % std::size(kHandEditedLines)];
        if (BeginsAnOuterBlock(line) && random() % sparseness != 0) {
            continue;
        }
        text.append(line).append(random() % 2 == 0 ? "\n" : "\r\n");
    }
    return text;
}

// Small scenarios try many orders of lines; large ones put block ends of the file's reading
// inside blocks of lines, also inside a player block or a plot that runs over a few MiB.
TEST(MapPlayers, AreThoseOfTheWholeModelWhateverTheLinesAndWhereverTheFileIsCut) {
    const TempFolder folder;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        ExpectThePlayersOfTheWholeModel(folder.Write("small.CivBeyondSwordWBSave",
                                                     HandEditedScenario(seed, 3000, 1 + seed % 8)));
    }
    const struct {
        std::size_t size;
        std::uint32_t sparseness;
    } large[] = {{2500000, 1}, {2500000, 1}, {2500000, 2000}, {3500000, 1000000}};
    for (std::uint32_t seed = 0; seed < std::size(large); ++seed) {
        ExpectThePlayersOfTheWholeModel(folder.Write(
            "large.CivBeyondSwordWBSave",
            HandEditedScenario(1000 + seed, large[seed].size, large[seed].sparseness)));
    }
}

// The file is read a block of lines at a time; the players' reading goes on where a block of
// lines that bears on a player stands across the end of one: before it, at the line marked "|",
// stands the file's first MiB.
TEST(MapPlayers, AreThoseOfTheWholeModelWhereTheFirstMiBEndsInsideABlock) {
    constexpr std::string_view kHeader =
        "BeginPlayer\n\tCivType=CIV_A\nEndPlayer\nBeginMap\n\tgrid width=9\n\tgrid height=9\n"
        "EndMap\n";
    constexpr std::string_view kFiller = "BeginPlot\n\tPlotType=2\nEndPlot\n";
    constexpr std::string_view kBlocks[] = {
        "BeginPlayer\n|\tTeam=3\n\tCivType=CIV_X\n\tStartingX=1, StartingY=1\nEndPlayer\n",
        "BeginPlot\n\tx=2,y=2\n\tBeginUnit\n\t\tUnitType=UNIT_SETTLER, UnitOwner=0\n|\tEndUnit\n"
        "EndPlot\n",
        "BeginPlot\n\tBeginCity\n\t\tCityOwner=0\n|\tEndCity\n\tx=3,y=3\nEndPlot\n",
        "BeginPlot\n\tx=4,y=4\n|\tBeginUnit\n\t\tUnitType=UNIT_SETTLER, UnitOwner=0\n\tEndUnit\n"
        "EndPlot\n",
    };
    const TempFolder folder;
    for (const std::string_view block : kBlocks) {
        SCOPED_TRACE(block);
        const std::size_t cut = block.find('|');
        std::string text(kHeader);
        while (text.size() + kFiller.size() + cut < scenario::kFileBlockSize) {
            text += kFiller;
        }
        text.append(scenario::kFileBlockSize - cut - text.size() - 1, '#').append("\n");
        text.append(block.substr(0, cut)).append(block.substr(cut + 1)).append(kFiller);
        ExpectThePlayersOfTheWholeModel(folder.Write("cut.CivBeyondSwordWBSave", text));
    }
}

// The summary's failures come before the players', as where the players were read after it; the
// players' own failure waits until they are asked for.
TEST(MapPlayers, FailOnANumberThatIsNoIntegerOnlyWhenAskedFor) {
    const TempFolder folder;
    const std::string path =
        folder.Write("map.CivBeyondSwordWBSave",
                     "BeginPlayer\n\tTeam=one\nEndPlayer\nBeginMap\n\tgrid width=2\n");
    scenario::IgnoringSummarySink sink;
    scenario::MapSize size;
    scenario::SummaryPlayers players = scenario::RunSummaryWithPlayers(path, sink, size);
    EXPECT_EQ(size.GridWidth, 2);
    EXPECT_THROW(std::move(players).Players(), scenario::EConvertError);
    const std::string both =
        folder.Write("both.CivBeyondSwordWBSave",
                     "BeginPlayer\n\tTeam=one\nEndPlayer\nBeginMap\n\tgrid width=two\n");
    try {
        (void)scenario::RunSummaryWithPlayers(both, sink, size);
        ADD_FAILURE() << "no failure";
    } catch (const scenario::EConvertError& failure) {
        EXPECT_EQ(std::string(failure.what()), "'two' is not a valid integer value");
    }
}

}  // namespace
