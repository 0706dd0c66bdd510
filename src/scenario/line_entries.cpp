/*
 * Skips an entry value's leading blanks, then parses the rest.
 */
#include "scenario/line_entries.hpp"

#include "scenario/text.hpp"

namespace scenario {

std::string_view NumberText(const Entry& entry) {
    // A blank value yields empty text; substr accepts start == size.
    return entry.value.substr(SkipBlanks(entry.value, 0));
}

std::int32_t IntegerValue(const Entry& entry) {
    return ParseInteger(NumberText(entry));
}

}  // namespace scenario
