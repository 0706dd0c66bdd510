#pragma once
// An account of the lines that every correct crop keeps, made without the crop engine: lines that
// no crop rule recognises and that stand outside every block, and the same lines inside plot
// blocks that plainly lie outside the cut strip. It is deliberately narrow, so that it never
// blames a correct crop: where the structure around a line is unclear, the line is not counted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crop/crop_run.hpp"
#include "scenario/summary.hpp"

namespace fuzz {

// The rows or columns a crop cuts off, on a map of the size the summary read.
struct CutStrip {
    crop::CropEdge edge = crop::CropEdge::Left;
    std::int64_t tiles = 0;
    scenario::MapSize size;

    // Whether the plot at x, y lies on the map and outside the strip.
    bool KeepsPlot(std::int64_t x, std::int64_t y) const;
};

// The lines of the scenario text before (as a line reader gives them: split at LF, every CR
// removed) that a crop by strip must write unchanged, in their order.
std::vector<std::string> LinesThatMustStay(std::string_view before, const CutStrip& strip);

// The first of mustStay that the text after does not hold in the same order, if any.
std::optional<std::string> FirstMissingLine(const std::vector<std::string>& mustStay,
                                            std::string_view after);

}  // namespace fuzz
