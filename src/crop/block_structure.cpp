#include "crop/block_structure.hpp"

#include <array>
#include <optional>

#include "crop/crop_run.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

struct Marker {
    std::string_view text;
    BlockKind kind;
    bool begins;
};

// BeginMap has no end marker that the crop uses; it is told apart by BlockKind::None.
constexpr std::array<Marker, 13> kMarkers = {{
    {keys::kBeginTeam, BlockKind::Team, true},
    {keys::kEndTeam, BlockKind::Team, false},
    {keys::kBeginPlayer, BlockKind::Player, true},
    {keys::kEndPlayer, BlockKind::Player, false},
    {keys::kBeginPlot, BlockKind::Plot, true},
    {keys::kEndPlot, BlockKind::Plot, false},
    {keys::kBeginSign, BlockKind::Sign, true},
    {keys::kEndSign, BlockKind::Sign, false},
    {keys::kBeginUnit, BlockKind::Unit, true},
    {keys::kEndUnit, BlockKind::Unit, false},
    {keys::kBeginCity, BlockKind::City, true},
    {keys::kEndCity, BlockKind::City, false},
    {keys::kBeginMap, BlockKind::None, true},
}};

// Keys that a pass rewrites or removes: on a marker line, a step would change or drop the
// marker with them.
// "Team=" stands in every relation with a team but the first two.
constexpr std::array<std::string_view, 20> kRewrittenKeys = {
    keys::kCensusCoordinates,
    keys::kPlotX,
    keys::kUnitOwner,
    keys::kTeamReveal,
    keys::kTeam,
    keys::kTeamId,
    keys::kStartingX,
    keys::kAttitudePlayer,
    keys::kGridWidth,
    keys::kGridHeight,
    keys::kNumPlots,
    keys::kNumSigns,
    keys::kWrapX,
    keys::kCityOwner,
    keys::kCultureSuffix,
    keys::kSignX,
    keys::kSignY,
    keys::kSignPlayer,
    keys::kTeamRelations[0],
    keys::kTeamRelations[1],
};

std::string_view BeginText(BlockKind kind) {
    for (const Marker& marker : kMarkers) {
        if (marker.begins && marker.kind == kind) {
            return marker.text;
        }
    }
    return {};
}

// The one marker that line holds. Throws CropError via fail when it holds several.
template <class Fail>
std::optional<Marker> MarkerOf(std::string_view line, const Fail& fail) {
    std::optional<Marker> found;
    // Every marker begins with one of these; most lines hold neither.
    if (line.find("Begin") == std::string_view::npos &&
        line.find("End") == std::string_view::npos) {
        return found;
    }
    for (const Marker& marker : kMarkers) {
        if (line.find(marker.text) == std::string_view::npos) {
            continue;
        }
        if (found) {
            fail("holds more than one block marker");
        }
        found = marker;
    }
    return found;
}

bool HoldsRewrittenKey(std::string_view line) {
    for (const std::string_view key : kRewrittenKeys) {
        if (line.find(key) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool OpensInsidePlot(BlockKind kind) {
    return kind == BlockKind::Unit || kind == BlockKind::City;
}

}  // namespace

void BlockStructureCheck::Take(std::string_view line) {
    ++lineNumber_;
    const auto fail = [this](const std::string& what) { Fail(what); };
    const std::optional<Marker> marker = MarkerOf(line, fail);
    if (marker && HoldsRewrittenKey(line)) {
        Fail("holds a block marker and a key that the crop rewrites");
    }
    if (marker && marker->kind == BlockKind::None) {
        BeginMap();
    } else if (marker && marker->begins) {
        Begin(marker->kind);
    }
    CountBytes(line);
    if (marker && !marker->begins) {
        End(marker->kind);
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
