#pragma once
// What a crop changes, in the window's words: the dry run's report before the crop, and what the
// crop did after it.

#include <QString>
#include <cstddef>

#include "crop/crop_report.hpp"

namespace app {

// What a dry run found, in the preview's words: the new size, the civilizations that would be
// dropped and why, how many cities, units and signs would go, and every other change the crop
// makes to the file; or that the file would not change at all.
QString PreviewReportText(const crop::CropReport& report);

// The first answer for a cut, from its plan alone (crop::PlannedCrop): the first lines of the
// report of its dry run, the new size, the civilizations dropped, the players and teams dropped
// and renumbered and the starts moved, and then a line that tells that the rest is being counted.
QString PlannedReportText(const crop::CropReport& plan);

// What a crop in the window did.
struct CropResult {
    QString mapName;
    crop::CropReport report;
    // Whether the crop replaced the scenario: not where the file would not change.
    bool written = false;
    // Whether a backup of the scenario as it was is kept, so that the crop can be taken back.
    bool undoable = false;
};

// One line for the main window's title: the map, its old and new size and what was dropped.
QString CropResultTitle(const CropResult& result);

// The same at length, for the preview: what was dropped, and whether the crop can be taken back.
QString CropResultText(const CropResult& result);

// What an undo in the window did.
struct UndoResult {
    QString mapName;
    // The size of the map put back.
    scenario::MapSize size;
    // How many crops further undos may still take back.
    std::size_t cropsLeft = 0;
    // Whether every crop was undone at once, the map put back as it was before its first crop.
    bool all = false;
    // Whether the next undo puts back the map as it was before its first crop.
    bool nextIsOriginal = false;
};

// One line for the main window's title: the map, that its crop (or every crop) was undone, and its
// size now.
QString UndoResultTitle(const UndoResult& result);

// The same for the preview, with how many crops are left to undo and whether the next undo goes
// back to the map as it was before its first crop.
QString UndoResultText(const UndoResult& result);

}  // namespace app
