#pragma once
// Lines rewritten entry by entry where the game reads them (scenario/game_reading.hpp): a step
// changes the number of the key that the game reads from a line, or removes that key, and every
// other byte of the line stays as written.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "crop/current_line.hpp"
#include "crop/written_pair.hpp"
#include "scenario/line_entries.hpp"

namespace crop {

// How one entry of a line is rewritten: kept, removed, or given another key.
struct EntryEdit {
    bool remove = false;
    std::optional<std::string> key;

    static EntryEdit Keep() { return {}; }
    static EntryEdit Remove() { return {true, std::nullopt}; }
};

// A line being rewritten entry by entry, first to last. A line whose first entries go keeps its
// indentation; a line that a removal leaves with nothing but blanks becomes empty.
class EditedLine {
  public:
    explicit EditedLine(std::string_view line) : line_(line) {}
    void Take(const scenario::Entry& entry, const EntryEdit& edit) {
        if (edit.remove) {
            Remove();
        } else {
            Keep(entry, edit);
        }
    }
    // The next entry goes.
    void Remove() { anyRemoved_ = true; }
    std::string Finished() &&;

  private:
    void Keep(const scenario::Entry& entry, const EntryEdit& edit);

    std::string_view line_;
    std::string out_;
    bool anyRemoved_ = false;
    bool anyEntry_ = false;
    bool anyText_ = false;
};

// line with each entry rewritten as edit (EntryEdit(const scenario::Entry&)) says.
template <class Edit>
std::string EditedEntries(std::string_view line, const Edit& edit) {
    EditedLine edited(line);
    for (const scenario::Entry& entry : scenario::Entries(line)) {
        edited.Take(entry, edit(entry));
    }
    return std::move(edited).Finished();
}

// The new number of a number, or nothing where the entry holding it goes.
using Renumbering = std::function<std::optional<std::int32_t>(std::int32_t)>;

// The number of the entry that the game reads from the line, where it reads key.
// Throws scenario::EConvertError.
std::optional<std::int32_t> NumberOf(CurrentLine& line, LineKey key);

// Sets target to that number where the line reads the key.
void TakeNumber(CurrentLine& line, LineKey key, std::optional<std::int32_t>& target);

// The line without the key that the game reads from it: its entry goes with its partner or
// second value, and with every entry of a key of its block, which the game would read in its
// place. A line left with nothing but blanks becomes empty.
void RemoveReadKey(CurrentLine& line);

// The number of entry, an entry of the line, becomes number; every other byte stays.
void ReplaceNumber(CurrentLine& line, const scenario::Entry& entry, std::int32_t number);

// The value of the entry that the game reads from the line, less the blanks before it, becomes
// value; every other byte stays.
void ReplaceReadValue(CurrentLine& line, std::string_view value);

// Where the line reads key, its number becomes the number that renumber gives, or the key goes
// (RemoveReadKey) where it gives none. Throws scenario::EConvertError.
void RenumberKey(CurrentLine& line, LineKey key, const Renumbering& renumber);

// Where the line reads key, a pair, its number and its partner's become those that first and
// second give. Throws scenario::EConvertError.
using Moving = std::function<std::int32_t(std::int32_t)>;
void RenumberPair(CurrentLine& line, LineKey key, const Moving& first, const Moving& second);

// The entry of key, on a line that holds it and nothing else, not even a blank entry.
std::optional<scenario::Entry> OnlyEntry(std::string_view line, std::string_view key);

// The entries of first and second, on a line that holds one of each and nothing else.
struct EntryPair {
    scenario::Entry first;
    scenario::Entry second;
};
std::optional<EntryPair> OnlyPair(std::string_view line, std::string_view first,
                                  std::string_view second);

}  // namespace crop
