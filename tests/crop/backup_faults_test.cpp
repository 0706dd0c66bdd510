// Crops that keep a backup, with the backup linked or copied, and undos, each failing at every
// file operation in turn: every failure reaches the caller with its message, the scenario is left
// byte for byte as it was, and the folder holds what it held before: no work file, no new
// backup, no backup lost.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crop/backups.hpp"
#include "crop_fixture.hpp"
#include "file_faults.hpp"
#include "scenario/backup_names.hpp"
#include "scenario/io_error.hpp"
#include "scenario/platform.hpp"
#include "scenario/summary.hpp"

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
                                                    .closes = kCropCloses, .renamesAfterDone = 1}),
                                                testing_support::BackupLinkFaults())),
                         crop_testing::CaseName());

// The backup is copied to a work file of its own, which takes the backup's pending name, with
// the scenario's permissions, before the cropped scenario takes the scenario's. The first name it
// tries is the crop's work file's.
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
                             .permissionCopies = 2,
                             .renames = 2,
                             .renamesAfterDone = 1})),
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

// A crop of the scenario at path, by one column off the right edge; the text before it.
std::string CropRight(const std::string& path) {
    std::string before = ReadBytes(path);
    crop::WorkLists lists;
    crop::RunCrop({path, crop::CropCounts(CropEdge::Right, 1), scenario::ReadMapSize(path)}, lists);
    return before;
}

// Undoes crop after crop until none is left: the texts put back, in order.
std::vector<std::string> UndoAll(const std::string& path) {
    std::vector<std::string> texts;
    while (crop::HasBackup(path)) {
        crop::UndoCrop(path);
        texts.push_back(ReadBytes(path));
    }
    return texts;
}

// The original takes the place of the backup above it where a crop has more than it keeps; a step
// that fails leaves one backup more, which the next crop takes up, the crop itself being done.
TEST(BackupRotation, AStepThatFailsWaitsForTheNextCrop) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Write(kScenarioName, crop_testing::SmallScenario({}, 16, 2));
    std::vector<std::string> before;
    for (std::size_t crop = 0; crop <= crop::kKeptBackups; ++crop) {
        before.push_back(CropRight(path));
    }
    // The crop's own rename, its backup's final name, the step of the original.
    fault_seam::Arm(Operation::Rename, 3, testing_support::kSharing);
    before.push_back(CropRight(path));
    EXPECT_EQ(fault_seam::Calls(Operation::Rename), 3);
    EXPECT_EQ(folder.Entries().size(), 3 + crop::kKeptBackups);
    fault_seam::Arm(Operation::Create, 0, 0);
    before.push_back(CropRight(path));
    EXPECT_EQ(folder.Entries().size(), 2 + crop::kKeptBackups);
    std::vector<std::string> expected(before.rbegin(), before.rbegin() + crop::kKeptBackups);
    expected.push_back(before.front());
    EXPECT_EQ(UndoAll(path), expected);
}

// An undo of all that fails at any step leaves the scenario as it was, and backups that undo
// follows, one crop at a time, back to the original.
TEST(UndoAllFault, EachStepThatFailsLeavesAChainBackToTheOriginal) {
    constexpr int kCrops = 4;
    for (const Operation operation : {Operation::CopyPermissions, Operation::Rename}) {
        // The original takes the place of each newer backup, then the scenario's.
        for (int call = 1; call <= kCrops; ++call) {
            SCOPED_TRACE("call " + std::to_string(call));
            const testing_support::TempFolder folder;
            const std::string path =
                folder.Write(kScenarioName, crop_testing::SmallScenario({}, 16, 2));
            const std::string original = ReadBytes(path);
            for (int crop = 0; crop < kCrops; ++crop) {
                CropRight(path);
            }
            const std::string cropped = ReadBytes(path);
            fault_seam::Arm(operation, call, testing_support::kAccessDenied);
            EXPECT_THROW(crop::UndoAllCrops(path), scenario::EInOutError);
            fault_seam::Arm(Operation::Create, 0, 0);
            EXPECT_EQ(ReadBytes(path), cropped);
            const std::vector<std::string> undone = UndoAll(path);
            ASSERT_FALSE(undone.empty());
            EXPECT_EQ(undone.back(), original);
            EXPECT_EQ(folder.Entries(), std::vector<std::string>{kScenarioName});
        }
    }
}

