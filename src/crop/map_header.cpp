#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

const LineKeys kHeaderKeys = {LineKey::GridWidth, LineKey::GridHeight, LineKey::NumPlots,
                              LineKey::NumSigns, LineKey::WrapX};

std::string NumberLine(std::string_view form, std::int64_t value) {
    return std::string(form) + std::to_string(value);
}

}  // namespace

// The size along the cut axis shrinks by the tile count, the plot count follows from the new
// size, the sign count is that of the signs written, and horizontal wrapping is switched off.
void PlotAndPlayerPass::RewriteMapHeader(CurrentLine& line) const {
    if (line.Keys().Among(kHeaderKeys).Empty()) {
        return;
    }
    const CropSettings& crop = plan_.Settings();
    const bool rows = CutsRows(crop.edge);
    const LineKey sizeKey = rows ? LineKey::GridHeight : LineKey::GridWidth;
    const std::string_view sizeForm = rows ? keys::kWrittenGridHeight : keys::kWrittenGridWidth;
    const scenario::MapSize after = SizeAfter(crop);
    if (line.Contains(sizeKey)) {
        line.Replace(NumberLine(sizeForm, rows ? after.GridHeight : after.GridWidth));
    }
    if (line.Contains(LineKey::NumPlots)) {
        line.Replace(
            NumberLine(keys::kWrittenNumPlots, WrappingTimes(after.GridWidth, after.GridHeight)));
    }
    if (line.Contains(LineKey::NumSigns)) {
        line.Replace(NumberLine(keys::kWrittenNumSigns, plan_.KeptSigns()));
    }
    if (line.Contains(LineKey::WrapX)) {
        line.Replace(std::string(keys::kWrittenWrapX));
    }
}

}  // namespace crop
