/*
 * Checks a crop from the outside by reading the scenario text before and after it into one plain
 * model and comparing the two. Reader turns each text into a Scenario that keeps the file's own
 * numbers. Since a crop renumbers players and teams, the checks translate player numbers into
 * civilization names and team numbers into new block positions before they compare. The input
 * alone decides which civilizations are dropped; that set, and the list of kept players built from
 * it, feed the later checks. Differences are reported as test failures. The comparison needs each
 * player to have a CivType of its own.
 */
#include "ownership_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "game_reader.hpp"

namespace crop_testing {

namespace {

using crop::CropEdge;

// A civilization as the checks name it: its CivType, "barbarians" or "nobody".
using Civ = std::string;
// CivOf gives these two names for numbers that stand for no player block. They must differ from
// every CivType in a scenario, or the barbarians' things would be taken for that player's.
const Civ kBarbarians = "barbarians";
const Civ kNobody = "nobody";

struct Pos {
    int x = 0;
    int y = 0;
    // The defaulted comparison also supplies ==, which the checks need to compare optional places.
    auto operator<=>(const Pos&) const = default;
};

// ---- A line as the game reads it (game_reader.hpp).

using game_reader::Block;
using game_reader::CulturePlayer;
using game_reader::EntriesOf;
using game_reader::Entry;
using game_reader::IsKeyIn;
using game_reader::ReadIn;

// The entry must not be null. stoi stops at the first character after the number, so "2 " gives 2,
// while a value that does not begin with a number throws and ends the test.
int Number(const Entry* entry) {
    return std::stoi(entry->value);
}

// ---- A scenario as these checks read it, numbers as they stand in the file.

struct Unit {
    // -1 stays where no owner is read, and CivOf then names the owner nobody.
    int owner = -1;
    bool settler = false;
    // Entries are kept as a multiset in each block: their order may differ between the two texts,
    // but a lost or doubled entry shows.
    std::multiset<std::string> entries;
};

struct City {
    int owner = -1;
    // Culture by player number as written; it can be compared across the two texts only after
    // CultureByCiv has replaced the numbers.
    std::map<int, int> culture;
    std::multiset<std::string> entries;
};

struct Plot {
    std::optional<Pos> place;
    // Blocks before the end of the map header are stored too, but ReadPlots passes over them.
    bool afterHeader = false;
    std::vector<City> cities;
    std::vector<Unit> units;
    // The culture of a line that holds no key of the plot, which the crop keeps in step.
    std::map<int, int> culture;
    std::multiset<std::string> entries;
};

// A relation with another team: its key, the team, and the value that belongs to it.
using Relation = std::tuple<std::string, int, std::string>;

struct TeamBlock {
    // A vector, so the relations must also come out in the order in which they stood.
    std::vector<Relation> relations;
    std::multiset<std::string> entries;
};

struct PlayerBlock {
    std::optional<int> team;
    std::string civ;
    // Unset for a block without a start, which is different from a start that lies off the map.
    std::optional<Pos> start;
    std::vector<std::pair<int, std::string>> attitudes;
    std::multiset<std::string> entries;
};

struct Sign {
    // Each coordinate is optional by itself, because a sign may state one without the other and is
    // then judged by the one it has.
    std::optional<int> x;
    std::optional<int> y;
    int player = -1;
    std::string caption;
    // The plot blocks after the map header that stand before the sign.
    std::size_t plotsBefore = 0;
    bool afterHeader = false;
};

struct Scenario {
    int width = 0;
    int height = 0;
    // The counts and wraps are optional so that a line missing from the header can be told from
    // one that says 0; ReadPlots and ReadSigns treat a missing count differently.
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

// Reads one text line by line. The block state and the header flag last for the whole text, and
// Read moves the result out, so each text needs a new Reader.
class Reader {
  public:
    Scenario Read(const std::string& text) {
        std::istringstream lines(text);
        for (std::string raw; std::getline(lines, raw);) {
            Take(EntriesOf(raw));
        }
        return std::move(scenario_);
    }

  private:
    Block Current() const { return blocks_.Current(); }

