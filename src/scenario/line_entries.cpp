#include "scenario/line_entries.hpp"

#include <algorithm>

#include "scenario/text.hpp"

namespace scenario {

namespace {

// Entries are mostly a few bytes long: a loop finds a byte in them faster than a search would.
constexpr std::size_t kShortEntry = 32;

// Where c stands first in text from start, or the end of text.
std::size_t Find(std::string_view text, char c, std::size_t start) {
    const std::size_t shortEnd = std::min(text.size(), start + kShortEntry);
    for (std::size_t at = start; at < shortEnd; ++at) {
        if (text[at] == c) {
            return at;
        }
    }
    return std::min(text.find(c, shortEnd), text.size());
}

}  // namespace

// The blanks before an entry are skipped; then one walk over a short entry finds its first "="
// and its end, and a long one is searched.
EntryBounds BoundsAt(std::string_view line, std::size_t segmentBegin) {
    EntryBounds bounds;
    std::size_t at = segmentBegin;
    while (at < line.size() && IsEntryBlank(line[at])) {
        ++at;
    }
    bounds.begin = at;
    const std::size_t shortEnd = std::min(line.size(), at + kShortEntry);
    for (; at < shortEnd && line[at] != ','; ++at) {
        if (line[at] == '=' && bounds.equals == std::string_view::npos) {
            bounds.equals = at;
        }
    }
    bounds.segmentEnd = at < shortEnd ? at : Find(line, ',', at);
    if (bounds.equals == std::string_view::npos && bounds.segmentEnd > shortEnd) {
        const std::size_t equals = Find(line.substr(0, bounds.segmentEnd), '=', shortEnd);
        bounds.equals = equals == bounds.segmentEnd ? std::string_view::npos : equals;
    }
    bounds.end = bounds.segmentEnd;
    while (bounds.end > bounds.begin && IsEntryBlank(line[bounds.end - 1])) {
        --bounds.end;
    }
    return bounds;
}

Entry EntryAt(std::string_view line, std::size_t segmentBegin) {
    const EntryBounds bounds = BoundsAt(line, segmentBegin);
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
