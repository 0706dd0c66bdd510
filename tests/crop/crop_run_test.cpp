// The run as a whole: its input checks, its line handling, its files, and what a failure at
// each point leaves behind.

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>

#include <gtest/gtest.h>

#include "crop/passes.hpp"
#include "crop_fixture.hpp"
#include "scenario/backup_names.hpp"
#include "scenario/text.hpp"

namespace {

using crop::CropEdge;
using crop_testing::Crop;
using crop_testing::Lf;
using testing_support::ReadBytes;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// The folder checks compare directory entries with this name, and the backup check parses the
// second entry against it, so each test writes its scenario under this one name.
const std::string kScenarioName = "map.CivBeyondSwordWBSave";

// A scenario in a folder of its own.
struct ScenarioFiles {
    // Declared before the path, because members are initialised in declaration order and the path
    // comes from a write into this folder.
    TempFolder folder;
    std::string path;
    // The exact text that was written, kept for the byte comparison after a run.
    std::string original;

    // The text is written first and moved into the member last. With the members declared the
    // other way round, the file would be written from a string already moved from.
    explicit ScenarioFiles(std::string text)
        : path(folder.Write(kScenarioName, text)), original(std::move(text)) {}

    // Whether the folder holds the scenario and nothing else: no work file.
    bool Alone() const { return folder.Entries() == std::vector<std::string>{kScenarioName}; }
    // Whether it holds the scenario and the one backup that a crop kept, and nothing else.
    bool AloneWithItsBackup() const {
        // The order matters: the scenario has to come first and the backup second, so a backup
        // name that sorted before the scenario's would fail here.
        const std::vector<std::string> entries = folder.Entries();
        return entries.size() == 2 && entries[0] == kScenarioName &&
               scenario::ParseBackupFileName(entries[1], kScenarioName);
    }
    // Compares bytes, so a run that only changed line endings would count as a change too.
    bool Untouched() const { return ReadBytes(path) == original; }
    // The default size is the 4 x 3 that most tests here write. A test whose file or claimed size
    // differs has to pass its own, since a run compares the requested size with the one in the
    // file.
    crop::CropRequest Request(std::int32_t tiles, CropEdge edge = CropEdge::Left,
                              scenario::MapSize size = {4, 3}) const {
        return {path, crop::CropCounts(edge, tiles), size};
    }
};

// Turns the outcome of a run into text that can be compared. A run that succeeds where a refusal
// is expected yields "no failure", which shows up in the mismatch. The text is copied into the
// returned string before the exception object goes away.
std::string Message(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "no failure";
}

// Every line ends with CR LF, empty lines go, and the lines that hold the keys of a written form
// alone take it; "y = 1" holds no key that the game looks up, so its line keeps its form.
TEST(CropRun, ZeroTilesNormalisesEveryLine) {
    // The input mixes CR LF with bare LF, has empty lines, and ends without a line break. The 0x1a
    // character in the last line checks that the text is not cut off there.
    const std::string scenario =
        "Version=11\r\n\r\nBeginMap\n\tgrid width = 2\n\twrap X=1\n\tnum plots written=2\r\n"
        "EndMap\n\n\n### Plot Info ###\nBeginPlot\n\tx=1, y=1\n\tPlotType=3\nEndPlot\nBeginPlot\n"
        "x=0 , y = 1\nEndPlot\nLast\x1a line";
    // With no tile cut the width stays 2 and both plot blocks remain, so the count stays 2 as
    // well. The wrap still goes from 1 to 0, and the last line gains the CR LF that it lacked.
    EXPECT_EQ(Crop(scenario, CropEdge::Right, 0, {2, 2}).text,
              "Version=11\r\nBeginMap\r\n\tgrid width=2\r\n\twrap X=0\r\n\tnum plots written=2\r\n"
              "EndMap\r\n### Plot Info ###\r\nBeginPlot\r\n\tx=1,y=1\r\n\tPlotType=3\r\nEndPlot\r\n"
              "BeginPlot\r\nx=0 , y = 1\r\nEndPlot\r\nLast\x1a line\r\n");
}

// An empty text is what the crop would write: nothing is replaced and no backup kept.
TEST(CropRun, EmptyScenarioStaysEmptyAndNoWorkFileRemains) {
    const ScenarioFiles files("");
    crop::WorkLists lists;
    // One tile is in range for the claimed 4 x 3, so the request passes its checks and the run
    // gets as far as the empty text. A file without any size line is not refused as changed.
    EXPECT_TRUE(crop::RunCrop(files.Request(1), lists).unchanged);
    EXPECT_EQ(ReadBytes(files.path), "");
    EXPECT_TRUE(files.Alone());
}

// One request that has to be refused for its single count or its size. The file on disk is the
// same 4 x 3 scenario for each row.
struct RefusedCase {
    const char* name;
    std::int32_t tiles;
    CropEdge edge;
    scenario::MapSize size;
    const char* message;
};

class RefusedTileCount : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTileCount, FailsBeforeAnyFileIsOpened) {
    const RefusedCase& c = GetParam();
    const ScenarioFiles files(crop_testing::SmallScenario({0}, 4, 3));
    crop::WorkLists lists;
    // The size comes from the row and not from the file, which is how an unknown height can be
    // requested for a scenario that does state one.
    EXPECT_EQ(Message([&] { crop::RunCrop(files.Request(c.tiles, c.edge, c.size), lists); }),
              c.message);
    // Unchanged bytes and a folder with one entry show that the refusal left neither a work file
    // nor a backup.
    EXPECT_TRUE(files.Untouched());
    EXPECT_TRUE(files.Alone());
}

