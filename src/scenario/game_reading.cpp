#include "scenario/game_reading.hpp"

#include <array>
#include <bit>
#include <vector>

#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace scenario {

namespace {

using enum LineKey;
// A row of this form matches only an entry without "=": "Sleep" is such a key of a unit, "Sleep=1"
// is not.
constexpr EntryForm kFlag = EntryForm::Flag;

// An element's position is its bit in a MarkerSet, so at most 32 fit.
constexpr std::array<BlockMarker, 16> kMarkers = {{
    {BeginGame, keys::kBeginGame, BlockKind::Game, true},
    {EndGame, keys::kEndGame, BlockKind::Game, false},
    {BeginTeam, keys::kBeginTeam, BlockKind::Team, true},
    {EndTeam, keys::kEndTeam, BlockKind::Team, false},
    {BeginPlayer, keys::kBeginPlayer, BlockKind::Player, true},
    {EndPlayer, keys::kEndPlayer, BlockKind::Player, false},
    {BeginMap, keys::kBeginMap, BlockKind::Map, true},
    {EndMap, keys::kEndMap, BlockKind::Map, false},
    {BeginPlot, keys::kBeginPlot, BlockKind::Plot, true},
    {EndPlot, keys::kEndPlot, BlockKind::Plot, false},
    {BeginUnit, keys::kBeginUnit, BlockKind::Unit, true},
    {EndUnit, keys::kEndUnit, BlockKind::Unit, false},
    {BeginCity, keys::kBeginCity, BlockKind::City, true},
    {EndCity, keys::kEndCity, BlockKind::City, false},
    {BeginSign, keys::kBeginSign, BlockKind::Sign, true},
    {EndSign, keys::kEndSign, BlockKind::Sign, false},
}};

// The keys of each block, in the order in which the game tests them.

constexpr KeyRow kGameRows[] = {
    {"Era"},
    {"Speed"},
    {"Calendar"},
    {"Option"},
    {"MPOption"},
    {"ForceControl"},
    {"Victory"},
    {"GameTurn"},
    {"MaxTurns"},
    {"MaxCityElimination"},
    {"NumAdvancedStartPoints"},
    {"TargetScore"},
    {"StartYear"},
    {"Description"},
    {"ModPath"},
    {"Random"},
};

// A row's position is its bit in a RowSet, so a table may have 32 rows at most. Moving a row
// changes which one wins when a line holds several.
constexpr KeyRow kTeamRows[] = {
    {"Tech"},
    {keys::kTeamRelations[5], EspionageTeam, EntryForm::Value, {}, keys::kEspionageAmount},
    {"EspionageEverAmount"},
    {keys::kContact, Contact},
    {keys::kTeamRelations[0], AtWar},
    {keys::kTeamRelations[1], PermanentWarPeace},
    {keys::kTeamRelations[2], OpenBordersWithTeam},
    {keys::kTeamRelations[3], DefensivePactWithTeam},
    {keys::kTeamRelations[4], VassalOfTeam},
    {"ProjectType"},
    {"RevealMap"},
    {"VassalPower"},
    {"MasterPower"},
    // The game takes teams by the position of their blocks.
    {keys::kTeamId, TeamId, EntryForm::Value, {}, {}, false},
};

// When a line holds entries of both kTeam and kLeaderType, Finish picks kLeaderType wherever they
// stand in the line, because its row comes first.
constexpr KeyRow kPlayerRows[] = {
    {"CivDesc"},
    {"CivShortDesc"},
    {"LeaderName"},
    {"CivAdjective"},
    {"FlagDecal"},
    {"WhiteFlag"},
    {keys::kLeaderType, LeaderType},
    {keys::kCivType, CivType},
    {keys::kTeam, Team},
    {"Handicap"},
    {"Color"},
    {"ArtStyle"},
    {"PlayableCiv"},
    {"MinorNationStatus"},
    {"StartingGold"},
    {keys::kStartingX, StartingX, EntryForm::Value, keys::kStartingY},
    {"StateReligion"},
    {"StartingEra"},
    {"RandomStartLocation"},
    {"CivicOption", std::nullopt, EntryForm::Value, "Civic"},
    // An attitude's extra belongs to it.
    {keys::kAttitudePlayer, AttitudePlayer, EntryForm::Value, {}, keys::kAttitudeExtra},
    {"CityList"},
};

// This program reads the size as the summary reads it (summary.hpp), wherever it stands.
constexpr KeyRow kMapRows[] = {
    {"grid width", GridWidth},
    {"grid height", GridHeight},
    {"top latitude"},
    {"bottom latitude"},
    {keys::kWrapX, WrapX},
    {"wrap Y"},
    {"world size"},
    {"climate"},
    {"sealevel"},
    {keys::kNumPlots, NumPlots},
    {keys::kNumSigns, NumSigns},
    {"Randomize Resources"},
};

// The begin markers of units and cities are rows here as well, so in a plot such an entry is
// reported both among the markers and as a held row.
constexpr KeyRow kPlotRows[] = {
    {keys::kPlotX, PlotX, EntryForm::Value, keys::kPlotY},
    {"Landmark"},
    {"ScriptData"},
    {"RiverNSDirection"},
    {keys::kNorthOfRiver, NorthOfRiver, kFlag},
    {"RiverWEDirection"},
    {keys::kWestOfRiver, WestOfRiver, kFlag},
    {"StartingPlot", std::nullopt, kFlag},
    {"BonusType"},
    {"ImprovementType"},
    {keys::kFeatureType, FeatureType, EntryForm::Value, {}, "FeatureVariety"},
    {"RouteType"},
    {keys::kTerrainType, TerrainType},
    {keys::kPlotType, PlotType},
    {keys::kBeginUnit, BeginUnit, kFlag},
    {keys::kBeginCity, BeginCity, kFlag},
    {keys::kTeamReveal, TeamReveal},
};

// The owner is the type's partner, without which the first row does not count as held. Experience
// is only a second value: Level is held without it, but Experience alone holds nothing.
constexpr KeyRow kUnitRows[] = {
    {keys::kUnitType, UnitType, EntryForm::Value, keys::kUnitOwner},
    {"UnitName"},
    {"LeaderUnitType"},
    {"Damage"},
    {"Level", std::nullopt, EntryForm::Value, {}, "Experience"},
    {"PromotionType"},
    {"FacingDirection"},
    {"Sleep", std::nullopt, kFlag},
    {"Intercept", std::nullopt, kFlag},
    {"Patrol", std::nullopt, kFlag},
    {"Plunder", std::nullopt, kFlag},
    {"UnitAIType"},
    {"ScriptData"},
};

// Culture entries have no row, since their key contains a changing number; LineScan finds them by
// their pattern instead.
constexpr KeyRow kCityRows[] = {
    {keys::kCityOwner, CityOwner},
    {keys::kCityName, CityName},
    {"CityPopulation"},
    {"ProductionUnit"},
    {"ProductionBuilding"},
    {"ProductionProject"},
    {"ProductionProcess"},
    {"CityCulture"},
    {"BuildingType"},
    {"ReligionType"},
    {"HolyCityReligionType"},
    {"CorporationType"},
    {"HeadquarterCorporationType"},
    {"FreeSpecialistType"},
    {"ScriptData"},
};

// The coordinates are two separate rows here, not partners as in a plot, so a line with both reads
// as kSignX.
constexpr KeyRow kSignRows[] = {
    {keys::kSignX, SignX},
    {keys::kSignY, SignY},
    {keys::kSignPlayer, SignPlayer},
    {keys::kCaption, Caption},
};

// One table for each kind. None has no rows, so a line outside the blocks can still show markers
// but holds no key. Finish treats the two culture readers alike; only Nobody keeps a culture entry
// from being reported.
constexpr std::array<BlockTable, 9> kTables = {{
    {BlockKind::None, {}, CultureReader::Nobody},
    {BlockKind::Game, kGameRows, CultureReader::Nobody},
    {BlockKind::Team, kTeamRows, CultureReader::Nobody},
    {BlockKind::Player, kPlayerRows, CultureReader::Nobody},
    {BlockKind::Map, kMapRows, CultureReader::Nobody},
    {BlockKind::Plot, kPlotRows, CultureReader::Program},
    {BlockKind::Unit, kUnitRows, CultureReader::Nobody},
    {BlockKind::City, kCityRows, CultureReader::Game},
    {BlockKind::Sign, kSignRows, CultureReader::Nobody},
}};

// The culture of any player: a key of the prefix, a decimal number and the suffix.
constexpr std::string_view kCultureName = "Player<N>Culture";
constexpr std::string_view kCulturePrefix = keys::kCulturePrefix;

// The table of each kind, found from the tables.
constexpr std::array<std::size_t, kTables.size()> kTableOfKind = [] {
    // Filled with 0 first, so a kind missing from kTables would silently get the first table, that
    // of None.
    std::array<std::size_t, kTables.size()> tableOf{};
    for (std::size_t table = 0; table < kTables.size(); ++table) {
        tableOf[static_cast<std::size_t>(kTables[table].kind)] = table;
    }
    return tableOf;
}();

// Where each named key stands: a marker, or a row of a table.
struct KeyPlace {
    const BlockMarker* marker = nullptr;
    const KeyRow* row = nullptr;
};

// Built on the first call and kept. The pointers lead into the constant tables above, which last
// as long as the program.
const std::array<KeyPlace, kLineKeyCount>& KeyPlaces() {
    static const std::array<KeyPlace, kLineKeyCount> places = [] {
        std::array<KeyPlace, kLineKeyCount> found{};
        for (const BlockMarker& marker : kMarkers) {
            found[static_cast<std::size_t>(marker.key)].marker = &marker;
        }
        for (const BlockTable& table : kTables) {
            for (const KeyRow& row : table.rows) {
                // Markers were placed first and stay: BeginUnit and BeginCity are also plot rows,
                // but MarkerOf needs their marker. Rows without a key of their own cannot be
                // looked up this way.
                if (row.key && !found[static_cast<std::size_t>(*row.key)].marker) {
                    found[static_cast<std::size_t>(*row.key)].row = &row;
                }
            }
        }
        return found;
    }();
    return places;
}

// Keys are short: entries longer than this hold no key of any table.
constexpr std::size_t kLongestKey = 32;
using RowSet = std::uint32_t;

// A table's rows and the partners and second values of its rows, by the length of their text
// and by its first byte, so that an entry's key is compared with the one or two texts that may
// be it.
struct TableIndex {
    std::array<RowSet, kLongestKey + 1> rowsOfLength{};
    std::array<RowSet, 256> rowsOfFirstByte{};
    std::array<RowSet, 256> rowsOfLastByte{};
    std::array<RowSet, kLongestKey + 1> companionsOfLength{};
    std::array<RowSet, 256> companionsOfFirstByte{};
    std::array<RowSet, 256> companionsOfLastByte{};
    std::array<std::string_view, 32> companion{};

