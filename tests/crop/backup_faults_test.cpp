// Crops that keep a backup, with the backup linked or copied, and undos, each failing at every
// file operation in turn: every failure reaches the caller with its message, the scenario is left
// byte for byte as it was, and the folder holds what it held before: no work file, no new
// backup, no backup lost.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crop/backups.hpp"
#include "crop_fixture.hpp"
#include "file_faults.hpp"
#include "scenario/io_error.hpp"

namespace {

using crop::CropEdge;
using scenario::platform::fault_seam::Operation;
using testing_support::FileFault;
using testing_support::OutputCalls;
using testing_support::ReadBytes;
namespace fault_seam = scenario::platform::fault_seam;

const std::string kScenario = crop_testing::SmallScenario({0, 3}, 4, 3);
const std::string kScenarioName = "map.CivBeyondSwordWBSave";

void Crop(const std::string& path) {
    crop::WorkLists lists;
    crop::RunCrop({path, crop::CropCounts(CropEdge::Left, 1), {4, 3}}, lists);
}

// Runs step on a folder holding the scenario, with the seam armed (and, where links are
// impossible, every link failing); the failure's code and message, or "" where it succeeds.
// After a failure the scenario and the folder are as they were.
std::string FailingAt(Operation operation, int call, int error, bool linksImpossible,
                      const std::function<void(const std::string& path)>& prepare,
                      const std::function<void(const std::string& path)>& step) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Write(kScenarioName, kScenario);
    prepare(path);
    const std::string before = ReadBytes(path);
    const std::vector<std::string> entries = folder.Entries();
    fault_seam::Arm(operation, call, error);
    if (linksImpossible) {
        fault_seam::FailEveryCall(Operation::Link, testing_support::kNoLinks);
    }
    try {
        step(path);
    } catch (const scenario::EInOutError& failure) {
        EXPECT_EQ(ReadBytes(path), before) << "call " << call;
        EXPECT_EQ(folder.Entries(), entries) << "call " << call;
        return std::to_string(failure.Code()) + " " + failure.what();
    }
    EXPECT_NE(ReadBytes(path), before) << "call " << call;
    return "";
}

void Nothing(const std::string&) {}

std::vector<FileFault> Rows(std::vector<FileFault> rows, const std::vector<FileFault>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

#ifdef _WIN32
// ReplaceFileW replaces the scenario and keeps its backup in one call; where it cannot, the
// attributes have been copied before it failed.
constexpr int kRenamesWithLink = 0;
constexpr int kPermissionCopiesWithCopy = 2;
#else
constexpr int kRenamesWithLink = 1;
constexpr int kPermissionCopiesWithCopy = 1;
#endif

// The scenario's reader is closed besides the work file.
constexpr int kCropCloses = 2;

class LinkedBackupFault : public testing::TestWithParam<FileFault> {};

TEST_P(LinkedBackupFault, EachCallFailsWithItsMessageAndLeavesTheScenarioIntact) {
    testing_support::ExpectEachCallToFail(GetParam(), [](Operation operation, int call, int error) {
        return FailingAt(operation, call, error, false, Nothing, Crop);
    });
}

INSTANTIATE_TEST_SUITE_P(Operations, LinkedBackupFault,
                         testing::ValuesIn(Rows(testing_support::OutputFaults(OutputCalls{
                                                    .closes = kCropCloses,
                                                    .renames = kRenamesWithLink}),
                                                testing_support::BackupLinkFaults())),
                         crop_testing::CaseName());

// The backup is copied to a work file of its own, which takes the backup's name before the
// cropped scenario takes the scenario's. The first name it tries is the crop's work file's.
class CopiedBackupFault : public testing::TestWithParam<FileFault> {};

TEST_P(CopiedBackupFault, EachCallFailsWithItsMessageAndLeavesTheScenarioIntact) {
    testing_support::ExpectEachCallToFail(GetParam(), [](Operation operation, int call, int error) {
        return FailingAt(operation, call, error, true, Nothing, Crop);
    });
}

INSTANTIATE_TEST_SUITE_P(Operations, CopiedBackupFault,
                         testing::ValuesIn(testing_support::OutputFaults(OutputCalls{
                             .creates = 3,
                             .writes = 2,
                             .syncs = 2,
                             .closes = kCropCloses + 1,
                             .permissionCopies = kPermissionCopiesWithCopy,
                             .renames = 2})),
                         crop_testing::CaseName());

// The backup takes the scenario's place with the scenario's permissions.
class UndoFault : public testing::TestWithParam<FileFault> {};

TEST_P(UndoFault, EachCallFailsWithItsMessageAndLeavesTheCroppedScenarioAndItsBackup) {
    testing_support::ExpectEachCallToFail(GetParam(), [](Operation operation, int call, int error) {
        return FailingAt(operation, call, error, false, Crop,
                         [](const std::string& path) { crop::UndoCrop(path); });
    });
}

INSTANTIATE_TEST_SUITE_P(Operations, UndoFault,
                         testing::ValuesIn(testing_support::OutputFaults(OutputCalls{
                             .creates = 0, .writes = 0, .syncs = 0, .closes = 0})),
                         crop_testing::CaseName());

// Backups older than the kept ones that cannot be removed stay until a later crop removes them;
// the crop itself is done.
TEST(BackupRemoval, ABackupThatCannotBeRemovedWaitsForTheNextCrop) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Write(kScenarioName, crop_testing::SmallScenario({}, 14, 2));
    const auto crop = [&path] {
        crop::WorkLists lists;
        crop::RunCrop({path, crop::CropCounts(CropEdge::Right, 1), scenario::ReadMapSize(path)},
                      lists);
    };
    for (std::size_t kept = 0; kept < crop::kKeptBackups; ++kept) {
        crop();
    }
    fault_seam::Arm(Operation::Remove, 1, testing_support::kAccessDenied);
    crop();
    EXPECT_EQ(fault_seam::Calls(Operation::Remove), 1);
    EXPECT_EQ(folder.Entries().size(), 2 + crop::kKeptBackups);
    fault_seam::Arm(Operation::Create, 0, 0);
    crop();
    EXPECT_EQ(folder.Entries().size(), 1 + crop::kKeptBackups);
    EXPECT_NE(ReadBytes(path).find("\tgrid width=2\r\n"), std::string::npos);
}

}  // namespace
