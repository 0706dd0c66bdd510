#pragma once
// The file services of the operating system, the one place of the core that knows which system
// it runs on. Paths are the program's own text: bytes as the file system stores them on POSIX
// systems, UTF-8 on Windows. Every failure is an EInOutError with the code and message of its
// kind ("File not found", "File access denied", ...), or "I/O error N" with the system's number.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario::platform {

// An open file: a descriptor on POSIX systems, a handle on Windows.
using FileId = std::intptr_t;
inline constexpr FileId kNoFile = -1;

// Opens an existing file for reading; opening a FIFO does not wait for a writer.
// Throws EInOutError.
FileId OpenForReading(const std::string& path);
// Creates path as a new regular file for writing, exclusively and never through a link; nothing
// when the name is taken, by a file, a folder or a link of any kind. Throws EInOutError.
std::optional<FileId> CreateNewFile(const std::string& path);
// Removes the file at path; a failure is ignored. For files that the program created itself.
void RemoveFileIgnoringFailure(const std::string& path) noexcept;
// The path of the entry called name in the folder that holds path.
std::string BesideFile(const std::string& path, std::string_view name);
// The name of the entry that path names, without its folder.
std::string FileNameOf(const std::string& path);

// Reads up to size bytes from offset on into buffer; returns 0 at the end of the file.
// Throws EInOutError.
std::size_t ReadAt(FileId file, char* buffer, std::size_t size, std::int64_t offset);
// Writes all of bytes. Throws EInOutError.
void Write(FileId file, std::string_view bytes);
// Waits until everything written to file is on the disk. Throws EInOutError.
void Sync(FileId file);
// Closes file. Throws EInOutError.
void Close(FileId file);
void CloseIgnoringFailure(FileId file) noexcept;

// Puts the complete file source in the place of target in one step; where target exists, the new
// one keeps its permissions (attributes), and its owner and group where the system lets the user
// keep them. The new target is on the disk when this returns. Throws EInOutError.
void ReplaceKeepingPermissions(const std::string& source, const std::string& target);
// The same, the new target taking the permissions (attributes), owner and group of the existing
// file model instead of target's: a copy that is to look like model.
void ReplaceWithPermissionsOf(const std::string& source, const std::string& target,
                              const std::string& model);
// Gives the existing file at path a second name, link, a free name in the same folder (a hard
// link). Returns false, having changed nothing, where the file system cannot keep a file under
// two names (FAT, exFAT). Throws EInOutError.
bool AddHardLink(const std::string& path, const std::string& link);
// Whether an entry called name may be made in the folder that holds path as far as lengths go:
// the name no longer than the folder's file system takes (NAME_MAX bytes, or the folder's own
// limit, on POSIX systems; 255 UTF-16 units on Windows), and the new path no longer than the
// system takes (PATH_MAX; MAX_PATH on Windows, the path made full).
bool NameFitsBeside(const std::string& path, std::string_view name);

enum class FileKind { Missing, Regular, Folder, Other };

// What path names, through links. Throws EInOutError for any failure but a missing file.
FileKind KindOf(const std::string& path);
// What an open file is. Throws EInOutError.
FileKind KindOf(FileId file);
// Whether this user may write the existing file at path; a file marked read-only is never
// writable, whoever the user.
bool MayWrite(const std::string& path);
// Whether path itself is a symbolic link (or another kind of link the system follows).
bool IsSymbolicLink(const std::string& path);
// Whether both paths name one and the same existing file.
bool SameFile(const std::string& a, const std::string& b);
// The absolute path of the file that path names, through every link. Throws EInOutError.
std::string FinalPath(const std::string& path);

[[noreturn]] void ThrowAccessDenied();

struct FolderEntry {
    std::string name;
    // A link counts as what it points to.
    bool isFolder = false;
};

// Hands every entry of folder but "." and ".." to onEntry, in the order the system enumerates
// them. A folder that cannot be opened lists nothing; a failing enumeration ends the listing.
void ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& onEntry);

// The folder of the running executable, without a trailing separator; "." when unknown.
std::string ExecutableFolder();

// The program's arguments after its name, as the program's own text.
std::vector<std::string> ProgramArguments(int argc, char** argv);
// Makes the standard output and error pass bytes unchanged (no line-end translation), and a
// standard output that nobody reads any more a failure to write rather than the end of the
// program.
void PrepareStandardStreams();
// Writes all of bytes to the standard output. Throws EInOutError.
void WriteStandardOutput(std::string_view bytes);

}  // namespace scenario::platform