    // The first bytes of every text that an entry of the block may be: a row, a partner or
    // second value, a marker, a culture key where the block's culture is read. An entry that
    // starts with any other byte is none of them.
    std::array<bool, 256> mayName{};

    TableIndex() = default;
    explicit TableIndex(const BlockTable& table) {
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const KeyRow& row = table.rows[i];
            rowsOfLength[row.text.size()] |= RowSet{1} << i;
            rowsOfFirstByte[FirstByte(row.text)] |= RowSet{1} << i;
            rowsOfLastByte[LastByte(row.text)] |= RowSet{1} << i;
            mayName[FirstByte(row.text)] = true;
            companion[i] = row.partner.empty() ? row.second : row.partner;
            if (!companion[i].empty()) {
                companionsOfLength[companion[i].size()] |= RowSet{1} << i;
                companionsOfFirstByte[FirstByte(companion[i])] |= RowSet{1} << i;
                companionsOfLastByte[LastByte(companion[i])] |= RowSet{1} << i;
                mayName[FirstByte(companion[i])] = true;
            }
        }
        for (const BlockMarker& marker : kMarkers) {
            mayName[FirstByte(marker.text)] = true;
        }
        if (table.culture != CultureReader::Nobody) {
            mayName[FirstByte(kCulturePrefix)] = true;
        }
    }

