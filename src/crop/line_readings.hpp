#pragma once
// What the game reads from a line depends on the line's bytes and its block alone, and the lines
// of a scenario repeat: most plot lines are one of a few dozen texts ("BeginPlot",
// "\tPlotType=2"...). The reading of a short line and its keys are kept, and given again, moved
// onto the new line's bytes, when the same bytes come in the same block; any other line is read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "crop/line_keys.hpp"

namespace crop {

class LineReadings {
  public:
    LineReadings();

    // The keys of line where it stands in a block of kind block (LineKeys::Of).
    LineKeys Keys(std::string_view line, BlockKind block);
    // What the line last given to Keys gives there, on the bytes of line, which must be the same.
    scenario::LineReading Reading(std::string_view line) const;
    // The coordinates of the line last given to Keys, where it is a plot's coordinates in the
    // form that the game writes them (WrittenPlotCoordinates).
    const std::optional<std::pair<std::int32_t, std::int32_t>>& WrittenCoordinates() const {
        return written_;
    }

  private:
    // Lines up to this long are kept: plot, unit and city lines are shorter.
    static constexpr std::size_t kLongestKept = 47;
    // A real map holds a few hundred different short lines; with this many slots few of them
    // share one.
    static constexpr std::size_t kSlots = 4096;

    // What a lookup compares, apart from the reading it keeps: a slot's bytes stay in one or two
    // cache lines.
    struct Slot {
        std::uint8_t length = 0;
        BlockKind block = BlockKind::None;
        bool used = false;
        char text[kLongestKept];
        LineKeys keys;
    };

    static std::size_t SlotOf(std::string_view line, BlockKind block);
    bool Holds(const Slot& slot, std::string_view line, BlockKind block) const;

    std::unique_ptr<Slot[]> slots_;
    std::unique_ptr<scenario::LineReading[]> readings_;
    // The slot of the line last given, or nothing where it was not kept: its reading is then
    // here, or not read yet.
    const Slot* last_ = nullptr;
    BlockKind block_ = BlockKind::None;
    std::optional<scenario::LineReading> notKept_;
    std::optional<std::pair<std::int32_t, std::int32_t>> written_;
};

}  // namespace crop
