#include "scenario/map_model.hpp"

#include <algorithm>
#include <array>
#include <string_view>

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

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The value behind key in a normalised line, up to the next comma.
std::string_view ValueOf(std::string_view line, std::string_view key) {
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = line.substr(at + key.size());
    return rest.substr(0, rest.find(','));
}

std::int32_t IntegerOf(std::string_view line, std::string_view key) {
    return ParseInteger(ValueOf(line, key));
}

// line with every blank and TAB removed, into out (whose memory is reused line after line).
void NormaliseInto(std::string_view line, std::string& out) {
    out.clear();
    for (const char c : line) {
        if (c != ' ' && c != '\t') {
            out.push_back(c);
        }
    }
}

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

enum class Block { None, Player, Map, Plot, Sign };

// Reads one scenario line after the other into a model.
class ModelReader {
  public:
    MapModel Finished() {
        AllocateOnce();
        return std::move(model_);
    }

    void Take(std::string_view line) {
        NormaliseInto(line, normalised_);
        const std::string_view text = normalised_;
        if (TakeMarker(text)) {
            return;
        }
        switch (block_) {
            case Block::Player:
                TakePlayerLine(text);
                break;
            case Block::Map:
                TakeMapLine(text);
                break;
            case Block::Plot:
                TakePlotLine(text);
                break;
            case Block::Sign:
                TakeSignLine(line, text);
                break;
            case Block::None:
                break;
        }
    }

  private:
    bool TakeMarker(std::string_view text) {
        if (StartsWith(text, "BeginPlayer")) {
            block_ = Block::Player;
            const std::int32_t number = model_.BarbarianNumber();
            model_.players.emplace_back().number = number;
        } else if (StartsWith(text, "BeginMap")) {
            block_ = Block::Map;
        } else if (StartsWith(text, "BeginPlot")) {
            AllocateOnce();
            block_ = Block::Plot;
            plot_ = MapPlot{};
            place_.reset();
            inCity_ = false;
        } else if (StartsWith(text, "EndPlot")) {
            StorePlot();
            block_ = Block::None;
        } else if (StartsWith(text, "BeginSign")) {
            block_ = Block::Sign;
            model_.signs.emplace_back();
        } else if (StartsWith(text, "EndPlayer") || StartsWith(text, "EndMap") ||
                   StartsWith(text, "EndSign")) {
            block_ = Block::None;
        } else {
            return false;
        }
        return true;
    }

    void TakePlayerLine(std::string_view text) {
        MapPlayer& player = model_.players.back();
        if (StartsWith(text, "Team=")) {
            player.team = IntegerOf(text, "Team=");
        } else if (StartsWith(text, "LeaderType=")) {
            player.leader = std::string(ValueOf(text, "LeaderType="));
        } else if (StartsWith(text, "CivType=")) {
            player.civilization = std::string(ValueOf(text, "CivType="));
        } else if (StartsWith(text, "StartingX=")) {
            player.start = PlotPlace{IntegerOf(text, "StartingX="), IntegerOf(text, "StartingY=")};
        }
    }

    void TakeMapLine(std::string_view text) {
        if (StartsWith(text, "gridwidth=")) {
            size_.GridWidth = IntegerOf(text, "gridwidth=");
        } else if (StartsWith(text, "gridheight=")) {
            size_.GridHeight = IntegerOf(text, "gridheight=");
        }
    }

    void TakePlotLine(std::string_view text) {
        if (StartsWith(text, "x=")) {
            place_ = PlotPlace{IntegerOf(text, "x="), IntegerOf(text, "y=")};
        } else if (StartsWith(text, "PlotType=")) {
            plot_.kind = PlotKindOf(IntegerOf(text, "PlotType="));
        } else if (StartsWith(text, "TerrainType=")) {
            plot_.terrain = TerrainNamed(ValueOf(text, "TerrainType="));
        } else if (StartsWith(text, "FeatureType=")) {
            plot_.feature = FeatureNamed(ValueOf(text, "FeatureType="));
        } else if (StartsWith(text, "isNOfRiver")) {
            plot_.riverOnSouthEdge = true;
        } else if (StartsWith(text, "isWOfRiver")) {
            plot_.riverOnEastEdge = true;
        } else {
            TakeCityOrUnitLine(text);
        }
    }

    void TakeCityOrUnitLine(std::string_view text) {
        if (StartsWith(text, "BeginCity")) {
            inCity_ = true;
        } else if (StartsWith(text, "EndCity")) {
            inCity_ = false;
        } else if (inCity_ && StartsWith(text, "CityOwner=")) {
            plot_.cityOwner = StoredOwner(IntegerOf(text, "CityOwner="));
        } else if (text.find("UnitOwner=") != std::string_view::npos) {
            TakeUnit(text);
        }
    }

    void TakeUnit(std::string_view text) {
        const std::int32_t owner = IntegerOf(text, "UnitOwner=");
        plot_.unitOwner = StoredOwner(owner);
        if (place_ && StartsWith(text, "UnitType=UNIT_SETTLER,") && owner >= 0 &&
            owner < model_.BarbarianNumber()) {
            model_.players[static_cast<std::size_t>(owner)].lastSettler = place_;
        }
    }

    void TakeSignLine(std::string_view line, std::string_view text) {
        MapSign& sign = model_.signs.back();
        if (StartsWith(text, "plotX=")) {
            sign.place.x = IntegerOf(text, "plotX=");
        } else if (StartsWith(text, "plotY=")) {
            sign.place.y = IntegerOf(text, "plotY=");
        } else if (StartsWith(text, "playerType=")) {
            sign.player = IntegerOf(text, "playerType=");
        } else if (StartsWith(text, "caption=")) {
            sign.caption = std::string(line.substr(line.find("caption=") + 8));
        }
    }

    void StorePlot() {
        if (place_ && model_.Contains(*place_)) {
            model_.Store(*place_, plot_);
        }
    }

    // The grid is made when the first plot comes (the map block stands before the plots), or
    // at the end for a scenario without plots.
    void AllocateOnce() {
        if (!allocated_) {
            allocated_ = true;
            std::vector<MapPlayer> players = std::move(model_.players);
            std::vector<MapSign> signs = std::move(model_.signs);
            model_ = MapModel(size_);
            model_.players = std::move(players);
            model_.signs = std::move(signs);
        }
    }

    MapModel model_;
    MapSize size_;
    bool allocated_ = false;
    Block block_ = Block::None;
    MapPlot plot_;
    std::optional<PlotPlace> place_;
    bool inCity_ = false;
    std::string normalised_;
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
        throw MapModelError("The map has a negative size");
    }
    if (size.GridWidth == 0 || size.GridHeight == 0) {
        throw MapModelError("The map has no plots to draw: its width is " +
                            std::to_string(size.GridWidth) + " and its height is " +
                            std::to_string(size.GridHeight));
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

MapModel ReadMapModel(const std::string& path) {
    LineReader reader(path);
    ModelReader model;
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        model.Take(line);
    }
    reader.Close();
    return model.Finished();
}

}  // namespace scenario
