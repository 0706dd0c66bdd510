// scenario-crop run as a program, on scenario files that the tests write.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "occurrences.hpp"
#include "program_runner.hpp"
#include "spellings.hpp"
#include "temp_folder.hpp"

namespace {

using cli_testing::ProgramResult;
using cli_testing::RunProgram;
using testing_support::Occurrences;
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

// kSmallMap has no Speed line, hence "(missing)". The description goes in as Windows-1251 and must
// come out in this source's encoding, its tab kept behind the two spaces of indentation. The lines
// are searched one by one, so their order is not checked here.
TEST(SummaryProgram, PrintsOneItemALine) {
    const TempFolder folder;
    const ProgramResult result = RunProgram({"summary", folder.Write(kMapName, kSmallMap)});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    for (const std::string_view line :
         {"Victory: time, diplomatic\n", "Era: ERA_ANCIENT\n", "Speed: (missing)\n", "Teams: 2\n",
          "Size: 3 x 2\n", "Description:\n  \tКарта\n", "Options:\n  \tGAMEOPTION_NO_EVENTS\n",
          "Players:\n  0: placeholder, team 0, start 0, 0, 0 cities, 1 units\n"
          "  1: placeholder, team 1, start 2, 1, 0 cities, 1 units\n"}) {
        EXPECT_TRUE(Holds(result.out, line)) << line << "\nin\n" << result.out;
    }
}

TEST(SummaryProgram, PrintsOneJsonObject) {
    const TempFolder folder;
    const ProgramResult result =
        RunProgram({"summary", "--json", folder.Write(kMapName, kSmallMap)});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // rfind with position 0 can match at the start alone, so a result of 0 means that the output
    // begins with this part.
    EXPECT_EQ(result.out.rfind(R"({"victory":{"time":true,)", 0), 0u) << result.out;
    EXPECT_TRUE(Holds(result.out, R"("teams":2,"width":3,"height":2,"description":["\tКарта"],)"))
        << result.out;
    // The line break stands in a literal of its own, since a raw literal would take \n as a
    // backslash and an n.
    EXPECT_TRUE(result.out.ends_with(
        R"("players":[{"number":0,"kind":"placeholder","civilization":"","leader":"","team":0,)"
        R"("start":[0,0],"cities":0,"units":1},{"number":1,"kind":"placeholder",)"
        R"("civilization":"","leader":"","team":1,"start":[2,1],"cities":0,"units":1}]})"
        "\n"))
        << result.out;
}

// Opening the FIFO to read in the usual blocking way would wait for a writer that never comes.
// mkfifo fails where the name is taken, so each FIFO in a folder needs a new name.
std::string Fifo(const TempFolder& folder, const std::string& name) {
    const std::string path = folder.File(name);
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a FIFO");
    }
    return path;
}

// Gives the path of the link, not of the target, so that the program is handed an ordinary
// scenario name in the folder.
std::string LinkTo(const TempFolder& folder, const std::string& target, const std::string& name) {
    std::filesystem::create_symlink(target, folder.Path() / name);
    return folder.File(name);
}

TEST(SummaryProgram, AFailureGivesItsMessageAndStatusOne) {
    const TempFolder folder;
    // The two texts with a NUL are given with their lengths, 16 and 35 bytes, since a string built
    // from the bare literal would end at the NUL. The array is filled before the loop, so all of
    // these files are in the folder during every run.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {folder.File("gone.CivBeyondSwordWBSave"), "File not found."},
        {folder.Path().string(), "File access denied."},
        // A width of "АБ" in Windows-1251: the message quotes it decoded.
        {folder.Write("bad.CivBeyondSwordWBSave", "BeginMap\n\tgrid width=\xC0\xC1\n"),
         "'АБ' is not a valid integer value."},
        // the whole text, the bytes behind a NUL included
        {folder.Write("nul.CivBeyondSwordWBSave", std::string("\tgrid width=1\0x\n", 16)),
         std::string("'1\0x' is not a valid integer value.", 35)},
        // neither waits for a writer nor reads without end; the test's timeout catches a hang
        {Fifo(folder, "pipe.CivBeyondSwordWBSave"), "File access denied."},
        {LinkTo(folder, "/dev/zero", "zero.CivBeyondSwordWBSave"), "File access denied."},
        {LinkTo(folder, "/dev/null", "null.CivBeyondSwordWBSave"), "File access denied."},
        {folder.Write("notes.txt", "Victory=VICTORY_TIME\n"),
         "The file holds no map header; it does not look like a scenario."},
    };
    // --json changes the form of a report, not of a failure: both runs must leave the standard
    // output empty and give the same plain line.
    for (const auto& [path, message] : cases) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(path);
            const ProgramResult result =
                RunProgram(json ? std::vector<std::string>{"summary", "--json", path}
                                : std::vector<std::string>{"summary", path});
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "scenario-crop: " + message + "\n");
        }
    }
}

