#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

std::string NumberLine(std::string_view form, std::int32_t value) {
    return std::string(form) + scenario::IntegerText(value);
}

}  // namespace

// The size along the cut axis shrinks by the tile count, the plot count follows from the new
// size, and horizontal wrapping is switched off.
void RewriteMapHeader(const CropSettings& crop, CurrentLine& line) {
    const scenario::MapSize size = crop.size;
    const bool rows = CutsRows(crop.edge);
    const std::string_view sizeKey = rows ? keys::kGridHeight : keys::kGridWidth;
    const std::string_view sizeForm = rows ? keys::kWrittenGridHeight : keys::kWrittenGridWidth;
    const std::int32_t newExtent = WrappingMinus(ExtentAlongCut(crop.edge, size), crop.tiles);
    const std::int32_t otherExtent = rows ? size.GridWidth : size.GridHeight;
    if (line.Contains(sizeKey)) {
        line.Replace(NumberLine(sizeForm, newExtent));
    }
    if (line.Contains(keys::kNumPlots)) {
        line.Replace(NumberLine(keys::kWrittenNumPlots, WrappingTimes(newExtent, otherExtent)));
    }
    if (line.Contains(keys::kWrapX)) {
        line.Replace(std::string(keys::kWrittenWrapX));
    }
}

}  // namespace crop