// The highest count is one less than the size across the cut, so one column or row remains: 4
// columns allow 0..3, and 3 rows allow 0..2 from the top. The row with height 0 asks for 0 tiles,
// a count that no range would refuse, so its message can come only from the size check.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTileCount,
    testing::Values(
        RefusedCase{"Negative", -1, CropEdge::Left, {4, 3}, "Tile count -1 is out of range 0..3"},
        RefusedCase{"WholeWidth", 4, CropEdge::Right, {4, 3}, "Tile count 4 is out of range 0..3"},
        RefusedCase{"WholeHeight", 3, CropEdge::Top, {4, 3}, "Tile count 3 is out of range 0..2"},
        RefusedCase{"UnknownSize",
                    0,
                    CropEdge::Bottom,
                    {4, 0},
                    "The map size of this scenario is unknown"}),
    crop_testing::CaseName());

// Like the single-edge row, but with counts for all four edges. The arguments of Box are left,
// right, bottom, top, as the messages of the table show.
struct RefusedBoxCase {
    const char* name;
    crop::CropCounts box;
    scenario::MapSize size;
    const char* message;
};

class RefusedBox : public testing::TestWithParam<RefusedBoxCase> {};

// A count of a box is refused by its edge's name, with the room that the count across leaves
// it, by the crop and its dry run alike.
TEST_P(RefusedBox, NamesTheCountAndItsRangeBeforeAnyFileIsOpened) {
    const RefusedBoxCase& c = GetParam();
    const ScenarioFiles files(crop_testing::SmallScenario({0}, 4, 3));
    const crop::CropRequest request{files.path, c.box, c.size};
    crop::WorkLists lists;
    // The crop runs first and the dry run after it on the same file, so the second call also
    // relies on the first having changed nothing.
    EXPECT_EQ(Message([&] { crop::RunCrop(request, lists); }), c.message);
    EXPECT_EQ(Message([&] { crop::DryRunCrop(request); }), c.message);
    EXPECT_TRUE(files.Untouched());
    EXPECT_TRUE(files.Alone());
}

