#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

// A team whose ID stands in the dropped-team list is dropped; once a team has been matched,
// every later team ID moves down by the number of team blocks dropped before it.
void RenumberTeamId(RunState& state, const DroppedTeams& dropped, CurrentLine& line) {
    const std::int32_t id =
        scenario::ParseInteger(scenario::RemoveAll(line.Normalised(), keys::kTeamId));
    for (const std::int32_t entry : dropped.Entries()) {
        if (entry == id) {
            ++state.MatchedTeams;
            state.BlockDropped = true;
        } else if (state.MatchedTeams > 0) {
            line.Replace(std::string(keys::kWrittenTeamId) +
                         scenario::IntegerText(WrappingMinus(id, state.DroppedCount)));
        }
    }
}

// A contact with a dropped team goes; every other contact moves down by the number of distinct
// dropped teams below it.
void RenumberContact(const DroppedTeams& dropped, CurrentLine& line) {
    const std::int32_t contact =
        scenario::ParseInteger(scenario::RemoveAll(line.Normalised(), keys::kContact));
    if (dropped.Contains(contact)) {
        line.Clear();
        return;
    }
    line.Replace(std::string(keys::kWrittenContact) +
                 scenario::IntegerText(WrappingMinus(contact, dropped.DistinctBelow(contact))));
}

void EndTeamBlock(RunState& state, CurrentLine& line) {
    state.BlockOpen = false;
    CloseBlock(state.BlockBuffer, state.BlockDropped, line);
    if (state.BlockDropped) {
        ++state.DroppedCount;
    }
    state.BlockDropped = false;
}

}  // namespace

void RenumberTeamBlock(RunState& state, const DroppedTeams& dropped, CurrentLine& line) {
    if (line.Contains(keys::kBeginTeam)) {
        state.BlockOpen = true;
        state.BlockBuffer.clear();
        state.BlockDropped = false;
    }
    if (state.BlockOpen && line.Contains(keys::kEndTeam)) {
        EndTeamBlock(state, line);
    }
    if (state.BlockOpen) {
        if (line.Contains(keys::kTeamId)) {
            RenumberTeamId(state, dropped, line);
        }
        if (line.Contains(keys::kContact)) {
            RenumberContact(dropped, line);
        }
        AppendLine(state.BlockBuffer, line.Take());
    }
}

void WritePlaceholderTeams(RunState& state, const CurrentLine& line, scenario::LineWriter& out) {
    if (state.TeamsInserted || !line.Contains(keys::kBeginPlayer)) {
        return;
    }
    state.TeamsInserted = true;
    for (std::int32_t i = 0; i < state.DroppedCount; ++i) {
        out.WriteLine(keys::kPlaceholderTeam);
    }
}

void RemoveTeamReveal(CurrentLine& line) {
    if (line.Contains(keys::kTeamReveal)) {
        line.Clear();
    }
}

}  // namespace crop
