// The names of backups: which scenario a name belongs to, its number and the hash it holds.

#include "scenario/backup_names.hpp"

#include <gtest/gtest.h>

namespace scenario {
namespace {

const std::string kScenario = "map.CivBeyondSwordWBSave";

TEST(BackupNames, ANameTellsItsScenarioNumberAndHash) {
    const BackupMark mark{12, 0x0123456789abcdef};
    const std::string name = BackupFileName(kScenario, mark);
    EXPECT_EQ(name, "map.CivBeyondSwordWBSave.~crop-12-0123456789abcdef.bak");
    EXPECT_EQ(ParseBackupFileName(name, kScenario), mark);
    EXPECT_TRUE(IsBackupFileName(name));
    // another scenario's backup, and a backup of a backup
    EXPECT_EQ(ParseBackupFileName(name, "map"), std::nullopt);
    EXPECT_EQ(ParseBackupFileName(name, "map.CivBeyondSwordWBSav"), std::nullopt);
    const std::string ofBackup = BackupFileName(name, mark);
    EXPECT_EQ(ParseBackupFileName(ofBackup, name), mark);
    EXPECT_EQ(ParseBackupFileName(ofBackup, kScenario), std::nullopt);
}

// A backup kept by a crop that has not yet replaced its scenario says so; the map list leaves it
// out as any backup.
TEST(BackupNames, APendingBackupIsNamedAsSuch) {
    const BackupMark mark{3, 0x0123456789abcdef, true};
    const std::string name = BackupFileName(kScenario, mark);
    EXPECT_EQ(name, "map.CivBeyondSwordWBSave.~crop-3-0123456789abcdef.pending");
    EXPECT_EQ(ParseBackupFileName(name, kScenario), mark);
    EXPECT_TRUE(IsBackupFileName(name));
    for (const std::string rest :
         {".~crop-3-0123456789abcdef.pendin", ".~crop-3-0123456789abcdef.pending.bak",
          ".~crop-3-0123456789abcdef.bak.pending", ".~crop-3-0123456789abcdef"}) {
        SCOPED_TRACE(rest);
        EXPECT_EQ(ParseBackupFileName(kScenario + rest, kScenario), std::nullopt);
        EXPECT_FALSE(IsBackupFileName(kScenario + rest));
    }
}

TEST(BackupNames, NearMissesAreNoBackups) {
    for (const std::string rest :
         {".~crop-0-0123456789abcdef.bak", ".~crop-01-0123456789abcdef.bak",
          ".~crop-1234567890-0123456789abcdef.bak", ".~crop-1-0123456789ABCDEF.bak",
          ".~crop-1-0123456789abcde.bak", ".~crop-1-0123456789abcdef",
          ".~crop-1-0123456789abcdef.bak.txt", ".~crop--0123456789abcdef.bak",
          ".~crop-x-0123456789abcdef.bak", "~crop-1-0123456789abcdef.bak"}) {
        SCOPED_TRACE(rest);
        EXPECT_EQ(ParseBackupFileName(kScenario + rest, kScenario), std::nullopt);
        EXPECT_FALSE(IsBackupFileName(kScenario + rest));
    }
    EXPECT_FALSE(IsBackupFileName(".~crop-1-0123456789abcdef.bak"));
}

}  // namespace
}  // namespace scenario