// The names in the folder besides the map: none, whatever a command did.
bool MapAlone(const TempFolder& folder) {
    return folder.Entries() == std::vector<std::string>{std::string(kMapName)};
}

// The folder holds the map and backups of it, as many as given, and nothing else.
bool MapWithBackups(const TempFolder& folder, std::size_t backups) {
    const std::vector<std::string> entries = folder.Entries();
    const std::string backupStart = std::string(kMapName) + ".~crop-";
    // The count comes first, so front and begin() + 1 are not reached with an empty list. The map
    // has to be the first entry, as it is in sorted order: its name is the beginning of each
    // backup's name and so sorts before them.
    return entries.size() == backups + 1 && entries.front() == kMapName &&
           std::all_of(entries.begin() + 1, entries.end(), [&](const std::string& name) {
               return name.starts_with(backupStart) && name.ends_with(".bak");
           });
}

// Cutting the left column takes plots 0,0 and 0,1 and with them the one settler of player 0. So
// player 0, team 0 and one unit are dropped, and a map of 2 x 2 is left.
TEST(CropProgram, PrintsTheWorkListsAndTheCroppedSummaryAsJson) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const ProgramResult result =
        RunProgram({"crop", "--edge", "left", "--tiles", "1", "--json", scenario});
    ASSERT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind(R"({"dropped_players":[0],)", 0), 0u) << result.out;
    EXPECT_TRUE(Holds(result.out, R"("dropped_teams":[0],)")) << result.out;
    EXPECT_TRUE(Holds(result.out, R"("dropped_cities":0,"dropped_units":1,"dropped_signs":0,)"))
        << result.out;
    // The settlers are those of the map before the cut, each as player, x and y: player 1 still
    // has its old number and plot 2,1, and the settler of the dropped player 0 is listed too.
    EXPECT_TRUE(Holds(result.out, R"("settlers":[["0","0","0"],["1","2","1"]],)"
                                  R"("summary":{"victory":{"time":true,)"))
        << result.out;
    EXPECT_TRUE(Holds(result.out, R"("width":2,"height":2,)")) << result.out;
    EXPECT_TRUE(result.out.ends_with("]},\"written\":true}\n")) << result.out;
    // The input has bare LF line ends; the crop writes CR LF.
    EXPECT_TRUE(Holds(ReadBytes(scenario), "\tgrid width=2\r\n"));
    EXPECT_TRUE(MapWithBackups(folder, 1));
}

