// Crops of random scenarios with cities, culture, signs, relations and shared teams, checked by a
// reader of their own: after every crop each city, unit, culture value, sign, start, attitude and
// relation belongs to the same civilization as before, and the game's counts agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "crop_fixture.hpp"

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

struct City {
    Civ owner;
    std::map<Civ, int> culture;
    auto operator<=>(const City&) const = default;
};

struct PlotView {
    std::vector<City> cities;
    std::multiset<Civ> units;
    std::map<Civ, int> culture;
    bool operator==(const PlotView&) const = default;
};

struct SignView {
    Pos pos;
    Civ player;
    std::string caption;
    bool operator==(const SignView&) const = default;
};

struct TeamBlock {
    std::optional<int> id;
    std::vector<std::pair<std::string, int>> relations;
};

struct PlayerBlock {
    std::optional<int> team;
    std::string civ;
    std::optional<Pos> start;
    std::vector<int> attitudes;
};

// A scenario as these checks read it, numbers as they stand in the file.
struct Scenario {
    int width = 0;
    int height = 0;
    int plotsWritten = 0;
    int signsWritten = 0;
    std::vector<TeamBlock> teams;
    std::vector<PlayerBlock> players;
    std::map<Pos, std::vector<City>> cities;
    std::map<Pos, std::vector<int>> units;
    std::map<Pos, std::map<int, int>> culture;
    std::map<Pos, std::map<int, std::map<int, int>>> cityCulture;  // plot, city index
    std::vector<std::tuple<Pos, int, std::string>> signs;
    std::vector<Pos> plots;
};

std::string Trim(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

int After(const std::string& line, const std::string& key) {
    return std::stoi(line.substr(line.find(key) + key.size()));
}

bool Starts(const std::string& line, const std::string& key) {
    return line.rfind(key, 0) == 0;
}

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
        if (line == "BeginTeam" || line == "BeginPlayer" || line == "BeginPlot" ||
            line == "BeginSign") {
            block_ = line;
            if (line == "BeginTeam") {
                scenario_.teams.emplace_back();
            } else if (line == "BeginPlayer") {
                scenario_.players.emplace_back();
            }
            return;
        }
        if (Starts(line, "End") && line != "EndUnit" && line != "EndCity") {
            if (block_ == "BeginSign") {
                scenario_.signs.emplace_back(Pos{signX_, signY_}, signPlayer_, caption_);
            }
            block_.clear();
            inCity_ = false;
            return;
        }
        if (block_ == "BeginTeam") {
            TakeTeamLine(line);
        } else if (block_ == "BeginPlayer") {
            TakePlayerLine(line);
        } else if (block_ == "BeginPlot") {
            TakePlotLine(line);
        } else if (block_ == "BeginSign") {
            TakeSignLine(line);
        } else {
            TakeHeaderLine(line);
        }
    }

    void TakeTeamLine(const std::string& line) {
        TeamBlock& team = scenario_.teams.back();
        const auto equals = line.find('=');
        if (Starts(line, "TeamID=")) {
            team.id = After(line, "=");
        } else if (equals != std::string::npos && line.find("Team") != std::string::npos) {
            team.relations.emplace_back(line.substr(0, equals), After(line, "="));
        } else if (Starts(line, "AtWar=") || Starts(line, "PermanentWarPeace=")) {
            team.relations.emplace_back(line.substr(0, equals), After(line, "="));
        }
    }

    void TakePlayerLine(const std::string& line) {
        PlayerBlock& player = scenario_.players.back();
        if (Starts(line, "Team=")) {
            player.team = After(line, "=");
        } else if (Starts(line, "CivType=")) {
            player.civ = line.substr(8);
        } else if (Starts(line, "StartingX=")) {
            player.start = Pos{After(line, "StartingX="), After(line, "StartingY=")};
        } else if (Starts(line, "AttitudePlayer=")) {
            player.attitudes.push_back(After(line, "="));
        }
    }

    void TakePlotLine(const std::string& line) {
        if (Starts(line, "x=")) {
            plot_ = Pos{After(line, "x="), After(line, "y=")};
            scenario_.plots.push_back(plot_);
        } else if (line == "BeginCity") {
            inCity_ = true;
            scenario_.cities[plot_].emplace_back();
        } else if (line == "EndCity") {
            inCity_ = false;
        } else if (Starts(line, "CityOwner=")) {
            scenario_.cities[plot_].back().owner = std::to_string(After(line, "="));
        } else if (Starts(line, "UnitType=")) {
            scenario_.units[plot_].push_back(After(line, "UnitOwner="));
        } else if (Starts(line, "Player") && line.find("Culture=") != std::string::npos) {
            const int player = After(line, "Player");
            const int value = After(line, "Culture=");
            if (inCity_) {
                const int city = static_cast<int>(scenario_.cities[plot_].size()) - 1;
                scenario_.cityCulture[plot_][city][player] = value;
            } else {
                scenario_.culture[plot_][player] = value;
            }
        }
    }

    void TakeSignLine(const std::string& line) {
        if (Starts(line, "plotX=")) {
            signX_ = After(line, "=");
        } else if (Starts(line, "plotY=")) {
            signY_ = After(line, "=");
        } else if (Starts(line, "playerType=")) {
            signPlayer_ = After(line, "=");
        } else if (Starts(line, "caption=")) {
            caption_ = line.substr(8);
        }
    }

    void TakeHeaderLine(const std::string& line) {
        if (Starts(line, "grid width=")) {
            scenario_.width = After(line, "=");
        } else if (Starts(line, "grid height=")) {
            scenario_.height = After(line, "=");
        } else if (Starts(line, "num plots written=")) {
            scenario_.plotsWritten = After(line, "=");
        } else if (Starts(line, "num signs written=")) {
            scenario_.signsWritten = After(line, "=");
        }
    }

    Scenario scenario_;
    std::string block_;
    bool inCity_ = false;
    Pos plot_;
    int signX_ = 0;
    int signY_ = 0;
    int signPlayer_ = -1;
    std::string caption_;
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

