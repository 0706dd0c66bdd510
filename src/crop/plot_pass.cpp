#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

// A plot whose coordinate lies in the cut strip is dropped; a kept one gets its coordinates in
// the written form, moved by a bottom or left cut. A line holding "x=" but no comma names no
// plot and stays as read.
void HandlePlotCoordinates(const CropSettings& crop, RunState& state, CurrentLine& line) {
    const std::string text =
        scenario::RemoveAll(scenario::RemoveAll(line.Normalised(), keys::kPlotX), keys::kPlotY);
    if (!SplitCoordinatePair(text, state.CoordX, state.CoordY)) {
        return;
    }
    if (InCutStrip(crop, state.CoordX, state.CoordY)) {
        state.PlotDropped = true;
    }
    ShiftByCut(crop, state.CoordX, state.CoordY);
    if (!state.PlotDropped) {
        line.Replace(std::string(keys::kWrittenPlotX) + scenario::IntegerText(state.CoordX) +
                     std::string(keys::kWrittenPlotY) + scenario::IntegerText(state.CoordY));
    }
}

}  // namespace

void CropPlotBlock(const CropSettings& crop, RunState& state, CurrentLine& line) {
    if (line.Contains(keys::kBeginPlot)) {
        state.PlotOpen = true;
        state.BlockBuffer.clear();
        state.PlotDropped = false;
    }
    if (state.PlotOpen && line.Contains(keys::kEndPlot)) {
        state.PlotOpen = false;
        CloseBlock(state.BlockBuffer, state.PlotDropped, line);
        state.PlotDropped = false;
    }
    if (state.PlotOpen) {
        if (line.Contains(keys::kPlotX)) {
            HandlePlotCoordinates(crop, state, line);
        }
        AppendLine(state.BlockBuffer, line.Take());
    }
}

}  // namespace crop
