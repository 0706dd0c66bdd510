#pragma once
// What the first pass learns of a scenario beyond its settlers: its players, its team blocks,
// its own map size, the places of the plot blocks that the game reads and its signs. None of it
// depends on the cut: the crop plan of any cut reads it, so that one reading plans many cuts.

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

// Plot blocks that the game reads, one after the other in the file, on one line of the map: from
// the place of the first, up a column (x fixed, y up by one) or along a row (y fixed, x up by
// one). A run of one plot may lack either coordinate.
struct PlotRun {
    enum class Along { Row, Column };
    std::optional<std::int32_t> x;
    std::optional<std::int32_t> y;
    std::int64_t count = 0;
    Along along = Along::Row;
};

// How the game reads a sign after the map header: among the signs that follow the plot blocks
// that it reads, as many as the sign count says; or not, standing among those plot blocks.
enum class SignReading { Read, NotRead, SkippedAmongPlots };

// A sign with its place and its player, counted under -1 where its number can be no player block.
struct SignInCensus {
    SignRecord sign;
    SignReading reading = SignReading::NotRead;
    // Its first line, and how many plot blocks that the game reads stand before it.
    std::int64_t line = 0;
    std::int64_t readPlotsBefore = 0;
};

struct Census {
    std::vector<PlayerRecord> players;
    // The team blocks; the game takes teams by their position.
    std::int32_t teamBlocks = 0;
    // The map size as the scenario itself states it, where it does.
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    bool hasMapHeader = false;

    // The game reads the plot blocks that follow the map header, as many as its plot count
    // says, and then the sign blocks that follow them, as many as its sign count says.
    std::optional<HeaderCount> plotCount;
    std::optional<HeaderCount> signCount;
    // The plot blocks after the map header.
    std::int64_t plotsAfterHeader = 0;
    // The places of the plot blocks that the game reads, in file order. A map written column by
    // column, as the game writes it, takes one run a column; one written row by row, one a row.
    std::vector<PlotRun> readPlots;
    // Every sign, in file order.
    std::vector<SignInCensus> signs;
};

}  // namespace crop
