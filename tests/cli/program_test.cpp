// scenario-crop run as a program, on scenario files that the tests write.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_runner.hpp"
#include "temp_folder.hpp"

namespace {

using cli_testing::ProgramResult;
using cli_testing::RunProgram;
using testing_support::ReadBytes;
using testing_support::TempFolder;

bool Holds(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// A map 3 plots wide and 2 high. Team 0 starts, with its settler, on plot 0,0 in the bottom left
// corner; team 1 on plot 2,1 in the top right one. The description is "Карта" in Windows-1251.
constexpr std::string_view kSmallMap =
    "Version=11\n"
    "BeginGame\n"
    "\tEra=ERA_ANCIENT\n"
    "\tOption=GAMEOPTION_NO_EVENTS\n"
    "\tVictory=VICTORY_TIME\n"
    "\tVictory=VICTORY_DIPLOMATIC\n"
    "\tDescription=\xCA\xE0\xF0\xF2\xE0\n"
    "EndGame\n"
    "BeginTeam\n\tTeamID=0\n\tContactWithTeam=0\nEndTeam\n"
    "BeginTeam\n\tTeamID=1\n\tContactWithTeam=1\nEndTeam\n"
    "BeginPlayer\n\tTeam=0\n\tStartingX=0, StartingY=0\nEndPlayer\n"
    "BeginPlayer\n\tTeam=1\n\tStartingX=2, StartingY=1\nEndPlayer\n"
    "BeginMap\n"
    "\tgrid width=3\n"
    "\tgrid height=2\n"
    "\twrap X=1\n"
    "\tnum plots written=6\n"
    "EndMap\n"
    "BeginPlot\n\tx=0,y=0\n\tBeginUnit\n\t\tUnitType=UNIT_SETTLER, "
    "UnitOwner=0\n\tEndUnit\nEndPlot\n"
    "BeginPlot\n\tx=1,y=0\nEndPlot\n"
    "BeginPlot\n\tx=2,y=0\nEndPlot\n"
    "BeginPlot\n\tx=0,y=1\nEndPlot\n"
    "BeginPlot\n\tx=1,y=1\nEndPlot\n"
    "BeginPlot\n\tx=2,y=1\n\tBeginUnit\n\t\tUnitType=UNIT_SETTLER, "
    "UnitOwner=1\n\tEndUnit\nEndPlot\n";

constexpr std::string_view kMapName = "small.CivBeyondSwordWBSave";

TEST(SummaryProgram, PrintsOneItemALine) {
    const TempFolder folder;
    const ProgramResult result = RunProgram({"summary", folder.Write(kMapName, kSmallMap)});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    for (const std::string_view line :
         {"Victory: time, diplomatic\n", "Era: ERA_ANCIENT\n", "Speed: (missing)\n", "Teams: 2\n",
          "Size: 3 x 2\n", "Description:\n  \tКарта\n", "Options:\n  \tGAMEOPTION_NO_EVENTS\n"}) {
        EXPECT_TRUE(Holds(result.out, line)) << line << "\nin\n" << result.out;
    }
}

TEST(SummaryProgram, PrintsOneJsonObject) {
    const TempFolder folder;
    const ProgramResult result =
        RunProgram({"summary", "--json", folder.Write(kMapName, kSmallMap)});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.rfind(R"({"victory":{"time":true,)", 0), 0u) << result.out;
    EXPECT_TRUE(Holds(result.out, R"("teams":2,"width":3,"height":2,"description":["\tКарта"],)"))
        << result.out;
    EXPECT_TRUE(result.out.ends_with("]}\n")) << result.out;
}

std::string Fifo(const TempFolder& folder, const std::string& name) {
    const std::string path = folder.File(name);
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a FIFO");
    }
    return path;
}

std::string LinkTo(const TempFolder& folder, const std::string& target, const std::string& name) {
    std::filesystem::create_symlink(target, folder.Path() / name);
    return folder.File(name);
}

