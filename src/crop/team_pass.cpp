#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

// A dropped team goes with its whole block; in a kept one every relation with another team
// follows the new numbering, and relations with dropped teams go. The game takes teams by the
// position of their blocks.
void TeamAndOwnerPass::CropTeamBlock(CurrentLine& line, LineSink& out) {
    if (line.Contains(LineKey::BeginTeam)) {
        team_.Start(out);
        ++teamNumber_;
        team_.dropped = plan_.TeamDropped(teamNumber_);
    }
    if (team_.open && line.Contains(LineKey::EndTeam)) {
        if (team_.Close(line)) {
            ++droppedTeamBlocks_;
        }
    }
    if (team_.open) {
        RenumberTeamId(line);
        RenumberContact(line);
        RenumberRelations(line);
        team_.Append(line);
    }
}

// The game does not read a team's ID; it is kept in step with the team's number all the same,
// and kept as read where that number stays.
void TeamAndOwnerPass::RenumberTeamId(CurrentLine& line) const {
    const std::optional<std::int32_t> id = NumberOf(line, LineKey::TeamId);
    if (!id || plan_.NewTeam(*id) == *id) {
        return;
    }
    if (OnlyEntry(line.Text(), keys::kTeamId)) {
        line.Replace(std::string(keys::kWrittenTeamId) + scenario::IntegerText(plan_.NewTeam(*id)));
        return;
    }
    RenumberKey(line, LineKey::TeamId, [this](std::int32_t team) { return plan_.NewTeam(team); });
}

// A contact with a dropped team goes; every kept contact that stands alone on its line is
// written in the written form.
void TeamAndOwnerPass::RenumberContact(CurrentLine& line) const {
    const std::optional<std::int32_t> contact = NumberOf(line, LineKey::Contact);
    if (!contact) {
        return;
    }
    if (!plan_.TeamDropped(*contact) && OnlyEntry(line.Text(), keys::kContact)) {
        line.Replace(std::string(keys::kWrittenContact) +
                     scenario::IntegerText(plan_.NewTeam(*contact)));
        return;
    }
    RenumberKey(line, LineKey::Contact, [this](std::int32_t team) { return plan_.KeptTeam(team); });
}

// Wars, permanent war or peace, open borders, defensive pacts, vassals and espionage: only the
// team number changes, and a relation with a dropped team goes (espionage with its amount).
void TeamAndOwnerPass::RenumberRelations(CurrentLine& line) const {
    for (const LineKey key : kTeamRelations) {
        RenumberKey(line, key, [this](std::int32_t team) { return plan_.KeptTeam(team); });
    }
}

// One placeholder team per dropped team block stands right before the first player block, so
// the scenario keeps its number of team blocks.
void TeamAndOwnerPass::WritePlaceholderTeams(const CurrentLine& line, LineSink& out) {
    if (teamsInserted_ || !line.Contains(LineKey::BeginPlayer)) {
        return;
    }
    teamsInserted_ = true;
    for (std::int32_t i = 0; i < droppedTeamBlocks_; ++i) {
        out.WriteLine(keys::kPlaceholderTeam);
    }
}

}  // namespace crop
