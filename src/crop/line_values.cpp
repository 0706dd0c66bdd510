/*
 * Rewrites single lines by splicing new text in at the positions that parsed entries give. A
 * change of value cuts the line around one entry; a removal runs the entries through EditedLine,
 * which writes out those that stay. Both routes end in CurrentLine::Replace, after which positions
 * taken from the earlier text no longer fit the line. The last two functions change nothing: they
 * tell whether a line holds just the wanted entries, so that a caller can write it anew whole.
 */
#include "crop/line_values.hpp"

#include <algorithm>
#include <vector>

#include "scenario/text.hpp"

namespace crop {

using scenario::Entry;

namespace {

// The blanks that start the line.
std::string_view Indentation(std::string_view line) {
    return line.substr(0, scenario::SkipBlanks(line, 0));
}

// line with the value of entry, less the blanks before it, replaced by value; every other byte
// stays.
std::string WithValue(std::string_view line, const Entry& entry, std::string_view value) {
    // The value ends at entry.end, so its length is counted back from there: in "Team= 3,x=1" the
    // end is 7 and the length 1, the cut falls at 6, and the value 12 gives "Team= 12,x=1".
    const std::size_t valueBegin = entry.end - scenario::NumberText(entry).size();
    std::string out(line.substr(0, valueBegin));
    out += value;
    out += line.substr(entry.end);
    return out;
}

std::string WithNumber(std::string_view line, const Entry& entry, std::int32_t number) {
    return WithValue(line, entry, scenario::IntegerText(number));
}

}  // namespace

// A line whose first entries go keeps its indentation.
void EditedLine::Write(std::size_t segmentBegin, std::size_t begin, std::string_view key,
                       std::string_view rest, bool blank) {
    // Kept entries still pending stand before this one, so they must reach out_ ahead of its
    // comma.
    CopyKept();
    if (anyEntry_) {
        out_ += ',';
    }
    // With A removed from "  A=1, B=2", B is the first entry written and takes the two blanks of
    // the line, not the one before it: "  B=2".
    out_ += !anyEntry_ && segmentBegin > 0 ? Indentation(line_)
                                           : line_.substr(segmentBegin, begin - segmentBegin);
    out_ += key;
    out_ += rest;
    anyEntry_ = true;
    anyText_ = anyText_ || !blank;
}

// Each entry copied stands after a comma of the line, which joins it to the one before it.
void EditedLine::CopyKept() {
    // An empty range adds nothing, and closing the range afterwards keeps a second call from
    // writing the same bytes twice.
    out_ += line_.substr(copiedFrom_, copiedTo_ - copiedFrom_);
    copiedFrom_ = copiedTo_;
}

std::string EditedLine::Finished() && {
    CopyKept();
    // Only a removal can empty a line: one that was blank from the start keeps its blanks.
    return !anyRemoved_ || anyText_ ? std::move(out_) : std::string();
}

std::optional<std::int32_t> NumberOf(CurrentLine& line, LineKey key) {
    return line.Contains(key) ? std::optional(scenario::IntegerValue(line.Reading().entry))
                              : std::nullopt;
}

// Where the key is absent target keeps its value, so over several lines the last number read wins.
void TakeNumber(CurrentLine& line, LineKey key, std::optional<std::int32_t>& target) {
    if (const auto number = NumberOf(line, key)) {
        target = number;
    }
}

void RemoveReadKey(CurrentLine& line) {
    const scenario::LineReading& reading = line.Reading();
    const std::size_t read = reading.entry.segmentBegin;
    // No segment starts past the line's end.
    const std::size_t companion =
        reading.companion ? reading.companion->segmentBegin : std::string_view::npos;
    const std::uint32_t held = reading.heldRows;
    const BlockKind block = line.Block();
    const std::array<bool, 256>& mayBeKey = scenario::KeyFirstBytes(block);
    // The read entry and its companion are let through by position; any other is parsed only if
    // its first byte can start a key of the block.
    const auto mayGo = [&](std::size_t segment, char first) {
        return segment == read || segment == companion ||
               mayBeKey[static_cast<unsigned char>(first)];
    };
    std::string text = EditedEntries(line.Text(), mayGo, [&](const Entry& entry) {
        const bool goes = entry.segmentBegin == read || entry.segmentBegin == companion ||
                          scenario::IsKeyOfRows(block, held, entry);
        return goes ? EntryEdit::Remove() : EntryEdit::Keep();
    });
    // What is left holds no key of the block's table, which all went; only its culture entries
    // may now be read, where the block's culture is read.
    if (scenario::TableOf(block).culture == scenario::CultureReader::Nobody) {
        line.Replace(std::move(text), {});
    } else {
        line.Replace(std::move(text));
    }
}

// The entry must come from the text that the line holds now, since its positions cut that text.
void ReplaceNumber(CurrentLine& line, const Entry& entry, std::int32_t number) {
    line.Replace(WithNumber(line.Text(), entry, number));
}

void ReplaceReadValue(CurrentLine& line, std::string_view value) {
    line.Replace(WithValue(line.Text(), line.Reading().entry, value));
}

void RenumberKey(CurrentLine& line, LineKey key, const Renumbering& renumber) {
    const std::optional<std::int32_t> number = NumberOf(line, key);
    if (!number) {
        return;
    }
    const std::optional<std::int32_t> renumbered = renumber(*number);
    if (!renumbered) {
        // An equal number leaves the line alone, so the way it was spelled stays too.
        RemoveReadKey(line);
    } else if (*renumbered != *number) {
        line.Replace(WithNumber(line.Text(), line.Reading().entry, *renumbered));
    }
}

// The later entry of the two is rewritten first, so that the place of the earlier one stays.
void RenumberPair(CurrentLine& line, LineKey key, const Moving& first, const Moving& second) {
    if (!line.Contains(key)) {
        return;
    }
    const scenario::LineReading& reading = line.Reading();
    // Both numbers are worked out before the line changes, so one that throws leaves it as it was.
    // The key must be one read with a companion.
    const std::int32_t firstNumber = first(scenario::IntegerValue(reading.entry));
    const std::int32_t secondNumber = second(scenario::IntegerValue(*reading.companion));
    std::pair<Entry, std::int32_t> early{reading.entry, firstNumber};
    std::pair<Entry, std::int32_t> late{*reading.companion, secondNumber};
    if (late.first.begin < early.first.begin) {
        std::swap(early, late);
    }
    // In "X=10,Y=9" the 9 stands at 7; writing 8 for the 10 first would move it to 6.
    const std::string text = WithNumber(line.Text(), late.first, late.second);
    line.Replace(WithNumber(text, early.first, early.second));
}

std::optional<Entry> OnlyEntry(std::string_view line, std::string_view key) {
    const scenario::Entries entries(line);
    auto entry = entries.begin();
    if (!entry->hasEquals || entry->key != key) {
        return std::nullopt;
    }
    // Copied before the iterator moves on to look for a second entry.
    const Entry found = *entry;
    return ++entry == entries.end() ? std::optional(found) : std::nullopt;
}

std::optional<EntryPair> OnlyPair(std::string_view line, std::string_view first,
                                  std::string_view second) {
    std::optional<Entry> firstEntry;
    std::optional<Entry> secondEntry;
    for (const Entry& entry : scenario::Entries(line)) {
        // A foreign key also picks the second slot, but the next test refuses it before it is
        // stored. A filled slot refuses a repeat: "X=1,Y=2,X=3" fails at its third entry.
        std::optional<Entry>& slot = entry.key == first ? firstEntry : secondEntry;
        if (!entry.hasEquals || (entry.key != first && entry.key != second) || slot) {
            return std::nullopt;
        }
        slot = entry;
    }
    // The loop lets a line with just one of the two keys through.
    if (!firstEntry || !secondEntry) {
        return std::nullopt;
    }
    return EntryPair{*firstEntry, *secondEntry};
}

}  // namespace crop
