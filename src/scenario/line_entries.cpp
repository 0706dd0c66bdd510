#include "scenario/line_entries.hpp"

#include "scenario/text.hpp"

namespace scenario {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The entry whose segment starts at start.
Entry EntryAt(std::string_view line, std::size_t start) {
    const std::size_t comma = line.find(',', start);
    const std::size_t segmentEnd = comma == std::string_view::npos ? line.size() : comma;
    std::size_t begin = start;
    std::size_t end = segmentEnd;
    while (begin < end && IsBlank(line[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(line[end - 1])) {
        --end;
    }
    const std::string_view text = line.substr(begin, end - begin);
    const std::size_t equals = text.find('=');
    Entry entry;
    entry.begin = begin;
    entry.end = end;
    entry.hasEquals = equals != std::string_view::npos;
    entry.key = text.substr(0, equals);
    entry.valueBegin = entry.hasEquals ? begin + equals + 1 : end;
    entry.value = entry.hasEquals ? text.substr(equals + 1) : std::string_view();
    entry.segmentBegin = start;
    entry.segmentEnd = segmentEnd;
    return entry;
}

// Where the segment holding the byte at at starts: past the comma before it.
std::size_t SegmentStart(std::string_view line, std::size_t at) {
    const std::size_t comma = line.rfind(',', at);
    return comma == std::string_view::npos ? 0 : comma + 1;
}

// Whether an entry starts at at: only blanks and TABs stand before it in its segment.
bool StartsEntry(std::string_view line, std::size_t at) {
    while (at > 0 && IsBlank(line[at - 1])) {
        --at;
    }
    return at == 0 || line[at - 1] == ',';
}

}  // namespace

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

namespace {

// Where the first entry with key starts: the first place where the key and its "=" stand at the
// start of an entry, where no "=" can stand before them in the entry.
std::optional<std::size_t> FirstKeyAt(std::string_view line, std::string_view key,
                                      std::size_t from) {
    if (key.empty()) {
        return std::nullopt;
    }
    for (std::size_t at = line.find(key, from); at != std::string_view::npos;
         at = line.find(key, at + 1)) {
        const std::size_t equals = at + key.size();
        if (equals < line.size() && line[equals] == '=' && StartsEntry(line, at)) {
            return at;
        }
    }
    return std::nullopt;
}

}  // namespace

bool HoldsEntryAt(std::string_view line, std::string_view key, std::size_t first) {
    return StartsEntry(line, first) || FirstKeyAt(line, key, first + 1).has_value();
}

std::optional<Entry> FindEntry(std::string_view line, std::string_view key) {
    const std::optional<std::size_t> at = FirstKeyAt(line, key, 0);
    return at ? std::optional(EntryAt(line, SegmentStart(line, *at))) : std::nullopt;
}

std::optional<Entry> FindEntryEndingIn(std::string_view line, std::string_view suffix,
                                       const std::function<bool(std::string_view)>& accepts,
                                       std::size_t from) {
    for (std::size_t at = line.find(suffix, from); at != std::string_view::npos;
         at = line.find(suffix, at + 1)) {
        const std::size_t equals = at + suffix.size();
        if (equals < line.size() && line[equals] == '=') {
            const Entry entry = EntryAt(line, SegmentStart(line, at));
            if (entry.hasEquals && entry.valueBegin == equals + 1 && accepts(entry.key)) {
                return entry;
            }
        }
    }
    return std::nullopt;
}

std::string_view NumberText(const Entry& entry) {
    std::string_view text = entry.value;
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::int32_t IntegerValue(const Entry& entry) {
    return ParseInteger(NumberText(entry));
}

std::optional<std::int32_t> IntegerEntry(std::string_view line, std::string_view key) {
    const std::optional<Entry> entry = FindEntry(line, key);
    return entry ? std::optional(IntegerValue(*entry)) : std::nullopt;
}

}  // namespace scenario
