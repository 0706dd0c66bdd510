#include "crop/passes.hpp"

namespace crop {

void PlotAndPlayerPass::Take(CurrentLine& line, scenario::LineWriter& out) {
    CropPlotBlock(crop_, state_, line);
    CropPlayerBlock(crop_, state_, lists_, line);
    RewriteMapHeader(crop_, line);
    WritePlaceholderPlayers(state_, line, out);
}

void TeamPass::Take(CurrentLine& line, scenario::LineWriter& out) {
    RenumberTeamBlock(state_, dropped_, line);
    WritePlaceholderTeams(state_, line, out);
    OpenUnitBlock(state_, line);
    RenumberUnitOwner(state_, dropped_, line);
    RemoveTeamReveal(line);
    CollectUnitBlock(state_, line);
}

}  // namespace crop
