#pragma once
// The JSON objects that scenario-crop prints; scenario texts in them are decoded from
// Windows-1251.

#include <string>

#include "cli/summary_record.hpp"
#include "crop/backups.hpp"
#include "crop/crop_report.hpp"
#include "crop/work_lists.hpp"

namespace cli {

// {"victory": {...}, "era": ..., ..., "description": [...], "options": [...]}, and where the
// summary holds them "players": [{"number", "kind": "player", "empty slot" or "placeholder",
// "civilization", "leader", "team", "start": [x, y], "cities", "units"}]; a value that no line
// matched is null. Throws scenario::EConvertError for a team count that is no integer.
std::string SummaryJson(const ScenarioSummary& summary);

// {"dropped_players": [numbers], "drop_causes": [{"player", "cause": "start" or "last settler",
// "place": [x, y]}], "dropped_teams": [numbers], "renumbered_players" and "renumbered_teams":
// [[before, after]], "moved_starts": [{"player", "from": [x, y], "to": [x, y]}],
// "cities_of_dropped_players": [{"owner", "place": [x, y]}], "dropped_cities": n,
// "dropped_units": n, "dropped_signs": n, "wrap_x_switched_off": bool, "team_reveal_lines": n,
// "lf_line_ends": n, "empty_lines": n, "unchanged": bool, "settlers": [[owner, x, y], ...],
// "summary": {...}, "written": bool}: what a crop changed (or a dry run would change), places in
// the scenario's coordinates before the crop, the settler entries as the texts they hold, and the
// summary of the cropped text. Throws as SummaryJson does.
std::string CropJson(const crop::CropReport& report, const crop::WorkLists& lists,
                     const ScenarioSummary& after, bool written);

// {"summary": {...}, "written": false}: the preview of a map without a cut.
std::string MapPreviewJson(const ScenarioSummary& summary);

// {"crops_left_to_undo": n, "next_undo_is_original": b, "summary": {...}}: the summary of the
// scenario that an undo put back.
// Throws as SummaryJson does.
std::string UndoJson(const crop::UndoReport& report, const ScenarioSummary& after);

}  // namespace cli
