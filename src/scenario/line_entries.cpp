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

Entry EntryAt(std::string_view line, std::size_t segmentBegin) {
    const std::size_t segmentEnd = Find(line, ',', segmentBegin);
    std::size_t begin = segmentBegin;
    std::size_t end = segmentEnd;
    while (begin < end && IsEntryBlank(line[begin])) {
        ++begin;
    }
    while (end > begin && IsEntryBlank(line[end - 1])) {
        --end;
    }
    const std::string_view text = line.substr(begin, end - begin);
    const std::size_t found = Find(text, '=', 0);
    const std::size_t equals = found == text.size() ? std::string_view::npos : found;
    Entry entry;
    entry.begin = begin;
    entry.end = end;
    entry.hasEquals = equals != std::string_view::npos;
    entry.key = text.substr(0, equals);
    entry.valueBegin = entry.hasEquals ? begin + equals + 1 : end;
    entry.value = entry.hasEquals ? text.substr(equals + 1) : std::string_view();
    entry.segmentBegin = segmentBegin;
    entry.segmentEnd = segmentEnd;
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
