#include "crop/crop_plan.hpp"

#include <algorithm>
#include <set>

#include "scenario/text.hpp"

namespace crop {

bool SignInCutStrip(const CropSettings& crop, const SignRecord& sign) {
    const std::optional<std::int32_t>& alongCut = CutsRows(crop.edge) ? sign.y : sign.x;
    return alongCut && InCutStrip(crop, sign.x.value_or(0), sign.y.value_or(0));
}

CropPlan::CropPlan(const CropSettings& crop, const Census& census, const WorkLists& settlers)
    : crop_(crop), teamBlocks_(census.teamBlocks), settlerStarts_(census.players.size()) {
    for (std::size_t i = 0; i < settlers.settlerOwners.size(); ++i) {
        const std::int32_t owner = scenario::ParseInteger(settlers.settlerOwners[i]);
        if (owner >= 0 && static_cast<std::size_t>(owner) < settlerStarts_.size()) {
            settlerStarts_[static_cast<std::size_t>(owner)] =
                std::pair{scenario::ParseInteger(settlers.settlerX[i]),
                          scenario::ParseInteger(settlers.settlerY[i])};
        }
    }
    DecidePlayers(census);
    DecideTeams(census);
    for (const auto& [player, count] : census.signsOutsideStrip) {
        if (!PlayerDropped(player)) {
            keptSigns_ += count;
        }
    }
}

void CropPlan::DecidePlayers(const Census& census) {
    std::int32_t droppedSoFar = 0;
    for (std::size_t p = 0; p < census.players.size(); ++p) {
        const PlayerRecord& player = census.players[p];
        const auto& settler = settlerStarts_[p];
        const bool dropped =
            player.hasStart &&
            (settler ? InCutStrip(crop_, settler->first, settler->second) : player.ownStartInStrip);
        dropped_.push_back(dropped);
        droppedBelow_.push_back(droppedSoFar);
        if (dropped) {
            ++droppedSoFar;
            droppedPlayers_.push_back({static_cast<std::int32_t>(p), player.team.value_or(-1),
                                       player.leader, player.civilization});
        }
    }
}

void CropPlan::DecideTeams(const Census& census) {
    std::set<std::int32_t> losing;
    std::set<std::int32_t> keeping;
    for (std::size_t p = 0; p < census.players.size(); ++p) {
        if (const auto team = census.players[p].team) {
            (dropped_[p] ? losing : keeping).insert(*team);
        }
    }
    std::set_difference(losing.begin(), losing.end(), keeping.begin(), keeping.end(),
                        std::back_inserter(droppedTeams_));
}

bool CropPlan::IsPlayer(std::int32_t player) const {
    return player >= 0 && player < PlayerBlocks();
}

bool CropPlan::PlayerDropped(std::int32_t player) const {
    return IsPlayer(player) && dropped_[static_cast<std::size_t>(player)];
}

std::int32_t CropPlan::NewPlayer(std::int32_t player) const {
    if (!IsPlayer(player)) {
        return player;
    }
    return player - droppedBelow_[static_cast<std::size_t>(player)];
}

bool CropPlan::TeamDropped(std::int32_t team) const {
    return std::binary_search(droppedTeams_.begin(), droppedTeams_.end(), team);
}

std::int32_t CropPlan::NewTeam(std::int32_t team) const {
    if (team < 0 || team >= teamBlocks_) {
        return team;
    }
    const auto below = std::lower_bound(droppedTeams_.begin(), droppedTeams_.end(), team);
    return team - static_cast<std::int32_t>(below - droppedTeams_.begin());
}

std::optional<std::pair<std::int32_t, std::int32_t>> CropPlan::SettlerStart(
    std::int32_t player) const {
    if (!IsPlayer(player)) {
        return std::nullopt;
    }
    return settlerStarts_[static_cast<std::size_t>(player)];
}

bool CropPlan::SignDropped(const SignRecord& sign) const {
    return SignInCutStrip(crop_, sign) || PlayerDropped(sign.player);
}

}  // namespace crop
