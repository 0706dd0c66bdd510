#include "ownership_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

namespace crop_testing {

namespace {

using crop::CropEdge;

// A civilization as the checks name it: its CivType, "barbarians" or "nobody".
using Civ = std::string;
const Civ kBarbarians = "barbarians";
const Civ kNobody = "nobody";

struct Pos {
    int x = 0;
    int y = 0;
    auto operator<=>(const Pos&) const = default;
};

// ---- A line as the game reads it.

struct Entry {
    std::string key;
    std::string value;
    std::string text;  // the whole entry, blanks around it left out
    bool hasEquals = false;
};

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::vector<Entry> EntriesOf(const std::string& line) {
    std::vector<Entry> entries;
    std::istringstream parts(line);
    for (std::string part; std::getline(parts, part, ',');) {
        Entry entry;
        entry.text = Trim(part);
        const auto equals = entry.text.find('=');
        entry.hasEquals = equals != std::string::npos;
        entry.key = entry.text.substr(0, equals);
        entry.value = entry.hasEquals ? Trim(entry.text.substr(equals + 1)) : "";
        entries.push_back(entry);
    }
    return entries;
}

// The value of the first entry of key, the one that the game reads.
std::optional<std::string> ValueOf(const std::vector<Entry>& entries, const std::string& key) {
    for (const Entry& entry : entries) {
        if (entry.hasEquals && entry.key == key) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::optional<int> NumberOf(const std::vector<Entry>& entries, const std::string& key) {
    const auto value = ValueOf(entries, key);
    return value ? std::optional(std::stoi(*value)) : std::nullopt;
}

// The player of a culture key in the form the game looks up: "Player" and a decimal number.
std::optional<int> CulturePlayer(const std::string& key) {
    const std::string prefix = "Player";
    const std::string suffix = "Culture";
    if (key.size() <= prefix.size() + suffix.size() || key.rfind(prefix, 0) != 0 ||
        key.substr(key.size() - suffix.size()) != suffix) {
        return std::nullopt;
    }
    const std::string digits =
        key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos ||
        (digits.size() > 1 && digits[0] == '0')) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

// ---- A scenario as these checks read it, numbers as they stand in the file.

struct Unit {
    int owner = -1;
    bool settler = false;
    std::multiset<std::string> entries;
};

struct City {
    int owner = -1;
    std::map<int, int> culture;
    std::multiset<std::string> entries;
};

struct Plot {
    std::optional<int> x;
    std::optional<int> y;
    std::vector<City> cities;
    std::vector<Unit> units;
    std::map<int, int> culture;
    std::multiset<std::string> entries;

    std::optional<Pos> Place() const { return x && y ? std::optional(Pos{*x, *y}) : std::nullopt; }
};

// A relation with another team: its key, the team, and the value that belongs to it.
using Relation = std::tuple<std::string, int, std::string>;

struct TeamBlock {
    std::optional<int> id;
    std::vector<Relation> relations;
};

struct PlayerBlock {
    std::optional<int> team;
    std::string civ;
    std::optional<int> startX;
    std::optional<int> startY;
    std::vector<std::pair<int, std::string>> attitudes;
    std::multiset<std::string> entries;

    std::optional<Pos> Start() const {
        return startX && startY ? std::optional(Pos{*startX, *startY}) : std::nullopt;
    }
};

struct Sign {
    std::optional<int> x;
    std::optional<int> y;
    int player = -1;
    std::string caption;
};

struct Scenario {
    int width = 0;
    int height = 0;
    std::optional<int> plotsWritten;
    std::optional<int> signsWritten;
    std::optional<int> wrapX;
    std::optional<int> wrapY;
    std::vector<TeamBlock> teams;
    std::vector<PlayerBlock> players;
    std::vector<Plot> plots;
    std::vector<Sign> signs;
};

const std::vector<std::string> kRelationKeys = {
    "ContactWithTeam",       "AtWar",        "PermanentWarPeace", "OpenBordersWithTeam",
    "DefensivePactWithTeam", "VassalOfTeam", "EspionageTeam"};

enum class Block { None, Team, Player, Plot, Sign };

class Reader {
  public:
    Scenario Read(const std::string& text) {
        std::istringstream lines(text);
        for (std::string raw; std::getline(lines, raw);) {
            Take(Trim(raw));
        }
        return std::move(scenario_);
    }

  private:
    void Take(const std::string& line) {
        if (TakeMarker(line)) {
            return;
        }
        const std::vector<Entry> entries = EntriesOf(line);
        switch (block_) {
            case Block::Team:
                TakeTeamLine(entries);
                break;
            case Block::Player:
                TakePlayerLine(entries);
                break;
            case Block::Plot:
                TakePlotLine(entries);
                break;
            case Block::Sign:
                TakeSignLine(entries);
                break;
            case Block::None:
                TakeHeaderLine(line, entries);
                break;
        }
    }

    bool TakeMarker(const std::string& line) {
        const std::map<std::string, Block> begins = {{"BeginTeam", Block::Team},
                                                     {"BeginPlayer", Block::Player},
                                                     {"BeginPlot", Block::Plot},
                                                     {"BeginSign", Block::Sign}};
        if (const auto begin = begins.find(line); begin != begins.end()) {
            block_ = begin->second;
            if (block_ == Block::Team) {
                scenario_.teams.emplace_back();
            } else if (block_ == Block::Player) {
                scenario_.players.emplace_back();
            } else if (block_ == Block::Plot) {
                scenario_.plots.emplace_back();
            } else {
                scenario_.signs.emplace_back();
            }
            return true;
        }
        if (line == "BeginUnit" && block_ == Block::Plot) {
            scenario_.plots.back().units.emplace_back();
            inUnit_ = true;
            return true;
        }
        if (line == "BeginCity" && block_ == Block::Plot) {
            scenario_.plots.back().cities.emplace_back();
            inCity_ = true;
            return true;
        }
        if (line == "EndUnit" || line == "EndCity") {
            inUnit_ = inCity_ = false;
            return true;
        }
        if (line == "EndTeam" || line == "EndPlayer" || line == "EndPlot" || line == "EndSign") {
            block_ = Block::None;
            inUnit_ = inCity_ = false;
            return true;
        }
        return false;
    }

    void TakeTeamLine(const std::vector<Entry>& entries) {
        TeamBlock& team = scenario_.teams.back();
        team.id = NumberOf(entries, "TeamID").has_value() ? NumberOf(entries, "TeamID") : team.id;
        for (const std::string& key : kRelationKeys) {
            if (const auto other = NumberOf(entries, key)) {
                const std::string amount =
                    key == "EspionageTeam" ? ValueOf(entries, "EspionageAmount").value_or("") : "";
                team.relations.emplace_back(key, *other, amount);
            }
        }
    }

    void TakePlayerLine(const std::vector<Entry>& entries) {
        PlayerBlock& player = scenario_.players.back();
        const std::set<std::string> read = {"Team",      "CivType",        "StartingX",
                                            "StartingY", "AttitudePlayer", "AttitudeExtra"};
        player.team =
            NumberOf(entries, "Team").has_value() ? NumberOf(entries, "Team") : player.team;
        player.civ = ValueOf(entries, "CivType").value_or(player.civ);
        player.startX = NumberOf(entries, "StartingX").has_value() ? NumberOf(entries, "StartingX")
                                                                   : player.startX;
        player.startY = NumberOf(entries, "StartingY").has_value() ? NumberOf(entries, "StartingY")
                                                                   : player.startY;
        if (const auto other = NumberOf(entries, "AttitudePlayer")) {
            player.attitudes.emplace_back(*other, ValueOf(entries, "AttitudeExtra").value_or(""));
        }
        for (const Entry& entry : entries) {
            if (!entry.text.empty() && !read.count(entry.key)) {
                player.entries.insert(entry.text);
            }
        }
    }

    void TakePlotLine(const std::vector<Entry>& entries) {
        Plot& plot = scenario_.plots.back();
        plot.x = NumberOf(entries, "x").has_value() ? NumberOf(entries, "x") : plot.x;
        plot.y = NumberOf(entries, "y").has_value() ? NumberOf(entries, "y") : plot.y;
        const auto unitOwner = NumberOf(entries, "UnitOwner");
        if (unitOwner && !inUnit_) {
            plot.units.emplace_back();
        }
        Unit* unit = inUnit_ || unitOwner ? &plot.units.back() : nullptr;
        City* city = inCity_ ? &plot.cities.back() : nullptr;
        if (unitOwner) {
            unit->owner = *unitOwner;
            unit->settler = ValueOf(entries, "UnitType") == "UNIT_SETTLER";
        }
        if (const auto owner = NumberOf(entries, "CityOwner"); owner && city) {
            city->owner = *owner;
        }
        bool inReveal = false;
        for (const Entry& entry : entries) {
            inReveal = (entry.hasEquals && entry.key == "TeamReveal") ||
                       (inReveal && !entry.hasEquals &&
                        entry.text.find_first_not_of("0123456789") == std::string::npos);
            const auto culture = entry.hasEquals ? CulturePlayer(entry.key) : std::nullopt;
            if (culture) {
                (city ? city->culture : plot.culture)[*culture] = std::stoi(entry.value);
            } else if (!inReveal && !entry.text.empty() && entry.key != "x" && entry.key != "y" &&
                       entry.key != "UnitOwner" && entry.key != "CityOwner") {
                (unit ? unit->entries : city ? city->entries : plot.entries).insert(entry.text);
            }
        }
    }

    void TakeSignLine(const std::vector<Entry>& entries) {
        Sign& sign = scenario_.signs.back();
        sign.x = NumberOf(entries, "plotX").has_value() ? NumberOf(entries, "plotX") : sign.x;
        sign.y = NumberOf(entries, "plotY").has_value() ? NumberOf(entries, "plotY") : sign.y;
        sign.player = NumberOf(entries, "playerType").value_or(sign.player);
        sign.caption = ValueOf(entries, "caption").value_or(sign.caption);
    }

    // The size as the program's summary reads it, blanks anywhere; the counts as the game does.
    void TakeHeaderLine(const std::string& line, const std::vector<Entry>& entries) {
        std::string normalised;
        std::copy_if(line.begin(), line.end(), std::back_inserter(normalised),
                     [](char c) { return c != ' ' && c != '\t'; });
        if (normalised.rfind("gridwidth=", 0) == 0) {
            scenario_.width = std::stoi(normalised.substr(10));
        } else if (normalised.rfind("gridheight=", 0) == 0) {
            scenario_.height = std::stoi(normalised.substr(11));
        }
        if (const auto plots = NumberOf(entries, "num plots written")) {
            scenario_.plotsWritten = plots;
        }
        if (const auto signs = NumberOf(entries, "num signs written")) {
            scenario_.signsWritten = signs;
        }
        if (const auto wrap = NumberOf(entries, "wrap X")) {
            scenario_.wrapX = wrap;
        }
        if (const auto wrap = NumberOf(entries, "wrap Y")) {
            scenario_.wrapY = wrap;
        }
    }

    Scenario scenario_;
    Block block_ = Block::None;
    bool inUnit_ = false;
    bool inCity_ = false;
};

// ---- What stands on a plot, told by civilization.

struct UnitView {
    Civ owner;
    std::multiset<std::string> entries;
    auto operator<=>(const UnitView&) const = default;
};

struct CityView {
    Civ owner;
    std::map<Civ, int> culture;
    std::multiset<std::string> entries;
    auto operator<=>(const CityView&) const = default;
};

struct PlotView {
    std::vector<CityView> cities;
    std::multiset<UnitView> units;
    std::map<Civ, int> culture;
    std::multiset<std::string> entries;
    bool operator==(const PlotView&) const = default;
};

// Who a player number stands for in a scenario: a civilization, the barbarians or nobody.
Civ CivOf(const Scenario& scenario, int player) {
    if (player < 0) {
        return kNobody;
    }
    if (player >= static_cast<int>(scenario.players.size())) {
        return kBarbarians;
    }
    return scenario.players[static_cast<std::size_t>(player)].civ;
}

std::map<Civ, int> CultureByCiv(const Scenario& scenario, const std::map<int, int>& culture) {
    std::map<Civ, int> byCiv;
    for (const auto& [player, value] : culture) {
        byCiv[CivOf(scenario, player)] = value;
    }
    return byCiv;
}

PlotView ViewOf(const Scenario& scenario, const Plot& plot) {
    PlotView view;
    for (const City& city : plot.cities) {
        view.cities.push_back(
            {CivOf(scenario, city.owner), CultureByCiv(scenario, city.culture), city.entries});
    }
    for (const Unit& unit : plot.units) {
        view.units.insert({CivOf(scenario, unit.owner), unit.entries});
    }
    view.culture = CultureByCiv(scenario, plot.culture);
    view.entries = plot.entries;
    return view;
}

// What is left of a plot's view once the dropped civilizations' things are gone.
PlotView WithoutDropped(PlotView view, const std::set<Civ>& dropped) {
    std::erase_if(view.cities, [&](const CityView& city) { return dropped.count(city.owner) > 0; });
    for (CityView& city : view.cities) {
        std::erase_if(city.culture,
                      [&](const auto& entry) { return dropped.count(entry.first) > 0; });
    }
    std::erase_if(view.units, [&](const UnitView& unit) { return dropped.count(unit.owner) > 0; });
    std::erase_if(view.culture, [&](const auto& entry) { return dropped.count(entry.first) > 0; });
    return view;
}

bool CutsColumn(const StripCut& cut, int x) {
    return (cut.left && x < *cut.left) || (cut.right && x >= cut.width - *cut.right);
}

bool CutsRow(const StripCut& cut, int y) {
    return (cut.bottom && y < *cut.bottom) || (cut.top && y >= cut.height - *cut.top);
}

bool InStrip(const StripCut& cut, Pos pos) {
    return CutsColumn(cut, pos.x) || CutsRow(cut, pos.y);
}

Pos Shifted(const StripCut& cut, Pos pos) {
    return {pos.x - cut.left.value_or(0), pos.y - cut.bottom.value_or(0)};
}

// The start that decides a player with a start: its own last settler where it has one, unless
// the starts are kept as written.
std::optional<Pos> DecidingStart(const Scenario& scenario, int player, const StripCut& cut) {
    const auto start = scenario.players[static_cast<std::size_t>(player)].Start();
    if (cut.options.keepStarts) {
        return start;
    }
    std::optional<Pos> settler;
    for (const Plot& plot : scenario.plots) {
        for (const Unit& unit : plot.units) {
            if (unit.settler && unit.owner == player && plot.Place()) {
                settler = plot.Place();
            }
        }
    }
    return start && settler ? settler : start;
}

std::set<Civ> DroppedCivs(const Scenario& in, const StripCut& cut) {
    std::set<Civ> dropped;
    for (int p = 0; p < static_cast<int>(in.players.size()); ++p) {
        const auto start = DecidingStart(in, p, cut);
        if (start && InStrip(cut, *start)) {
            dropped.insert(in.players[static_cast<std::size_t>(p)].civ);
        }
    }
    return dropped;
}

// The kept players in their order, starts moved with the map, attitudes towards kept players.
std::vector<Civ> ExpectKeptPlayers(const Scenario& in, const Scenario& out, const StripCut& cut,
                                   const std::set<Civ>& dropped) {
    std::vector<Civ> kept;
    for (int p = 0; p < static_cast<int>(in.players.size()); ++p) {
        const PlayerBlock& before = in.players[static_cast<std::size_t>(p)];
        if (dropped.count(before.civ)) {
            continue;
        }
        kept.push_back(before.civ);
        if (kept.size() > out.players.size()) {
            ADD_FAILURE() << "too few player blocks";
            return kept;
        }
        const PlayerBlock& now = out.players[kept.size() - 1];
        EXPECT_EQ(now.civ, before.civ);
        EXPECT_EQ(now.entries, before.entries) << now.civ;
        if (const auto start = DecidingStart(in, p, cut)) {
            EXPECT_EQ(now.Start(), Shifted(cut, *start)) << now.civ;
        }
        std::multiset<std::pair<Civ, std::string>> attitudesBefore;
        for (const auto& [other, extra] : before.attitudes) {
            if (!dropped.count(CivOf(in, other))) {
                attitudesBefore.emplace(CivOf(in, other), extra);
            }
        }
        std::multiset<std::pair<Civ, std::string>> attitudesAfter;
        for (const auto& [other, extra] : now.attitudes) {
            attitudesAfter.emplace(CivOf(out, other), extra);
        }
        EXPECT_EQ(attitudesAfter, attitudesBefore) << now.civ;
    }
    EXPECT_EQ(out.players.size(), in.players.size());
    for (std::size_t p = kept.size(); p < out.players.size(); ++p) {
        EXPECT_EQ(out.players[p].civ, "") << "placeholder expected";
    }
    return kept;
}

// Teams: a team goes when all its players went; the kept ones keep their players and their
// relations with kept teams. A number that names no team block names no team and stays.
void ExpectKeptTeams(const Scenario& in, const Scenario& out, const std::vector<Civ>& kept,
                     const std::set<Civ>& dropped) {
    ASSERT_EQ(out.teams.size(), in.teams.size());
    std::vector<int> keptTeams;
    std::set<int> blockIds;
    for (const TeamBlock& team : in.teams) {
        bool anyPlayer = false;
        bool anyKept = false;
        for (const PlayerBlock& player : in.players) {
            if (team.id && player.team == team.id) {
                anyPlayer = true;
                anyKept = anyKept || !dropped.count(player.civ);
            }
        }
        blockIds.insert(team.id.value_or(-1));
        if (!anyPlayer || anyKept) {
            keptTeams.push_back(team.id.value_or(-1));
        }
    }
    const auto newTeam = [&](int team) {
        if (!blockIds.count(team)) {
            return team;
        }
        const auto at = std::find(keptTeams.begin(), keptTeams.end(), team);
        return at == keptTeams.end() ? -1 : static_cast<int>(at - keptTeams.begin());
    };
    for (std::size_t t = 0; t < keptTeams.size(); ++t) {
        const auto before = std::find_if(in.teams.begin(), in.teams.end(), [&](const TeamBlock& b) {
            return b.id.value_or(-1) == keptTeams[t];
        });
        const TeamBlock& after = out.teams[t];
        EXPECT_EQ(after.id, static_cast<int>(t));
        std::vector<Relation> expected;
        for (const auto& [key, other, amount] : before->relations) {
            if (newTeam(other) >= 0 || !blockIds.count(other)) {
                expected.emplace_back(key, newTeam(other), amount);
            }
        }
        EXPECT_EQ(after.relations, expected) << "team " << t;
    }
    for (const PlayerBlock& before : in.players) {
        const auto now = std::find(kept.begin(), kept.end(), before.civ);
        if (now != kept.end() &&
            static_cast<std::size_t>(now - kept.begin()) < out.players.size()) {
            const auto index = static_cast<std::size_t>(now - kept.begin());
            EXPECT_EQ(out.players[index].team,
                      before.team ? std::optional(newTeam(*before.team)) : std::nullopt)
                << before.civ;
        }
    }
}

// The map: sizes, counts, and what stands on every kept plot.
void ExpectKeptMap(const Scenario& in, const Scenario& out, const StripCut& cut,
                   const std::set<Civ>& dropped) {
    const int width = in.width - cut.left.value_or(0) - cut.right.value_or(0);
    const int height = in.height - cut.bottom.value_or(0) - cut.top.value_or(0);
    EXPECT_EQ(out.width, width);
    EXPECT_EQ(out.height, height);
    if (in.plotsWritten) {
        EXPECT_EQ(out.plotsWritten, width * height);
    }
    EXPECT_EQ(out.wrapX, cut.options.keepWrap || !in.wrapX ? in.wrapX : 0);
    EXPECT_EQ(out.wrapY, in.wrapY);
    std::map<Pos, const Plot*> outPlots;
    for (const Plot& plot : out.plots) {
        if (plot.Place()) {
            EXPECT_TRUE(outPlots.emplace(*plot.Place(), &plot).second) << "plot written twice";
        }
    }
    std::size_t keptPlots = 0;
    for (const Plot& plot : in.plots) {
        const auto pos = plot.Place();
        if (!pos || InStrip(cut, *pos)) {
            continue;
        }
        ++keptPlots;
        const auto after = outPlots.find(Shifted(cut, *pos));
        ASSERT_NE(after, outPlots.end()) << pos->x << "," << pos->y;
        EXPECT_EQ(ViewOf(out, *after->second), WithoutDropped(ViewOf(in, plot), dropped))
            << pos->x << "," << pos->y;
    }
    EXPECT_EQ(outPlots.size(), keptPlots);
}

void ExpectKeptSigns(const Scenario& in, const Scenario& out, const StripCut& cut,
                     const std::set<Civ>& dropped) {
    using SignView = std::tuple<std::optional<int>, std::optional<int>, Civ, std::string>;
    const auto viewOf = [](const Scenario& scenario, const Sign& sign, Pos pos) {
        return SignView{sign.x ? std::optional(pos.x) : std::nullopt,
                        sign.y ? std::optional(pos.y) : std::nullopt, CivOf(scenario, sign.player),
                        sign.caption};
    };
    std::vector<SignView> expected;
    for (const Sign& sign : in.signs) {
        const Pos pos{sign.x.value_or(0), sign.y.value_or(0)};
        const bool cutOff = (sign.x && CutsColumn(cut, pos.x)) || (sign.y && CutsRow(cut, pos.y));
        if (!cutOff && !dropped.count(CivOf(in, sign.player))) {
            expected.push_back(viewOf(in, sign, Shifted(cut, pos)));
        }
    }
    std::vector<SignView> signs;
    for (const Sign& sign : out.signs) {
        signs.push_back(viewOf(out, sign, Pos{sign.x.value_or(0), sign.y.value_or(0)}));
    }
    EXPECT_EQ(signs, expected);
    if (in.signsWritten) {
        EXPECT_EQ(out.signsWritten, static_cast<int>(out.signs.size()));
    }
}

}  // namespace

StripCut::StripCut(CropEdge edge, int tiles, int width_, int height_)
    : width(width_), height(height_) {
    switch (edge) {
        case CropEdge::Bottom:
            bottom = tiles;
            break;
        case CropEdge::Top:
            top = tiles;
            break;
        case CropEdge::Left:
            left = tiles;
            break;
        case CropEdge::Right:
            right = tiles;
            break;
    }
}

StripCut StripCut::Box(int left, int right, int bottom, int top, int width, int height) {
    StripCut cut(CropEdge::Left, left, width, height);
    cut.right = right;
    cut.bottom = bottom;
    cut.top = top;
    return cut;
}

void ExpectSameOwners(const std::string& inputText, const std::string& outputText,
                      const StripCut& cut) {
    const Scenario in = Reader().Read(inputText);
    const Scenario out = Reader().Read(outputText);
    const std::set<Civ> dropped = DroppedCivs(in, cut);
    const std::vector<Civ> kept = ExpectKeptPlayers(in, out, cut, dropped);
    ExpectKeptTeams(in, out, kept, dropped);
    ExpectKeptMap(in, out, cut, dropped);
    ExpectKeptSigns(in, out, cut, dropped);
}

}  // namespace crop_testing
