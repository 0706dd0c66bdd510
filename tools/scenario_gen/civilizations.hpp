#pragma once
// The civilisations that generated players take, with the leader and looks of each.

#include <cstdint>
#include <string_view>

namespace scenario_gen {

struct Civilization {
    std::string_view name;    // CIVILIZATION_<name>, TXT_KEY_CIV_<name>_...
    std::string_view leader;  // LEADER_<leader>
    std::string_view artStyle;
    std::string_view color;
    std::string_view tech;  // the tech its team starts with
};

// The civilisation of player n; past the end of the table the civilisations repeat.
const Civilization& CivilizationOf(std::int32_t player);

}  // namespace scenario_gen
