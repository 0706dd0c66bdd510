#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

// A player whose start lies in the cut strip is dropped with its whole block; in a kept one the
// team, the start and the attitudes towards other players follow the new numbering.
void PlotAndPlayerPass::CropPlayerBlock(CurrentLine& line, LineSink& out) {
    if (line.Contains(LineKey::BeginPlayer)) {
        player_.Start(out);
        ++playerNumber_;
        player_.dropped = plan_.PlayerDropped(playerNumber_);
    }
    if (player_.open && line.Contains(LineKey::EndPlayer)) {
        if (player_.Close(line)) {
            ++droppedPlayers_;
        }
    }
    if (player_.open) {
        if (line.Contains(LineKey::Team)) {
            RenumberPlayerTeam(line);
        }
        if (line.Contains(LineKey::StartingX)) {
            RewriteStart(line);
        }
        if (line.Contains(LineKey::AttitudePlayer)) {
            RenumberAttitude(line);
        }
        player_.Append(line);
    }
}

// A team line whose number changes is written anew, and its number is the last new team: the
// placeholder players are numbered after it. A team line whose number stays is kept as read.
void PlotAndPlayerPass::RenumberPlayerTeam(CurrentLine& line) {
    const std::int32_t team =
        scenario::ParseInteger(scenario::RemoveAll(line.Normalised(), keys::kTeam));
    const std::int32_t newTeam = plan_.NewTeam(team);
    if (newTeam != team) {
        lastNewTeam_ = newTeam;
        line.Replace(std::string(keys::kWrittenTeam) + scenario::IntegerText(newTeam));
    }
}

// A kept player's start, taken from its own last settler where it has one, is written in the
// coordinates of the cropped map. A start line without a comma names no start and stays.
void PlotAndPlayerPass::RewriteStart(CurrentLine& line) {
    const std::string text = scenario::RemoveAll(
        scenario::RemoveAll(line.Normalised(), keys::kStartingXValue), keys::kStartingYValue);
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (player_.dropped || !SplitCoordinatePair(text, x, y)) {
        return;
    }
    if (const auto settler = plan_.SettlerStart(playerNumber_)) {
        std::tie(x, y) = *settler;
    }
    ShiftByCut(plan_.Settings(), x, y);
    line.Replace(PairLine(keys::kWrittenStartingX, x, keys::kWrittenStartingY, y));
}

// An attitude towards a dropped player goes; one towards a kept player names its new number.
void PlotAndPlayerPass::RenumberAttitude(CurrentLine& line) {
    const auto player = NumberAfterKey(line.Text(), keys::kAttitudePlayer);
    if (plan_.PlayerDropped(player->value)) {
        line.Clear();
    } else if (plan_.NewPlayer(player->value) != player->value) {
        line.Replace(WithNumber(line.Text(), *player, plan_.NewPlayer(player->value)));
    }
}

// One placeholder player per dropped player block stands right before the map header, so the
// scenario keeps its number of player blocks.
void PlotAndPlayerPass::WritePlaceholderPlayers(const CurrentLine& line, LineSink& out) const {
    if (!line.Contains(LineKey::BeginMap)) {
        return;
    }
    for (std::int32_t i = 1; i <= droppedPlayers_; ++i) {
        out.WriteLine(std::string(keys::kPlaceholderPlayerStart) +
                      scenario::IntegerText(WrappingPlus(lastNewTeam_, i)) +
                      std::string(keys::kPlaceholderPlayerEnd));
    }
}

}  // namespace crop
