#pragma once
// Accounts of what every correct crop keeps, made without the crop engine, by a reader of the
// game's own reading written apart from the engine's (tests/support/game_reader.hpp): the lines
// that no crop rule touches, and what the game reads of the plot and sign blocks. They are
// deliberately narrow, so that they never blame a correct crop: where the structure around a
// line or a number is unclear, it is not counted.

#include <cstdint>
#include <optional>
#include <set>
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
// removed) that a crop of cut must write unchanged, in their order: lines that the game and the
// summary read nothing from, outside every block, in the game settings and in the map header, and
// the lines of plainly kept plot blocks that hold no key that a crop changes there.
std::vector<std::string> LinesThatMustStay(std::string_view before, const CutBox& cut);

// The first of mustStay that the text after does not hold in the same order, if any.
std::optional<std::string> FirstMissingLine(const std::vector<std::string>& mustStay,
                                            std::string_view after);

// How the plot and sign blocks that the game reads after a crop of cut, which dropped the players
// numbered dropped, differ from the kept ones among those it read before, moved with the map: the
// first difference, if any. Nothing is compared where a count, a coordinate or a player is no
// plain decimal number or a place lies off the map.
std::optional<std::string> FirstReadingFault(std::string_view before, std::string_view after,
                                             const CutBox& cut,
                                             const std::set<std::int32_t>& dropped);

}  // namespace fuzz
