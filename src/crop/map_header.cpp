#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

const LineKeys kHeaderKeys = KeysOf(BlockKind::Map);

// A line that holds the key alone becomes form followed by value; on any other line only the
// value of the key that the game reads changes.
void RewriteValue(CurrentLine& line, LineKey key, std::string_view form, const std::string& value) {
    if (!line.Contains(key)) {
        return;
    }
    if (OnlyEntry(line.Text(), TextOf(key))) {
        line.Replace(std::string(form) + value);
        return;
    }
    ReplaceReadValue(line, value);
}

// Whether the line states east-west wrapping on: any value but 0, as the text stands.
bool WrapsOn(CurrentLine& line) {
    if (!line.Contains(LineKey::WrapX)) {
        return false;
    }
    return scenario::NumberText(line.Reading().entry) != "0";
}

}  // namespace

// The size along each cut axis shrinks by the tiles cut, the counts are those of the kept blocks
// that the game read, and horizontal wrapping is switched off unless the crop keeps the wrap lines
// as they stand. A size line holds nothing but its key and number, or the summary would not have
// read it: it is written anew whole.
void PlotAndPlayerPass::RewriteMapHeader(CurrentLine& line) const {
    if (line.Keys().Among(kHeaderKeys).Empty()) {
        return;
    }
    const CropSettings& crop = plan_.Settings();
    const scenario::MapSize after = SizeAfter(crop);
    const bool columns = TilesAt(crop, CropEdge::Left) || TilesAt(crop, CropEdge::Right);
    const bool rows = TilesAt(crop, CropEdge::Bottom) || TilesAt(crop, CropEdge::Top);
    if (columns && line.Contains(LineKey::GridWidth)) {
        line.Replace(std::string(keys::kWrittenGridWidth) + scenario::IntegerText(after.GridWidth));
    }
    if (rows && line.Contains(LineKey::GridHeight)) {
        line.Replace(std::string(keys::kWrittenGridHeight) +
                     scenario::IntegerText(after.GridHeight));
    }
    RewriteValue(line, LineKey::NumPlots, keys::kWrittenNumPlots,
                 std::to_string(plan_.KeptReadPlots()));
    RewriteValue(line, LineKey::NumSigns, keys::kWrittenNumSigns,
                 std::to_string(plan_.KeptReadSigns()));
    if (!crop.options.keepWrap) {
        report_.wrapSwitchedOff = report_.wrapSwitchedOff || WrapsOn(line);
        RewriteValue(line, LineKey::WrapX, keys::kWrittenWrapX, "0");
    }
}

}  // namespace crop
