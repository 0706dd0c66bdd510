#include "crop/backups.hpp"

#include <algorithm>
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

// The scenario's own file, through every link, and its backups, the newest first.
struct ScenarioBackups {
    std::string scenario;
    std::vector<Backup> newestFirst;
};

ScenarioBackups BackupsOf(const std::string& scenarioPath) {
    ScenarioBackups found{platform::FinalPath(scenarioPath), {}};
    const std::string name = platform::FileNameOf(found.scenario);
    platform::ListFolder(platform::BesideFile(found.scenario, "."), [&](const platform::FolderEntry&
                                                                            entry) {
        const auto mark = scenario::ParseBackupFileName(entry.name, name);
        if (mark && !entry.isFolder) {
            found.newestFirst.push_back({platform::BesideFile(found.scenario, entry.name), *mark});
        }
    });
    std::sort(found.newestFirst.begin(), found.newestFirst.end(),
              [](const Backup& a, const Backup& b) { return a.mark.number > b.mark.number; });
    return found;
}

// The path of the next backup of the scenario, named after what the crop wrote.
Backup NextBackup(const ScenarioBackups& backups, std::uint64_t writtenHash) {
    const std::int32_t number =
        backups.newestFirst.empty() ? 1 : backups.newestFirst.front().mark.number + 1;
    const scenario::BackupMark mark{number, writtenHash};
    const std::string name = scenario::BackupFileName(platform::FileNameOf(backups.scenario), mark);
    return {platform::BesideFile(backups.scenario, name), mark};
}

// Where the file system keeps no file under two names, the backup is a copy, written as every
// output is: it appears under its name only once complete.
void CopyScenario(const std::string& scenario, const std::string& backup) {
    scenario::OutputFile copy(backup);
    scenario::ReadInBlocks(scenario, [&copy](std::string_view block) { copy.Write(block); });
    copy.Commit();
}

void CommitRemovingBackupOnFailure(scenario::OutputFile& work, const std::string& backup) {
    try {
        work.Commit();
    } catch (const scenario::EInOutError&) {
        platform::RemoveFileIgnoringFailure(backup);
        throw;
    }
}

void RemoveOlderThanKept(const std::vector<Backup>& newestFirst) {
    for (std::size_t old = kKeptBackups; old < newestFirst.size(); ++old) {
        platform::RemoveFileIgnoringFailure(newestFirst[old].path);
    }
}

std::uint64_t HashOfFile(const std::string& path) {
    scenario::ContentHash hash;
    scenario::ReadInBlocks(path, [&hash](std::string_view block) { hash.Add(block); });
    return hash.Value();
}

}  // namespace

void CommitKeepingBackup(scenario::OutputFile& work, const std::string& target) {
    ScenarioBackups backups = BackupsOf(target);
    const Backup backup = NextBackup(backups, work.WrittenHash());
    if (!work.CommitKeepingBackup(backup.path)) {
        CopyScenario(backups.scenario, backup.path);
        CommitRemovingBackupOnFailure(work, backup.path);
    }
    backups.newestFirst.insert(backups.newestFirst.begin(), backup);
    RemoveOlderThanKept(backups.newestFirst);
}

bool HasBackup(const std::string& scenarioPath) noexcept {
    try {
        return !BackupsOf(scenarioPath).newestFirst.empty();
    } catch (const std::exception&) {
        return false;
    }
}

UndoReport UndoCrop(const std::string& scenarioPath) {
    const std::string target = scenario::OutputTarget(scenarioPath, {});
    const ScenarioBackups backups = BackupsOf(target);
    if (backups.newestFirst.empty()) {
        throw CropError(CropError::Kind::NothingToUndo);
    }
    const Backup& newest = backups.newestFirst.front();
    if (HashOfFile(target) != newest.mark.writtenHash) {
        throw CropError(CropError::Kind::ChangedSinceCrop);
    }
    platform::ReplaceKeepingPermissions(newest.path, target);
    return {backups.newestFirst.size() - 1};
}

}  // namespace crop
