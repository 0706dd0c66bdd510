#pragma once
// An account of the lines that every correct crop keeps, made without the crop engine: lines that
// no crop rule recognises and that stand outside every block, and the same lines inside plot
// blocks that plainly lie inside the kept box. It is deliberately narrow, so that it never
// blames a correct crop: where the structure around a line is unclear, the line is not counted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crop/crop_run.hpp"
#include "scenario/summary.hpp"

namespace fuzz {

// The rows and columns a crop cuts off each edge, on a map of the size the summary read; a
// one-edge crop cuts nothing off the other three.
struct CutBox {
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    std::int64_t top = 0;
    scenario::MapSize size;

    static CutBox OneEdge(crop::CropEdge edge, std::int64_t tiles, scenario::MapSize size);

    // The map's size once the box is cut out of it.
    scenario::MapSize SizeAfter() const;
    // Whether the plot at x, y lies on the map and inside the kept box.
    bool KeepsPlot(std::int64_t x, std::int64_t y) const;
};

// The lines of the scenario text before (as a line reader gives them: split at LF, every CR
// removed) that a crop of cut must write unchanged, in their order.
std::vector<std::string> LinesThatMustStay(std::string_view before, const CutBox& cut);

// The first of mustStay that the text after does not hold in the same order, if any.
std::optional<std::string> FirstMissingLine(const std::vector<std::string>& mustStay,
                                            std::string_view after);

}  // namespace fuzz
