#include "scenario/text.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>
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

namespace {

// Bytes that the normalised line or the reader drops, and that may therefore stand inside a key.
bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string ReversedName(std::string_view pattern) {
    const std::size_t equals = pattern.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        throw std::invalid_argument("a key pattern needs a name and an \"=\"");
    }
    std::string name;
    for (const char c : pattern.substr(0, equals)) {
        if (c != ' ' && c != '\t') {
            name += c;
        }
    }
    return {name.rbegin(), name.rend()};
}

}  // namespace

KeyScanner::KeyScanner(std::span<const std::string_view> patterns) {
    for (const std::string_view pattern : patterns) {
        std::string name = ReversedName(pattern);
        if (std::find(reversedNames_.begin(), reversedNames_.end(), name) == reversedNames_.end()) {
            reversedNames_.push_back(std::move(name));
        }
    }
    if (reversedNames_.size() > 32) {
        throw std::invalid_argument("a key scanner takes at most 32 names");
    }
    for (std::size_t index = 0; index < reversedNames_.size(); ++index) {
        const auto last = static_cast<unsigned char>(reversedNames_[index].front());
        namesEndingIn_[last] |= std::uint32_t{1} << index;
    }
}

// Walks back from the "=" over skipped bytes; the LF before the line, or the start of stored,
// ends every walk, since neither is skipped nor part of a name.
bool KeyScanner::NameEndsAt(std::string_view stored, std::size_t equals) const {
    std::size_t at = equals;
    while (at > 0 && IsSkipped(stored[at - 1])) {
        --at;
    }
    if (at == 0) {
        return false;
    }
    const std::size_t nameEnd = at;
    for (std::uint32_t names = namesEndingIn_[static_cast<unsigned char>(stored[at - 1])];
         names != 0; names &= names - 1) {
        const std::string& name = reversedNames_[static_cast<std::size_t>(std::countr_zero(names))];
        std::size_t matched = 0;
        for (at = nameEnd; at > 0 && matched < name.size(); --at) {
            if (stored[at - 1] == name[matched]) {
                ++matched;
            } else if (!IsSkipped(stored[at - 1])) {
                break;
            }
        }
        if (matched == name.size()) {
            return true;
        }
    }
    return false;
}

std::optional<std::string_view> KeyScanner::NextLine(std::string_view stored,
                                                     std::size_t& from) const {
    while (from < stored.size()) {
        const auto* equals =
            static_cast<const char*>(std::memchr(stored.data() + from, '=', stored.size() - from));
        if (equals == nullptr) {
            break;
        }
        const auto at = static_cast<std::size_t>(equals - stored.data());
        if (!NameEndsAt(stored, at)) {
            from = at + 1;
            continue;
        }
        const std::size_t lineStart = stored.rfind('\n', at) + 1;
        const std::size_t lineEnd = std::min(stored.find('\n', at), stored.size());
        from = lineEnd + 1;
        return stored.substr(lineStart, lineEnd - lineStart);
    }
    from = stored.size();
    return std::nullopt;
}

}  // namespace scenario
