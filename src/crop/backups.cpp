#include "crop/backups.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "crop/crop_error.hpp"
#include "scenario/backup_names.hpp"
#include "scenario/content_hash.hpp"
#include "scenario/platform.hpp"
#include "scenario/text_file.hpp"

namespace crop {

namespace {

namespace platform = scenario::platform;

struct Backup {
    std::string path;
    scenario::BackupMark mark;
};

// The scenario's own file, through every link, and its backups: the kept ones, oldest first,
// and the pending ones.
struct ScenarioBackups {
    std::string scenario;
    std::vector<Backup> oldestFirst;
    std::vector<Backup> pending;
    // The highest number of any backup, pending ones included: a new backup takes the next.
    std::int32_t highestNumber = 0;
    // The hash of the scenario's bytes, once read.
    std::optional<std::uint64_t> scenarioHash;
};

void SortOldestFirst(std::vector<Backup>& backups) {
    std::sort(backups.begin(), backups.end(),
              [](const Backup& a, const Backup& b) { return a.mark.number < b.mark.number; });
}

ScenarioBackups BackupsOf(const std::string& scenarioPath) {
    ScenarioBackups found;
    found.scenario = platform::FinalPath(scenarioPath);
    const std::string name = platform::FileNameOf(found.scenario);
    platform::ListFolder(
        platform::BesideFile(found.scenario, "."), [&](const platform::FolderEntry& entry) {
            const auto mark = scenario::ParseBackupFileName(entry.name, name);
            if (!mark || entry.isFolder) {
                return;
            }
            const Backup backup{platform::BesideFile(found.scenario, entry.name), *mark};
            (mark->pending ? found.pending : found.oldestFirst).push_back(backup);
            found.highestNumber = std::max(found.highestNumber, mark->number);
        });
    SortOldestFirst(found.oldestFirst);
    return found;
}

std::uint64_t HashOfFile(const std::string& path) {
    scenario::ContentHash hash;
    scenario::ReadInBlocks(path, [&hash](std::string_view block) { hash.Add(block); });
    return hash.Value();
}

std::uint64_t ScenarioHash(ScenarioBackups& backups) {
    if (!backups.scenarioHash) {
        backups.scenarioHash = HashOfFile(backups.scenario);
    }
    return *backups.scenarioHash;
}

// Reads up to size bytes from offset on, fewer only at the end of the file.
std::size_t ReadBlock(const scenario::FileHandle& file, std::vector<char>& block,
                      std::int64_t offset) {
    std::size_t size = 0;
    while (size < block.size()) {
        const std::size_t count = platform::ReadAt(
            file.Get(), block.data() + size, block.size() - size, offset + std::int64_t(size));
        if (count == 0) {
            break;
        }
        size += count;
    }
    return size;
}

bool SameBytes(const std::string& first, const std::string& second) {
    const scenario::FileHandle a(platform::OpenForReading(first));
    const scenario::FileHandle b(platform::OpenForReading(second));
    std::vector<char> blockA(scenario::kFileBlockSize);
    std::vector<char> blockB(scenario::kFileBlockSize);
    for (std::int64_t offset = 0;;) {
        const std::size_t sizeA = ReadBlock(a, blockA, offset);
        const std::size_t sizeB = ReadBlock(b, blockB, offset);
        if (sizeA != sizeB ||
            !std::equal(blockA.begin(), blockA.begin() + std::ptrdiff_t(sizeA), blockB.begin())) {
            return false;
        }
        if (sizeA == 0) {
            return true;
        }
        offset += std::int64_t(sizeA);
    }
}

// What a pending backup tells of the crop that kept it.
enum class CropOfPending {
    // The scenario holds what the crop wrote: the crop put its file in place.
    Done,
    // The backup is the scenario itself, or its bytes: the crop stopped before that.
    NotDone,
    // Neither: the scenario has changed since.
    Unknown,
};

CropOfPending JudgeCrop(const Backup& pending, ScenarioBackups& backups) {
    if (ScenarioHash(backups) == pending.mark.writtenHash) {
        return CropOfPending::Done;
    }
    if (platform::SameFile(pending.path, backups.scenario) ||
        SameBytes(pending.path, backups.scenario)) {
        return CropOfPending::NotDone;
    }
    return CropOfPending::Unknown;
}

// The pending backup of the scenario at scenario under its final name.
// Throws scenario::EInOutError.
Backup FinishPending(const Backup& pending, const std::string& scenario) {
    scenario::BackupMark mark = pending.mark;
    mark.pending = false;
    const std::string name = scenario::BackupFileName(platform::FileNameOf(scenario), mark);
    Backup finished{platform::BesideFile(scenario, name), mark};
    platform::ReplaceKeepingPermissions(pending.path, finished.path);
    return finished;
}

// The pending backups that interrupted crops left: a backup of a crop that was done takes its
// final name, one of a crop that was not is removed, and one that cannot be told is left alone.
void SettlePending(ScenarioBackups& backups) {
    for (const Backup& pending : backups.pending) {
        switch (JudgeCrop(pending, backups)) {
            case CropOfPending::Done:
                backups.oldestFirst.push_back(FinishPending(pending, backups.scenario));
                break;
            case CropOfPending::NotDone:
                platform::RemoveFileIgnoringFailure(pending.path);
                break;
            case CropOfPending::Unknown:
                break;
        }
    }
    backups.pending.clear();
    SortOldestFirst(backups.oldestFirst);
}

// The pending backup that a crop writing what hashes to writtenHash keeps.
Backup NextBackup(const ScenarioBackups& backups, std::uint64_t writtenHash) {
    const scenario::BackupMark mark{backups.highestNumber + 1, writtenHash, true};
    const std::string name = scenario::BackupFileName(platform::FileNameOf(backups.scenario), mark);
    return {platform::BesideFile(backups.scenario, name), mark};
}

// The pending name is the longest that a crop gives its backup.
void RefuseTooLong(const Backup& next) {
    if (!platform::NameFitsBeside(next.path, platform::FileNameOf(next.path))) {
        throw CropError(CropError::Kind::BackupNameTooLong);
    }
}

// Where the file system keeps no file under two names, the backup is a copy, written as every
// output is: it appears under its name only once complete, with the scenario's permissions.
void CopyScenario(const std::string& scenario, const std::string& backup) {
    scenario::OutputFile copy(backup);
    scenario::ReadInBlocks(scenario, [&copy](std::string_view block) { copy.Write(block); });
    copy.CommitWithPermissionsOf(scenario);
}

void CommitRemovingBackupOnFailure(scenario::OutputFile& work, const std::string& backup) {
    try {
        work.Commit();
    } catch (const scenario::EInOutError&) {
        platform::RemoveFileIgnoringFailure(backup);
        throw;
    }
}

// The original, the oldest backup, takes the place of each backup above it in turn, up to the
// one at index last: each step is one rename, after which undo finds a chain to follow.
// Throws scenario::EInOutError, the original then where the last step left it.
void RaiseOriginal(const std::vector<Backup>& oldestFirst, std::size_t last) {
    for (std::size_t next = 1; next <= last; ++next) {
        platform::ReplaceKeepingPermissions(oldestFirst[next - 1].path, oldestFirst[next].path);
    }
}

// The original and the kKeptBackups newest stay. A step that fails ends the rotation for this
// crop; the next takes it up again.
void KeepOriginalAndNewest(const std::vector<Backup>& oldestFirst) {
    if (oldestFirst.size() <= kKeptBackups + 1) {
        return;
    }
    try {
        RaiseOriginal(oldestFirst, oldestFirst.size() - 1 - kKeptBackups);
    } catch (const scenario::EInOutError&) {
    }
}

// The final name is given once the new file is in the scenario's place; where that fails, the
// next crop or undo gives it.
void FinishKeptBackup(const Backup& pending, ScenarioBackups& backups) {
    try {
        backups.oldestFirst.push_back(FinishPending(pending, backups.scenario));
    } catch (const scenario::EInOutError&) {
        return;
    }
    KeepOriginalAndNewest(backups.oldestFirst);
}

// The scenario's backups, pending ones settled, where an undo may be made: refused where there is
// none, or where the scenario does not hold what the newest one's crop wrote.
ScenarioBackups UndoableBackups(const std::string& target) {
    ScenarioBackups backups = BackupsOf(target);
    SettlePending(backups);
    if (backups.oldestFirst.empty()) {
        throw CropError(CropError::Kind::NothingToUndo);
    }
    if (ScenarioHash(backups) != backups.oldestFirst.back().mark.writtenHash) {
        throw CropError(CropError::Kind::ChangedSinceCrop);
    }
    return backups;
}

}  // namespace

void RefuseBackupNameTooLong(const std::string& target) {
    RefuseTooLong(NextBackup(BackupsOf(target), 0));
}

void CommitKeepingBackup(scenario::OutputFile& work, const std::string& target) {
    ScenarioBackups backups = BackupsOf(target);
    const Backup pending = NextBackup(backups, work.WrittenHash());
    RefuseTooLong(pending);
    SettlePending(backups);
    if (!work.CommitKeepingBackup(pending.path)) {
        CopyScenario(backups.scenario, pending.path);
        CommitRemovingBackupOnFailure(work, pending.path);
    }
    FinishKeptBackup(pending, backups);
}

void CommitWithoutBackup(scenario::OutputFile& work, const std::string& target) {
    ScenarioBackups backups = BackupsOf(target);
    SettlePending(backups);
    work.Commit();
}

bool HasBackup(const std::string& scenarioPath) noexcept {
    try {
        ScenarioBackups backups = BackupsOf(scenarioPath);
        return !backups.oldestFirst.empty() ||
               std::any_of(backups.pending.begin(), backups.pending.end(),
                           [&backups](const Backup& pending) {
                               return JudgeCrop(pending, backups) == CropOfPending::Done;
                           });
    } catch (const std::exception&) {
        return false;
    }
}

UndoReport UndoCrop(const std::string& scenarioPath) {
    const std::string target = scenario::OutputTarget(scenarioPath, {});
    const ScenarioBackups backups = UndoableBackups(target);
    platform::ReplaceKeepingPermissions(backups.oldestFirst.back().path, target);
    const std::size_t left = backups.oldestFirst.size() - 1;
    return {left, left == 1};
}

UndoReport UndoAllCrops(const std::string& scenarioPath) {
    const std::string target = scenario::OutputTarget(scenarioPath, {});
    const ScenarioBackups backups = UndoableBackups(target);
    RaiseOriginal(backups.oldestFirst, backups.oldestFirst.size() - 1);
    platform::ReplaceKeepingPermissions(backups.oldestFirst.back().path, target);
    return {0, false};
}

}  // namespace crop
