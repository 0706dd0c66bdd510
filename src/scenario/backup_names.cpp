/*
 * Writes and reads backup names with the same few constants, so a name built for a number of one
 * to nine digits reads back as an equal mark. ParseBackupFileName starts from a known scenario
 * name and IsBackupFileName from the last mark start; both leave the rest to ParseMark, which
 * refuses it if any part does not fit.
 */
#include "scenario/backup_names.hpp"

#include "scenario/content_hash.hpp"

namespace scenario {

namespace {

constexpr std::string_view kMarkStart = ".~crop-";
constexpr std::string_view kSuffix = ".bak";
constexpr std::string_view kPendingSuffix = ".pending";
constexpr std::size_t kMaxNumberDigits = 9;

// A number from 1 written without leading zeros.
std::optional<std::int32_t> ParseNumber(std::string_view digits) {
    // One spelling per number: "07" and "0" are refused. Nine digits at most, up to 999999999,
    // keep the sum below within 32 bits.
    if (digits.empty() || digits.size() > kMaxNumberDigits || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    for (const char digit : digits) {
        number = number * 10 + (digit - '0');
    }
    return number;
}

std::string_view SuffixOf(const BackupMark& mark) {
    return mark.pending ? kPendingSuffix : kSuffix;
}

// "N-HASH.bak" or "N-HASH.pending", what follows the mark's start.
std::optional<BackupMark> ParseMark(std::string_view rest) {
    const bool pending = rest.ends_with(kPendingSuffix);
    if (!pending && !rest.ends_with(kSuffix)) {
        return std::nullopt;
    }
    rest.remove_suffix(pending ? kPendingSuffix.size() : kSuffix.size());
    // Neither part may hold a dash, so a second one makes ParseHashText fail.
    // "3-00000000000000ff.bak" gives number 3, hash 255 and pending false.
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> number = ParseNumber(rest.substr(0, dash));
    const std::optional<std::uint64_t> hash = ParseHashText(rest.substr(dash + 1));
    if (!number || !hash) {
        return std::nullopt;
    }
    return BackupMark{*number, *hash, pending};
}

}  // namespace

std::string BackupFileName(std::string_view scenarioName, const BackupMark& mark) {
    return std::string(scenarioName) + std::string(kMarkStart) + std::to_string(mark.number) + "-" +
           HashText(mark.writtenHash) + std::string(SuffixOf(mark));
}

std::optional<BackupMark> ParseBackupFileName(std::string_view name,
                                              std::string_view scenarioName) {
    // The mark must follow the scenario's name directly, so a backup of "map2" is not taken for
    // one of "map".
    if (!name.starts_with(scenarioName) ||
        !name.substr(scenarioName.size()).starts_with(kMarkStart)) {
        return std::nullopt;
    }
    return ParseMark(name.substr(scenarioName.size() + kMarkStart.size()));
}

// The mark's start cannot occur in the mark itself, so the last one is the one to read.
bool IsBackupFileName(std::string_view name) {
    const std::size_t start = name.rfind(kMarkStart);
    // A mark at the very start has no scenario name before it.
    return start != std::string_view::npos && start > 0 &&
           ParseMark(name.substr(start + kMarkStart.size())).has_value();
}

}  // namespace scenario
