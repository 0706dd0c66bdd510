#pragma once
// Text primitives that every reader and writer of scenario lines uses. Scenario text is bytes:
// nothing here decodes or converts a code page.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scenario/messages.hpp"

namespace scenario {

// A text that is no integer. The message names the whole text as given, whatever bytes it holds.
class EConvertError : public ScenarioFailure {
  public:
    using ScenarioFailure::ScenarioFailure;
};

// 1-based position of the first occurrence of pattern in line, 0 when there is none.
// Case-sensitive; an empty pattern never matches.
std::size_t TextPos(std::string_view line, std::string_view pattern);

// Whether line contains pattern (TextPos greater than 0).
inline bool Contains(std::string_view line, std::string_view pattern) {
    return TextPos(line, pattern) > 0;
}

// line with every occurrence of pattern removed; after each removal the search starts again
// from the beginning, so an occurrence that a removal creates is removed too ("xx==" less "x="
// is empty). An empty pattern leaves the line unchanged. Time linear in the line's length.
std::string RemoveAll(std::string_view line, std::string_view pattern);

// line with every blank and then every TAB removed.
std::string Normalised(std::string_view line);

// Whether the normalised form of line contains pattern, found without making it.
bool ContainsIgnoringBlanks(std::string_view line, std::string_view pattern);

// Leading blanks, one sign, then decimal digits or hexadecimal digits behind "$", "x", "X",
// "0x" or "0X". Decimal values must fit 32 bits; hexadecimal ones may have up to eight
// significant digits and are read as a two's complement pattern.
// Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

// Decimal text of n: no plus sign, no leading zeros, no grouping.
std::string IntegerText(std::int32_t n);

}  // namespace scenario
