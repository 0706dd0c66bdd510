#pragma once
// The preview's status line: what the map holds at the plot under the pointer.

#include <QString>

#include "scenario/map_model.hpp"

namespace app {

// The plot's coordinates, its land, its city by name and owner, its units by type and owner, and
// the owners of the starts on it, with their civilizations. Where a cell of the model stands for
// a square of plots, the land of the square's corner plot and the cities, units and starts of all
// its plots, and it says so.
QString PlotStatusText(const scenario::MapModel& model, scenario::PlotPlace place);

}  // namespace app