    void Take(const std::vector<Entry>& entries) {
        // Markers come first, because blocks_ must have moved to the new block before Current() is
        // asked about the next lines. A marker line is not searched for keys.
        if (const auto marker = blocks_.Take(entries)) {
            TakeMarker(*marker);
            return;
        }
        TakeSize(entries);
        // The result points into entries, so the Take functions below must get this same vector
        // and not a copy: they recognise the read entries by address.
        const std::optional<game_reader::Read> read = ReadIn(Current(), entries);
        switch (Current()) {
            case Block::Team:
                TakeTeamLine(entries, read);
                break;
            case Block::Player:
                TakePlayerLine(entries, read);
                break;
            case Block::Map:
                TakeHeaderLine(read);
                break;
            case Block::Plot:
                TakePlotLine(entries, read);
                break;
            case Block::Unit:
                TakeUnitLine(entries, read);
                break;
            case Block::City:
                TakeCityLine(entries, read);
                break;
            case Block::Sign:
                TakeSignLine(read);
                break;
            default:
                break;
        }
    }

    // A block opens where its marker makes it the current one.
    void TakeMarker(game_reader::Marker marker) {
        // A begin marker that did not become the current block opens nothing and is passed over.
        // Of the end markers only the map header's matters: once it is seen, headerRead_ stays
        // true for the rest of the text.
        if (!marker.begins || Current() != marker.block) {
            headerRead_ = headerRead_ || (marker.block == Block::Map && !marker.begins);
            return;
        }
        switch (marker.block) {
            case Block::Team:
                scenario_.teams.emplace_back();
                break;
            case Block::Player:
                scenario_.players.emplace_back();
                break;
            case Block::Plot:
                scenario_.plots.emplace_back().afterHeader = headerRead_;
                plotsAfterHeader_ += headerRead_ ? 1 : 0;
                break;
            case Block::Unit:
                // back() needs a plot, so a unit or a city may become the current block only after
                // a plot block has been opened.
                scenario_.plots.back().units.emplace_back();
                break;
            case Block::City:
                scenario_.plots.back().cities.emplace_back();
                break;
            case Block::Sign: {
                Sign& sign = scenario_.signs.emplace_back();
                // Records how many plots after the header have come so far, which lets ReadSigns
                // tell later whether the sign stands behind the last plot that is read.
                sign.plotsBefore = plotsAfterHeader_;
                sign.afterHeader = headerRead_;
                break;
            }
            default:
                break;
        }
    }

    // The size as the program's summary reads it, blanks anywhere, wherever it stands.
    void TakeSize(const std::vector<Entry>& entries) {
        // A size counts only when it is the single entry of its line. With the blanks gone, "grid
        // width=8" becomes "gridwidth=8", and the 10 characters up to and including the equals
        // sign are skipped to read 8. A later size line replaces an earlier one.
        if (entries.size() != 1) {
            return;
        }
        std::string normalised;
        std::copy_if(entries[0].text.begin(), entries[0].text.end(), std::back_inserter(normalised),
                     [](char c) { return c != ' ' && c != '\t'; });
        if (normalised.rfind("gridwidth=", 0) == 0) {
            scenario_.width = std::stoi(normalised.substr(10));
        } else if (normalised.rfind("gridheight=", 0) == 0) {
            scenario_.height = std::stoi(normalised.substr(11));
        }
    }

    // Every entry of a line but those of the keys that a crop changes, which the checks read; and
    // where the key read may go with the keys that the game would read in its place, none of the
    // block's keys.
    static void KeepOthers(Block block, const std::vector<Entry>& entries,
                           const std::set<const Entry*>& changed, bool keysMayGo,
                           std::multiset<std::string>& kept) {
        for (const Entry& entry : entries) {
            // The set holds addresses. A null companion in it does no harm, as no entry has that
            // address.
            if (!entry.text.empty() && !changed.count(&entry) &&
                !(keysMayGo && IsKeyIn(block, entry))) {
                kept.insert(entry.text);
            }
        }
    }

