#pragma once
// What the first pass learns of a scenario beyond its settlers: its players, its team blocks,
// its own map size and its signs. Written by the first pass; the crop plan reads it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "crop/crop_settings.hpp"

namespace crop {

// One player block, in the order of the blocks: its position is the player's number. Each value
// is the one the game reads: the first entry of its key on a line, the last such line of the
// block.
struct PlayerRecord {
    std::optional<std::int32_t> team;
    std::optional<std::int32_t> startX;
    std::optional<std::int32_t> startY;
    std::string leader;        // LeaderType value, scenario bytes
    std::string civilization;  // CivType value, scenario bytes

    // A start names both coordinates.
    bool HasStart() const { return startX && startY; }
};

// A sign as far as its lines tell: the plot it stands on and its player.
struct SignRecord {
    std::optional<std::int32_t> x;
    std::optional<std::int32_t> y;
    std::int32_t player = -1;
};

// Bounds that keep what the census holds small whatever the scenario: real scenarios have a few
// dozen players and teams and a few settlers each.
inline constexpr std::size_t kMaxPlayerBlocks = 10000;
inline constexpr std::size_t kMaxTeamBlocks = 10000;
inline constexpr std::size_t kMaxSettlers = 100000;
// Names are kept for the report only; longer ones are cut.
inline constexpr std::size_t kMaxNameBytes = 256;

struct Census {
    std::vector<PlayerRecord> players;
    // The team ID of each team block, in the order of the blocks, where it states one.
    std::vector<std::optional<std::int32_t>> teamIds;
    // The map size as the scenario itself states it, where it does.
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    bool hasMapHeader = false;
    // Signs that the crop does not cut, counted by their player; those of a number that can be
    // no player block are counted under -1.
    std::map<std::int32_t, std::int64_t> signsOutsideStrip;
};

}  // namespace crop
