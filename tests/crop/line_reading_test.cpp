// The keys that a line holds as the game reads them, beside those it only mentions, and lines
// rewritten entry by entry.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "crop/line_keys.hpp"
#include "crop/line_values.hpp"
#include "scenario/text.hpp"

namespace {

using crop::LineKey;
using crop::LineKeys;

TEST(LineKeys, HoldsAKeyOnlyWhereAnEntryHasItAndMentionsItAnywhere) {
    const struct {
        std::string_view line;
        LineKey key;
        bool holds;
        bool mentions;
    } cases[] = {
        {"\tx=3,y=7", LineKey::PlotY, true, true},
        {"\tFeatureType=FEATURE_FOREST, FeatureVariety=0", LineKey::PlotY, false, true},
        {"\tContactWithTeam=3", LineKey::Contact, true, true},
        {"\tContactWithTeam=3", LineKey::Team, false, true},
        {"\tVassalOfTeam=1, Team=2", LineKey::Team, true, true},
        {"\tTeam = 2", LineKey::Team, false, false},
        {"\tPlayer01Culture=5", LineKey::Culture, false, true},
        {"\tPlayer01Culture=5,Player1Culture=4", LineKey::Culture, true, true},
        {"\tgrid  width=2", LineKey::GridWidth, true, true},
        {"\tgridwidth=2", LineKey::GridWidth, true, true},
        {"\twrap X=1", LineKey::GridWidth, false, false},
        {"\tnum plots written = 4", LineKey::NumPlots, false, false},
        {"\tScriptData=BeginPlayer", LineKey::BeginPlayer, true, true},
        {"\tcaption=see plotX=3", LineKey::SignX, false, true},
    };
    for (const auto& [line, key, holds, mentions] : cases) {
        const LineKeys keys = LineKeys::Of(line);
        EXPECT_EQ(keys.Holds(key), holds) << line;
        EXPECT_EQ(!keys.MentionedAmong({key}).Empty(), mentions) << line;
    }
}

// Numbers from 0 to 2 go down by one, and 0 goes; others stay.
std::optional<std::int32_t> DropZero(std::int32_t number) {
    if (number == 0) {
        return std::nullopt;
    }
    return number > 0 && number <= 2 ? number - 1 : number;
}

TEST(RenumberedEntries, ChangeOrRemoveOnlyTheEntriesOfTheirKey) {
    const struct {
        std::string_view line;
        std::string_view key;
        std::string_view companion;
        std::string_view rewritten;
    } cases[] = {
        {"\tAtWar=2", "AtWar", "", "\tAtWar=1"},
        {"\tAtWar= 2 , Foo=0", "AtWar", "", "\tAtWar= 1 , Foo=0"},
        {"\tAtWar=0", "AtWar", "", ""},
        {"\tAtWar=0,", "AtWar", "", ""},
        {"\tAtWar=7, Foo=0", "AtWar", "", "\tAtWar=7, Foo=0"},
        {"\tFoo=1, AtWar=0, Bar=2", "AtWar", "", "\tFoo=1, Bar=2"},
        // A line whose first entries go keeps its indentation.
        {"\t\tAtWar=0,AtWar=2, Foo=1", "AtWar", "", "\t\tFoo=1"},
        {"\t\tAtWar=0, Foo=1", "AtWar", "", "\t\tFoo=1"},
        {"\tAttitudePlayer=0, AttitudeExtra=2", "AttitudePlayer", "AttitudeExtra", ""},
        {"\tAttitudePlayer=1, AttitudeExtra=2", "AttitudePlayer", "AttitudeExtra",
         "\tAttitudePlayer=0, AttitudeExtra=2"},
        // The game reads the first entry of a key: once it goes, none of the later ones may
        // take its place; a later one that goes leaves the first.
        {"AtWar=0,AtWar=2", "AtWar", "", ""},
        {"AtWar=2,AtWar=0", "AtWar", "", "AtWar=1"},
        {"Foo=AtWar=2", "AtWar", "", "Foo=AtWar=2"},
        {"AtWar =2", "AtWar", "", "AtWar =2"},
    };
    for (const auto& [line, key, companion, rewritten] : cases) {
        EXPECT_EQ(crop::RenumberedEntries(line, key, DropZero, companion), rewritten) << line;
    }
    EXPECT_THROW(crop::RenumberedEntries("\tAtWar=two", "AtWar", DropZero),
                 scenario::EConvertError);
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
