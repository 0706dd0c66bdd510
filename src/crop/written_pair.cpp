#include "crop/written_pair.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "scenario/scenario_keys.hpp"

namespace crop {

namespace {

// Whether text holds form at at; at moves past it where it does.
bool SkipForm(std::string_view text, std::size_t& at, std::string_view form) {
    if (text.size() - at < form.size()) {
        return false;
    }
    for (const char c : form) {
        if (text[at] != c) {
            return false;
        }
        ++at;
    }
    return true;
}

// A decimal number of one to nine digits, with or without a minus sign, at at in text; at moves
// past it.
std::optional<std::int32_t> ShortDecimal(std::string_view text, std::size_t& at) {
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) {
        ++at;
    }
    const std::size_t digitsStart = at;
    std::int32_t value = 0;
    while (at < text.size() && at - digitsStart < 9 && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    if (at == digitsStart) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> WrittenPair(std::string_view line,
                                                                 std::string_view xForm,
                                                                 std::string_view yForm) {
    std::size_t at = 0;
    if (!SkipForm(line, at, xForm)) {
        return std::nullopt;
    }
    const auto x = ShortDecimal(line, at);
    if (!x || !SkipForm(line, at, yForm)) {
        return std::nullopt;
    }
    const auto y = ShortDecimal(line, at);
    if (!y || at != line.size()) {
        return std::nullopt;
    }
    return std::pair{*x, *y};
}

std::optional<std::pair<std::int32_t, std::int32_t>> WrittenPlotCoordinates(std::string_view line) {
    return WrittenPair(line, scenario::keys::kWrittenPlotX, scenario::keys::kWrittenPlotY);
}

// The line is put together in place and copied once.
std::string PairLine(std::string_view xForm, std::int32_t x, std::string_view yForm,
                     std::int32_t y) {
    // Eleven bytes hold any 32-bit number in decimal.
    constexpr std::size_t kNumberBytes = 11;
    std::array<char, 64> text;
    if (xForm.size() + yForm.size() + 2 * kNumberBytes > text.size()) {
        std::string line(xForm);
        line += std::to_string(x);
        line += yForm;
        line += std::to_string(y);
        return line;
    }
    char* at = std::copy(xForm.begin(), xForm.end(), text.begin());
    at = std::to_chars(at, text.end(), x).ptr;
    at = std::copy(yForm.begin(), yForm.end(), at);
    at = std::to_chars(at, text.end(), y).ptr;
    return std::string(text.data(), at);
}

}  // namespace crop
