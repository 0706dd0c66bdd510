// A preview tells what the crop of the same command line does: on every seed scenario of the fuzz
// targets (fuzz/make-seeds.sh) and every real scenario, on every edge, both exit alike, print the
// same failure or the same report.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program_runner.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;

// The scenarios of the fuzz seeds and of the corpus, as name and bytes.
std::vector<std::pair<std::string, std::string>> Scenarios(
    const testing_support::TempFolder& seeds) {
    const std::string command = std::string("bash '") + CROPPER_MAKE_SEEDS + "' '" +
                                testing_support::CorePath(seeds.Path()) + "' '" +
                                SCENARIO_GEN_PROGRAM + "' >/dev/null";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("the seeds could not be made");
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(seeds.Path() / "summary")) {
        files.push_back(entry.path());
    }
    for (const fs::path& scenario : testing_support::CorpusScenarios()) {
        files.push_back(scenario);
    }
    std::vector<std::pair<std::string, std::string>> scenarios;
    for (const fs::path& file : files) {
        scenarios.emplace_back(file.filename().string(), ReadBytes(file.string()));
    }
    return scenarios;
}

// One edge a test, so that the four run side by side and each stays short in a sanitizer build.
class PreviewAndCropOnEdge : public testing::TestWithParam<const char*> {};

