#include "crop/line_readings.hpp"

#include <bit>
#include <cstring>

#include "crop/written_pair.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace {

// The view at the same place in the bytes at to as view has in the bytes at from.
std::string_view Moved(std::string_view view, const char* from, const char* to) {
    if (view.data() == nullptr) {
        return view;
    }
    return {to + (view.data() - from), view.size()};
}

scenario::Entry Moved(scenario::Entry entry, const char* from, const char* to) {
    entry.key = Moved(entry.key, from, to);
    entry.value = Moved(entry.value, from, to);
    return entry;
}

std::uint64_t Load8(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

LineReadings::LineReadings()
    : slots_(std::make_unique<Slot[]>(kSlots)),
      readings_(std::make_unique<scenario::LineReading[]>(kSlots)) {}

// The first and last eight bytes, the length and the block pick the slot; the top bits of the
// product are the best mixed.
std::size_t LineReadings::SlotOf(std::string_view line, BlockKind block) {
    std::uint64_t hash = line.size() * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(block);
    if (line.size() >= 8) {
        hash ^= Load8(line.data()) * 0xC2B2AE3D27D4EB4FULL;
        hash = (hash ^ Load8(line.data() + line.size() - 8)) * 0x165667B19E3779F9ULL;
    } else {
        for (const char c : line) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
        }
        hash *= 0x165667B19E3779F9ULL;
    }
    return static_cast<std::size_t>(hash >> (64 - std::countr_zero(kSlots)));
}

// The bytes are compared eight at a time, the last word overlapping the one before it.
bool LineReadings::Holds(const Slot& slot, std::string_view line, BlockKind block) const {
    if (!slot.used || slot.block != block || slot.length != line.size()) {
        return false;
    }
    if (line.size() < 8) {
        return std::memcmp(slot.text, line.data(), line.size()) == 0;
    }
    std::uint64_t differ =
        Load8(slot.text + line.size() - 8) ^ Load8(line.data() + line.size() - 8);
    for (std::size_t at = 0; at + 8 < line.size(); at += 8) {
        differ |= Load8(slot.text + at) ^ Load8(line.data() + at);
    }
    return differ == 0;
}

// A plot's coordinates in the form that the game writes them, the commonest line that does not
// repeat, hold the coordinates alone: they are known by their form, and never kept.
LineKeys LineReadings::Keys(std::string_view line, BlockKind block) {
    last_ = nullptr;
    block_ = block;
    written_.reset();
    if (block == BlockKind::Plot && line.starts_with(scenario::keys::kWrittenPlotX)) {
        written_ = WrittenPlotCoordinates(line);
        if (written_) {
            notKept_.reset();
            return {LineKey::PlotX};
        }
    }
    if (line.empty() || line.size() > kLongestKept) {
        notKept_ = scenario::ReadingOf(line, block);
        return LineKeys::Of(line, *notKept_);
    }
    const std::size_t index = SlotOf(line, block);
    Slot& slot = slots_[index];
    if (!Holds(slot, line, block)) {
        slot.used = true;
        slot.block = block;
        slot.length = static_cast<std::uint8_t>(line.size());
        std::memcpy(slot.text, line.data(), line.size());
        const std::string_view kept(slot.text, line.size());
        readings_[index] = scenario::ReadingOf(kept, block);
        slot.keys = LineKeys::Of(kept, readings_[index]);
    }
    last_ = &slot;
    return slot.keys;
}

scenario::LineReading LineReadings::Reading(std::string_view line) const {
    if (last_ == nullptr) {
        return notKept_ ? *notKept_ : scenario::ReadingOf(line, block_);
    }
    const scenario::LineReading& kept = readings_[static_cast<std::size_t>(last_ - slots_.get())];
    scenario::LineReading reading = kept;
    reading.entry = Moved(kept.entry, last_->text, line.data());
    if (kept.companion) {
        reading.companion = Moved(*kept.companion, last_->text, line.data());
    }
    return reading;
}

}  // namespace crop
