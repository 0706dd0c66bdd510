#pragma once
// Lines rewritten entry by entry, as the game reads them (scenario/line_entries.hpp): a step
// changes the key or the number of an entry, or removes it, and every other byte of the line
// stays as read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "crop/current_line.hpp"
#include "scenario/line_entries.hpp"

namespace crop {

// How one entry of a line is rewritten: kept, removed, or given another key or value.
struct EntryEdit {
    bool remove = false;
    std::optional<std::string> key;
    // Takes the place of the value less the blanks and TABs before it.
    std::optional<std::string> value;

    static EntryEdit Keep() { return {}; }
    static EntryEdit Remove() { return {true, std::nullopt, std::nullopt}; }
    static EntryEdit Number(std::int32_t number);
};

using EntryEditor = std::function<EntryEdit(const scenario::Entry&)>;

// line with each entry rewritten as edit says. Once an entry is removed, the later entries of its
// key go too, so that none of them becomes the one that the game reads. A line that a removal
// leaves with nothing but blanks and TABs becomes empty.
std::string EditedEntries(std::string_view line, const EntryEditor& edit);

// The new number of a number, or nothing where the entry holding it goes.
using Renumbering = std::function<std::optional<std::int32_t>(std::int32_t)>;

// line with every entry of key renumbered. The entries of companion belong to the first entry of
// key, the one that the game reads, and go where it goes. Throws scenario::EConvertError for a
// value that is no integer.
std::string RenumberedEntries(std::string_view line, std::string_view key,
                              const Renumbering& renumber, std::string_view companion = {});

// The number of the first entry of key on line, the one that the game reads, where the line holds
// the key. Throws scenario::EConvertError.
std::optional<std::int32_t> NumberOf(const CurrentLine& line, LineKey key);

// Sets target to that number where the line holds the key.
void TakeNumber(const CurrentLine& line, LineKey key, std::optional<std::int32_t>& target);

// The line with every entry of key renumbered, where it holds the key (RenumberedEntries).
void RenumberKey(CurrentLine& line, LineKey key, const Renumbering& renumber,
                 std::string_view companion = {});

// The entry of key, on a line that holds it and nothing else, not even a blank entry.
std::optional<scenario::Entry> OnlyEntry(std::string_view line, std::string_view key);

// The entries of first and second, on a line that holds one of each and nothing else.
struct EntryPair {
    scenario::Entry first;
    scenario::Entry second;
};
std::optional<EntryPair> OnlyPair(std::string_view line, std::string_view first,
                                  std::string_view second);

// x and y of a line in the form that PairLine writes, read without looking for its entries;
// nothing for any other line, or where a number is longer than nine digits. Such a line holds
// the two entries alone, with these numbers.
std::optional<std::pair<std::int32_t, std::int32_t>> WrittenPair(std::string_view line,
                                                                 std::string_view xForm,
                                                                 std::string_view yForm);

// A line written in the form xForm, x, yForm, y: "\tx=3,y=7".
std::string PairLine(std::string_view xForm, std::int32_t x, std::string_view yForm,
                     std::int32_t y);

}  // namespace crop
