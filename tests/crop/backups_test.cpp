// Crops that keep the scenario as it was, and undos that put it back: byte for byte, one crop
// further back each time, never over a scenario that changed since, never more than the last
// crops kept, and the same where the file system has no hard links.

#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "crop/backups.hpp"
#include "crop/crop_error.hpp"
#include "crop_fixture.hpp"
#include "scenario/backup_names.hpp"
#include "scenario/platform_fault_seam.hpp"
#include "scenario/summary.hpp"

namespace {

using crop::CropEdge;
using testing_support::ReadBytes;
using testing_support::TempFolder;
namespace fault_seam = scenario::platform::fault_seam;

const std::string kScenarioName = "map.CivBeyondSwordWBSave";

// The names of the backups of the scenario called scenarioName in folder, oldest first.
std::vector<std::string> BackupsIn(const TempFolder& folder,
                                   const std::string& scenarioName = kScenarioName) {
    std::vector<std::pair<int, std::string>> found;
    for (const std::string& name : folder.Entries()) {
        if (const auto mark = scenario::ParseBackupFileName(name, scenarioName)) {
            found.emplace_back(mark->number, name);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> backups;
    for (const auto& [number, name] : found) {
        backups.push_back(name);
    }
    return backups;
}

std::string RefusalOf(const std::string& path) {
    try {
        crop::UndoCrop(path);
    } catch (const crop::CropError& refusal) {
        return refusal.what();
    }
    return "no refusal";
}

const std::string kNothingToUndo = "There is no crop of this scenario to undo";
const std::string kChangedSince =
    "The scenario has changed since its last crop; undoing the crop would lose those changes";

// A scenario in a folder of its own, cropped again and again, each time at its current size;
// the texts it had before each crop, oldest first.
struct CroppedScenario {
    TempFolder folder;
    std::string path;
    std::vector<std::string> before;

    explicit CroppedScenario(const std::string& text) : path(folder.Write(kScenarioName, text)) {}

    void Crop(CropEdge edge, std::int32_t tiles, bool keepBackup = true) {
        before.push_back(ReadBytes(path));
        crop::WorkLists lists;
        crop::CropRequest request{path, crop::CropCounts(edge, tiles), scenario::ReadMapSize(path)};
        request.keepBackup = keepBackup;
        crop::RunCrop(request, lists);
    }
};

// Every undo gives back the text from before one more crop, newest first; then there is none.
void ExpectUndosBackTo(const CroppedScenario& map, std::size_t undos) {
    for (std::size_t undo = 1; undo <= undos; ++undo) {
        SCOPED_TRACE("undo " + std::to_string(undo));
        ASSERT_TRUE(crop::HasBackup(map.path));
        EXPECT_EQ(crop::UndoCrop(map.path).backupsLeft, undos - undo);
        EXPECT_EQ(ReadBytes(map.path), map.before[map.before.size() - undo]);
    }
    EXPECT_FALSE(crop::HasBackup(map.path));
    EXPECT_EQ(RefusalOf(map.path), kNothingToUndo);
}

TEST(Backups, EachUndoGoesOneCropFurtherBackByteForByte) {
    CroppedScenario map(crop_testing::SmallScenario({0, 3, 5}, 6, 4));
    EXPECT_FALSE(crop::HasBackup(map.path));
    map.Crop(CropEdge::Left, 1);
    map.Crop(CropEdge::Top, 2);
    map.Crop(CropEdge::Right, 1);
    EXPECT_EQ(BackupsIn(map.folder).size(), 3u);
    ExpectUndosBackTo(map, 3);
    EXPECT_EQ(map.folder.Entries(), std::vector<std::string>{kScenarioName});
}

TEST(Backups, KeepsTheLastTenCropsAndRemovesOnlyItsOwnOlderOnes) {
    CroppedScenario map(crop_testing::SmallScenario({}, 14, 2));
    // Look like backups but are not ours: another scenario's, and a near miss.
    const std::vector<std::string> others = {
        map.folder.Write("other.CivBeyondSwordWBSave.~crop-1-0000000000000000.bak", "other"),
        map.folder.Write(kScenarioName + ".~crop-1-000000000000000.bak", "short hash"),
    };
    for (int crop = 0; crop < 12; ++crop) {
        map.Crop(CropEdge::Right, 1);
    }
    const std::vector<std::string> kept = BackupsIn(map.folder);
    ASSERT_EQ(kept.size(), crop::kKeptBackups);
    EXPECT_EQ(scenario::ParseBackupFileName(kept.front(), kScenarioName)->number, 3);
    EXPECT_EQ(map.folder.Entries().size(), 1 + crop::kKeptBackups + others.size());
    ExpectUndosBackTo(map, crop::kKeptBackups);
    for (const std::string& other : others) {
        EXPECT_TRUE(std::filesystem::exists(testing_support::FromCorePath(other))) << other;
    }
}

// Another program changed the scenario after the crop: by a byte in its middle, or by growing.
TEST(Backups, UndoRefusesAScenarioChangedSinceItsLastCropAndChangesNothing) {
    for (const bool grown : {false, true}) {
        SCOPED_TRACE(grown ? "grown" : "same size");
        CroppedScenario map(crop_testing::SmallScenario({0, 3}, 4, 3));
        map.Crop(CropEdge::Left, 1);
        std::string edited = ReadBytes(map.path);
        if (grown) {
            edited += "\r\n";
        } else {
            edited[edited.size() / 2] ^= 1;
        }
        map.folder.Write(kScenarioName, edited);
        const std::vector<std::string> entries = map.folder.Entries();
        EXPECT_TRUE(crop::HasBackup(map.path));
        EXPECT_EQ(RefusalOf(map.path), kChangedSince);
        EXPECT_EQ(ReadBytes(map.path), edited);
        EXPECT_EQ(map.folder.Entries(), entries);
    }
}

// A crop that keeps no backup writes what the newest backup does not know: undo refuses rather
// than lose it.
TEST(Backups, ACropWithoutBackupKeepsNoneAndEndsWhatUndoCanReach) {
    CroppedScenario map(crop_testing::SmallScenario({0, 3}, 4, 3));
    map.Crop(CropEdge::Left, 1, false);
    EXPECT_EQ(map.folder.Entries(), std::vector<std::string>{kScenarioName});
    EXPECT_EQ(RefusalOf(map.path), kNothingToUndo);
    map.Crop(CropEdge::Left, 1);
    map.Crop(CropEdge::Bottom, 1, false);
    EXPECT_EQ(BackupsIn(map.folder).size(), 1u);
    EXPECT_EQ(RefusalOf(map.path), kChangedSince);
}

TEST(Backups, ACropToAnOutputKeepsNone) {
    CroppedScenario map(crop_testing::SmallScenario({0, 3}, 4, 3));
    crop::WorkLists lists;
    crop::CropRequest request{map.path, crop::CropCounts(CropEdge::Left, 1), {4, 3}};
    request.outputPath = map.folder.File("cropped.CivBeyondSwordWBSave");
    crop::RunCrop(request, lists);
    EXPECT_EQ(map.folder.Entries(),
              (std::vector<std::string>{"cropped.CivBeyondSwordWBSave", kScenarioName}));
    EXPECT_FALSE(crop::HasBackup(request.outputPath));
}

// FAT and exFAT keep no file under two names: the backup is a copy, and undo works the same.
TEST(Backups, WhereFilesCannotBeLinkedTheBackupIsACopy) {
#ifdef _WIN32
    constexpr int kNoLinks = 50;  // ERROR_NOT_SUPPORTED
#else
    constexpr int kNoLinks = EPERM;
#endif
    CroppedScenario map(crop_testing::SmallScenario({0, 3, 5}, 6, 4));
    fault_seam::Arm(fault_seam::Operation::Create, 0, 0);
    fault_seam::FailEveryCall(fault_seam::Operation::Link, kNoLinks);
    map.Crop(CropEdge::Left, 1);
    map.Crop(CropEdge::Bottom, 1);
    EXPECT_EQ(fault_seam::Calls(fault_seam::Operation::Link), 2);
    fault_seam::Arm(fault_seam::Operation::Create, 0, 0);
    const std::vector<std::string> backups = BackupsIn(map.folder);
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(ReadBytes(map.folder.File(backups[0])), map.before[0]);
    EXPECT_EQ(map.folder.Entries().size(), 3u);
    ExpectUndosBackTo(map, 2);
}

#ifndef _WIN32
// The backups of a linked scenario stand beside the file it points to, in another folder here.
TEST(Backups, ALinkedScenarioIsCroppedAndUndoneWhereItPoints) {
    CroppedScenario map(crop_testing::SmallScenario({0, 3}, 4, 3));
    const TempFolder linkFolder;
    const std::string link = linkFolder.File("link.CivBeyondSwordWBSave");
    ASSERT_EQ(::symlink(map.path.c_str(), link.c_str()), 0);
    crop::WorkLists lists;
    crop::RunCrop({link, crop::CropCounts(CropEdge::Left, 1), {4, 3}}, lists);
    EXPECT_EQ(BackupsIn(map.folder).size(), 1u);
    EXPECT_EQ(linkFolder.Entries(), std::vector<std::string>{"link.CivBeyondSwordWBSave"});
    EXPECT_TRUE(crop::HasBackup(link));
    EXPECT_EQ(crop::UndoCrop(link).backupsLeft, 0u);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(map.path), crop_testing::SmallScenario({0, 3}, 4, 3));
    EXPECT_EQ(map.folder.Entries(), std::vector<std::string>{kScenarioName});
}
#endif

}  // namespace
