// The platform layer's own services: file kinds, write permission, final paths, new regular
// files, the folder listing, and the failures as the system reports them.

#include "scenario/platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scenario/text_file.hpp"
#include "temp_folder.hpp"

namespace scenario::platform {
namespace {

using testing_support::CorePath;
using testing_support::FromCorePath;
using testing_support::ReadBytes;
using testing_support::TempFolder;
namespace fs = std::filesystem;

// "Карта" (map) in UTF-8, as a Windows file name reaches the core.
const std::string kCyrillicName = "\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0.CivBeyondSwordWBSave";

std::string Failure(const std::function<void()>& run) {
    try {
        run();
    } catch (const EInOutError& failure) {
        return std::to_string(failure.Code()) + " " + failure.what();
    }
    return "no failure";
}

TEST(PlatformKindOf, TellsMissingRegularAndFolder) {
    const TempFolder folder;
    const std::string file = folder.Write("a.sav", "x");
    EXPECT_EQ(KindOf(file), FileKind::Regular);
    EXPECT_EQ(KindOf(CorePath(folder.Path())), FileKind::Folder);
    EXPECT_EQ(KindOf(folder.File("gone.sav")), FileKind::Missing);
    EXPECT_EQ(KindOf(folder.File("gone/a.sav")), FileKind::Missing);
    const FileHandle open(OpenForReading(file));
    EXPECT_EQ(KindOf(open.Get()), FileKind::Regular);
}

TEST(PlatformMayWrite, IsFalseForAReadOnlyFile) {
    const TempFolder folder;
    const std::string file = folder.Write("a.sav", "x");
    EXPECT_TRUE(MayWrite(file));
    fs::permissions(FromCorePath(file), fs::perms::owner_read);
#ifndef _WIN32
    if (MayWrite(file)) {
        GTEST_SKIP() << "permission bits do not keep root from writing";
    }
#endif
    EXPECT_FALSE(MayWrite(file));
    EXPECT_FALSE(MayWrite(folder.File("gone.sav")));
}

TEST(PlatformFinalPath, NamesTheSameFileWhateverWayLeadsThere) {
    const TempFolder folder;
    const std::string file = folder.Write(kCyrillicName, "x");
    fs::create_directory(folder.Path() / "sub");
    const std::string final = FinalPath(file);
    EXPECT_TRUE(fs::path(FromCorePath(final)).is_absolute()) << final;
    EXPECT_EQ(FromCorePath(final).filename(), FromCorePath(kCyrillicName));
    EXPECT_EQ(FinalPath(CorePath(folder.Path() / "sub" / ".." / FromCorePath(kCyrillicName))),
              final);
    EXPECT_EQ(Failure([&] { FinalPath(folder.File("gone.sav")); }), "2 File not found");
}

TEST(PlatformCreateNewRegularFile, TakesThePlaceOfAnExistingFile) {
    const TempFolder folder;
    const std::string path = folder.Write("map.sav.tmp1", "left over");
    FileHandle file(CreateNewRegularFile(path));
    Write(file.Get(), "new");
    file.Close();
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST(PlatformSameFile, IsTrueOnlyForTwoWaysToOneExistingFile) {
    const TempFolder folder;
    const std::string file = folder.Write("a.sav", "x");
    const std::string other = folder.Write("b.sav", "x");
    fs::create_directory(folder.Path() / "sub");
    EXPECT_TRUE(SameFile(file, CorePath(folder.Path() / "sub" / ".." / "a.sav")));
    EXPECT_FALSE(SameFile(file, other));
    EXPECT_FALSE(SameFile(file, folder.File("gone.sav")));
    EXPECT_FALSE(SameFile(folder.File("gone.sav"), folder.File("gone.sav")));
}

#ifndef _WIN32
TEST(PlatformLinks, ALinkIsALinkAndLeadsToItsFile) {
    const TempFolder folder;
    const std::string file = folder.Write("a.sav", "x");
    const std::string link = folder.File("link.sav");
    fs::create_symlink(FromCorePath(file), FromCorePath(link));
    EXPECT_TRUE(IsSymbolicLink(link));
    EXPECT_FALSE(IsSymbolicLink(file));
    EXPECT_FALSE(IsSymbolicLink(folder.File("gone.sav")));
    EXPECT_TRUE(SameFile(link, file));
}

TEST(PlatformCreateNewRegularFile, NeverWritesThroughALink) {
    const TempFolder folder;
    const std::string other = folder.Write("other.txt", "keep");
    const std::string path = folder.File("map.sav.tmp1");
    fs::create_symlink(FromCorePath(other), FromCorePath(path));
    FileHandle file(CreateNewRegularFile(path));
    Write(file.Get(), "new");
    file.Close();
    EXPECT_EQ(ReadBytes(other), "keep");
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_FALSE(fs::is_symlink(FromCorePath(path)));
}

TEST(PlatformKindOf, FollowsLinksAndTellsOtherKinds) {
    const TempFolder folder;
    fs::create_directory_symlink(folder.Path(), folder.Path() / "linked");
    EXPECT_EQ(KindOf(folder.File("linked")), FileKind::Folder);
    EXPECT_EQ(KindOf("/dev/null"), FileKind::Other);
    fs::create_symlink(folder.Path() / "gone", folder.Path() / "dangling");
    EXPECT_EQ(KindOf(folder.File("dangling")), FileKind::Missing);
}

TEST(PlatformFinalPath, ResolvesLinks) {
    const TempFolder folder;
    const std::string file = folder.Write("a.sav", "x");
    fs::create_symlink(FromCorePath(file), folder.Path() / "link.sav");
    EXPECT_EQ(FinalPath(folder.File("link.sav")), FinalPath(file));
}
#endif

struct Listed {
    std::string name;
    bool isFolder;
    bool operator==(const Listed&) const = default;
    bool operator<(const Listed& other) const { return name < other.name; }
};

void PrintTo(const Listed& entry, std::ostream* out) {
    *out << testing::PrintToString(entry.name) << (entry.isFolder ? " folder" : " file");
}

std::vector<Listed> ListedSorted(const std::string& folder) {
    std::vector<Listed> entries;
    ListFolder(folder, [&](const FolderEntry& entry) {
        entries.push_back({entry.name, entry.isFolder});
    });
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST(PlatformListFolder, GivesEveryEntryByItsNameWithOrWithoutTrailingSeparator) {
    const TempFolder folder;
    folder.Write(kCyrillicName, "");
    folder.Write("b.sav", "");
    fs::create_directory(folder.Path() / "sub");
    const std::vector<Listed> expected{{"b.sav", false}, {"sub", true}, {kCyrillicName, false}};
    EXPECT_EQ(ListedSorted(CorePath(folder.Path())), expected);
    EXPECT_EQ(ListedSorted(CorePath(folder.Path()) + "/"), expected);
    EXPECT_EQ(ListedSorted(folder.File("missing")), std::vector<Listed>{});
}

TEST(PlatformExecutableFolder, HoldsThisTestProgram) {
    const std::string folder = ExecutableFolder();
    EXPECT_EQ(KindOf(folder), FileKind::Folder);
    EXPECT_NE(folder.back(), '/');
    EXPECT_NE(folder.back(), '\\');
}

TEST(PlatformFiles, AFileWithACyrillicNameIsWrittenReadAndReplaced) {
    const TempFolder folder;
    const std::string target = folder.Write(kCyrillicName, "old");
    const std::string source = folder.File(kCyrillicName + ".tmp1");
    {
        LineWriter writer(source);
        writer.WriteLine("new");
        writer.Sync();
        writer.Close();
    }
    ReplaceKeepingPermissions(source, target);
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_EQ(KindOf(source), FileKind::Missing);
}

#ifdef _WIN32
struct SystemError {
    int error;
    std::string shown;
};

void PrintTo(const SystemError& row, std::ostream* out) {
    *out << row.error;
}

class WindowsErrors : public testing::TestWithParam<SystemError> {};

TEST_P(WindowsErrors, MapToTheMessagesOfTheirKind) {
    const EInOutError failure = EInOutError::FromErrno(GetParam().error);
    EXPECT_EQ(std::to_string(failure.Code()) + " " + failure.what(), GetParam().shown);
}

// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME, ERROR_TOO_MANY_OPEN_FILES,
// ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, then
// codes without a kind of their own (ERROR_INVALID_HANDLE, ERROR_FILE_EXISTS).
INSTANTIATE_TEST_SUITE_P(
    Codes, WindowsErrors,
    testing::Values(SystemError{2, "2 File not found"}, SystemError{3, "2 File not found"},
                    SystemError{123, "3 Invalid filename"}, SystemError{4, "4 Too many open files"},
                    SystemError{5, "5 File access denied"}, SystemError{32, "5 File access denied"},
                    SystemError{112, "101 Disk full"}, SystemError{39, "101 Disk full"},
                    SystemError{6, "6 I/O error 6"}, SystemError{80, "80 I/O error 80"}));

TEST(WindowsFiles, FailuresOfRealOperationsCarryTheirMessages) {
    const TempFolder folder;
    EXPECT_EQ(Failure([&] { LineReader reader(folder.File("gone.sav")); }), "2 File not found");
    EXPECT_EQ(Failure([&] { LineWriter writer(folder.File("none/a.tmp")); }), "2 File not found");
    EXPECT_EQ(Failure([&] { LineReader reader(CorePath(folder.Path())); }), "5 File access denied");
    EXPECT_EQ(Failure([&] { LineReader reader(folder.File("bad\"name")); }), "3 Invalid filename");
    EXPECT_EQ(Failure([&] { LineReader reader(CorePath(folder.Path()) + "/\xff.sav"); }),
              "3 Invalid filename");
}
#endif

}  // namespace
}  // namespace scenario::platform
