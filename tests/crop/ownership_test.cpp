// Crops of random scenarios with cities, culture, signs, relations and shared teams, checked by a
// reader of their own: after every crop each city, unit, culture value, sign, start, attitude and
// relation belongs to the same civilization as before, and the game's counts agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "crop_fixture.hpp"
#include "ownership_check.hpp"

namespace {

using crop::CropEdge;

// A random scenario: players on teams that some of them share, starts and settlers, cities,
// units, culture of every player and of the barbarians, signs, attitudes and relations; many lines
// hold several keys, as in hand-edited scenarios, where the game reads only one of them.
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
    const char* relations[] = {
        "ContactWithTeam",   "AtWar",        "OpenBordersWithTeam", "DefensivePactWithTeam",
        "PermanentWarPeace", "VassalOfTeam", "EspionageTeam"};
    for (int t = 0; t < teams; ++t) {
        lines.push_back("BeginTeam");
        lines.push_back("\tTeamID=" + std::to_string(t));
        for (int r = pick(0, 4); r > 0; --r) {
            const int relation = pick(0, 6);
            lines.push_back(
                std::string("\t") + relations[relation] + "=" + std::to_string(pick(0, teams - 1)) +
                (relation == 6 ? ", EspionageAmount=" + std::to_string(pick(1, 9)) : ""));
        }
        lines.push_back("EndTeam");
    }
    for (int p = 0; p < players; ++p) {
        lines.push_back("BeginPlayer");
        lines.push_back("\tTeam=" + std::to_string(teamOf[p]));
        lines.push_back("\tCivType=CIV_" + std::to_string(p));
        if (pick(0, 1)) {
            lines.push_back("\tLeaderType=LEADER_" + std::to_string(p) + ", CivType=CIV_9");
        }
        const std::string x = std::to_string(pick(0, width - 1));
        const std::string y = std::to_string(pick(0, height - 1));
        switch (pick(0, 5)) {
            case 0:  // the team is read, the start not
                lines.push_back("\tTeam=" + std::to_string(teamOf[p]) + ", StartingX=" + x +
                                ", StartingY=" + y);
                break;
            case 1:  // no start: a start is read only where both stand on one line
                lines.push_back("\tStartingX=" + x);
                lines.push_back("\tStartingY=" + y);
                break;
            case 2:
                lines.push_back("\v StartingX=" + x + ",\fStartingY=" + y + "\v");
                break;
            default:
                lines.push_back("\tStartingX=" + x + ", StartingY=" + y);
                break;
        }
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
                const std::string owner = "\t\tCityOwner=" + std::to_string(pick(0, players));
                const std::string culture =
                    "Player" + std::to_string(pick(0, players)) + "Culture=9";
                lines.push_back("\tBeginCity");
                if (pick(0, 1)) {
                    lines.push_back(owner + ", " + culture);
                } else {
                    lines.push_back(owner);
                    lines.push_back("\t\t" + culture);
                }
                lines.push_back("\t\tCityName=Town " + std::to_string(x) + std::to_string(y));
                lines.push_back("\tEndCity");
            }
            for (int u = pick(0, 2); u > 0; --u) {
                const char* type = pick(0, 2) == 0 ? "UNIT_SETTLER" : "UNIT_WARRIOR";
                lines.push_back("\tBeginUnit");
                lines.push_back(std::string("\t\tUnitType=") + type +
                                ", UnitOwner=" + std::to_string(pick(-1, players)));
                lines.push_back("\t\tLevel=" + std::to_string(pick(0, 3)) + ", Experience=0");
                if (pick(0, 3) == 0) {  // not read: an owner without its type
                    lines.push_back("\t\tUnitOwner=" + std::to_string(pick(0, players)));
                }
                lines.push_back("\tEndUnit");
            }
            for (int c = pick(0, 2); c > 0; --c) {
                std::string culture = "\tPlayer" + std::to_string(pick(0, players)) +
                                      "Culture=" + std::to_string(pick(1, 99));
                if (pick(0, 1)) {
                    culture += ",Player" + std::to_string(pick(0, players)) +
                               "Culture=" + std::to_string(pick(1, 99));
                }
                lines.push_back(culture);
            }
            lines.push_back(pick(0, 1) ? "\tTeamReveal=0,1," : "\tPlotType=2, TeamReveal=0,");
            lines.push_back("EndPlot");
        }
    }
    for (int s = 0; s < signs; ++s) {
        lines.push_back("BeginSign");
        lines.push_back("\tplotX=" + std::to_string(pick(0, width - 1)));
        const std::string player = "playerType=" + std::to_string(pick(-1, players - 1));
        if (pick(0, 2) == 0) {  // the row is read, the player not
            lines.push_back("\tplotY=" + std::to_string(pick(0, height - 1)) + ", " + player);
        } else {
            lines.push_back("\tplotY=" + std::to_string(pick(0, height - 1)));
            lines.push_back("\t" + player);
        }
        lines.push_back("\tcaption=sign " + std::to_string(s));
        lines.push_back("EndSign");
    }
    return crop_testing::Lf(lines);
}

