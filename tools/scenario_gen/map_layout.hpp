#pragma once
// Where the players start and where their units stand. The layout is decided once, before the
// first line is written, from the options and the seed alone.

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generator.hpp"

namespace scenario_gen {

struct Plot {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct Unit {
    std::int32_t owner = 0;
    std::string_view type;
    std::string_view ai;
};

class MapLayout {
  public:
    explicit MapLayout(const GeneratorOptions& options);

    // Start plot of each player, in player order; distinct plots spread over the map.
    const std::vector<Plot>& Starts() const { return starts_; }
    // The units on plot, in the order they are written.
    std::span<const Unit> UnitsAt(Plot plot) const;
    // Whether plot lies near a start, where the map is kept as land.
    bool IsHome(Plot plot) const;
    // The teams that see plot at the start, each followed by a comma ("0,3,"); empty for none.
    std::string RevealingTeams(Plot plot) const;

  private:
    void PlaceStarts(std::uint32_t seed);
    void PlaceUnits(const GeneratorOptions& options);
    void PlaceOtherUnits(std::int32_t player, std::int32_t count, std::mt19937& random);
    void PlaceSettlers(std::int32_t player, std::int32_t count);
    void AddUnit(Plot plot, const Unit& unit);
    std::int64_t KeyOf(Plot plot) const;
    // The plot step away from player's start, kept on the map.
    Plot Beside(std::int32_t player, Plot step) const;

    std::int32_t width_;
    std::int32_t height_;
    std::int32_t players_;
    std::vector<Plot> starts_;
    std::unordered_map<std::int64_t, std::vector<Unit>> units_;
};

}  // namespace scenario_gen
