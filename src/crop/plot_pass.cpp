#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

// The coordinates of a line that holds them alone, the written form read first as it is the most
// common.
std::optional<std::pair<std::int32_t, std::int32_t>> CoordinatesAlone(CurrentLine& line) {
    if (const auto written = line.WrittenCoordinates()) {
        return written;
    }
    if (!OnlyPair(line.Text(), keys::kPlotX, keys::kPlotY)) {
        return std::nullopt;
    }
    const scenario::LineReading& reading = line.Reading();
    return std::pair{scenario::IntegerValue(reading.entry),
                     scenario::IntegerValue(*reading.companion)};
}

}  // namespace

// A plot block whose coordinates lie in the cut strip is dropped whole, with its units and its
// city; a kept one is written whole, its coordinates moved by a bottom or left cut. Its
// coordinates are those that the game reads, wherever they stand in the block.
void PlotAndPlayerPass::CropPlotBlock(CurrentLine& line, LineSink& out) {
    if (line.Contains(LineKey::BeginPlot)) {
        plot_.Start(out);
        plotX_.reset();
        plotY_.reset();
        plotUnitOwners_.clear();
        plotCityOwners_.clear();
    }
    if (plot_.open && line.Contains(LineKey::EndPlot)) {
        plot_.dropped = CutsPlace(plan_.Settings(), plotX_, plotY_);
        CountPlayersThings(plot_.dropped);
        if (plot_.Close(line)) {
            report_.droppedUnits += static_cast<std::int64_t>(plotUnitOwners_.size());
            report_.droppedCities += static_cast<std::int64_t>(plotCityOwners_.size());
        } else {
            RecordCitiesOfDroppedPlayers();
        }
    }
    if (plot_.open) {
        MovePlotCoordinates(line);
        plot_.Append(line);
    }
}

// The units and cities of the plot whose owner the game reads, each owned by the owner it reads
// last in its block.
void PlotAndPlayerPass::CountOwnedBlocks(CurrentLine& line, BlockKind before) {
    const BlockKind now = blocks_.Current();
    if (before == BlockKind::Plot && now != before) {
        ownerInPlot_.reset();
    }
    if (line.Contains(LineKey::UnitType)) {
        ownerInPlot_ = scenario::IntegerValue(*line.Reading().companion);
    }
    if (line.Contains(LineKey::CityOwner)) {
        ownerInPlot_ = scenario::IntegerValue(line.Reading().entry);
    }
    if (now == BlockKind::Plot && before != now && ownerInPlot_) {
        if (before == BlockKind::Unit) {
            plotUnitOwners_.push_back(*ownerInPlot_);
        } else if (before == BlockKind::City) {
            plotCityOwners_.push_back(*ownerInPlot_);
        }
    }
}

// The cities of dropped players on a kept plot go with their owners (pass 3 drops them).
void PlotAndPlayerPass::RecordCitiesOfDroppedPlayers() {
    for (const std::int32_t owner : plotCityOwners_) {
        if (plan_.PlayerDropped(owner) && plotX_ && plotY_) {
            report_.citiesOfDroppedPlayers.push_back({owner, Place{*plotX_, *plotY_}});
        }
    }
}

// Each player's cities and units on the plot, and what of them the crop keeps: all of them where
// the plot and the player stay.
void PlotAndPlayerPass::CountPlayersThings(bool plotDropped) {
    const auto count = [this, plotDropped](const std::vector<std::int32_t>& owners,
                                           std::int64_t PlayerOutcome::*all,
                                           std::int64_t PlayerOutcome::*kept) {
        for (const std::int32_t owner : owners) {
            if (owner < 0 || owner >= plan_.PlayerBlocks()) {
                continue;
            }
            PlayerOutcome& player = report_.players[static_cast<std::size_t>(owner)];
            ++(player.*all);
            if (!plotDropped && player.keptAs) {
                ++(player.*kept);
            }
        }
    };
    count(plotCityOwners_, &PlayerOutcome::cities, &PlayerOutcome::citiesKept);
    count(plotUnitOwners_, &PlayerOutcome::units, &PlayerOutcome::unitsKept);
}

// A line that holds the coordinates alone is written in the written form.
void PlotAndPlayerPass::MovePlotCoordinates(CurrentLine& line) {
    if (!line.Contains(LineKey::PlotX)) {
        return;
    }
    const CropSettings& crop = plan_.Settings();
    if (const auto pair = CoordinatesAlone(line)) {
        std::tie(plotX_, plotY_) = *pair;
        line.Replace(PairLine(keys::kWrittenPlotX, MovedColumn(crop, pair->first),
                              keys::kWrittenPlotY, MovedRow(crop, pair->second)),
                     {LineKey::PlotX});
        return;
    }
    const scenario::LineReading& reading = line.Reading();
    plotX_ = scenario::IntegerValue(reading.entry);
    plotY_ = scenario::IntegerValue(*reading.companion);
    RenumberPair(
        line, LineKey::PlotX, [&crop](std::int32_t x) { return MovedColumn(crop, x); },
        [&crop](std::int32_t y) { return MovedRow(crop, y); });
}

// A sign in the cut strip or of a dropped player goes; a kept one moves with the plots and
// names its player by the new number.
void PlotAndPlayerPass::CropSign(CurrentLine& line, LineSink& out) {
    if (line.Contains(LineKey::BeginSign)) {
        sign_.Start(out);
        signRecord_ = SignRecord{};
    }
    if (sign_.open && line.Contains(LineKey::EndSign)) {
        sign_.dropped = plan_.SignDropped(signRecord_);
        if (sign_.Close(line)) {
            ++report_.droppedSigns;
        }
    }
    if (!sign_.open) {
        return;
    }
    const CropSettings& crop = plan_.Settings();
    TakeNumber(line, LineKey::SignX, signRecord_.x);
    TakeNumber(line, LineKey::SignY, signRecord_.y);
    signRecord_.player = NumberOf(line, LineKey::SignPlayer).value_or(signRecord_.player);
    RenumberKey(line, LineKey::SignX, [&crop](std::int32_t x) { return MovedColumn(crop, x); });
    RenumberKey(line, LineKey::SignY, [&crop](std::int32_t y) { return MovedRow(crop, y); });
    RenumberKey(line, LineKey::SignPlayer,
                [this](std::int32_t player) { return plan_.NewPlayer(player); });
    sign_.Append(line);
}

}  // namespace crop
