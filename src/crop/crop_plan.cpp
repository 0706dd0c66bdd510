#include "crop/crop_plan.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "crop/crop_error.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace {

// Whether the plot at (x, y) lies on the map.
bool OnMap(std::pair<std::int32_t, std::int32_t> place, scenario::MapSize size) {
    return place.first >= 0 && place.first < size.GridWidth && place.second >= 0 &&
           place.second < size.GridHeight;
}

// The read plots of a run that the crop keeps, and the place in the run of the last of them.
struct KeptOfRun {
    std::int64_t count = 0;
    std::int64_t last = -1;
};

// Of count coordinates from first up by one on an axis of extent, those that the crop keeps when
// it cuts low tiles at the axis's lower edge and high at its upper one (CutsColumn, CutsRow): all
// from the lower count up to the first coordinate cut at the upper edge. A coordinate not known
// is not cut.
KeptOfRun KeptAlong(std::optional<std::int32_t> first, std::int64_t count,
                    std::optional<std::int32_t> low, std::optional<std::int32_t> high,
                    std::int32_t extent) {
    if (!first) {
        return {count, count - 1};
    }
    const std::int64_t from =
        std::max<std::int64_t>(*first, low ? *low : std::numeric_limits<std::int64_t>::min());
    const std::int64_t end =
        std::min(std::int64_t{*first} + count,
                 high ? std::int64_t{extent} - *high : std::numeric_limits<std::int64_t>::max());
    if (end <= from) {
        return {};
    }
    return {end - from, end - 1 - *first};
}

// A run up a column is cut whole where its column is cut, and one along a row where its row is.
KeptOfRun KeptPlots(const CropSettings& crop, const PlotRun& run) {
    if (run.along == PlotRun::Along::Column) {
        if (run.x && CutsColumn(crop, *run.x)) {
            return {};
        }
        return KeptAlong(run.y, run.count, TilesAt(crop, CropEdge::Bottom),
                         TilesAt(crop, CropEdge::Top), crop.size.GridHeight);
    }
    if (run.y && CutsRow(crop, *run.y)) {
        return {};
    }
    return KeptAlong(run.x, run.count, TilesAt(crop, CropEdge::Left),
                     TilesAt(crop, CropEdge::Right), crop.size.GridWidth);
}

}  // namespace

CropPlan::CropPlan(const CropSettings& crop, const Census& census, const WorkLists& settlers)
    : crop_(crop), teamBlocks_(census.teamBlocks) {
    FindStarts(census, settlers);
    DecidePlayers(census);
    DecideTeams(census);
    if (!droppedPlayers_.empty() && !census.hasMapHeader) {
        throw CropError(CropError::Kind::NoMapHeaderAfterPlayers);
    }
    CountSigns(census, CountPlots(census));
}

std::int64_t CropPlan::CountPlots(const Census& census) {
    std::int64_t lastKept = -1;
    std::int64_t before = 0;
    for (const PlotRun& run : census.readPlots) {
        const KeptOfRun kept = KeptPlots(crop_, run);
        keptReadPlots_ += kept.count;
        if (kept.count > 0) {
            lastKept = before + kept.last;
        }
        before += run.count;
    }
    return lastKept;
}

// The game reads, after the plot blocks that it reads, as many signs as the sign count says. A
// kept sign that it skipped there, behind the last plot block that the crop keeps, would come
// first after the crop.
void CropPlan::CountSigns(const Census& census, std::int64_t lastKeptReadPlot) {
    // The first line of such a sign, by player.
    std::map<std::int32_t, std::int64_t> readAfterCrop;
    for (const SignInCensus& entry : census.signs) {
        if (SignDropped(entry.sign)) {
            continue;
        }
        ++keptSigns_;
        if (entry.reading == SignReading::Read) {
            ++keptReadSigns_;
        } else if (entry.reading == SignReading::SkippedAmongPlots &&
                   entry.readPlotsBefore > lastKeptReadPlot) {
            readAfterCrop.try_emplace(entry.sign.player, entry.line);
        }
    }
    if (keptReadSigns_ > 0 && !readAfterCrop.empty()) {
        throw CropError(CropError::Kind::UnreadSignWouldBeRead,
                        {std::to_string(readAfterCrop.begin()->second)});
    }
}

