#include "crop/line_values.hpp"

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

std::string WithNumber(std::string_view line, const NumberInLine& number, std::int32_t value) {
    std::string rewritten(line.substr(0, number.begin));
    rewritten += scenario::IntegerText(value);
    rewritten += line.substr(number.end);
    return rewritten;
}

}  // namespace crop
