/*
 * Runs the map listing on temporary folders and checks what reaches the map list through a sink
 * that logs each call in order. A test writes its files, calls RunListing and compares the names,
 * the selection, the count text and the log. Two hooks let a test act in the middle of a listing,
 * to start a second one or to throw from the summary. Names are mostly compared sorted, because a
 * file system promises no order of its entries. The last test checks the path of the map folder
 * against the running executable.
 */
#include "scenario/map_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "scenario/text_file.hpp"
#include "temp_folder.hpp"

namespace scenario {
namespace {

using testing_support::TempFolder;
using Names = std::vector<std::string>;

// Records what the listing does to the map list; events and the summary run what a test sets.
class RecordingMapList : public MapListSink {
  public:
    // The count text is left alone here, so a listing that ends without setting one still shows
    // the old text.
    void ClearMaps() override {
        maps.clear();
        selected = -1;
        calls.push_back("clear");
    }
    void AddMap(std::string_view name) override {
        maps.emplace_back(name);
        calls.push_back("add");
    }
    // The hook may call RunListing on this same list, so maps can be cleared and refilled before
    // this returns.
    void ProcessPendingEvents() override {
        calls.push_back("events");
        if (onEvents) {
            onEvents();
        }
    }
    std::size_t MapCount() const override { return maps.size(); }
    // Stores 0 even for an empty list, so a selection made without maps would show up against the
    // expected -1.
    void SelectFirstMap() override {
        selected = 0;
        calls.push_back("select");
    }
    void ShowMapCount(std::string_view text) override {
        count = text;
        calls.push_back("count " + count);
    }
    void SummariseSelectedMap() override {
        // Logged before the hook runs, so the call is on record even when the hook throws.
        calls.push_back("summary");
        if (onSummary) {
            onSummary();
        }
    }

