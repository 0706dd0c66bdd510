/*
 * Turns a scenario line into entries and finds the one key that counts in the block where the line
 * stands. A caller splits each line with EntriesOf, passes the entries to Blocks::Take to follow
 * the markers, and asks ReadIn or IsKeyIn with the current block. Both work from the ordered table
 * in Orders, whose texts ItemOf decodes on each use. A Read points into the vector of entries it
 * was made from, so that vector must outlive it unchanged.
 */
#include "game_reader.hpp"

#include <algorithm>
#include <map>

namespace game_reader {

namespace {

constexpr const char* kBlanks = " \t\r\n\v\f";

// Blanks inside the text stay, which keys such as "grid width" need. The result is a copy and
// doesn't depend on the view.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    const auto last = text.find_last_not_of(kBlanks);
    // A text of blanks only has no first character to keep, and substr would throw on npos.
    return first == std::string_view::npos ? "" : std::string(text.substr(first, last - first + 1));
}

// The keys that the game tests in each block, in the order in which it tests them: "!" before a
// key that stands alone (a flag), "+" before the partner without which it is not read, "/" before
// a second value that it takes where it stands.
const std::map<Block, std::vector<std::string>>& Orders() {
    // Built at the first call and shared by all later ones. Block::None has no row, so outside the
    // blocks no key is found. The order of the texts decides what ReadIn returns: moving one
    // changes which key wins on a line that holds several.
    static const std::map<Block, std::vector<std::string>> orders = {
        {Block::Game,
         {"Era", "Speed", "Calendar", "Option", "MPOption", "ForceControl", "Victory", "GameTurn",
          "MaxTurns", "MaxCityElimination", "NumAdvancedStartPoints", "TargetScore", "StartYear",
          "Description", "ModPath", "Random"}},
        {Block::Team,
         {"Tech", "EspionageTeam/EspionageAmount", "EspionageEverAmount", "ContactWithTeam",
          "AtWar", "PermanentWarPeace", "OpenBordersWithTeam", "DefensivePactWithTeam",
          "VassalOfTeam", "ProjectType", "RevealMap", "VassalPower", "MasterPower"}},
        {Block::Player,
         {"CivDesc",
          "CivShortDesc",
          "LeaderName",
          "CivAdjective",
          "FlagDecal",
          "WhiteFlag",
          "LeaderType",
          "CivType",
          "Team",
          "Handicap",
          "Color",
          "ArtStyle",
          "PlayableCiv",
          "MinorNationStatus",
          "StartingGold",
          "StartingX+StartingY",
          "StateReligion",
          "StartingEra",
          "RandomStartLocation",
          "CivicOption+Civic",
          "AttitudePlayer/AttitudeExtra",
          "CityList"}},
        {Block::Map,
         {"grid width", "grid height", "top latitude", "bottom latitude", "wrap X", "wrap Y",
          "world size", "climate", "sealevel", "num plots written", "num signs written",
          "Randomize Resources"}},
        {Block::Plot,
         {"x+y", "Landmark", "ScriptData", "RiverNSDirection", "!isNOfRiver", "RiverWEDirection",
          "!isWOfRiver", "!StartingPlot", "BonusType", "ImprovementType",
          "FeatureType/FeatureVariety", "RouteType", "TerrainType", "PlotType", "!BeginUnit",
          "!BeginCity", "TeamReveal"}},
        {Block::Unit,
         {"UnitType+UnitOwner", "UnitName", "LeaderUnitType", "Damage", "Level/Experience",
          "PromotionType", "FacingDirection", "!Sleep", "!Intercept", "!Patrol", "!Plunder",
          "UnitAIType", "ScriptData"}},
        {Block::City,
         {"CityOwner", "CityName", "CityPopulation", "ProductionUnit", "ProductionBuilding",
          "ProductionProject", "ProductionProcess", "CityCulture", "BuildingType", "ReligionType",
          "HolyCityReligionType", "CorporationType", "HeadquarterCorporationType",
          "FreeSpecialistType", "ScriptData"}},
        {Block::Sign, {"plotX", "plotY", "playerType", "caption"}},
    };
    return orders;
}

struct Item {
    std::string key;
    bool flag = false;
    char mark = 0;  // '+' or '/' before other
    std::string other;
};

// "!isNOfRiver" gives the key isNOfRiver as a flag; "StartingX+StartingY" gives the key StartingX,
// the mark '+' and the other key StartingY. The text must not be empty, since front reads its
// first character.
Item ItemOf(const std::string& text) {
    Item item;
    item.flag = text.front() == '!';
    const std::size_t start = item.flag ? 1 : 0;
    const std::size_t mark = text.find_first_of("+/");
    // Without a mark this is npos, and npos less start is still far beyond the end, so substr
    // below takes the rest of the text.
    item.key = text.substr(start, mark - start);
    if (mark != std::string::npos) {
        item.mark = text[mark];
        item.other = text.substr(mark + 1);
    }
    return item;
}

// Where a key stands twice on a line, the first one counts. The pointer leads into entries.
const Entry* FirstOf(const std::vector<Entry>& entries, const std::string& key, bool flag) {
    for (const Entry& entry : entries) {
        // A flag matches only without an equals sign and any other key only with one: "Sleep=1" is
        // not the flag Sleep, and a bare "Damage" is not the key Damage.
        if (entry.key == key && entry.hasEquals != flag) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// Gives at least one entry, even for an empty line, and keeps empty ones: "a,,b" makes three, and
// a comma at the end adds an empty last entry.
std::vector<Entry> EntriesOf(std::string_view line) {
    std::vector<Entry> entries;
    while (true) {
        const std::size_t comma = line.find(',');
        Entry entry;
        entry.text = Trim(line.substr(0, comma));
        const auto equals = entry.text.find('=');
        entry.hasEquals = equals != std::string::npos;
        // The key is cut at the first equals sign, so a value may hold more of them. Blanks before
        // that sign stay in the key: "Era = X" gives the key "Era " with its blank, which doesn't
        // match Era, and the value "X".
        entry.key = entry.text.substr(0, equals);
        entry.value = entry.hasEquals ? Trim(entry.text.substr(equals + 1)) : "";
        entries.push_back(entry);
        if (comma == std::string_view::npos) {
            return entries;
        }
        line.remove_prefix(comma + 1);
    }
}

std::optional<Read> ReadIn(Block block, const std::vector<Entry>& entries) {
    const auto order = Orders().find(block);
    if (order == Orders().end()) {
        return std::nullopt;
    }
    // The table's order decides, not the line's: in a plot, "PlotType=1,x=3,y=5" reads x with its
    // partner y and leaves PlotType unread.
    for (const std::string& text : order->second) {
        const Item item = ItemOf(text);
        const Entry* entry = FirstOf(entries, item.key, item.flag);
        const Entry* other = item.mark ? FirstOf(entries, item.other, false) : nullptr;
        // A missing '+' partner passes the turn to the next key, so "x=3,PlotType=1" reads
        // PlotType. A missing '/' value doesn't stop the read; other is then null.
        if (entry && (item.mark != '+' || other)) {
            return Read{item.key, entry, other};
        }
    }
    return std::nullopt;
}

bool IsKeyIn(Block block, const Entry& entry) {
    const auto order = Orders().find(block);
    if (order == Orders().end()) {
        return false;
    }
    return std::any_of(order->second.begin(), order->second.end(), [&](const std::string& text) {
        const Item item = ItemOf(text);
        // Only the first key of a table text is compared, so "x=3" counts in a plot even without
        // y, while "y=5" doesn't count by itself.
        return entry.hasEquals != item.flag && item.key == entry.key;
    });
}

std::optional<int> CulturePlayer(const std::string& key) {
    const std::string prefix = "Player";
    const std::string suffix = "Culture";
    // Asks for at least one character between the two words, so "PlayerCulture" fails here, and
    // the length taken below can't wrap around.
    if (key.size() <= prefix.size() + suffix.size() || key.rfind(prefix, 0) != 0 ||
        key.substr(key.size() - suffix.size()) != suffix) {
        return std::nullopt;
    }
    const std::string digits =
        key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    // Nine digits are at most 999999999, which fits an int, so stoi can't throw. A leading zero is
    // refused: "Player0Culture" gives 0, but "Player07Culture" gives nothing.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos ||
        (digits.size() > 1 && digits[0] == '0')) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

// Only the first marker of a line is followed. It is returned even where it changes nothing, so a
// caller can't take a returned marker as proof that a block opened or closed; Current tells that.
std::optional<Marker> Blocks::Take(const std::vector<Entry>& entries) {
    static const std::map<std::string, std::pair<Block, bool>> markers = {
        {"BeginGame", {Block::Game, true}},     {"EndGame", {Block::Game, false}},
        {"BeginTeam", {Block::Team, true}},     {"EndTeam", {Block::Team, false}},
        {"BeginPlayer", {Block::Player, true}}, {"EndPlayer", {Block::Player, false}},
        {"BeginMap", {Block::Map, true}},       {"EndMap", {Block::Map, false}},
        {"BeginPlot", {Block::Plot, true}},     {"EndPlot", {Block::Plot, false}},
        {"BeginUnit", {Block::Unit, true}},     {"EndUnit", {Block::Unit, false}},
        {"BeginCity", {Block::City, true}},     {"EndCity", {Block::City, false}},
        {"BeginSign", {Block::Sign, true}},     {"EndSign", {Block::Sign, false}},
    };
    for (const Entry& entry : entries) {
        const auto found = entry.hasEquals ? markers.end() : markers.find(entry.key);
        if (found == markers.end()) {
            continue;
        }
        const auto [block, begins] = found->second;
        const bool inner = block == Block::Unit || block == Block::City;
        // A unit or city opens only in a plot where no other one is open. Elsewhere its begin
        // marker leaves both fields as they are.
        if (inner && begins && outer_ == Block::Plot && inner_ == Block::None) {
            inner_ = block;
        } else if (inner && !begins && inner_ == block) {
            inner_ = Block::None;
        } else if (!inner && begins) {
            // A new outer block replaces the one that is open, ended or not, and drops a unit or
            // city left open in it.
            outer_ = block;
            inner_ = Block::None;
        } else if (!inner && inner_ == Block::None && outer_ == block) {
            // Reached only with no unit or city open. After BeginPlot, BeginUnit and EndPlot the
            // unit is still current; EndUnit then leads back to the plot, and only another EndPlot
            // closes that.
            outer_ = Block::None;
        }
        return Marker{block, begins};
    }
    return std::nullopt;
}

}  // namespace game_reader
