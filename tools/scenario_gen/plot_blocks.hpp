#pragma once
// The plot blocks of a scenario: one per plot, column by column from the left edge, each column
// from the bottom row up, as the game writes them.

#include "generator.hpp"
#include "line_sink.hpp"
#include "map_layout.hpp"

namespace scenario_gen {

void WritePlotBlocks(LineSink& sink, const GeneratorOptions& options, const MapLayout& layout);

}  // namespace scenario_gen
