#include "crop/line_keys.hpp"

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "scenario/key_readings.hpp"
#include "scenario/line_entries.hpp"
#include "scenario/pattern_set.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/summary.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

// How a line holds a key.
enum class KeyForm {
    // The marker's text anywhere in the line.
    Marker,
    // An entry whose key is the text.
    Entry,
    // An entry whose key is a culture key, the text its suffix.
    Culture,
    // A size line as the summary reads it; the text is the summary label's name.
    Size,
};

struct KeyRow {
    LineKey key;
    KeyForm form;
    std::string_view text;
    KeyRole role;
};

constexpr std::array<KeyRow, 42> kKeyRows = {{
    {LineKey::BeginTeam, KeyForm::Marker, keys::kBeginTeam, KeyRole::Marker},
    {LineKey::EndTeam, KeyForm::Marker, keys::kEndTeam, KeyRole::Marker},
    {LineKey::BeginPlayer, KeyForm::Marker, keys::kBeginPlayer, KeyRole::Marker},
    {LineKey::EndPlayer, KeyForm::Marker, keys::kEndPlayer, KeyRole::Marker},
    {LineKey::BeginPlot, KeyForm::Marker, keys::kBeginPlot, KeyRole::Marker},
    {LineKey::EndPlot, KeyForm::Marker, keys::kEndPlot, KeyRole::Marker},
    {LineKey::BeginUnit, KeyForm::Marker, keys::kBeginUnit, KeyRole::Marker},
    {LineKey::EndUnit, KeyForm::Marker, keys::kEndUnit, KeyRole::Marker},
    {LineKey::BeginMap, KeyForm::Marker, keys::kBeginMap, KeyRole::Marker},
    {LineKey::BeginCity, KeyForm::Marker, keys::kBeginCity, KeyRole::Marker},
    {LineKey::EndCity, KeyForm::Marker, keys::kEndCity, KeyRole::Marker},
    {LineKey::BeginSign, KeyForm::Marker, keys::kBeginSign, KeyRole::Marker},
    {LineKey::EndSign, KeyForm::Marker, keys::kEndSign, KeyRole::Marker},
    {LineKey::PlotX, KeyForm::Entry, keys::kPlotX, KeyRole::Rewritten},
    {LineKey::PlotY, KeyForm::Entry, keys::kPlotY, KeyRole::Rewritten},
    {LineKey::UnitType, KeyForm::Entry, keys::kUnitType, KeyRole::Read},
    {LineKey::UnitOwner, KeyForm::Entry, keys::kUnitOwner, KeyRole::Rewritten},
    {LineKey::TeamReveal, KeyForm::Entry, keys::kTeamReveal, KeyRole::Rewritten},
    {LineKey::CityOwner, KeyForm::Entry, keys::kCityOwner, KeyRole::Rewritten},
    {LineKey::Culture, KeyForm::Culture, keys::kCultureSuffix, KeyRole::Rewritten},
    {LineKey::SignX, KeyForm::Entry, keys::kSignX, KeyRole::Rewritten},
    {LineKey::SignY, KeyForm::Entry, keys::kSignY, KeyRole::Rewritten},
    {LineKey::SignPlayer, KeyForm::Entry, keys::kSignPlayer, KeyRole::Rewritten},
    {LineKey::Team, KeyForm::Entry, keys::kTeam, KeyRole::Rewritten},
    {LineKey::StartingX, KeyForm::Entry, keys::kStartingX, KeyRole::Rewritten},
    {LineKey::StartingY, KeyForm::Entry, keys::kStartingY, KeyRole::Rewritten},
    {LineKey::AttitudePlayer, KeyForm::Entry, keys::kAttitudePlayer, KeyRole::Rewritten},
    {LineKey::LeaderType, KeyForm::Entry, keys::kLeaderType, KeyRole::Read},
    {LineKey::CivType, KeyForm::Entry, keys::kCivType, KeyRole::Read},
    {LineKey::TeamId, KeyForm::Entry, keys::kTeamId, KeyRole::Rewritten},
    {LineKey::Contact, KeyForm::Entry, keys::kContact, KeyRole::Rewritten},
    {LineKey::AtWar, KeyForm::Entry, keys::kTeamRelations[0], KeyRole::Rewritten},
    {LineKey::PermanentWarPeace, KeyForm::Entry, keys::kTeamRelations[1], KeyRole::Rewritten},
    {LineKey::OpenBordersWithTeam, KeyForm::Entry, keys::kTeamRelations[2], KeyRole::Rewritten},
    {LineKey::DefensivePactWithTeam, KeyForm::Entry, keys::kTeamRelations[3], KeyRole::Rewritten},
    {LineKey::VassalOfTeam, KeyForm::Entry, keys::kTeamRelations[4], KeyRole::Rewritten},
    {LineKey::EspionageTeam, KeyForm::Entry, keys::kTeamRelations[5], KeyRole::Rewritten},
    {LineKey::GridWidth, KeyForm::Size, "Width", KeyRole::Header},
    {LineKey::GridHeight, KeyForm::Size, "Height", KeyRole::Header},
    {LineKey::NumPlots, KeyForm::Entry, keys::kNumPlots, KeyRole::Header},
    {LineKey::NumSigns, KeyForm::Entry, keys::kNumSigns, KeyRole::Header},
    {LineKey::WrapX, KeyForm::Entry, keys::kWrapX, KeyRole::Header},
}};

