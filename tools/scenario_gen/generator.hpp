#pragma once
// The scenario generator: writes a scenario in the game's text format, team by team, player by
// player and plot by plot. It streams: besides the map's few units it holds no more than one
// buffer of the text, so maps of a million plots take no more memory than small ones.

#include <cstdint>
#include <ostream>
#include <string>

namespace scenario_gen {

enum class LineEnd { Lf, CrLf };

struct GeneratorOptions {
    std::int32_t width = 40;
    std::int32_t height = 24;
    // Players with a civilisation, a start and units; player i belongs to team i.
    std::int32_t players = 4;
    // Team and player blocks in all; the blocks past the players stay empty, as the game writes
    // them. Fewer slots than players count as one slot per player.
    std::int32_t slots = 18;
    // Settlers per player: the first stands on the start plot, the others beside it.
    std::int32_t settlers = 1;
    // Further units per player (warriors, scouts, workers) on and around the start plot.
    std::int32_t otherUnits = 2;
    std::uint32_t seed = 1;
    LineEnd lineEnd = LineEnd::Lf;
    // Bytes as they go into the Description line.
    std::string description;
};

// Team and player blocks that a scenario of these options holds.
std::int32_t SlotCount(const GeneratorOptions& options);

// Throws std::invalid_argument naming the first option that gives no valid map.
void CheckOptions(const GeneratorOptions& options);

// Throws std::invalid_argument (see CheckOptions) and std::runtime_error when out fails.
void WriteScenario(const GeneratorOptions& options, std::ostream& out);

// Creates or empties the file at path and writes the scenario into it.
// Throws std::invalid_argument (see CheckOptions) and std::runtime_error naming path.
void WriteScenarioFile(const GeneratorOptions& options, const std::string& path);

}  // namespace scenario_gen
