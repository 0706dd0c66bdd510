/*
 * Picks the player number out of a culture key and the owner out of a settler's unit line, giving
 * nothing where the text does not fit. HoldsCultureKey tests candidate entries with CulturePlayer,
 * so both agree on what a culture key is.
 */
#include "scenario/key_readings.hpp"

#include "scenario/line_entries.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace scenario {

namespace {

// Up to nine digits: every such number fits 32 bits.
constexpr std::size_t kMostPlayerDigits = 9;

// "0" and "12" pass; "", "03", "-1" and ten digits fail, so they never reach ParseInteger.
bool IsDecimalNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > kMostPlayerDigits ||
        (digits.front() == '0' && digits.size() > 1)) {
        return false;
    }
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::int32_t> CulturePlayer(std::string_view key) {
    if (!key.starts_with(keys::kCulturePrefix) || !key.ends_with(keys::kCultureSuffix)) {
        return std::nullopt;
    }
    const std::size_t begin = keys::kCulturePrefix.size();
    // Keeps the unsigned subtraction below from wrapping where prefix and suffix would overlap.
    if (key.size() < begin + keys::kCultureSuffix.size()) {
        return std::nullopt;
    }
    const std::string_view digits =
        key.substr(begin, key.size() - begin - keys::kCultureSuffix.size());
    if (!IsDecimalNumber(digits)) {
        return std::nullopt;
    }
    return ParseInteger(digits);
}

bool HoldsCultureKey(std::string_view line, std::size_t from) {
    return FindEntryEndingIn(
               line, keys::kCultureSuffix,
               [](std::string_view key) { return CulturePlayer(key).has_value(); }, from)
        .has_value();
}

std::optional<std::string_view> SettlerOwner(std::string_view line) {
    const std::optional<Entry> type = FindEntry(line, keys::kUnitType);
    if (!type || type->value != keys::kSettlerType) {
        return std::nullopt;
    }
    const std::optional<Entry> owner = FindEntry(line, keys::kUnitOwner);
    // The owner is handed back as text, not checked to be a number.
    return owner ? std::optional(NumberText(*owner)) : std::nullopt;
}

}  // namespace scenario
