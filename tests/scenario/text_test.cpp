/*
 * Checks the text helpers TextPos, RemoveAll, Normalised, ParseInteger and IntegerText against
 * fixed expectations. Tables of cases feed the parameterised suites, one test for each row, so a
 * row that fails doesn't hide the others. RemoveAll is checked in two further ways: on random
 * short texts it must agree with the slow reference RemoveAllByRule, and on texts of about a
 * million bytes its time is held against that of Normalised. The tests share no state and can run
 * in any order.
 */
#include "scenario/text.hpp"

#include <gtest/gtest.h>

#include "timing.hpp"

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
    // Counted from 1, so that 0 is free to mean that the pattern was not found.
    std::size_t position;
};

// GoogleTest finds this overload through the namespace of TextPosCase, so it has to stay beside
// the struct; without it a failing case would be shown as raw bytes. PrintToString puts quotes
// around the texts and escapes tabs.
void PrintTo(const TextPosCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.line) << " " << testing::PrintToString(c.pattern);
}

class TextPosTest : public testing::TestWithParam<TextPosCase> {};

TEST_P(TextPosTest, FindsTheFirstOccurrenceCountingFromOne) {
    EXPECT_EQ(TextPos(GetParam().line, GetParam().pattern), GetParam().position);
}

// In the first row the tab is position 1, so "Era=" starts at 2. Case counts, and a match inside a
// longer key is kept out by putting the tab into the pattern: "\tEra=" is not in
// "\tStartingEra=X". An empty pattern gives 0, even in a text that isn't empty.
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
    // find reports an empty pattern at index 0 every time and erasing it removes nothing, so the
    // loop below would never end.
    if (pattern.empty()) {
        return text;
    }
    // Going on from the place of the last removal would miss joined matches: "aabb" less "ab"
    // loses index 1 and 2, and the "ab" that is left starts at index 0, before that place.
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

// Which occurrence goes first can change the result, and the leftmost one does. "aababcbcc" holds
// "abc" at index 3 only; taking it out joins "aab" and "bcc" to "aabbcc", which holds no further
// "abc". "x=x==" loses "x=" twice from the front and keeps the last "=".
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

// Each of these took seconds while every removal copied the rest of the line. Measured against
// Normalised of the same text, which is linear too, the bound holds on a loaded machine and
// under the sanitizers alike, and a quadratic removal misses it by far.
TEST(RemoveAllTest, TakesTimeLinearInTheLinesLength) {
    // 120000 keys of 9 bytes make 1080000 bytes, close to the 1048576 bytes of each of the other
    // two texts.
    std::string repeatedKeys;
    for (int i = 0; i < 120000; ++i) {
        repeatedKeys += "UnitType=";
    }
    std::string pairs;
    for (int i = 0; i < (1 << 19); ++i) {
        pairs += "x=";
    }
    // Only the "x=" in the middle is there at first, and each removal joins the next one, 524288
    // times in all. A search from the start would walk over the remaining run of x every time.
    const std::string nested = std::string(1 << 19, 'x') + std::string(1 << 19, '=');
    for (const auto& [line, pattern] :
         {std::pair{repeatedKeys, "UnitType="}, std::pair{pairs, "x="}, std::pair{nested, "x="}}) {
        EXPECT_EQ(RemoveAll(line, pattern), "");
        const auto removing = testing_support::Fastest([&] { RemoveAll(line, pattern); });
        const auto normalising = testing_support::Fastest([&] { Normalised(line); });
        // The fixed 20 ms keep timer noise from deciding where normalising is very quick: if it
        // takes 1 ms, removing may take just under 70 ms.
        EXPECT_LT(removing, 50 * normalising + std::chrono::milliseconds(20)) << pattern;
    }
}

TEST(RemoveAllTest, AgreesWithSearchingFromTheStartOnEveryShortText) {
    // The fixed seed repeats the same texts in every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240601);
    // Three letters only, so that short patterns occur often and removals often join new
    // occurrences.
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
        // The remainder is 0 to 3, so the pattern has 1 to 4 letters and is never empty. It can be
        // longer than the line, which may itself be empty.
        const std::string pattern = text(1 + length(random) % 4);
        ASSERT_EQ(RemoveAll(line, pattern), RemoveAllByRule(line, pattern))
            << "line " << line << " pattern " << pattern;
    }
}

TEST(NormalisedTest, DropsBlanksAndTabsOnly) {
    EXPECT_EQ(Normalised("\tx=3, y=5"), "x=3,y=5");
    EXPECT_EQ(Normalised("\tgrid width=80"), "gridwidth=80");
    EXPECT_EQ(Normalised(" \t \t"), "");
    // The literals are split because a hex escape takes in all the hex digits that follow it:
    // "\xa0b" would be one escape, not the byte A0 and a "b". The no-break space of Latin-1, the
    // control byte 1A and the vertical tab all stay.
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

// A leading zero doesn't make a number octal: "010" is 10. Hex digits fill the 32 bits as they
// are, so "$80000000" is INT32_MIN and "$FFFFFFFF" is -1, and a minus before them negates that
// result: "-$FFFFFFFF" is 1. Leading zeros don't count towards the width, as the nine digits of
// "$000000001" show.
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

// The message must quote the text as it was given, blanks included. An exception of another type
// isn't caught here and fails the test as well.
TEST_P(ParseIntegerInvalid, FailsNamingTheWholeText) {
    try {
        ParseInteger(GetParam());
        FAIL() << "no failure for '" << GetParam() << "'";
    } catch (const EConvertError& failure) {
        EXPECT_EQ(failure.Message(), "'" + GetParam() + "' is not a valid integer value");
    }
}

// Blanks are allowed in front only, and a tab is not one of them. A sign goes before the hex
// prefix, never after it. Decimal numbers must fit the signed range, so "2147483648" fails
// although "$80000000" passes. The last row gives its length because a plain literal would end at
// the NUL and become "1", a valid number.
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
    // The smallest value has no positive counterpart in 32 bits, so a conversion that negates
    // first and then writes digits would overflow here.
    EXPECT_EQ(IntegerText(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace scenario
