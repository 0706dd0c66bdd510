#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace {

// Every key that a step of pass 2 acts on outside player blocks and signs.
constexpr LineKeys kPlotAndPlayerKeys = {
    LineKey::BeginPlot, LineKey::EndPlot,     LineKey::PlotX,     LineKey::UnitType,
    LineKey::BeginUnit, LineKey::EndUnit,     LineKey::BeginCity, LineKey::EndCity,
    LineKey::CityOwner, LineKey::BeginPlayer, LineKey::BeginSign, LineKey::BeginMap,
    LineKey::GridWidth, LineKey::GridHeight,  LineKey::NumPlots,  LineKey::NumSigns,
    LineKey::WrapX,
};

// Every key that a step of pass 3 acts on outside team, unit and city blocks.
constexpr LineKeys kTeamAndOwnerKeys = {
    LineKey::BeginTeam, LineKey::BeginPlayer, LineKey::BeginUnit,
    LineKey::BeginCity, LineKey::Culture,     LineKey::TeamReveal,
};

}  // namespace

// Most lines hold no key of the pass: outside a player block or a sign such a line only goes
// into the plot block it stands in, if any. An empty line of the scenario is never written.
void PlotAndPlayerPass::Take(CurrentLine& line, LineSink& out) {
    if (line.Text().empty()) {
        ++report_.emptyLines;
        return;
    }
    const BlockKind before = blocks_.Current();
    FollowMarker(blocks_, line);
    if (!player_.open && !sign_.open && line.Keys().Among(kPlotAndPlayerKeys).Empty()) {
        if (plot_.open) {
            plot_.Append(line);
        }
        return;
    }
    CountOwnedBlocks(line, before);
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

// Outside team, unit and city blocks, a line holding no key of the pass stays as it is.
void TeamAndOwnerPass::Take(CurrentLine& line, LineSink& out) {
    FollowMarker(blocks_, line);
    if (!team_.open && !unit_.open && !city_.open && line.Keys().Among(kTeamAndOwnerKeys).Empty()) {
        return;
    }
    CropTeamBlock(line, out);
    WritePlaceholderTeams(line, out);
    OpenOwnedBlocks(line, out);
    RenumberUnitOwner(line);
    RenumberCityOwner(line);
    RenumberCulture(line);
    RemoveTeamReveal(line);
    CollectOwnedBlocks(line);
}

void TeamAndOwnerPass::Finish(LineSink& out) {
    team_.Flush(out);
    unit_.Flush(out);
    city_.Flush(out);
}

}  // namespace crop
