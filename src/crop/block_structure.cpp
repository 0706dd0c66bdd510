#include "crop/block_structure.hpp"

#include <algorithm>
#include <array>

#include "crop/crop_error.hpp"

namespace crop {

namespace {

struct Marker {
    LineKey key;
    BlockKind kind;
    bool begins;
};

// BeginMap has no end marker that the crop uses; it is told apart by BlockKind::None.
constexpr std::array<Marker, 13> kMarkers = {{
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
    for (const Marker& marker : kMarkers) {
        keys = keys.With(marker.key);
    }
    return keys;
}();

// Keys that a pass rewrites or removes: on a marker line, a step would change or drop the
// marker with them.
// "Team=" stands in every relation with a team but the first two.
constexpr LineKeys kRewrittenKeys = {
    LineKey::CensusCoordinates,
    LineKey::PlotX,
    LineKey::UnitOwner,
    LineKey::TeamReveal,
    LineKey::Team,
    LineKey::TeamId,
    LineKey::StartingX,
    LineKey::AttitudePlayer,
    LineKey::GridWidth,
    LineKey::GridHeight,
    LineKey::NumPlots,
    LineKey::NumSigns,
    LineKey::WrapX,
    LineKey::CityOwner,
    LineKey::CultureSuffix,
    LineKey::SignX,
    LineKey::SignY,
    LineKey::SignPlayer,
    LineKey::AtWar,
    LineKey::PermanentWarPeace,
};

std::string_view BeginText(BlockKind kind) {
    for (const Marker& marker : kMarkers) {
        if (marker.begins && marker.kind == kind) {
            return TextOf(marker.key);
        }
    }
    return {};
}

// The marker of a set holding exactly one.
Marker MarkerOf(const LineKeys& markers) {
    return *std::find_if(kMarkers.begin(), kMarkers.end(),
                         [&markers](const Marker& marker) { return markers.Holds(marker.key); });
}

bool OpensInsidePlot(BlockKind kind) {
    return kind == BlockKind::Unit || kind == BlockKind::City;
}

}  // namespace

void BlockStructureCheck::Take(std::string_view line, const LineKeys& keys) {
    ++lineNumber_;
    const LineKeys markers = keys.Among(kMarkerKeys);
    if (markers.Empty()) {
        CountBytes(line);
        return;
    }
    if (markers.Several()) {
        Fail("holds more than one block marker");
    }
    if (!keys.Among(kRewrittenKeys).Empty()) {
        Fail("holds a block marker and a key that the crop rewrites");
    }
    const Marker marker = MarkerOf(markers);
    if (marker.kind == BlockKind::None) {
        BeginMap();
    } else if (marker.begins) {
        Begin(marker.kind);
    }
    CountBytes(line);
    if (!marker.begins) {
        End(marker.kind);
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
    (nestsInPlot ? inner_ : outer_) = OpenBlock{kind, lineNumber_, 0};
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
        Fail("is a second map header after the one at line " + std::to_string(mapLine_));
    }
    mapLine_ = lineNumber_;
}

void BlockStructureCheck::CountBytes(std::string_view line) {
    if (outer_.kind == BlockKind::None) {
        return;
    }
    outer_.bytes += static_cast<std::int64_t>(line.size()) + 2;
    if (outer_.bytes > kMaxBlockBytes) {
        throw CropError("The " + std::string(BeginText(outer_.kind)) + " block at line " +
                        std::to_string(outer_.startLine) + " is too long");
    }
}

void BlockStructureCheck::Unterminated(const OpenBlock& block) {
    throw CropError("Unterminated " + std::string(BeginText(block.kind)) + " block at line " +
                    std::to_string(block.startLine));
}

void BlockStructureCheck::Fail(const std::string& what) const {
    throw CropError("Line " + std::to_string(lineNumber_) + " " + what);
}

}  // namespace crop
