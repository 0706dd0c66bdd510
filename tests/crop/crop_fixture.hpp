#pragma once
// Runs crops on scenario texts written to a folder of the test's own.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "crop/crop_run.hpp"
#include "temp_folder.hpp"

namespace crop_testing {

// Names each case of a table by its name field.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& tableCase) const {
        return tableCase.param.name;
    }
};

// Lines joined with LF, as the game's tools write them.
std::string Lf(const std::vector<std::string>& lines);

// The lines of a written file, which ends every line with CR LF.
std::vector<std::string> CrLfLines(std::string_view text);

// The lines of text that contain pattern.
std::vector<std::string> LinesWith(std::string_view text, std::string_view pattern);

struct CropOutcome {
    std::string text;
    crop::WorkLists lists;
};

// Writes scenario to a temporary folder, crops it and returns the rewritten file.
CropOutcome Crop(std::string_view scenario, crop::CropEdge edge, std::int32_t tiles,
                 scenario::MapSize size, crop::CropOptions options = {});

// The same with a box crop: counts cut at each edge.
CropOutcome CropBox(std::string_view scenario, const crop::CropCounts& counts,
                    scenario::MapSize size);

// The crop of box's edges one after another, left, right, bottom, top, each by its count.
std::string CropEdgesOneAfterAnother(std::string_view scenario, const crop::CropCounts& box,
                                     scenario::MapSize size);

// The player blocks and everything from the map header on, team numbers left out: what a box
// crop and the crops of its edges one after another write alike. Their teams may differ: a
// placeholder player that an edge crop writes names a team that the next crop then keeps for it,
// while a box crop drops every team whose players it drops.
std::string PlayersAndMap(const std::string& text);

// A small scenario: teams 0 to players-1 with a contact line for every team, one player per
// team starting at the given x (y 0), a width x height map header and a plot block per plot.
std::string SmallScenario(const std::vector<int>& startX, int width, int height);

}  // namespace crop_testing
