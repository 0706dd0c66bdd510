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
// is the one the game reads, from the last line of the block that gives it.
struct PlayerRecord {
    std::optional<std::int32_t> team;
    std::optional<std::int32_t> startX;
    std::optional<std::int32_t> startY;
    std::string leader;        // LeaderType value, scenario bytes
    std::string civilization;  // CivType value, scenario bytes

    // A start names both coordinates, on one line.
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

// A count of the map header as the game reads it, and its line.
struct HeaderCount {
    std::int64_t value = 0;
    std::int64_t line = 0;
};

// Signs counted by their player; those of a number that can be no player block are counted under
// -1.
using SignsByPlayer = std::map<std::int32_t, std::int64_t>;

struct Census {
    std::vector<PlayerRecord> players;
    // The team blocks; the game takes teams by their position.
    std::int32_t teamBlocks = 0;
    // The map size as the scenario itself states it, where it does.
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    bool hasMapHeader = false;
    // Signs that the crop does not cut.
    SignsByPlayer signsOutsideStrip;

    // The game reads the plot blocks that follow the map header, as many as its plot count
    // says, and then the sign blocks that follow them, as many as its sign count says.
    std::optional<HeaderCount> plotCount;
    std::optional<HeaderCount> signCount;
    // The plot blocks after the map header, and those of them that the game reads and the crop
    // keeps.
    std::int64_t plotsAfterHeader = 0;
    std::int64_t keptReadPlots = 0;
    // The signs that the game reads and the crop does not cut.
    SignsByPlayer readSignsOutsideStrip;
    // The signs that the game does not read and that stand behind the last plot block that it
    // reads and the crop keeps, where the game would read them after the crop, unless their
    // player is dropped: the first line of such a sign, by player.
    std::map<std::int32_t, std::int64_t> unreadSignsAfterKeptPlots;
};

}  // namespace crop
