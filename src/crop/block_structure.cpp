#include "crop/block_structure.hpp"

#include <utility>

#include "crop/crop_error.hpp"

namespace crop {

namespace {

using scenario::BlockMarker;

const LineKeys kMarkerKeys = MarkerKeys();
// The map size, which the summary reads wherever it stands.
constexpr LineKeys kSizeKeys = {LineKey::GridWidth, LineKey::GridHeight};

bool OpensInsidePlot(BlockKind kind) {
    return kind == BlockKind::Unit || kind == BlockKind::City;
}

// Blocks whose size lines stand outside the blocks that the passes collect.
bool HoldsSizeLines(BlockKind kind) {
    return kind == BlockKind::None || kind == BlockKind::Game || kind == BlockKind::Map;
}

}  // namespace

const LineKeys BlockStructureCheck::kMarkerOrSizeKeys = [] {
    LineKeys keys = MarkerKeys();
    for (const LineKey key : {LineKey::GridWidth, LineKey::GridHeight}) {
        keys = keys.With(key);
    }
    return keys;
}();

void BlockStructureCheck::TakeMarkerOrSizeLine(std::string_view line, const LineKeys& keys) {
    const LineKeys markers = keys.Among(kMarkerKeys);
    if (markers.Empty()) {
        RefuseSizeInBlock(keys);
        CountBytes(line);
        return;
    }
    const BlockMarker& marker = MarkerAlone(markers, keys);
    if (marker.begins) {
        Begin(marker.kind);
    }
    CountBytes(line);
    if (!marker.begins) {
        End(marker.kind);
    }
}

// The marker of a line that holds one and nothing else: where the game reads a marker beside
// keys is not for the crop to guess.
const BlockMarker& BlockStructureCheck::MarkerAlone(const LineKeys& markers,
                                                    const LineKeys& keys) const {
    if (markers.Several()) {
        Fail(CropError::Kind::SeveralMarkers);
    }
    if (keys.MarkerBesideOthers()) {
        Fail(CropError::Kind::MarkerBesideEntries);
    }
    return scenario::MarkerOf(markers.First());
}

void BlockStructureCheck::Finish() const {
    if (inner_.kind != BlockKind::None) {
        Unterminated(inner_);
    }
    if (outer_.kind != BlockKind::None) {
        Unterminated(outer_);
    }
}

// A unit or city block outside every block is no block that the game reads: its lines pass as
// they stand.
void BlockStructureCheck::Begin(BlockKind kind) {
    if (inner_.kind != BlockKind::None) {
        Unterminated(inner_);
    }
    if (OpensInsidePlot(kind)) {
        BeginInPlot(kind);
        return;
    }
    if (outer_.kind != BlockKind::None) {
        Unterminated(outer_);
    }
    RefuseOutOfOrder(kind);
    outer_ = OpenBlock{kind, lineNumber_, 0};
}

void BlockStructureCheck::BeginInPlot(BlockKind kind) {
    if (outer_.kind == BlockKind::Plot) {
        inner_ = OpenBlock{kind, lineNumber_, 0};
    } else if (outer_.kind != BlockKind::None) {
        Unterminated(outer_);
    }
}

// Placeholder teams are written before the first player block, placeholder players before the
// map header: a block behind the place of its placeholders would lose them.
void BlockStructureCheck::RefuseOutOfOrder(BlockKind kind) {
    if (kind == BlockKind::Team && firstPlayerLine_ > 0) {
        Fail(CropError::Kind::TeamBlockAfterPlayers, {std::to_string(firstPlayerLine_)});
    }
    if ((kind == BlockKind::Team || kind == BlockKind::Player) && mapLine_ > 0) {
        Fail(kind == BlockKind::Team ? CropError::Kind::TeamBlockAfterMapHeader
                                     : CropError::Kind::PlayerBlockAfterMapHeader,
             {std::to_string(mapLine_)});
    }
    if (kind == BlockKind::Player && firstPlayerLine_ == 0) {
        firstPlayerLine_ = lineNumber_;
    }
    if (kind == BlockKind::Map) {
        if (mapLine_ > 0) {
            Fail(CropError::Kind::SecondMapHeader, {std::to_string(mapLine_)});
        }
        mapLine_ = lineNumber_;
    }
}

// An end marker closes the innermost block of its kind; inside a block of another kind it
// breaks the structure. Outside any block it closes nothing and the passes pass it through.
void BlockStructureCheck::End(BlockKind kind) {
    OpenBlock& innermost = inner_.kind != BlockKind::None ? inner_ : outer_;
    if (innermost.kind == kind) {
        innermost = OpenBlock{};
    } else if (innermost.kind != BlockKind::None) {
        Unterminated(innermost);
    }
}

// A size line inside a block that a pass collects would keep its old size beside the rewritten
// header, and the summary would read it.
void BlockStructureCheck::RefuseSizeInBlock(const LineKeys& keys) const {
    if (!HoldsSizeLines(Current()) && !keys.Among(kSizeKeys).Empty()) {
        Fail(CropError::Kind::MapSizeInBlock,
             {std::string(scenario::BeginText(outer_.kind)), std::to_string(outer_.startLine)});
    }
}

void BlockStructureCheck::TooLong(const OpenBlock& block) {
    throw CropError(CropError::Kind::BlockTooLong, {std::string(scenario::BeginText(block.kind)),
                                                    std::to_string(block.startLine)});
}

void BlockStructureCheck::Unterminated(const OpenBlock& block) {
    throw CropError(
        CropError::Kind::UnterminatedBlock,
        {std::string(scenario::BeginText(block.kind)), std::to_string(block.startLine)});
}

void BlockStructureCheck::Fail(CropError::Kind kind, std::vector<std::string> values) const {
    values.insert(values.begin(), std::to_string(lineNumber_));
    throw CropError(kind, std::move(values));
}

}  // namespace crop
