#include "scenario/map_model.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <exception>
#include <iterator>
#include <map>
#include <span>
#include <string_view>

#include "scenario/game_reading.hpp"
#include "scenario/key_scanner.hpp"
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

// Reads one scenario line after the other into a model, each as the game reads it where it stands
// (game_reading.hpp); the size as the summary reads it, where the plots are kept.
class ModelReader {
  public:
    // A reader that keeps no plots makes no grid.
    explicit ModelReader(bool keepsPlots) : keepsPlots_(keepsPlots) {}

    MapModel Finished() {
        AllocateOnce();
        return std::move(model_);
    }

    void Take(std::string_view line) {
        if (keepsPlots_) {
            TakeMapSize(line);
        }
        const LineReading reading = ReadingOf(line, blocks_.Current());
        if (reading.markers != 0) {
            TakeMarker(MarkerOf(static_cast<LineKey>(std::countr_zero(reading.markers))));
            return;
        }
        switch (blocks_.Current()) {
            case BlockKind::Player:
                TakePlayerLine(reading);
                break;
            case BlockKind::Plot:
                TakePlotLine(reading);
                break;
            case BlockKind::Unit:
                TakeUnitLine(reading);
                break;
            case BlockKind::City:
                TakeCityLine(line, reading);
                break;
            case BlockKind::Sign:
                TakeSignLine(line, reading);
                break;
            default:
                break;
        }
    }

  private:
    // A block opens where the marker makes it the current one, and closes where it ends it.
    void TakeMarker(const BlockMarker& marker) {
        const BlockKind before = blocks_.Current();
        blocks_.Take(marker);
        if (marker.begins && blocks_.Current() == marker.kind) {
            Open(marker.kind);
        } else if (!marker.begins && before == marker.kind && blocks_.Current() != marker.kind) {
            Close(marker.kind);
        }
    }

    void Open(BlockKind kind) {
        switch (kind) {
            case BlockKind::Player: {
                const std::int32_t number = model_.BarbarianNumber();
                model_.players.emplace_back().number = number;
                break;
            }
            case BlockKind::Plot:
                AllocateOnce();
                plot_ = MapPlot{};
                place_.reset();
                settlers_.clear();
                plotCities_.clear();
                plotUnits_.clear();
                break;
            case BlockKind::Unit:
                unit_ = UnitRead{};
                break;
            case BlockKind::City:
                city_ = CityRead{};
                break;
            case BlockKind::Sign:
                model_.signs.emplace_back();
                break;
            default:
                break;
        }
    }

    void Close(BlockKind kind) {
        if (kind == BlockKind::Plot) {
            StorePlot();
        } else if (kind == BlockKind::Unit && unit_.owner) {
            CloseUnit();
        } else if (kind == BlockKind::City && city_.owner) {
            plot_.cityOwner = StoredOwner(*city_.owner);
            Count(*city_.owner, &MapPlayer::cities);
            plotCities_.push_back({{}, *city_.owner, std::move(city_.name)});
        }
    }

    void CloseUnit() {
        const std::int32_t owner = *unit_.owner;
        plot_.unitOwner = StoredOwner(owner);
        Count(owner, &MapPlayer::units);
        if (IsSettlerType(unit_.type)) {
            settlers_.push_back(owner);
        }
        if (const auto type = TypeIndex(unit_.type)) {
            plotUnits_.push_back({{}, owner, *type});
        }
    }

    // A unit type's index among the model's unit types, kept once for all the units of that type;
    // nothing once the model holds as many types as it keeps.
    std::optional<std::uint16_t> TypeIndex(const std::string& type) {
        auto known = typeIndex_.find(type);
        if (known == typeIndex_.end()) {
            if (model_.unitTypes.size() == kMostUnitTypes) {
                return std::nullopt;
            }
            known = typeIndex_.emplace(type, model_.unitTypes.size()).first;
            model_.unitTypes.push_back(type);
        }
        return known->second;
    }

