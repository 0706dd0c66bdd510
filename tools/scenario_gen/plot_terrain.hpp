#pragma once
// What each plot of a generated map is made of: continents of rolling land between oceans, ice
// and snow towards the top and bottom rows, forests, jungles and resources. Each plot is worked
// out from the seed and its coordinates alone, so plots can be written one after the other.

#include <cstdint>
#include <string_view>

#include "map_layout.hpp"

namespace scenario_gen {

struct PlotTerrain {
    std::string_view terrain;
    std::int32_t plotType = 2;  // 0 peak, 1 hills, 2 flat, 3 water
    std::string_view feature;   // empty for none
    std::int32_t featureVariety = 0;
    std::string_view bonus;  // empty for none
};

// The terrain of plot on a map height rows high; a home plot (near a start) is always land that
// can be walked on.
PlotTerrain TerrainAt(std::uint32_t seed, Plot plot, std::int32_t height, bool home);

}  // namespace scenario_gen
