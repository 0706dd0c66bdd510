// The preview's status line: the plot under the pointer, its land and the owners of what stands
// on it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "app/plot_status.hpp"
#include "qstring_printer.hpp"

namespace {

using scenario::MapModel;
using scenario::MapPlot;
using scenario::PlotKind;
using scenario::PlotPlace;

// Only the fields that the status line needs here are set. A player without a lastSettler is told
// at its start plot.
scenario::MapPlayer Player(std::int32_t number, std::string civilization, PlotPlace start,
                           std::optional<PlotPlace> lastSettler = std::nullopt) {
    scenario::MapPlayer player;
    player.number = number;
    player.civilization = std::move(civilization);
    player.start = start;
    player.lastSettler = lastSettler;
    return player;
}

// Three by two plots, two players and the barbarians (owner 2).
MapModel SmallMap() {
    // Plots that are not stored keep the model's default values. The plot (0, 1) gets only a unit
    // owner below, so its land stays the default that the line calls ocean.
    MapModel model({3, 2});
    model.Store({1, 0}, MapPlot{.kind = PlotKind::Hills,
                                .terrain = scenario::Terrain::Plains,
                                .feature = scenario::Feature::Forest,
                                .cityOwner = 1,
                                .unitOwner = 2});
    model.Store({2, 1}, MapPlot{.kind = PlotKind::Peak, .terrain = scenario::Terrain::Tundra});
    model.Store({0, 1}, MapPlot{.unitOwner = scenario::kOtherOwner});
    // City owner 7 matches neither player nor the barbarians, so the line can give only the bare
    // number.
    model.Store({2, 0}, MapPlot{.kind = PlotKind::Flat,
                                .terrain = scenario::Terrain::Grass,
                                .feature = scenario::Feature::Other,
                                .cityOwner = 7});
    // Player 1's last settler at (1, 0) takes the place of its start at (2, 1). The line for (1,
    // 0) therefore lists both players as starting there, while (2, 1) shows its peak and no start.
    model.players = {Player(0, "CIVILIZATION_CELT", {1, 0}),
                     Player(1, "CIVILIZATION_RUSSIA", {2, 1}, PlotPlace{1, 0})};
    return model;
}

TEST(PlotStatus, TellsTheLandAndTheOwnersOfCityUnitAndStarts) {
    const MapModel model = SmallMap();
    const struct {
        PlotPlace place;
        QString text;
    } cases[] = {
        {{1, 0},
         QStringLiteral("x 1, y 0: равнины, холмы, лес. Город: 1 — RUSSIA. Юнит: варвары. "
                        "Старт: 0 — CELT, 1 — RUSSIA.")},
        {{2, 1}, QStringLiteral("x 2, y 1: горы.")},
        {{0, 1}, QStringLiteral("x 0, y 1: океан. Юнит: игрок с номером больше 253.")},
        {{2, 0}, QStringLiteral("x 2, y 0: луга, другой покров. Город: 7.")},
    };
    for (const auto& [place, text] : cases) {
        EXPECT_EQ(app::PlotStatusText(model, place), text);
    }
}

// Where the model keeps the names of cities and the types of units, the line names them: the
// city's name decoded from Windows-1251, the units by owner with their types counted.
TEST(PlotStatus, NamesTheCityAndTheTypesOfTheUnits) {
    MapModel model = SmallMap();
    // The three bytes are Рим in Windows-1251. The second city has an empty name, so its line
    // falls back to the owner alone, as it reads without a city list.
    model.cities = {{{1, 0}, 1, "\xD0\xE8\xEC"}, {{2, 0}, 7, ""}};
    model.unitTypes = {"UNIT_WARRIOR", "UNIT_SETTLER", "UNIT_WOLF"};
    // Each entry gives the plot, the owner and an index into unitTypes. On (1, 0) the first and
    // fourth entries are both owner 0's type 0, so they merge into WARRIOR ×2 although others
    // stand between them. Owner 300 is told by its exact number here, where the plot's own
    // kOtherOwner value could only say that it is above 253.
    model.units = {
        {{1, 0}, 0, 0}, {{1, 0}, 0, 1}, {{1, 0}, 2, 2}, {{1, 0}, 0, 0}, {{0, 1}, 300, 0}};
    const struct {
        PlotPlace place;
        QString text;
    } cases[] = {
        {{1, 0},
         QStringLiteral("x 1, y 0: равнины, холмы, лес. Город: Рим (1 — RUSSIA). Юниты: WARRIOR "
                        "×2, SETTLER (0 — CELT); WOLF (варвары). Старт: 0 — CELT, 1 — RUSSIA.")},
        {{0, 1}, QStringLiteral("x 0, y 1: океан. Юнит: WARRIOR (300).")},
        {{2, 0}, QStringLiteral("x 2, y 0: луга, другой покров. Город: 7.")},
    };
    for (const auto& [place, text] : cases) {
        EXPECT_EQ(app::PlotStatusText(model, place), text);
    }
}

TEST(PlotStatus, SaysWhereAPointOfTheMapStandsForASquareOfPlots) {
    // At this width one point covers 3 × 3 plots, so (4, 1) stands for x 3 to 5 and y 0 to 2. The
    // land comes from the corner (3, 0), the city from (5, 2) and the start from (3, 1), though
    // nothing is stored on (4, 1) itself.
    MapModel model({1441, 10});
    model.Store({3, 0}, MapPlot{.kind = PlotKind::Flat, .terrain = scenario::Terrain::Grass});
    model.Store({5, 2}, MapPlot{.cityOwner = 0});
    model.players = {Player(0, "", {3, 1})};
    EXPECT_EQ(app::PlotStatusText(model, {4, 1}),
              QStringLiteral("x 4, y 1 (точка карты — квадрат 3 × 3 участков): луга. Город: 0. "
                             "Старт: 0."));
    // A and B lie in the square and are listed in the model's order, not by row. C at x 6 is one
    // column past it and must not appear.
    model.cities = {{{5, 2}, 0, "A"}, {{3, 0}, 0, "B"}, {{6, 2}, 0, "C"}};
    EXPECT_EQ(app::PlotStatusText(model, {4, 1}),
              QStringLiteral("x 4, y 1 (точка карты — квадрат 3 × 3 участков): луга. Города: A "
                             "(0), B (0). Старт: 0."));
}

}  // namespace