    // The rows whose text may be key, which is no longer than kLongestKey and not empty.
    RowSet RowsLike(std::string_view key) const {
        return rowsOfLength[key.size()] & rowsOfFirstByte[FirstByte(key)] &
               rowsOfLastByte[LastByte(key)];
    }
    RowSet CompanionsLike(std::string_view key) const {
        return companionsOfLength[key.size()] & companionsOfFirstByte[FirstByte(key)] &
               companionsOfLastByte[LastByte(key)];
    }

    static std::size_t FirstByte(std::string_view text) {
        return static_cast<unsigned char>(text.front());
    }
    static std::size_t LastByte(std::string_view text) {
        return static_cast<unsigned char>(text.back());
    }
};

// The indexes stand in the order of kTables, hence the step through kTableOfKind. They are built
// once and never move, so a LineScan can keep a reference.
const TableIndex& IndexOf(BlockKind kind) {
    static const std::array<TableIndex, kTables.size()> indexes = [] {
        std::array<TableIndex, kTables.size()> all{};
        for (std::size_t table = 0; table < kTables.size(); ++table) {
            all[table] = TableIndex(kTables[table]);
        }
        return all;
    }();
    return indexes[kTableOfKind[static_cast<std::size_t>(kind)]];
}

// The markers of each length, and of each last byte: few markers share both.
using MarkerSet = std::uint32_t;
// The sets below are computed at compile time, where a longer marker text would reach past the
// array and stop the build.
constexpr std::size_t kLongestMarker = 31;
constexpr std::array<MarkerSet, kLongestMarker + 1> kMarkersOfLength = [] {
    std::array<MarkerSet, kLongestMarker + 1> ofLength{};
    for (std::size_t i = 0; i < kMarkers.size(); ++i) {
        ofLength[kMarkers[i].text.size()] |= MarkerSet{1} << i;
    }
    return ofLength;
}();
constexpr std::array<MarkerSet, 256> kMarkersOfLastByte = [] {
    std::array<MarkerSet, 256> ofLast{};
    for (std::size_t i = 0; i < kMarkers.size(); ++i) {
        ofLast[static_cast<unsigned char>(kMarkers[i].text.back())] |= MarkerSet{1} << i;
    }
    return ofLast;
}();

