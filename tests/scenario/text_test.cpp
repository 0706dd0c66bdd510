#include "scenario/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace scenario {
namespace {

struct TextPosCase {
    std::string line;
    std::string pattern;
    std::size_t position;
};

void PrintTo(const TextPosCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.line) << " " << testing::PrintToString(c.pattern);
}

class TextPosTest : public testing::TestWithParam<TextPosCase> {};

TEST_P(TextPosTest, FindsTheFirstOccurrenceCountingFromOne) {
    EXPECT_EQ(TextPos(GetParam().line, GetParam().pattern), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Lines, TextPosTest,
                         testing::Values(TextPosCase{"\tEra=ERA_ANCIENT", "Era=", 2},
                                         TextPosCase{"\tEra=ERA_ANCIENT", "\tEra=", 1},
                                         TextPosCase{"\tEra ERA_ANCIENT", "Era=", 0},
                                         TextPosCase{"\tera=ERA_ANCIENT", "Era=", 0},
                                         TextPosCase{"\tStartingEra=X", "\tEra=", 0},
                                         TextPosCase{"x=1,y=2,y=3", ",y=", 4},
                                         TextPosCase{"abcab", "ab", 1},
                                         TextPosCase{"xyab", "ab", 3}, TextPosCase{"ab", "abc", 0},
                                         TextPosCase{"abc", "", 0}, TextPosCase{"", "", 0}));

// The plain reading of the rule: search from the start again after every removal.
std::string RemoveAllByRule(std::string text, const std::string& pattern) {
    if (pattern.empty()) {
        return text;
    }
    for (auto at = text.find(pattern); at != std::string::npos; at = text.find(pattern)) {
        text.erase(at, pattern.size());
    }
    return text;
}

struct RemoveAllCase {
    std::string line;
    std::string pattern;
    std::string result;
};

void PrintTo(const RemoveAllCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.line) << " less " << testing::PrintToString(c.pattern);
}

class RemoveAllTest : public testing::TestWithParam<RemoveAllCase> {};

TEST_P(RemoveAllTest, RemovesEveryOccurrenceIncludingThoseRemovalsCreate) {
    EXPECT_EQ(RemoveAll(GetParam().line, GetParam().pattern), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RemoveAllTest,
    testing::Values(RemoveAllCase{"xx==", "x=", ""}, RemoveAllCase{"aabb", "ab", ""},
                    RemoveAllCase{"abcabcdd", "abcd", ""}, RemoveAllCase{"aabcbcx", "abc", "x"},
                    RemoveAllCase{"x=3,y=5", "x=", "3,y=5"},
                    RemoveAllCase{"TeamID=3TeamID=", "TeamID=", "3"},
                    RemoveAllCase{"gridwidth=80", "gridwidth=", "80"},
                    RemoveAllCase{"abc", "z", "abc"}, RemoveAllCase{"abc", "", "abc"},
                    RemoveAllCase{"", "a", ""},
                    // occurrences that removals join, on either side of the gap and nested
                    RemoveAllCase{"xxx===", "x=", ""}, RemoveAllCase{"xx=x==", "x=", ""},
                    RemoveAllCase{"x=x==", "x=", "="}, RemoveAllCase{"axx==b", "x=", "ab"},
                    RemoveAllCase{"x=y=x=", "x=", "y="}, RemoveAllCase{"ababcc", "abc", ""},
                    RemoveAllCase{"aababcbcc", "abc", "aabbcc"}, RemoveAllCase{"aaaaa", "aa", "a"},
                    RemoveAllCase{"TeamIDTeamID==3", "TeamID=", "3"},
                    RemoveAllCase{"UnitType=gridwUnitType=idth=5", "UnitType=", "gridwidth=5"}));

// The least wall time of three runs of work.
template <typename Work>
std::chrono::steady_clock::duration Fastest(Work work) {
    auto fastest = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
    }
    return fastest;
}

// Each of these took seconds while every removal copied the rest of the line. Measured against
// Normalised of the same text, which is linear too, the bound holds on a loaded machine and
// under the sanitizers alike, and a quadratic removal misses it by far.
TEST(RemoveAllTest, TakesTimeLinearInTheLinesLength) {
    std::string repeatedKeys;
    for (int i = 0; i < 120000; ++i) {
        repeatedKeys += "UnitType=";
    }
    std::string pairs;
    for (int i = 0; i < (1 << 19); ++i) {
        pairs += "x=";
    }
    const std::string nested = std::string(1 << 19, 'x') + std::string(1 << 19, '=');
    for (const auto& [line, pattern] :
         {std::pair{repeatedKeys, "UnitType="}, std::pair{pairs, "x="}, std::pair{nested, "x="}}) {
        EXPECT_EQ(RemoveAll(line, pattern), "");
        const auto removing = Fastest([&] { RemoveAll(line, pattern); });
        const auto normalising = Fastest([&] { Normalised(line); });
        EXPECT_LT(removing, 50 * normalising + std::chrono::milliseconds(20)) << pattern;
    }
}

