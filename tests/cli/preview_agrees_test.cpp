// A preview tells what the crop of the same command line does: on every seed scenario of the fuzz
// targets (fuzz/make-seeds.sh) and every real scenario, on every edge, both exit alike, print the
// same failure or the same report.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

TEST(PreviewAndCrop, AgreeOnEverySeedAndRealScenario) {
    const testing_support::TempFolder seeds;
    const auto scenarios = Scenarios(seeds);
    ASSERT_GT(scenarios.size(), 10u);
    const testing_support::TempFolder work;
    for (const auto& [name, bytes] : scenarios) {
        for (const char* edge : {"bottom", "top", "left", "right"}) {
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
}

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

}  // namespace