TEST(SummaryProgram, AFailureGivesItsMessageAndStatusOne) {
    const TempFolder folder;
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {folder.File("gone.CivBeyondSwordWBSave"), "File not found.\n"},
        {folder.Path().string(), "File access denied.\n"},
        // A width of "АБ" in Windows-1251: the message quotes it decoded.
        {folder.Write("bad.CivBeyondSwordWBSave", "BeginMap\n\tgrid width=\xC0\xC1\n"),
         "'АБ' is not a valid integer value.\n"},
        // the whole text, the bytes behind a NUL included
        {folder.Write("nul.CivBeyondSwordWBSave", std::string("\tgrid width=1\0x\n", 16)),
         std::string("'1\0x' is not a valid integer value.\n", 36)},
        // neither waits for a writer nor reads without end; the test's timeout catches a hang
        {Fifo(folder, "pipe.CivBeyondSwordWBSave"), "File access denied.\n"},
        {LinkTo(folder, "/dev/zero", "zero.CivBeyondSwordWBSave"), "File access denied.\n"},
        {LinkTo(folder, "/dev/null", "null.CivBeyondSwordWBSave"), "File access denied.\n"},
    };
    for (const auto& [path, message] : cases) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(path);
            const ProgramResult result =
                RunProgram(json ? std::vector<std::string>{"summary", "--json", path}
                                : std::vector<std::string>{"summary", path});
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, message);
        }
    }
}

TEST(SummaryProgram, AWrongCommandLineGivesTheUsageAndStatusTwo) {
    const ProgramResult result = RunProgram({"summary"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(Holds(result.err, "usage: scenario-crop summary")) << result.err;
}

bool WorkFilesLeft(const std::string& scenario) {
    return std::filesystem::exists(scenario + ".tmp1") ||
           std::filesystem::exists(scenario + ".tmp");
}

TEST(CropProgram, PrintsTheWorkListsAndTheCroppedSummaryAsJson) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const ProgramResult result =
        RunProgram({"crop", "--edge", "left", "--tiles", "1", "--json", scenario});
    ASSERT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind(R"({"dropped_players":[0],"dropped_teams":[0],"dropped_cities":0,)"
                               R"("dropped_units":1,"dropped_signs":0,)"
                               R"("settlers":[["0","0","0"],["1","2","1"]],)"
                               R"("summary":{"victory":{"time":true,)",
                               0),
              0u)
        << result.out;
    EXPECT_TRUE(Holds(result.out, R"("width":2,"height":2,)")) << result.out;
    EXPECT_TRUE(result.out.ends_with("]},\"written\":true}\n")) << result.out;
    EXPECT_TRUE(Holds(ReadBytes(scenario), "\tgrid width=2\r\n"));
    EXPECT_FALSE(WorkFilesLeft(scenario));
}

TEST(CropProgram, PrintsTheSizeBeforeAndAfterAndTheDroppedTeams) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const ProgramResult result = RunProgram({"crop", "--edge=bottom", "--tiles=1", scenario});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "Size before: 3 x 2\nSize after: 3 x 1\nDropped players:\n  0\n"
              "Dropped teams: 0\nDropped cities: 0\nDropped units: 1\nDropped signs: 0\n");
}

TEST(CropProgram, LeavesTheScenarioAsItWasWhenItCropsNothing) {
    const struct {
        std::string tiles;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"", 0, "Nothing cropped: the tile count is empty.\n", ""},
        {"abc", 1, "", "'abc' is not a valid integer value.\n"},
    };
    for (const auto& [tiles, status, out, err] : cases) {
        SCOPED_TRACE(tiles);
        const TempFolder folder;
        const std::string scenario = folder.Write(kMapName, kSmallMap);
        const ProgramResult result =
            RunProgram({"crop", "--edge", "top", "--tiles", tiles, scenario});
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.out, out);
        EXPECT_EQ(result.err, err);
        EXPECT_EQ(ReadBytes(scenario), kSmallMap);
    }
}

struct CorpusMap {
    int width;
    int height;
    std::size_t settlers;
};
const std::map<std::string, CorpusMap> kCorpusMaps = {
    {"tutorial1.CivBeyondSwordWBSave", {52, 24, 7}},
    {"bfc.CivBeyondSwordWBSave", {15, 15, 2}},
    {"testLayer3.CivBeyondSwordWBSave", {13, 13, 0}},
};

std::string SizeMembers(int width, int height) {
    return R"("width":)" + std::to_string(width) + R"(,"height":)" + std::to_string(height) + ",";
}

