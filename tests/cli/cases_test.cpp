// Whole-file rewrites checked against expected files: each folder under cases/ holds the input
// scenario, the command line that scenario-crop runs on a copy of it, and the file that the
// copy must be afterwards, byte for byte (and, where the folder has one, what it prints).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;

const fs::path kCases = CROPPER_CASES_DIR;
constexpr std::string_view kScenarioName = "scenario.CivBeyondSwordWBSave";

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCases)) {
        if (entry.is_directory()) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The words of the command file, then the scenario's path.
std::vector<std::string> Arguments(const fs::path& command, const std::string& scenario) {
    std::istringstream words(ReadBytes(command.string()));
    std::vector<std::string> args;
    for (std::string word; words >> word;) {
        args.push_back(word);
    }
    args.push_back(scenario);
    return args;
}

class ExpectedFiles : public testing::TestWithParam<std::string> {};

TEST_P(ExpectedFiles, ScenarioCropWritesTheExpectedFile) {
    const fs::path folder = kCases / GetParam();
    const testing_support::TempFolder work;
    const std::string scenario =
        work.Write(kScenarioName, ReadBytes((folder / "input.CivBeyondSwordWBSave").string()));
    const cli_testing::ProgramResult result =
        cli_testing::RunProgram(Arguments(folder / "command", scenario));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadBytes(scenario), ReadBytes((folder / "expected.CivBeyondSwordWBSave").string()));
    if (fs::exists(folder / "expected.out")) {
        EXPECT_EQ(result.out, ReadBytes((folder / "expected.out").string()));
    }
}

std::string FolderName(const testing::TestParamInfo<std::string>& folder) {
    return folder.param;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpectedFiles, testing::ValuesIn(CaseNames()), FolderName);

}  // namespace
