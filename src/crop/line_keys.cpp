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
    // A size line as the summary reads it, the text its key.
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
    {LineKey::GridWidth, KeyForm::Size, keys::kGridWidthValue, KeyRole::Header},
    {LineKey::GridHeight, KeyForm::Size, keys::kGridHeightValue, KeyRole::Header},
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

// The keys of a form, found from the table.
constexpr std::uint64_t KeysOfForm(KeyForm form) {
    std::uint64_t keys = 0;
    for (const KeyRow& row : kKeyRows) {
        keys |= row.form == form ? std::uint64_t{1} << static_cast<unsigned>(row.key) : 0;
    }
    return keys;
}

constexpr std::uint64_t kMarkerForm = KeysOfForm(KeyForm::Marker);
constexpr std::uint64_t kSizeForm = KeysOfForm(KeyForm::Size);

// What a line is scanned for, in the order of the keys, so that the scan's bit of a pattern is
// its key's: a marker's text, an entry key with its "=", a culture key's suffix with its "="; a
// size line holds every letter of its key, blanks anywhere between them, and is scanned for the
// rarest, the first after "grid".
struct Scan {
    std::vector<std::string> patterns;
    std::vector<std::string_view> views;
    scenario::PatternSet set;

    static std::string PatternOf(const KeyRow& row) {
        switch (row.form) {
            case KeyForm::Marker:
                return std::string(row.text);
            case KeyForm::Entry:
            case KeyForm::Culture:
                return std::string(row.text) + "=";
            case KeyForm::Size:
                break;
        }
        return std::string(row.text.substr(4, 1));
    }

    static std::vector<std::string> PatternsOf() {
        std::vector<std::string> patterns;
        for (std::size_t key = 0; key < kKeyCount; ++key) {
            patterns.push_back(PatternOf(RowOf(static_cast<LineKey>(key))));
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

// Whether line holds the key of row, as the game looks it up; the row's pattern stands first at
// first.
bool HoldsEntry(std::string_view line, const KeyRow& row, std::size_t first) {
    return row.form == KeyForm::Culture ? scenario::HoldsCultureKey(line, first)
                                        : scenario::HoldsEntryAt(line, row.text, first);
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

// The scan finds each key's pattern; markers are held as found, an entry key only where an entry
// of the line has it, and a size line only where the summary would read one.
LineKeys LineKeys::Of(std::string_view line) {
    std::array<std::uint32_t, kKeyCount> starts;
    const scenario::PatternSet::Mask found = TheScan().set.Find(line, starts.data());
    if ((found & ~kMarkerForm) == 0) {
        return LineKeys(found, found);
    }
    std::uint64_t held = found & kMarkerForm;
    for (std::uint64_t keys = found & ~kMarkerForm; keys != 0; keys &= keys - 1) {
        const auto key = static_cast<LineKey>(std::countr_zero(keys));
        const KeyRow& row = RowOf(key);
        const bool holds = row.form == KeyForm::Size
                               ? scenario::StatesMapSize(line, SizeLabelOf(key))
                               : HoldsEntry(line, row, starts[static_cast<std::size_t>(key)]);
        held |= holds ? Bit(key) : 0;
    }
    return LineKeys(held, (found & ~kSizeForm) | (held & kSizeForm));
}

}  // namespace crop
