#include "scenario/key_scanner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace scenario {
namespace {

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

// A name of one byte may end at any "=" behind that byte: the look at the two bytes before an "="
// passes over none of its lines.
TEST(KeyScannerTest, FindsTheLinesOfANameOfOneByte) {
    static const std::vector<std::string_view> kPatterns{"x=", "Owner="};
    const KeyScanner scanner(kPatterns);
    std::vector<std::string> found;
    std::size_t from = 0;
    while (const auto line = scanner.NextLine("\tx=1\nax=2\nx =3\ny=4\n=5\nOwn\ter=6\n", from)) {
        found.emplace_back(*line);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"\tx=1", "ax=2", "x =3", "Own\ter=6"}));
}

// The starts of the lines that a scan for the pair "ay" finds.
std::vector<std::size_t> PairLines(std::string_view stored) {
    static const PairScanner scanner("ay");
    std::vector<std::size_t> lines;
    scanner.FindLines(stored, lines);
    return lines;
}

TEST(PairScannerTest, FindsEveryLineThatHoldsThePairOnceAlsoWithCrsBetween) {
    using Starts = std::vector<std::size_t>;
    EXPECT_EQ(PairLines("BeginPlayer\nBeginPlot\nPla\ryer\nPla\r\ryer ay\r\nay\n"),
              (Starts{0, 22, 30, 43}));
    // neither the byte before stored nor an LF is the pair's first byte
    EXPECT_EQ(PairLines("y\na\ny\r\ny"), Starts{});
    EXPECT_EQ(PairLines(""), Starts{});
    // the pair on either side of the bytes tested at once, and across them
    for (std::size_t at = 1; at < 200; ++at) {
        std::string stored(at - 1, '.');
        stored += "ay";
        stored += std::string(at % 70, '.') + "\n...ay";
        SCOPED_TRACE(at);
        EXPECT_EQ(PairLines(stored), (Starts{0, stored.rfind('\n') + 1}));
    }
}

}  // namespace
}  // namespace scenario
