#include "scenario/text.hpp"

#include <algorithm>
#include <optional>

namespace scenario {

std::size_t TextPos(std::string_view line, std::string_view pattern) {
    if (pattern.empty()) {
        return 0;
    }
    const std::size_t found = line.find(pattern);
    return found == std::string_view::npos ? 0 : found + 1;
}

std::string RemoveAll(std::string_view line, std::string_view pattern) {
    std::string result(line);
    if (pattern.empty()) {
        return result;
    }
    // No occurrence starts before `from` except one that the last removal created by joining
    // the bytes on both sides of the gap, so searching from pattern.size() - 1 before the gap
    // finds exactly what a search from the beginning would.
    std::size_t from = 0;
    for (std::size_t at = result.find(pattern); at != std::string::npos;
         at = result.find(pattern, from)) {
        result.erase(at, pattern.size());
        from = at >= pattern.size() - 1 ? at - (pattern.size() - 1) : 0;
    }
    return result;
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

}  // namespace scenario
