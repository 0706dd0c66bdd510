#pragma once
// The parts of a scenario ahead of its plots: the game block, the team blocks, the player
// blocks and the map block.

#include "generator.hpp"
#include "line_sink.hpp"
#include "map_layout.hpp"

namespace scenario_gen {

void WriteGameBlock(LineSink& sink, const GeneratorOptions& options);
void WriteTeamBlocks(LineSink& sink, const GeneratorOptions& options);
void WritePlayerBlocks(LineSink& sink, const GeneratorOptions& options, const MapLayout& layout);
void WriteMapBlock(LineSink& sink, const GeneratorOptions& options);

}  // namespace scenario_gen
