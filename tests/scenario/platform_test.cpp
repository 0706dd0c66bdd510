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

// Renders an EInOutError as its code and text, as in "5 File access denied". Any other exception
// passes through to GoogleTest, and a call that succeeds where it should fail shows as "no
// failure".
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
    // A missing parent folder gives the same answer as a missing file, not an exception.
    EXPECT_EQ(KindOf(folder.File("gone/a.sav")), FileKind::Missing);
    // KindOf also takes an open handle, and so can tell the kind of a file already opened without
    // going by its name again.
    const FileHandle open(OpenForReading(file));
    EXPECT_EQ(KindOf(open.Get()), FileKind::Regular);
}

TEST(PlatformMayWrite, IsFalseForAReadOnlyFile) {
    const TempFolder folder;
    const std::string file = folder.Write("a.sav", "x");
    EXPECT_TRUE(MayWrite(file));
    fs::permissions(FromCorePath(file), fs::perms::owner_read);
#ifndef _WIN32
    // Root may write whatever the permission bits say, so MayWrite rightly stays true there and
    // the check below could not hold.
    if (MayWrite(file)) {
        GTEST_SKIP() << "permission bits do not keep root from writing";
    }
#endif
    EXPECT_FALSE(MayWrite(file));
    // A file that does not exist counts as not writable; no exception is thrown.
    EXPECT_FALSE(MayWrite(folder.File("gone.sav")));
}

TEST(PlatformFinalPath, NamesTheSameFileWhateverWayLeadsThere) {
    const TempFolder folder;
    const std::string file = folder.Write(kCyrillicName, "x");
    // The folder must really exist, since POSIX systems walk through "sub" before they apply the
    // ".." behind it.
    fs::create_directory(folder.Path() / "sub");
    const std::string final = FinalPath(file);
    EXPECT_TRUE(fs::path(FromCorePath(final)).is_absolute()) << final;
    EXPECT_EQ(FromCorePath(final).filename(), FromCorePath(kCyrillicName));
    EXPECT_EQ(FinalPath(CorePath(folder.Path() / "sub" / ".." / FromCorePath(kCyrillicName))),
              final);
    // Only an existing file has a final path: a missing one throws instead of returning the path
    // as given.
    EXPECT_EQ(Failure([&] { FinalPath(folder.File("gone.sav")); }), "2 File not found");
}

TEST(PlatformCreateNewFile, MakesANewFileAndLeavesATakenNameAlone) {
    const TempFolder folder;
    const std::string path = folder.File("new.sav");
    // The result is empty when the name is taken, so value() would throw here and fail the test.
    // The FileHandle takes over the new file's handle.
    FileHandle file(CreateNewFile(path).value());
    Write(file.Get(), "new");
    file.Close();
    EXPECT_EQ(ReadBytes(path), "new");
    // A taken name is reported by an empty result, not by an exception. Reading the file
    // afterwards shows that the attempt did not truncate it.
    EXPECT_FALSE(CreateNewFile(path));
    EXPECT_EQ(ReadBytes(path), "new");
    fs::create_directory(folder.Path() / "sub");
    EXPECT_FALSE(CreateNewFile(folder.File("sub")));
    EXPECT_EQ(KindOf(folder.File("sub")), FileKind::Folder);
}

// What follows the last separator is replaced: "Maps/map.sav" gives "Maps/x", and "a/b/", with
// nothing behind its separator, gives "a/b/x". On Windows a backslash or the drive's colon also
// ends the folder part, so "C:map.sav" becomes "C:x" and stays relative to the current folder of
// that drive.
TEST(PlatformBesideFile, NamesAnEntryOfTheFolderThatHoldsAPath) {
    const struct {
        std::string path;
        std::string beside;
    } cases[] = {
        {"Maps/map.sav", "Maps/x"},
        {"/map.sav", "/x"},
        {"map.sav", "x"},
        {"a/b/", "a/b/x"},
#ifdef _WIN32
        {"C:\\Maps\\map.sav", "C:\\Maps\\x"},
        {"C:map.sav", "C:x"},
        {"Maps/sub\\map.sav", "Maps/sub\\x"},
#endif
    };
    for (const auto& [path, beside] : cases) {
        EXPECT_EQ(BesideFile(path, "x"), beside) << path;
    }
}

TEST(PlatformSameFile, IsTrueOnlyForTwoWaysToOneExistingFile) {
    const TempFolder folder;
    const std::string file = folder.Write("a.sav", "x");
    // Both files hold the same byte, so equal content cannot pass for being the same file.
    const std::string other = folder.Write("b.sav", "x");
    fs::create_directory(folder.Path() / "sub");
    EXPECT_TRUE(SameFile(file, CorePath(folder.Path() / "sub" / ".." / "a.sav")));
    EXPECT_FALSE(SameFile(file, other));
    EXPECT_FALSE(SameFile(file, folder.File("gone.sav")));
    // Even two identical paths are not the same file when nothing exists there.
    EXPECT_FALSE(SameFile(folder.File("gone.sav"), folder.File("gone.sav")));
}

#ifndef _WIN32
TEST(PlatformLinks, ALinkIsALinkAndLeadsToItsFile) {
    const TempFolder folder;
    const std::string file = folder.Write("a.sav", "x");
    const std::string link = folder.File("link.sav");
    fs::create_symlink(FromCorePath(file), FromCorePath(link));
    // IsSymbolicLink looks at the name itself, while SameFile follows it to the file behind.
    EXPECT_TRUE(IsSymbolicLink(link));
    EXPECT_FALSE(IsSymbolicLink(file));
    EXPECT_FALSE(IsSymbolicLink(folder.File("gone.sav")));
    EXPECT_TRUE(SameFile(link, file));
}

