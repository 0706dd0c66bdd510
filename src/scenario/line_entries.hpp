#pragma once
// A scenario line as the game reads it: entries separated by commas, blanks around each entry
// ignored (space, TAB, CR, LF, VT and FF). An entry's key is its text before its first "=", looked
// up exactly; its value is the text after that "=". "\tStartingX=3, StartingY=7" holds the keys
// StartingX and StartingY; "Team = 1" holds none that the game looks up ("Team " is not "Team").

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "scenario/byte_search.hpp"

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

// How the game's reader of a line takes each byte: a blank around an entry or a number (space,
// TAB, LF, VT, FF, CR), the comma between entries, the "=" after a key, or any other byte.
enum class ByteClass : std::uint8_t { Other, Blank, Comma, Equals };
inline constexpr std::array<ByteClass, 256> kByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (const char blank : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        classes[static_cast<unsigned char>(blank)] = ByteClass::Blank;
    }
    classes[static_cast<unsigned char>(',')] = ByteClass::Comma;
    classes[static_cast<unsigned char>('=')] = ByteClass::Equals;
    return classes;
}();

constexpr ByteClass ClassOf(char c) {
    return kByteClasses[static_cast<unsigned char>(c)];
}

// Whether the game takes c for a blank around an entry or a number.
constexpr bool IsEntryBlank(char c) {
    return ClassOf(c) == ByteClass::Blank;
}

// Where c stands first in line from start to end, or end.
inline std::size_t FindIn(std::string_view line, char c, std::size_t start, std::size_t end) {
    return static_cast<std::size_t>(FindByte(line.data() + start, line.data() + end, c) -
                                    line.data());
}

// Entries are mostly a few bytes long: a loop finds their comma and "=" faster than a search
// would, and a longer entry is searched.
inline constexpr std::size_t kShortEntry = 32;

// The first byte from at that is no blank, or the line's end.
inline std::size_t SkipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && IsEntryBlank(line[at])) {
        ++at;
    }
    return at;
}

// Where the segment of the entry at at ends: at the next comma, or at the line's end.
inline std::size_t SegmentEnd(std::string_view line, std::size_t at) {
    const std::size_t shortEnd = line.size() - at < kShortEntry ? line.size() : at + kShortEntry;
    for (; at < shortEnd; ++at) {
        if (line[at] == ',') {
            return at;
        }
    }
    return at == line.size() ? at : FindIn(line, ',', at, line.size());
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
// Inline: the entries of a long line are read one after the other at the speed of a walk over
// its bytes.
inline EntryBounds BoundsAt(std::string_view line, std::size_t segmentBegin) {
    const std::size_t size = line.size();
    EntryBounds bounds;
    std::size_t at = SkipBlanks(line, segmentBegin);
    bounds.begin = at;
    const std::size_t shortEnd = size - at < kShortEntry ? size : at + kShortEntry;
    std::size_t equals = std::string_view::npos;
    for (; at < shortEnd; ++at) {
        const ByteClass kind = ClassOf(line[at]);
        if (kind == ByteClass::Comma) {
            break;
        }
        if (kind == ByteClass::Equals && equals == std::string_view::npos) {
            equals = at;
        }
    }
    if (at == shortEnd && at < size) {
        at = FindIn(line, ',', at, size);
        if (equals == std::string_view::npos) {
            equals = FindIn(line, '=', shortEnd, at);
            equals = equals == at ? std::string_view::npos : equals;
        }
    }
    bounds.segmentEnd = at;
    bounds.equals = equals;
    std::size_t end = at;
    while (end > bounds.begin && IsEntryBlank(line[end - 1])) {
        --end;
    }
    bounds.end = end;
    return bounds;
}

// The entry whose segment starts at segmentBegin, where its bounds are known.
inline Entry EntryOf(std::string_view line, std::size_t segmentBegin, const EntryBounds& bounds) {
    const bool hasEquals = bounds.equals != std::string_view::npos;
    const std::size_t keyEnd = hasEquals ? bounds.equals : bounds.end;
    Entry entry;
    entry.begin = bounds.begin;
    entry.end = bounds.end;
    entry.hasEquals = hasEquals;
    entry.key = std::string_view(line.data() + bounds.begin, keyEnd - bounds.begin);
    entry.valueBegin = hasEquals ? bounds.equals + 1 : bounds.end;
    entry.value = std::string_view(line.data() + entry.valueBegin, bounds.end - entry.valueBegin);
    entry.segmentBegin = segmentBegin;
    entry.segmentEnd = bounds.segmentEnd;
    return entry;
}

// The entry whose segment starts at segmentBegin.
inline Entry EntryAt(std::string_view line, std::size_t segmentBegin) {
    return EntryOf(line, segmentBegin, BoundsAt(line, segmentBegin));
}

// The entries of a line, first to last; a line without a comma is one entry.
class Entries {
  public:
    explicit Entries(std::string_view line) : line_(line) {}

    class Iterator {
      public:
        Iterator(std::string_view line, std::size_t start) : line_(line), start_(start) { Read(); }
        const Entry& operator*() const { return entry_; }
        const Entry* operator->() const { return &entry_; }
        Iterator& operator++() {
            start_ = entry_.segmentEnd + 1;
            Read();
            return *this;
        }
        bool operator==(const Iterator& other) const { return start_ == other.start_; }

      private:
        void Read() {
            if (start_ <= line_.size()) {
                entry_ = EntryAt(line_, start_);
            }
        }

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
