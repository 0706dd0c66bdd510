// A line read as the game reads it: its entries, and the one key of its block that the game
// takes from it, with its partner or second value, or its culture entries; the blocks that lines
// stand in.

#include "scenario/game_reading.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/text.hpp"

namespace scenario {
namespace {

// Each entry of line as "key=value", or the key alone for an entry without "=".
std::vector<std::string> EntryTexts(std::string_view line) {
    std::vector<std::string> texts;
    for (const Entry& entry : Entries(line)) {
        std::string text(entry.key);
        if (entry.hasEquals) {
            text += '=';
            text += entry.value;
        }
        texts.push_back(text);
    }
    return texts;
}

TEST(LineEntries, SplitAtCommasWithTheGamesBlanksAroundEachEntryLeftOut) {
    using Texts = std::vector<std::string>;
    const struct {
        std::string_view line;
        Texts entries;
    } cases[] = {
        {"\tx=3,y=7", {"x=3", "y=7"}},
        {"\t\tUnitType=UNIT_WARRIOR, UnitOwner=2", {"UnitType=UNIT_WARRIOR", "UnitOwner=2"}},
        {" Team = 1 ", {"Team = 1"}},
        {"TeamReveal=0,1,", {"TeamReveal=0", "1", ""}},
        {"a=b=c", {"a=b=c"}},
        {"isNOfRiver", {"isNOfRiver"}},
        {"", {""}},
        {",\t,", {"", "", ""}},
        {"\vStartingX=0,\fStartingY=0\v", {"StartingX=0", "StartingY=0"}},
        {"\x0B\x0C\r\nTeam=1\x0B", {"Team=1"}},
    };
    for (const auto& [line, entries] : cases) {
        EXPECT_EQ(EntryTexts(line), entries) << line;
    }
    const Entry entry = *Entries("Team= \v-3\f").begin();
    EXPECT_EQ(IntegerValue(entry), -3);
}

// What the game reads from line in block: the key's text and its value, and the companion's
// value, or "culture", or nothing.
struct Read {
    std::string key;
    std::string value = {};
    std::string companion = {};
    bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
    *out << read.key << "=" << read.value << " [" << read.companion << "]";
}

std::optional<Read> ReadFrom(std::string_view line, BlockKind block) {
    const LineReading reading = ReadingOf(line, block);
    if (reading.culture) {
        return Read{"culture"};
    }
    if (!reading.row) {
        return std::nullopt;
    }
    return Read{std::string(reading.row->text), std::string(reading.entry.value),
                reading.companion ? std::string(reading.companion->value) : std::string()};
}

TEST(GameReading, TakesTheFirstKeyOfItsBlocksOrderThatTheLineHolds) {
    const struct {
        BlockKind block;
        std::string_view line;
        std::optional<Read> read;
    } cases[] = {
        // One key a line, the first of the order: the team and no start.
        {BlockKind::Player, "\tTeam=0, StartingX=0, StartingY=0", Read{"Team", "0"}},
        {BlockKind::Player, "\tStartingX=0, StartingY=0, Team=0", Read{"Team", "0"}},
        {BlockKind::Player, "\tCivDesc=A, Team=0", Read{"CivDesc", "A"}},
        {BlockKind::Player, "\tStartingY=4, StartingX=3", Read{"StartingX", "3", "4"}},
        // A pair only where both stand on the line; a key without its partner is not held.
        {BlockKind::Player, "\tStartingX=3", std::nullopt},
        {BlockKind::Player, "\tStartingY=3", std::nullopt},
        {BlockKind::Player, "\tStartingX=3, AttitudePlayer=1", Read{"AttitudePlayer", "1"}},
        {BlockKind::Plot, "\tx=1", std::nullopt},
        {BlockKind::Plot, "\ty=1, x=2", Read{"x", "2", "1"}},
        {BlockKind::Unit, "\t\tUnitOwner=0", std::nullopt},
        {BlockKind::Unit, "\t\tUnitType=UNIT_WARRIOR", std::nullopt},
        {BlockKind::Unit, "\t\tUnitType=UNIT_WARRIOR, UnitOwner=2",
         Read{"UnitType", "UNIT_WARRIOR", "2"}},
        // A second value where the line holds it.
        {BlockKind::Team, "\tEspionageTeam=1, EspionageAmount=5", Read{"EspionageTeam", "1", "5"}},
        {BlockKind::Team, "\tEspionageTeam=1", Read{"EspionageTeam", "1"}},
        {BlockKind::Player, "\tAttitudePlayer=0, AttitudeExtra=2",
         Read{"AttitudePlayer", "0", "2"}},
        // The first entry of a key; keys compared exactly, in their form.
        {BlockKind::Team, "\tAtWar=1, AtWar=2", Read{"AtWar", "1"}},
        {BlockKind::Player, "\tTeam = 1", std::nullopt},
        {BlockKind::Player, "\tContactWithTeam=1", std::nullopt},
        {BlockKind::Plot, "\tisNOfRiver", Read{"isNOfRiver"}},
        {BlockKind::Plot, "\tisNOfRiver=1", std::nullopt},
        {BlockKind::Plot, "\tPlotType=2, BeginUnit", Read{"PlotType", "2"}},
        {BlockKind::Plot, "\tFeatureType=FEATURE_ICE, TeamReveal=0,",
         Read{"FeatureType", "FEATURE_ICE"}},
        // The game's blanks around an entry.
        {BlockKind::Player, "\vStartingX=0, StartingY=0", Read{"StartingX", "0", "0"}},
        {BlockKind::Player, "\tTeam=1\f", Read{"Team", "1"}},
        // A key of another block is no key here, and outside blocks nothing is read.
        {BlockKind::Plot, "\t\tUnitType=UNIT_WARRIOR, UnitOwner=2", std::nullopt},
        {BlockKind::Player, "\tnum plots written=4", std::nullopt},
        {BlockKind::None, "\tTeam=1", std::nullopt},
        {BlockKind::Sign, "\tplotY=0, playerType=1", Read{"plotY", "0"}},
        {BlockKind::Map, "\tgrid width=4, num plots written=8", Read{"grid width", "4"}},
        // Culture: every entry of a city line that holds no city key; a plot's for this program.
        {BlockKind::City, "\t\tPlayer0Culture=3, Player1Culture=4", Read{"culture"}},
        {BlockKind::City, "\t\tCityOwner=1, Player0Culture=3", Read{"CityOwner", "1"}},
        {BlockKind::Plot, "\tPlayer0Culture=3", Read{"culture"}},
        {BlockKind::Unit, "\t\tPlayer0Culture=3", std::nullopt},
        {BlockKind::City, "\t\tPlayer01Culture=3", std::nullopt},
        // A team's ID, which the game does not read, on a line that holds no key of the game.
        {BlockKind::Team, "\tTeamID=3", Read{"TeamID", "3"}},
        {BlockKind::Team, "\tTeamID=3, Tech=TECH_MINING", Read{"Tech", "TECH_MINING"}},
    };
    for (const auto& [block, line, read] : cases) {
        EXPECT_EQ(ReadFrom(line, block), read) << line;
    }
}

TEST(GameReading, FindsAMarkerOnlyAsAnEntryOfItsOwn) {
    const struct {
        std::string_view line;
        std::optional<LineKey> marker;
        bool othersBeside;
    } cases[] = {
        {"BeginPlot", LineKey::BeginPlot, false},
        {"\tEndUnit\v", LineKey::EndUnit, false},
        {"EndPlot, ", LineKey::EndPlot, false},
        {"EndPlot, PlotType=2", LineKey::EndPlot, true},
        {"\tScriptData=BeginPlayer", std::nullopt, false},
        {"BeginPlotting", std::nullopt, false},
        {"beginplot", std::nullopt, false},
    };
    for (const auto& [line, marker, others] : cases) {
        const LineReading reading = ReadingOf(line, BlockKind::Plot);
        EXPECT_EQ(reading.markers != 0, marker.has_value()) << line;
        if (marker) {
            EXPECT_EQ(reading.markers, 1u << static_cast<unsigned>(*marker)) << line;
            EXPECT_EQ(reading.othersBesideMarker, others) << line;
        }
    }
}

TEST(GameReading, ReadsALineOfAnyLengthInTimeLinearInItsLength) {
    std::string line = "\t";
    for (int i = 0; i < 200000; ++i) {
        line += "Player0Culture=1,";
    }
    line += "CityOwner=3";
    EXPECT_EQ(ReadFrom(line, BlockKind::City), (Read{"CityOwner", "3"}));
    const std::string caption = "\tcaption=" + std::string(1 << 20, '=');
    EXPECT_EQ(ReadFrom(caption, BlockKind::Sign)->key, "caption");
}

TEST(GameReading, TakesThePlayerOfACultureKeyOnlyInTheGamesForm) {
    const struct {
        std::string_view key;
        std::optional<std::int32_t> player;
    } cases[] = {
        {"Player0Culture", 0},   {"Player17Culture", 17},         {"Player01Culture", {}},
        {"Player+1Culture", {}}, {"Player 1Culture", {}},         {"Player-1Culture", {}},
        {"PlayerCulture", {}},   {"Player1234567890Culture", {}}, {"Player1Culturee", {}},
        {"XPlayer1Culture", {}},
    };
    for (const auto& [key, player] : cases) {
        EXPECT_EQ(CulturePlayer(key), player) << key;
    }
}

TEST(BlockTracker, FollowsTheMarkersWithUnitsAndCitiesOnlyInsidePlots) {
    BlockTracker blocks;
    const auto follow = [&blocks](LineKey marker) {
        blocks.Take(MarkerOf(marker));
        return blocks.Current();
    };
    EXPECT_EQ(follow(LineKey::BeginUnit), BlockKind::None);
    EXPECT_EQ(follow(LineKey::EndUnit), BlockKind::None);
    EXPECT_EQ(follow(LineKey::BeginPlot), BlockKind::Plot);
    EXPECT_EQ(follow(LineKey::BeginUnit), BlockKind::Unit);
    EXPECT_EQ(follow(LineKey::EndPlot), BlockKind::Unit);
    EXPECT_EQ(follow(LineKey::EndUnit), BlockKind::Plot);
    EXPECT_EQ(follow(LineKey::BeginCity), BlockKind::City);
    EXPECT_EQ(follow(LineKey::EndCity), BlockKind::Plot);
    EXPECT_EQ(follow(LineKey::EndPlot), BlockKind::None);
    EXPECT_EQ(follow(LineKey::BeginMap), BlockKind::Map);
    EXPECT_EQ(follow(LineKey::EndMap), BlockKind::None);
}

}  // namespace
}  // namespace scenario
