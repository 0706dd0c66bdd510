#pragma once
// What the game reads from a scenario line, by the block the line stands in. The game reads a
// file block by block; inside a block it tests the keys of that block's table one after the
// other, in the table's order, and takes the first key that the line holds: the rest of the line
// is ignored, so "Team=0, StartingX=3, StartingY=4" in a player block gives a team and no start.
// A key with a partner is held only where its partner stands on the same line ("StartingX" with
// "StartingY"); a key with a second value takes it from the same line where it stands there
// ("EspionageTeam" with "EspionageAmount"). A city line that holds none of its block's keys gives
// every culture entry that it holds ("Player3Culture=120"). A block marker is an entry of its own
// ("BeginPlot"). Outside blocks the game reads nothing.
//
// Beside what the game reads, each table names the few keys that this program keeps in step with
// the players and teams although the game passes over them: a team block's "TeamID" and the
// culture entries of a plot block, read as their block's last key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "scenario/line_entries.hpp"

namespace scenario {

// The blocks of a scenario: the game settings, teams, players, the map header, plots with their
// units and cities, and signs.
enum class BlockKind : std::uint8_t { None, Game, Team, Player, Map, Plot, Unit, City, Sign };

// Every block marker and key that this program reads, rewrites or removes.
enum class LineKey : std::uint8_t {
    // Block markers.
    BeginGame,
    EndGame,
    BeginTeam,
    EndTeam,
    BeginPlayer,
    EndPlayer,
    BeginMap,
    EndMap,
    BeginPlot,
    EndPlot,
    BeginUnit,
    EndUnit,
    BeginCity,
    EndCity,
    BeginSign,
    EndSign,
    // Teams.
    TeamId,
    Contact,
    AtWar,
    PermanentWarPeace,
    OpenBordersWithTeam,
    DefensivePactWithTeam,
    VassalOfTeam,
    EspionageTeam,
    // Players.
    LeaderType,
    CivType,
    Team,
    StartingX,
    AttitudePlayer,
    // The map header; its size as the summary reads it (summary.hpp), wherever it stands.
    GridWidth,
    GridHeight,
    WrapX,
    NumPlots,
    NumSigns,
    // Plots, their units and cities.
    PlotX,
    PlotType,
    TerrainType,
    FeatureType,
    NorthOfRiver,
    WestOfRiver,
    TeamReveal,
    UnitType,
    CityOwner,
    CityName,
    Culture,
    // Signs.
    SignX,
    SignY,
    SignPlayer,
    Caption,
};
inline constexpr std::size_t kLineKeyCount = static_cast<std::size_t>(LineKey::Caption) + 1;

// A block marker: its key and text, the kind of block, and whether it begins or ends one.
struct BlockMarker {
    LineKey key;
    std::string_view text;
    BlockKind kind;
    bool begins;
};

// Every block marker; the markers are the first keys, one for each key below kMarkerCount.
inline constexpr std::size_t kMarkerCount = 16;
std::span<const BlockMarker> BlockMarkers();
// The marker of a key that is one.
const BlockMarker& MarkerOf(LineKey key);
// The begin marker of a block kind.
std::string_view BeginText(BlockKind kind);

// How a key stands in a line: an entry "key=value", or an entry that is the key alone (a flag,
// or a marker).
enum class EntryForm : std::uint8_t { Value, Flag };

// One key of a block's table.
struct KeyRow {
    std::string_view text;
    // This program's name for the key, where it reads or rewrites it.
    std::optional<LineKey> key = std::nullopt;
    EntryForm form = EntryForm::Value;
    // A key that must stand on the same line for this one to be held.
    std::string_view partner = {};
    // A key whose value this one takes from the same line where it stands there.
    std::string_view second = {};
    // False for a key that only this program reads.
    bool readByGame = true;
};

// Who reads the culture entries of a line that holds none of its block's keys.
enum class CultureReader : std::uint8_t { Nobody, Game, Program };

// The keys of a block, in the order in which the game tests them.
struct BlockTable {
    BlockKind kind;
    std::span<const KeyRow> rows;
    CultureReader culture;
};

// The table of a block; the table of no block holds no key.
const BlockTable& TableOf(BlockKind kind);

// The text of a key that this program names: a marker's, or a table's.
std::string_view TextOf(LineKey key);

// What a line gives where it stands: its block marker, or the one key of its block's table that
// is read, with its partner or second value, or its culture entries.
struct LineReading {
    // The line's block markers (bit i for the marker whose key is i), and whether the line holds
    // any other entry that is not blank.
    std::uint32_t markers = 0;
    bool othersBesideMarker = false;
    // The rows of the block's table that the line holds, each with its partner where it has one:
    // the first of them is read.
    std::uint32_t heldRows = 0;
    // The key read, its entry, and the entry of its partner or second value where it has one.
    const KeyRow* row = nullptr;
    Entry entry = {};
    std::optional<Entry> companion = std::nullopt;
    // Whether the line gives its culture entries (CulturePlayer of each entry's key).
    bool culture = false;

    std::optional<LineKey> Key() const {
        return culture ? std::optional(LineKey::Culture) : row ? row->key : std::nullopt;
    }
    bool Reads(LineKey key) const { return Key() == key; }
};

// What line gives in a block of kind block. Time linear in the line's length.
LineReading ReadingOf(std::string_view line, BlockKind block);

// Whether entry is a key, in its form, of one of the rows of the table of a block of kind block
// (bit i for row i).
bool IsKeyOfRows(BlockKind block, std::uint32_t rows, const Entry& entry);

// For each byte, whether an entry whose text starts with it may be anything that the game reads
// in a block of kind block: a key of its table, a partner or second value, a marker, a culture
// key where the block's culture is read. An entry that starts with any other byte is none.
const std::array<bool, 256>& KeyFirstBytes(BlockKind block);

// The player of a culture key, "Player3Culture": the number between its prefix and its suffix,
// as the game writes it (decimal digits without sign or blanks, no leading zero but in "0").
// Nothing for any other key.
std::optional<std::int32_t> CulturePlayer(std::string_view key);

// The unit type that marks a settler.
bool IsSettlerType(std::string_view unitType);

// The block that each line of a scenario stands in, followed by the markers of the lines one
// after the other. A begin marker starts its block and an end marker ends the block of its kind;
// a unit or a city is a block only inside a plot block, where the game reads them.
class BlockTracker {
  public:
    // The block that the next line stands in: a unit or city block, or else the outer block.
    BlockKind Current() const { return inner_ != BlockKind::None ? inner_ : outer_; }
    // Follows a line's marker.
    void Take(const BlockMarker& marker);

  private:
    BlockKind outer_ = BlockKind::None;
    BlockKind inner_ = BlockKind::None;
};

}  // namespace scenario