    void TakeTeamLine(const std::vector<Entry>& entries,
                      const std::optional<game_reader::Read>& read) {
        TeamBlock& team = scenario_.teams.back();
        // Only the keys in kRelationKeys name another team. Any other key read in a team block is
        // left to KeepOthers and must come out unchanged.
        const bool relation =
            read && std::count(kRelationKeys.begin(), kRelationKeys.end(), read->key) > 0;
        if (relation) {
            team.relations.emplace_back(read->key, Number(read->entry),
                                        read->other ? read->other->value : "");
        }
        std::set<const Entry*> changed;
        for (const Entry& entry : entries) {
            // TeamID is left out of the comparison on every team line, because a kept team may
            // move to another position. In "AtWar=2, Foo=1" the relation with team 2 is stored
            // apart and Foo=1 is kept for comparison.
            if (entry.key == "TeamID" ||
                (relation && (&entry == read->entry || &entry == read->other))) {
                changed.insert(&entry);
            }
        }
        KeepOthers(Block::Team, entries, changed, relation, team.entries);
    }

    void TakePlayerLine(const std::vector<Entry>& entries,
                        const std::optional<game_reader::Read>& read) {
        PlayerBlock& player = scenario_.players.back();
        std::set<const Entry*> changed;
        bool attitude = false;
        if (read && read->key == "Team") {
            player.team = Number(read->entry);
            changed.insert(read->entry);
        } else if (read && read->key == "CivType") {
            // CivType is not marked as changed, so it is also compared among the block's entries.
            player.civ = read->entry->value;
        } else if (read && read->key == "StartingX") {
            // A start needs both numbers, so read->other must be set here, whereas an attitude
            // below may come without its second value.
            player.start = Pos{Number(read->entry), Number(read->other)};
            changed.insert({read->entry, read->other});
        } else if (read && read->key == "AttitudePlayer") {
            player.attitudes.emplace_back(Number(read->entry),
                                          read->other ? read->other->value : "");
            changed.insert({read->entry, read->other});
            attitude = true;
        }
        KeepOthers(Block::Player, entries, changed, attitude, player.entries);
    }

    void TakeHeaderLine(const std::optional<game_reader::Read>& read) {
        // Where a header key comes more than once, the last line read wins.
        if (read && read->key == "num plots written") {
            scenario_.plotsWritten = Number(read->entry);
        } else if (read && read->key == "num signs written") {
            scenario_.signsWritten = Number(read->entry);
        } else if (read && read->key == "wrap X") {
            scenario_.wrapX = Number(read->entry);
        } else if (read && read->key == "wrap Y") {
            scenario_.wrapY = Number(read->entry);
        }
    }

    void TakePlotLine(const std::vector<Entry>& entries,
                      const std::optional<game_reader::Read>& read) {
        Plot& plot = scenario_.plots.back();
        std::set<const Entry*> changed;
        if (read && read->key == "x") {
            plot.place = Pos{Number(read->entry), Number(read->other)};
            changed.insert({read->entry, read->other});
        } else if (read && read->key == "TeamReveal") {
            // Marks the team list that begins at the read key and runs on through entries of
            // digits alone. In "TeamReveal=0,2,5,Foo=1,3" the entries up to 5 are marked; Foo=1
            // ends the list, so Foo=1 and the 3 after it are kept. The numbers are stored nowhere
            // else, so these checks do not compare them.
            bool inList = false;
            for (const Entry& entry : entries) {
                inList = &entry == read->entry ||
                         (inList && !entry.hasEquals &&
                          entry.text.find_first_not_of("0123456789") == std::string::npos);
                if (inList) {
                    changed.insert(&entry);
                }
            }
        } else if (!read) {
            TakeCulture(entries, plot.culture, changed);
        }
        KeepOthers(Block::Plot, entries, changed, false, plot.entries);
    }

    // A unit is the last type and owner read in its block.
    void TakeUnitLine(const std::vector<Entry>& entries,
                      const std::optional<game_reader::Read>& read) {
        Unit& unit = scenario_.plots.back().units.back();
        std::set<const Entry*> changed;
        if (read && read->key == "UnitType") {
            unit.owner = Number(read->other);
            unit.settler = read->entry->value == "UNIT_SETTLER";
            // Only the owner's number may change; the UnitType entry stays among those compared,
            // so a unit must keep its type.
            changed.insert(read->other);
        }
        KeepOthers(Block::Unit, entries, changed, false, unit.entries);
    }

