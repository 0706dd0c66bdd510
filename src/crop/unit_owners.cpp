#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

// A unit of a dropped player goes: with its whole unit block where it stands in one, else alone.
void DropUnit(RunState& state, CurrentLine& line) {
    if (state.UnitOpen) {
        state.UnitDropped = true;
    } else {
        line.Clear();
    }
}

void WriteUnitLine(std::string_view unitType, std::int32_t owner, CurrentLine& line) {
    line.Replace(std::string(keys::kWrittenUnitType) + std::string(unitType) +
                 std::string(keys::kWrittenUnitOwner) + scenario::IntegerText(owner));
}

}  // namespace

void OpenUnitBlock(RunState& state, const CurrentLine& line) {
    if (line.Contains(keys::kBeginUnit)) {
        state.UnitOpen = true;
        state.UnitBuffer.clear();
        state.UnitDropped = false;
    }
}

// Owners at or above the number of player blocks are the barbarians' and keep their number, as
// do owners below 0; a unit of a dropped player is dropped; every other owner moves down past
// the dropped players before it. A unit line without a comma names no owner and stays as read.
void RenumberUnitOwner(RunState& state, const DroppedTeams& dropped, CurrentLine& line) {
    if (!line.Contains(keys::kUnitOwner)) {
        return;
    }
    const std::string text = scenario::RemoveAll(
        scenario::RemoveAll(line.Normalised(), keys::kUnitType), keys::kUnitOwner);
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return;
    }
    const std::string_view unitType = std::string_view(text).substr(0, comma);
    const std::int32_t owner = scenario::ParseInteger(text.substr(comma + 1));
    if (owner < 0 || owner >= state.PlayerBlocks) {
        WriteUnitLine(unitType, owner, line);
    } else if (dropped.Contains(owner)) {
        DropUnit(state, line);
    } else {
        WriteUnitLine(unitType, WrappingMinus(owner, dropped.CountFromZeroTo(owner)), line);
    }
}

void CollectUnitBlock(RunState& state, CurrentLine& line) {
    if (state.UnitOpen && line.Contains(keys::kEndUnit)) {
        state.UnitOpen = false;
        CloseBlock(state.UnitBuffer, state.UnitDropped, line);
        state.UnitDropped = false;
    }
    if (state.UnitOpen) {
        AppendLine(state.UnitBuffer, line.Take());
    }
}

}  // namespace crop
