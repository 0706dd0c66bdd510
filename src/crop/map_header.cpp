#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

std::string NumberLine(std::string_view form, std::int64_t value) {
    return std::string(form) + std::to_string(value);
}

}  // namespace

// The size along the cut axis shrinks by the tile count, the plot count follows from the new
// size, the sign count is that of the signs written, and horizontal wrapping is switched off.
void PlotAndPlayerPass::RewriteMapHeader(CurrentLine& line) const {
    const CropSettings& crop = plan_.Settings();
    const bool rows = CutsRows(crop.edge);
    const std::string_view sizeKey = rows ? keys::kGridHeight : keys::kGridWidth;
    const std::string_view sizeForm = rows ? keys::kWrittenGridHeight : keys::kWrittenGridWidth;
    const scenario::MapSize after = SizeAfter(crop);
    if (line.Contains(sizeKey)) {
        line.Replace(NumberLine(sizeForm, rows ? after.GridHeight : after.GridWidth));
    }
    if (line.Contains(keys::kNumPlots)) {
        line.Replace(
            NumberLine(keys::kWrittenNumPlots, WrappingTimes(after.GridWidth, after.GridHeight)));
    }
    if (line.Contains(keys::kNumSigns)) {
        line.Replace(NumberLine(keys::kWrittenNumSigns, plan_.KeptSigns()));
    }
    if (line.Contains(keys::kWrapX)) {
        line.Replace(std::string(keys::kWrittenWrapX));
    }
}

}  // namespace crop
