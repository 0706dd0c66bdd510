#include "crop/line_values.hpp"

#include <array>
#include <charconv>

#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

bool SplitCoordinatePair(std::string_view text, std::int32_t& x, std::int32_t& y) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    y = scenario::ParseInteger(text.substr(comma + 1));
    x = scenario::ParseInteger(text.substr(0, comma));
    return true;
}

namespace {

// A decimal number of at most nine digits, with or without a minus sign, at the start of text;
// its length is added to length.
std::optional<std::int32_t> ShortDecimal(std::string_view text, std::size_t& length) {
    std::size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t digitsStart = at;
    std::int32_t value = 0;
    while (at < text.size() && at - digitsStart < 9 && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    if (at == digitsStart) {
        return std::nullopt;
    }
    length += at;
    return digitsStart == 1 ? -value : value;
}

// The coordinates of a plot line in the form the game writes, "\tx=3,y=7", read without
// normalising or removing anything: for such a line the result is the same.
bool WrittenPlotCoordinates(std::string_view line, std::int32_t& x, std::int32_t& y) {
    if (!line.starts_with(keys::kWrittenPlotX)) {
        return false;
    }
    std::size_t at = keys::kWrittenPlotX.size();
    const auto first = ShortDecimal(line.substr(at), at);
    if (!first || !line.substr(at).starts_with(keys::kWrittenPlotY)) {
        return false;
    }
    at += keys::kWrittenPlotY.size();
    const auto second = ShortDecimal(line.substr(at), at);
    if (!second || at != line.size()) {
        return false;
    }
    x = *first;
    y = *second;
    return true;
}

}  // namespace

bool PlotCoordinates(CurrentLine& line, std::int32_t& x, std::int32_t& y) {
    if (WrittenPlotCoordinates(line.AsRead(), x, y)) {
        return true;
    }
    const std::string text =
        scenario::RemoveAll(scenario::RemoveAll(line.Normalised(), keys::kPlotX), keys::kPlotY);
    return SplitCoordinatePair(text, x, y);
}

std::optional<NumberInLine> NumberAfterKey(std::string_view line, std::string_view key) {
    const std::size_t at = line.find(key);
    if (key.empty() || at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t begin = at + key.size();
    const std::size_t comma = line.find(',', begin);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    const std::string_view text = line.substr(begin, end - begin);
    return NumberInLine{scenario::ParseInteger(scenario::Normalised(text)), begin, end};
}

std::optional<NumberInLine> CulturePlayer(std::string_view line) {
    const std::size_t culture = line.find(keys::kCultureSuffix);
    if (culture == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t player = line.rfind(keys::kCulturePrefix, culture);
    if (player == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t begin = player + keys::kCulturePrefix.size();
    const std::string_view digits = line.substr(begin, culture - begin);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return NumberInLine{scenario::ParseInteger(digits), begin, culture};
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Whether pattern stands in line from at, blanks and TABs between its bytes skipped.
bool MatchesAt(std::string_view line, std::size_t at, std::string_view pattern) {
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
        if (MatchesAt(line, at, pattern)) {
            return true;
        }
    }
    return false;
}

std::string PairLine(std::string_view xForm, std::int32_t x, std::string_view yForm,
                     std::int32_t y) {
    // Eleven bytes hold any 32-bit number in decimal.
    std::array<char, 11> digits{};
    std::string line(xForm);
    line.append(digits.data(), std::to_chars(digits.begin(), digits.end(), x).ptr);
    line += yForm;
    line.append(digits.data(), std::to_chars(digits.begin(), digits.end(), y).ptr);
    return line;
}

std::string WithNumber(std::string_view line, const NumberInLine& number, std::int32_t value) {
    std::string rewritten(line.substr(0, number.begin));
    rewritten += scenario::IntegerText(value);
    rewritten += line.substr(number.end);
    return rewritten;
}

}  // namespace crop
