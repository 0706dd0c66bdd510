// Crops that keep the scenario as it was, and undos that put it back: byte for byte, one crop
// further back each time, never over a scenario that changed since, never more than the last
// crops kept, and the same where the file system has no hard links.

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "crop/backups.hpp"
#include "crop/crop_error.hpp"
#include "crop_fixture.hpp"
#include "file_faults.hpp"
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

// What an undo (of the last crop, or of all) refuses with.
std::string RefusalOf(const std::string& path,
                      crop::UndoReport (*undo)(const std::string&) = crop::UndoCrop) {
    try {
        undo(path);
    } catch (const crop::CropError& refusal) {
        return refusal.what();
    }
    return "no refusal";
}

std::string RefusalOfAll(const std::string& path) {
    return RefusalOf(path, crop::UndoAllCrops);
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

// Every undo gives back the text from before one more crop, newest first, as long as its backup
// is kept; then there is none.
void ExpectUndosBackTo(const CroppedScenario& map, std::size_t undos) {
    for (std::size_t undo = 1; undo <= undos; ++undo) {
        SCOPED_TRACE("undo " + std::to_string(undo));
        ASSERT_TRUE(crop::HasBackup(map.path));
        const crop::UndoReport report = crop::UndoCrop(map.path);
        EXPECT_EQ(report.backupsLeft, undos - undo);
        EXPECT_EQ(report.nextIsOriginal, undo + 1 == undos);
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

// A chain of crops, then undo after undo to its end, or some undos and then all at once.
struct ChainCase {
    std::string name;
    int crops;
    // The undos one at a time before the undo of all; none where there is no undo of all.
    std::optional<std::size_t> undosBeforeAll;
};

void PrintTo(const ChainCase& chain, std::ostream* out) {
    *out << chain.name;
}

class BackupChain : public testing::TestWithParam<ChainCase> {};

// The original, the scenario before the first crop, and the backups of the last crops are kept;
// the undo after the last kept backup goes back to the original, past the crops whose backups
// went. Only the program's own backups go: not another scenario's, not a near miss.
TEST_P(BackupChain, UndoReachesTheOriginalByteForByte) {
    const ChainCase& chain = GetParam();
    CroppedScenario map(crop_testing::SmallScenario({}, 16, 2));
    const std::vector<std::string> others = {
        map.folder.Write("other.CivBeyondSwordWBSave.~crop-1-0000000000000000.bak", "other"),
        map.folder.Write(kScenarioName + ".~crop-1-000000000000000.bak", "short hash"),
    };
    for (int crop = 0; crop < chain.crops; ++crop) {
        map.Crop(CropEdge::Right, 1);
    }
    const std::size_t kept =
        std::min(static_cast<std::size_t>(chain.crops), crop::kKeptBackups + 1);
    ASSERT_EQ(BackupsIn(map.folder).size(), kept);
    EXPECT_EQ(map.folder.Entries().size(), 1 + kept + others.size());
    // What each undo gives back, in order: the text before each kept crop, newest first, then
    // the original.
    std::vector<std::string> undone(map.before.rbegin(),
                                    map.before.rbegin() + static_cast<std::ptrdiff_t>(kept - 1));
    undone.push_back(map.before.front());
    const std::size_t single = chain.undosBeforeAll.value_or(kept);
    for (std::size_t undo = 1; undo <= single; ++undo) {
        SCOPED_TRACE("undo " + std::to_string(undo));
        const crop::UndoReport report = crop::UndoCrop(map.path);
        EXPECT_EQ(report.backupsLeft, kept - undo);
        EXPECT_EQ(report.nextIsOriginal, undo + 1 == kept);
        ASSERT_EQ(ReadBytes(map.path), undone[undo - 1]);
    }
    if (chain.undosBeforeAll) {
        const crop::UndoReport report = crop::UndoAllCrops(map.path);
        EXPECT_EQ(report.backupsLeft, 0u);
        EXPECT_FALSE(report.nextIsOriginal);
        EXPECT_EQ(ReadBytes(map.path), map.before.front());
    }
    EXPECT_FALSE(crop::HasBackup(map.path));
    EXPECT_EQ(RefusalOf(map.path), kNothingToUndo);
    EXPECT_EQ(RefusalOfAll(map.path), kNothingToUndo);
    EXPECT_EQ(map.folder.Entries().size(), 1 + others.size());
    for (const std::string& other : others) {
        EXPECT_TRUE(std::filesystem::exists(testing_support::FromCorePath(other))) << other;
    }
}

INSTANTIATE_TEST_SUITE_P(Crops, BackupChain,
                         testing::Values(ChainCase{"one", 1, {}}, ChainCase{"ten", 10, {}},
                                         ChainCase{"eleven", 11, {}}, ChainCase{"twelve", 12, {}},
                                         ChainCase{"fourteen", 14, {}},
                                         ChainCase{"one_then_all", 1, 0},
                                         ChainCase{"twelve_then_all", 12, 0},
                                         ChainCase{"twelve_three_undos_then_all", 12, 3},
                                         ChainCase{"twelve_ten_undos_then_all", 12, 10}),
                         crop_testing::CaseName());

// The original goes back only over what the crop whose backup it took the place of wrote: not
// over a text that another program changed between that crop and the next. Nor does an undo of
// all go back over a scenario changed since its last crop.
TEST(BackupChain, TheOriginalNeverGoesBackOverAnotherProgramsChange) {
    CroppedScenario map(crop_testing::SmallScenario({}, 16, 2));
    map.Crop(CropEdge::Right, 1);
    map.Crop(CropEdge::Right, 1);
    const std::string edited = ReadBytes(map.path) + "\r\n";
    map.folder.Write(kScenarioName, edited);
    for (int crop = 2; crop < 12; ++crop) {
        map.Crop(CropEdge::Right, 1);
    }
    const std::string last = ReadBytes(map.path);
    map.folder.Write(kScenarioName, last + "\r\n");
    EXPECT_EQ(RefusalOfAll(map.path), kChangedSince);
    map.folder.Write(kScenarioName, last);
    for (std::size_t undo = 0; undo < crop::kKeptBackups; ++undo) {
        crop::UndoCrop(map.path);
    }
    ASSERT_EQ(ReadBytes(map.path), edited);
    EXPECT_EQ(RefusalOf(map.path), kChangedSince);
    EXPECT_EQ(RefusalOfAll(map.path), kChangedSince);
    EXPECT_EQ(ReadBytes(map.path), edited);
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

#ifdef _WIN32
// The attributes that a copy must keep, as the scenario's.
DWORD Attributes(const std::string& path) {
    return ::GetFileAttributesW(testing_support::FromCorePath(path).c_str()) &
           (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
}

// A scenario whose attributes differ from a new file's.
void MarkScenario(const std::string& path) {
    ::SetFileAttributesW(testing_support::FromCorePath(path).c_str(), FILE_ATTRIBUTE_HIDDEN);
}
#else
unsigned Attributes(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Readable by its owner only: a new file would be readable by everyone.
void MarkScenario(const std::string& path) {
    ::chmod(path.c_str(), 0600);
}
#endif

// FAT and exFAT keep no file under two names: the backup is a copy, with the scenario's
// permissions (attributes), and undo works the same.
TEST(Backups, WhereFilesCannotBeLinkedTheBackupIsACopyWithTheScenariosPermissions) {
    CroppedScenario map(crop_testing::SmallScenario({0, 3, 5}, 6, 4));
    MarkScenario(map.path);
    const auto marked = Attributes(map.path);
    fault_seam::Arm(fault_seam::Operation::Create, 0, 0);
    fault_seam::FailEveryCall(fault_seam::Operation::Link, testing_support::kNoLinks);
    map.Crop(CropEdge::Left, 1);
    map.Crop(CropEdge::Bottom, 1);
    EXPECT_EQ(fault_seam::Calls(fault_seam::Operation::Link), 2);
    fault_seam::Arm(fault_seam::Operation::Create, 0, 0);
    const std::vector<std::string> backups = BackupsIn(map.folder);
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(ReadBytes(map.folder.File(backups[0])), map.before[0]);
    for (const std::string& backup : backups) {
        EXPECT_EQ(Attributes(map.folder.File(backup)), marked) << backup;
    }
    EXPECT_EQ(map.folder.Entries().size(), 3u);
    ExpectUndosBackTo(map, 2);
    EXPECT_EQ(Attributes(map.path), marked);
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