constexpr std::size_t kKeyCount = kKeyRows.size();

// The row of each key, found from the table.
constexpr std::array<std::size_t, kKeyCount> kRowOfKey = [] {
    std::array<std::size_t, kKeyCount> rowOf{};
    std::array<bool, kKeyCount> seen{};
    for (std::size_t row = 0; row < kKeyCount; ++row) {
        const auto key = static_cast<std::size_t>(kKeyRows[row].key);
        if (key >= kKeyCount || seen[key]) {
            throw "every key stands in the table once";
        }
        seen[key] = true;
        rowOf[key] = row;
    }
    return rowOf;
}();

const KeyRow& RowOf(LineKey key) {
    return kKeyRows[kRowOfKey[static_cast<std::size_t>(key)]];
}

scenario::SummaryLabel SizeLabelOf(LineKey key) {
    return key == LineKey::GridWidth ? scenario::SummaryLabel::Width
                                     : scenario::SummaryLabel::Height;
}

// What a line is scanned for, in the order of the rows: a marker's text, an entry key with its
// "=", a culture key's suffix with its "="; a size line holds a "g" wherever it has one.
struct Scan {
    std::vector<std::string> patterns;
    std::vector<std::string_view> views;
    scenario::PatternSet set;

    static std::vector<std::string> PatternsOf() {
        std::vector<std::string> patterns;
        for (const KeyRow& row : kKeyRows) {
            switch (row.form) {
                case KeyForm::Marker:
                    patterns.emplace_back(row.text);
                    break;
                case KeyForm::Entry:
                case KeyForm::Culture:
                    patterns.emplace_back(std::string(row.text) + "=");
                    break;
                case KeyForm::Size:
                    patterns.emplace_back("g");
                    break;
            }
        }
        return patterns;
    }

    Scan()
        : patterns(PatternsOf()),
          views(patterns.begin(), patterns.end()),
          // Most lines of a scenario hold one "=" and no "g", "d" or "w" (those of "Begin",
          // "End", "grid" and "written"), so the scan stops at few bytes of a line.
          set(views, "=gdw") {}
};

const Scan& TheScan() {
    static const Scan scan;
    return scan;
}

// Whether the entry holds the key of row, as the game looks it up.
bool EntryHolds(const scenario::Entry& entry, const KeyRow& row) {
    if (!entry.hasEquals) {
        return false;
    }
    return row.form == KeyForm::Culture ? scenario::CulturePlayer(entry.key).has_value()
                                        : entry.key == row.text;
}

}  // namespace

std::string_view TextOf(LineKey key) {
    return RowOf(key).text;
}

LineKeys KeysOf(KeyRole role) {
    LineKeys set;
    for (const KeyRow& row : kKeyRows) {
        if (row.role == role || (role == KeyRole::Rewritten && row.role == KeyRole::Header)) {
            set = set.With(row.key);
        }
    }
    return set;
}

// The scan finds each row's pattern; markers are held as found, an entry key only where an entry
// of the line has it, and a size line only where the summary would read one.
LineKeys LineKeys::Of(std::string_view line) {
    const scenario::PatternSet::Mask found = TheScan().set.Find(line);
    std::uint64_t held = 0;
    std::uint64_t mentioned = 0;
    std::uint64_t entryRows = 0;
    for (std::uint64_t rows = found; rows != 0; rows &= rows - 1) {
        const KeyRow& row = kKeyRows[static_cast<std::size_t>(std::countr_zero(rows))];
        const std::uint64_t bit = Bit(row.key);
        switch (row.form) {
            case KeyForm::Marker:
                held |= bit;
                mentioned |= bit;
                break;
            case KeyForm::Entry:
            case KeyForm::Culture:
                mentioned |= bit;
                entryRows |= rows & (~rows + 1);
                break;
            case KeyForm::Size:
                if (scenario::StatesMapSize(line, SizeLabelOf(row.key))) {
                    held |= bit;
                    mentioned |= bit;
                }
                break;
        }
    }
    if (entryRows != 0) {
        for (const scenario::Entry& entry : scenario::Entries(line)) {
            for (std::uint64_t rows = entryRows; rows != 0; rows &= rows - 1) {
                const KeyRow& row = kKeyRows[static_cast<std::size_t>(std::countr_zero(rows))];
                if (EntryHolds(entry, row)) {
                    held |= Bit(row.key);
                }
            }
        }
    }
    return LineKeys(held, mentioned);
}

}  // namespace crop