// The range of a count is the size less one less the count across. Right 30 beside left 1 gives 4
// - 1 - 1 = 2, so 0..2. Left 2 beside right 2 gives 4 - 1 - 2 = 1, and the left count is the one
// named. Bottom 1 beside top 2 gives 3 - 1 - 2 = 0, so 0..0. With right 30 the left count of 1 is
// not blamed, although 30 leaves it no room.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedBox,
                         testing::Values(RefusedBoxCase{"LeftNegative",
                                                        crop::CropCounts::Box(-1, 0, 0, 0),
                                                        {4, 3},
                                                        "Left tile count -1 is out of range 0..3"},
                                         RefusedBoxCase{"RightBeyondTheLeft",
                                                        crop::CropCounts::Box(1, 30, 0, 0),
                                                        {4, 3},
                                                        "Right tile count 30 is out of range 0..2"},
                                         RefusedBoxCase{"LeftAndRightMeet",
                                                        crop::CropCounts::Box(2, 2, 0, 0),
                                                        {4, 3},
                                                        "Left tile count 2 is out of range 0..1"},
                                         RefusedBoxCase{"TopWholeHeight",
                                                        crop::CropCounts::Box(0, 0, 0, 3),
                                                        {4, 3},
                                                        "Top tile count 3 is out of range 0..2"},
                                         RefusedBoxCase{"BottomAndTopMeet",
                                                        crop::CropCounts::Box(0, 0, 1, 2),
                                                        {4, 3},
                                                        "Bottom tile count 1 is out of range 0..0"},
                                         RefusedBoxCase{
                                             "UnknownHeight",
                                             crop::CropCounts::Box(0, 0, 0, 0),
                                             {4, 0},
                                             "The map size of this scenario is unknown"}),
                         crop_testing::CaseName());

TEST(CropRun, MissingScenarioOrFolderFailsBeforeAnyWorkFileIsMade) {
    const TempFolder folder;
    crop::WorkLists lists;
    // A name inside an existing folder that was never written, so only the file is missing.
    const std::string missing = folder.File("gone");
    EXPECT_EQ(Message([&] {
                  crop::RunCrop({missing, crop::CropCounts(CropEdge::Left, 1), {4, 3}}, lists);
              }),
              "File not found");
    // Still empty: the failed run did not create the scenario or any file beside it.
    EXPECT_TRUE(folder.Entries().empty());
    // An empty name gives the path of the folder itself. It exists but cannot be opened as a
    // scenario, hence a different message from that of a missing file.
    const std::string mapFolder = folder.File("");
    EXPECT_EQ(Message([&] {
                  crop::RunCrop({mapFolder, crop::CropCounts(CropEdge::Left, 1), {4, 3}}, lists);
              }),
              "File access denied");
}

// A scenario given as lines, with the message that its first fault produces. Line numbers in the
// messages count from 1 and include empty lines.
struct MalformedCase {
    const char* name;
    std::vector<std::string> lines;
    const char* message;
};

