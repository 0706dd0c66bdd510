#include "crop/line_keys.hpp"

#include <array>

#include "scenario/pattern_set.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

namespace {

// In the order of LineKey.
constexpr std::array<std::string_view, 42> kTexts = {
    keys::kBeginTeam,
    keys::kEndTeam,
    keys::kBeginPlayer,
    keys::kEndPlayer,
    keys::kBeginPlot,
    keys::kEndPlot,
    keys::kBeginUnit,
    keys::kEndUnit,
    keys::kBeginMap,
    keys::kBeginCity,
    keys::kEndCity,
    keys::kBeginSign,
    keys::kEndSign,
    keys::kCensusCoordinates,
    keys::kPlotX,
    keys::kSettler,
    keys::kUnitOwner,
    keys::kTeamReveal,
    keys::kCityOwner,
    keys::kCultureSuffix,
    keys::kSignX,
    keys::kSignY,
    keys::kSignPlayer,
    keys::kTeam,
    keys::kStartingX,
    keys::kAttitudePlayer,
    keys::kLeaderType,
    keys::kCivType,
    keys::kTeamId,
    keys::kContact,
    keys::kTeamRelations[0],
    keys::kTeamRelations[1],
    keys::kTeamRelations[2],
    keys::kTeamRelations[3],
    keys::kTeamRelations[4],
    keys::kTeamRelations[5],
    keys::kGridWidth,
    keys::kGridHeight,
    keys::kNumPlots,
    keys::kNumSigns,
    keys::kWrapX,
    "g",
};
static_assert(kTexts.size() == static_cast<std::size_t>(LineKey::LetterG) + 1);

// Most lines of a scenario hold one "=" and no "g", "d" or "w" (those of "Begin", "End",
// "StartingX", "grid" and "written"), so the scan stops at few bytes of a line.
const scenario::PatternSet& AllKeys() {
    static const scenario::PatternSet set(kTexts, "=gdw");
    return set;
}

}  // namespace

std::string_view TextOf(LineKey key) {
    return kTexts[static_cast<std::size_t>(key)];
}

LineKeys LineKeys::Of(std::string_view line) {
    return LineKeys(AllKeys().Find(line));
}

}  // namespace crop
