#include "scenario/line_entries.hpp"

#include <algorithm>
#include <cstring>

#include "scenario/text.hpp"

namespace scenario {

std::size_t FindIn(std::string_view line, char c, std::size_t start, std::size_t end) {
    const void* found = std::memchr(line.data() + start, c, end - start);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - line.data()) : end;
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