class MalformedBlocks : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedBlocks, FailInTheFirstPassAndLeaveTheScenarioUntouched) {
    const MalformedCase& c = GetParam();
    // Most rows state no map size, so the requested 4 x 3 stands and the run gets as far as the
    // block structure.
    const ScenarioFiles files(Lf(c.lines));
    crop::WorkLists lists;
    EXPECT_EQ(Message([&] { crop::RunCrop(files.Request(1), lists); }), c.message);
    EXPECT_TRUE(files.Untouched());
    EXPECT_TRUE(files.Alone());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedBlocks,
    testing::Values(MalformedCase{"PlotAtEnd",
                                  {"BeginPlot", "\tx=0,y=0", "EndPlot", "", "BeginPlot",
                                   "\tx=1,y=0"},
                                  "Unterminated BeginPlot block at line 5"},
                    MalformedCase{"TeamBeforeNextTeam",
                                  {"BeginTeam", "\tTeamID=0", "BeginTeam", "\tTeamID=1", "EndTeam"},
                                  "Unterminated BeginTeam block at line 1"},
                    MalformedCase{"PlayerBeforeNextPlayer",
                                  {"", "BeginPlayer", "\tTeam=0", "BeginPlayer", "EndPlayer"},
                                  "Unterminated BeginPlayer block at line 2"},
                    MalformedCase{"PlotInsidePlayer",
                                  {"BeginPlayer", "\tTeam=0", "BeginPlot", "EndPlot", "EndPlayer"},
                                  "Unterminated BeginPlayer block at line 1"},
                    MalformedCase{"UnitPastItsPlot",
                                  {"BeginPlot", "\tx=0,y=0", "\tBeginUnit", "EndPlot"},
                                  "Unterminated BeginUnit block at line 3"},
                    MalformedCase{"CoordinateThatIsNoNumber",
                                  {"BeginPlot", "\tx=1,y=2=3", "EndPlot"},
                                  "'2=3' is not a valid integer value"},
                    MalformedCase{"PlayerMarkerInsidePlot",
                                  {"BeginPlot", "\tx=1,y=0", "\tBeginPlayer", "EndPlot"},
                                  "Unterminated BeginPlot block at line 1"},
                    MalformedCase{"EndTeamInsidePlot",
                                  {"BeginTeam", "\tTeamID=0", "BeginPlot", "EndTeam", "EndPlot"},
                                  "Unterminated BeginTeam block at line 1"},
                    MalformedCase{"EndUnitInsideTeam",
                                  {"BeginTeam", "\tTeamID=0", "\tEndUnit", "EndTeam"},
                                  "Unterminated BeginTeam block at line 1"},
                    MalformedCase{"CityPastItsPlot",
                                  {"BeginPlot", "\tx=0,y=0", "\tBeginCity", "EndPlot"},
                                  "Unterminated BeginCity block at line 3"},
                    MalformedCase{"SignInsideUnit",
                                  {"BeginPlot", "\tx=0,y=0", "\tBeginUnit", "BeginSign", "EndSign",
                                   "\tEndUnit", "EndPlot"},
                                  "Unterminated BeginUnit block at line 3"},
                    MalformedCase{"MapHeaderInsidePlayer",
                                  {"BeginPlayer", "\tTeam=0", "BeginMap", "EndPlayer"},
                                  "Unterminated BeginPlayer block at line 1"},
                    MalformedCase{"SecondMapHeader",
                                  {"BeginMap", "EndMap", "", "BeginMap", "EndMap"},
                                  "Line 4 is a second map header after the one at line 1"},
                    MalformedCase{"EndMarkerWithRemovedKey",
                                  {"BeginPlot", "\tx=0,y=0", "\tBeginUnit",
                                   "\tEndUnit, TeamReveal=0,", "EndPlot"},
                                  "Line 4 holds a block marker beside other entries"},
                    MalformedCase{"EndMarkerWithHeaderKey",
                                  {"BeginTeam", "\tTeamID=0", "EndTeam, wrap X=1"},
                                  "Line 3 holds a block marker beside other entries"},
                    // A marker is an entry of its own: this one ends no block.
                    MalformedCase{"EndMarkerInAnEntry",
                                  {"BeginTeam", "\tTeamID=0", "EndTeam wrap X=1"},
                                  "Unterminated BeginTeam block at line 1"},
                    MalformedCase{"TwoMarkersOnOneLine",
                                  {"BeginPlot", "\tx=0,y=0", "\tBeginUnit, EndUnit", "EndPlot"},
                                  "Line 3 holds more than one block marker"},
                    MalformedCase{"MapHeaderNeverClosed",
                                  {"BeginMap", "\tgrid width=4", "BeginPlot", "EndPlot"},
                                  "Unterminated BeginMap block at line 1"},
                    // The game does not load a scenario with fewer plot blocks than its count.
                    MalformedCase{"PlotCountPastTheBlocks",
                                  {"BeginMap", "\tnum plots written=3", "EndMap", "BeginPlot",
                                   "\tx=0,y=0", "EndPlot", "BeginPlot", "\tx=1,y=0", "EndPlot"},
                                  "Line 2 gives the plot count 3, but 2 plot blocks follow the map "
                                  "header: the game does not load the scenario"}),
    crop_testing::CaseName());

// A full device and permission bits, as a POSIX system has them.
#ifndef _WIN32