// The two crops take the map from 3 x 2 to 2 x 2 and then to 2 x 1, and each undo must go back one
// of these steps. Player 1 lives through both, as its settler on 2,1 lies outside both cuts.
TEST(UndoProgram, PutsTheMapBackCropByCropThenRefuses) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    ASSERT_EQ(RunProgram({"crop", "--edge", "left", "--tiles", "1", scenario}).status, 0);
    // Kept because the first undo has to give back exactly these bytes, not the original's.
    const std::string afterFirst = ReadBytes(scenario);
    ASSERT_EQ(RunProgram({"crop", "--edge", "bottom", "--tiles", "1", scenario}).status, 0);
    EXPECT_TRUE(MapWithBackups(folder, 2));

    const ProgramResult first = RunProgram({"undo", scenario});
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out,
              "Size after undo: 2 x 2\nCrops left to undo: 1\n"
              "Next undo: back to the original, as it was before its first crop\n");
    EXPECT_EQ(ReadBytes(scenario), afterFirst);

    const ProgramResult second = RunProgram({"undo", "--json", scenario});
    EXPECT_EQ(second.status, 0);
    // With no crop left there is no next undo, so next_undo_is_original is false although the map
    // is now the original.
    EXPECT_EQ(
        second.out.rfind(
            R"({"crops_left_to_undo":0,"next_undo_is_original":false,"summary":{"victory":)", 0),
        0u)
        << second.out;
    EXPECT_TRUE(Holds(second.out, R"("width":3,"height":2,)")) << second.out;
    // Equal to the last byte, the cut plots and the LF line ends included, which the cropped text
    // alone could not give back. Both backups are used up by now, so the map must stand alone.
    EXPECT_EQ(ReadBytes(scenario), kSmallMap);
    EXPECT_TRUE(MapAlone(folder));

    const ProgramResult third = RunProgram({"undo", scenario});
    EXPECT_EQ(third.status, 1);
    EXPECT_EQ(third.out, "");
    EXPECT_EQ(third.err, "scenario-crop: There is no crop of this scenario to undo.\n");
}

// Two crops undone at once, then nothing left to undo.
TEST(UndoProgram, AllPutsTheOriginalBackInOneStep) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    ASSERT_EQ(RunProgram({"crop", "--edge", "left", "--tiles", "1", scenario}).status, 0);
    ASSERT_EQ(RunProgram({"crop", "--edge", "bottom", "--tiles", "1", scenario}).status, 0);
    const ProgramResult all = RunProgram({"undo", "--all", scenario});
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(all.status, 0);
    // The line on the next undo is left out when no crop remains; the comparison is exact, so its
    // presence would fail.
    EXPECT_EQ(all.out, "Size after undo: 3 x 2\nCrops left to undo: 0\n");
    EXPECT_EQ(ReadBytes(scenario), kSmallMap);
    EXPECT_TRUE(MapAlone(folder));
    const ProgramResult again = RunProgram({"undo", "--all", "--json", scenario});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "scenario-crop: There is no crop of this scenario to undo.\n");
}

// The added line stands for an edit made after the crop. Write puts it under the same name, so the
// scenario no longer matches what the crop left. The refusal must keep both the edited text and
// the one backup.
TEST(UndoProgram, RefusesAMapChangedSinceItsCropAndChangesNothing) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    ASSERT_EQ(RunProgram({"crop", "--edge", "left", "--tiles", "1", scenario}).status, 0);
    const std::string edited = ReadBytes(scenario) + "\tEra=ERA_MEDIEVAL\r\n";
    folder.Write(kMapName, edited);
    const ProgramResult result = RunProgram({"undo", scenario});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "scenario-crop: The scenario has changed since its last crop; undoing the crop would "
              "lose those changes.\n");
    EXPECT_EQ(ReadBytes(scenario), edited);
    EXPECT_TRUE(MapWithBackups(folder, 1));
}

TEST(CropProgram, NoBackupLeavesNone) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const ProgramResult result =
        RunProgram({"crop", "--edge", "left", "--tiles", "1", "--no-backup", scenario});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(Holds(ReadBytes(scenario), "\tgrid width=2\r\n"));
    EXPECT_TRUE(MapAlone(folder));
}

// Cutting the bottom row takes plot 0,0 with the only settler of player 0, so player 1 and team 1
// get number 0. In the expected text "Dropped teams: 0" names team 0, while the 0 after cities and
// signs is a count. The 54 line ends are all the lines of kSmallMap: 1 for the version, 7 for the
// game, 8 for the teams, 8 for the players, 6 for the map and 24 for the plots.
TEST(CropProgram, PrintsTheSizeBeforeAndAfterAndTheDroppedTeams) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const ProgramResult result = RunProgram({"crop", "--edge=bottom", "--tiles=1", scenario});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "Size before: 3 x 2\nSize after: 3 x 1\nDropped players:\n"
              "  0 (last settler at 0, 0 in the cut)\nDropped teams: 0\nDropped cities: 0\n"
              "Dropped units: 1\nDropped signs: 0\nRenumbered players: 1 -> 0\n"
              "Renumbered teams: 1 -> 0\nStarts moved to the last settler: none\n"
              "Cities of dropped players outside the cut: none\n"
              "Kept players that lose cities: none\nEast-west wrap: switched off\n"
              "Team-reveal lines removed: 0\nLF line ends made CR LF: 54\n"
              "Empty lines removed: 0\n");
}

