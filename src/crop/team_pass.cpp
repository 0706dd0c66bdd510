#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

// A dropped team goes with its whole block; in a kept one the ID and every relation with
// another team follow the new numbering, and relations with dropped teams go.
void TeamAndOwnerPass::CropTeamBlock(CurrentLine& line, LineSink& out) {
    if (line.Contains(LineKey::BeginTeam)) {
        team_.Start(out);
    }
    if (team_.open && line.Contains(LineKey::EndTeam)) {
        if (team_.Close(line)) {
            ++droppedTeamBlocks_;
        }
    }
    if (team_.open) {
        if (line.Contains(LineKey::TeamId)) {
            RenumberTeamId(line);
        }
        if (line.Contains(LineKey::Contact)) {
            RenumberContact(line);
        }
        RenumberRelations(line);
        team_.Append(line);
    }
}

// A team ID whose number stays is kept as read.
void TeamAndOwnerPass::RenumberTeamId(CurrentLine& line) {
    const std::int32_t id =
        scenario::ParseInteger(scenario::RemoveAll(line.Normalised(), keys::kTeamId));
    if (plan_.TeamDropped(id)) {
        team_.dropped = true;
    }
    if (plan_.NewTeam(id) != id) {
        line.Replace(std::string(keys::kWrittenTeamId) + scenario::IntegerText(plan_.NewTeam(id)));
    }
}

// Every kept contact is written in the written form.
void TeamAndOwnerPass::RenumberContact(CurrentLine& line) const {
    const std::int32_t contact =
        scenario::ParseInteger(scenario::RemoveAll(line.Normalised(), keys::kContact));
    if (plan_.TeamDropped(contact)) {
        line.Clear();
        return;
    }
    line.Replace(std::string(keys::kWrittenContact) +
                 scenario::IntegerText(plan_.NewTeam(contact)));
}

// Wars, permanent war or peace, open borders, defensive pacts, vassals and espionage: only the
// team number changes, whatever stands after it on the line stays.
void TeamAndOwnerPass::RenumberRelations(CurrentLine& line) const {
    for (const LineKey key : kTeamRelations) {
        if (!line.Contains(key)) {
            continue;
        }
        const auto team = NumberAfterKey(line.Text(), TextOf(key));
        if (plan_.TeamDropped(team->value)) {
            line.Clear();
        } else if (plan_.NewTeam(team->value) != team->value) {
            line.Replace(WithNumber(line.Text(), *team, plan_.NewTeam(team->value)));
        }
        return;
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