    void TakeCityLine(const std::vector<Entry>& entries,
                      const std::optional<game_reader::Read>& read) {
        City& city = scenario_.plots.back().cities.back();
        std::set<const Entry*> changed;
        if (read && read->key == "CityOwner") {
            city.owner = Number(read->entry);
            changed.insert(read->entry);
        } else if (!read) {
            TakeCulture(entries, city.culture, changed);
        }
        KeepOthers(Block::City, entries, changed, false, city.entries);
    }

    static void TakeCulture(const std::vector<Entry>& entries, std::map<int, int>& culture,
                            std::set<const Entry*>& changed) {
        for (const Entry& entry : entries) {
            if (const auto player = entry.hasEquals ? CulturePlayer(entry.key) : std::nullopt) {
                // A second entry for the same player replaces the first, though both are marked as
                // changed.
                culture[*player] = std::stoi(entry.value);
                changed.insert(&entry);
            }
        }
    }

    void TakeSignLine(const std::optional<game_reader::Read>& read) {
        Sign& sign = scenario_.signs.back();
        if (!read) {
            return;
        }
        if (read->key == "plotX") {
            sign.x = Number(read->entry);
        } else if (read->key == "plotY") {
            sign.y = Number(read->entry);
        } else if (read->key == "playerType") {
            sign.player = Number(read->entry);
        } else {
            sign.caption = read->entry->value;
        }
    }