    Names maps;
    int selected = -1;
    std::string count;
    Names calls;
    std::function<void()> onEvents;
    std::function<void()> onSummary;
};

// Works on a copy, so the recorded order stays intact for the checks of the first and last calls.
Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

std::string FolderPath(const TempFolder& folder) {
    return folder.Path().string() + "/";
}

TEST(RunListingTest, ListsTheFilesSelectsTheFirstAndSummarisesIt) {
    const TempFolder folder;
    folder.Write("b.sav", "");
    folder.Write("a.txt", "");
    std::filesystem::create_directory(folder.Path() / "sub");
    RecordingMapList list;
    // Three entries give three "events" but only two "add". Where the sub-folder falls among them
    // is up to the file system, so the whole log is compared sorted and only its fixed ends are
    // compared in order.
    RunListing(FolderPath(folder), list);
    EXPECT_EQ(Sorted(list.maps), (Names{"a.txt", "b.sav"}));
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(list.count, "2");
    // every entry but "." and ".." lets events in, the sub-folder too
    const Names expected{"clear",  "add",    "add",     "events", "events",
                         "events", "select", "count 2", "summary"};
    EXPECT_EQ(Sorted(list.calls), Sorted(expected));
    EXPECT_EQ(list.calls.front(), "clear");
    EXPECT_EQ((Names(list.calls.end() - 3, list.calls.end())),
              (Names{"select", "count 2", "summary"}));
}

#ifndef _WIN32
// Names that are no UTF-8, and links, as a POSIX system has them.
TEST(RunListingTest, ListsEveryEntryThatIsNoFolder) {
    const TempFolder folder;
    for (const char* name : {".hidden", "README", "map.sav.tmp1", "map.sav.tmp", "\xcc\xe8\xf0"}) {
        folder.Write(name, "");
    }
    std::filesystem::create_directory(folder.Path() / ".git");
    // A link counts as what it points to: this one leads to a folder and is left out, while the
    // link to README is listed.
    std::filesystem::create_directory_symlink(folder.Path() / ".git", folder.Path() / "linked");
    std::filesystem::create_symlink(folder.Path() / "README", folder.Path() / "readme.lnk");
    RecordingMapList list;
    // The path is passed without its closing slash here, unlike in the other tests.
    RunListing(folder.Path().string(), list);
    EXPECT_EQ(Sorted(list.maps), Sorted({".hidden", "README", "map.sav.tmp1", "map.sav.tmp",
                                         "\xcc\xe8\xf0", "readme.lnk"}));
    EXPECT_EQ(list.count, "6");
}
#endif

// The program's own files beside the maps, and names that merely look like them.
TEST(RunListingTest, ListsNoBackupAndNoWorkFile) {
    const TempFolder folder;
    // The unlisted backup name has 16 hexadecimal digits before ".bak", and the work names have a
    // number right before a final ".tmp". The look-alikes below each break one of these: "xyz" for
    // the digits, no number, or a further ending.
    const Names own = {"map.sav.~crop-1-0123456789abcdef.bak", "~scenario-crop-1.tmp",
                       "~scenario-crop-27.tmp"};
    const Names maps = {"map.sav", "map.sav.bak", "map.sav.~crop-1-xyz.bak", "~scenario-crop-.tmp",
                        "~scenario-crop-1.tmp.sav"};
    // Both groups lie in one folder, so a count of 5 out of 8 files shows that the names left out
    // are not counted either.
    for (const Names& names : {own, maps}) {
        for (const std::string& name : names) {
            folder.Write(name, "");
        }
    }
    RecordingMapList list;
    RunListing(FolderPath(folder), list);
    EXPECT_EQ(Sorted(list.maps), Sorted(maps));
    EXPECT_EQ(list.count, "5");
}

// Without a file to list there is no selection, count or summary, and a missing folder behaves
// like an empty one instead of throwing. The sub-folder alone still lets events in.
TEST(RunListingTest, AFolderWithoutFilesChangesNothingButTheList) {
    const TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "empty");
    std::filesystem::create_directory(folder.Path() / "onlyFolders");
    std::filesystem::create_directory(folder.Path() / "onlyFolders" / "sub");
    const struct {
        std::string path;
        Names calls;
    } cases[] = {
        {folder.File("missing") + "/", {"clear"}},
        {folder.File("empty") + "/", {"clear"}},
        {folder.File("onlyFolders") + "/", {"clear", "events"}},
    };
    for (const auto& row : cases) {
        RecordingMapList list;
        // Leftovers of an earlier listing: the name has to go, while the count text has to stay.
        list.maps = {"left.sav"};
        list.count = "1";
        RunListing(row.path, list);
        EXPECT_EQ(list.calls, row.calls) << row.path;
        EXPECT_TRUE(list.maps.empty()) << row.path;
        EXPECT_EQ(list.selected, -1) << row.path;
        EXPECT_EQ(list.count, "1") << row.path;
    }
}

TEST(RunListingTest, ANestedListingIsFollowedByTheRestOfTheOuterOne) {
    const TempFolder folder;
    for (const char* name : {"a.sav", "b.sav", "c.sav"}) {
        folder.Write(name, "");
    }
    RecordingMapList list;
    Names nested;
    bool clicked = false;
    list.onEvents = [&] {
        // The flag is set before the nested call, so the events of the nested listing return at
        // once instead of starting listings without end.
        if (std::exchange(clicked, true)) {
            return;
        }
        RunListing(FolderPath(folder), list);
        // Copied now, because the outer listing goes on adding to the same list afterwards.
        nested = list.maps;
    };
    RunListing(FolderPath(folder), list);
    // The checks below index three names, so a shorter list has to end the test here.
    ASSERT_EQ(nested.size(), 3u);
    // the outer listing had added the first name when the nested one ran
    EXPECT_EQ(list.maps, (Names{nested[0], nested[1], nested[2], nested[1], nested[2]}));
    EXPECT_EQ(list.selected, 0);
    // The nested run cleared the outer one's first name and added three, then the outer one added
    // its remaining two. The text is thus the size of the list, 5, not the 3 files in the folder.
    EXPECT_EQ(list.count, "5");
    EXPECT_EQ(std::count(list.calls.begin(), list.calls.end(), "summary"), 2);
}

// The summary is the last step, so its exception reaches the caller with the names, selection and
// count already in place.
TEST(RunListingTest, ASummaryFailureEndsTheListingAfterTheListIsSet) {
    const TempFolder folder;
    folder.Write("a.sav", "");
    RecordingMapList list;
    list.onSummary = [] { throw EInOutError::Of(EInOutError::Kind::FileNotFound); };
    EXPECT_THROW(RunListing(FolderPath(folder), list), EInOutError);
    EXPECT_EQ(list.maps, Names{"a.sav"});
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(list.count, "1");
}

#ifndef _WIN32
TEST(MapFolderPathTest, IsTheMapsFolderBesideTheExecutable) {
    // On Linux this link names the running executable, which gives the expected folder
    // independently of the working directory.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(MapFolderPath(), executable.parent_path().string() + "/Maps/");
    EXPECT_EQ(ScenarioPath("my map.sav"), MapFolderPath() + "my map.sav");
}
#endif

}  // namespace
}  // namespace scenario
