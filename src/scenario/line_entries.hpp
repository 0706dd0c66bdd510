#pragma once
// A scenario line as the game reads it: entries separated by commas, blanks around each entry
// ignored (space, TAB, CR, LF, VT and FF). An entry's key is its text before its first "=", looked
// up exactly; its value is the text after that "=". "\tStartingX=3, StartingY=7" holds the keys
// StartingX and StartingY; "Team = 1" holds none that the game looks up ("Team " is not "Team").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace scenario {

struct Entry {
    std::string_view key;    // the entry's text before its first "=", or the whole entry
    std::string_view value;  // the text after the first "=", empty where the entry has none
    bool hasEquals = false;
    // Where the entry's text, blanks around it left out, and its value stand in the line;
    // and where its segment, the text between its commas, does.
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t valueBegin = 0;
    std::size_t segmentBegin = 0;
    std::size_t segmentEnd = 0;

    // Whether the entry is blank: nothing the game could read.
    bool Blank() const { return begin == end; }
};

// Whether the game takes c for a blank around an entry or a number.
constexpr bool IsEntryBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Where the entry whose segment, the text between its commas, starts at segmentBegin stands:
// its text, blanks around it left out, its first "=" (npos where it has none), and the end of
// its segment.
struct EntryBounds {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t equals = std::string_view::npos;
    std::size_t segmentEnd = 0;
};
EntryBounds BoundsAt(std::string_view line, std::size_t segmentBegin);

// The entry whose segment starts at segmentBegin.
Entry EntryAt(std::string_view line, std::size_t segmentBegin);
// The same, where its bounds are known.
Entry EntryOf(std::string_view line, std::size_t segmentBegin, const EntryBounds& bounds);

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

// The entry's value as an integer, blanks around it ignored.
// Throws EConvertError.
std::int32_t IntegerValue(const Entry& entry);

// The entry's value less the blanks before it: the text of a number in it.
std::string_view NumberText(const Entry& entry);

}  // namespace scenario