// The size in plots before a crop, and the number of entries expected in the settlers list of a
// crop's report.
struct CorpusMap {
    int width;
    int height;
    std::size_t settlers;
};
// Keyed by file name. The summary test also takes scenarios that are not listed here and leaves
// out their size check; the crop test goes through this table, so each entry needs its file in the
// corpus folder.
const std::map<std::string, CorpusMap> kCorpusMaps = {
    {"tutorial1.CivBeyondSwordWBSave", {52, 24, 7}},
    {"bfc.CivBeyondSwordWBSave", {15, 15, 2}},
    {"testLayer3.CivBeyondSwordWBSave", {13, 13, 0}},
};

// The comma at the end closes the height, so that an expected 2 does not match 24.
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
        // One player a player block, in the JSON and in the text.
        const std::string text = ReadBytes(scenario.string());
        const auto blocks = Occurrences(text, "BeginPlayer");
        EXPECT_EQ(Occurrences(result.out, R"({"number":)"), blocks);
        const std::string lines = RunProgram({"summary", scenario.string()}).out;
        // Each player's line ends in " units", so counting these after the heading counts the
        // players. Were the heading missing, substr would get npos and throw, which fails the
        // test.
        EXPECT_EQ(Occurrences(lines.substr(lines.find("\nPlayers:\n")), " units\n"), blocks);
    }
}

// Counts opening brackets between the two keys: the list has one and so has each settler. For
// [["0","0","0"],["1","2","1"]] that is 3 - 1 = 2, and an empty list gives 1 - 1 = 0. The summary
// must follow the settlers directly, as its key marks the end. A report without either key gives
// 0.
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
        // The right column alone goes: tutorial1 becomes 51 x 24. The settlers are counted on the
        // map before the cut, so their number is the table's whatever the cut takes.
        EXPECT_TRUE(Holds(result.out, SizeMembers(map.width - 1, map.height))) << result.out;
        EXPECT_EQ(SettlerCount(result.out), map.settlers) << result.out;
    }
}

// Cutting the top row of two leaves 3 x 1. The folder may gain the picture alone, so a preview
// that kept a backup would fail the comparison of the entries.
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
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"map.png", std::string(kMapName)}));
    // The eight bytes with which the PNG format starts a file.
    EXPECT_EQ(ReadBytes(png).rfind("\x89PNG\r\n\x1a\n", 0), 0u);
}

// With a cut, the report has the crop's keys and the summary of the map that would result, 3 - 2 =
// 1 column wide. Without one there are no work lists, and the object begins with the summary. Both
// end in written false, as no scenario is written.
TEST(PreviewProgram, GivesTheKeysOfTheCropAsJsonUnwritten) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const ProgramResult cut =
        RunProgram({"preview", "--json", "--edge=left", "--tiles=2", scenario});
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.out.rfind(R"({"dropped_players":[)", 0), 0u) << cut.out;
    EXPECT_TRUE(Holds(cut.out, R"("width":1,"height":2,)")) << "the summary of the cropped text";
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

// A cut must leave at least one row: the map has 2, so the count may be 0 or 1. That limit comes
// from the scenario, not from the command line alone, hence status 1 and not the 2 of a usage
// error. The picture's path is given to show that no picture is made.
TEST(PreviewProgram, ACutThatTheCropRefusesFailsWithTheCropsMessageAndDrawsNothing) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const std::string png = folder.File("map.png");
    const ProgramResult result =
        RunProgram({"preview", "--edge", "top", "--tiles", "2", "--png", png, scenario});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "scenario-crop: Tile count 2 is out of range 0..1.\n");
    EXPECT_TRUE(MapAlone(folder));
}

