#include "map_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace scenario_gen {

namespace {

// Plots this far from a start (in steps of a king) are land; teams see this far at the start.
constexpr std::int32_t kHomeRadius = 2;
constexpr std::int32_t kRevealRadius = 3;

constexpr Unit kSettler{0, "UNIT_SETTLER", "UNITAI_SETTLE"};
constexpr std::array<Unit, 3> kOtherUnits{{
    {0, "UNIT_WARRIOR", "UNITAI_ATTACK"},
    {0, "UNIT_SCOUT", "UNITAI_EXPLORE"},
    {0, "UNIT_WORKER", "UNITAI_WORKER"},
}};

// Where the second, third ... settler of a player stands, relative to its start.
constexpr std::array<Plot, 8> kRing{
    {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};

// The map cut into rows x columns cells, at least one per player, each holding one start.
struct CellGrid {
    std::int32_t columns = 1;
    std::int32_t rows = 1;
};

std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
    return (a + b - 1) / b;
}

CellGrid GridFor(std::int32_t players, std::int32_t width, std::int32_t height) {
    const double square = std::sqrt(static_cast<double>(players) * width / height);
    CellGrid grid;
    grid.columns =
        std::clamp(static_cast<std::int32_t>(std::lround(square)), 1, std::min(width, players));
    grid.rows = CeilDiv(players, grid.columns);
    if (grid.rows > height) {
        grid.rows = height;
        grid.columns = CeilDiv(players, height);
    }
    return grid;
}

// The n-th of count equal parts of [0, extent).
std::int32_t PartStart(std::int32_t n, std::int32_t count, std::int32_t extent) {
    return static_cast<std::int32_t>(std::int64_t{n} * extent / count);
}

std::int32_t RandomBelow(std::mt19937& random, std::int32_t bound) {
    return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(bound));
}

std::int32_t RandomIn(std::mt19937& random, std::int32_t low, std::int32_t high) {
    return low + RandomBelow(random, high - low);
}

// The engine's raw output is the same on every platform, unlike the standard distributions.
void Shuffle(std::vector<std::int32_t>& values, std::mt19937& random) {
    for (std::size_t i = values.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(RandomBelow(random, static_cast<std::int32_t>(i)));
        std::swap(values[i - 1], values[j]);
    }
}

std::vector<std::int32_t> ShuffledCells(const CellGrid& grid, std::mt19937& random) {
    std::vector<std::int32_t> cells(static_cast<std::size_t>(grid.columns * grid.rows));
    std::iota(cells.begin(), cells.end(), 0);
    Shuffle(cells, random);
    return cells;
}

Plot RandomPlotIn(std::int32_t cell, const CellGrid& grid, std::int32_t width, std::int32_t height,
                  std::mt19937& random) {
    const std::int32_t column = cell % grid.columns;
    const std::int32_t row = cell / grid.columns;
    return {
        RandomIn(random, PartStart(column, grid.columns, width),
                 PartStart(column + 1, grid.columns, width)),
        RandomIn(random, PartStart(row, grid.rows, height), PartStart(row + 1, grid.rows, height))};
}

std::int32_t Distance(Plot a, Plot b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

Unit OwnedBy(Unit unit, std::int32_t owner) {
    unit.owner = owner;
    return unit;
}

}  // namespace

MapLayout::MapLayout(const GeneratorOptions& options)
    : width_(options.width), height_(options.height), players_(options.players) {
    PlaceStarts(options.seed);
    PlaceUnits(options);
}

std::span<const Unit> MapLayout::UnitsAt(Plot plot) const {
    const auto found = units_.find(KeyOf(plot));
    if (found == units_.end()) {
        return {};
    }
    return found->second;
}

bool MapLayout::IsHome(Plot plot) const {
    return std::any_of(starts_.begin(), starts_.end(),
                       [plot](Plot start) { return Distance(start, plot) <= kHomeRadius; });
}

std::string MapLayout::RevealingTeams(Plot plot) const {
    std::string teams;
    for (std::int32_t team = 0; team < players_; ++team) {
        if (Distance(starts_[static_cast<std::size_t>(team)], plot) <= kRevealRadius) {
            teams += std::to_string(team) + ",";
        }
    }
    return teams;
}

// One start in each of players cells, the cells chosen at random, the plot in a cell too.
void MapLayout::PlaceStarts(std::uint32_t seed) {
    if (players_ == 0) {
        return;
    }
    std::mt19937 random(seed);
    const CellGrid grid = GridFor(players_, width_, height_);
    const std::vector<std::int32_t> cells = ShuffledCells(grid, random);
    for (std::int32_t player = 0; player < players_; ++player) {
        starts_.push_back(
            RandomPlotIn(cells[static_cast<std::size_t>(player)], grid, width_, height_, random));
    }
}

void MapLayout::PlaceUnits(const GeneratorOptions& options) {
    std::mt19937 random(options.seed ^ 0x5eed'0001u);
    for (std::int32_t player = 0; player < players_; ++player) {
        PlaceOtherUnits(player, options.otherUnits, random);
        PlaceSettlers(player, options.settlers);
    }
}

// The first of the other units stands on the start, the rest on a plot next to it.
void MapLayout::PlaceOtherUnits(std::int32_t player, std::int32_t count, std::mt19937& random) {
    for (std::int32_t n = 0; n < count; ++n) {
        const Plot step = n == 0 ? Plot{} : Plot{RandomIn(random, -1, 2), RandomIn(random, -1, 2)};
        const Unit& unit = kOtherUnits[static_cast<std::size_t>(n) % kOtherUnits.size()];
        AddUnit(Beside(player, step), OwnedBy(unit, player));
    }
}

// The first settler stands on the start, the others round it.
void MapLayout::PlaceSettlers(std::int32_t player, std::int32_t count) {
    for (std::int32_t n = 0; n < count; ++n) {
        const Plot step = n == 0 ? Plot{} : kRing[static_cast<std::size_t>(n - 1) % kRing.size()];
        AddUnit(Beside(player, step), OwnedBy(kSettler, player));
    }
}

void MapLayout::AddUnit(Plot plot, const Unit& unit) {
    units_[KeyOf(plot)].push_back(unit);
}

std::int64_t MapLayout::KeyOf(Plot plot) const {
    return std::int64_t{plot.x} * height_ + plot.y;
}

Plot MapLayout::Beside(std::int32_t player, Plot step) const {
    const Plot start = starts_[static_cast<std::size_t>(player)];
    return {std::clamp(start.x + step.x, 0, width_ - 1),
            std::clamp(start.y + step.y, 0, height_ - 1)};
}

}  // namespace scenario_gen
