#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

// The team numbers of the players behind a dropped one move down by the number dropped so far.
void RenumberPlayerTeam(RunState& state, CurrentLine& line) {
    const std::int32_t team =
        scenario::ParseInteger(scenario::RemoveAll(line.Normalised(), keys::kTeam));
    if (state.DroppedCount > 0) {
        state.LastNewTeam = WrappingMinus(team, state.DroppedCount);
        line.Replace(std::string(keys::kWrittenTeam) + scenario::IntegerText(state.LastNewTeam));
    }
    state.CurrentTeam = team;
}

// The player's last settler in file order decides its start.
void ApplyLastSettler(const WorkLists& lists, RunState& state) {
    for (std::size_t i = 0; i < lists.settlerOwners.size(); ++i) {
        if (scenario::ParseInteger(lists.settlerOwners[i]) == state.CurrentTeam) {
            state.CoordX = scenario::ParseInteger(lists.settlerX[i]);
            state.CoordY = scenario::ParseInteger(lists.settlerY[i]);
        }
    }
}

// A player whose start lies in the cut strip is dropped; a kept one gets its start in the
// written form, moved as plots are. A start line without a comma names no start and stays.
void HandleStart(const CropSettings& crop, const WorkLists& lists, RunState& state,
                 CurrentLine& line) {
    const std::string text = scenario::RemoveAll(
        scenario::RemoveAll(line.Normalised(), keys::kStartingXValue), keys::kStartingYValue);
    if (!SplitCoordinatePair(text, state.CoordX, state.CoordY)) {
        return;
    }
    ApplyLastSettler(lists, state);
    if (InCutStrip(crop, state.CoordX, state.CoordY)) {
        state.BlockDropped = true;
        return;
    }
    ShiftByCut(crop, state.CoordX, state.CoordY);
    line.Replace(std::string(keys::kWrittenStartingX) + scenario::IntegerText(state.CoordX) +
                 std::string(keys::kWrittenStartingY) + scenario::IntegerText(state.CoordY));
}

void EndPlayerBlock(RunState& state, WorkLists& lists, CurrentLine& line) {
    state.BlockOpen = false;
    CloseBlock(state.BlockBuffer, state.BlockDropped, line);
    if (state.BlockDropped) {
        ++state.DroppedCount;
        lists.droppedTeams.push_back(scenario::IntegerText(state.CurrentTeam));
    }
    state.BlockDropped = false;
}

}  // namespace

void CropPlayerBlock(const CropSettings& crop, RunState& state, WorkLists& lists,
                     CurrentLine& line) {
    if (line.Contains(keys::kBeginPlayer)) {
        state.BlockOpen = true;
        state.BlockBuffer.clear();
        state.BlockDropped = false;
        ++state.PlayerBlocks;
    }
    if (state.BlockOpen && line.Contains(keys::kEndPlayer)) {
        EndPlayerBlock(state, lists, line);
    }
    if (state.BlockOpen) {
        if (line.Contains(keys::kTeam)) {
            RenumberPlayerTeam(state, line);
        }
        if (line.Contains(keys::kStartingX)) {
            HandleStart(crop, lists, state, line);
        }
        AppendLine(state.BlockBuffer, line.Take());
    }
}

void WritePlaceholderPlayers(const RunState& state, const CurrentLine& line,
                             scenario::LineWriter& out) {
    if (!line.Contains(keys::kBeginMap)) {
        return;
    }
    for (std::int32_t i = 1; i <= state.DroppedCount; ++i) {
        out.WriteLine(std::string(keys::kPlaceholderPlayerStart) +
                      scenario::IntegerText(WrappingPlus(state.LastNewTeam, i)) +
                      std::string(keys::kPlaceholderPlayerEnd));
    }
}

}  // namespace crop
