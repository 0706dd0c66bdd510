#include "scenario/line_entries.hpp"

#include "scenario/text.hpp"

namespace scenario {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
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
    if (start_ > line_.size()) {
        return;
    }
    const std::size_t comma = line_.find(',', start_);
    const std::size_t segmentEnd = comma == std::string_view::npos ? line_.size() : comma;
    std::size_t begin = start_;
    std::size_t end = segmentEnd;
    while (begin < end && IsBlank(line_[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(line_[end - 1])) {
        --end;
    }
    const std::string_view text = line_.substr(begin, end - begin);
    const std::size_t equals = text.find('=');
    entry_ = Entry{};
    entry_.begin = begin;
    entry_.end = end;
    entry_.hasEquals = equals != std::string_view::npos;
    entry_.key = text.substr(0, equals);
    entry_.valueBegin = entry_.hasEquals ? begin + equals + 1 : end;
    entry_.value = entry_.hasEquals ? text.substr(equals + 1) : std::string_view();
    entry_.segmentBegin = start_;
    entry_.segmentEnd = segmentEnd;
}

std::optional<Entry> FindEntry(std::string_view line, std::string_view key) {
    for (const Entry& entry : Entries(line)) {
        if (entry.hasEquals && entry.key == key) {
            return entry;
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
