#pragma once
// What the generator tests look at in a generated scenario, read back line by line.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gen_testing {

using Coordinates = std::pair<std::int32_t, std::int32_t>;

struct ScenarioReading {
    std::vector<Coordinates> plots;  // coordinate lines in file order
    std::int32_t plotsWritten = -1;
    std::int32_t endPlots = 0;
    std::vector<std::int32_t> teamIds;
    std::map<std::int32_t, std::vector<std::int32_t>> contacts;  // by team ID
    std::vector<std::int32_t> playerTeams;
    std::map<std::int32_t, Coordinates> starts;                  // by player team
    std::vector<std::pair<std::int32_t, Coordinates>> settlers;  // owner and plot
    std::map<Coordinates, std::string> reveals;                  // TeamReveal value by plot
};

// Reads text, whose lines may end with LF or CR LF.
ScenarioReading ReadScenario(const std::string& text);

}  // namespace gen_testing
