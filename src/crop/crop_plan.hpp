#pragma once
// What a crop drops and how it renumbers, decided once the first pass has read the whole
// scenario, and read by the second and third passes. The census does not depend on the cut: one
// census plans any cut at once. Players and teams are two numberings: a
// player is its player block, numbered by position from 0; owners, culture keys, sign players
// and attitudes name players; a team is a team block, numbered by position from 0, which player
// team lines and relations name. Numbers below 0 and at or above their block count (the
// barbarians) stay. The counts of the map header follow the blocks that the game reads.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "crop/census.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_settings.hpp"
#include "crop/work_lists.hpp"

namespace crop {

class CropPlan {
  public:
    // A player with a start on the map is dropped when its start, or its own last settler where
    // it has one and the crop does not keep the starts as written, lies in the cut strip; a team
    // block when one of the players on its team is dropped and none is kept.
    // Throws scenario::EConvertError for a settler entry that is no integer text, and CropError
    // where players are dropped but no map header follows the player blocks to write their
    // placeholders before, or where a sign that the game does not read would be read after the
    // crop.
    CropPlan(const CropSettings& crop, const Census& census, const WorkLists& settlers);

    const CropSettings& Settings() const { return crop_; }
    std::int32_t PlayerBlocks() const { return static_cast<std::int32_t>(dropped_.size()); }

    bool PlayerDropped(std::int32_t player) const;
    // A kept player's number less the dropped players below it.
    std::int32_t NewPlayer(std::int32_t player) const;
    bool TeamDropped(std::int32_t team) const;
    // A kept team's number less the dropped teams below it.
    std::int32_t NewTeam(std::int32_t team) const;
    // The new number of a kept player or team; nothing for a dropped one.
    std::optional<std::int32_t> KeptPlayer(std::int32_t player) const;
    std::optional<std::int32_t> KeptTeam(std::int32_t team) const;
    // Where a player with a start starts: its own last settler where it has one and the crop does
    // not keep the starts as written, else its start.
    std::optional<std::pair<std::int32_t, std::int32_t>> DecidingStart(std::int32_t player) const;

    bool SignDropped(const SignRecord& sign) const;
    // The signs that the crop keeps.
    std::int64_t KeptSigns() const { return keptSigns_; }
    // The counts of the map header after the crop: the kept plot blocks and signs among those
    // that the game reads.
    std::int64_t KeptReadPlots() const { return keptReadPlots_; }
    std::int64_t KeptReadSigns() const { return keptReadSigns_; }

    const std::vector<DroppedPlayer>& DroppedPlayers() const { return droppedPlayers_; }
    // Distinct, ascending.
    const std::vector<std::int32_t>& DroppedTeams() const { return droppedTeams_; }
    // The kept players and teams whose numbers change, ascending.
    std::vector<Renumbered> RenumberedPlayers() const;
    std::vector<Renumbered> RenumberedTeams() const;
    // The kept players whose start is taken from a last settler that stands elsewhere.
    const std::vector<MovedStart>& MovedStarts() const { return movedStarts_; }
    // Every player with its number after the crop and its start in the cropped map's coordinates;
    // what it has and keeps on the plots is for the passes to count.
    std::vector<PlayerOutcome> PlayerOutcomes() const;

  private:
    bool IsPlayer(std::int32_t player) const;
    void FindStarts(const Census& census, const WorkLists& settlers);
    void DecidePlayers(const Census& census);
    void DecideTeams(const Census& census);
    // The index among the read plots of the last one that the crop keeps; -1 where it keeps none.
    std::int64_t CountPlots(const Census& census);
    void CountSigns(const Census& census, std::int64_t lastKeptReadPlot);

    CropSettings crop_;
    std::int32_t teamBlocks_ = 0;
    std::vector<std::optional<std::pair<std::int32_t, std::int32_t>>> starts_;
    // Whether a player's deciding start is its last settler.
    std::vector<bool> bySettler_;
    std::vector<bool> dropped_;
    std::vector<std::int32_t> droppedBelow_;
    std::vector<DroppedPlayer> droppedPlayers_;
    std::vector<std::int32_t> droppedTeams_;
    std::vector<MovedStart> movedStarts_;
    std::int64_t keptSigns_ = 0;
    std::int64_t keptReadPlots_ = 0;
    std::int64_t keptReadSigns_ = 0;
};

}  // namespace crop
