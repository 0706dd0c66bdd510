#pragma once
// The backups that crops keep of a scenario, and the undo that puts them back. A crop that
// replaces a scenario keeps the scenario as it was beside it, under a name that tells it and its
// place in the order (scenario/backup_names.hpp), for the last kKeptBackups crops of the
// scenario. Undo puts the newest back in the scenario's place, but only while the scenario still
// holds exactly what the crop that kept it wrote: then a second undo goes one crop further back.
// A scenario that is a symbolic link has its backups beside the file it points to.

#include <cstddef>
#include <string>

#include "scenario/output_file.hpp"

namespace crop {

inline constexpr std::size_t kKeptBackups = 10;

// Commits work, the cropped scenario whose target is the scenario file itself (as OutputTarget
// gave it), keeping the scenario as it was as its newest backup: without a copy where the file
// system allows, else copied first. Then removes the backups older than the kept ones; a backup
// that cannot be removed stays. Throws scenario::EInOutError (scenario::OutputError for the
// scenario's own file), having left the scenario as it was and no new backup.
void CommitKeepingBackup(scenario::OutputFile& work, const std::string& target);

// Whether the scenario at path has a backup that an undo would put back; false where anything
// fails.
bool HasBackup(const std::string& scenarioPath) noexcept;

struct UndoReport {
    // The backups still kept: how many crops further undos may still take back.
    std::size_t backupsLeft = 0;
};

// Puts the newest backup of the scenario at path in the scenario's place in one step, keeping
// the scenario's permissions, and tells how many are left. Refuses, changing nothing, a scenario
// without a backup, and one that does not hold exactly what the crop that kept the backup wrote.
// Throws CropError, scenario::EInOutError (scenario::OutputError where the scenario may not be
// written).
UndoReport UndoCrop(const std::string& scenarioPath);

}  // namespace crop
