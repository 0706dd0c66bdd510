// The real scenario-crop killed at each step between keeping its backup and putting its new file
// in the scenario's place, and right after, with the backup linked or copied: the undo that
// follows takes back the killed crop where its file took the scenario's place, else the crop
// before, without refusing; no backup of the killed crop is left pending; crops and undos go on.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_runner.hpp"
#include "temp_folder.hpp"

namespace {

using testing_support::ReadBytes;

struct Kill {
    std::string name;
    bool linksImpossible;
    // The call that the program does not live to make, as "rename:2".
    std::string before;
    // Whether the new file had taken the scenario's place.
    bool cropDone;
};

void PrintTo(const Kill& kill, std::ostream* out) {
    *out << kill.name;
}

// The program with the library that stops it loaded, and links impossible where asked for.
std::vector<std::string> Program(bool linksImpossible, const std::string& killBefore = "") {
    std::vector<std::string> program = {"/usr/bin/env", "LD_PRELOAD=" STOP_AT_CALL_LIBRARY,
                                        // A sanitizer's runtime need not come first.
                                        "ASAN_OPTIONS=verify_asan_link_order=0"};
    if (linksImpossible) {
        program.emplace_back("CROPPER_NO_LINKS=1");
    }
    if (!killBefore.empty()) {
        program.push_back("CROPPER_KILL_BEFORE=" + killBefore);
    }
    program.emplace_back(SCENARIO_CROP_PROGRAM);
    return program;
}

bool IsPending(const std::string& name) {
    return name.ends_with(".pending");
}

class KilledCrop : public testing::TestWithParam<Kill> {};

TEST_P(KilledCrop, UndoTakesBackWhatWasDoneAndCropsGoOn) {
    const Kill& kill = GetParam();
    const testing_support::TempFolder folder;
    const std::string original = ReadBytes(CROPPER_SAMPLE_MAP);
    const std::string path = folder.Write("map.CivBeyondSwordWBSave", original);
    const std::vector<std::string> program = Program(kill.linksImpossible);
    const std::vector<std::string> crop = {"crop", "--edge", "left", "--tiles", "1", path};
    ASSERT_EQ(cli_testing::RunCommand(program, crop).status, 0);
    const std::string first = ReadBytes(path);

    EXPECT_THROW(cli_testing::RunCommand(Program(kill.linksImpossible, kill.before), crop),
                 std::runtime_error)
        << "the program was not killed";
    EXPECT_EQ(ReadBytes(path) != first, kill.cropDone);

    const cli_testing::ProgramResult undo = cli_testing::RunCommand(program, {"undo", path});
    EXPECT_EQ(undo.err, "");
    EXPECT_EQ(ReadBytes(path), kill.cropDone ? first : original);
    for (const std::string& name : folder.Entries()) {
        EXPECT_FALSE(IsPending(name)) << name;
    }
    ASSERT_EQ(cli_testing::RunCommand(program, crop).status, 0);
    const cli_testing::ProgramResult all =
        cli_testing::RunCommand(program, {"undo", "--all", path});
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(ReadBytes(path), original);
}

// The link path: the backup's second name, the new file's rename, the backup's final name. The
// copy path: the copy's rename to the backup's pending name, then the same.
INSTANTIATE_TEST_SUITE_P(Steps, KilledCrop,
                         testing::Values(Kill{"before_the_backup", false, "link:1", false},
                                         Kill{"after_the_backup", false, "rename:1", false},
                                         Kill{"after_the_replace", false, "rename:2", true},
                                         Kill{"copied_before_the_backup", true, "rename:1", false},
                                         Kill{"copied_after_the_backup", true, "rename:2", false},
                                         Kill{"copied_after_the_replace", true, "rename:3", true}),
                         [](const testing::TestParamInfo<Kill>& kill) { return kill.param.name; });

}  // namespace