    Scenario scenario_;
    game_reader::Blocks blocks_;
    bool headerRead_ = false;
    std::size_t plotsAfterHeader_ = 0;
};

// ---- What stands on a plot, told by civilization.

struct UnitView {
    Civ owner;
    std::multiset<std::string> entries;
    // The multiset of units in PlotView needs this ordering. It makes the order of units on a plot
    // irrelevant, while cities are compared in sequence.
    auto operator<=>(const UnitView&) const = default;
};

struct CityView {
    Civ owner;
    std::map<Civ, int> culture;
    std::multiset<std::string> entries;
    auto operator<=>(const CityView&) const = default;
};

struct PlotView {
    std::optional<Pos> place;
    std::vector<CityView> cities;
    std::multiset<UnitView> units;
    std::map<Civ, int> culture;
    std::multiset<std::string> entries;
    bool operator==(const PlotView&) const = default;
};

// Quotes each item so that blanks at its ends can be seen in a failure message.
template <class Items>
std::string Listed(const Items& items) {
    std::string text;
    for (const auto& item : items) {
        text += "'" + item + "' ";
    }
    return text;
}

// GoogleTest finds this by its name and argument type and uses it to print a differing plot in
// readable form.
void PrintTo(const PlotView& view, std::ostream* out) {
    *out << "plot "
         << (view.place ? std::to_string(view.place->x) + "," + std::to_string(view.place->y)
                        : std::string("nowhere"))
         << ": " << Listed(view.entries);
    for (const CityView& city : view.cities) {
        *out << "; city of " << city.owner << " " << Listed(city.entries);
        for (const auto& [civ, value] : city.culture) {
            *out << civ << ":" << value << " ";
        }
    }
    for (const UnitView& unit : view.units) {
        *out << "; unit of " << unit.owner << " " << Listed(unit.entries);
    }
    for (const auto& [civ, value] : view.culture) {
        *out << "; culture " << civ << ":" << value;
    }
}

// Who a player number stands for in a scenario: a civilization, the barbarians or nobody.
Civ CivOf(const Scenario& scenario, int player) {
    // With 3 player blocks, numbers 0 to 2 name their civilizations, 3 and above the barbarians,
    // and -1 nobody. The limit is the block count, so the output must keep as many blocks as the
    // input, which ExpectKeptPlayers checks.
    if (player < 0) {
        return kNobody;
    }
    if (player >= static_cast<int>(scenario.players.size())) {
        return kBarbarians;
    }
    return scenario.players[static_cast<std::size_t>(player)].civ;
}

std::map<Civ, int> CultureByCiv(const Scenario& scenario, const std::map<int, int>& culture) {
    // If player 1 of three is dropped, culture {0: 5, 2: 9} before and {0: 5, 1: 9} after give the
    // same map by name.
    std::map<Civ, int> byCiv;
    for (const auto& [player, value] : culture) {
        byCiv[CivOf(scenario, player)] = value;
    }
    return byCiv;
}

PlotView ViewOf(const Scenario& scenario, const Plot& plot, std::optional<Pos> place) {
    PlotView view;
    // The place is passed in because a plot of the input is viewed at its shifted position, and a
    // plot of the output at its own.
    view.place = place;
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
    // A dropped owner's city goes whole, with the culture of others in it. A kept city loses only
    // the dropped civilizations' shares.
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
    // For a width of 10 with left 2 and right 3, columns 0, 1, 7, 8 and 9 are cut and 2 to 6 stay.
    // An edge set to 0 cuts no column of the map but still takes x = -1 as cut; an unset edge does
    // not.
    return (cut.left && x < *cut.left) || (cut.right && x >= cut.width - *cut.right);
}

bool CutsRow(const StripCut& cut, int y) {
    return (cut.bottom && y < *cut.bottom) || (cut.top && y >= cut.height - *cut.top);
}

bool InStrip(const StripCut& cut, Pos pos) {
    return CutsColumn(cut, pos.x) || CutsRow(cut, pos.y);
}

Pos Shifted(const StripCut& cut, Pos pos) {
    // Only the left and bottom cuts move the origin; right and top just shorten the map. With left
    // 2 and bottom 1, the place 5,4 becomes 3,3.
    return {pos.x - cut.left.value_or(0), pos.y - cut.bottom.value_or(0)};
}

bool OnMap(const Scenario& scenario, Pos pos) {
    return pos.x >= 0 && pos.x < scenario.width && pos.y >= 0 && pos.y < scenario.height;
}

// The start that decides a player whose start lies on the map: its own last settler where it
// has one, unless the starts are kept as written.
std::optional<Pos> DecidingStart(const Scenario& scenario, int player, const StripCut& cut) {
    const auto start = scenario.players[static_cast<std::size_t>(player)].start;
    // A start off the map decides nothing, not even through the player's settlers, so such a
    // player is not dropped on its own account.
    if (!start || !OnMap(scenario, *start)) {
        return std::nullopt;
    }
    if (cut.options.keepStarts) {
        return start;
    }
    std::optional<Pos> settler;
    for (const Plot& plot : scenario.plots) {
        for (const Unit& unit : plot.units) {
            if (unit.settler && unit.owner == player && plot.place) {
                // Each match overwrites the one before, so the last settler in file order decides:
                // with settlers on 1,1 and then 2,2 the result is 2,2. A settler on a plot without
                // a place is passed over.
                settler = plot.place;
            }
        }
    }
    return settler ? settler : start;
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
        // Stops before reading past the output's blocks. The list returned may then hold one name
        // more than there are blocks, which ExpectKeptTeams guards against.
        if (kept.size() > out.players.size()) {
            ADD_FAILURE() << "too few player blocks";
            return kept;
        }
        // The place in the kept list is the new player number: when player 1 goes, player 2 of the
        // input is compared with block 1 of the output.
        const PlayerBlock& now = out.players[kept.size() - 1];
        EXPECT_EQ(now.civ, before.civ);
        EXPECT_EQ(now.entries, before.entries) << now.civ;
        if (before.start) {
            // The expected start is the deciding one, so it may be the last settler's place and
            // not the one written. A start off the map has no deciding place and is expected as
            // written, only shifted.
            EXPECT_EQ(now.start, Shifted(cut, DecidingStart(in, p, cut).value_or(*before.start)))
                << now.civ;
        }
        // Attitudes are matched by name and not by order, and repeated ones are counted.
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
    // The kept players fill the first blocks, and each block after them must have no CivType.
    for (std::size_t p = kept.size(); p < out.players.size(); ++p) {
        EXPECT_EQ(out.players[p].civ, "") << "placeholder expected";
    }
    return kept;
}

// Teams are their blocks, by position: a team goes when all its players went; the kept ones keep
// their players and their relations with kept teams. A number that names no team block names no
// team and stays.
void ExpectKeptTeams(const Scenario& in, const Scenario& out, const std::vector<Civ>& kept,
                     const std::set<Civ>& dropped) {
    ASSERT_EQ(out.teams.size(), in.teams.size());
    const int blocks = static_cast<int>(in.teams.size());
    std::vector<int> keptTeams;
    for (int team = 0; team < blocks; ++team) {
        bool anyPlayer = false;
        bool anyKept = false;
        for (const PlayerBlock& player : in.players) {
            if (player.team == team) {
                anyPlayer = true;
                anyKept = anyKept || !dropped.count(player.civ);
            }
        }
        // A team that had no players to begin with is kept, since no crop of players emptied it.
        if (!anyPlayer || anyKept) {
            keptTeams.push_back(team);
        }
    }
    // With 4 blocks and team 1 gone, 0, 2 and 3 become 0, 1 and 2; 1 becomes -1; and 7, which
    // names no block, stays 7.
    const auto newTeam = [&](int team) {
        if (team < 0 || team >= blocks) {
            return team;
        }
        const auto at = std::find(keptTeams.begin(), keptTeams.end(), team);
        return at == keptTeams.end() ? -1 : static_cast<int>(at - keptTeams.begin());
    };
    for (std::size_t t = 0; t < keptTeams.size(); ++t) {
        const TeamBlock& before = in.teams[static_cast<std::size_t>(keptTeams[t])];
        const TeamBlock& after = out.teams[t];
        std::vector<Relation> expected;
        for (const auto& [key, other, amount] : before.relations) {
            // The range tests are needed beside the first one: a written -1 comes back as -1 and
            // would otherwise be taken for a team that is gone.
            if (newTeam(other) >= 0 || other < 0 || other >= blocks) {
                expected.emplace_back(key, newTeam(other), amount);
            }
        }
        EXPECT_EQ(after.relations, expected) << "team " << t;
        EXPECT_EQ(after.entries, before.entries) << "team " << t;
    }
    for (const PlayerBlock& before : in.players) {
        const auto now = std::find(kept.begin(), kept.end(), before.civ);
        // The second condition covers a list that ExpectKeptPlayers broke off because the output
        // had too few blocks.
        if (now != kept.end() &&
            static_cast<std::size_t>(now - kept.begin()) < out.players.size()) {
            const auto index = static_cast<std::size_t>(now - kept.begin());
            EXPECT_EQ(out.players[index].team,
                      before.team ? std::optional(newTeam(*before.team)) : std::nullopt)
                << before.civ;
        }
    }
}

// The plot blocks that the game reads: those after the map header, as many as the plot count
// says (all of them where the header states no count).
std::vector<const Plot*> ReadPlots(const Scenario& scenario) {
    // The pointers lead into the scenario's own plots and are valid only while it lives unchanged.
    std::vector<const Plot*> read;
    for (const Plot& plot : scenario.plots) {
        if (plot.afterHeader &&
            (!scenario.plotsWritten || static_cast<int>(read.size()) < *scenario.plotsWritten)) {
            read.push_back(&plot);
        }
    }
    return read;
}

// The map: sizes, and what stands on every plot that the game reads, in their order: the kept
// ones among those it read before.
void ExpectKeptMap(const Scenario& in, const Scenario& out, const StripCut& cut,
                   const std::set<Civ>& dropped) {
    EXPECT_EQ(out.width, in.width - cut.left.value_or(0) - cut.right.value_or(0));
    EXPECT_EQ(out.height, in.height - cut.bottom.value_or(0) - cut.top.value_or(0));
    // Only the presence of the count is compared here. Its value tells through ReadPlots: a wrong
    // count selects too many or too few blocks below.
    EXPECT_EQ(out.plotsWritten.has_value(), in.plotsWritten.has_value());
    // Whichever edge is cut, a stated wrap X must become 0 unless the options keep it; a missing
    // one must stay missing.
    EXPECT_EQ(out.wrapX, cut.options.keepWrap || !in.wrapX ? in.wrapX : 0);
    EXPECT_EQ(out.wrapY, in.wrapY);
    std::vector<PlotView> expected;
    for (const Plot* plot : ReadPlots(in)) {
        // A plot without a place cannot lie in the strip, so it is expected to remain.
        if (!plot->place || !InStrip(cut, *plot->place)) {
            const auto place =
                plot->place ? std::optional(Shifted(cut, *plot->place)) : std::nullopt;
            expected.push_back(WithoutDropped(ViewOf(in, *plot, place), dropped));
        }
    }
    std::vector<PlotView> read;
    for (const Plot* plot : ReadPlots(out)) {
        read.push_back(ViewOf(out, *plot, plot->place));
    }
    // Stops this check when the counts differ, because the loop below indexes both lists together.
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i], expected[i]) << "plot block " << i;
    }
}

