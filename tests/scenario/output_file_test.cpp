// Output files: written beside their target under a name that no file has, put in the target's
// place in one step, and refused where the output is the file it is made from or nothing that
// may be written. No file but the target ever changes.

#include "scenario/output_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "spellings.hpp"
#include "temp_folder.hpp"

namespace scenario {
namespace {

using testing_support::CorePath;
using testing_support::FromCorePath;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string kScenarioName = "map.CivBeyondSwordWBSave";
const std::string kScenario = "BeginMap\r\n\tgrid width=4\r\nEndMap\r\n";

// Joins code and text into one string, such as "2 Folder not found", so that a single comparison
// checks both. An exception of another type is not caught here and fails the test.
std::string Failure(const std::function<void()>& run) {
    try {
        run();
    } catch (const OutputError& failure) {
        return std::to_string(failure.Code()) + " " + failure.what();
    }
    return "no failure";
}

// Takes an output through all its steps: the target is worked out against the source, the bytes go
// to the work file, and Commit puts that in the target's place. Tests without a scenario to
// protect leave the source empty.
void WriteOutput(const std::string& path, std::string_view bytes, const std::string& source = {}) {
    OutputFile file(OutputTarget(path, source));
    file.Write(bytes);
    file.Commit();
}

TEST(OutputFile, ReplacesOrMakesTheTargetAndLeavesNoWorkFile) {
    const TempFolder folder;
    const std::string existing = folder.Write("old.png", "old");
    WriteOutput(existing, "new");
    WriteOutput(folder.File("made.png"), "made");
    EXPECT_EQ(ReadBytes(existing), "new");
    EXPECT_EQ(ReadBytes(folder.File("made.png")), "made");
    // The full listing is compared because a work file left behind would show up as a third entry.
    EXPECT_EQ(folder.Entries(), (Names{"made.png", "old.png"}));
}

TEST(OutputFile, NeverCommittedLeavesTheTargetAndNoWorkFile) {
    const TempFolder folder;
    const std::string target = folder.Write("map.png", "old");
    {
        // The inner block ends the file's life without a Commit, so its destructor has to remove
        // the work file before the folder is listed below.
        OutputFile file(OutputTarget(target, {}));
        file.WriteLine("half");
        // Closing ends the writing, so the bytes can be read back, but it does not commit.
        // WriteLine adds the line end itself: "half" becomes "half\r\n".
        file.Close();
        EXPECT_EQ(ReadBytes(file.WorkPath()), "half\r\n");
    }
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(folder.Entries(), Names{"map.png"});
}

// Whatever bears a work file's name (the scenario rewritten in place itself, a file of the
// user's, a folder, a link) is passed over and stays as it was.
TEST(OutputFile, PassesOverTakenWorkFileNamesAndKeepsWhatBearsThem) {
    const TempFolder folder;
    // The target itself bears the first work file name, so a work file made under that name would
    // overwrite the very scenario being replaced.
    const std::string scenario = folder.Write(WorkFileName(1), kScenario);
    folder.Write(WorkFileName(2), "the user's file");
    fs::create_directory(FromCorePath(folder.File(WorkFileName(3))));
    Names taken = {WorkFileName(1), WorkFileName(2), WorkFileName(3)};
#ifndef _WIN32
    // A link that leads nowhere still takes its name, though a check that follows links would
    // report no file there.
    fs::create_symlink("nowhere", FromCorePath(folder.File(WorkFileName(4))));
    // This link leads to the user's file: opening it for writing would change that file under its
    // other name.
    fs::create_symlink(WorkFileName(2), FromCorePath(folder.File(WorkFileName(5))));
    taken.insert(taken.end(), {WorkFileName(4), WorkFileName(5)});
#endif
    std::sort(taken.begin(), taken.end());
    WriteOutput(scenario, "cropped");
    EXPECT_EQ(ReadBytes(scenario), "cropped");
    EXPECT_EQ(ReadBytes(folder.File(WorkFileName(2))), "the user's file");
    EXPECT_TRUE(fs::is_directory(FromCorePath(folder.File(WorkFileName(3)))));
    // Just the taken names remain, so the work file made under a free name is gone after the
    // commit.
    EXPECT_EQ(folder.Entries(), taken);
}

TEST(OutputFile, WorkFileNamesAreNoScenarioNames) {
    for (const int attempt : {1, 2, 999}) {
        EXPECT_FALSE(WorkFileName(attempt).ends_with(".CivBeyondSwordWBSave"));
        EXPECT_NE(WorkFileName(attempt).find("scenario-crop"), std::string::npos);
    }
    // Each attempt needs a name of its own, or trying again after a taken name would meet the same
    // name.
    EXPECT_NE(WorkFileName(1), WorkFileName(2));
}

// However the output names the scenario, it is refused before anything is written.
TEST(OutputFile, AnOutputThatIsTheSourceIsRefused) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kScenarioName, kScenario);
    const std::vector<testing_support::Spelling> spellings =
        testing_support::SpellingsOf(folder, kScenarioName);
    // Listed after SpellingsOf, so that anything it adds to the folder counts as part of the
    // expected state.
    const Names entries = folder.Entries();
    for (const auto& [name, output] : spellings) {
        SCOPED_TRACE(name + ": " + output);
        // Every spelling but "same_path" must differ from the scenario's path as text; otherwise
        // its round would show no more than that equal strings are recognised.
        if (name != "same_path") {
            EXPECT_NE(output, scenario) << "the same spelling";
        }
        EXPECT_EQ(Failure([&] { WriteOutput(output, "picture", scenario); }),
                  "5 The output file is the scenario itself");
        EXPECT_EQ(ReadBytes(scenario), kScenario);
        EXPECT_EQ(folder.Entries(), entries);
    }
}

