#include "crop/line_keys.hpp"

#include "scenario/summary.hpp"

namespace crop {

static_assert(scenario::kLineKeyCount <= 64, "a set of keys is a 64-bit mask");

// The game's reading of the size gives way to the summary's, which reads the size wherever it
// stands and reads every line that the game reads as a size.
LineKeys LineKeys::Of(std::string_view line, const scenario::LineReading& reading) {
    std::uint64_t held = reading.markers;
    const std::optional<LineKey> key = reading.Key();
    if (key && reading.markers == 0 && *key != LineKey::GridWidth && *key != LineKey::GridHeight) {
        held |= Bit(*key);
    }
    // Both sizes' keys start with a "g" and end in "=", which few lines hold in this order.
    if (const std::size_t g = line.find('g');
        g != std::string_view::npos && line.find('=', g) != std::string_view::npos) {
        if (scenario::StatesMapSize(line, scenario::SummaryLabel::Width)) {
            held |= Bit(LineKey::GridWidth);
        }
        if (scenario::StatesMapSize(line, scenario::SummaryLabel::Height)) {
            held |= Bit(LineKey::GridHeight);
        }
    }
    return LineKeys(held, reading.othersBesideMarker);
}

LineKeys LineKeys::Of(std::string_view line, BlockKind block) {
    return Of(line, scenario::ReadingOf(line, block));
}

LineKeys KeysOf(BlockKind block) {
    LineKeys keys;
    for (const scenario::KeyRow& row : scenario::TableOf(block).rows) {
        if (row.key) {
            keys = keys.With(*row.key);
        }
    }
    return keys;
}

LineKeys MarkerKeys() {
    static const LineKeys markers = [] {
        LineKeys keys;
        for (const scenario::BlockMarker& marker : scenario::BlockMarkers()) {
            keys = keys.With(marker.key);
        }
        return keys;
    }();
    return markers;
}

}  // namespace crop
