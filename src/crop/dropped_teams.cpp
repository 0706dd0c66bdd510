/*
 * Parses the dropped-team entries once into two lists: entries_ keeps order and repeats for
 * counting, and distinct_ is sorted without repeats for binary searches.
 */
#include "crop/dropped_teams.hpp"

#include <algorithm>

#include "scenario/text.hpp"

namespace crop {

DroppedTeams::DroppedTeams(const std::vector<std::string>& entries) {
    entries_.reserve(entries.size());
    for (const std::string& entry : entries) {
        entries_.push_back(scenario::ParseInteger(entry));
    }
    distinct_ = entries_;
    // std::unique removes only adjacent repeats, so the sort comes first.
    std::sort(distinct_.begin(), distinct_.end());
    distinct_.erase(std::unique(distinct_.begin(), distinct_.end()), distinct_.end());
}

bool DroppedTeams::Contains(std::int32_t team) const {
    return std::binary_search(distinct_.begin(), distinct_.end(), team);
}

std::int32_t DroppedTeams::DistinctBelow(std::int32_t team) const {
    // For entries 5, 2, 5 and team 5 this gives 1, while CountFromZeroTo gives 3.
    return static_cast<std::int32_t>(std::lower_bound(distinct_.begin(), distinct_.end(), team) -
                                     distinct_.begin());
}

std::int32_t DroppedTeams::CountFromZeroTo(std::int32_t team) const {
    // Negative entries are skipped here but count in DistinctBelow.
    return static_cast<std::int32_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [team](std::int32_t entry) { return entry >= 0 && entry <= team; }));
}

}  // namespace crop