// Sharing the scenario's folder and extension is no ground for refusal; the output has to be the
// same file.
TEST(OutputFile, AnotherFileBesideTheScenarioIsNoScenario) {
    const TempFolder folder;
    const std::string scenario = folder.Write(kScenarioName, kScenario);
    WriteOutput(folder.File("cropped.CivBeyondSwordWBSave"), "cropped", scenario);
    EXPECT_EQ(ReadBytes(folder.File("cropped.CivBeyondSwordWBSave")), "cropped");
    EXPECT_EQ(ReadBytes(scenario), kScenario);
}

// Outputs that can be no file written, each refused with the target as it was.
TEST(OutputFile, RefusesWhatCannotBeWrittenAndTellsAMissingFolder) {
    const TempFolder folder;
    const std::string readOnly = folder.Write("read-only.png", "kept");
    // By default fs::permissions replaces the whole set of bits, so owner_read alone takes write
    // permission away.
    fs::permissions(FromCorePath(readOnly), fs::perms::owner_read);
    const std::string file = folder.Write("file.png", "kept");
    // A folder or a read-only file as the output gives code 5. A parent that is missing, or is
    // itself a regular file as in "file.png/map.png", gives code 2. /dev/null exists and can
    // usually be written, but is no regular file and is refused as well.
    const struct {
        std::string path;
        std::string failure;
    } cases[] = {
        {CorePath(folder.Path()), "5 File access denied"},
        {readOnly, "5 File access denied"},
        {folder.File("missing/map.png"), "2 Folder not found"},
        {file + "/map.png", "2 Folder not found"},
#ifndef _WIN32
        {"/dev/null", "5 File access denied"},
#endif
    };
    for (const auto& [path, failure] : cases) {
        EXPECT_EQ(Failure([&] { WriteOutput(path, "new"); }), failure) << path;
    }
    EXPECT_EQ(ReadBytes(readOnly), "kept");
    EXPECT_EQ(ReadBytes(file), "kept");
    // The listing also shows that the folder "missing" was not created on the way to the refusal.
    EXPECT_EQ(folder.Entries(), (Names{"file.png", "read-only.png"}));
}

#ifndef _WIN32
TEST(OutputFile, WritesWhereALinkLeadsAndKeepsTheLink) {
    const TempFolder folder;
    fs::create_directory(folder.Path() / "real");
    const std::string real = folder.Write("real/map.png", "old");
    // A relative link target is resolved from the folder holding the link, not from the working
    // directory, so this leads to real/map.png.
    fs::create_symlink("real/map.png", folder.Path() / "link.png");
    WriteOutput(folder.File("link.png"), "new");
    // Had the work file been moved onto the link's own name, link.png would now be a regular file
    // and real/map.png would still hold "old".
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.png"));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(folder.Entries(), (Names{"link.png", "real"}));
}
#endif

}  // namespace
}  // namespace scenario
