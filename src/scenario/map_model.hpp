#pragma once
// The map of a scenario as a picture needs it: a few bytes per plot, the players with their
// starts, and the signs. Read in one streaming pass; the whole file is never held, and the plots
// are kept in at most kMostCellsAlong cells along each side, whatever size the header states.

#include <cstdint>
#include <exception>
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
    std::int64_t cities = 0;               // the cities that name the player their owner
    std::int64_t units = 0;                // the units that name the player their owner

    bool operator==(const MapPlayer&) const = default;

    // A block without a civilization only holds a player's place, as a crop's placeholder does;
    // a civilization of NONE marks a slot that the game leaves empty.
    bool IsPlaceholder() const { return civilization.empty(); }
    bool IsEmptySlot() const { return civilization == "NONE"; }

    // Where the crop looks for a player that has a start: its last settler, or else its start.
    std::optional<PlotPlace> EffectiveStart() const {
        return start && lastSettler ? lastSettler : start;
    }
};

// A city as the status line names it: its plot, its owner and its name.
struct MapCity {
    PlotPlace place;
    std::int32_t owner = -1;
    std::string name;  // CityName value, scenario bytes
};

// A unit as the status line names it: its plot, its owner and its type, an index into the
// model's unit types.
struct MapUnit {
    PlotPlace place;
    std::int32_t owner = -1;
    std::uint16_t type = 0;
};

struct MapSign {
    PlotPlace place;
    std::int32_t player = -1;
    std::string caption;  // scenario bytes
};

// A size that leaves the map without plots: negative, or 0 along a side.
class MapModelError : public std::runtime_error {
  public:
    MapModelError(const std::string& message, MapSize size)
        : std::runtime_error(message), size_(size) {}
    MapSize Size() const { return size_; }

  private:
    MapSize size_;
};

// The most cities and units whose names and types a model keeps, the most unit types, and the
// most bytes of a city's name: far more than the game's maps hold, and a few MiB at most.
inline constexpr std::size_t kMostNamedCities = 20000;
inline constexpr std::size_t kMostTypedUnits = 200000;
inline constexpr std::size_t kMostUnitTypes = 4096;
inline constexpr std::size_t kMostCityNameBytes = 64;

// The most cells kept along a side of a map. Maps of the sizes that the game makes, up to a few
// hundred plots a side, keep a cell for every plot; a larger map shares each cell among a square
// of plots, so that neither the model nor its picture grows with the size that the header states.
inline constexpr std::int32_t kMostCellsAlong = 720;

// The side, in plots, of the square of plots that one cell of a map of size stands for: 1 up to
// kMostCellsAlong plots along the longer side, beyond that the least side that keeps within it.
std::int32_t PlotsPerCell(MapSize size);

class MapModel {
  public:
    MapModel() = default;
    // Every plot water until a plot is stored. Throws MapModelError for a size without plots.
    explicit MapModel(MapSize size);

    const MapSize& Size() const { return size_; }
    // The side of the square of plots that one cell stands for, and the cells along each side.
    std::int32_t PlotsPerCell() const { return plotsPerCell_; }
    const MapSize& CellGrid() const { return cellGrid_; }
    bool Contains(PlotPlace place) const;
    // The cell that holds place, which must lie on the map: the plot at place itself where every
    // plot has a cell of its own.
    const MapPlot& At(PlotPlace place) const;
    MapPlot& At(PlotPlace place);
    // The cell at cell, counted in cells from the bottom left one.
    const MapPlot& Cell(PlotPlace cell) const;
    // Records plot at place, which must lie on the map. A cell of several plots shows the land of
    // the plot at its bottom left corner and the cities and units of all its plots.
    void Store(PlotPlace place, const MapPlot& plot);

    std::vector<MapPlayer> players;
    std::vector<MapSign> signs;
    // The cities and units of the plots on the map, in file order, as far as the bounds above
    // allow; a plot's cell still tells the owners of those beyond them.
    std::vector<MapCity> cities;
    std::vector<MapUnit> units;
    std::vector<std::string> unitTypes;  // UnitType values, scenario bytes
    // The owner number of barbarians: the number just past the last player block.
    std::int32_t BarbarianNumber() const { return static_cast<std::int32_t>(players.size()); }

  private:
    std::size_t IndexOf(PlotPlace place) const;
    std::size_t CellIndex(PlotPlace cell) const;
    bool IsCellCorner(PlotPlace place) const;

    MapSize size_;
    std::int32_t plotsPerCell_ = 1;
    MapSize cellGrid_;
    std::vector<MapPlot> cells_;
};

// An owner number as a plot stores it.
std::uint8_t StoredOwner(std::int32_t owner);

// Reads the scenario at path. Plots outside the map's grid are left out.
// Throws EInOutError, EConvertError (a number that is no integer) and MapModelError.
MapModel ReadMapModel(const std::string& path);

// The players read along with a summary, or the failure that ended their reading: it waits
// until the players are asked for, so that what a caller checks of the summary comes first.
class SummaryPlayers {
  public:
    SummaryPlayers(std::vector<MapPlayer> players, std::exception_ptr failure)
        : players_(std::move(players)), failure_(std::move(failure)) {}
    // Throws the failure of the players' reading, if there was one.
    std::vector<MapPlayer> Players() &&;

  private:
    std::vector<MapPlayer> players_;
    std::exception_ptr failure_;
};

// Summarises the scenario at path into sink and size as RunSummary does, and reads its players as
// ReadMapModel reads them, without its plots (a map of any size, or of none, has its players),
// in the same one reading of the file. The players' reading reads only the lines that may
// change a player (the markers of player blocks and the lines that may name the owner of a unit
// or a city), each with the lines of its block around it; every other line leaves the players
// as they are. Throws as RunSummary does; the players' own failure (EConvertError: a number
// that is no integer) comes from Players().
SummaryPlayers RunSummaryWithPlayers(const std::string& path, SummarySink& sink, MapSize& size);

// The players alone, read so. Throws EInOutError and EConvertError.
std::vector<MapPlayer> ReadMapPlayers(const std::string& path);

}  // namespace scenario