PlotView ViewOf(const Scenario& scenario, Pos pos) {
    PlotView view;
    if (const auto cities = scenario.cities.find(pos); cities != scenario.cities.end()) {
        for (std::size_t i = 0; i < cities->second.size(); ++i) {
            std::map<int, int> culture;
            if (scenario.cityCulture.count(pos) && scenario.cityCulture.at(pos).count(int(i))) {
                culture = scenario.cityCulture.at(pos).at(int(i));
            }
            view.cities.push_back({CivOf(scenario, std::stoi(cities->second[i].owner)),
                                   CultureByCiv(scenario, culture)});
        }
    }
    if (const auto units = scenario.units.find(pos); units != scenario.units.end()) {
        for (const int owner : units->second) {
            view.units.insert(CivOf(scenario, owner));
        }
    }
    if (const auto culture = scenario.culture.find(pos); culture != scenario.culture.end()) {
        view.culture = CultureByCiv(scenario, culture->second);
    }
    return view;
}

// What is left of a plot's view once the dropped civilizations' things are gone.
PlotView WithoutDropped(PlotView view, const std::set<Civ>& dropped) {
    std::erase_if(view.cities, [&](const City& city) { return dropped.count(city.owner) > 0; });
    for (City& city : view.cities) {
        std::erase_if(city.culture,
                      [&](const auto& entry) { return dropped.count(entry.first) > 0; });
    }
    std::erase_if(view.units, [&](const Civ& civ) { return dropped.count(civ) > 0; });
    std::erase_if(view.culture, [&](const auto& entry) { return dropped.count(entry.first) > 0; });
    return view;
}

struct Cut {
    CropEdge edge;
    int tiles;
    int width;
    int height;

    bool InStrip(Pos pos) const {
        switch (edge) {
            case CropEdge::Bottom:
                return pos.y < tiles;
            case CropEdge::Top:
                return pos.y >= height - tiles;
            case CropEdge::Left:
                return pos.x < tiles;
            case CropEdge::Right:
                return pos.x >= width - tiles;
        }
        return false;
    }
    Pos Shifted(Pos pos) const {
        return {edge == CropEdge::Left ? pos.x - tiles : pos.x,
                edge == CropEdge::Bottom ? pos.y - tiles : pos.y};
    }
};

// The start that decides a player: its own last settler where it has one.
std::optional<Pos> DecidingStart(const Scenario& scenario, const std::string& text, int player) {
    std::optional<Pos> settler;
    Pos plot;
    std::istringstream lines(text);
    for (std::string raw; std::getline(lines, raw);) {
        const std::string line = Trim(raw);
        if (Starts(line, "x=")) {
            plot = Pos{After(line, "x="), After(line, "y=")};
        } else if (Starts(line, "UnitType=UNIT_SETTLER,") && After(line, "UnitOwner=") == player) {
            settler = plot;
        }
    }
    const auto& start = scenario.players[static_cast<std::size_t>(player)].start;
    return start && settler ? settler : start;
}

