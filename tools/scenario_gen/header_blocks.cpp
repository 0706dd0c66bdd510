/*
 * Writes the blocks ahead of the plots as fixed lines, with a few values filled in from the
 * options, the layout and the seed. Choices that depend on the seed are computed afresh from it
 * instead of being stored, so the game block and the player blocks arrive at the same era. Team
 * and player blocks run over the same slots: those below the player count get a civilisation, the
 * rest are written as empty. The functions keep no state, so the order of the blocks is up to the
 * caller.
 */
#include "header_blocks.hpp"

#include <array>
#include <string_view>

#include "civilizations.hpp"

namespace scenario_gen {

namespace {

struct GameSpeed {
    std::string_view name;
    std::int32_t maxTurns;
};

constexpr std::array<GameSpeed, 4> kSpeeds{{{"GAMESPEED_NORMAL", 500},
                                            {"GAMESPEED_QUICK", 330},
                                            {"GAMESPEED_EPIC", 750},
                                            {"GAMESPEED_MARATHON", 1500}}};
constexpr std::array<std::string_view, 3> kEras{"ERA_ANCIENT", "ERA_CLASSICAL", "ERA_MEDIEVAL"};
constexpr std::array<std::string_view, 5> kOptions{
    "GAMEOPTION_LEAD_ANY_CIV", "GAMEOPTION_NO_VASSAL_STATES", "GAMEOPTION_NO_EVENTS",
    "GAMEOPTION_NO_TECH_TRADING", "GAMEOPTION_NO_GOODY_HUTS"};
// Time, conquest and domination are always on; the others depend on the seed.
constexpr std::array<std::string_view, 7> kVictories{
    "VICTORY_TIME",      "VICTORY_CONQUEST",   "VICTORY_DOMINATION", "VICTORY_CULTURAL",
    "VICTORY_RELIGIOUS", "VICTORY_SPACE_RACE", "VICTORY_DIPLOMATIC"};
// Counts from the front of kVictories, so the victories that are always on must stay first there.
constexpr std::size_t kAlwaysOnVictories = 3;
// Each entry holds the rest of a whole line, the civic's category and the civic itself.
constexpr std::array<std::string_view, 5> kCivics{
    "CIVICOPTION_GOVERNMENT, Civic=CIVIC_DESPOTISM", "CIVICOPTION_LEGAL, Civic=CIVIC_BARBARISM",
    "CIVICOPTION_LABOR, Civic=CIVIC_TRIBALISM", "CIVICOPTION_ECONOMY, Civic=CIVIC_DECENTRALIZATION",
    "CIVICOPTION_RELIGION, Civic=CIVIC_PAGANISM"};

template <typename Table>
const auto& PickBySeed(const Table& table, std::uint32_t seed) {
    // The remainder keeps any number inside the table, which must not be empty: 158 with the four
    // speeds gives 158 % 4 = 2, GAMESPEED_EPIC.
    return table[seed % table.size()];
}

// The game settings take their choices from the bits of this number, spread over the seed.
std::uint32_t SettingsBits(std::uint32_t seed) {
    // Unsigned multiplication wraps at 32 bits, and as the factor is odd, different seeds give
    // different numbers. Seed 1 gives 0x9E3779B1.
    return seed * 0x9E3779B1u;
}

std::string_view EraOf(std::uint32_t seed) {
    // For seed 1 the shift leaves 0x9E3 = 2531, and 2531 % 3 = 2 picks ERA_MEDIEVAL.
    return PickBySeed(kEras, SettingsBits(seed) >> 20);
}

// The bit must be below 32, as a longer shift is undefined; the callers go no higher than 14.
bool SeedBit(std::uint32_t seed, std::size_t bit) {
    return ((SettingsBits(seed) >> bit) & 1u) != 0;
}

// Goes by the number of plots, not by the shape, and each bound belongs to the smaller size: 960
// plots are a duel map, 961 a small one. The bounds are 960, 2772 and 4368.
std::string_view WorldSizeOf(std::int64_t plots) {
    if (plots <= 40 * 24) {
        return "WORLDSIZE_DUEL";
    }
    if (plots <= 66 * 42) {
        return "WORLDSIZE_SMALL";
    }
    if (plots <= 84 * 52) {
        return "WORLDSIZE_STANDARD";
    }
    return "WORLDSIZE_HUGE";
}

void WriteGameOptions(LineSink& sink, std::uint32_t seed) {
    for (std::size_t n = 0; n < kOptions.size(); ++n) {
        // The first option is written for every seed, the others by bits 1 to 4. Seed 1 has only
        // bit 4 of these set, which adds GAMEOPTION_NO_GOODY_HUTS.
        if (n == 0 || SeedBit(seed, n)) {
            sink.Line("\tOption=", kOptions[n]);
        }
    }
}

void WriteVictories(LineSink& sink, std::uint32_t seed) {
    for (std::size_t n = 0; n < kVictories.size(); ++n) {
        // The offset of 8 makes the optional victories use bits 11 to 14, apart from those of the
        // game options. Seed 1 has all four set and so gets all seven victories.
        if (n < kAlwaysOnVictories || SeedBit(seed, n + 8)) {
            sink.Line("\tVictory=", kVictories[n]);
        }
    }
}

void WriteGameSettings(LineSink& sink, const GeneratorOptions& options) {
    // The whole entry is kept so that the speed's name and its number of turns come from the same
    // row.
    const GameSpeed& speed = PickBySeed(kSpeeds, SettingsBits(options.seed) >> 24);
    sink.Line("\tEra=", EraOf(options.seed));
    sink.Line("\tSpeed=", speed.name);
    sink.Line("\tCalendar=CALENDAR_DEFAULT");
    WriteGameOptions(sink, options.seed);
    WriteVictories(sink, options.seed);
    sink.Line("\tGameTurn=0");
    sink.Line("\tMaxTurns=", speed.maxTurns);
    sink.Line("\tMaxCityElimination=0");
    sink.Line("\tNumAdvancedStartPoints=600");
    sink.Line("\tTargetScore=0");
    sink.Line("\tStartYear=-4000");
    sink.Line("\tDescription=", options.description);
    sink.Line("\tModPath=");
}

// Every team knows itself; a playing team also knows the next playing team.
void WriteContacts(LineSink& sink, std::int32_t team, std::int32_t players) {
    sink.Line("\tContactWithTeam=", team);
    // The playing teams form a ring: of four, team 3 knows team 0, as (3 + 1) % 4 = 0. A lone
    // player is left out because the remainder would name its own team again.
    if (team < players && players > 1) {
        sink.Line("\tContactWithTeam=", (team + 1) % players);
    }
}

void WriteTeamBlock(LineSink& sink, std::int32_t team, std::int32_t players) {
    sink.Line("BeginTeam");
    sink.Line("\tTeamID=", team);
    if (team < players) {
        // Player and team share a number, so this is the tech of the civilisation that the player
        // block with the same number shows.
        sink.Line("\tTech=", CivilizationOf(team).tech);
    }
    WriteContacts(sink, team, players);
    sink.Line("\tRevealMap=0");
    sink.Line("EndTeam");
}

void WriteCivilizationLines(LineSink& sink, const Civilization& civ) {
    sink.Line("\tLeaderType=LEADER_", civ.leader);
    sink.Line("\tLeaderName=TXT_KEY_LEADER_", civ.leader);
    sink.Line("\tCivDesc=TXT_KEY_CIV_", civ.name, "_DESC");
    sink.Line("\tCivShortDesc=TXT_KEY_CIV_", civ.name, "_SHORT_DESC");
    sink.Line("\tCivAdjective=TXT_KEY_CIV_", civ.name, "_ADJECTIVE");
    sink.Line("\tWhiteFlag=0");
    sink.Line("\tCivType=CIVILIZATION_", civ.name);
    sink.Line("\tColor=", civ.color);
    sink.Line("\tArtStyle=", civ.artStyle);
    sink.Line("\tPlayableCiv=1");
    sink.Line("\tMinorNationStatus=0");
}

void WritePlayingPlayer(LineSink& sink, std::int32_t player, Plot start, std::string_view era) {
    sink.Line("BeginPlayer");
    sink.Line("\tTeam=", player);
    WriteCivilizationLines(sink, CivilizationOf(player));
    sink.Line("\tStartingGold=0");
    sink.Line("\tStartingX=", start.x, ", StartingY=", start.y);
    sink.Line("\tStateReligion=");
    sink.Line("\tStartingEra=", era);
    sink.Line("\tRandomStartLocation=false");
    for (std::string_view civic : kCivics) {
        sink.Line("\tCivicOption=", civic);
    }
    sink.Line("\tHandicap=HANDICAP_NOBLE");
    sink.Line("EndPlayer");
}

// A slot without a player: the game writes its team and nothing of a civilisation.
void WriteEmptyPlayer(LineSink& sink, std::int32_t team) {
    sink.Line("BeginPlayer");
    sink.Line("\tTeam=", team);
    sink.Line("\tLeaderType=NONE");
    sink.Line("\tCivType=NONE");
    sink.Line("\tColor=NONE");
    sink.Line("\tArtStyle=NONE");
    sink.Line("\tHandicap=HANDICAP_NOBLE");
    sink.Line("EndPlayer");
}

}  // namespace

void WriteGameBlock(LineSink& sink, const GeneratorOptions& options) {
    sink.Line("Version=11");
    sink.Line("BeginGame");
    WriteGameSettings(sink, options);
    sink.Line("EndGame");
}

void WriteTeamBlocks(LineSink& sink, const GeneratorOptions& options) {
    const std::int32_t slots = SlotCount(options);
    for (std::int32_t team = 0; team < slots; ++team) {
        WriteTeamBlock(sink, team, options.players);
    }
}

void WritePlayerBlocks(LineSink& sink, const GeneratorOptions& options, const MapLayout& layout) {
    // Taken from the same function as the Era line of the game block, so the two agree.
    const std::string_view era = EraOf(options.seed);
    const std::int32_t slots = SlotCount(options);
    for (std::int32_t player = 0; player < slots; ++player) {
        // The layout has a start only for each player, not for each slot, so this test also keeps
        // the index within Starts. The layout must come from the same options.
        if (player < options.players) {
            WritePlayingPlayer(sink, player, layout.Starts()[static_cast<std::size_t>(player)],
                               era);
        } else {
            WriteEmptyPlayer(sink, player);
        }
    }
}

void WriteMapBlock(LineSink& sink, const GeneratorOptions& options) {
    const std::int64_t plots = std::int64_t{options.width} * options.height;
    sink.Line("BeginMap");
    sink.Line("\tgrid width=", options.width);
    sink.Line("\tgrid height=", options.height);
    sink.Line("\ttop latitude=90");
    sink.Line("\tbottom latitude=-90");
    sink.Line("\twrap X=1");
    sink.Line("\twrap Y=0");
    sink.Line("\tworld size=", WorldSizeOf(plots));
    sink.Line("\tclimate=CLIMATE_TEMPERATE");
    sink.Line("\tsealevel=SEALEVEL_MEDIUM");
    // The cast loses nothing as long as CheckOptions has passed the options, since it limits the
    // plot count to 32 bits.
    sink.Line("\tnum plots written=", static_cast<std::int32_t>(plots));
    sink.Line("\tnum signs written=0");
    sink.Line("\tRandomize Resources=false");
    sink.Line("EndMap");
    // Empty text still gets its line end, which makes a blank line ahead of the plot heading.
    sink.Line("");
    sink.Line("### Plot Info ###");
}

}  // namespace scenario_gen