TEST(PlatformCreateNewFile, NeverWritesThroughALinkNorReplacesIt) {
    const TempFolder folder;
    const std::string other = folder.Write("other.txt", "keep");
    // One link leads to an existing file, which must keep its bytes, the other to a missing one,
    // which must not come into being through the link.
    for (const std::string& target : {other, folder.File("gone.txt")}) {
        const std::string path = folder.File("link.sav");
        fs::create_symlink(FromCorePath(target), FromCorePath(path));
        EXPECT_FALSE(CreateNewFile(path));
        EXPECT_TRUE(fs::is_symlink(FromCorePath(path)));
        EXPECT_FALSE(fs::exists(FromCorePath(folder.File("gone.txt"))));
        // Frees the link's name for the next round; create_symlink fails on a name that exists.
        fs::remove(FromCorePath(path));
    }
    EXPECT_EQ(ReadBytes(other), "keep");
}

TEST(PlatformKindOf, FollowsLinksAndTellsOtherKinds) {
    const TempFolder folder;
    fs::create_directory_symlink(folder.Path(), folder.Path() / "linked");
    EXPECT_EQ(KindOf(folder.File("linked")), FileKind::Folder);
    EXPECT_EQ(KindOf("/dev/null"), FileKind::Other);
    fs::create_symlink(folder.Path() / "gone", folder.Path() / "dangling");
    // Since links are followed, a dangling one counts as Missing although its name is taken.
    // Missing therefore does not mean that CreateNewFile will succeed.
    EXPECT_EQ(KindOf(folder.File("dangling")), FileKind::Missing);
}

TEST(PlatformFinalPath, ResolvesLinks) {
    const TempFolder folder;
    const std::string file = folder.Write("a.sav", "x");
    fs::create_symlink(FromCorePath(file), folder.Path() / "link.sav");
    // Both sides go through FinalPath because the temporary folder's own path may contain links,
    // which would make the plain path differ.
    EXPECT_EQ(FinalPath(folder.File("link.sav")), FinalPath(file));
}
#endif

struct Listed {
    std::string name;
    bool isFolder;
    bool operator==(const Listed&) const = default;
    // Ordering by name alone is enough, as no two entries of one folder share a name.
    bool operator<(const Listed& other) const { return name < other.name; }
};

void PrintTo(const Listed& entry, std::ostream* out) {
    *out << testing::PrintToString(entry.name) << (entry.isFolder ? " folder" : " file");
}

// The system lists a folder in no promised order, so the entries are sorted before they are
// compared.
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
    // The Cyrillic name comes last because std::string compares bytes as unsigned, and its first
    // byte, 0xD0, lies above every ASCII letter.
    const std::vector<Listed> expected{{"b.sav", false}, {"sub", true}, {kCyrillicName, false}};
    EXPECT_EQ(ListedSorted(CorePath(folder.Path())), expected);
    EXPECT_EQ(ListedSorted(CorePath(folder.Path()) + "/"), expected);
    // A missing folder lists as empty, without an exception.
    EXPECT_EQ(ListedSorted(folder.File("missing")), std::vector<Listed>{});
}

TEST(PlatformExecutableFolder, HoldsThisTestProgram) {
    const std::string folder = ExecutableFolder();
    EXPECT_EQ(KindOf(folder), FileKind::Folder);
    // The folder comes without a trailing separator, so a file name can be joined to it only with
    // one in between.
    EXPECT_NE(folder.back(), '/');
    EXPECT_NE(folder.back(), '\\');
}

TEST(PlatformFiles, AFileWithACyrillicNameIsWrittenReadAndReplaced) {
    const TempFolder folder;
    const std::string target = folder.Write(kCyrillicName, "old");
    const std::string source = folder.File(kCyrillicName + ".new");
    {
        LineWriter writer(FileHandle(CreateNewFile(source).value()));
        writer.WriteLine("new");
        // Sync needs the file still open and so comes before Close. Both come before the
        // replacement, so that finished content takes the target's place.
        writer.Sync();
        writer.Close();
    }
    ReplaceKeepingPermissions(source, target);
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    // The source is moved, not copied: its name is gone once the target holds the new line.
    EXPECT_EQ(KindOf(source), FileKind::Missing);
}

#ifdef _WIN32
TEST(WindowsFiles, FailuresOfRealOperationsCarryTheirMessages) {
    const TempFolder folder;
    EXPECT_EQ(Failure([&] { LineReader reader(folder.File("gone.sav")); }), "2 File not found");
    // A missing folder throws, unlike a taken name, for which CreateNewFile returns an empty
    // result.
    EXPECT_EQ(Failure([&] { CreateNewFile(folder.File("none/a.tmp")); }), "2 File not found");
    EXPECT_EQ(Failure([&] { LineReader reader(CorePath(folder.Path())); }), "5 File access denied");
    // Windows allows no double quote in a file name.
    EXPECT_EQ(Failure([&] { LineReader reader(folder.File("bad\"name")); }), "3 Invalid filename");
    // The byte 0xFF occurs nowhere in valid UTF-8, so this name has no proper UTF-16 form to hand
    // to Windows, and it fails with the same message as a forbidden character.
    EXPECT_EQ(Failure([&] { LineReader reader(CorePath(folder.Path()) + "/\xff.sav"); }),
              "3 Invalid filename");
}
#endif

}  // namespace
}  // namespace scenario::platform
