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

// How one entry of a line is rewritten: kept, removed, or given another key, whose text must
// stay valid until the entry is taken.
struct EntryEdit {
    bool remove = false;
    std::optional<std::string_view> key;

    static EntryEdit Keep() { return {}; }
    static EntryEdit Remove() { return {true, std::nullopt}; }
};

// A line being rewritten entry by entry, first to last. A line whose first entries go keeps its
// indentation; a line that a removal leaves with nothing but blanks becomes empty. Entries kept
// as they stand right after the entry kept before them are copied together.
class EditedLine {
  public:
    // An entry kept as it stands: its segment, where its text starts in it, and whether it is
    // blank.
    struct Kept {
        std::size_t segmentBegin;
        std::size_t begin;
        std::size_t segmentEnd;
        bool blank;
    };

    // The line written is seldom much longer than line: its room is taken at once.
    explicit EditedLine(std::string_view line) : line_(line) { out_.reserve(line.size()); }
    void Take(const scenario::Entry& entry, const EntryEdit& edit) {
        if (edit.remove) {
            Remove();
        } else if (edit.key) {
            Write(entry.segmentBegin, entry.begin, *edit.key,
                  line_.substr(entry.begin + entry.key.size(),
                               entry.segmentEnd - entry.begin - entry.key.size()),
                  entry.Blank());
            copiedFrom_ = copiedTo_ = entry.segmentEnd;
        } else {
            Keep({entry.segmentBegin, entry.begin, entry.segmentEnd, entry.Blank()});
        }
    }
    void Keep(const Kept& kept) {
        if (anyEntry_ && kept.segmentBegin == copiedTo_ + 1) {
            copiedTo_ = kept.segmentEnd;
            anyText_ = anyText_ || !kept.blank;
            return;
        }
        Write(kept.segmentBegin, kept.begin, {},
              line_.substr(kept.begin, kept.segmentEnd - kept.begin), kept.blank);
        copiedFrom_ = copiedTo_ = kept.segmentEnd;
    }
    // The next entry goes.
    void Remove() {
        anyRemoved_ = true;
        if (copiedTo_ != copiedFrom_) {
            CopyKept();
        }
    }
    std::string Finished() &&;

  private:
    // Writes the entry whose segment starts at segmentBegin and its text at begin as key and
    // rest, after a comma where an entry was written before it.
    void Write(std::size_t segmentBegin, std::size_t begin, std::string_view key,
               std::string_view rest, bool blank);
    void CopyKept();

    std::string_view line_;
    std::string out_;
    // The entries kept as they stand after the one written last, from the comma before them:
    // the bytes of the line from copiedFrom_ to copiedTo_.
    std::size_t copiedFrom_ = 0;
    std::size_t copiedTo_ = 0;
    bool anyRemoved_ = false;
    bool anyEntry_ = false;
    bool anyText_ = false;
};

// line with each entry rewritten as edit (EntryEdit(const scenario::Entry&)) says, where
// mayEdit(segment, c) holds for the entry whose segment starts at segment and whose text starts
// with c; every other entry that is not blank is kept as it stands without being read.
template <class MayEdit, class Edit>
std::string EditedEntries(std::string_view line, const MayEdit& mayEdit, const Edit& edit) {
    EditedLine edited(line);
    for (std::size_t segment = 0; segment <= line.size();) {
        const std::size_t begin = scenario::SkipBlanks(line, segment);
        if (begin < line.size() && line[begin] != ',' && !mayEdit(segment, line[begin])) {
            const std::size_t end = scenario::SegmentEnd(line, begin);
            edited.Keep({segment, begin, end, false});
            segment = end + 1;
            continue;
        }
        const scenario::Entry entry = scenario::EntryAt(line, segment);
        edited.Take(entry, edit(entry));
        segment = entry.segmentEnd + 1;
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
