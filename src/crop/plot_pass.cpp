#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

// A plot block whose coordinate lies in the cut strip is dropped whole, with its units and its
// city; a kept one is written whole, its coordinate line moved by a bottom or left cut.
void PlotAndPlayerPass::CropPlotBlock(CurrentLine& line, LineSink& out) {
    if (line.Contains(LineKey::BeginPlot)) {
        plot_.Start(out);
        plotUnits_ = 0;
        plotCities_ = 0;
    }
    if (plot_.open && line.Contains(LineKey::EndPlot)) {
        if (plot_.Close(line)) {
            report_.droppedUnits += plotUnits_;
            report_.droppedCities += plotCities_;
        }
    }
    if (plot_.open) {
        if (line.Contains(LineKey::PlotX)) {
            CropPlotCoordinates(line);
        }
        plotUnits_ += line.Contains(LineKey::UnitOwner) ? 1 : 0;
        plotCities_ += line.Contains(LineKey::BeginCity) ? 1 : 0;
        plot_.Append(line);
    }
}

// A line holding "x=" but no comma names no plot and stays as read.
void PlotAndPlayerPass::CropPlotCoordinates(CurrentLine& line) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!PlotCoordinates(line, x, y)) {
        return;
    }
    const CropSettings& crop = plan_.Settings();
    if (InCutStrip(crop, x, y)) {
        plot_.dropped = true;
    }
    ShiftByCut(crop, x, y);
    if (!plot_.dropped) {
        line.Replace(PairLine(keys::kWrittenPlotX, x, keys::kWrittenPlotY, y));
    }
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
    if (const auto x = NumberAfterKey(line.Text(), keys::kSignX)) {
        signRecord_.x = x->value;
        if (crop.edge == CropEdge::Left && crop.tiles != 0) {
            line.Replace(WithNumber(line.Text(), *x, WrappingMinus(x->value, crop.tiles)));
        }
    }
    if (const auto y = NumberAfterKey(line.Text(), keys::kSignY)) {
        signRecord_.y = y->value;
        if (crop.edge == CropEdge::Bottom && crop.tiles != 0) {
            line.Replace(WithNumber(line.Text(), *y, WrappingMinus(y->value, crop.tiles)));
        }
    }
    if (const auto player = NumberAfterKey(line.Text(), keys::kSignPlayer)) {
        signRecord_.player = player->value;
        if (plan_.NewPlayer(player->value) != player->value) {
            line.Replace(WithNumber(line.Text(), *player, plan_.NewPlayer(player->value)));
        }
    }
    sign_.Append(line);
}

}  // namespace crop
