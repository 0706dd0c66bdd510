#pragma once
// What a crop drops and how it renumbers, decided once the first pass has read the whole
// scenario, and read by the second and third passes. Players and teams are two numberings: a
// player is its player block, numbered by position from 0; owners, culture keys, sign players
// and attitudes name players; a team is what a player's team line and a team ID hold, and
// relations name teams. Numbers below 0 and at or above their block count (the barbarians) stay.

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
    // A player with a start is dropped when its start, or its own last settler where it has one
    // and the crop does not keep the starts as written, lies in the cut strip; a team when one of
    // its players is dropped, none is kept, and a team block states its number.
    // Throws scenario::EConvertError for a settler entry that is no integer text, and CropError
    // where players are dropped but no map header follows the player blocks to write their
    // placeholders before.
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
    std::int64_t KeptSigns() const { return keptSigns_; }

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
};

}  // namespace crop