    void TakeMapSize(std::string_view line) {
        if (StatesMapSize(line, SummaryLabel::Width)) {
            size_.GridWidth = ParseInteger(MapSizeText(line, SummaryLabel::Width));
        }
        if (StatesMapSize(line, SummaryLabel::Height)) {
            size_.GridHeight = ParseInteger(MapSizeText(line, SummaryLabel::Height));
        }
    }

    void TakePlayerLine(const LineReading& reading) {
        MapPlayer& player = model_.players.back();
        const std::optional<LineKey> key = reading.Key();
        if (!key) {
            return;
        }
        switch (*key) {
            case LineKey::Team:
                player.team = IntegerValue(reading.entry);
                break;
            case LineKey::LeaderType:
                player.leader = std::string(reading.entry.value);
                break;
            case LineKey::CivType:
                player.civilization = std::string(reading.entry.value);
                break;
            case LineKey::StartingX:
                player.start =
                    PlotPlace{IntegerValue(reading.entry), IntegerValue(*reading.companion)};
                break;
            default:
                break;
        }
    }

    void TakePlotLine(const LineReading& reading) {
        const std::optional<LineKey> key = reading.Key();
        if (!key) {
            return;
        }
        switch (*key) {
            case LineKey::PlotX:
                place_ = PlotPlace{IntegerValue(reading.entry), IntegerValue(*reading.companion)};
                break;
            case LineKey::PlotType:
                plot_.kind = PlotKindOf(IntegerValue(reading.entry));
                break;
            case LineKey::TerrainType:
                plot_.terrain = TerrainNamed(reading.entry.value);
                break;
            case LineKey::FeatureType:
                plot_.feature = FeatureNamed(reading.entry.value);
                break;
            case LineKey::NorthOfRiver:
                plot_.riverOnSouthEdge = true;
                break;
            case LineKey::WestOfRiver:
                plot_.riverOnEastEdge = true;
                break;
            default:
                break;
        }
    }

    // A unit is its last type and owner read.
    void TakeUnitLine(const LineReading& reading) {
        if (reading.Reads(LineKey::UnitType)) {
            unit_.owner = IntegerValue(*reading.companion);
            unit_.type = std::string(reading.entry.value);
        }
    }

    // A city is its last owner and name read.
    void TakeCityLine(std::string_view line, const LineReading& reading) {
        if (reading.Reads(LineKey::CityOwner)) {
            city_.owner = IntegerValue(reading.entry);
        } else if (reading.Reads(LineKey::CityName)) {
            city_.name = std::string(line.substr(reading.entry.valueBegin, kMostCityNameBytes));
        }
    }

    void TakeSignLine(std::string_view line, const LineReading& reading) {
        MapSign& sign = model_.signs.back();
        const std::optional<LineKey> key = reading.Key();
        if (!key) {
            return;
        }
        switch (*key) {
            case LineKey::SignX:
                sign.place.x = IntegerValue(reading.entry);
                break;
            case LineKey::SignY:
                sign.place.y = IntegerValue(reading.entry);
                break;
            case LineKey::SignPlayer:
                sign.player = IntegerValue(reading.entry);
                break;
            case LineKey::Caption:
                sign.caption = std::string(line.substr(reading.entry.valueBegin));
                break;
            default:
                break;
        }
    }

