// The file services on Windows: paths are UTF-8 and go to the wide-character functions,
// failures are system error codes.

// windows.h comes first: the other system headers build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "scenario/platform.hpp"
#include "scenario/platform_fault_seam.hpp"
#include "scenario/text_file.hpp"

namespace scenario {

namespace platform {

namespace {

using fault_seam::Operation;

// Whether the test seam fails this call of operation, the last error then holding its code.
// Always false outside the tests' build.
bool Injected([[maybe_unused]] Operation operation) {
#ifdef CROPPER_FAULT_SEAM
    // Zero means no fault is planned. Otherwise the code becomes the last error, so callers handle
    // an injected failure through the same ThrowLastError path as a real one.
    if (const int error = fault_seam::InjectedError(operation)) {
        ::SetLastError(static_cast<DWORD>(error));
        return true;
    }
#endif
    return false;
}

[[noreturn]] void ThrowError(DWORD error) {
    throw EInOutError::FromWindowsError(error);
}

// Call this straight after the failed system call: any other call in between may overwrite the
// thread's last error.
[[noreturn]] void ThrowLastError() {
    ThrowError(::GetLastError());
}

// Text that is no UTF-8 names no file; nor does text holding a NUL byte, which would name the
// file of the part before it.
std::wstring Wide(std::string_view text) {
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered before it
    // is asked.
    if (text.empty()) {
        return std::wstring();
    }
    if (text.find('\0') != std::string_view::npos) {
        ThrowError(ERROR_INVALID_NAME);
    }
    const int size = static_cast<int>(text.size());
    // The first call only measures, the second fills. As the size is passed explicitly, no
    // terminating NUL is counted: the two bytes of "é" give a length of 1. MB_ERR_INVALID_CHARS
    // makes malformed UTF-8 fail here instead of turning into replacement characters that would
    // name another file.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) {
        ThrowError(ERROR_NO_UNICODE_TRANSLATION);
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

// The way back from Wide, measured and then filled in the same manner. With no flags set, an
// unpaired surrogate, which a Windows file name may hold, becomes U+FFFD rather than an error, so
// such a name does not convert back to itself.
std::string Utf8(std::wstring_view text) {
    if (text.empty()) {
        return std::string();
    }
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// Handle and Id only reinterpret the value; neither duplicates the handle nor passes on ownership.
HANDLE Handle(FileId file) {
    return reinterpret_cast<HANDLE>(file);
}

FileId Id(HANDLE handle) {
    return reinterpret_cast<FileId>(handle);
}

// What separates the folders of a path from its file name.
constexpr const char* kSeparators = "/\\:";

// Lets others read, write, rename or delete the file while this handle is open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The caller owns the returned id and must end it with Close or CloseIgnoringFailure.
FileId OpenOrThrow(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                   DWORD flags) {
    const HANDLE handle =
        ::CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        ThrowLastError();
    }
    return Id(handle);
}

// Writes all of bytes to an open handle.
void WriteAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD count = 0;
        // WriteFile counts in a DWORD, so a larger size has to be split: 2.5 GiB goes out as 1
        // GiB, 1 GiB and 0.5 GiB. The cap also keeps the cast from truncating.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(handle, bytes.data(), wanted, &count, nullptr)) {
            ThrowLastError();
        }
        // Advances by what was really written, which may be less than was wanted; the loop then
        // goes on with the rest.
        bytes.remove_prefix(count);
    }
}

// What a handle opened on something stands for; a link counts as what it points to.
FileKind KindOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) {
        ThrowLastError();
    }
    // This test comes before the file type, because a folder's handle reports FILE_TYPE_DISK as
    // well.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileKind::Folder;
    }
    return ::GetFileType(handle) == FILE_TYPE_DISK ? FileKind::Regular : FileKind::Other;
}

