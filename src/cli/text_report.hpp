#pragma once
// What scenario-crop prints for people: one item a line, scenario texts decoded from
// Windows-1251.

#include <string>

#include "cli/summary_record.hpp"
#include "crop/backups.hpp"
#include "crop/crop_report.hpp"
#include "crop/work_lists.hpp"

namespace cli {

std::string SummaryText(const ScenarioSummary& summary);

// The map size before and after a crop run, the players (by number, leader and civilization)
// and teams that it dropped, and how many cities, units and signs went.
std::string CropText(const crop::CropReport& report);

// The size of a map drawn without a cut.
std::string MapSizeText(const scenario::MapSize& size);

// The size of the map that an undo put back, how many crops are left to undo, and a line
// where the next undo goes back to the original.
std::string UndoText(const crop::UndoReport& report, const scenario::MapSize& size);

}  // namespace cli