TEST(CorpusProgram, SummaryReportsTheMapSizeOfEveryRealScenario) {
    const auto scenarios = testing_support::CorpusScenarios();
    if (scenarios.empty()) {
        GTEST_SKIP() << "no real scenario files here";
    }
    for (const std::filesystem::path& scenario : scenarios) {
        SCOPED_TRACE(scenario.string());
        const ProgramResult result = RunProgram({"summary", "--json", scenario.string()});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        const auto known = kCorpusMaps.find(scenario.filename().string());
        if (known != kCorpusMaps.end()) {
            const CorpusMap& map = known->second;
            EXPECT_TRUE(Holds(result.out, SizeMembers(map.width, map.height))) << result.out;
        }
    }
}

std::size_t SettlerCount(const std::string& json) {
    const std::size_t start = json.find(R"("settlers":[)");
    const std::size_t end = json.find(R"(,"summary":)");
    if (start == std::string::npos || end == std::string::npos) {
        return 0;
    }
    const std::string settlers = json.substr(start, end - start);
    return static_cast<std::size_t>(std::count(settlers.begin(), settlers.end(), '[')) - 1;
}

// The real files are read only: each crop works on a copy.
TEST(CorpusProgram, CropOfACopyNarrowsARealScenarioByOneColumn) {
    const std::filesystem::path corpus = testing_support::CorpusFolder();
    if (corpus.empty()) {
        GTEST_SKIP() << "no real scenario files here";
    }
    for (const auto& [name, map] : kCorpusMaps) {
        SCOPED_TRACE(name);
        const TempFolder folder;
        const std::string copy = folder.Write(name, ReadBytes((corpus / name).string()));
        const ProgramResult result =
            RunProgram({"crop", "--edge", "right", "--tiles", "1", "--json", copy});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(Holds(result.out, SizeMembers(map.width - 1, map.height))) << result.out;
        EXPECT_EQ(SettlerCount(result.out), map.settlers) << result.out;
    }
}

TEST(PreviewProgram, PrintsWhatTheCropWouldDoAndChangesNothingButThePicture) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const std::string png = folder.File("map.png");
    const ProgramResult result =
        RunProgram({"preview", "--edge", "top", "--tiles", "1", "--png", png, scenario});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("Size before: 3 x 2\nSize after: 3 x 1\n", 0), 0u) << result.out;
    EXPECT_EQ(ReadBytes(scenario), kSmallMap);
    EXPECT_FALSE(WorkFilesLeft(scenario));
    EXPECT_EQ(ReadBytes(png).rfind("\x89PNG\r\n\x1a\n", 0), 0u);
}

TEST(PreviewProgram, GivesTheKeysOfTheCropAsJsonUnwritten) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const ProgramResult cut =
        RunProgram({"preview", "--json", "--edge=left", "--tiles=2", scenario});
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.out.rfind(R"({"dropped_players":[)", 0), 0u) << cut.out;
    EXPECT_TRUE(Holds(cut.out, R"("width":3,"height":2,)")) << "the summary as it is";
    EXPECT_TRUE(cut.out.ends_with(R"(,"written":false})"
                                  "\n"))
        << cut.out;
    const ProgramResult alone = RunProgram({"preview", "--json", scenario});
    EXPECT_EQ(alone.out.rfind(R"({"summary":{"victory":)", 0), 0u) << alone.out;
    EXPECT_TRUE(alone.out.ends_with(R"(,"written":false})"
                                    "\n"))
        << alone.out;
    EXPECT_EQ(RunProgram({"preview", scenario}).out, "Size: 3 x 2\n");
    EXPECT_EQ(ReadBytes(scenario), kSmallMap);
}

TEST(PreviewProgram, ACutThatTheCropRefusesFailsWithTheCropsMessageAndDrawsNothing) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const std::string png = folder.File("map.png");
    const ProgramResult result =
        RunProgram({"preview", "--edge", "top", "--tiles", "2", "--png", png, scenario});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Tile count 2 is out of range 0..1.\n");
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(CropProgram, WritesToTheOutputAndLeavesTheScenarioByteForByte) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const std::string output = folder.File("cropped.CivBeyondSwordWBSave");
    const ProgramResult result =
        RunProgram({"crop", "--edge", "left", "--tiles", "1", "--output", output, scenario});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadBytes(scenario), kSmallMap);
    EXPECT_TRUE(Holds(ReadBytes(output), "\tgrid width=2\r\n"));
    EXPECT_FALSE(WorkFilesLeft(scenario));
}

}  // namespace
