// Whole-file rewrites checked against expected files: each folder under cases/ holds the input
// scenario, the command lines that scenario-crop runs on a copy of it, one a line and in order,
// and the file that the copy must be afterwards, byte for byte (and, where the folder has one,
// what they print, one after the other).
//
// The words after the test options name the program to check, for example the Windows program
// under Wine:  cli_case_tests /usr/lib/wine/wine64 /path/to/scenario-crop.exe
// Without them it checks this build's scenario-crop. The program runs in the copy's folder on
// the copy's bare name, so that a program of another system finds it as well.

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

std::vector<std::string>& Program() {
    static std::vector<std::string> program = cli_testing::BuiltProgram();
    return program;
}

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

// The command lines of the command file: the words of each of its lines that holds any, then the
// scenario's name.
std::vector<std::vector<std::string>> CommandLines(const fs::path& command) {
    std::istringstream lines(ReadBytes(command.string()));
    std::vector<std::vector<std::string>> commands;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> args;
        for (std::string word; words >> word;) {
            args.push_back(word);
        }
        if (!args.empty()) {
            args.emplace_back(kScenarioName);
            commands.push_back(std::move(args));
        }
    }
    return commands;
}

class ExpectedFiles : public testing::TestWithParam<std::string> {};

TEST_P(ExpectedFiles, ScenarioCropWritesTheExpectedFile) {
    const fs::path folder = kCases / GetParam();
    const testing_support::TempFolder work;
    const std::string scenario =
        work.Write(kScenarioName, ReadBytes((folder / "input.CivBeyondSwordWBSave").string()));
    std::string out;
    for (const std::vector<std::string>& args : CommandLines(folder / "command")) {
        const cli_testing::ProgramResult result =
            cli_testing::RunCommand(Program(), args, testing_support::CorePath(work.Path()));
        ASSERT_EQ(result.err, "") << args.front();
        ASSERT_EQ(result.status, 0) << args.front();
        out += result.out;
    }
    EXPECT_EQ(ReadBytes(scenario), ReadBytes((folder / "expected.CivBeyondSwordWBSave").string()));
    if (fs::exists(folder / "expected.out")) {
        EXPECT_EQ(out, ReadBytes((folder / "expected.out").string()));
    }
}

std::string FolderName(const testing::TestParamInfo<std::string>& folder) {
    return folder.param;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpectedFiles, testing::ValuesIn(CaseNames()), FolderName);

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        Program().assign(argv + 1, argv + argc);
    }
    return RUN_ALL_TESTS();
}
