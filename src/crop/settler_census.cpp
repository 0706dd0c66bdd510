#include "crop/crop_error.hpp"
#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

constexpr LineKeys kSettlerKeys = {LineKey::CensusCoordinates, LineKey::Settler};

std::int32_t ValueLessKey(CurrentLine& line, std::string_view key) {
    return scenario::ParseInteger(scenario::RemoveAll(line.Normalised(), key));
}

std::optional<std::int32_t> NumberOf(CurrentLine& line, std::string_view key) {
    const auto number = NumberAfterKey(line.Text(), key);
    return number ? std::optional(number->value) : std::nullopt;
}

std::string NameOf(CurrentLine& line, std::string_view key) {
    return scenario::RemoveAll(line.Normalised(), key).substr(0, kMaxNameBytes);
}

}  // namespace

void CensusPass::Take(CurrentLine& line, LineSink& /*out*/) {
    const BlockKind before = structure_.Innermost();
    structure_.Take(line.Text(), line.Keys());
    const BlockKind block = structure_.Innermost();
    // Most lines start or end no block, stand in none that the census reads line by line, and
    // hold neither a plot's coordinates nor a settler.
    if (block == before && block != BlockKind::Player && block != BlockKind::Sign &&
        line.Keys().Among(kSettlerKeys).Empty()) {
        TakeMapSize(line);
        return;
    }
    // A settler gets the pair of the last coordinate line read before its unit line: in a
    // scenario that is the plot it stands on.
    if (line.Contains(LineKey::CensusCoordinates)) {
        PlotCoordinates(line, coordX_, coordY_);
    }
    TakeSettler(line);
    if (block == BlockKind::Team && before != BlockKind::Team) {
        ++census_.teamBlocks;
    }
    if (block == BlockKind::Player && before != BlockKind::Player) {
        if (census_.players.size() == kMaxPlayerBlocks) {
            throw CropError("The scenario holds more than " + std::to_string(kMaxPlayerBlocks) +
                            " player blocks");
        }
        census_.players.emplace_back();
    }
    if (block == BlockKind::Player) {
        TakePlayerLine(line);
    }
    if (block == BlockKind::Sign && before != BlockKind::Sign) {
        sign_ = SignRecord{};
    }
    if (block == BlockKind::Sign) {
        TakeSignLine(line);
    }
    if (before == BlockKind::Sign && block != BlockKind::Sign && !SignInCutStrip(crop_, sign_)) {
        const bool mayBePlayer =
            sign_.player >= 0 && static_cast<std::size_t>(sign_.player) < kMaxPlayerBlocks;
        ++census_.signsOutsideStrip[mayBePlayer ? sign_.player : -1];
    }
    TakeMapSize(line);
}

void CensusPass::Finish(LineSink& /*out*/) {
    structure_.Finish();
}

void CensusPass::TakeSettler(CurrentLine& line) {
    if (line.Contains(LineKey::Settler)) {
        if (lists_.settlerOwners.size() == kMaxSettlers) {
            throw CropError("The scenario holds more than " + std::to_string(kMaxSettlers) +
                            " settlers");
        }
        lists_.settlerOwners.push_back(scenario::RemoveAll(line.Normalised(), keys::kSettlerValue));
        lists_.settlerX.push_back(scenario::IntegerText(coordX_));
        lists_.settlerY.push_back(scenario::IntegerText(coordY_));
    }
}

// A player's team, its starts and its names. A start line without a comma names no start.
void CensusPass::TakePlayerLine(CurrentLine& line) {
    PlayerRecord& player = census_.players.back();
    if (line.Contains(LineKey::Team)) {
        player.team = ValueLessKey(line, keys::kTeam);
    }
    if (line.Contains(LineKey::StartingX)) {
        const std::string text = scenario::RemoveAll(
            scenario::RemoveAll(line.Normalised(), keys::kStartingXValue), keys::kStartingYValue);
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (SplitCoordinatePair(text, x, y)) {
            player.hasStart = true;
            player.ownStartInStrip = player.ownStartInStrip || InCutStrip(crop_, x, y);
        }
    }
    if (line.Contains(LineKey::LeaderType)) {
        player.leader = NameOf(line, keys::kLeaderType);
    }
    if (line.Contains(LineKey::CivType)) {
        player.civilization = NameOf(line, keys::kCivType);
    }
}

void CensusPass::TakeSignLine(CurrentLine& line) {
    if (const auto x = NumberOf(line, keys::kSignX)) {
        sign_.x = x;
    }
    if (const auto y = NumberOf(line, keys::kSignY)) {
        sign_.y = y;
    }
    if (const auto player = NumberOf(line, keys::kSignPlayer)) {
        sign_.player = *player;
    }
}

// The size as a summary of the scenario reads it, on the normalised line: the last size line
// wins. A line without "grid" standing in it, blanks and TABs aside, holds neither key.
void CensusPass::TakeMapSize(CurrentLine& line) {
    if (!line.Contains(LineKey::LetterG) || !ContainsIgnoringBlanks(line.Text(), "grid")) {
        return;
    }
    if (scenario::Contains(line.Normalised(), keys::kGridWidthValue)) {
        census_.width = ValueLessKey(line, keys::kGridWidthValue);
    }
    if (scenario::Contains(line.Normalised(), keys::kGridHeightValue)) {
        census_.height = ValueLessKey(line, keys::kGridHeightValue);
    }
}

}  // namespace crop
