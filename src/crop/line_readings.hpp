#pragma once
// What the game reads from a line depends on the line's bytes and its block alone, and the lines
// of a scenario repeat: most plot lines are one of a few dozen texts ("BeginPlot",
// "\tPlotType=2"...). The reading of a short line and its keys are kept, and given again, moved
// onto the new line's bytes, when the same bytes come in the same block; any other line is read.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "crop/line_keys.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

class LineReadings {
  public:
    LineReadings();

    // The keys of line where it stands in a block of kind block (LineKeys::Of). A line kept
    // before is found at once; any other is read.
    LineKeys Keys(std::string_view line, BlockKind block) {
        if (line.empty() || line.size() > kLongestKept || IsWrittenPlotCoordinates(line, block)) {
            return KeysOfLineRead(line, block);
        }
        const std::size_t index = SlotOf(line, block);
        if (!Holds(slots_[index], line, block)) {
            return KeysOfLineRead(line, block);
        }
        Take(index, block);
        return slots_[index].keys;
    }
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

    static bool IsWrittenPlotCoordinates(std::string_view line, BlockKind block) {
        return block == BlockKind::Plot && line.starts_with(scenario::keys::kWrittenPlotX);
    }
    static std::uint64_t Load8(const char* bytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    static std::uint64_t Load4(const char* bytes) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    // The first and last bytes of a line of 4 to 8 bytes, which may overlap, in one word.
    static std::uint64_t Ends4(std::string_view line) {
        return Load4(line.data()) << 32 | Load4(line.data() + line.size() - 4);
    }
    // The first and last eight bytes, the length and the block pick the slot; the top bits of
    // the product are the best mixed.
    static std::size_t SlotOf(std::string_view line, BlockKind block) {
        std::uint64_t hash =
            line.size() * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(block);
        if (line.size() >= 8) {
            hash ^= Load8(line.data()) * 0xC2B2AE3D27D4EB4FULL;
            hash = (hash ^ Load8(line.data() + line.size() - 8)) * 0x165667B19E3779F9ULL;
        } else if (line.size() >= 4) {
            hash = (hash ^ Ends4(line)) * 0x165667B19E3779F9ULL;
        } else {
            for (const char c : line) {
                hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
            }
            hash *= 0x165667B19E3779F9ULL;
        }
        return static_cast<std::size_t>(hash >> (64 - std::countr_zero(kSlots)));
    }
    // The bytes are compared eight at a time, the last word overlapping the one before it.
    static bool Holds(const Slot& slot, std::string_view line, BlockKind block) {
        if (!slot.used || slot.block != block || slot.length != line.size()) {
            return false;
        }
        if (line.size() < 4) {
            return std::memcmp(slot.text, line.data(), line.size()) == 0;
        }
        if (line.size() < 8) {
            return Ends4({slot.text, line.size()}) == Ends4(line);
        }
        std::uint64_t differ =
            Load8(slot.text + line.size() - 8) ^ Load8(line.data() + line.size() - 8);
        for (std::size_t at = 0; at + 8 < line.size(); at += 8) {
            differ |= Load8(slot.text + at) ^ Load8(line.data() + at);
        }
        return differ == 0;
    }
    // The line is the one kept in the slot at index.
    void Take(std::size_t index, BlockKind block) {
        last_ = &slots_[index];
        block_ = block;
        written_.reset();
    }
    // The keys of a line not kept, or not kept yet.
    LineKeys KeysOfLineRead(std::string_view line, BlockKind block);

    // The slots and their readings stand in memory that the system hands out zeroed and
    // untouched, so that a slot costs nothing until a line takes it; a zeroed slot is unused.
    struct FreeMemory {
        void operator()(void* memory) const { std::free(memory); }
    };
    template <class T>
    static std::unique_ptr<T[], FreeMemory> Zeroed(std::size_t count);

    std::unique_ptr<Slot[], FreeMemory> slots_;
    std::unique_ptr<scenario::LineReading[], FreeMemory> readings_;
    // The slot of the line last given, or nothing where it was not kept: its reading is then
    // here, or not read yet.
    const Slot* last_ = nullptr;
    BlockKind block_ = BlockKind::None;
    std::optional<scenario::LineReading> notKept_;
    std::optional<std::pair<std::int32_t, std::int32_t>> written_;
};

}  // namespace crop
