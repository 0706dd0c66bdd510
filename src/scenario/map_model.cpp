#include "scenario/map_model.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "scenario/key_readings.hpp"
#include "scenario/line_entries.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"
#include "scenario/text_file.hpp"

namespace scenario {

namespace {

struct TerrainName {
    std::string_view name;
    Terrain terrain;
};
constexpr std::array<TerrainName, 7> kTerrainNames = {{
    {"TERRAIN_GRASS", Terrain::Grass},
    {"TERRAIN_PLAINS", Terrain::Plains},
    {"TERRAIN_DESERT", Terrain::Desert},
    {"TERRAIN_TUNDRA", Terrain::Tundra},
    {"TERRAIN_SNOW", Terrain::Snow},
    {"TERRAIN_COAST", Terrain::Coast},
    {"TERRAIN_OCEAN", Terrain::Ocean},
}};

struct FeatureName {
    std::string_view name;
    Feature feature;
};
constexpr std::array<FeatureName, 3> kFeatureNames = {{
    {"FEATURE_FOREST", Feature::Forest},
    {"FEATURE_JUNGLE", Feature::Jungle},
    {"FEATURE_ICE", Feature::Ice},
}};

Terrain TerrainNamed(std::string_view name) {
    for (const TerrainName& known : kTerrainNames) {
        if (known.name == name) {
            return known.terrain;
        }
    }
    return Terrain::Other;
}

Feature FeatureNamed(std::string_view name) {
    for (const FeatureName& known : kFeatureNames) {
        if (known.name == name) {
            return known.feature;
        }
    }
    return Feature::Other;
}

PlotKind PlotKindOf(std::int32_t value) {
    return value >= 0 && value <= 3 ? static_cast<PlotKind>(value) : PlotKind::Flat;
}

enum class Block { None, Player, Plot, Sign };

// Whether line holds the flag key: an entry that is the key alone.
bool HoldsFlag(std::string_view line, std::string_view key) {
    for (const Entry& entry : Entries(line)) {
        if (!entry.hasEquals && entry.key == key) {
            return true;
        }
    }
    return false;
}

// Sets target to the value of the first entry of line with key, where line holds one.
void TakeInteger(std::string_view line, std::string_view key, std::optional<std::int32_t>& target) {
    if (const auto value = IntegerEntry(line, key)) {
        target = value;
    }
}

// Reads one scenario line after the other into a model. Its lines, keys and blocks are those that
// the crop reads: markers anywhere in a line, keys as the game looks them up, the size as the
// summary reads it.
class ModelReader {
  public:
    // A reader that keeps no plots makes no grid.
    explicit ModelReader(bool keepsPlots) : keepsPlots_(keepsPlots) {}

    MapModel Finished() {
        AllocateOnce();
        return std::move(model_);
    }

    void Take(std::string_view line) {
        TakeMapSize(line);
        if (TakeMarker(line)) {
            return;
        }
        switch (block_) {
            case Block::Player:
                TakePlayerLine(line);
                break;
            case Block::Plot:
                TakePlotLine(line);
                break;
            case Block::Sign:
                TakeSignLine(line);
                break;
            case Block::None:
                break;
        }
    }

  private:
    bool TakeMarker(std::string_view line) {
        if (Contains(line, keys::kBeginPlayer)) {
            block_ = Block::Player;
            const std::int32_t number = model_.BarbarianNumber();
            model_.players.emplace_back().number = number;
            startX_.reset();
            startY_.reset();
        } else if (Contains(line, keys::kBeginPlot)) {
            AllocateOnce();
            block_ = Block::Plot;
            plot_ = MapPlot{};
            x_.reset();
            y_.reset();
            settlers_.clear();
            plotCities_.clear();
            plotUnits_.clear();
            inCity_ = false;
        } else if (Contains(line, keys::kEndPlot)) {
            StorePlot();
            block_ = Block::None;
        } else if (Contains(line, keys::kBeginSign)) {
            block_ = Block::Sign;
            model_.signs.emplace_back();
        } else if (Contains(line, keys::kEndPlayer) || Contains(line, keys::kEndSign)) {
            block_ = Block::None;
        } else {
            return false;
        }
        return true;
    }

    void TakeMapSize(std::string_view line) {
        if (StatesMapSize(line, SummaryLabel::Width)) {
            size_.GridWidth = ParseInteger(MapSizeText(line, SummaryLabel::Width));
        }
        if (StatesMapSize(line, SummaryLabel::Height)) {
            size_.GridHeight = ParseInteger(MapSizeText(line, SummaryLabel::Height));
        }
    }