TEST(CropRun, ReplacesTheScenarioKeepingItsPermissions) {
    const ScenarioFiles files(crop_testing::SmallScenario({0, 3}, 4, 3));
    // A new file gets 0644 under the common umask of 022, so a replacement that did not take over
    // the old mode would show.
    ASSERT_EQ(::chmod(files.path.c_str(), 0640), 0);
    crop::WorkLists lists;
    crop::RunCrop(files.Request(1), lists);
    struct stat info {};
    ASSERT_EQ(::stat(files.path.c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_TRUE(files.AloneWithItsBackup());
    // Width 4 less the one column cut is 3, and the CR LF shows that the line was written by the
    // crop.
    EXPECT_NE(ReadBytes(files.path).find("\tgrid width=3\r\n"), std::string::npos);
}

#endif

TEST(CropRun, ASecondRunOnTheCroppedSizeCutsFurther) {
    const ScenarioFiles files(crop_testing::SmallScenario({}, 4, 3));
    // Both runs share these lists, so what the first run left in them must not leak into the
    // second.
    crop::WorkLists lists;
    crop::RunCrop(files.Request(1, CropEdge::Left, {4, 3}), lists);
    // The size has to be the 3 x 3 that the first run wrote. Passing 4 x 3 again would be refused
    // as a scenario that changed since it was read.
    crop::RunCrop(files.Request(1, CropEdge::Left, {3, 3}), lists);
    const std::string text = ReadBytes(files.path);
    EXPECT_NE(text.find("\tgrid width=2\r\n"), std::string::npos);
    // Two columns of three rows remain, which makes 6 plot blocks.
    EXPECT_EQ(crop_testing::LinesWith(text, "BeginPlot").size(), 6u);
    // The kept columns are renumbered from 0 after each cut, so width 2 leaves only x=0 and x=1.
    EXPECT_EQ(crop_testing::LinesWith(text, "x=2,").size(), 0u);
}

}  // namespace

namespace {

TEST(CropRun, RefusesAScenarioThatChangedSinceItsSummary) {
    // The summary read 4 x 3; the file now says 4 x 5.
    std::string grown = crop_testing::SmallScenario({0}, 4, 5);
    const ScenarioFiles files(std::move(grown));
    crop::WorkLists lists;
    // One tile from the top is in range for the claimed height of 3, so the count check passes and
    // only the comparison with the file's own height of 5 can refuse the run.
    EXPECT_EQ(Message([&] {
                  crop::RunCrop(files.Request(1, CropEdge::Top, {4, 3}), lists);
              }),
              "The scenario has changed since it was read; select it again");
    EXPECT_TRUE(files.Untouched());
    EXPECT_TRUE(files.Alone());
}

// Permission bits and links, as a POSIX system has them.
#ifndef _WIN32

TEST(CropRun, RefusesAReadOnlyScenarioBeforeMakingAnyWorkFile) {
    const ScenarioFiles files(crop_testing::SmallScenario({0, 3}, 4, 3));
    ASSERT_EQ(::chmod(files.path.c_str(), 0444), 0);
    crop::WorkLists lists;
    EXPECT_EQ(Message([&] { crop::RunCrop(files.Request(1), lists); }), "File access denied");
    // The dry run refuses too, although the file can still be read, so it does not report success
    // for a crop that would then fail.
    EXPECT_EQ(Message([&] { crop::DryRunCrop(files.Request(1)); }), "File access denied");
    EXPECT_TRUE(files.Untouched());
    EXPECT_TRUE(files.Alone());
    struct stat info {};
    ASSERT_EQ(::stat(files.path.c_str(), &info), 0);
    // The refusal must not have made the file writable along the way.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

TEST(CropRun, CropsTheFileALinkPointsToAndKeepsTheLink) {
    const ScenarioFiles files(crop_testing::SmallScenario({0, 3}, 4, 3));
    // The link stands in the same folder as its target, so one listing shows the link, the
    // scenario and the backup.
    const std::string link = files.folder.File("link.CivBeyondSwordWBSave");
    ASSERT_EQ(::symlink(files.path.c_str(), link.c_str()), 0);
    crop::WorkLists lists;
    crop::RunCrop({link, crop::CropCounts(CropEdge::Left, 1), {4, 3}}, lists);
    // Putting the new file in place under the link's own path would have turned the link into a
    // regular file and left the target uncropped.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadBytes(files.path).find("\tgrid width=3\r\n"), std::string::npos);
    const std::vector<std::string> entries = files.folder.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "link.CivBeyondSwordWBSave");
    EXPECT_EQ(entries[1], kScenarioName);
    // The backup is named after the target and not after the link through which the crop was
    // requested.
    EXPECT_TRUE(scenario::ParseBackupFileName(entries[2], kScenarioName));
}

#else

TEST(CropRun, RefusesAScenarioMarkedReadOnlyBeforeMakingAnyWorkFile) {
    const ScenarioFiles files(crop_testing::SmallScenario({0, 3}, 4, 3));
    // With the write permission gone, Windows marks the file read-only. The stored path is a plain
    // string, so it is converted to a filesystem path first.
    fs::permissions(testing_support::FromCorePath(files.path), fs::perms::owner_read);
    crop::WorkLists lists;
    EXPECT_EQ(Message([&] { crop::RunCrop(files.Request(1), lists); }), "File access denied");
    EXPECT_TRUE(files.Untouched());
    EXPECT_TRUE(files.Alone());
}

#endif

TEST(CropRun, WritesToAnOutputFileAndLeavesTheScenarioAsItWas) {
    const ScenarioFiles files(crop_testing::SmallScenario({0, 3}, 4, 3));
    const std::string output = files.folder.File("cropped.CivBeyondSwordWBSave");
    crop::WorkLists lists;
    crop::CropRequest request = files.Request(1);
    // With an output path set, the result goes there and the scenario is only read.
    request.outputPath = output;
    crop::RunCrop(request, lists);
    EXPECT_TRUE(files.Untouched());
    EXPECT_NE(ReadBytes(output).find("\tgrid width=3\r\n"), std::string::npos);
    // No backup appears, because the scenario itself is not replaced.
    EXPECT_EQ(files.folder.Entries(),
              (std::vector<std::string>{"cropped.CivBeyondSwordWBSave", kScenarioName}));
    // The same request, now with the scenario as its own output. It is refused rather than treated
    // as a crop in place, which is what leaving the output path out asks for.
    request.outputPath = files.path;
    EXPECT_EQ(Message([&] { crop::RunCrop(request, lists); }),
              "The output file is the scenario itself");
    EXPECT_TRUE(files.Untouched());
}

}  // namespace

namespace {

TEST(CropRun, RewritesOnlyTheNumbersOfAUnitWhoseTypeHoldsKeyTexts) {
    // Taking "UnitType=" out of the type would have formed "gridwidth=5" and "EndPlot".
    const ScenarioFiles files(
        Lf({"BeginMap", "\tgrid width=4", "\tgrid height=3", "EndMap", "BeginPlot", "\tx=2,y=0",
            "\t\tUnitType=gridwUnitType=idth=5, UnitOwner=0",
            "\t\tUnitType=EnUnitType=dPlot, UnitOwner=0", "EndPlot"}));
    crop::WorkLists lists;
    crop::RunCrop(files.Request(1), lists);
    // The scenario has no player block that the cut could drop, so owner 0 keeps its number and
    // both lines come back byte for byte, with the odd types intact.
    EXPECT_EQ(crop_testing::LinesWith(ReadBytes(files.path), "UnitType"),
              (std::vector<std::string>{"\t\tUnitType=gridwUnitType=idth=5, UnitOwner=0",
                                        "\t\tUnitType=EnUnitType=dPlot, UnitOwner=0"}));
}

// Lines that a pass writes, one entry per line.
class RecordingSink : public crop::LineSink {
  public:
    // Copies the text, since the view need not outlive the call. It stores one entry per call, so
    // a block handed over as joined text becomes a single entry with line breaks inside.
    void WriteLine(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

TEST(CropPasses, ABlockStillOpenAtTheEndOfTheInputIsWrittenAsItStands) {
    // One column cut from the left of a 4 x 3 map, so a kept plot moves from x=2 to x=1.
    const crop::CropSettings settings{{CropEdge::Left, 1}, {4, 3}};
    // An empty census together with empty work lists: no team or player is dropped, which leaves
    // the coordinates as the only thing to rewrite.
    const crop::Census census;
    const crop::CropPlan plan(settings, census, crop::WorkLists{});
    crop::CropReport report;
    crop::PlotAndPlayerPass pass(plan, report);
    RecordingSink out;
    crop::CurrentLine line;
    for (const std::string_view text : {"BeginPlot", "\tx=2,y=1", "\tTerrainType=TERRAIN_GRASS"}) {
        // The line is read in the light of the block that is open at that moment, so Reset has to
        // follow the Take of the line before it.
        line.Reset(text, pass.Block());
        pass.Take(line, out);
        // An emptied line means that the pass has kept it for the open block and the caller has
        // nothing left to write for it.
        EXPECT_EQ(line.Text(), "");
    }
    // No EndPlot arrived to release the block, so without this call its collected lines would be
    // lost.
    pass.Finish(out);
    // The block comes out as one text with its coordinates already moved. Its lines are joined by
    // CR LF, with none after the last.
    EXPECT_EQ(out.lines,
              std::vector<std::string>{"BeginPlot\r\n\tx=1,y=1\r\n\tTerrainType=TERRAIN_GRASS"});
}

}  // namespace

namespace {

TEST(CropRun, RefusesMoreBlocksOrSettlersThanItHolds) {
    // Each row is the text before the repeated block, the block, how often it is repeated, and the
    // message. The count is one more than the limit, the smallest number that must be refused. The
    // settlers stand in a plot that is never closed, so their limit has to be reported while
    // reading, before the end of the text reveals the unterminated block.
    const struct {
        std::string start;
        std::string block;
        std::size_t count;
        const char* message;
    } cases[] = {
        {"", "BeginTeam\nEndTeam\n", 10001, "The scenario holds more than 10000 team blocks"},
        {"", "BeginPlayer\nEndPlayer\n", 10001, "The scenario holds more than 10000 player blocks"},
        {"BeginPlot\n\tx=0,y=0\n",
         "\tBeginUnit\n\t\tUnitType=UNIT_SETTLER, UnitOwner=0\n\tEndUnit\n", 100001,
         "The scenario holds more than 100000 settlers"},
    };
    for (const auto& [start, block, count, message] : cases) {
        std::string text = start;
        for (std::size_t i = 0; i < count; ++i) {
            text += block;
        }
        const ScenarioFiles files(text);
        crop::WorkLists lists;
        EXPECT_EQ(Message([&] { crop::RunCrop(files.Request(1), lists); }), message);
        EXPECT_TRUE(files.Untouched());
    }
}

}  // namespace

namespace {

TEST(CropRun, APathHoldingANulNamesNoFile) {
    // The part before the NUL is the scenario itself: its work files would have been the
    // scenario too.
    const ScenarioFiles files(crop_testing::SmallScenario({0, 3}, 4, 3));
    crop::WorkLists lists;
    // Built with a count, because a string literal converted to std::string would stop at its
    // first NUL. File functions that take C strings stop there as well and would see the plain
    // scenario path.
    const std::string withNul = files.path + std::string(3, '\0');
    EXPECT_EQ(Message([&] {
                  crop::RunCrop({withNul, crop::CropCounts(CropEdge::Left, 1), {4, 3}}, lists);
              }),
              "Invalid filename");
    EXPECT_TRUE(files.Untouched());
    crop::CropRequest request = files.Request(1);
    // As a string this differs from the scenario's path, so a plain comparison would not recognise
    // the output as the scenario. The refusal therefore has to come from the NUL.
    request.outputPath = files.path + '\0' + "x";
    EXPECT_EQ(Message([&] { crop::RunCrop(request, lists); }), "Invalid filename");
    EXPECT_TRUE(files.Untouched());
}

}  // namespace

namespace {

TEST(JoinedLines, KeepsTheEntryOfEveryLineOnlyWhileAllAreKnown) {
    crop::JoinedLines block;
    // The number is the length of the line's text: 9 for "BeginPlot", and 8 for the coordinate
    // line with its TAB.
    const crop::LineEntry plot{9, crop::LineKeys{crop::LineKey::BeginPlot}};
    const crop::LineEntry coordinates{8, crop::LineKeys{crop::LineKey::PlotX}};
    block.Append("BeginPlot", {&plot, 1});
    block.Append("\tx=1,y=2", {&coordinates, 1});
    // CR LF stands between the lines and not after the last one.
    EXPECT_EQ(block.Text(), "BeginPlot\r\n\tx=1,y=2");
    ASSERT_EQ(block.Lines().size(), 2u);
    EXPECT_TRUE(block.Lines()[1].keys.Holds(crop::LineKey::PlotX));
    // A line without an entry drops the entries of all lines, since a shorter list would no longer
    // match the lines by index.
    block.Append("EndPlot", {});
    EXPECT_TRUE(block.Lines().empty());
    block.Clear();
    // Each of these lines brings its entry, yet none is held after 20000 of them. An empty Lines()
    // therefore does not mean an empty block: the text is still there.
    for (int line = 0; line < 20000; ++line) {
        block.Append("BeginPlot", {&plot, 1});
    }
    EXPECT_TRUE(block.Lines().empty());
}

}  // namespace
