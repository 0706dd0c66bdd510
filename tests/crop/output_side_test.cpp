// The output side of a crop in the scenario's place: a folder that takes no new file, and a
// backup whose name is too long for its folder. The dry run tries both as the crop does, and
// gives the crop's answer: the same refusal with the same message, or none; it leaves the folder
// as it was.

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crop_fixture.hpp"
#include "file_faults.hpp"
#include "scenario/backup_names.hpp"
#include "scenario/platform.hpp"

namespace {

using crop::CropEdge;
using testing_support::ReadBytes;
namespace fault_seam = scenario::platform::fault_seam;

const std::string kExtension = ".CivBeyondSwordWBSave";
const std::string kTooLong =
    "The scenario's name is too long to keep a backup beside it; give the scenario a shorter "
    "name, or crop it with --no-backup";

// How much longer than a scenario's name the name of its first backup is, pending.
std::size_t BackupNameExtra() {
    return scenario::BackupFileName("", {1, 0, true}).size();
}

// The length of the scenario name in folder whose first backup's name or path is longer than the
// system takes by excess (0: exactly as long as it takes): the folder's longest name on POSIX
// systems, the longest path on Windows.
std::size_t ScenarioNameLength(const testing_support::TempFolder& folder, std::size_t excess) {
#ifdef _WIN32
    const std::size_t folderPath =
        scenario::platform::FinalPath(testing_support::CorePath(folder.Path())).size();
    const std::size_t longest = MAX_PATH - 1 - folderPath - 1;
#else
    const std::size_t longest =
        static_cast<std::size_t>(::pathconf(folder.Path().c_str(), _PC_NAME_MAX));
#endif
    return longest + excess - BackupNameExtra();
}

struct OutputSideCase {
    std::string name;
    // How much longer than the system takes the backup's name is; nothing for a short name.
    std::optional<std::size_t> nameExcess;
    bool keepBackup;
    // Whether the folder takes no new file.
    bool folderFull;
    std::string message;  // "" for a crop that is done
};

void PrintTo(const OutputSideCase& side, std::ostream* out) {
    *out << side.name;
}

std::string Message(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "";
}

class OutputSide : public testing::TestWithParam<OutputSideCase> {
  protected:
    void TearDown() override { fault_seam::Arm(fault_seam::Operation::Create, 0, 0); }
};

TEST_P(OutputSide, TheDryRunGivesTheCropsAnswer) {
    const OutputSideCase& side = GetParam();
    const testing_support::TempFolder folder;
    const std::string name =
        side.nameExcess
            ? std::string(ScenarioNameLength(folder, *side.nameExcess) - kExtension.size(), 'm') +
                  kExtension
            : "map" + kExtension;
    const std::string original = crop_testing::SmallScenario({0, 3}, 4, 3);
    const std::string path = folder.Write(name, original);
    crop::CropRequest request{path, crop::CropCounts(CropEdge::Left, 1), {4, 3}};
    request.keepBackup = side.keepBackup;
    // A folder that takes no file: every new file is refused, as a read-only folder refuses it
    // to a user who is not its owner.
    const auto fillFolder = [&side] {
        fault_seam::Arm(fault_seam::Operation::Create, 0, 0);
        if (side.folderFull) {
            fault_seam::FailEveryCall(fault_seam::Operation::Create,
                                      testing_support::kAccessDenied);
        }
    };
    fillFolder();
    EXPECT_EQ(Message([&] { crop::DryRunCrop(request); }), side.message);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
    fillFolder();
    crop::WorkLists lists;
    EXPECT_EQ(Message([&] { crop::RunCrop(request, lists); }), side.message);
    const std::vector<std::string> entries = folder.Entries();
    if (!side.message.empty()) {
        EXPECT_EQ(ReadBytes(path), original);
        EXPECT_EQ(entries, std::vector<std::string>{name});
        return;
    }
    EXPECT_NE(ReadBytes(path), original);
    EXPECT_EQ(entries.size(), side.keepBackup ? 2u : 1u);
    if (side.keepBackup) {
        EXPECT_TRUE(scenario::ParseBackupFileName(entries.back(), name)) << entries.back();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputSide,
    testing::Values(
        OutputSideCase{"short_name", {}, true, false, ""},
        OutputSideCase{"folder_takes_no_new_file", {}, true, true, "File access denied"},
        OutputSideCase{
            "folder_takes_no_new_file_without_backup", {}, false, true, "File access denied"},
        OutputSideCase{"backup_name_as_long_as_taken", 0, true, false, ""},
        OutputSideCase{"backup_name_one_too_long", 1, true, false, kTooLong},
        OutputSideCase{"backup_name_one_too_long_without_backup", 1, false, false, ""}),
    crop_testing::CaseName());

}  // namespace