TEST_P(PreviewAndCropOnEdge, AgreeOnEverySeedAndRealScenario) {
    const char* edge = GetParam();
    const testing_support::TempFolder seeds;
    const auto scenarios = Scenarios(seeds);
    ASSERT_GT(scenarios.size(), 10u);
    const testing_support::TempFolder work;
    for (const auto& [name, bytes] : scenarios) {
        for (const char* tiles : {"0", "1", "3", "-1"}) {
            SCOPED_TRACE(name + " " + edge + " '" + tiles + "'");
            const std::string path = work.Write("map.CivBeyondSwordWBSave", bytes);
            const auto preview =
                cli_testing::RunProgram({"preview", "--edge", edge, "--tiles", tiles, path});
            ASSERT_EQ(ReadBytes(path), bytes) << "the preview changed the scenario";
            const auto crop =
                cli_testing::RunProgram({"crop", "--edge", edge, "--tiles", tiles, path});
            EXPECT_EQ(preview.status, crop.status);
            EXPECT_EQ(preview.err, crop.err);
            if (crop.status == 0) {
                EXPECT_EQ(preview.out, crop.out);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, PreviewAndCropOnEdge,
                         testing::Values("bottom", "top", "left", "right"),
                         [](const testing::TestParamInfo<const char*>& edgeInfo) {
                             return std::string(edgeInfo.param);
                         });

// The JSON of a preview is what the crop of the same file then prints, the summary of the
// cropped text and the settlers included, except that it wrote nothing. A crop that changes no
// byte writes nothing either.
TEST(PreviewAndCrop, PrintTheSameJsonOnEveryRealScenarioEveryEdgeAndSeveralTileCounts) {
    const testing_support::TempFolder work;
    for (const fs::path& scenario : testing_support::CorpusScenarios()) {
        const std::string bytes = ReadBytes(scenario.string());
        for (const char* edge : {"bottom", "top", "left", "right"}) {
            for (const char* tiles : {"0", "1", "2", "7"}) {
                SCOPED_TRACE(scenario.filename().string() + " " + edge + " " + tiles);
                const std::string path = work.Write("map.CivBeyondSwordWBSave", bytes);
                const std::vector<std::string> cut = {"--edge", edge,     "--tiles",
                                                      tiles,    "--json", path};
                std::vector<std::string> preview = {"preview"};
                std::vector<std::string> crop = {"crop"};
                preview.insert(preview.end(), cut.begin(), cut.end());
                crop.insert(crop.end(), cut.begin(), cut.end());
                const auto previewed = cli_testing::RunProgram(preview);
                const auto cropped = cli_testing::RunProgram(crop);
                ASSERT_EQ(previewed.status, 0) << previewed.err;
                ASSERT_EQ(cropped.status, 0) << cropped.err;
                const bool unchanged = ReadBytes(path) == bytes;
                const std::string written = unchanged ? "\"written\":false}" : "\"written\":true}";
                EXPECT_EQ(cropped.out.find("\"unchanged\":true") != std::string::npos, unchanged);
                const std::string notWritten = "\"written\":false}\n";
                ASSERT_TRUE(previewed.out.ends_with(notWritten));
                EXPECT_EQ(previewed.out.substr(0, previewed.out.size() - notWritten.size()) +
                              written + "\n",
                          cropped.out);
            }
        }
    }
}

// The program, run by a user to whom the folder of scenario is read-only while scenario itself
// may be written: this user where it is not root, else nobody, since root may write in any
// folder. Nothing where that cannot be arranged here.
std::optional<std::vector<std::string>> ProgramInReadOnlyFolder(const fs::path& folder,
                                                                const std::string& scenario) {
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::vector<std::string> program = cli_testing::BuiltProgram();
    if (::geteuid() != 0) {
        return program;
    }
    constexpr const char* kSetPriv = "/usr/bin/setpriv";
    constexpr uid_t kNobody = 65534;
    if (::access(kSetPriv, X_OK) != 0 || ::chown(scenario.c_str(), kNobody, kNobody) != 0) {
        return std::nullopt;
    }
    program.insert(program.begin(), {kSetPriv, "--reuid=65534", "--regid=65534", "--clear-groups"});
    return program;
}

// Where the crop fails on its output side, the preview fails alike: a folder that takes no new
// file, and a scenario whose name leaves its backup no room in the folder's longest name. A
// crop without a backup of that scenario is done, and so is its preview; neither leaves a file
// in the folder but the crop's backup.
TEST(PreviewAndCrop, AgreeOnTheOutputSide) {
    const testing_support::TempFolder work;
    const std::string bytes = ReadBytes(CROPPER_SAMPLE_MAP);
    const std::size_t longest =
        static_cast<std::size_t>(::pathconf(work.Path().c_str(), _PC_NAME_MAX));
    const std::string longName = std::string(longest - 30, 'm') + ".CivBeyondSwordWBSave";
    struct Case {
        std::string name;
        std::string scenario;
        std::vector<std::string> options;
        std::string err;
    };
    const std::string kTooLong =
        "scenario-crop: The scenario's name is too long to keep a backup beside it; give the "
        "scenario a shorter name, or crop it with --no-backup.\n";
    const std::vector<Case> cases = {
        {"long_name", longName, {}, kTooLong},
        {"long_name_without_backup", longName, {"--no-backup"}, ""},
        {"read_only_folder",
         "map.CivBeyondSwordWBSave",
         {},
         "scenario-crop: File access denied.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempFolder folder;
        const std::string path = folder.Write(c.scenario, bytes);
        std::vector<std::string> program = cli_testing::BuiltProgram();
        if (c.name == "read_only_folder") {
            const auto limited = ProgramInReadOnlyFolder(folder.Path(), path);
            if (!limited) {
                GTEST_SKIP() << "as root, no user to whom a folder is read-only: no setpriv";
            }
            program = *limited;
            ASSERT_EQ(cli_testing::RunCommand(program, {"summary", path}).status, 0)
                << "the user cannot read the scenario";
        }
        std::vector<std::string> cut = {"--edge", "left", "--tiles", "1"};
        cut.insert(cut.end(), c.options.begin(), c.options.end());
        cut.push_back(path);
        std::vector<std::string> preview = {"preview"};
        preview.insert(preview.end(), cut.begin(), cut.end());
        const auto previewed = cli_testing::RunCommand(program, preview);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{c.scenario});
        std::vector<std::string> crop = {"crop"};
        crop.insert(crop.end(), cut.begin(), cut.end());
        const auto cropped = cli_testing::RunCommand(program, crop);
        EXPECT_EQ(cropped.err, c.err);
        EXPECT_EQ(previewed.err, c.err);
        EXPECT_EQ(previewed.status, cropped.status);
        EXPECT_EQ(ReadBytes(path) == bytes, !c.err.empty());
    }
}

}  // namespace
