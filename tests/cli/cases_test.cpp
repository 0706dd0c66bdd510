// Whole-file rewrites checked against expected files: each folder under cases/ holds the input
// scenario, the command lines that scenario-crop runs on a copy of it, one a line and in order,
// and the file that the copy must be afterwards, byte for byte (and, where the folder has one,
// what they print, one after the other). The expected file of a single crop is checked against
// its input as the game would load it: everything kept with its civilization, the counts right,
// the wrap lines as the command line asks.
//
// The words after the test options name the program to check, for example the Windows program
// under Wine:  cli_case_tests /usr/lib/wine/wine64 /path/to/scenario-crop.exe
// Without them it checks this build's scenario-crop. The program runs in the copy's folder on
// the copy's bare name, so that a program of another system finds it as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ownership_check.hpp"
#include "program_runner.hpp"
#include "scenario/summary.hpp"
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

// The cut of a case's crop command on a map of size: "--edge E --tiles N", the counts of a box,
// or "--keep X0,Y0,X1,Y1", and the two switches that keep the wrap and the starts.
crop_testing::StripCut CutOf(const std::vector<std::string>& words, scenario::MapSize size) {
    std::map<std::string, std::string> values;
    crop::CropOptions options;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "--keep-wrap") {
            options.keepWrap = true;
        } else if (words[i] == "--keep-starts") {
            options.keepStarts = true;
        } else if (i + 1 < words.size()) {
            values[words[i]] = words[i + 1];
            ++i;
        }
    }
    const auto count = [&values](const std::string& name) {
        return values.contains(name) ? std::stoi(values[name]) : 0;
    };
    const int width = size.GridWidth;
    const int height = size.GridHeight;
    crop_testing::StripCut cut = crop_testing::StripCut::Box(
        count("--left"), count("--right"), count("--bottom"), count("--top"), width, height);
    if (values.contains("--edge")) {
        const std::map<std::string, crop::CropEdge> edges = {{"bottom", crop::CropEdge::Bottom},
                                                             {"top", crop::CropEdge::Top},
                                                             {"left", crop::CropEdge::Left},
                                                             {"right", crop::CropEdge::Right}};
        cut = {edges.at(values["--edge"]), count("--tiles"), width, height};
    } else if (values.contains("--keep")) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        char comma = ',';
        std::istringstream(values["--keep"]) >> x0 >> comma >> y0 >> comma >> x1 >> comma >> y1;
        cut = crop_testing::StripCut::Box(x0, width - 1 - x1, y0, height - 1 - y1, width, height);
    }
    cut.options = options;
    return cut;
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

// The cases whose command file holds a single crop.
std::vector<std::string> SingleCropCaseNames() {
    std::vector<std::string> names;
    for (const std::string& name : CaseNames()) {
        const auto commands = CommandLines(kCases / name / "command");
        if (commands.size() == 1 && commands.front().front() == "crop") {
            names.push_back(name);
        }
    }
    return names;
}

class SingleCrops : public testing::TestWithParam<std::string> {};

TEST_P(SingleCrops, TheExpectedFileKeepsWhatTheGameReads) {
    const fs::path folder = kCases / GetParam();
    const std::string input = (folder / "input.CivBeyondSwordWBSave").string();
    crop_testing::ExpectSameOwners(
        ReadBytes(input), ReadBytes((folder / "expected.CivBeyondSwordWBSave").string()),
        CutOf(CommandLines(folder / "command").front(), scenario::ReadMapSize(input)));
}

std::string FolderName(const testing::TestParamInfo<std::string>& folder) {
    return folder.param;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpectedFiles, testing::ValuesIn(CaseNames()), FolderName);
INSTANTIATE_TEST_SUITE_P(Cases, SingleCrops, testing::ValuesIn(SingleCropCaseNames()), FolderName);

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        Program().assign(argv + 1, argv + argc);
    }
    return RUN_ALL_TESTS();
}
