#pragma once
// The crop run: cuts plot rows or columns off one edge of a scenario, or off any edges at once to
// keep a box, and rewrites the file in three passes, the scenario itself being replaced only once
// the new text is complete. The first pass reads the scenario and plans the crop; the second
// reads it again and hands its lines straight to the third, which writes the new text.

#include <string>

#include "crop/census.hpp"
#include "crop/crop_error.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_settings.hpp"
#include "crop/work_lists.hpp"
#include "scenario/summary.hpp"

namespace crop {

// A crop of the scenario at scenarioPath, whose map has size as its summary read it: the tiles
// cut at each edge, an edge without a count not cut. A one-edge crop and a box crop are one crop:
// a one-edge crop is the crop whose other edges are not cut.
struct CropRequest {
    std::string scenarioPath = {};
    CropCounts counts = {};
    scenario::MapSize size = {};
    // Where the cropped scenario goes; empty means in the place of the scenario itself.
    std::string outputPath = {};
    // Whether a crop in the scenario's place keeps the scenario as it was as a backup for undo
    // (backups.hpp). A crop to an output replaces no scenario and keeps none.
    bool keepBackup = true;
    // What the crop leaves as the scenario states it.
    CropOptions options = {};
};

// Empties the work lists, then crops the scenario and tells what the crop changed. Counts that
// leave no plot are refused before anything is opened, with the range of the count at fault
// (CheckedCut, crop_settings.hpp). The cropped scenario is written as a scenario::OutputFile to the
// output, or in the scenario's place, which a scenario that is a symbolic link keeps where it
// points, the scenario as it was then kept as a backup unless the request declines it; a backup
// that cannot be made, or whose name would be too long for the folder, refuses the crop. A failed
// run leaves both as they were, no work file and no new backup. A crop whose text is the
// scenario's bytes exactly replaces nothing in the scenario's place and keeps no backup
// (CropWrites). The text is checked as it is written (crop/result_check.hpp): a text that the
// program would refuse never takes the file's place. An output that is the scenario itself is
// refused before anything is read. Throws scenario::EConvertError, scenario::EInOutError
// (scenario::OutputError for the file written) and CropError.
CropReport RunCrop(const CropRequest& request, WorkLists& lists);

// What RunCrop would do with request, computed by the same steps without writing any file: the
// cropped text is checked as RunCrop checks the file it writes, the work file is made beside the
// target and removed, and the backup's name is checked for room (RefuseBackupNameTooLong).
// Throws what RunCrop throws where RunCrop would refuse or fail.
CropReport DryRunCrop(const CropRequest& request);

// Where a run tells what a summary of the file it writes (or would write) tells: the text is
// summarised as it is checked, so the file need not be read again.
struct ResultSummary {
    scenario::SummarySink& sink;
    scenario::MapSize& size;
};

// RunCrop, telling result what a summary of the file written reads.
CropReport RunCrop(const CropRequest& request, WorkLists& lists, const ResultSummary& result);

// The same, with the work lists as RunCrop leaves them, and the summary of the cropped text.
CropReport DryRunCrop(const CropRequest& request, WorkLists& lists, const ResultSummary& result);

// What the first pass of a crop reads of a scenario: none of it depends on the cut, so that one
// reading plans any cut of the scenario at once.
struct ScenarioCensus {
    Census census;
    // The settlers, with the plots they stand on; no dropped teams.
    WorkLists settlers;
};

// Reads the census of the scenario at scenarioPath as the first pass of a crop reads it. Throws
// what that pass throws: scenario::EInOutError, scenario::EConvertError and CropError.
ScenarioCensus ReadCensus(const std::string& scenarioPath);

// What the plan of request decides, taken at once from census, read before from its scenario: the
// sizes, the options, the players with their numbers and starts after the crop, the players and
// teams dropped and renumbered, the starts moved and the header counts written. What the passes
// count in the text (cities, units, signs dropped, lines changed) stays 0 and unchanged stays
// false. Where the scenario has not changed since census was read, each of these is what
// DryRunCrop(request) reports, by the same plan. Throws CropError where the crop refuses the cut
// or its plan, as a run would before its second pass.
CropReport PlannedCrop(const CropRequest& request, const ScenarioCensus& census);

// Whether a run of request that made report wrote a file: an output always, the scenario's own
// place only where the crop changes its bytes.
bool CropWrites(const CropRequest& request, const CropReport& report);

}  // namespace crop
