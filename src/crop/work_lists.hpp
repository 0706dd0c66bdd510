#pragma once
// The lists that a crop run keeps between its passes, and that stay for the window after it.

#include <string>
#include <vector>

namespace crop {

// Decimal integer texts, one entry each.
struct WorkLists {
    std::vector<std::string> droppedTeams;
    std::vector<std::string> settlerOwners;
    std::vector<std::string> settlerX;
    std::vector<std::string> settlerY;
};

}  // namespace crop
