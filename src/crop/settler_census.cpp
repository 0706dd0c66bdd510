#include "crop/passes.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace keys = scenario::keys;

// A settler gets the pair of the last coordinate line read before its unit line: in a scenario
// that is the plot it stands on.
void SettlerCensus::Take(CurrentLine& line, scenario::LineWriter& /*out*/) {
    structure_.Take(line);
    if (line.Contains(keys::kCensusCoordinates)) {
        const std::string text =
            scenario::RemoveAll(scenario::RemoveAll(line.Normalised(), keys::kPlotX), keys::kPlotY);
        SplitCoordinatePair(text, state_.CoordX, state_.CoordY);
    }
    if (line.Contains(keys::kSettler)) {
        lists_.settlerOwners.push_back(scenario::RemoveAll(line.Normalised(), keys::kSettlerValue));
        lists_.settlerX.push_back(scenario::IntegerText(state_.CoordX));
        lists_.settlerY.push_back(scenario::IntegerText(state_.CoordY));
    }
}

}  // namespace crop
