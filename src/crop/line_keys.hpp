#pragma once
// Every text that a pass of the crop looks for in a line. A line is scanned once for all of
// them, and each step of a pass only asks whether its text was found.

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
    CensusCoordinates,
    PlotX,
    Settler,
    UnitOwner,
    TeamReveal,
    CityOwner,
    CultureSuffix,
    SignX,
    SignY,
    SignPlayer,
    // Players.
    Team,
    StartingX,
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
    // A size line, "grid width=" or "grid height=" with blanks anywhere, holds a "g": a line
    // without one is not searched for them.
    LetterG,
};

// The relations of a team with another team but the contact, in the order they are tried.
inline constexpr LineKey kTeamRelations[] = {
    LineKey::AtWar,
    LineKey::PermanentWarPeace,
    LineKey::OpenBordersWithTeam,
    LineKey::DefensivePactWithTeam,
    LineKey::VassalOfTeam,
    LineKey::EspionageTeam,
};

// The text of key, as a line holds it.
std::string_view TextOf(LineKey key);

// A set of keys: those that a line holds, or a set to compare them with.
class LineKeys {
  public:
    constexpr LineKeys() = default;
    constexpr LineKeys(std::initializer_list<LineKey> keys) {
        for (const LineKey key : keys) {
            mask_ |= Bit(key);
        }
    }
    // The keys that line contains, each as scenario::Contains would find it.
    static LineKeys Of(std::string_view line);

    constexpr LineKeys With(LineKey key) const { return LineKeys(mask_ | Bit(key)); }
    bool Holds(LineKey key) const { return (mask_ & Bit(key)) != 0; }
    LineKeys Among(LineKeys keys) const { return LineKeys(mask_ & keys.mask_); }
    bool Empty() const { return mask_ == 0; }
    // Whether the set holds two keys or more.
    bool Several() const { return (mask_ & (mask_ - 1)) != 0; }

  private:
    constexpr explicit LineKeys(std::uint64_t mask) : mask_(mask) {}
    static constexpr std::uint64_t Bit(LineKey key) {
        return std::uint64_t{1} << static_cast<unsigned>(key);
    }

    std::uint64_t mask_ = 0;
};

}  // namespace crop