using SignView = std::tuple<std::optional<int>, std::optional<int>, Civ, std::string>;

SignView ViewOf(const Scenario& scenario, const Sign& sign, const StripCut* cut) {
    // The 0 used for a missing coordinate only lets the shift be computed; the result for that
    // coordinate is thrown away below, and it stays unset.
    const Pos pos = cut ? Shifted(*cut, {sign.x.value_or(0), sign.y.value_or(0)})
                        : Pos{sign.x.value_or(0), sign.y.value_or(0)};
    return {sign.x ? std::optional(pos.x) : std::nullopt,
            sign.y ? std::optional(pos.y) : std::nullopt, CivOf(scenario, sign.player),
            sign.caption};
}

// The signs that the game reads: those after the plot blocks that it reads, as many as the sign
// count says.
std::vector<const Sign*> ReadSigns(const Scenario& scenario) {
    const std::size_t plots = ReadPlots(scenario).size();
    std::vector<const Sign*> read;
    for (const Sign& sign : scenario.signs) {
        // If two plots are read, a sign with one plot before it is passed over and one with two is
        // taken. Without a sign count no sign is read, unlike plots, where a missing count means
        // all.
        if (sign.afterHeader && sign.plotsBefore >= plots && scenario.signsWritten &&
            static_cast<int>(read.size()) < *scenario.signsWritten) {
            read.push_back(&sign);
        }
    }
    return read;
}

