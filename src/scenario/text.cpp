#include "scenario/text.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace scenario {

std::size_t TextPos(std::string_view line, std::string_view pattern) {
    if (pattern.empty()) {
        return 0;
    }
    const std::size_t found = line.find(pattern);
    return found == std::string_view::npos ? 0 : found + 1;
}

namespace {

// border[i]: the length of the longest proper prefix of pattern that is also a suffix of its
// first i + 1 bytes.
std::vector<std::uint32_t> Borders(std::string_view pattern) {
    std::vector<std::uint32_t> border(pattern.size(), 0);
    std::uint32_t length = 0;
    for (std::size_t i = 1; i < pattern.size(); ++i) {
        while (length > 0 && pattern[i] != pattern[length]) {
            length = border[length - 1];
        }
        if (pattern[i] == pattern[length]) {
            ++length;
        }
        border[i] = length;
    }
    return border;
}

}  // namespace

// The kept bytes form a stack, each with the length of the pattern prefix that the kept text
// ends with up to it. A complete match is popped at once and matching goes on from the state
// of the byte below it, so an occurrence that the removal joins is found without searching
// again: the result is that of removing the first occurrence and searching from the start
// until none is left, in time linear in the line's length. Patterns are key texts, far
// shorter than 4 GiB.
std::string RemoveAll(std::string_view line, std::string_view pattern) {
    if (pattern.empty() || line.find(pattern) == std::string_view::npos) {
        return std::string(line);
    }
    const std::vector<std::uint32_t> border = Borders(pattern);
    const auto complete = static_cast<std::uint32_t>(pattern.size());
    std::string kept;
    kept.reserve(line.size());
    std::vector<std::uint32_t> matched;
    matched.reserve(line.size());
    for (const char c : line) {
        std::uint32_t state = matched.empty() ? 0 : matched.back();
        while (state > 0 && pattern[state] != c) {
            state = border[state - 1];
        }
        if (pattern[state] == c) {
            ++state;
        }
        kept.push_back(c);
        matched.push_back(state);
        if (state == complete) {
            kept.resize(kept.size() - complete);
            matched.resize(matched.size() - complete);
        }
    }
    return kept;
}

std::string Normalised(std::string_view line) {
    std::string result;
    result.reserve(line.size());
    std::copy_if(line.begin(), line.end(), std::back_inserter(result),
                 [](char c) { return c != ' ' && c != '\t'; });
    return result;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Whether pattern stands in line from at, blanks and TABs between its bytes skipped.
bool MatchesIgnoringBlanksAt(std::string_view line, std::size_t at, std::string_view pattern) {
    for (const char wanted : pattern) {
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
        if (at == line.size() || line[at] != wanted) {
            return false;
        }
        ++at;
    }
    return true;
}

}  // namespace

bool ContainsIgnoringBlanks(std::string_view line, std::string_view pattern) {
    if (pattern.empty()) {
        return false;
    }
    for (std::size_t at = line.find(pattern.front()); at != std::string_view::npos;
         at = line.find(pattern.front(), at + 1)) {
        if (MatchesIgnoringBlanksAt(line, at, pattern)) {
            return true;
        }
    }
    return false;
}

namespace {

[[noreturn]] void ThrowNotInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::optional<unsigned> DigitValue(char c, unsigned base) {
    unsigned value = 0;
    if (c >= '0' && c <= '9') {
        value = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
        value = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
        value = static_cast<unsigned>(c - 'A' + 10);
    } else {
        return std::nullopt;
    }
    if (value >= base) {
        return std::nullopt;
    }
    return value;
}

// Length of a hexadecimal prefix at the start of digits: "$", "x", "X", "0x" or "0X"; 0 if none.
std::size_t HexPrefixLength(std::string_view digits) {
    if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
        return 1;
    }
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return 2;
    }
    return 0;
}

// The magnitude of the digits, or nothing when a digit is out of base or the value is too large.
std::optional<std::uint64_t> Magnitude(std::string_view digits, unsigned base,
                                       std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = DigitValue(c, base);
        if (!digit) {
            return std::nullopt;
        }
        value = value * base + *digit;
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::int32_t ParseInteger(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        rest.remove_prefix(1);
    }
    const std::size_t prefix = HexPrefixLength(rest);
    if (prefix > 0) {
        const auto pattern = Magnitude(rest.substr(prefix), 16, 0xFFFFFFFFu);
        if (!pattern) {
            ThrowNotInteger(text);
        }
        const std::uint32_t bits = static_cast<std::uint32_t>(*pattern);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const auto magnitude = Magnitude(rest, 10, limit);
    if (!magnitude) {
        ThrowNotInteger(text);
    }
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::string IntegerText(std::int32_t n) {
    return std::to_string(n);
}

}  // namespace scenario
