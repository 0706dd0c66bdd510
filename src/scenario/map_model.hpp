#pragma once
// The map of a scenario as a picture needs it: a few bytes per plot, the players with their
// starts, and the signs. Read in one streaming pass; the whole file is never held.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenario/summary.hpp"

namespace scenario {

// The plot's PlotType value.
enum class PlotKind : std::uint8_t { Peak = 0, Hills = 1, Flat = 2, Water = 3 };

enum class Terrain : std::uint8_t { Other, Grass, Plains, Desert, Tundra, Snow, Coast, Ocean };

enum class Feature : std::uint8_t { None, Forest, Jungle, Ice, Other };

// An owner stored in one byte: kNoOwner for nobody, kOtherOwner for a number that does not fit.
inline constexpr std::uint8_t kNoOwner = 0xFF;
inline constexpr std::uint8_t kOtherOwner = 0xFE;

struct MapPlot {
    PlotKind kind = PlotKind::Water;
    Terrain terrain = Terrain::Ocean;
    Feature feature = Feature::None;
    bool riverOnSouthEdge = false;  // the plot lies north of a river
    bool riverOnEastEdge = false;   // the plot lies west of a river
    std::uint8_t cityOwner = kNoOwner;
    std::uint8_t unitOwner = kNoOwner;  // the owner of the last unit on the plot
};

struct PlotPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PlotPlace&) const = default;
};

struct MapPlayer {
    std::int32_t number = 0;  // the player block's position, from 0
    std::int32_t team = -1;
    std::string leader;                    // LeaderType value, scenario bytes
    std::string civilization;              // CivType value, scenario bytes
    std::optional<PlotPlace> start;        // StartingX, StartingY
    std::optional<PlotPlace> lastSettler;  // where the player's last settler stands

    // Where the crop looks for a player that has a start: its last settler, or else its start.
    std::optional<PlotPlace> EffectiveStart() const {
        return start && lastSettler ? lastSettler : start;
    }
};

struct MapSign {
    PlotPlace place;
    std::int32_t player = -1;
    std::string caption;  // scenario bytes
};

// A map too large to hold, or a size that no map has.
class MapModelError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class MapModel {
  public:
    MapModel() = default;
    // Every plot water until a plot block says otherwise. Throws MapModelError.
    explicit MapModel(MapSize size);

    const MapSize& Size() const { return size_; }
    bool Contains(PlotPlace place) const;
    // place must lie on the map.
    const MapPlot& At(PlotPlace place) const;
    MapPlot& At(PlotPlace place);

    std::vector<MapPlayer> players;
    std::vector<MapSign> signs;
    // The owner number of barbarians: the number just past the last player block.
    std::int32_t BarbarianNumber() const { return static_cast<std::int32_t>(players.size()); }

  private:
    std::size_t IndexOf(PlotPlace place) const;

    MapSize size_;
    std::vector<MapPlot> plots_;
};

// An owner number as a plot stores it.
std::uint8_t StoredOwner(std::int32_t owner);

// Reads the scenario at path. Plots outside the map's grid are left out.
// Throws EInOutError, EConvertError (a number that is no integer) and MapModelError.
MapModel ReadMapModel(const std::string& path);

}  // namespace scenario
