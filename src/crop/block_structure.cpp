#include "crop/block_structure.hpp"

#include <array>
#include <utility>

namespace crop {

namespace {

// BeginMap has no end marker that the crop uses; it is told apart by BlockKind::None.
constexpr std::array<BlockMarker, 13> kMarkers = {{
    {LineKey::BeginTeam, BlockKind::Team, true},
    {LineKey::EndTeam, BlockKind::Team, false},
    {LineKey::BeginPlayer, BlockKind::Player, true},
    {LineKey::EndPlayer, BlockKind::Player, false},
    {LineKey::BeginPlot, BlockKind::Plot, true},
    {LineKey::EndPlot, BlockKind::Plot, false},
    {LineKey::BeginSign, BlockKind::Sign, true},
    {LineKey::EndSign, BlockKind::Sign, false},
    {LineKey::BeginUnit, BlockKind::Unit, true},
    {LineKey::EndUnit, BlockKind::Unit, false},
    {LineKey::BeginCity, BlockKind::City, true},
    {LineKey::EndCity, BlockKind::City, false},
    {LineKey::BeginMap, BlockKind::None, true},
}};

constexpr LineKeys kMarkerKeys = [] {
    LineKeys keys;
    for (const BlockMarker& marker : kMarkers) {
        keys = keys.With(marker.key);
    }
    return keys;
}();

// Keys that a pass rewrites or removes: a marker line that mentions one, held or not, is refused,
// so that no step changes or drops the marker with it. "Team=" stands in every relation with a
// team but the first two.
const LineKeys kRewrittenKeys = KeysOf(KeyRole::Rewritten);
const LineKeys kHeaderKeys = KeysOf(KeyRole::Header);

std::string_view BeginText(BlockKind kind) {
    for (const BlockMarker& marker : kMarkers) {
        if (marker.begins && marker.kind == kind) {
            return TextOf(marker.key);
        }
    }
    return {};
}

// The marker of each key that is one, found from the table.
constexpr std::array<BlockMarker, 64> kMarkerOfKey = [] {
    std::array<BlockMarker, 64> markerOf{};
    for (const BlockMarker& marker : kMarkers) {
        markerOf[static_cast<std::size_t>(marker.key)] = marker;
    }
    return markerOf;
}();

// The marker of a set holding exactly one.
BlockMarker MarkerOf(const LineKeys& markers) {
    return kMarkerOfKey[static_cast<std::size_t>(markers.First())];
}

bool OpensInsidePlot(BlockKind kind) {
    return kind == BlockKind::Unit || kind == BlockKind::City;
}

}  // namespace

const LineKeys BlockStructureCheck::kMarkerOrHeaderKeys = [] {
    LineKeys keys = KeysOf(KeyRole::Header);
    for (const BlockMarker& marker : kMarkers) {
        keys = keys.With(marker.key);
    }
    return keys;
}();

void BlockStructureCheck::TakeMarkerOrHeaderLine(std::string_view line, const LineKeys& keys) {
    const LineKeys markers = keys.Among(kMarkerKeys);
    if (markers.Empty()) {
        RefuseHeaderKeyInBlock(keys);
        CountBytes(line);
        return;
    }
    const BlockMarker marker = MarkerAlone(markers, keys);
    if (marker.begins) {
        Open(marker);
    }
    RefuseHeaderKeyInBlock(keys);
    CountBytes(line);
    if (!marker.begins) {
        End(marker.kind);
    }
}

// The marker of a line that holds one and mentions no key that the crop rewrites.
BlockMarker BlockStructureCheck::MarkerAlone(const LineKeys& markers, const LineKeys& keys) const {
    if (markers.Several()) {
        Fail(CropError::Kind::SeveralMarkers);
    }
    if (!keys.MentionedAmong(kRewrittenKeys).Empty()) {
        Fail(CropError::Kind::MarkerWithRewrittenKey);
    }
    return MarkerOf(markers);
}

void BlockStructureCheck::Open(const BlockMarker& marker) {
    if (marker.kind == BlockKind::None) {
        BeginMap();
    } else {
        Begin(marker.kind);
    }
}

void BlockStructureCheck::Finish() const {
    if (inner_.kind != BlockKind::None) {
        Unterminated(inner_);
    }
    if (outer_.kind != BlockKind::None) {
        Unterminated(outer_);
    }
}

void BlockStructureCheck::Begin(BlockKind kind) {
    if (inner_.kind != BlockKind::None) {
        Unterminated(inner_);
    }
    const bool nestsInPlot = outer_.kind == BlockKind::Plot && OpensInsidePlot(kind);
    if (outer_.kind != BlockKind::None && !nestsInPlot) {
        Unterminated(outer_);
    }
    RefuseOutOfOrder(kind);
    (nestsInPlot ? inner_ : outer_) = OpenBlock{kind, lineNumber_, 0};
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

void BlockStructureCheck::BeginMap() {
    if (inner_.kind != BlockKind::None) {
        Unterminated(inner_);
    }
    if (outer_.kind != BlockKind::None) {
        Unterminated(outer_);
    }
    if (mapLine_ > 0) {
        Fail(CropError::Kind::SecondMapHeader, {std::to_string(mapLine_)});
    }
    mapLine_ = lineNumber_;
}

// The header keys are rewritten where the map header stands, outside every block; one inside a
// block would keep its old value beside the rewritten header.
void BlockStructureCheck::RefuseHeaderKeyInBlock(const LineKeys& keys) const {
    if (outer_.kind != BlockKind::None && !keys.Among(kHeaderKeys).Empty()) {
        Fail(CropError::Kind::HeaderKeyInBlock,
             {std::string(BeginText(outer_.kind)), std::to_string(outer_.startLine)});
    }
}

void BlockStructureCheck::TooLong(const OpenBlock& block) {
    throw CropError(CropError::Kind::BlockTooLong,
                    {std::string(BeginText(block.kind)), std::to_string(block.startLine)});
}

void BlockStructureCheck::Unterminated(const OpenBlock& block) {
    throw CropError(CropError::Kind::UnterminatedBlock,
                    {std::string(BeginText(block.kind)), std::to_string(block.startLine)});
}

void BlockStructureCheck::Fail(CropError::Kind kind, std::vector<std::string> values) const {
    values.insert(values.begin(), std::to_string(lineNumber_));
    throw CropError(kind, std::move(values));
}

}  // namespace crop