    void TakePlayerLine(std::string_view line) {
        MapPlayer& player = model_.players.back();
        if (const auto team = IntegerEntry(line, keys::kTeam)) {
            player.team = *team;
        }
        if (const auto leader = FindEntry(line, keys::kLeaderType)) {
            player.leader = std::string(leader->value);
        }
        if (const auto civilization = FindEntry(line, keys::kCivType)) {
            player.civilization = std::string(civilization->value);
        }
        TakeInteger(line, keys::kStartingX, startX_);
        TakeInteger(line, keys::kStartingY, startY_);
        if (startX_ && startY_) {
            player.start = PlotPlace{*startX_, *startY_};
        }
    }

    void TakePlotLine(std::string_view line) {
        TakeInteger(line, keys::kPlotX, x_);
        TakeInteger(line, keys::kPlotY, y_);
        if (const auto kind = IntegerEntry(line, keys::kPlotType)) {
            plot_.kind = PlotKindOf(*kind);
        }
        if (const auto terrain = FindEntry(line, keys::kTerrainType)) {
            plot_.terrain = TerrainNamed(terrain->value);
        }
        if (const auto feature = FindEntry(line, keys::kFeatureType)) {
            plot_.feature = FeatureNamed(feature->value);
        }
        plot_.riverOnSouthEdge = plot_.riverOnSouthEdge || HoldsFlag(line, keys::kNorthOfRiver);
        plot_.riverOnEastEdge = plot_.riverOnEastEdge || HoldsFlag(line, keys::kWestOfRiver);
        TakeCityOrUnitLine(line);
    }

    void TakeCityOrUnitLine(std::string_view line) {
        if (Contains(line, keys::kBeginCity)) {
            inCity_ = true;
            plotCities_.emplace_back();
        } else if (Contains(line, keys::kEndCity)) {
            inCity_ = false;
        }
        if (const auto city = IntegerEntry(line, keys::kCityOwner); city && inCity_) {
            plot_.cityOwner = StoredOwner(*city);
            Count(*city, &MapPlayer::cities);
            plotCities_.back().owner = *city;
        }
        if (const auto name = FindEntry(line, keys::kCityName); name && inCity_) {
            plotCities_.back().name =
                std::string(line.substr(name->valueBegin, kMostCityNameBytes));
        }
        if (const auto owner = IntegerEntry(line, keys::kUnitOwner)) {
            plot_.unitOwner = StoredOwner(*owner);
            Count(*owner, &MapPlayer::units);
            if (SettlerOwner(line)) {
                settlers_.push_back(*owner);
            }
            TakeUnit(line, *owner);
        }
    }

    // A unit's type, kept once for all the units of that type.
    void TakeUnit(std::string_view line, std::int32_t owner) {
        const auto type = FindEntry(line, keys::kUnitType);
        const std::string name(type ? type->value : std::string_view());
        auto known = typeIndex_.find(name);
        if (known == typeIndex_.end()) {
            if (model_.unitTypes.size() == kMostUnitTypes) {
                return;
            }
            known = typeIndex_.emplace(name, model_.unitTypes.size()).first;
            model_.unitTypes.push_back(name);
        }
        plotUnits_.push_back({{}, owner, known->second});
    }

    void TakeSignLine(std::string_view line) {
        MapSign& sign = model_.signs.back();
        std::optional<std::int32_t> x;
        std::optional<std::int32_t> y;
        std::optional<std::int32_t> player;
        TakeInteger(line, keys::kSignX, x);
        TakeInteger(line, keys::kSignY, y);
        TakeInteger(line, keys::kSignPlayer, player);
        sign.place = PlotPlace{x.value_or(sign.place.x), y.value_or(sign.place.y)};
        sign.player = player.value_or(sign.player);
        if (const auto caption = FindEntry(line, keys::kCaption)) {
            sign.caption = std::string(line.substr(caption->valueBegin));
        }
    }

    // A plot's settlers stand on it, wherever its coordinate line stands in its block.
    void StorePlot() {
        if (!x_ || !y_) {
            return;
        }
        const PlotPlace place{*x_, *y_};
        for (const std::int32_t owner : settlers_) {
            if (owner >= 0 && owner < model_.BarbarianNumber()) {
                model_.players[static_cast<std::size_t>(owner)].lastSettler = place;
            }
        }
        if (model_.Contains(place)) {
            model_.Store(place, plot_);
            KeepCitiesAndUnits(place);
        }
    }

    void KeepCitiesAndUnits(PlotPlace place) {
        for (MapCity& city : plotCities_) {
            if (model_.cities.size() < kMostNamedCities) {
                city.place = place;
                model_.cities.push_back(std::move(city));
            }
        }
        for (MapUnit& unit : plotUnits_) {
            if (model_.units.size() < kMostTypedUnits) {
                unit.place = place;
                model_.units.push_back(unit);
            }
        }
    }