// The marker that an entry without "=" is, if any.
const BlockMarker* MarkerNamed(std::string_view text) {
    // Keeps the length within kMarkersOfLength, and back() needs at least one byte.
    if (text.empty() || text.size() > kLongestMarker) {
        return nullptr;
    }
    // Each step clears the lowest set bit, and countr_zero gives its position: from binary 1010
    // the loop visits markers 1 and 3. The other loops over sets here work the same way.
    for (MarkerSet candidates = kMarkersOfLength[text.size()] &
                                kMarkersOfLastByte[static_cast<unsigned char>(text.back())];
         candidates != 0; candidates &= candidates - 1) {
        const BlockMarker& marker =
            kMarkers[static_cast<std::size_t>(std::countr_zero(candidates))];
        if (marker.text == text) {
            return &marker;
        }
    }
    return nullptr;
}

// The rows of a set whose text is text and whose form is form.
RowSet RowsNamed(const BlockTable& table, RowSet candidates, std::string_view text,
                 EntryForm form) {
    RowSet named = 0;
    for (; candidates != 0; candidates &= candidates - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(candidates));
        // The candidates share only length and first byte with the text, so the whole text still
        // has to be compared.
        if (table.rows[i].form == form && table.rows[i].text == text) {
            named |= RowSet{1} << i;
        }
    }
    return named;
}

// The rows whose partner or second value an entry of key text is.
RowSet CompanionsNamed(const TableIndex& index, std::string_view text) {
    RowSet named = 0;
    for (RowSet candidates = index.CompanionsLike(text); candidates != 0;
         candidates &= candidates - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(candidates));
        // The form is not checked here; Take asks only for entries that have "=".
        if (index.companion[i] == text) {
            named |= RowSet{1} << i;
        }
    }
    return named;
}

// What the entries of a line hold: the segment of the first entry of each row and of each row's
// partner or second value, and whether a culture entry stands among them.
class LineScan {
  public:
    // Both references must belong to the same block, since bit i means row i in each, and must
    // outlive the scan.
    LineScan(const BlockTable& table, const TableIndex& index) : table_(table), index_(index) {}

