// The keys that the crop finds in a line where it stands, and lines rewritten where the game reads
// them: only the key that the game reads changes, and every other byte stays.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "crop/line_keys.hpp"
#include "crop/line_values.hpp"
#include "scenario/text.hpp"

namespace {

using crop::BlockKind;
using crop::LineKey;
using crop::LineKeys;

TEST(LineKeys, HoldTheKeyThatTheGameReadsWhereTheLineStandsAndTheSizeAnywhere) {
    const struct {
        BlockKind block;
        std::string_view line;
        LineKey key;
        bool holds;
    } cases[] = {
        {BlockKind::Plot, "\tx=3,y=7", LineKey::PlotX, true},
        {BlockKind::Player, "\tx=3,y=7", LineKey::PlotX, false},
        {BlockKind::Team, "\tContactWithTeam=3", LineKey::Contact, true},
        {BlockKind::Player, "\tVassalOfTeam=1, Team=2", LineKey::Team, true},
        {BlockKind::Player, "\tTeam = 2", LineKey::Team, false},
        {BlockKind::Player, "\tTeam=0, StartingX=0, StartingY=0", LineKey::StartingX, false},
        {BlockKind::City, "\tPlayer01Culture=5,Player1Culture=4", LineKey::Culture, true},
        {BlockKind::Game, "\tgrid  width=2", LineKey::GridWidth, true},
        {BlockKind::Plot, "\tgridwidth=2", LineKey::GridWidth, true},
        {BlockKind::Map, "\twrap X=1", LineKey::GridWidth, false},
        {BlockKind::Map, "\tnum plots written = 4", LineKey::NumPlots, false},
        {BlockKind::None, "\tnum plots written=4", LineKey::NumPlots, false},
        {BlockKind::Plot, "\tScriptData=BeginPlayer", LineKey::BeginPlayer, false},
        {BlockKind::Plot, "\tBeginUnit", LineKey::BeginUnit, true},
        {BlockKind::Sign, "\tcaption=see plotX=3", LineKey::SignX, false},
    };
    for (const auto& [block, line, key, holds] : cases) {
        EXPECT_EQ(LineKeys::Of(line, block).Holds(key), holds) << line;
    }
    EXPECT_TRUE(LineKeys::Of("EndPlot, PlotType=2", BlockKind::Plot).MarkerBesideOthers());
}

// Numbers from 0 to 2 go down by one, and 0 goes; others stay.
std::optional<std::int32_t> DropZero(std::int32_t number) {
    if (number == 0) {
        return std::nullopt;
    }
    return number > 0 && number <= 2 ? number - 1 : number;
}

std::string Renumbered(BlockKind block, std::string_view text, LineKey key) {
    crop::CurrentLine line;
    line.Reset(text, block);
    crop::RenumberKey(line, key, DropZero);
    return std::string(line.Text());
}

TEST(RenumberKey, ChangesOrRemovesOnlyTheKeyThatTheGameReads) {
    const struct {
        BlockKind block;
        std::string_view line;
        LineKey key;
        std::string_view rewritten;
    } cases[] = {
        {BlockKind::Team, "\tAtWar=2", LineKey::AtWar, "\tAtWar=1"},
        {BlockKind::Team, "\tAtWar= 2 , Foo=0", LineKey::AtWar, "\tAtWar= 1 , Foo=0"},
        {BlockKind::Team, "\tAtWar=\v2\v", LineKey::AtWar, "\tAtWar=\v1\v"},
        {BlockKind::Team, "\tAtWar=0", LineKey::AtWar, ""},
        {BlockKind::Team, "\tAtWar=0,", LineKey::AtWar, ""},
        {BlockKind::Team, "\tAtWar=7, Foo=0", LineKey::AtWar, "\tAtWar=7, Foo=0"},
        {BlockKind::Team, "\tFoo=1, AtWar=0, Bar=2", LineKey::AtWar, "\tFoo=1, Bar=2"},
        // The game reads the first entry of a key: a later one stays as written, unless the
        // first goes, when it would take its place; so would any other key of the block.
        {BlockKind::Team, "AtWar=2,AtWar=0", LineKey::AtWar, "AtWar=1,AtWar=0"},
        {BlockKind::Team, "\t\tAtWar=0,AtWar=2, Foo=1", LineKey::AtWar, "\t\tFoo=1"},
        {BlockKind::Team, "\tAtWar=0, OpenBordersWithTeam=2, Foo=1", LineKey::AtWar, "\tFoo=1"},
        // A second value goes with its key; a key without its partner is read in no place.
        {BlockKind::Player, "\tAttitudePlayer=0, AttitudeExtra=2", LineKey::AttitudePlayer, ""},
        {BlockKind::Player, "\tAttitudePlayer=1, AttitudeExtra=2", LineKey::AttitudePlayer,
         "\tAttitudePlayer=0, AttitudeExtra=2"},
        {BlockKind::Player, "\tStartingX=5, AttitudePlayer=0, AttitudeExtra=1",
         LineKey::AttitudePlayer, "\tStartingX=5"},
        // Keys that the game does not read here stay.
        {BlockKind::Team, "Foo=AtWar=2", LineKey::AtWar, "Foo=AtWar=2"},
        {BlockKind::Team, "AtWar =2", LineKey::AtWar, "AtWar =2"},
        {BlockKind::Team, "\tTech=TECH_MINING, AtWar=0", LineKey::AtWar,
         "\tTech=TECH_MINING, AtWar=0"},
        {BlockKind::Player, "\tAtWar=0", LineKey::AtWar, "\tAtWar=0"},
    };
    for (const auto& [block, line, key, rewritten] : cases) {
        EXPECT_EQ(Renumbered(block, line, key), rewritten) << line;
    }
    EXPECT_THROW(Renumbered(BlockKind::Team, "\tAtWar=two", LineKey::AtWar),
                 scenario::EConvertError);
}

TEST(RenumberPair, ChangesBothNumbersOfThePairInTheirPlaces) {
    crop::CurrentLine line;
    line.Reset("\ty= 4, x=13, Foo, x=9", BlockKind::Plot);
    crop::RenumberPair(
        line, LineKey::PlotX, [](std::int32_t x) { return x - 10; },
        [](std::int32_t y) { return y + 100; });
    EXPECT_EQ(line.Text(), "\ty= 104, x=3, Foo, x=9");
}

TEST(WrittenPair, ReadsTheWrittenFormAsItsEntriesRead) {
    for (const std::string_view line :
         {"\tx=0,y=0", "\tx=-3,y=12", "\tx=007,y=1", "\tx=123456789,y=987654321",
          "\tx=1234567890,y=1", "\tx=1,y=2 ", "\tx=1, y=2", "x=1,y=2", "\tx=+1,y=2", "\tx=1,y=2,3",
          "\tx=,y=1", "\tx=1"}) {
        const auto written = crop::WrittenPair(line, "\tx=", ",y=");
        const auto pair = crop::OnlyPair(line, "x", "y");
        if (written) {
            ASSERT_TRUE(pair) << line;
            EXPECT_EQ(written->first, scenario::ParseInteger(pair->first.value)) << line;
            EXPECT_EQ(written->second, scenario::ParseInteger(pair->second.value)) << line;
        }
    }
    EXPECT_EQ(crop::WrittenPair("\tx=-3,y=12", "\tx=", ",y="), (std::pair{-3, 12}));
}

}  // namespace

