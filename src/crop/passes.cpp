#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

void PlotAndPlayerPass::Take(CurrentLine& line, LineSink& out) {
    CropPlotBlock(line, out);
    CropPlayerBlock(line, out);
    CropSign(line, out);
    RewriteMapHeader(line);
    WritePlaceholderPlayers(line, out);
}

void PlotAndPlayerPass::Finish(LineSink& out) {
    plot_.Flush(out);
    player_.Flush(out);
    sign_.Flush(out);
}

void TeamAndOwnerPass::Take(CurrentLine& line, LineSink& out) {
    CropTeamBlock(line, out);
    WritePlaceholderTeams(line, out);
    OpenOwnedBlocks(line, out);
    RenumberUnitOwner(line);
    RenumberCityOwner(line);
    RenumberCulture(line);
    if (line.Contains(LineKey::TeamReveal)) {
        line.Clear();
    }
    CollectOwnedBlocks(line);
}

void TeamAndOwnerPass::Finish(LineSink& out) {
    team_.Flush(out);
    unit_.Flush(out);
    city_.Flush(out);
}

}  // namespace crop