// The exact list of entries shows that no backup is kept when the crop goes to another file.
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
    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{"cropped.CivBeyondSwordWBSave", std::string(kMapName)}));
}

// Every path of a command line, every expected message: "{map}" stands for the scenario's path
// and "{dir}" for its folder's.
std::string WithPaths(std::string text, const TempFolder& folder) {
    for (const auto& [token, path] :
         {std::pair<std::string, std::string>{"{map}", folder.File(kMapName)},
          {"{dir}", testing_support::CorePath(folder.Path())}}) {
        // Each search starts again at the front of the text, so a path that held its own token
        // would never let the loop end.
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token)) {
            text.replace(at, token.size(), path);
        }
    }
    return text;
}

// What each command line prints on the standard error, as one line, and its exit status: usage
// errors 2, failures 1. A failed command leaves the folder as it was.
TEST(CommandLineProgram, EachCommandLineGivesItsStatusAndMessage) {
    // The three boxes that use this each leave the map on one side: x = 3 is past 2, x = -1 is
    // before 0, and y = 2 is past 1.
    const auto offMap = [](const std::string& box) {
        return "scenario-crop: The box " + box +
               " does not lie on the map of 3 x 2 plots, whose x runs from 0 to 2 and y from 0 "
               "to 1.\n";
    };
    // Status 2 goes with what the command line alone shows to be wrong, status 1 with what needs
    // the files. The count abc with a scenario that does not exist tells them apart: it gives 2,
    // while a count of 1 with the same path gives 1. Failures of an output file begin with its
    // path, those of the scenario do not. The line break in the last case is expected as a
    // backslash and an n.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"frobnicate", "{map}"},
         2,
         "scenario-crop: unknown command 'frobnicate'; see 'scenario-crop help'.\n"},
        {{"crop", "--edge", "left", "--tiles", "1", "--output", "", "{map}"},
         2,
         "scenario-crop: --output is empty; see 'scenario-crop help crop'.\n"},
        {{"preview", "--png=", "{map}"},
         2,
         "scenario-crop: --png is empty; see 'scenario-crop help preview'.\n"},
        {{"crop", "--edge", "top", "--tiles", "", "{map}"},
         2,
         "scenario-crop: --tiles is empty; see 'scenario-crop help crop'.\n"},
        // a count that is no integer is refused before the scenario is looked for
        {{"crop", "--edge", "top", "--tiles", "abc", "{dir}/gone.CivBeyondSwordWBSave"},
         2,
         "scenario-crop: --tiles needs an integer, not 'abc'; see 'scenario-crop help crop'.\n"},
        {{"crop", "--left", "1", "--top", "x", "{map}"},
         2,
         "scenario-crop: --top needs an integer, not 'x'; see 'scenario-crop help crop'.\n"},
        {{"preview", "--keep", "0,0,1,y", "{map}"},
         2,
         "scenario-crop: --keep needs X0,Y0,X1,Y1, four integers, not '0,0,1,y'; see "
         "'scenario-crop help preview'.\n"},
        // a box to keep that leaves the 3 x 2 map, named with the map's size
        {{"crop", "--keep", "0,0,3,1", "{map}"}, 1, offMap("0,0,3,1")},
        {{"preview", "--keep", "-1,0,1,1", "{map}"}, 1, offMap("-1,0,1,1")},
        {{"crop", "--keep", "0,2,2,2", "{map}"}, 1, offMap("0,2,2,2")},
        // the scenario's own failures keep their messages; an output's name the output
        {{"crop", "--edge", "top", "--tiles", "1", "{dir}/gone.CivBeyondSwordWBSave"},
         1,
         "scenario-crop: File not found.\n"},
        {{"crop", "--edge", "top", "--tiles", "1", "--output",
          "{dir}/gone/new.CivBeyondSwordWBSave", "{map}"},
         1,
         "scenario-crop: {dir}/gone/new.CivBeyondSwordWBSave: Folder not found.\n"},
        {{"preview", "--png", "{dir}/gone/map.png", "{map}"},
         1,
         "scenario-crop: {dir}/gone/map.png: Folder not found.\n"},
        {{"preview", "--edge", "top", "--tiles", "1", "--png", "{dir}", "{map}"},
         1,
         "scenario-crop: {dir}: File access denied.\n"},
        {{"preview", "--png", "{dir}/gone.png", "{dir}/gone.CivBeyondSwordWBSave"},
         1,
         "scenario-crop: File not found.\n"},
        {{"undo", "{map}"}, 1, "scenario-crop: There is no crop of this scenario to undo.\n"},
        {{"undo", "{dir}/gone.CivBeyondSwordWBSave"}, 1, "scenario-crop: File not found.\n"},
        // a message that quotes a line break stays one line
        {{"crop", "--edge", "top", "--tiles", "1\n2", "{map}"},
         2,
         "scenario-crop: --tiles needs an integer, not '1\\n2'; see 'scenario-crop help "
         "crop'.\n"},
    };
    for (const auto& [args, status, err] : cases) {
        // A new folder for each case, so that the file checks at the end speak of this command
        // alone.
        const TempFolder folder;
        folder.Write(kMapName, kSmallMap);
        std::vector<std::string> withPaths;
        for (const std::string& arg : args) {
            withPaths.push_back(WithPaths(arg, folder));
        }
        SCOPED_TRACE(testing::PrintToString(withPaths));
        const ProgramResult result = RunProgram(withPaths);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.out, "");
        // The expected message gets the same paths as the arguments, since the folder is known
        // only now.
        EXPECT_EQ(result.err, WithPaths(err, folder));
        EXPECT_EQ(ReadBytes(folder.File(kMapName)), kSmallMap);
        EXPECT_TRUE(MapAlone(folder));
    }
}

