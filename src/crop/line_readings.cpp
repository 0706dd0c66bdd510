#include "crop/line_readings.hpp"

#include <bit>
#include <cstring>
#include <new>
#include <type_traits>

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

}  // namespace

template <class T>
std::unique_ptr<T[], LineReadings::FreeMemory> LineReadings::Zeroed(std::size_t count) {
    static_assert(std::is_aggregate_v<T> && std::is_trivially_destructible_v<T>,
                  "the zeroed bytes are the objects");
    void* memory = std::calloc(count, sizeof(T));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<T[], FreeMemory>(static_cast<T*>(memory));
}

LineReadings::LineReadings()
    : slots_(Zeroed<Slot>(kSlots)), readings_(Zeroed<scenario::LineReading>(kSlots)) {}

// A plot's coordinates in the form that the game writes them, the commonest line that does not
// repeat, hold the coordinates alone: they are known by their form, and never kept.
LineKeys LineReadings::KeysOfLineRead(std::string_view line, BlockKind block) {
    last_ = nullptr;
    block_ = block;
    written_.reset();
    if (IsWrittenPlotCoordinates(line, block)) {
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
    slot.used = true;
    slot.block = block;
    slot.length = static_cast<std::uint8_t>(line.size());
    std::memcpy(slot.text, line.data(), line.size());
    const std::string_view kept(slot.text, line.size());
    readings_[index] = scenario::ReadingOf(kept, block);
    slot.keys = LineKeys::Of(kept, readings_[index]);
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
