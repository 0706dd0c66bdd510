#pragma once
// A scenario line as the game reads it: entries separated by commas, blanks and TABs around each
// entry ignored. An entry's key is its text before its first "=", looked up exactly; its value is
// the text after that "=". "\tStartingX=3, StartingY=7" holds the keys StartingX and StartingY;
// "Team = 1" holds none that the game looks up ("Team " is not "Team").

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace scenario {

struct Entry {
    std::string_view key;    // the entry's text before its first "=", or the whole entry
    std::string_view value;  // the text after the first "=", empty where the entry has none
    bool hasEquals = false;
    // Where the entry's text, blanks and TABs around it left out, and its value stand in the line;
    // and where its segment, the text between its commas, does.
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t valueBegin = 0;
    std::size_t segmentBegin = 0;
    std::size_t segmentEnd = 0;

    // Whether the entry is blank: nothing the game could read.
    bool Blank() const { return begin == end; }
};

// The entries of a line, first to last; a line without a comma is one entry.
class Entries {
  public:
    explicit Entries(std::string_view line) : line_(line) {}

    class Iterator {
      public:
        Iterator(std::string_view line, std::size_t start);
        const Entry& operator*() const { return entry_; }
        const Entry* operator->() const { return &entry_; }
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return start_ == other.start_; }

      private:
        void Read();

        std::string_view line_;
        // Where the entry's segment starts; past the line's end once every entry is read.
        std::size_t start_;
        Entry entry_;
    };

    Iterator begin() const { return {line_, 0}; }
    Iterator end() const { return {line_, line_.size() + 1}; }

  private:
    std::string_view line_;
};

// The first entry of line whose key is key: the one the game reads.
std::optional<Entry> FindEntry(std::string_view line, std::string_view key);

// Whether line holds an entry whose key is key, where the key followed by its "=" stands first
// at first.
bool HoldsEntryAt(std::string_view line, std::string_view key, std::size_t first);

// The first entry of line whose key ends in suffix and is one that accepts takes. from, where
// given, is a place in the line where the suffix stands or before which it stands nowhere.
std::optional<Entry> FindEntryEndingIn(std::string_view line, std::string_view suffix,
                                       const std::function<bool(std::string_view)>& accepts,
                                       std::size_t from = 0);

// The entry's value as an integer, blanks and TABs around it ignored.
// Throws EConvertError.
std::int32_t IntegerValue(const Entry& entry);

// The value of the first entry of line whose key is key, as an integer.
// Throws EConvertError.
std::optional<std::int32_t> IntegerEntry(std::string_view line, std::string_view key);

// The entry's value less the blanks and TABs before it: the text of a number in it.
std::string_view NumberText(const Entry& entry);

}  // namespace scenario
