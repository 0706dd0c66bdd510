#pragma once
// What a crop does to a scenario, told without writing anything (a dry run) or after the fact:
// the new size, the players and teams it drops, and how many cities, units and signs go.

#include <cstdint>
#include <string>
#include <vector>

#include "scenario/summary.hpp"

namespace crop {

struct DroppedPlayer {
    std::int32_t number = 0;   // the player's number before the crop
    std::int32_t team = 0;     // its team number before the crop
    std::string leader;        // LeaderType value, scenario bytes
    std::string civilization;  // CivType value, scenario bytes
};

struct CropReport {
    scenario::MapSize before;
    scenario::MapSize after;
    std::vector<DroppedPlayer> droppedPlayers = {};  // in player order
    std::vector<std::int32_t> droppedTeams = {};     // distinct, ascending
    std::int64_t droppedCities = 0;
    std::int64_t droppedUnits = 0;
    std::int64_t droppedSigns = 0;
};

}  // namespace crop
