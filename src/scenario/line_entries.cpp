#include "scenario/line_entries.hpp"

#include <algorithm>
#include <cstring>

#include "scenario/text.hpp"

namespace scenario {

namespace {

// Where c stands first in text from start to end, or end.
std::size_t Find(std::string_view text, char c, std::size_t start, std::size_t end) {
    const void* found = std::memchr(text.data() + start, c, end - start);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : end;
}

}  // namespace

// Entries are mostly a few bytes long: a loop finds their comma and "=" faster than a search
// would, and a longer entry is searched.
constexpr std::size_t kShortEntry = 16;

// The blanks before an entry are skipped; then the entry's segment ends at the next comma and
// its key at the first "=" within it.
EntryBounds BoundsAt(std::string_view line, std::size_t segmentBegin) {
    EntryBounds bounds;
    std::size_t at = segmentBegin;
    while (at < line.size() && IsEntryBlank(line[at])) {
        ++at;
    }
    bounds.begin = at;
    const std::size_t shortEnd = std::min(line.size(), at + kShortEntry);
    std::size_t equals = std::string_view::npos;
    for (; at < shortEnd && line[at] != ','; ++at) {
        if (line[at] == '=' && equals == std::string_view::npos) {
            equals = at;
        }
    }
    bounds.segmentEnd = at < shortEnd || at == line.size() ? at : Find(line, ',', at, line.size());
    if (equals == std::string_view::npos && at < bounds.segmentEnd) {
        equals = Find(line, '=', at, bounds.segmentEnd);
        equals = equals == bounds.segmentEnd ? std::string_view::npos : equals;
    }
    bounds.equals = equals;
    bounds.end = bounds.segmentEnd;
    while (bounds.end > bounds.begin && IsEntryBlank(line[bounds.end - 1])) {
        --bounds.end;
    }
    return bounds;
}

Entry EntryAt(std::string_view line, std::size_t segmentBegin) {
    return EntryOf(line, segmentBegin, BoundsAt(line, segmentBegin));
}

Entry EntryOf(std::string_view line, std::size_t segmentBegin, const EntryBounds& bounds) {
    const bool hasEquals = bounds.equals != std::string_view::npos;
    const std::size_t keyEnd = hasEquals ? bounds.equals : bounds.end;
    Entry entry;
    entry.begin = bounds.begin;
    entry.end = bounds.end;
    entry.hasEquals = hasEquals;
    entry.key = line.substr(bounds.begin, keyEnd - bounds.begin);
    entry.valueBegin = hasEquals ? bounds.equals + 1 : bounds.end;
    entry.value = line.substr(entry.valueBegin, bounds.end - entry.valueBegin);
    entry.segmentBegin = segmentBegin;
    entry.segmentEnd = bounds.segmentEnd;
    return entry;
}

Entries::Iterator::Iterator(std::string_view line, std::size_t start) : line_(line), start_(start) {
    Read();
}

Entries::Iterator& Entries::Iterator::operator++() {
    start_ = entry_.segmentEnd + 1;
    Read();
    return *this;
}

void Entries::Iterator::Read() {
    if (start_ <= line_.size()) {
        entry_ = EntryAt(line_, start_);
    }
}

std::string_view NumberText(const Entry& entry) {
    std::string_view text = entry.value;
    while (!text.empty() && IsEntryBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::int32_t IntegerValue(const Entry& entry) {
    return ParseInteger(NumberText(entry));
}

}  // namespace scenario