TEST(CommandLineProgram, HelpAndVersionGoToTheStandardOutput) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"help"}, {"crop", "--help"}, {"--version"}}) {
        const ProgramResult result = RunProgram(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(Holds(result.out, "scenario-crop ")) << result.out;
    }
}

// A report that cannot be written is a failure, told on the standard error.
TEST(CommandLineProgram, AReportThatCannotBeWrittenFails) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    // The closed pipe's message has the number of the error, so it is built from the platform's
    // EPIPE. To get this far the program has to outlive the failed write: a SIGPIPE that ended it
    // would make RunProgram throw.
    const struct {
        cli_testing::StandardOutput output;
        std::string err;
    } cases[] = {
        {cli_testing::StandardOutput::FullDisk, "scenario-crop: standard output: Disk full.\n"},
        {cli_testing::StandardOutput::ClosedPipe,
         "scenario-crop: standard output: I/O error " + std::to_string(EPIPE) + ".\n"},
    };
    for (const auto& [output, err] : cases) {
        // The result's out is empty for both outputs, as RunCommand reads it back only from a
        // file, so status and message are what can be checked.
        const ProgramResult result = RunProgram({"summary", scenario}, output);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, err);
    }
}

// However the output names the scenario, crop --output and preview --png refuse it before
// anything is written.
TEST(CommandLineProgram, AnOutputThatIsTheScenarioIsRefused) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kMapName, kSmallMap);
    const std::vector<testing_support::Spelling> spellings =
        testing_support::SpellingsOf(folder, std::string(kMapName));
    // Taken after SpellingsOf, so that whatever it may have put in the folder counts as expected.
    const std::vector<std::string> entries = folder.Entries();
    for (const auto& [name, output] : spellings) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"crop", "--edge", "left", "--tiles", "1", "--output", output,
                                       scenario},
              {"preview", "--png", output, scenario},
              {"preview", "--edge", "left", "--tiles", "1", "--png", output, scenario}}) {
            SCOPED_TRACE(name + ": " + testing::PrintToString(args));
            const ProgramResult result = RunProgram(args);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            // The message repeats the output as it was spelled on the command line, not the
            // scenario's own path.
            EXPECT_EQ(result.err,
                      "scenario-crop: " + output + ": The output file is the scenario itself.\n");
            EXPECT_EQ(ReadBytes(scenario), kSmallMap);
            EXPECT_EQ(folder.Entries(), entries);
        }
    }
}

}  // namespace
