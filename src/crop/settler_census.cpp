#include "crop/crop_error.hpp"
#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/line_entries.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace {

// Keys that the census reads where the game reads them.
constexpr LineKeys kCensusKeys = {
    LineKey::Team,       LineKey::StartingX, LineKey::LeaderType, LineKey::CivType,
    LineKey::NumPlots,   LineKey::NumSigns,  LineKey::PlotX,      LineKey::UnitType,
    LineKey::SignX,      LineKey::SignY,     LineKey::SignPlayer, LineKey::GridWidth,
    LineKey::GridHeight,
};

void TakeName(CurrentLine& line, LineKey key, std::string& target) {
    if (line.Contains(key)) {
        target = std::string(line.Reading().entry.value.substr(0, kMaxNameBytes));
    }
}

[[noreturn]] void RefuseMoreThan(std::size_t bound, CropError::Kind kind) {
    throw CropError(kind, {std::to_string(bound)});
}

bool IsInner(BlockKind kind) {
    return kind == BlockKind::Unit || kind == BlockKind::City;
}

// The player under whom a sign is counted.
std::int32_t CountedPlayer(std::int32_t player) {
    return player >= 0 && static_cast<std::size_t>(player) < kMaxPlayerBlocks ? player : -1;
}

// Whether next is the coordinate count steps up from first.
bool Follows(std::optional<std::int32_t> next, std::optional<std::int32_t> first,
             std::int64_t count) {
    return next && first && std::int64_t{*next} == std::int64_t{*first} + count;
}

}  // namespace

// Most lines start or end no block and hold none of the keys that the census reads.
void CensusPass::Take(CurrentLine& line, LineSink& /*out*/) {
    const BlockKind before = structure_.Current();
    structure_.Take(line.Text(), line.Keys());
    const BlockKind after = structure_.Current();
    if (before != after) {
        FollowBlocks(before, after);
        return;
    }
    if (line.Keys().Among(kCensusKeys).Empty()) {
        return;
    }
    TakeMapSize(line);
    switch (after) {
        case BlockKind::Player:
            TakePlayerLine(line);
            break;
        case BlockKind::Map:
            TakeHeaderLine(line);
            break;
        case BlockKind::Plot:
            TakePlotCoordinates(line);
            break;
        case BlockKind::Unit:
            TakeUnitLine(line);
            break;
        case BlockKind::Sign:
            TakeSignLine(line);
            break;
        default:
            break;
    }
}

void CensusPass::Finish(LineSink& /*out*/) {
    structure_.Finish();
    census_.hasMapHeader = structure_.SawMapHeader();
    const auto& plots = census_.plotCount;
    if (plots && plots->value > census_.plotsAfterHeader) {
        throw CropError(CropError::Kind::PlotCountPastBlocks,
                        {std::to_string(plots->line), std::to_string(plots->value),
                         std::to_string(census_.plotsAfterHeader)});
    }
}

// A unit or city opens and closes inside its plot, which stays open.
void CensusPass::FollowBlocks(BlockKind before, BlockKind after) {
    const bool opensInPlot = before == BlockKind::Plot && IsInner(after);
    const bool closesInPlot = IsInner(before) && after == BlockKind::Plot;
    if (!opensInPlot) {
        CloseBlock(before);
    }
    if (!closesInPlot) {
        OpenBlock(after);
    }
}

void CensusPass::OpenBlock(BlockKind kind) {
    switch (kind) {
        case BlockKind::Team:
            if (static_cast<std::size_t>(census_.teamBlocks) == kMaxTeamBlocks) {
                RefuseMoreThan(kMaxTeamBlocks, CropError::Kind::TooManyTeamBlocks);
            }
            ++census_.teamBlocks;
            break;
        case BlockKind::Player:
            if (census_.players.size() == kMaxPlayerBlocks) {
                RefuseMoreThan(kMaxPlayerBlocks, CropError::Kind::TooManyPlayerBlocks);
            }
            census_.players.emplace_back();
            break;
        case BlockKind::Plot:
            plot_ = PlotInCensus{};
            break;
        case BlockKind::Unit:
            unit_ = UnitInCensus{};
            break;
        case BlockKind::Sign:
            sign_ = SignRecord{};
            signLine_ = structure_.LineNumber();
            break;
        default:
            break;
    }
}

void CensusPass::CloseBlock(BlockKind kind) {
    switch (kind) {
        case BlockKind::Map:
            headerRead_ = true;
            signsRead_ = !census_.plotCount || census_.plotCount->value <= 0;
            break;
        case BlockKind::Plot:
            RecordSettlers();
            CountPlot();
            break;
        case BlockKind::Unit:
            RecordUnit();
            break;
        case BlockKind::Sign:
            CountSign();
            break;
        default:
            break;
    }
}

// A player's team, its start and its names.
void CensusPass::TakePlayerLine(CurrentLine& line) {
    PlayerRecord& player = census_.players.back();
    TakeNumber(line, LineKey::Team, player.team);
    TakeNumberPair(line, LineKey::StartingX, player.startX, player.startY);
    TakeName(line, LineKey::LeaderType, player.leader);
    TakeName(line, LineKey::CivType, player.civilization);
}