    void Take(std::string_view line, std::size_t segmentBegin, const EntryBounds& bounds,
              LineReading& reading) {
        if (bounds.begin == bounds.end) {
            return;
        }
        const bool hasEquals = bounds.equals != std::string_view::npos;
        const std::string_view key =
            line.substr(bounds.begin, (hasEquals ? bounds.equals : bounds.end) - bounds.begin);
        if (key.empty()) {
            ++others_;
            return;
        }
        const BlockMarker* marker = hasEquals ? nullptr : MarkerNamed(key);
        if (marker) {
            reading.markers |= std::uint32_t{1} << static_cast<unsigned>(marker->key);
        } else {
            ++others_;
        }
        if (key.size() > kLongestKey) {
            return;
        }
        const Place at{segmentBegin, bounds.begin, bounds.end, bounds.equals, bounds.segmentEnd};
        Note(RowsNamed(table_, index_.RowsLike(key), key,
                       hasEquals ? EntryForm::Value : EntryForm::Flag),
             held_, heldAt_, at);
        if (hasEquals) {
            Note(CompanionsNamed(index_, key), companions_, companionAt_, at);
            culture_ = culture_ ||
                       (key.front() == kCulturePrefix.front() && CulturePlayer(key).has_value());
        }
    }

    // An entry that is not blank and names nothing of the block.
    void TakeOther() { ++others_; }

    // Call it once the whole line has been taken, with that same line, because the places are only
    // offsets into it.
    void Finish(std::string_view line, LineReading& reading) const {
        reading.othersBesideMarker = reading.markers != 0 && others_ > 0;
        for (RowSet held = held_; held != 0; held &= held - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(held));
            // A row whose partner is missing is dropped. If a plot line holds kPlotX without
            // kPlotY but also BonusType, bit 0 falls away and bit 8, BonusType, becomes the row.
            if (table_.rows[i].partner.empty() || (companions_ & (RowSet{1} << i)) != 0) {
                reading.heldRows |= RowSet{1} << i;
            }
        }
        // Any held row goes before culture: the flag is set only when no row was found.
        if (reading.heldRows == 0) {
            reading.culture = table_.culture != CultureReader::Nobody && culture_;
            return;
        }
        // The lowest bit is the row that stands first in the table, whatever the order of the
        // entries in the line.
        const auto i = static_cast<std::size_t>(std::countr_zero(reading.heldRows));
        reading.row = &table_.rows[i];
        reading.entry = heldAt_[i].EntryIn(line);
        // For a row with a partner this is sure to hold by now; for one with a second value the
        // companion stays unset when the line lacks it.
        if ((companions_ & (RowSet{1} << i)) != 0) {
            reading.companion = companionAt_[i].EntryIn(line);
        }
    }

  private:
    // Where an entry stands: its segment and its bounds in it. Without default values, so that
    // the arrays of places cost nothing until a row is seen.
    struct Place {
        std::size_t segment;
        std::size_t begin;
        std::size_t end;
        std::size_t equals;
        std::size_t segmentEnd;

        // The full Entry is made only in Finish and only for the row chosen and its companion, so
        // the other entries cost no more than their offsets.
        Entry EntryIn(std::string_view line) const {
            return EntryOf(line, segment, {begin, end, equals, segmentEnd});
        }
    };

    // Where each row of rows that was not seen before stands first. Only the places of the rows
    // seen are ever read, so the arrays need no other value.
    static void Note(RowSet rows, RowSet& seen, Place (&at)[32], const Place& place) {
        // Rows already seen are masked out, so of two BonusType entries the first one's place is
        // kept.
        for (RowSet fresh = rows & ~seen; fresh != 0; fresh &= fresh - 1) {
            at[std::countr_zero(fresh)] = place;
        }
        seen |= rows;
    }

    const BlockTable& table_;
    const TableIndex& index_;
    // Rows whose key was seen, with or without their partner; Finish narrows them to heldRows.
    RowSet held_ = 0;
    RowSet companions_ = 0;
    Place heldAt_[32];
    Place companionAt_[32];
    bool culture_ = false;
    std::size_t others_ = 0;
};

// Up to nine digits: every such number fits 32 bits.
constexpr std::size_t kMostPlayerDigits = 9;

// The number that digits write as the game writes a player's number, if they do.
std::optional<std::int32_t> DecimalNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > kMostPlayerDigits ||
        (digits.front() == '0' && digits.size() > 1)) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

std::span<const BlockMarker> BlockMarkers() {
    return kMarkers;
}

// Each marker stands at the place of its key, so that a line's marker is found at once.
static_assert(kMarkers.size() == kMarkerCount);
static_assert([] {
    for (std::size_t i = 0; i < kMarkers.size(); ++i) {
        if (static_cast<std::size_t>(kMarkers[i].key) != i) {
            return false;
        }
    }
    return true;
}());