// A crop stopped between keeping its backup and putting its new file in the scenario's place,
// or right after, as a kill leaves it: the step fails, and so does every removal, the crop's
// pending backup and work file staying.
struct Interruption {
    std::string name;
    bool linksImpossible;
    Operation operation;
    int call;
    // Whether the new file had taken the scenario's place.
    bool cropDone;
};

void PrintTo(const Interruption& stop, std::ostream* out) {
    *out << stop.name;
}

class InterruptedCrop : public testing::TestWithParam<Interruption> {
  protected:
    // The scenario cropped once, then cropped again and interrupted; the texts before each crop.
    std::vector<std::string> Interrupt(const std::string& path) {
        const Interruption& stop = GetParam();
        std::vector<std::string> before{CropRight(path)};
        fault_seam::Arm(stop.operation, stop.call, testing_support::kAccessDenied);
        fault_seam::FailEveryCall(Operation::Remove, testing_support::kAccessDenied);
        if (stop.linksImpossible) {
            fault_seam::FailEveryCall(Operation::Link, testing_support::kNoLinks);
        }
        const std::string second = ReadBytes(path);
        try {
            CropRight(path);
            EXPECT_TRUE(stop.cropDone);
        } catch (const scenario::EInOutError&) {
            EXPECT_FALSE(stop.cropDone);
        }
        fault_seam::Arm(Operation::Create, 0, 0);
        if (stop.linksImpossible) {
            fault_seam::FailEveryCall(Operation::Link, testing_support::kNoLinks);
        }
        EXPECT_EQ(ReadBytes(path) != second, stop.cropDone);
        EXPECT_EQ(PendingIn(path), 1);
        if (stop.cropDone) {
            before.push_back(second);
        }
        return before;
    }

    static int PendingIn(const std::string& path) {
        const std::string folder = scenario::platform::BesideFile(path, ".");
        int pending = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(testing_support::FromCorePath(folder))) {
            const auto mark = scenario::ParseBackupFileName(
                testing_support::CorePath(entry.path().filename()), kScenarioName);
            pending += mark && mark->pending ? 1 : 0;
        }
        return pending;
    }

    void TearDown() override { fault_seam::Arm(Operation::Create, 0, 0); }
};

// The undo settles the pending backup: it takes back the interrupted crop where that was done,
// else the crop before, and removes the backup of a crop that was not done. Crops and undos then
// go on as ever.
TEST_P(InterruptedCrop, UndoSettlesItsBackupAndGoesOn) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Write(kScenarioName, crop_testing::SmallScenario({}, 16, 2));
    std::vector<std::string> before = Interrupt(path);
    EXPECT_TRUE(crop::HasBackup(path));
    EXPECT_EQ(crop::UndoCrop(path).backupsLeft, before.size() - 1);
    EXPECT_EQ(ReadBytes(path), before.back());
    before.pop_back();
    EXPECT_EQ(PendingIn(path), 0);
    before.push_back(CropRight(path));
    EXPECT_EQ(UndoAll(path), std::vector<std::string>(before.rbegin(), before.rend()));
    fault_seam::Arm(Operation::Create, 0, 0);
}

// The next crop settles it as well.
TEST_P(InterruptedCrop, TheNextCropSettlesItsBackup) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Write(kScenarioName, crop_testing::SmallScenario({}, 16, 2));
    std::vector<std::string> before = Interrupt(path);
    before.push_back(CropRight(path));
    EXPECT_EQ(PendingIn(path), 0);
    EXPECT_EQ(UndoAll(path), std::vector<std::string>(before.rbegin(), before.rend()));
}

// Each step between keeping the backup and the new file's taking the scenario's place, and the
// backup's final name after it; the copy is made before the first of them.
INSTANTIATE_TEST_SUITE_P(
    Steps, InterruptedCrop,
    testing::Values(
        Interruption{"linked_permission_copy", false, Operation::CopyPermissions, 1, false},
        Interruption{"linked_replace", false, Operation::Rename, 1, false},
        Interruption{"linked_final_name", false, Operation::Rename, 2, true},
        Interruption{"copied_permission_copy", true, Operation::CopyPermissions, 2, false},
        Interruption{"copied_replace", true, Operation::Rename, 2, false},
        Interruption{"copied_final_name", true, Operation::Rename, 3, true}),
    crop_testing::CaseName());

}  // namespace
