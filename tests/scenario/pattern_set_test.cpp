#include "scenario/pattern_set.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/text.hpp"
#include "timing.hpp"

namespace scenario {
namespace {

// Patterns sharing anchors, bytes around them and prefixes, as the crop's keys do.
const std::vector<std::string_view> kSetPatterns{
    "BeginTeam", "BeginPlot", "EndPlot", "x=", ",y=", "Team=", "TeamID=", "UnitType=U, T=",
    "grid w",    "Culture=",  "Type=",   "gg", "=",   "w r=",  "d",       "BeginTeamID="};

PatternSet::Mask MaskByContains(std::string_view line) {
    PatternSet::Mask mask = 0;
    for (std::size_t i = 0; i < kSetPatterns.size(); ++i) {
        if (Contains(line, kSetPatterns[i])) {
            mask |= PatternSet::Mask{1} << i;
        }
    }
    return mask;
}

TEST(PatternSetTest, FindsWhatContainsFindsAndWhereWhateverTheAnchors) {
    const std::vector<PatternSet> sets{PatternSet(kSetPatterns, "=gdw"),
                                       PatternSet(kSetPatterns, ""),
                                       PatternSet(kSetPatterns, "T,")};
    // Lines made of pieces of the patterns, so that near misses and overlaps are common.
    const std::vector<std::string> pieces{"Begin", "Team", "Plot", "End", "ID", "=", "x",    ",y",
                                          "y",     "grid", " w",   "w",   " ",  "r", "Type", "U, T",
                                          "Unit",  "Cult", "ure",  "g",   "d",  "\t"};
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(0, 8);
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        for (int i = count(random); i > 0; --i) {
            line += pieces[piece(random)];
        }
        for (const PatternSet& set : sets) {
            std::vector<std::uint32_t> starts(kSetPatterns.size());
            const PatternSet::Mask found = set.Find(line, starts.data());
            ASSERT_EQ(found, MaskByContains(line)) << "line " << line;
            for (std::size_t i = 0; i < kSetPatterns.size(); ++i) {
                if ((found >> i) & 1) {
                    ASSERT_EQ(starts[i], line.find(kSetPatterns[i])) << "line " << line;
                }
            }
        }
    }
}

// Four times the line takes about four times as long (sixteen, were the scan quadratic), in any
// build and on a busy machine alike.
TEST(PatternSetTest, TakesTimeLinearInTheLinesLength) {
    const PatternSet set(kSetPatterns, "=gdw");
    const std::string line(1024 * 1024, '=');
    const std::string_view quarter = std::string_view(line).substr(0, line.size() / 4);
    EXPECT_EQ(set.Find(line), MaskByContains("=="));
    const auto whole = testing_support::Fastest([&] { set.Find(line); });
    const auto part = testing_support::Fastest([&] { set.Find(quarter); });
    EXPECT_LT(whole, 8 * part + std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace scenario
