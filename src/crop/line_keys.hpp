#pragma once
// Every key that a pass of the crop looks for in a line, and how a line holds it: a block marker
// anywhere in the line, a key as the game looks it up in the entries of the line
// (scenario/line_entries.hpp), a culture key with its player number, or a size line as the summary
// reads it. A line is scanned once for all of them, and each step of a pass only asks whether its
// key was found.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace crop {

enum class LineKey : std::uint8_t {
    // Block markers.
    BeginTeam,
    EndTeam,
    BeginPlayer,
    EndPlayer,
    BeginPlot,
    EndPlot,
    BeginUnit,
    EndUnit,
    BeginMap,
    BeginCity,
    EndCity,
    BeginSign,
    EndSign,
    // Plots, units, cities and signs.
    PlotX,
    PlotY,
    UnitType,
    UnitOwner,
    TeamReveal,
    CityOwner,
    Culture,
    SignX,
    SignY,
    SignPlayer,
    // Players.
    Team,
    StartingX,
    StartingY,
    AttitudePlayer,
    LeaderType,
    CivType,
    // Teams.
    TeamId,
    Contact,
    AtWar,
    PermanentWarPeace,
    OpenBordersWithTeam,
    DefensivePactWithTeam,
    VassalOfTeam,
    EspionageTeam,
    // The map header.
    GridWidth,
    GridHeight,
    NumPlots,
    NumSigns,
    WrapX,
};

// The relations of a team with another team but the contact.
inline constexpr LineKey kTeamRelations[] = {
    LineKey::AtWar,
    LineKey::PermanentWarPeace,
    LineKey::OpenBordersWithTeam,
    LineKey::DefensivePactWithTeam,
    LineKey::VassalOfTeam,
    LineKey::EspionageTeam,
};

// The text of a key: a marker's text, or the name that the game looks up.
std::string_view TextOf(LineKey key);

// A set of keys: those that a line holds, or a set to compare them with. The keys of a line are
// those it holds as the game reads them; beside them it keeps the keys whose text the line
// mentions anywhere (a "Team=" inside "ContactWithTeam=3"), which a marker line must not.
class LineKeys {
  public:
    constexpr LineKeys() = default;
    constexpr LineKeys(std::initializer_list<LineKey> keys) {
        for (const LineKey key : keys) {
            held_ |= Bit(key);
        }
        mentioned_ = held_;
    }
    // The keys that line holds, and those it mentions.
    static LineKeys Of(std::string_view line);

    constexpr LineKeys With(LineKey key) const { return LineKeys(held_ | Bit(key)); }
    bool Holds(LineKey key) const { return (held_ & Bit(key)) != 0; }
    LineKeys Among(LineKeys keys) const { return LineKeys(held_ & keys.held_); }
    // Those of keys whose text the line mentions, held or not.
    LineKeys MentionedAmong(LineKeys keys) const { return LineKeys(mentioned_ & keys.held_); }
    bool Empty() const { return held_ == 0; }
    // The first key of a set that holds one.
    LineKey First() const { return static_cast<LineKey>(std::countr_zero(held_)); }
    // Whether the set holds two keys or more.
    bool Several() const { return (held_ & (held_ - 1)) != 0; }

  private:
    constexpr explicit LineKeys(std::uint64_t mask) : held_(mask), mentioned_(mask) {}
    constexpr LineKeys(std::uint64_t held, std::uint64_t mentioned)
        : held_(held), mentioned_(mentioned) {}
    static constexpr std::uint64_t Bit(LineKey key) {
        return std::uint64_t{1} << static_cast<unsigned>(key);
    }

    std::uint64_t held_ = 0;
    std::uint64_t mentioned_ = 0;
};

// The keys of a role: the markers, the keys that a pass rewrites or removes, and among those the
// keys of the map header. The others (leader and civilization) are only read.
enum class KeyRole { Marker, Read, Rewritten, Header };
LineKeys KeysOf(KeyRole role);

}  // namespace crop
