#pragma once
// What a crop does to a scenario, told without writing anything (a dry run) or after the fact:
// the new size, the players and teams it drops and renumbers, how many cities, units and signs
// go, and every other way in which the written text differs from the scenario's. Places are in
// the scenario's coordinates, before the crop.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crop/crop_options.hpp"
#include "scenario/summary.hpp"

namespace crop {

struct Place {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Place&) const = default;
};

// What decided that a player goes: its start, or its own last settler where it has one.
enum class DropCause { Start, LastSettler };

struct DroppedPlayer {
    std::int32_t number = 0;   // the player's number before the crop
    std::int32_t team = 0;     // its team number before the crop
    std::string leader;        // LeaderType value, scenario bytes
    std::string civilization;  // CivType value, scenario bytes
    DropCause cause = DropCause::Start;
    Place place;  // the start or last settler that lies in the cut
    bool operator==(const DroppedPlayer&) const = default;
};

// A kept player or team whose number changes.
struct Renumbered {
    std::int32_t before = 0;
    std::int32_t after = 0;
    bool operator==(const Renumbered&) const = default;
};

// A kept player whose written start is its last settler rather than the start it has.
struct MovedStart {
    std::int32_t player = 0;
    Place from;
    Place to;
    bool operator==(const MovedStart&) const = default;
};

// A city that goes with its dropped owner although its plot stays.
struct OwnerlessCity {
    std::int32_t owner = 0;
    Place place;
    bool operator==(const OwnerlessCity&) const = default;
};

// A count of the map header that the crop writes where it differs from what the map alone gives:
// the plot count beside the plots of the map (width × height), the sign count beside the sign
// blocks written. The crop writes the count of the kept blocks among those that the game reads.
struct HeaderCountWritten {
    std::int64_t written = 0;
    std::int64_t blocks = 0;
    bool operator==(const HeaderCountWritten&) const = default;
};

// What a player has in the plot blocks before the crop, and keeps after it: nothing where the
// player is dropped, else what stands on the plots kept. Its start after the crop is in the
// cropped map's coordinates.
struct PlayerOutcome {
    std::int32_t number = 0;             // the player's number before the crop
    std::optional<std::int32_t> keptAs;  // its number after the crop; nothing where dropped
    std::int64_t cities = 0;
    std::int64_t citiesKept = 0;
    std::int64_t units = 0;
    std::int64_t unitsKept = 0;
    std::optional<Place> startAfter;

    // A kept player whose cities the cut takes, some or all.
    bool LosesCities() const { return keptAs && citiesKept < cities; }
    bool operator==(const PlayerOutcome&) const = default;
};

struct CropReport {
    scenario::MapSize before;
    scenario::MapSize after;
    CropOptions options = {};
    std::vector<PlayerOutcome> players = {};                 // in player order
    std::vector<DroppedPlayer> droppedPlayers = {};          // in player order
    std::vector<std::int32_t> droppedTeams = {};             // distinct, ascending
    std::vector<Renumbered> renumberedPlayers = {};          // ascending
    std::vector<Renumbered> renumberedTeams = {};            // ascending
    std::vector<MovedStart> movedStarts = {};                // in player order
    std::vector<OwnerlessCity> citiesOfDroppedPlayers = {};  // in file order
    std::int64_t droppedCities = 0;
    std::int64_t droppedUnits = 0;
    std::int64_t droppedSigns = 0;
    // The header stated east-west wrapping on, which the crop switches off (never where the crop
    // keeps the wrap lines).
    bool wrapSwitchedOff = false;
    // The plot and sign counts written, where the header states them and they differ.
    std::optional<HeaderCountWritten> plotCount = std::nullopt;
    std::optional<HeaderCountWritten> signCount = std::nullopt;
    // Lines whose team-reveal key goes.
    std::int64_t revealLines = 0;
    // Lines ended by LF alone, which the crop ends with CR LF.
    std::int64_t lfLineEnds = 0;
    // Empty lines of the scenario, which the crop leaves out.
    std::int64_t emptyLines = 0;
    // The cropped text is the scenario's bytes exactly: a crop replaces nothing.
    bool unchanged = false;
};

}  // namespace crop
