#include "crop/crop_error.hpp"
#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/key_readings.hpp"
#include "scenario/line_entries.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

// Keys that the census reads outside player and sign blocks.
constexpr LineKeys kCensusKeys = {LineKey::PlotX, LineKey::PlotY, LineKey::UnitOwner,
                                  LineKey::TeamId};

void TakeName(const CurrentLine& line, LineKey key, std::string& target) {
    if (line.Contains(key)) {
        target = std::string(
            scenario::FindEntry(line.Text(), TextOf(key))->value.substr(0, kMaxNameBytes));
    }
}

[[noreturn]] void RefuseMoreThan(std::size_t bound, CropError::Kind kind) {
    throw CropError(kind, {std::to_string(bound)});
}

}  // namespace

// Most lines start or end no block, stand in none that the census reads line by line, and hold
// none of the keys it reads.
void CensusPass::Take(CurrentLine& line, LineSink& /*out*/) {
    const BlockKind before = structure_.Outer();
    structure_.Take(line.Text(), line.Keys());
    const BlockKind block = structure_.Outer();
    TakeMapSize(line);
    if (block == before && block != BlockKind::Player && block != BlockKind::Sign &&
        line.Keys().Among(kCensusKeys).Empty()) {
        return;
    }
    if (block != before) {
        CloseBlock(before);
        OpenBlock(block);
    }
    switch (block) {
        case BlockKind::Team:
            TakeTeamLine(line);
            break;
        case BlockKind::Player:
            TakePlayerLine(line);
            break;
        case BlockKind::Plot:
            TakePlotLine(line);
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
}

void CensusPass::OpenBlock(BlockKind kind) {
    switch (kind) {
        case BlockKind::Team:
            if (census_.teamIds.size() == kMaxTeamBlocks) {
                RefuseMoreThan(kMaxTeamBlocks, CropError::Kind::TooManyTeamBlocks);
            }
            census_.teamIds.emplace_back();
            break;
        case BlockKind::Player:
            if (census_.players.size() == kMaxPlayerBlocks) {
                RefuseMoreThan(kMaxPlayerBlocks, CropError::Kind::TooManyPlayerBlocks);
            }
            census_.players.emplace_back();
            break;
        case BlockKind::Plot:
            plotX_.reset();
            plotY_.reset();
            plotSettlers_.clear();
            break;
        case BlockKind::Sign:
            sign_ = SignRecord{};
            break;
        default:
            break;
    }
}

// A plot's settlers stand on it, wherever its coordinates stand in its block; a sign that the
// crop does not cut is counted by its player.
void CensusPass::CloseBlock(BlockKind kind) {
    if (kind == BlockKind::Plot) {
        RecordSettlers();
    }
    if (kind == BlockKind::Sign && !CutsPlace(crop_, sign_.x, sign_.y)) {
        const bool mayBePlayer =
            sign_.player >= 0 && static_cast<std::size_t>(sign_.player) < kMaxPlayerBlocks;
        ++census_.signsOutsideStrip[mayBePlayer ? sign_.player : -1];
    }
}

void CensusPass::TakeTeamLine(const CurrentLine& line) {
    TakeNumber(line, LineKey::TeamId, census_.teamIds.back());
}

// A player's team, its start and its names.
void CensusPass::TakePlayerLine(const CurrentLine& line) {
    PlayerRecord& player = census_.players.back();
    TakeNumber(line, LineKey::Team, player.team);
    TakeNumber(line, LineKey::StartingX, player.startX);
    TakeNumber(line, LineKey::StartingY, player.startY);
    TakeName(line, LineKey::LeaderType, player.leader);
    TakeName(line, LineKey::CivType, player.civilization);
}

void CensusPass::TakePlotLine(const CurrentLine& line) {
    if (line.Contains(LineKey::PlotX)) {
        if (const auto written =
                WrittenPair(line.Text(), keys::kWrittenPlotX, keys::kWrittenPlotY)) {
            std::tie(plotX_, plotY_) = *written;
            return;
        }
    }
    TakeNumber(line, LineKey::PlotX, plotX_);
    TakeNumber(line, LineKey::PlotY, plotY_);
    if (!line.Contains(LineKey::UnitOwner)) {
        return;
    }
    if (const auto owner = scenario::SettlerOwner(line.Text())) {
        if (lists_.settlerOwners.size() + plotSettlers_.size() == kMaxSettlers) {
            RefuseMoreThan(kMaxSettlers, CropError::Kind::TooManySettlers);
        }
        plotSettlers_.emplace_back(*owner);
    }
}

// A settler on a plot without both coordinates stands nowhere the crop can tell.
void CensusPass::RecordSettlers() {
    if (!plotX_ || !plotY_) {
        return;
    }
    for (std::string& owner : plotSettlers_) {
        lists_.settlerOwners.push_back(std::move(owner));
        lists_.settlerX.push_back(scenario::IntegerText(*plotX_));
        lists_.settlerY.push_back(scenario::IntegerText(*plotY_));
    }
    plotSettlers_.clear();
}

void CensusPass::TakeSignLine(const CurrentLine& line) {
    TakeNumber(line, LineKey::SignX, sign_.x);
    TakeNumber(line, LineKey::SignY, sign_.y);
    sign_.player = NumberOf(line, LineKey::SignPlayer).value_or(sign_.player);
}

// The size as a summary of the scenario reads it: the last size line wins.
void CensusPass::TakeMapSize(const CurrentLine& line) {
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
