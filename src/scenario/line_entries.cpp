#include "scenario/line_entries.hpp"

#include "scenario/text.hpp"

namespace scenario {

Entry EntryAt(std::string_view line, std::size_t segmentBegin) {
    const std::size_t comma = line.find(',', segmentBegin);
    const std::size_t segmentEnd = comma == std::string_view::npos ? line.size() : comma;
    std::size_t begin = segmentBegin;
    std::size_t end = segmentEnd;
    while (begin < end && IsEntryBlank(line[begin])) {
        ++begin;
    }
    while (end > begin && IsEntryBlank(line[end - 1])) {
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
