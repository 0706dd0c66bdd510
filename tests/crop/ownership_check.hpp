#pragma once
// A reader of scenarios of its own, reading a line as the game does (entries split at commas,
// blanks and TABs around them ignored, each key looked up exactly, the first of a key on a line
// read), and the check that a crop kept everything with its civilization: every city, unit,
// culture value, sign, start, attitude and relation belongs to the same civilization as before,
// every other key of a kept plot, city, unit and player is still there, the game's counts agree,
// and the wrap lines are what the crop's options make them.

#include <optional>
#include <string>

#include "crop/crop_edge.hpp"
#include "crop/crop_options.hpp"

namespace crop_testing {

// The rows and columns that a crop cuts off a map of width x height: tiles off one edge, the
// others not cut, or a count off every edge of a box.
struct StripCut {
    StripCut(crop::CropEdge edge, int tiles, int width, int height);
    static StripCut Box(int left, int right, int bottom, int top, int width, int height);

    std::optional<int> left;
    std::optional<int> right;
    std::optional<int> bottom;
    std::optional<int> top;
    int width = 0;
    int height = 0;
    // Starts kept as written decide the players; kept wrap lines stay as they are.
    crop::CropOptions options = {};
};

// Checks the cropped text outputText against inputText, reporting each difference as a test
// failure.
void ExpectSameOwners(const std::string& inputText, const std::string& outputText,
                      const StripCut& cut);

}  // namespace crop_testing
