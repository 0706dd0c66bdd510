#pragma once
// The dropped-team list as pass 3 reads it: the team of every dropped player, in the order they
// were dropped, repeated where several players of one team were dropped.

#include <cstdint>
#include <string>
#include <vector>

namespace crop {

class DroppedTeams {
  public:
    // Throws scenario::EConvertError for an entry that is no integer text.
    explicit DroppedTeams(const std::vector<std::string>& entries);

    const std::vector<std::int32_t>& Entries() const { return entries_; }
    bool Contains(std::int32_t team) const;
    // Distinct dropped teams below team.
    std::int32_t DistinctBelow(std::int32_t team) const;
    // Entries from 0 to team, each counted as often as it stands in the list.
    std::int32_t CountFromZeroTo(std::int32_t team) const;

  private:
    std::vector<std::int32_t> entries_;
    std::vector<std::int32_t> distinct_;
};

}  // namespace crop