    // A city or unit of a number that names no player block read so far counts for nobody.
    void Count(std::int32_t owner, std::int64_t MapPlayer::*count) {
        if (owner >= 0 && owner < model_.BarbarianNumber()) {
            ++(model_.players[static_cast<std::size_t>(owner)].*count);
        }
    }

    // The grid is made when the first plot comes (the map block stands before the plots), or
    // at the end for a scenario without plots.
    void AllocateOnce() {
        if (keepsPlots_ && !allocated_) {
            allocated_ = true;
            std::vector<MapPlayer> players = std::move(model_.players);
            std::vector<MapSign> signs = std::move(model_.signs);
            model_ = MapModel(size_);
            model_.players = std::move(players);
            model_.signs = std::move(signs);
        }
    }

    const bool keepsPlots_;
    MapModel model_;
    MapSize size_;
    bool allocated_ = false;
    Block block_ = Block::None;
    std::optional<std::int32_t> startX_;
    std::optional<std::int32_t> startY_;
    MapPlot plot_;
    std::optional<std::int32_t> x_;
    std::optional<std::int32_t> y_;
    std::vector<std::int32_t> settlers_;
    std::vector<MapCity> plotCities_;
    std::vector<MapUnit> plotUnits_;
    std::map<std::string, std::uint16_t, std::less<>> typeIndex_;
    bool inCity_ = false;
};

// How many cells of side plotsPerCell it takes to cover plots.
std::int32_t CellsCovering(std::int32_t plots, std::int32_t plotsPerCell) {
    return static_cast<std::int32_t>((std::int64_t{plots} + plotsPerCell - 1) / plotsPerCell);
}

}  // namespace

std::int32_t PlotsPerCell(MapSize size) {
    const std::int32_t longest = std::max({size.GridWidth, size.GridHeight, 1});
    return std::max(1, CellsCovering(longest, kMostCellsAlong));
}

MapModel::MapModel(MapSize size) : size_(size), plotsPerCell_(scenario::PlotsPerCell(size)) {
    if (size.GridWidth < 0 || size.GridHeight < 0) {
        throw MapModelError("The map has a negative size", size);
    }
    if (size.GridWidth == 0 || size.GridHeight == 0) {
        throw MapModelError("The map has no plots to draw: its width is " +
                                std::to_string(size.GridWidth) + " and its height is " +
                                std::to_string(size.GridHeight),
                            size);
    }
    cellGrid_ = {CellsCovering(size.GridWidth, plotsPerCell_),
                 CellsCovering(size.GridHeight, plotsPerCell_)};
    cells_.resize(static_cast<std::size_t>(cellGrid_.GridWidth) *
                  static_cast<std::size_t>(cellGrid_.GridHeight));
}

bool MapModel::Contains(PlotPlace place) const {
    return place.x >= 0 && place.y >= 0 && place.x < size_.GridWidth && place.y < size_.GridHeight;
}

const MapPlot& MapModel::At(PlotPlace place) const {
    return cells_[IndexOf(place)];
}

MapPlot& MapModel::At(PlotPlace place) {
    return cells_[IndexOf(place)];
}

const MapPlot& MapModel::Cell(PlotPlace cell) const {
    return cells_[CellIndex(cell)];
}

void MapModel::Store(PlotPlace place, const MapPlot& plot) {
    MapPlot& cell = At(place);
    const std::uint8_t city = plot.cityOwner != kNoOwner ? plot.cityOwner : cell.cityOwner;
    const std::uint8_t unit = plot.unitOwner != kNoOwner ? plot.unitOwner : cell.unitOwner;
    if (IsCellCorner(place)) {
        cell = plot;
    }
    cell.cityOwner = city;
    cell.unitOwner = unit;
}

std::size_t MapModel::IndexOf(PlotPlace place) const {
    return CellIndex({place.x / plotsPerCell_, place.y / plotsPerCell_});
}

std::size_t MapModel::CellIndex(PlotPlace cell) const {
    return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(cellGrid_.GridWidth) +
           static_cast<std::size_t>(cell.x);
}

bool MapModel::IsCellCorner(PlotPlace place) const {
    return place.x % plotsPerCell_ == 0 && place.y % plotsPerCell_ == 0;
}

std::uint8_t StoredOwner(std::int32_t owner) {
    if (owner < 0) {
        return kNoOwner;
    }
    return owner < kOtherOwner ? static_cast<std::uint8_t>(owner) : kOtherOwner;
}

namespace {

MapModel ReadModel(const std::string& path, bool keepsPlots) {
    LineReader reader(path);
    ModelReader model(keepsPlots);
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        model.Take(line);
    }
    reader.Close();
    return model.Finished();
}

}  // namespace

MapModel ReadMapModel(const std::string& path) {
    return ReadModel(path, true);
}

std::vector<MapPlayer> ReadMapPlayers(const std::string& path) {
    return ReadModel(path, false).players;
}

}  // namespace scenario
