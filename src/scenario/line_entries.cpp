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

EntryBounds BoundsAt(std::string_view line, std::size_t segmentBegin) {
    EntryBounds bounds;
    bounds.segmentEnd = Find(line, ',', segmentBegin);
    bounds.begin = segmentBegin;
    bounds.end = bounds.segmentEnd;
    while (bounds.begin < bounds.end && IsEntryBlank(line[bounds.begin])) {
        ++bounds.begin;
    }
    while (bounds.end > bounds.begin && IsEntryBlank(line[bounds.end - 1])) {
        --bounds.end;
    }
    const std::string_view text = line.substr(bounds.begin, bounds.end - bounds.begin);
    const std::size_t equals = Find(text, '=', 0);
    bounds.equals = equals == text.size() ? std::string_view::npos : bounds.begin + equals;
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