void CensusPass::TakeHeaderLine(CurrentLine& line) {
    for (auto [key, count] : {std::pair{LineKey::NumPlots, &census_.plotCount},
                              std::pair{LineKey::NumSigns, &census_.signCount}}) {
        if (const auto value = NumberOf(line, key)) {
            *count = HeaderCount{*value, structure_.LineNumber()};
        }
    }
}

void CensusPass::TakeNumberPair(CurrentLine& line, LineKey key, std::optional<std::int32_t>& x,
                                std::optional<std::int32_t>& y) {
    if (line.Contains(key)) {
        x = scenario::IntegerValue(line.Reading().entry);
        y = scenario::IntegerValue(*line.Reading().companion);
    }
}

// Coordinates in the form that the game writes them are read without looking for their entries.
void CensusPass::TakePlotCoordinates(CurrentLine& line) {
    if (line.Contains(LineKey::PlotX)) {
        if (const auto written = line.WrittenCoordinates()) {
            std::tie(plot_.x, plot_.y) = *written;
            return;
        }
    }
    TakeNumberPair(line, LineKey::PlotX, plot_.x, plot_.y);
}

// A unit is its last type and owner read.
void CensusPass::TakeUnitLine(CurrentLine& line) {
    if (line.Contains(LineKey::UnitType)) {
        const scenario::LineReading& reading = line.Reading();
        unit_.owner = std::string(scenario::NumberText(*reading.companion));
        unit_.settler = scenario::IsSettlerType(reading.entry.value);
    }
}

void CensusPass::RecordUnit() {
    if (!unit_.owner || !unit_.settler) {
        return;
    }
    if (lists_.settlerOwners.size() + plot_.settlers.size() == kMaxSettlers) {
        RefuseMoreThan(kMaxSettlers, CropError::Kind::TooManySettlers);
    }
    plot_.settlers.push_back(std::move(*unit_.owner));
}

// A plot's settlers stand on it, wherever its coordinates stand in its block; a settler on a plot
// without coordinates stands nowhere the crop can tell.
void CensusPass::RecordSettlers() {
    if (!plot_.x || !plot_.y) {
        return;
    }
    for (std::string& owner : plot_.settlers) {
        lists_.settlerOwners.push_back(std::move(owner));
        lists_.settlerX.push_back(scenario::IntegerText(*plot_.x));
        lists_.settlerY.push_back(scenario::IntegerText(*plot_.y));
    }
}

// The plot blocks after the map header that its count takes are read; the signs are read after
// the last of them.
void CensusPass::CountPlot() {
    if (!headerRead_) {
        return;
    }
    const std::int64_t index = census_.plotsAfterHeader++;
    if (!census_.plotCount || index >= census_.plotCount->value) {
        return;
    }
    RecordReadPlot();
    signsRead_ = index + 1 == census_.plotCount->value;
}

// A plot that stands next after the last one read, up its column or along its row, lengthens its
// run; a run of one plot may go either way.
void CensusPass::RecordReadPlot() {
    ++readPlots_;
    std::vector<PlotRun>& runs = census_.readPlots;
    if (!runs.empty()) {
        PlotRun& last = runs.back();
        const bool alongRow = last.along == PlotRun::Along::Row && last.y == plot_.y &&
                              Follows(plot_.x, last.x, last.count);
        const bool upColumn = (last.along == PlotRun::Along::Column || last.count == 1) &&
                              last.x == plot_.x && Follows(plot_.y, last.y, last.count);
        if (alongRow || upColumn) {
            last.along = upColumn ? PlotRun::Along::Column : PlotRun::Along::Row;
            ++last.count;
            return;
        }
    }
    runs.push_back({plot_.x, plot_.y, 1, PlotRun::Along::Row});
}

// Every sign is kept with its place, its player and how the game reads it.
void CensusPass::CountSign() {
    SignInCensus& sign = census_.signs.emplace_back();
    sign.sign = sign_;
    sign.sign.player = CountedPlayer(sign_.player);
    sign.line = signLine_;
    sign.readPlotsBefore = readPlots_;
    if (!headerRead_) {
        return;
    }
    if (!signsRead_) {
        sign.reading = SignReading::SkippedAmongPlots;
        return;
    }
    const std::int64_t index = signsAfterPlots_++;
    if (census_.signCount && index < census_.signCount->value) {
        sign.reading = SignReading::Read;
    }
}

void CensusPass::TakeSignLine(CurrentLine& line) {
    TakeNumber(line, LineKey::SignX, sign_.x);
    TakeNumber(line, LineKey::SignY, sign_.y);
    sign_.player = NumberOf(line, LineKey::SignPlayer).value_or(sign_.player);
}

// The size as a summary of the scenario reads it: the last size line wins.
void CensusPass::TakeMapSize(CurrentLine& line) {
    if (line.Contains(LineKey::GridWidth)) {
        census_.width = scenario::ParseInteger(
            scenario::MapSizeText(line.Text(), scenario::SummaryLabel::Width));
    }
    if (line.Contains(LineKey::GridHeight)) {
        census_.height = scenario::ParseInteger(
            scenario::MapSizeText(line.Text(), scenario::SummaryLabel::Height));
    }
}

}  // namespace crop