// Every check of one crop, the input and the output read by the reader above.
void ExpectSameOwners(const std::string& inputText, const std::string& outputText, const Cut& cut) {
    const Scenario in = Reader().Read(inputText);
    const Scenario out = Reader().Read(outputText);

    // Players: the kept ones in their order, starts moved with the map, attitudes towards kept
    // players only.
    std::set<Civ> dropped;
    for (int p = 0; p < static_cast<int>(in.players.size()); ++p) {
        const auto start = DecidingStart(in, inputText, p);
        if (start && cut.InStrip(*start)) {
            dropped.insert(in.players[static_cast<std::size_t>(p)].civ);
        }
    }
    std::vector<Civ> kept;
    for (int p = 0; p < static_cast<int>(in.players.size()); ++p) {
        const PlayerBlock& before = in.players[static_cast<std::size_t>(p)];
        if (dropped.count(before.civ)) {
            continue;
        }
        kept.push_back(before.civ);
        ASSERT_LT(kept.size() - 1, out.players.size());
        const PlayerBlock& now = out.players[kept.size() - 1];
        EXPECT_EQ(now.civ, before.civ);
        if (const auto start = DecidingStart(in, inputText, p)) {
            EXPECT_EQ(now.start, cut.Shifted(*start)) << now.civ;
        }
        std::multiset<Civ> attitudesBefore;
        for (const int other : before.attitudes) {
            if (!dropped.count(CivOf(in, other))) {
                attitudesBefore.insert(CivOf(in, other));
            }
        }
        std::multiset<Civ> attitudesAfter;
        for (const int other : now.attitudes) {
            attitudesAfter.insert(CivOf(out, other));
        }
        EXPECT_EQ(attitudesAfter, attitudesBefore) << now.civ;
    }
    ASSERT_EQ(out.players.size(), in.players.size());
    for (std::size_t p = kept.size(); p < out.players.size(); ++p) {
        EXPECT_EQ(out.players[p].civ, "") << "placeholder expected";
    }

    // Teams: a team goes when all its players went; the kept ones keep their players and
    // their relations with kept teams.
    ASSERT_EQ(out.teams.size(), in.teams.size());
    std::vector<int> keptTeams;
    for (const TeamBlock& team : in.teams) {
        std::set<Civ> civs;
        bool anyKept = false;
        for (const PlayerBlock& player : in.players) {
            if (player.team == team.id) {
                civs.insert(player.civ);
                anyKept = anyKept || !dropped.count(player.civ);
            }
        }
        if (civs.empty() || anyKept) {
            keptTeams.push_back(*team.id);
        }
    }
    const auto newTeam = [&](int team) {
        const auto at = std::find(keptTeams.begin(), keptTeams.end(), team);
        return at == keptTeams.end() ? -1 : static_cast<int>(at - keptTeams.begin());
    };
    for (std::size_t t = 0; t < keptTeams.size(); ++t) {
        const TeamBlock& before = in.teams[static_cast<std::size_t>(keptTeams[t])];
        const TeamBlock& after = out.teams[t];
        EXPECT_EQ(after.id, static_cast<int>(t));
        std::vector<std::pair<std::string, int>> expected;
        for (const auto& [key, other] : before.relations) {
            if (newTeam(other) >= 0) {
                expected.emplace_back(key, newTeam(other));
            }
        }
        EXPECT_EQ(after.relations, expected) << "team " << t;
    }
    for (const PlayerBlock& before : in.players) {
        const auto now = std::find(kept.begin(), kept.end(), before.civ);
        if (now != kept.end()) {
            const auto index = static_cast<std::size_t>(now - kept.begin());
            EXPECT_EQ(out.players[index].team, newTeam(*before.team)) << before.civ;
        }
    }

    // The map: sizes, counts, and what stands on every kept plot.
    const int width =
        cut.edge == CropEdge::Left || cut.edge == CropEdge::Right ? in.width - cut.tiles : in.width;
    const int height = cut.edge == CropEdge::Bottom || cut.edge == CropEdge::Top
                           ? in.height - cut.tiles
                           : in.height;
    EXPECT_EQ(out.width, width);
    EXPECT_EQ(out.height, height);
    EXPECT_EQ(out.plotsWritten, width * height);
    EXPECT_EQ(static_cast<int>(out.plots.size()), width * height);
    for (const Pos& pos : in.plots) {
        if (!cut.InStrip(pos)) {
            EXPECT_EQ(ViewOf(out, cut.Shifted(pos)), WithoutDropped(ViewOf(in, pos), dropped))
                << pos.x << "," << pos.y;
        }
    }
    std::vector<SignView> expectedSigns;
    for (const auto& [pos, player, caption] : in.signs) {
        if (!cut.InStrip(pos) && !dropped.count(CivOf(in, player))) {
            expectedSigns.push_back({cut.Shifted(pos), CivOf(in, player), caption});
        }
    }
    std::vector<SignView> signs;
    for (const auto& [pos, player, caption] : out.signs) {
        signs.push_back({pos, CivOf(out, player), caption});
    }
    EXPECT_EQ(signs, expectedSigns);
    EXPECT_EQ(out.signsWritten, static_cast<int>(out.signs.size()));
}

