#pragma once
// A reader of scenarios of its own, reading a line as the game does, by tables of its own
// (entries split at commas, the game's blanks around them ignored, each key looked up exactly,
// one key a line: the first of its block's order that the line holds, a pair only where both
// stand on the line; teams and players by position; the plot and sign blocks that the counts of
// the header take), and the check that a crop kept everything with its civilization: every city,
// unit, culture value, sign, start, attitude and relation that the game reads belongs to the same
// civilization as before, the game reads the kept plots and signs among those it read before,
// every entry that no crop rule changes is still there as written, and the wrap lines are what
// the crop's options make them.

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