// Every seed crops with another choice of keeping the wrap and the starts as written.
TEST(Ownership, EveryCropOfRandomScenariosKeepsEverythingWithItsCivilization) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 random(seed);
        const int width = std::uniform_int_distribution<int>(4, 9)(random);
        const int height = std::uniform_int_distribution<int>(4, 9)(random);
        const std::string scenario = RandomScenario(random, width, height);
        const crop::CropOptions options{.keepWrap = seed % 2 == 0, .keepStarts = seed % 4 >= 2};
        for (const CropEdge edge :
             {CropEdge::Bottom, CropEdge::Top, CropEdge::Left, CropEdge::Right}) {
            const bool rows = edge == CropEdge::Bottom || edge == CropEdge::Top;
            const int extent = rows ? height : width;
            for (const int tiles : {1, 3, extent / 2, extent - 1}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " edge " +
                             std::to_string(static_cast<int>(edge)) + " tiles " +
                             std::to_string(tiles));
                const auto outcome =
                    crop_testing::Crop(scenario, edge, tiles, {width, height}, options);
                crop_testing::StripCut cut(edge, tiles, width, height);
                cut.options = options;
                crop_testing::ExpectSameOwners(scenario, outcome.text, cut);
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

// A box crop keeps everything with its civilization, and keeps what cropping its four edges one
// after another keeps: the same plots with the same contents, the same players with the same
// starts, the same signs, every owner the same civilization.
TEST(Ownership, ABoxCropOfRandomScenariosIsItsFourEdgesCroppedOneAfterAnother) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const int width = pick(4, 9);
        const int height = pick(4, 9);
        const std::string scenario = RandomScenario(random, width, height);
        for (int boxes = 0; boxes < 3; ++boxes) {
            const int left = pick(0, width - 1);
            const int right = pick(0, width - 1 - left);
            const int bottom = pick(0, height - 1);
            const int top = pick(0, height - 1 - bottom);
            SCOPED_TRACE("seed " + std::to_string(seed) + " box " + std::to_string(left) + " " +
                         std::to_string(right) + " " + std::to_string(bottom) + " " +
                         std::to_string(top));
            const crop::CropCounts box = crop::CropCounts::Box(left, right, bottom, top);
            const std::string boxText = crop_testing::CropBox(scenario, box, {width, height}).text;
            crop_testing::ExpectSameOwners(
                scenario, boxText,
                crop_testing::StripCut::Box(left, right, bottom, top, width, height));
            const std::string edgesText =
                crop_testing::CropEdgesOneAfterAnother(scenario, box, {width, height});
            EXPECT_EQ(crop_testing::PlayersAndMap(boxText), crop_testing::PlayersAndMap(edgesText));
            if (HasFailure()) {
                return;
            }
        }
    }
}

}  // namespace