// A reading kept for a line is given again, on the bytes of each later copy of the line, as the
// game reads that copy: the same keys, and entries at the same places of the copy. Lines of
// every form come many times in turn, so that kept readings are also replaced.
TEST(LineReadings, GiveAKeptReadingOnTheBytesOfEachCopyAsTheLineReads) {
    const struct {
        BlockKind block;
        std::string_view line;
    } lines[] = {
        {BlockKind::Plot, "\tx=3,y=7"},
        {BlockKind::Plot, "\tx=-3,y=1234567890"},
        {BlockKind::Plot, "\tTerrainType=TERRAIN_GRASS"},
        {BlockKind::Plot, "BeginPlot"},
        {BlockKind::Plot, "\tBeginUnit"},
        {BlockKind::Unit, "\t\tUnitType=UNIT_SETTLER, UnitOwner=3"},
        {BlockKind::City, "\t\tPlayer1Culture=5,Player2Culture=9"},
        {BlockKind::Player, "\tStartingX=4, StartingY=2"},
        {BlockKind::Player, "\tAttitudePlayer=1, AttitudeExtra=-2"},
        {BlockKind::Team, "\tContactWithTeam=3"},
        {BlockKind::Map, "\tgrid width=8"},
        {BlockKind::Sign,
         "\tcaption=a caption longer than the lines that the crop keeps readings of"},
    };
    crop::CurrentLine line;
    for (std::size_t round = 0; round < 3; ++round) {
        for (int filler = 0; filler < 600; ++filler) {
            const std::string other = "\tBonusType=BONUS_" + std::to_string(filler * (round + 1));
            line.Reset(other, BlockKind::Plot);
        }
        for (const auto& [block, text] : lines) {
            // Each round's copy stands at another place of its buffer.
            const std::string buffer = std::string(round + 1, '#') + std::string(text);
            const std::string_view copy = std::string_view(buffer).substr(round + 1);
            line.Reset(copy, block);
            const scenario::LineReading expected = scenario::ReadingOf(copy, block);
            const LineKeys expectedKeys = LineKeys::Of(copy, expected);
            for (std::size_t key = 0; key < scenario::kLineKeyCount; ++key) {
                EXPECT_EQ(line.Keys().Holds(static_cast<LineKey>(key)),
                          expectedKeys.Holds(static_cast<LineKey>(key)))
                    << text;
            }
            const scenario::LineReading& read = line.Reading();
            EXPECT_EQ(read.Key(), expected.Key()) << text;
            EXPECT_EQ(read.entry.key.data(), expected.entry.key.data()) << text;
            EXPECT_EQ(read.entry.value, expected.entry.value) << text;
            ASSERT_EQ(read.companion.has_value(), expected.companion.has_value()) << text;
            if (expected.companion) {
                EXPECT_EQ(read.companion->value.data(), expected.companion->value.data()) << text;
            }
        }
    }
}
