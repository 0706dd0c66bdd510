#pragma once
// The keys that the crop finds in a line where it stands: its block marker, the one key of its
// block that the game reads there (scenario/game_reading.hpp), and a map size as the summary reads
// it. A line is read once for all of them, and each step of a pass only asks whether its key was
// found.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "scenario/game_reading.hpp"

namespace crop {

using scenario::BlockKind;
using scenario::LineKey;

// The relations of a team with another team but the contact.
inline constexpr LineKey kTeamRelations[] = {
    LineKey::AtWar,
    LineKey::PermanentWarPeace,
    LineKey::OpenBordersWithTeam,
    LineKey::DefensivePactWithTeam,
    LineKey::VassalOfTeam,
    LineKey::EspionageTeam,
};

// A set of keys: those that a line holds, or a set to compare them with.
class LineKeys {
  public:
    constexpr LineKeys() = default;
    constexpr LineKeys(std::initializer_list<LineKey> keys) {
        for (const LineKey key : keys) {
            held_ |= Bit(key);
        }
    }
    // The keys that line holds where it stands in a block of kind block.
    static LineKeys Of(std::string_view line, BlockKind block);
    // The same, from what the game reads from the line there.
    static LineKeys Of(std::string_view line, const scenario::LineReading& reading);

    constexpr LineKeys With(LineKey key) const { return LineKeys(held_ | Bit(key), false); }
    bool Holds(LineKey key) const { return (held_ & Bit(key)) != 0; }
    LineKeys Among(LineKeys keys) const { return LineKeys(held_ & keys.held_, false); }
    bool Empty() const { return held_ == 0; }
    // The first key of a set that holds one.
    LineKey First() const { return static_cast<LineKey>(std::countr_zero(held_)); }
    // Whether the set holds two keys or more.
    bool Several() const { return (held_ & (held_ - 1)) != 0; }
    // Whether the line holds a block marker beside other entries.
    bool MarkerBesideOthers() const { return markerBesideOthers_; }
    // The first block marker of the set, if any.
    const scenario::BlockMarker* Marker() const {
        const std::uint64_t markers = held_ & kMarkerBits;
        return markers == 0 ? nullptr
                            : &scenario::MarkerOf(static_cast<LineKey>(std::countr_zero(markers)));
    }

  private:
    constexpr LineKeys(std::uint64_t held, bool markerBesideOthers)
        : held_(held), markerBesideOthers_(markerBesideOthers) {}
    static constexpr std::uint64_t kMarkerBits = (std::uint64_t{1} << scenario::kMarkerCount) - 1;

    static constexpr std::uint64_t Bit(LineKey key) {
        return std::uint64_t{1} << static_cast<unsigned>(key);
    }

    std::uint64_t held_ = 0;
    bool markerBesideOthers_ = false;
};

// The keys that this program names in the table of a block.
LineKeys KeysOf(BlockKind block);

// Every block marker.
LineKeys MarkerKeys();

}  // namespace crop
