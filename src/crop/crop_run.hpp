#pragma once
// The crop run: cuts plot rows or columns off one edge of a scenario, or off any edges at once to
// keep a box, and rewrites the file in three passes, the scenario itself being replaced only once
// the new text is complete. The first pass reads the scenario and plans the crop; the second
// reads it again and hands its lines straight to the third, which writes the new text.

#include <optional>
#include <string>

#include "crop/crop_edge.hpp"
#include "crop/crop_error.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_settings.hpp"
#include "crop/work_lists.hpp"
#include "scenario/summary.hpp"

namespace crop {

// A crop of one edge by a tile count as typed, or of a box by the tiles cut at each edge. The
// two are one crop: a one-edge crop is the crop whose other edges are not cut.
struct CropRequest {
    std::string scenarioPath = {};
    // A one-edge crop: the tile count as typed, and its edge. Not read where box is given.
    std::string tileCountText = {};
    CropEdge edge = CropEdge::Left;
    scenario::MapSize size = {};
    // Where the cropped scenario goes; empty means in the place of the scenario itself.
    std::string outputPath = {};
    // Whether a crop in the scenario's place keeps the scenario as it was as a backup for undo
    // (backups.hpp). A crop to an output replaces no scenario and keeps none.
    bool keepBackup = true;
    // A box crop: the tiles cut at each edge, each 0 or more, the kept box at least one plot
    // wide and high. An edge without a count is not cut.
    std::optional<CropCounts> box = {};
};

// The tiles that request cuts at each edge: its box, or the count of its one edge converted from
// its text; nothing when that text is empty. Throws scenario::EConvertError for a text that is no
// integer. The counts are not checked against the map.
std::optional<CropCounts> RequestedCounts(const CropRequest& request);

// Empties the work lists, then crops the scenario and tells what the crop changed. Returns
// nothing, having opened nothing, when the request is a one-edge crop whose tile count text is
// empty. A count out of range is refused with its range: "Tile count 30 is out of range 0..23"
// for a one-edge crop, "Left tile count 30 is out of range 0..20" for a box, whose range leaves
// room for the count of the edge across. The cropped scenario is
// written as a scenario::OutputFile to the output, or in the scenario's place, which a scenario
// that is a symbolic link keeps where it points, the scenario as it was then kept as a backup
// unless the request declines it; a backup that cannot be made, or whose name would be too long
// for the folder, refuses the crop. A failed run
// leaves both as they were, no work file and no new backup. A crop whose text is the scenario's
// bytes exactly replaces nothing in the scenario's place and keeps no backup (CropWrites). The
// text is checked as it is written (crop/result_check.hpp): a text that the program would refuse
// never takes the file's place. An output that is the scenario itself is refused before
// anything is read. Throws scenario::EConvertError, scenario::EInOutError
// (scenario::OutputError for the file written) and CropError.
std::optional<CropReport> RunCrop(const CropRequest& request, WorkLists& lists);

// What RunCrop would do with request, computed by the same steps without writing any file: the
// cropped text is checked as RunCrop checks the file it writes, the work file is made beside the
// target and removed, and the backup's name is checked for room (RefuseBackupNameTooLong).
// Returns nothing, having opened nothing, where RunCrop does. Throws what RunCrop throws where
// RunCrop would refuse or fail.
std::optional<CropReport> DryRunCrop(const CropRequest& request);

// Where a dry run tells what a summary of the file it would write would tell.
struct ResultSummary {
    scenario::SummarySink& sink;
    scenario::MapSize& size;
};

// The same, with the work lists as RunCrop leaves them, and the summary of the cropped text.
std::optional<CropReport> DryRunCrop(const CropRequest& request, WorkLists& lists,
                                     const ResultSummary& result);

// Whether a run of request that made report wrote a file: an output always, the scenario's own
// place only where the crop changes its bytes.
bool CropWrites(const CropRequest& request, const CropReport& report);

}  // namespace crop