// Every sign that the crop keeps, and among them those that the game reads.
void ExpectKeptSigns(const Scenario& in, const Scenario& out, const StripCut& cut,
                     const std::set<Civ>& dropped) {
    const auto keeps = [&](const Sign& sign) {
        // One coordinate in a cut column or row is enough to remove the sign; a missing coordinate
        // removes nothing.
        const bool cutOff =
            (sign.x && CutsColumn(cut, *sign.x)) || (sign.y && CutsRow(cut, *sign.y));
        return !cutOff && !dropped.count(CivOf(in, sign.player));
    };
    std::vector<SignView> expected;
    for (const Sign& sign : in.signs) {
        if (keeps(sign)) {
            expected.push_back(ViewOf(in, sign, &cut));
        }
    }
    std::vector<SignView> signs;
    for (const Sign& sign : out.signs) {
        signs.push_back(ViewOf(out, sign, nullptr));
    }
    EXPECT_EQ(signs, expected);
    // The second comparison catches a wrong sign or plot count: all signs may stand in the output
    // while the game would read a different number of them.
    std::vector<SignView> expectedRead;
    for (const Sign* sign : ReadSigns(in)) {
        if (keeps(*sign)) {
            expectedRead.push_back(ViewOf(in, *sign, &cut));
        }
    }
    std::vector<SignView> read;
    for (const Sign* sign : ReadSigns(out)) {
        read.push_back(ViewOf(out, *sign, nullptr));
    }
    EXPECT_EQ(read, expectedRead) << "the signs that the game reads";
}

}  // namespace

StripCut::StripCut(CropEdge edge, int tiles, int width_, int height_)
    : width(width_), height(height_) {
    // The other three edges stay unset, which the cut tests treat as no cut on that side.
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
    // Starts from a left cut and then sets the other edges, so all four are set even where a count
    // is 0.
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
    // Taken from the input alone, so a player wrongly dropped or kept by the crop shows up as a
    // difference and does not shape the expectation.
    const std::set<Civ> dropped = DroppedCivs(in, cut);
    const std::vector<Civ> kept = ExpectKeptPlayers(in, out, cut, dropped);
    ExpectKeptTeams(in, out, kept, dropped);
    ExpectKeptMap(in, out, cut, dropped);
    ExpectKeptSigns(in, out, cut, dropped);
}

}  // namespace crop_testing
