#pragma once
// The JSON objects that scenario-crop prints; scenario texts in them are decoded from
// Windows-1251.

#include <string>

#include "cli/summary_record.hpp"
#include "crop/backups.hpp"
#include "crop/crop_report.hpp"
#include "crop/work_lists.hpp"

namespace cli {

// {"victory": {...}, "era": ..., ..., "description": [...], "options": [...]}; a value that no
// line matched is null. Throws scenario::EConvertError for a team count that is no integer.
std::string SummaryJson(const ScenarioSummary& summary);

// {"dropped_players": [numbers], "dropped_teams": [numbers], "dropped_cities": n,
// "dropped_units": n, "dropped_signs": n, "settlers": [[owner, x, y], ...], "summary": {...},
// "written": bool}: what a crop dropped (or a dry run would drop), the settler entries as the
// texts they hold, and the summary of the scenario after it (or as it is, where nothing was
// written). Throws as SummaryJson does.
std::string CropJson(const crop::CropReport& report, const crop::WorkLists& lists,
                     const ScenarioSummary& after, bool written);

// {"summary": {...}, "written": false}: the preview of a map without a cut.
std::string MapPreviewJson(const ScenarioSummary& summary);

// {"crops_left_to_undo": n, "summary": {...}}: the summary of the scenario that an undo put back.
// Throws as SummaryJson does.
std::string UndoJson(const crop::UndoReport& report, const ScenarioSummary& after);

}  // namespace cli
