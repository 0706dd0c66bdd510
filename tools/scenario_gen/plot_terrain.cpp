/*
 * Works out the make-up of a single plot with integer arithmetic and hashed numbers, keeping no
 * state, so plots can be asked for in any order and give the same answer each time. Elevation
 * decides between water and land, and distance from the middle row then picks ice, snow, tundra or
 * milder ground. Land goes on to a shape and vegetation, and a resource is added last because its
 * odds depend on the finished plot type.
 */
#include "plot_terrain.hpp"

#include <array>
#include <cstdlib>

namespace scenario_gen {

namespace {

constexpr std::int32_t kPeak = 0;
constexpr std::int32_t kHills = 1;
constexpr std::int32_t kFlat = 2;
constexpr std::int32_t kWater = 3;

// Elevation runs from 0 to 999; the continents are this many plots across at the least.
constexpr std::int32_t kContinentCell = 6;
// Elevations below 360 are ocean, 360 to 429 coast, 430 to 779 flat land or hills, and from 780
// peaks. Home plots are the exception: they are land at any elevation and never peaks.
constexpr std::int32_t kCoastLevel = 360;
constexpr std::int32_t kSeaLevel = 430;
constexpr std::int32_t kPeakLevel = 780;

// Distance from the middle row, 0 to 1000.
constexpr std::int32_t kTundraLatitude = 780;
constexpr std::int32_t kSnowLatitude = 900;
constexpr std::int32_t kJungleLatitude = 250;

// Entries are picked by remainder, so changing the order or the number of names changes the
// resources that a given seed produces. The names are literals, which keeps the views in a
// returned PlotTerrain valid.
constexpr std::array<std::string_view, 10> kLandBonuses{
    "BONUS_WHEAT",  "BONUS_CORN",  "BONUS_COW",   "BONUS_PIG",  "BONUS_IRON",
    "BONUS_COPPER", "BONUS_HORSE", "BONUS_STONE", "BONUS_GOLD", "BONUS_GEMS"};
constexpr std::array<std::string_view, 4> kSeaBonuses{"BONUS_FISH", "BONUS_CLAM", "BONUS_CRAB",
                                                      "BONUS_WHALE"};

// What each roll of a plot is for; every purpose draws its own number.
enum class Purpose : std::uint32_t { Elevation, Hills, Land, Feature, Variety, Bonus, BonusKind };

// The SplitMix64 step: unsigned overflow wraps by design, and no two inputs share a result.
std::uint64_t Scrambled(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15u;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
    return value ^ (value >> 31);
}

std::uint32_t Roll(std::uint32_t seed, std::int32_t x, std::int32_t y, Purpose purpose) {
    // The cast to 32 bits unsigned stops a negative y from spreading its sign bits over x in the
    // upper half.
    const std::uint64_t where =
        (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(y);
    const std::uint64_t what = (std::uint64_t{seed} << 32) | static_cast<std::uint32_t>(purpose);
    // The position is scrambled before the seed is mixed in. With a plain XOR, x=1 under seed 0
    // would give the same number as x=0 under seed 1, and maps of neighbouring seeds would be
    // shifted copies of each other.
    return static_cast<std::uint32_t>(Scrambled(Scrambled(where) ^ what) >> 32);
}

std::int32_t Percent(std::uint32_t seed, Plot plot, Purpose purpose) {
    return static_cast<std::int32_t>(Roll(seed, plot.x, plot.y, purpose) % 100);
}

// Column and row count cell corners, not plots. Adjoining cells ask for the same corners and get
// the same values, so elevation has no seam between them.
std::int64_t CornerElevation(std::uint32_t seed, std::int32_t column, std::int32_t row) {
    return Roll(seed, column, row, Purpose::Elevation) % 1000;
}

// Value noise: the elevations drawn at the corners of the continent cells, blended across
// each cell.
std::int32_t ElevationAt(std::uint32_t seed, Plot plot) {
    // Coordinates must not be negative, or the remainders would become negative weights. Plot (8,
    // 3) lies in column 1, row 0, with across 2, rest 4 and up 3. With bottom corners 300 and 600
    // and top corners 600 and 900, bottom is 2400, top is 4200, and the result is (2400 * 3 + 4200
    // * 3) / 36 = 550.
    const std::int32_t column = plot.x / kContinentCell;
    const std::int32_t row = plot.y / kContinentCell;
    const std::int64_t across = plot.x % kContinentCell;
    const std::int64_t up = plot.y % kContinentCell;
    const std::int64_t rest = kContinentCell - across;
    const std::int64_t bottom =
        CornerElevation(seed, column, row) * rest + CornerElevation(seed, column + 1, row) * across;
    const std::int64_t top = CornerElevation(seed, column, row + 1) * rest +
                             CornerElevation(seed, column + 1, row + 1) * across;
    return static_cast<std::int32_t>((bottom * (kContinentCell - up) + top * up) /
                                     (kContinentCell * kContinentCell));
}

std::int32_t LatitudeOf(std::int32_t y, std::int32_t height) {
    // A map one row high would otherwise divide by zero; its only row gets latitude 0. Five rows
    // give 1000, 500, 0, 500, 1000, but four give 1000, 333, 333, 1000, so that map has no row low
    // enough for jungle.
    const std::int32_t span = height > 1 ? height - 1 : 1;
    return static_cast<std::int32_t>(std::int64_t{std::abs(2 * y - (height - 1))} * 1000 / span);
}

PlotTerrain Water(std::int32_t elevation, std::int32_t latitude) {
    PlotTerrain plot;
    plot.terrain = elevation < kCoastLevel ? "TERRAIN_OCEAN" : "TERRAIN_COAST";
    plot.plotType = kWater;
    if (latitude > kSnowLatitude) {
        plot.feature = "FEATURE_ICE";
    }
    return plot;
}

std::string_view LandTerrain(std::uint32_t seed, Plot plot, std::int32_t latitude) {
    if (latitude > kSnowLatitude) {
        return "TERRAIN_SNOW";
    }
    if (latitude > kTundraLatitude) {
        return "TERRAIN_TUNDRA";
    }
    // Below the tundra limit, 45 in 100 plots come out as grass, 35 as plains and 20 as desert on
    // average.
    const std::int32_t roll = Percent(seed, plot, Purpose::Land);
    return roll < 45 ? "TERRAIN_GRASS" : roll < 80 ? "TERRAIN_PLAINS" : "TERRAIN_DESERT";
}

std::int32_t LandShape(std::uint32_t seed, Plot plot, std::int32_t elevation, bool home) {
    if (elevation >= kPeakLevel) {
        return home ? kHills : kPeak;
    }
    return Percent(seed, plot, Purpose::Hills) < 15 ? kHills : kFlat;
}

void AddVegetation(std::uint32_t seed, Plot where, std::int32_t latitude, PlotTerrain& plot) {
    if (plot.terrain == "TERRAIN_DESERT" || plot.terrain == "TERRAIN_SNOW") {
        return;
    }
    const std::int32_t roll = Percent(seed, where, Purpose::Feature);
    // Jungle is tried first with the wider limit, so grass near the middle row gets jungle or
    // nothing, never forest. A roll of 27 there means jungle, but on plains it leaves the plot
    // bare.
    if (latitude < kJungleLatitude && plot.terrain == "TERRAIN_GRASS" && roll < 30) {
        plot.feature = "FEATURE_JUNGLE";
    } else if (roll < 25) {
        plot.feature = "FEATURE_FOREST";
        plot.featureVariety = Percent(seed, where, Purpose::Variety) % 3;
    }
}

PlotTerrain Land(std::uint32_t seed, Plot where, std::int32_t elevation, std::int32_t latitude,
                 bool home) {
    PlotTerrain plot;
    plot.terrain = LandTerrain(seed, where, latitude);
    plot.plotType = LandShape(seed, where, elevation, home);
    if (plot.plotType != kPeak) {
        AddVegetation(seed, where, latitude, plot);
    }
    return plot;
}

void AddBonus(std::uint32_t seed, Plot where, PlotTerrain& plot) {
    const bool water = plot.plotType == kWater;
    if (plot.plotType == kPeak || Percent(seed, where, Purpose::Bonus) >= (water ? 4 : 6)) {
        return;
    }
    // The kind needs a draw of its own. A number that passed the land check ends in 00 to 05, so
    // its remainder by 10 could never reach the last four land resources.
    const std::uint32_t kind = Roll(seed, where.x, where.y, Purpose::BonusKind);
    plot.bonus =
        water ? kSeaBonuses[kind % kSeaBonuses.size()] : kLandBonuses[kind % kLandBonuses.size()];
}

}  // namespace

PlotTerrain TerrainAt(std::uint32_t seed, Plot plot, std::int32_t height, bool home) {
    const std::int32_t elevation = ElevationAt(seed, plot);
    const std::int32_t latitude = LatitudeOf(plot.y, height);
    // Home overrides the sea level: elevation 300 makes ocean elsewhere, but flat land or hills
    // near a start.
    PlotTerrain terrain = elevation < kSeaLevel && !home
                              ? Water(elevation, latitude)
                              : Land(seed, plot, elevation, latitude, home);
    AddBonus(seed, plot, terrain);
    return terrain;
}

}  // namespace scenario_gen