// Opens whatever path names, a folder too, through links, for asking about it only.
HANDLE OpenToInspect(const std::wstring& path) {
    // Access 0 asks for no reading or writing, which is enough to query attributes and identity.
    // FILE_FLAG_BACKUP_SEMANTICS is required for CreateFileW to open a folder. A failure comes
    // back as INVALID_HANDLE_VALUE with the last error set, and each caller decides what that
    // means.
    return ::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// The attributes that a file may be given; the others the system sets itself.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A target that does not exist yet has no attributes to keep.
void CopyAttributes(const std::wstring& source, const std::wstring& target) {
    // The direction is easy to misread: attributes are read from target and set on source, the
    // file about to take a name over.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES && ::GetLastError() == ERROR_FILE_NOT_FOUND) {
        return;
    }
    if (attributes == INVALID_FILE_ATTRIBUTES || Injected(Operation::CopyPermissions)) {
        ThrowLastError();
    }
    // An archived and compressed file has 0x820; the mask leaves 0x20, the archive bit, since
    // compression cannot be set this way. If nothing remains, FILE_ATTRIBUTE_NORMAL stands for "no
    // attributes"; it is valid only on its own.
    const DWORD kept = attributes & kSettableAttributes;
    if (!::SetFileAttributesW(source.c_str(), kept == 0 ? FILE_ATTRIBUTE_NORMAL : kept)) {
        ThrowLastError();
    }
}