// A random scenario: players on teams that some of them share, starts and settlers, cities,
// units, culture of every player and of the barbarians, signs, attitudes and relations.
std::string RandomScenario(std::mt19937& random, int width, int height) {
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int players = pick(2, 6);
    std::vector<int> teamOf;
    int lastTeam = 0;
    for (int p = 0; p < players; ++p) {
        teamOf.push_back(p > 0 && pick(0, 1) ? ++lastTeam : pick(0, lastTeam));
    }
    const int teams = lastTeam + 2;  // one team block without players, as slots are
    std::vector<std::string> lines = {"BeginGame", "\tEra=ERA_ANCIENT", "EndGame"};
    const char* relations[] = {"ContactWithTeam",     "AtWar",
                               "OpenBordersWithTeam", "DefensivePactWithTeam",
                               "PermanentWarPeace",   "VassalOfTeam"};
    for (int t = 0; t < teams; ++t) {
        lines.push_back("BeginTeam");
        lines.push_back("\tTeamID=" + std::to_string(t));
        for (int r = pick(0, 4); r > 0; --r) {
            lines.push_back(std::string("\t") + relations[pick(0, 5)] + "=" +
                            std::to_string(pick(0, teams - 1)));
        }
        lines.push_back("EndTeam");
    }
    for (int p = 0; p < players; ++p) {
        lines.push_back("BeginPlayer");
        lines.push_back("\tTeam=" + std::to_string(teamOf[p]));
        lines.push_back("\tCivType=CIV_" + std::to_string(p));
        lines.push_back("\tStartingX=" + std::to_string(pick(0, width - 1)) +
                        ", StartingY=" + std::to_string(pick(0, height - 1)));
        for (int a = pick(0, 2); a > 0; --a) {
            lines.push_back("\tAttitudePlayer=" + std::to_string(pick(0, players - 1)) +
                            ", AttitudeExtra=1");
        }
        lines.push_back("EndPlayer");
    }
    lines.push_back("BeginMap");
    lines.push_back("\tgrid width=" + std::to_string(width));
    lines.push_back("\tgrid height=" + std::to_string(height));
    lines.push_back("\twrap X=1");
    lines.push_back("\tnum plots written=" + std::to_string(width * height));
    const int signs = pick(0, 5);
    lines.push_back("\tnum signs written=" + std::to_string(signs));
    lines.push_back("EndMap");
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            lines.push_back("BeginPlot");
            lines.push_back("\tx=" + std::to_string(x) + ",y=" + std::to_string(y));
            if (pick(0, 5) == 0) {
                lines.push_back("\tBeginCity");
                lines.push_back("\t\tCityOwner=" + std::to_string(pick(0, players)));
                lines.push_back("\t\tPlayer" + std::to_string(pick(0, players)) + "Culture=9");
                lines.push_back("\tEndCity");
            }
            for (int u = pick(0, 2); u > 0; --u) {
                const char* type = pick(0, 2) == 0 ? "UNIT_SETTLER" : "UNIT_WARRIOR";
                lines.push_back("\tBeginUnit");
                lines.push_back(std::string("\t\tUnitType=") + type +
                                ", UnitOwner=" + std::to_string(pick(-1, players)));
                lines.push_back("\tEndUnit");
            }
            for (int c = pick(0, 2); c > 0; --c) {
                lines.push_back("\tPlayer" + std::to_string(pick(0, players)) +
                                "Culture=" + std::to_string(pick(1, 99)));
            }
            lines.push_back("\tTeamReveal=0,");
            lines.push_back("EndPlot");
        }
    }
    for (int s = 0; s < signs; ++s) {
        lines.push_back("BeginSign");
        lines.push_back("\tplotX=" + std::to_string(pick(0, width - 1)));
        lines.push_back("\tplotY=" + std::to_string(pick(0, height - 1)));
        lines.push_back("\tplayerType=" + std::to_string(pick(-1, players - 1)));
        lines.push_back("\tcaption=sign " + std::to_string(s));
        lines.push_back("EndSign");
    }
    return crop_testing::Lf(lines);
}

TEST(Ownership, EveryCropOfRandomScenariosKeepsEverythingWithItsCivilization) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 random(seed);
        const int width = std::uniform_int_distribution<int>(4, 9)(random);
        const int height = std::uniform_int_distribution<int>(4, 9)(random);
        const std::string scenario = RandomScenario(random, width, height);
        for (const CropEdge edge :
             {CropEdge::Bottom, CropEdge::Top, CropEdge::Left, CropEdge::Right}) {
            const bool rows = edge == CropEdge::Bottom || edge == CropEdge::Top;
            const int extent = rows ? height : width;
            for (const int tiles : {1, 3, extent / 2, extent - 1}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " edge " +
                             std::to_string(static_cast<int>(edge)) + " tiles " +
                             std::to_string(tiles));
                const auto outcome =
                    crop_testing::Crop(scenario, edge, std::to_string(tiles), {width, height});
                ExpectSameOwners(scenario, outcome.text, {edge, tiles, width, height});
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

}  // namespace
