#pragma once
// A reader of scenario lines as the game reads them, written apart from the program's own
// (scenario/game_reading.hpp) so that each can catch the other: entries split at commas with the
// game's blanks around them, each key looked up exactly, one key a line (the first of its block's
// order that the line holds, a pair only where both stand on the line), block markers as entries
// of their own, units and cities as blocks only inside plots. The tests' ownership check and the
// crop fuzz target read with it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game_reader {

enum class Block { None, Game, Team, Player, Map, Plot, Unit, City, Sign };

struct Entry {
    std::string key;
    std::string value;  // blanks around it left out
    std::string text;   // the whole entry, blanks around it left out
    bool hasEquals = false;
};

std::vector<Entry> EntriesOf(std::string_view line);

// What the game reads from a line: the key, its entry, and its partner's or second value's.
struct Read {
    std::string key;
    const Entry* entry = nullptr;
    const Entry* other = nullptr;
};

std::optional<Read> ReadIn(Block block, const std::vector<Entry>& entries);

// Whether the entry is one of the keys that the game tests in the block.
bool IsKeyIn(Block block, const Entry& entry);

// The player of a culture key in the form the game looks up: "Player" and a decimal number.
std::optional<int> CulturePlayer(const std::string& key);

// A block marker: the kind of block, and whether it begins or ends one.
struct Marker {
    Block block = Block::None;
    bool begins = false;
};

// The blocks that the lines stand in, followed by their markers.
class Blocks {
  public:
    Block Current() const { return inner_ != Block::None ? inner_ : outer_; }
    // Follows the marker of a line, if it holds one, and returns it.
    std::optional<Marker> Take(const std::vector<Entry>& entries);

  private:
    Block outer_ = Block::None;
    Block inner_ = Block::None;
};

}  // namespace game_reader