TEST(RemoveAllTest, AgreesWithSearchingFromTheStartOnEveryShortText) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> letter(0, 2);
    std::uniform_int_distribution<std::size_t> length(0, 14);
    const auto text = [&](std::size_t size) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) {
            bytes += static_cast<char>('a' + letter(random));
        }
        return bytes;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string line = text(length(random));
        const std::string pattern = text(1 + length(random) % 4);
        ASSERT_EQ(RemoveAll(line, pattern), RemoveAllByRule(line, pattern))
            << "line " << line << " pattern " << pattern;
    }
}

// The lines that a scan for the summary's kind of patterns finds in stored lines.
std::vector<std::string> FoundLines(std::string_view stored) {
    static const std::vector<std::string_view> kPatterns{
        "\tEra=", "Speed=", "gridwidth=", "Victory=VICTORY_TIME"};
    static const KeyScanner scanner(kPatterns);
    std::vector<std::string> found;
    std::size_t from = 0;
    while (const auto line = scanner.NextLine(stored, from)) {
        found.emplace_back(*line);
    }
    return found;
}

TEST(KeyScannerTest, FindsEveryLineThatCanHoldAPatternOnce) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(FoundLines("\tx=0,y=0\r\n\tEra=E\r\nBeginPlot\r\n\tSpeed=S"),
              (Lines{"\tEra=E\r", "\tSpeed=S"}));
    // blanks, TABs and CRs inside a name, or between it and its "="
    EXPECT_EQ(FoundLines("\tgrid width=8\ngr\rid\twidth =9\nS p\re e d\t=1\n"),
              (Lines{"\tgrid width=8", "gr\rid\twidth =9", "S p\re e d\t=1"}));
    // a name behind other "=" of its line; a line with several names is found once
    EXPECT_EQ(FoundLines("a=b=Era=c\nVictory=VICTORY_TIME Era=1 Speed=2\n"),
              (Lines{"a=b=Era=c", "Victory=VICTORY_TIME Era=1 Speed=2"}));
    // a longer name that ends in a pattern's name may hold it; other names never do
    EXPECT_EQ(FoundLines("StartingEra=1\nSpeedy=2\nEra\n=3\nSpee=4\npeed=5\n=\n"),
              (Lines{"StartingEra=1"}));
    EXPECT_EQ(FoundLines(""), Lines{});
}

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

TEST(PatternSetTest, FindsWhatContainsFindsWhateverTheAnchors) {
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
            ASSERT_EQ(set.Find(line), MaskByContains(line)) << "line " << line;
        }
    }
}

TEST(PatternSetTest, TakesTimeLinearInTheLinesLength) {
    const PatternSet set(kSetPatterns, "=gdw");
    const std::string line(4 * 1024 * 1024, '=');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(set.Find(line), MaskByContains("=="));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(NormalisedTest, DropsBlanksAndTabsOnly) {
    EXPECT_EQ(Normalised("\tx=3, y=5"), "x=3,y=5");
    EXPECT_EQ(Normalised("\tgrid width=80"), "gridwidth=80");
    EXPECT_EQ(Normalised(" \t \t"), "");
    EXPECT_EQ(Normalised("a\xa0"
                         "b\x1a"
                         "c\v"),
              "a\xa0"
              "b\x1a"
              "c\v");
}

struct ParseCase {
    std::string text;
    std::int32_t value;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text);
}

class ParseIntegerValid : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntegerValid, GivesTheValue) {
    EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntegerValid,
    testing::Values(ParseCase{"80", 80}, ParseCase{"+80", 80}, ParseCase{"-4000", -4000},
                    ParseCase{"0080", 80}, ParseCase{"010", 10}, ParseCase{"  -5", -5},
                    ParseCase{"-0", 0}, ParseCase{"$1F", 31}, ParseCase{"x1f", 31},
                    ParseCase{"X1F", 31}, ParseCase{"0x1F", 31}, ParseCase{"0X1f", 31},
                    ParseCase{"-$1F", -31}, ParseCase{" +0x10", 16},
                    ParseCase{"2147483647", 2147483647}, ParseCase{"-2147483648", INT32_MIN},
                    ParseCase{"$7FFFFFFF", 2147483647}, ParseCase{"$80000000", INT32_MIN},
                    ParseCase{"$FFFFFFFF", -1}, ParseCase{"-$FFFFFFFF", 1},
                    ParseCase{"$000000001", 1}));

class ParseIntegerInvalid : public testing::TestWithParam<std::string> {};

TEST_P(ParseIntegerInvalid, FailsNamingTheWholeText) {
    try {
        ParseInteger(GetParam());
        FAIL() << "no failure for '" << GetParam() << "'";
    } catch (const EConvertError& failure) {
        EXPECT_EQ(failure.Message(), "'" + GetParam() + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerInvalid,
                         testing::Values("", "   ", "80 ", " 80 ", "\t80", "abc", "2147483648",
                                         "-2147483649", "99999999999999999999", "3,5", "-", "+",
                                         "+-5", "- 5", "1e3", "12a", "$", "0x", "x", "$G",
                                         "$100000000", "0x-1", "$ 1",
                                         // the message keeps the bytes behind a NUL
                                         std::string("1\0x", 3)));

TEST(IntegerTextTest, WritesPlainDecimal) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(80), "80");
    EXPECT_EQ(IntegerText(-7), "-7");
    EXPECT_EQ(IntegerText(2147483647), "2147483647");
    EXPECT_EQ(IntegerText(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace scenario
