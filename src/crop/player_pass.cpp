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
        RenumberPlayerTeam(line);
        RewriteStart(line);
        RenumberAttitude(line);
        player_.Append(line);
    }
}

// A team line whose number changes is written anew, and its number is the last new team: the
// placeholder players are numbered after it. A team line whose number stays is kept as read.
void PlotAndPlayerPass::RenumberPlayerTeam(CurrentLine& line) {
    const std::optional<std::int32_t> team = NumberOf(line, LineKey::Team);
    if (!team || plan_.NewTeam(*team) == *team) {
        return;
    }
    lastNewTeam_ = plan_.NewTeam(*team);
    if (OnlyEntry(line.Text(), keys::kTeam)) {
        line.Replace(std::string(keys::kWrittenTeam) + scenario::IntegerText(lastNewTeam_));
        return;
    }
    RenumberKey(line, LineKey::Team, [this](std::int32_t) { return lastNewTeam_; });
}

// A kept player's start, taken from its own last settler where it has one, is written in the
// coordinates of the cropped map; a line that holds the start alone in the written form.
void PlotAndPlayerPass::RewriteStart(CurrentLine& line) {
    if (player_.dropped || !line.Contains(LineKey::StartingX)) {
        return;
    }
    const CropSettings& crop = plan_.Settings();
    const auto start = plan_.DecidingStart(playerNumber_);
    const auto movedX = [&](std::int32_t x) { return MovedColumn(crop, start ? start->first : x); };
    const auto movedY = [&](std::int32_t y) { return MovedRow(crop, start ? start->second : y); };
    if (OnlyPair(line.Text(), keys::kStartingX, keys::kStartingY)) {
        const scenario::LineReading& reading = line.Reading();
        line.Replace(
            PairLine(keys::kWrittenStartingX, movedX(scenario::IntegerValue(reading.entry)),
                     keys::kWrittenStartingY, movedY(scenario::IntegerValue(*reading.companion))),
            {LineKey::StartingX});
        return;
    }
    RenumberPair(line, LineKey::StartingX, movedX, movedY);
}

// An attitude towards a dropped player goes with its extra; one towards a kept player names its
// new number.
void PlotAndPlayerPass::RenumberAttitude(CurrentLine& line) const {
    RenumberKey(line, LineKey::AttitudePlayer,
                [this](std::int32_t player) { return plan_.KeptPlayer(player); });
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
