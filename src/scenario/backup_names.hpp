#pragma once
// The names of the backups that crops keep beside a scenario: the scenario's file name, then
// ".~crop-", the backup's number (the newest has the highest), "-", the hash (ContentHash) of
// what that crop wrote as 16 lowercase hexadecimal digits, and ".bak"; or ".pending" instead of
// ".bak" while the crop that keeps it has not yet put its new file in the scenario's place. The
// name does not end in the scenario's extension, so the game does not offer it, and nothing but
// a backup has it, so the map list leaves it out and the program removes only its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scenario {

// What a backup's name tells besides the scenario it belongs to.
struct BackupMark {
    std::int32_t number = 0;        // from 1
    std::uint64_t writtenHash = 0;  // of the scenario as the crop that kept this backup wrote it
    // Kept by a crop that may not have replaced the scenario yet.
    bool pending = false;

    bool operator==(const BackupMark&) const = default;
};

std::string BackupFileName(std::string_view scenarioName, const BackupMark& mark);
// The mark of name where it names a backup of the scenario whose file name is scenarioName;
// nothing for any other name.
std::optional<BackupMark> ParseBackupFileName(std::string_view name, std::string_view scenarioName);
// Whether name names a backup of some scenario, pending or not.
bool IsBackupFileName(std::string_view name);

}  // namespace scenario
