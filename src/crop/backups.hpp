#pragma once
// The backups that crops keep of a scenario, and the undo that puts them back. A crop that
// replaces a scenario keeps the scenario as it was beside it, under a name that tells it and its
// place in the order (scenario/backup_names.hpp). Undo puts the newest back in the scenario's
// place, but only while the scenario still holds exactly what the crop that kept it wrote: then
// a second undo goes one crop further back. A scenario that is a symbolic link has its backups
// beside the file it points to.
//
// The oldest backup is the scenario as it was before its first crop, the original: it is kept,
// with the kKeptBackups newest. Where a crop has more, the original takes the place of the
// backup just above it, the oldest but one, name and all, in one step, until kKeptBackups are
// left above it: its name then says what the scenario must hold for it to go back, which is
// what the crop whose backup it replaced wrote. So the undo that comes to it skips the crops
// whose backups went, and its check stays exact. Each step leaves a chain that undo may follow.
//
// A backup is kept first as pending, and takes its final name once the new file is in the
// scenario's place. A pending backup that a crop left, killed or failed before it could rename
// it, is settled by the next crop or undo of the scenario: kept where the scenario holds what its
// name says the crop wrote (the crop was done), removed where it is the scenario's own file or
// holds the scenario's bytes (the crop was not), else left as it is and not counted.

#include <cstddef>
#include <string>

#include "scenario/output_file.hpp"

namespace crop {

inline constexpr std::size_t kKeptBackups = 10;

// Refuses (CropError) a crop in the place of target, a scenario that OutputTarget gave, whose
// backup could not be kept beside it for the length of its name or of its path, suggesting a
// crop without a backup or a shorter name.
void RefuseBackupNameTooLong(const std::string& target);

// Commits work, the cropped scenario whose target is the scenario file itself (as OutputTarget
// gave it), keeping the scenario as it was as its newest backup: without a copy where the file
// system allows, else copied first with the scenario's permissions (attributes). Then makes the
// oldest backup take the place of those between it and the kept ones; a backup that cannot be
// replaced stays until a later crop. Throws CropError (RefuseBackupNameTooLong),
// scenario::EInOutError (scenario::OutputError for the scenario's own file), having left the
// scenario as it was and no new backup.
void CommitKeepingBackup(scenario::OutputFile& work, const std::string& target);

// Commits work as CommitKeepingBackup does, but keeping no backup; the backups that are kept stay
// as they are, and one that an interrupted crop left is settled first.
void CommitWithoutBackup(scenario::OutputFile& work, const std::string& target);

// Whether the scenario at path has a backup that an undo would put back; false where anything
// fails.
bool HasBackup(const std::string& scenarioPath) noexcept;

struct UndoReport {
    // The backups still kept: how many crops further undos may still take back.
    std::size_t backupsLeft = 0;
    // Whether the next undo puts back the original, the scenario as it was before its first crop
    // (the one backup left).
    bool nextIsOriginal = false;
};

// Puts the newest backup of the scenario at path in the scenario's place in one step, keeping
// the scenario's permissions, and tells how many are left. Refuses, changing nothing, a scenario
// without a backup, and one that does not hold exactly what the crop that kept the backup wrote.
// Throws CropError, scenario::EInOutError (scenario::OutputError where the scenario may not be
// written).
UndoReport UndoCrop(const std::string& scenarioPath);

// Puts the original, the oldest backup, in the scenario's place in one step, undoing every crop
// that has a backup; refuses as UndoCrop does. The original takes the place of each newer backup
// in turn first, so that a run stopped on the way leaves backups that undo may follow. Throws
// what UndoCrop throws.
UndoReport UndoAllCrops(const std::string& scenarioPath);

}  // namespace crop