void CropPlan::FindStarts(const Census& census, const WorkLists& settlers) {
    std::vector<std::optional<std::pair<std::int32_t, std::int32_t>>> lastSettler(
        census.players.size());
    for (std::size_t i = 0; i < settlers.settlerOwners.size(); ++i) {
        const std::int32_t owner = scenario::ParseInteger(settlers.settlerOwners[i]);
        if (owner >= 0 && static_cast<std::size_t>(owner) < lastSettler.size()) {
            lastSettler[static_cast<std::size_t>(owner)] =
                std::pair{scenario::ParseInteger(settlers.settlerX[i]),
                          scenario::ParseInteger(settlers.settlerY[i])};
        }
    }
    // A start off the map is no start for the game.
    for (std::size_t p = 0; p < census.players.size(); ++p) {
        const PlayerRecord& player = census.players[p];
        const bool hasStart =
            player.HasStart() && OnMap({*player.startX, *player.startY}, crop_.size);
        const bool bySettler = hasStart && lastSettler[p] && !crop_.options.keepStarts;
        starts_.push_back(!hasStart   ? std::nullopt
                          : bySettler ? lastSettler[p]
                                      : std::pair{*player.startX, *player.startY});
        bySettler_.push_back(bySettler);
    }
}

void CropPlan::DecidePlayers(const Census& census) {
    std::int32_t droppedSoFar = 0;
    for (std::size_t p = 0; p < census.players.size(); ++p) {
        const PlayerRecord& player = census.players[p];
        const auto& start = starts_[p];
        const bool dropped = start && CutsPlace(crop_, start->first, start->second);
        dropped_.push_back(dropped);
        droppedBelow_.push_back(droppedSoFar);
        const auto number = static_cast<std::int32_t>(p);
        if (dropped) {
            ++droppedSoFar;
            droppedPlayers_.push_back({number, player.team.value_or(-1), player.leader,
                                       player.civilization,
                                       bySettler_[p] ? DropCause::LastSettler : DropCause::Start,
                                       Place{start->first, start->second}});
        } else if (bySettler_[p] && start != std::pair{*player.startX, *player.startY}) {
            movedStarts_.push_back({number, Place{*player.startX, *player.startY},
                                    Place{start->first, start->second}});
        }
    }
}

// Only a number that names a team block can be a dropped team: any other number names no team,
// and its dropping would move every team after it.
void CropPlan::DecideTeams(const Census& census) {
    std::set<std::int32_t> losing;
    std::set<std::int32_t> keeping;
    for (std::size_t p = 0; p < census.players.size(); ++p) {
        if (const auto team = census.players[p].team) {
            (dropped_[p] ? losing : keeping).insert(*team);
        }
    }
    for (const std::int32_t team : losing) {
        if (!keeping.contains(team) && team >= 0 && team < teamBlocks_) {
            droppedTeams_.push_back(team);
        }
    }
}

std::vector<Renumbered> CropPlan::RenumberedPlayers() const {
    std::vector<Renumbered> renumbered;
    for (std::int32_t player = 0; player < PlayerBlocks(); ++player) {
        if (!PlayerDropped(player) && NewPlayer(player) != player) {
            renumbered.push_back({player, NewPlayer(player)});
        }
    }
    return renumbered;
}

std::vector<Renumbered> CropPlan::RenumberedTeams() const {
    std::vector<Renumbered> renumbered;
    for (std::int32_t team = 0; team < teamBlocks_; ++team) {
        if (!TeamDropped(team) && NewTeam(team) != team) {
            renumbered.push_back({team, NewTeam(team)});
        }
    }
    return renumbered;
}

std::vector<PlayerOutcome> CropPlan::PlayerOutcomes() const {
    std::vector<PlayerOutcome> outcomes;
    for (std::int32_t player = 0; player < PlayerBlocks(); ++player) {
        PlayerOutcome& outcome = outcomes.emplace_back();
        outcome.number = player;
        outcome.keptAs = KeptPlayer(player);
        const auto start = DecidingStart(player);
        if (outcome.keptAs && start) {
            outcome.startAfter =
                Place{MovedColumn(crop_, start->first), MovedRow(crop_, start->second)};
        }
    }
    return outcomes;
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

std::optional<std::int32_t> CropPlan::KeptPlayer(std::int32_t player) const {
    return PlayerDropped(player) ? std::nullopt : std::optional(NewPlayer(player));
}

std::optional<std::int32_t> CropPlan::KeptTeam(std::int32_t team) const {
    return TeamDropped(team) ? std::nullopt : std::optional(NewTeam(team));
}

std::optional<std::pair<std::int32_t, std::int32_t>> CropPlan::DecidingStart(
    std::int32_t player) const {
    if (!IsPlayer(player)) {
        return std::nullopt;
    }
    return starts_[static_cast<std::size_t>(player)];
}

bool CropPlan::SignDropped(const SignRecord& sign) const {
    return CutsPlace(crop_, sign.x, sign.y) || PlayerDropped(sign.player);
}

}  // namespace crop
