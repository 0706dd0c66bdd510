#include "crop/block_structure.hpp"

#include <string>

#include "crop/crop_run.hpp"
#include "crop/run_state.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

void BlockStructureCheck::Take(CurrentLine& line) {
    ++lineNumber_;
    if (line.Contains(keys::kBeginPlot)) {
        // Player and plot blocks share one buffer: a plot inside a player block loses lines.
        if (player_.startLine) {
            Fail(player_);
        }
        Open(plot_);
    }
    if (line.Contains(keys::kEndPlot)) {
        if (unit_.startLine && plot_.startLine) {
            Fail(unit_);
        }
        Close(plot_);
    }
    // Player markers inside a plot block belong to the plot.
    if (!plot_.startLine && line.Contains(keys::kBeginPlayer)) {
        Open(player_);
    }
    if (!plot_.startLine && line.Contains(keys::kEndPlayer)) {
        Close(player_);
    }
    if (line.Contains(keys::kBeginTeam)) {
        Open(team_);
    }
    if (line.Contains(keys::kEndTeam)) {
        Close(team_);
    }
    if (line.Contains(keys::kBeginUnit)) {
        Open(unit_);
    }
    if (line.Contains(keys::kEndUnit)) {
        Close(unit_);
    }
}

void BlockStructureCheck::Finish() const {
    for (const OpenBlock* block : {&team_, &player_, &plot_, &unit_}) {
        if (block->startLine) {
            Fail(*block);
        }
    }
}

void BlockStructureCheck::Open(OpenBlock& block) {
    if (block.startLine) {
        Fail(block);
    }
    block.startLine = lineNumber_;
}

void BlockStructureCheck::Close(OpenBlock& block) {
    block.startLine.reset();
}

void BlockStructureCheck::Fail(const OpenBlock& block) {
    throw CropError("Unterminated " + std::string(block.marker) + " block at line " +
                    std::to_string(*block.startLine));
}

}  // namespace crop