// The folder must already end with a separator, as the entry's name is appended directly. An
// ordinary entry is answered from the listing's own data; only a reparse point costs an opening,
// which follows it to its target. A link whose target cannot be opened counts as no folder.
bool IsFolderEntry(const std::wstring& folder, const WIN32_FIND_DATAW& entry) {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    const OwnedHandle target(OpenToInspect(folder + entry.cFileName));
    if (target.get() == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(target.get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Every folder but a root lists itself and its parent under these names.
bool IsDotEntry(std::wstring_view name) {
    return name == L"." || name == L"..";
}

bool EndsWithSeparator(std::wstring_view path) {
    return !path.empty() && (path.back() == L'/' || path.back() == L'\\');
}

// A search handle must be closed with FindClose, not CloseHandle, hence a deleter apart from
// HandleCloser.
struct FindCloser {
    void operator()(HANDLE handle) const { ::FindClose(handle); }
};

// "\\?\C:\..." and "\\?\UNC\server\..." as the plain paths that they stand for.
std::wstring WithoutLongPathPrefix(std::wstring path) {
    constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\";
    constexpr std::wstring_view kLong = L"\\\\?\\";
    // The UNC form is tested first because it also begins with the shorter prefix.
    // "\\?\UNC\server\maps" becomes "\\server\maps"; the shorter test would leave
    // "UNC\server\maps", a relative path.
    if (path.rfind(kUnc, 0) == 0) {
        return L"\\\\" + path.substr(kUnc.size());
    }
    if (path.rfind(kLong, 0) == 0) {
        return path.substr(kLong.size());
    }
    return path;
}

}  // namespace

FileId OpenForReading(const std::string& path) {
    return OpenOrThrow(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

// CREATE_NEW fails on any name that is taken; a reparse point of that name is not followed.
std::optional<FileId> CreateNewFile(const std::string& path) {
    if (Injected(Operation::Create)) {
        ThrowLastError();
    }
    // FILE_SHARE_READ alone lets others read the new file but not write, rename or delete it until
    // it is closed.
    const HANDLE handle =
        ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        return Id(handle);
    }
    const DWORD error = ::GetLastError();
    // A taken name is an ordinary answer, returned as an empty optional; every other failure
    // throws.
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        return std::nullopt;
    }
    ThrowError(error);
}

void RemoveFileIgnoringFailure(const std::string& path) noexcept {
    if (Injected(Operation::Remove)) {
        return;
    }
    // Wide throws on a name that is not valid; that must not leave a noexcept function, which
    // would end the program.
    try {
        ::DeleteFileW(Wide(path).c_str());
    } catch (const EInOutError&) {
    }
}

// The separator stays with the folder: for "C:\maps\a.txt" and "b.tmp" the result is
// "C:\maps\b.tmp", and for "C:a.txt" it is "C:b.tmp". A path without a separator gives the bare
// name. Searching bytes is sound because no part of a multi-byte UTF-8 character equals an ASCII
// separator.
std::string BesideFile(const std::string& path, std::string_view name) {
    const std::size_t separator = path.find_last_of(kSeparators);
    const std::string folder = separator == std::string::npos ? "" : path.substr(0, separator + 1);
    return folder + std::string(name);
}

// A path that ends with a separator gives an empty name.
std::string FileNameOf(const std::string& path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// May return fewer bytes than asked for, at most 1 GiB a call, so a caller wanting all of them has
// to repeat with a larger offset. Zero for a nonzero size means the end of the file.
std::size_t ReadAt(FileId file, char* buffer, std::size_t size, std::int64_t offset) {
    OVERLAPPED at{};
    // The 64-bit offset travels in two halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xffffffffu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD count = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(Handle(file), buffer, wanted, &count, &at)) {
        const DWORD error = ::GetLastError();
        // With an explicit offset, reading at or past the end fails with this code instead of
        // succeeding with a count of zero.
        if (error == ERROR_HANDLE_EOF) {
            return 0;
        }
        ThrowError(error);
    }
    return count;
}

void Write(FileId file, std::string_view bytes) {
    // Writing nothing makes no system call, so no fault is injected for it either.
    if (!bytes.empty() && Injected(Operation::Write)) {
        ThrowLastError();
    }
    WriteAll(Handle(file), bytes);
}

void Sync(FileId file) {
    if (Injected(Operation::Sync) || !::FlushFileBuffers(Handle(file))) {
        ThrowLastError();
    }
}

void Close(FileId file) {
    if (Injected(Operation::Close)) {
        // The handle is really closed even when a failure is injected, so nothing leaks. The code
        // is fetched first because CloseHandle may change the last error.
        const DWORD error = ::GetLastError();
        ::CloseHandle(Handle(file));
        ThrowError(error);
    }
    if (!::CloseHandle(Handle(file))) {
        ThrowLastError();
    }
}

void CloseIgnoringFailure(FileId file) noexcept {
    ::CloseHandle(Handle(file));
}

// The target is its own model, so a target that does not exist yet leaves the source's attributes
// as they are.
void ReplaceKeepingPermissions(const std::string& source, const std::string& target) {
    ReplaceWithPermissionsOf(source, target, target);
}

void ReplaceWithPermissionsOf(const std::string& source, const std::string& target,
                              const std::string& model) {
    // All names are converted before the disk is touched, so an invalid one throws with both files
    // unchanged.
    const std::wstring wideSource = Wide(source);
    const std::wstring wideTarget = Wide(target);
    // Attributes are set before the move, which carries them along; the file thus never stands
    // under the target name without them. If the move fails, the source keeps its new attributes.
    CopyAttributes(wideSource, Wide(model));
    if (Injected(Operation::Rename) ||
        !::MoveFileExW(wideSource.c_str(), wideTarget.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowLastError();
    }
}

bool AddHardLink(const std::string& path, const std::string& link) {
    if (Injected(Operation::Link) ||
        !::CreateHardLinkW(Wide(link).c_str(), Wide(path).c_str(), nullptr)) {
        // False is kept for a file system that has no hard links, so the caller can tell that from
        // a real failure. A link name that is already taken throws.
        const DWORD error = ::GetLastError();
        if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED) {
            return false;
        }
        ThrowError(error);
    }
    return true;
}

// Without a manifest that declares long paths, the system takes no path of MAX_PATH units or
// more, the terminating NUL included.
bool NameFitsBeside(const std::string& path, std::string_view name) {
    constexpr std::size_t kLongestName = 255;
    const std::wstring wideName = Wide(name);
    const std::wstring newPath = Wide(BesideFile(path, name));
    // Given no buffer, GetFullPathNameW returns the size needed with the terminating NUL. A full
    // path of 259 units gives 260 and still fits; one of 260 gives 261 and does not.
    const DWORD fullLength = ::GetFullPathNameW(newPath.c_str(), 0, nullptr, nullptr);
    return wideName.size() <= kLongestName && fullLength != 0 && fullLength <= MAX_PATH;
}

FileKind KindOf(const std::string& path) {
    const OwnedHandle handle(OpenToInspect(Wide(path)));
    if (handle.get() != INVALID_HANDLE_VALUE) {
        return KindOfHandle(handle.get());
    }
    const DWORD error = ::GetLastError();
    // Only these two codes mean that nothing is there; a denied access, for one, throws rather
    // than passing for a missing file.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return FileKind::Missing;
    }
    ThrowError(error);
}

FileKind KindOf(FileId file) {
    return KindOfHandle(Handle(file));
}

// Looks at the read-only attribute alone, without opening the file, so opening it for writing can
// still be refused. A missing file gives false.
bool MayWrite(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

// GetFileAttributesW describes the link and not its target, so a dangling link is recognised too.
// Every reparse point counts, junctions included.
bool IsSymbolicLink(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Compares identity instead of spelling, so two hard links, or a link and its target, are the same
// file. Both handles stay open throughout the comparison, as a file index is only dependable while
// its file is open. If either path cannot be opened, the answer is false.
bool SameFile(const std::string& a, const std::string& b) {
    const OwnedHandle first(OpenToInspect(Wide(a)));
    const OwnedHandle second(OpenToInspect(Wide(b)));
    BY_HANDLE_FILE_INFORMATION firstInfo{};
    BY_HANDLE_FILE_INFORMATION secondInfo{};
    return first.get() != INVALID_HANDLE_VALUE && second.get() != INVALID_HANDLE_VALUE &&
           ::GetFileInformationByHandle(first.get(), &firstInfo) &&
           ::GetFileInformationByHandle(second.get(), &secondInfo) &&
           firstInfo.dwVolumeSerialNumber == secondInfo.dwVolumeSerialNumber &&
           firstInfo.nFileIndexHigh == secondInfo.nFileIndexHigh &&
           firstInfo.nFileIndexLow == secondInfo.nFileIndexLow;
}

std::string FinalPath(const std::string& path) {
    const OwnedHandle handle(OpenToInspect(Wide(path)));
    if (handle.get() == INVALID_HANDLE_VALUE) {
        ThrowLastError();
    }
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handle.get(), final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            ThrowLastError();
        }
        // On success the length excludes the NUL and is below the buffer's size. Otherwise it is
        // the size needed, NUL included, so the buffer grows to exactly that and the call is
        // repeated. The loop also covers a path that grows between two calls.
        if (length < final.size()) {
            final.resize(length);
            return Utf8(WithoutLongPathPrefix(final));
        }
        final.resize(length);
    }
}

void ThrowAccessDenied() {
    ThrowError(ERROR_ACCESS_DENIED);
}

// A folder that cannot be named or opened lists as empty, without an error. Entries come in the
// file system's order, unsorted. Whatever onEntry throws reaches the caller, and the search handle
// is still closed.
void ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& onEntry) {
    std::wstring wideFolder;
    try {
        wideFolder = Wide(folder);
    } catch (const EInOutError&) {
        return;
    }
    if (!EndsWithSeparator(wideFolder)) {
        wideFolder += L'\\';
    }
    WIN32_FIND_DATAW entry{};
    // FindExInfoBasic leaves out the short 8.3 names, which are not used here.
    const HANDLE first = ::FindFirstFileExW((wideFolder + L"*").c_str(), FindExInfoBasic, &entry,
                                            FindExSearchNameMatch, nullptr, 0);
    if (first == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::unique_ptr<void, FindCloser> find(first);
    // FindNextFileW fails both at the end and on a failure; either ends the listing.
    do {
        if (!IsDotEntry(entry.cFileName)) {
            onEntry(FolderEntry{Utf8(entry.cFileName), IsFolderEntry(wideFolder, entry)});
        }
    } while (::FindNextFileW(find.get(), &entry));
}

std::string ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return ".";
        }
        // A path that does not fit is cut off and the returned length equals the buffer's size,
        // without telling the size needed. The buffer therefore doubles, from 260 to 520 to 1040,
        // until the length is smaller.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? "." : Utf8(path.substr(0, separator));
}

// The parameters are ignored because the narrow arguments arrive in the system's code page, which
// cannot hold every name. The wide command line is split afresh and converted to UTF-8.
std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    // CommandLineToArgvW returns one block for the array and its strings, which a single LocalFree
    // releases.
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> wide(
        ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
    std::vector<std::string> args;
    // Starts at 1 to skip the program's name. If the splitting failed, wide is null and the list
    // stays empty.
    for (int i = 1; wide && i < count; ++i) {
        args.push_back(Utf8(wide.get()[i]));
    }
    return args;
}

// In text mode the C runtime would turn each "\n" into "\r\n", so a "\r\n" already in the text
// would come out as "\r\r\n".
void PrepareStandardStreams() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

// Writes straight to the handle, past stdout's buffer; text still waiting in that buffer would
// appear after these bytes unless it is flushed first.
void WriteStandardOutput(std::string_view bytes) {
    WriteAll(::GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

}  // namespace platform
}  // namespace scenario