const BlockMarker& MarkerOf(LineKey key) {
    return kMarkers[static_cast<std::size_t>(key)];
}

std::string_view BeginText(BlockKind kind) {
    for (const BlockMarker& marker : kMarkers) {
        if (marker.begins && marker.kind == kind) {
            return marker.text;
        }
    }
    // Reached for None, which no marker begins.
    return {};
}

const BlockTable& TableOf(BlockKind kind) {
    return kTables[kTableOfKind[static_cast<std::size_t>(kind)]];
}

std::string_view TextOf(LineKey key) {
    // Culture is in no table, so its place has neither marker nor row and must not be looked up
    // below.
    if (key == LineKey::Culture) {
        return kCultureName;
    }
    const KeyPlace& place = KeyPlaces()[static_cast<std::size_t>(key)];
    return place.marker ? place.marker->text : place.row->text;
}

// Most entries of a long line start with a byte that no key of the block starts with: only
// their end is looked for.
LineReading ReadingOf(std::string_view line, BlockKind block) {
    const TableIndex& index = IndexOf(block);
    LineScan scan(TableOf(block), index);
    LineReading reading;
    for (std::size_t segment = 0;;) {
        const std::size_t begin = SkipBlanks(line, segment);
        std::size_t segmentEnd = begin;
        if (begin == line.size() || line[begin] == ',') {
            // A blank entry.
        } else if (!index.mayName[static_cast<unsigned char>(line[begin])]) {
            scan.TakeOther();
            segmentEnd = SegmentEnd(line, begin);
        } else {
            const EntryBounds bounds = BoundsAt(line, segment);
            scan.Take(line, segment, bounds, reading);
            segmentEnd = bounds.segmentEnd;
        }
        if (segmentEnd == line.size()) {
            break;
        }
        segment = segmentEnd + 1;
    }
    scan.Finish(line, reading);
    return reading;
}

bool IsKeyOfRows(BlockKind block, std::uint32_t rows, const Entry& entry) {
    if (entry.key.empty() || entry.key.size() > kLongestKey) {
        return false;
    }
    const TableIndex& index = IndexOf(block);
    const RowSet like = index.RowsLike(entry.key) & rows;
    return like != 0 && RowsNamed(TableOf(block), like, entry.key,
                                  entry.hasEquals ? EntryForm::Value : EntryForm::Flag) != 0;
}

const std::array<bool, 256>& KeyFirstBytes(BlockKind block) {
    return IndexOf(block).mayName;
}

std::optional<std::int32_t> CulturePlayer(std::string_view key) {
    if (!key.starts_with(keys::kCulturePrefix) || !key.ends_with(keys::kCultureSuffix)) {
        return std::nullopt;
    }
    const std::size_t begin = keys::kCulturePrefix.size();
    if (key.size() < begin + keys::kCultureSuffix.size()) {
        return std::nullopt;
    }
    const std::string_view digits =
        key.substr(begin, key.size() - begin - keys::kCultureSuffix.size());
    return DecimalNumber(digits);
}

bool IsSettlerType(std::string_view unitType) {
    return unitType == keys::kSettlerType;
}

// Follows two levels: outer_ is the open block and inner_ the unit or city open within a plot.
void BlockTracker::Take(const BlockMarker& marker) {
    const bool inPlot = outer_ == BlockKind::Plot;
    if (marker.kind == BlockKind::Unit || marker.kind == BlockKind::City) {
        // A unit or city opens only directly in a plot. Its begin marker elsewhere, or inside
        // another unit or city, changes nothing, and an end marker closes only its own kind.
        if (marker.begins && inPlot && inner_ == BlockKind::None) {
            inner_ = marker.kind;
        } else if (!marker.begins && inner_ == marker.kind) {
            inner_ = BlockKind::None;
        }
        return;
    }
    // Other blocks open at once, even if the last one was never ended, and drop any open unit or
    // city. An end marker is weaker: EndPlot while a unit is open leaves both open.
    if (marker.begins) {
        outer_ = marker.kind;
        inner_ = BlockKind::None;
    } else if (inner_ == BlockKind::None && outer_ == marker.kind) {
        outer_ = BlockKind::None;
    }
}

}  // namespace scenario
