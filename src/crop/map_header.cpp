#include "crop/line_values.hpp"
#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

const LineKeys kHeaderKeys = KeysOf(KeyRole::Header);

// A line that holds the key alone becomes form followed by value; on any other line only the
// key's value changes.
void RewriteValue(CurrentLine& line, LineKey key, std::string_view form, const std::string& value) {
    if (!line.Contains(key)) {
        return;
    }
    if (OnlyEntry(line.Text(), TextOf(key))) {
        line.Replace(std::string(form) + value);
        return;
    }
    line.Replace(EditedEntries(line.Text(), [key, &value](const scenario::Entry& entry) {
        return entry.hasEquals && entry.key == TextOf(key) ? EntryEdit{false, std::nullopt, value}
                                                           : EntryEdit::Keep();
    }));
}

// Whether the line states east-west wrapping on: any value but 0, as the text stands.
bool WrapsOn(const CurrentLine& line) {
    if (!line.Contains(LineKey::WrapX)) {
        return false;
    }
    const auto entry = scenario::FindEntry(line.Text(), TextOf(LineKey::WrapX));
    if (!entry) {
        return false;
    }
    const std::string_view value = scenario::NumberText(*entry);
    return value.substr(0, value.find_last_not_of(" \t") + 1) != "0";
}

}  // namespace

// The size along each cut axis shrinks by the tiles cut, the plot count follows from the new
// size, the sign count is that of the signs written, and horizontal wrapping is switched off
// unless the crop keeps the wrap lines as they stand. A
// size line holds nothing but its key and number, or the summary would not have read it: it is
// written anew whole.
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
                 scenario::IntegerText(WrappingTimes(after.GridWidth, after.GridHeight)));
    RewriteValue(line, LineKey::NumSigns, keys::kWrittenNumSigns,
                 std::to_string(plan_.KeptSigns()));
    if (!crop.options.keepWrap) {
        report_.wrapSwitchedOff = report_.wrapSwitchedOff || WrapsOn(line);
        RewriteValue(line, LineKey::WrapX, keys::kWrittenWrapX, "0");
    }
}

}  // namespace crop