    // A plot's settlers stand on it, wherever its coordinate line stands in its block.
    void StorePlot() {
        if (!place_) {
            return;
        }
        for (const std::int32_t owner : settlers_) {
            if (owner >= 0 && owner < model_.BarbarianNumber()) {
                model_.players[static_cast<std::size_t>(owner)].lastSettler = place_;
            }
        }
        if (model_.Contains(*place_)) {
            model_.Store(*place_, plot_);
            KeepCitiesAndUnits(*place_);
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
    BlockTracker blocks_;
    MapPlot plot_;
    std::optional<PlotPlace> place_;
    std::vector<std::int32_t> settlers_;
    // The unit or city block open: what the game has read of it so far.
    struct UnitRead {
        std::optional<std::int32_t> owner;
        std::string type;  // UnitType value, scenario bytes
    };
    struct CityRead {
        std::optional<std::int32_t> owner;
        std::string name;  // CityName value, scenario bytes
    };
    UnitRead unit_;
    CityRead city_;
    // The cities and units of the plot block open.
    std::vector<MapCity> plotCities_;
    std::vector<MapUnit> plotUnits_;
    std::map<std::string, std::uint16_t, std::less<>> typeIndex_;
};

// Whether a line begins a block that is neither a unit nor a city. Such a line sets the block
// that the lines after it stand in whatever blocks stand open before it, and a plot block that
// it begins starts afresh: the players' reading after it depends on no line before it but those
// that change a player.
bool BeginsOuterBlock(std::string_view line) {
    const std::uint32_t markers = ReadingOf(line, BlockKind::None).markers;
    if (markers == 0) {
        return false;
    }
    const BlockMarker& marker = MarkerOf(static_cast<LineKey>(std::countr_zero(markers)));
    return marker.begins && marker.kind != BlockKind::Unit && marker.kind != BlockKind::City;
}

// The start of the line before the line that starts at start (> 0) of stored.
std::size_t PreviousLineStart(std::string_view stored, std::size_t start) {
    return start < 2 ? 0 : stored.rfind('\n', start - 2) + 1;
}

// Where the line that starts at start of stored ends: at its LF, or at the end of stored.
std::size_t LineEndOf(std::string_view stored, std::size_t start) {
    return std::min(stored.find('\n', start), stored.size());
}

// The patterns of the lines where a unit or a city may name its owner: a unit is read only where
// its owner stands on its type's line, a city's owner is a line of its own.
std::span<const std::string_view> OwnerPatterns() {
    static const std::array<std::string, 2> texts = {std::string(keys::kUnitOwner) + "=",
                                                     std::string(keys::kCityOwner) + "="};
    static const std::array<std::string_view, 2> patterns = {texts[0], texts[1]};
    return patterns;
}

// The lines that may begin a player block, found by a pair of bytes of its marker that scenarios
// seldom hold elsewhere.
const PairScanner& PlayerMarkers() {
    static const PairScanner scanner = [] {
        const std::string_view marker = BeginText(BlockKind::Player);
        return PairScanner(marker.substr(marker.find("ay"), 2));
    }();
    return scanner;
}

// Reads the players beside a summary, block after block of stored lines, and reads as the game
// does only the lines that may change a player, found in the summary's scan (the owners of units
// and cities) and in a scan for the marker of player blocks: each such line is read with the
// lines of its block before it, from the last line that begins an outer block, and the lines
// after it, up to the next one. Every other line may change the blocks open but no player, and
// the next line that begins an outer block sets them again. The reading is whole at the end of
// each block of stored lines: it reads the block's last lines from the last line that begins an
// outer block. A failure ends the players' reading and is kept, the summary goes on.
class PlayerLines final : public ReaderBesideSummary {
  public:
    std::span<const std::string_view> Patterns() const override { return OwnerPatterns(); }

    void TakeStored(std::string_view stored, const std::vector<std::size_t>& ownerLines) override {
        if (failure_) {
            return;
        }
        try {
            TakeLines(stored, ownerLines);
        } catch (const std::exception&) {
            failure_ = std::current_exception();
        }
    }

    SummaryPlayers Finished() { return {reader_.Finished().players, failure_}; }

  private:
    void TakeLines(std::string_view stored, const std::vector<std::size_t>& ownerLines) {
        markerLines_.clear();
        PlayerMarkers().FindLines(stored, markerLines_);
        candidates_.clear();
        std::merge(ownerLines.begin(), ownerLines.end(), markerLines_.begin(), markerLines_.end(),
                   std::back_inserter(candidates_));
        // Every line before from that may change a player has been read.
        std::size_t from = settling_ ? ReadBlockOf(stored, 0, false) : 0;
        for (const std::size_t candidate : candidates_) {
            if (candidate >= from) {
                ReadLines(stored, LastOuterBegin(stored, from, candidate), candidate);
                from = ReadBlockOf(stored, candidate, true);
            }
        }
        if (!settling_) {
            ReadLines(stored, LastOuterBegin(stored, from, stored.size()), stored.size());
        }
    }

    // Reads the lines of stored from the line at start on up to the next line that begins an
    // outer block, which is left unread, and returns where it starts; the line at start is read
    // whatever it begins where first. Where stored ends first, the next block of stored lines
    // goes on from its start.
    std::size_t ReadBlockOf(std::string_view stored, std::size_t start, bool first) {
        settling_ = true;
        while (start < stored.size()) {
            const std::size_t end = LineEndOf(stored, start);
            const std::string_view line = WithoutCrs(stored.substr(start, end - start));
            if (!first && BeginsOuterBlock(line)) {
                settling_ = false;
                return start;
            }
            reader_.Take(line);
            first = false;
            start = end + 1;
        }
        return stored.size();
    }

    // Reads every line that starts at or after begin and before end.
    void ReadLines(std::string_view stored, std::size_t begin, std::size_t end) {
        while (begin < end) {
            const std::size_t lineEnd = LineEndOf(stored, begin);
            reader_.Take(WithoutCrs(stored.substr(begin, lineEnd - begin)));
            begin = lineEnd + 1;
        }
    }

    // The start of the last line that begins an outer block among the lines from the line at from
    // to the line at to (at the end of stored: none), or from where none does.
    std::size_t LastOuterBegin(std::string_view stored, std::size_t from, std::size_t to) {
        for (std::size_t start = to;; start = PreviousLineStart(stored, start)) {
            if (start < stored.size() && MayBeginBlock(stored, start) &&
                BeginsOuterBlock(
                    WithoutCrs(stored.substr(start, LineEndOf(stored, start) - start)))) {
                return start;
            }
            if (start <= from) {
                return from;
            }
        }
    }

    // Every begin marker holds a "B".
    static bool MayBeginBlock(std::string_view stored, std::size_t start) {
        const std::size_t end = LineEndOf(stored, start);
        return stored.substr(start, end - start).find('B') != std::string_view::npos;
    }

    // The stored line as the reader gives it, without CRs.
    std::string_view WithoutCrs(std::string_view stored) {
        line_.clear();
        std::copy_if(stored.begin(), stored.end(), std::back_inserter(line_),
                     [](char c) { return c != '\r'; });
        return line_;
    }

    ModelReader reader_{false};
    // Whether the lines read last may still change a player: the next block of stored lines is
    // read from its start up to its first line that begins an outer block.
    bool settling_ = false;
    std::exception_ptr failure_;
    std::vector<std::size_t> markerLines_;
    std::vector<std::size_t> candidates_;
    std::string line_;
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

MapModel ReadMapModel(const std::string& path) {
    LineReader reader(path);
    ModelReader model(true);
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        model.Take(line);
    }
    reader.Close();
    return model.Finished();
}

std::vector<MapPlayer> SummaryPlayers::Players() && {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    return std::move(players_);
}

SummaryPlayers RunSummaryWithPlayers(const std::string& path, SummarySink& sink, MapSize& size) {
    PlayerLines players;
    RunSummary(path, sink, size, &players);
    return players.Finished();
}

std::vector<MapPlayer> ReadMapPlayers(const std::string& path) {
    IgnoringSummarySink sink;
    MapSize size;
    return RunSummaryWithPlayers(path, sink, size).Players();
}

}  // namespace scenario
