// The file services on POSIX systems: paths are bytes, failures are errno numbers.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "scenario/platform.hpp"
#include "scenario/platform_fault_seam.hpp"
#include "scenario/text_file.hpp"

namespace scenario {

namespace platform {

namespace {

using fault_seam::Operation;

// Whether the test seam fails this call of operation, errno then holding its number. Always
// false outside the tests' build.
bool Injected([[maybe_unused]] Operation operation) {
#ifdef CROPPER_FAULT_SEAM
    if (const int error = fault_seam::InjectedError(operation)) {
        errno = error;
        return true;
    }
#endif
    return false;
}

[[noreturn]] void ThrowErrno() {
    throw EInOutError::FromErrno(errno);
}

// The path as the system takes it. A path holding a NUL byte would name another file, the part
// before the NUL: it names none.
const char* NativePath(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        throw EInOutError::Of(EInOutError::Kind::InvalidFilename);
    }
    return path.c_str();
}

int Descriptor(FileId file) {
    return static_cast<int>(file);
}

// The descriptor, or -1 with errno holding the failure.
int OpenRetrying(const std::string& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(NativePath(path), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

FileId OpenOrThrow(const std::string& path, int flags) {
    const int fd = OpenRetrying(path, flags);
    if (fd < 0) {
        ThrowErrno();
    }
    return fd;
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ThrowErrno();
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    return S_ISDIR(mode) ? FileKind::Folder : FileKind::Other;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

// Only entries that the platform reports as folders are folders; a link counts as what it
// points to.
bool IsFolder(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_DIR) {
        return true;
    }
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) {
        return false;
    }
    struct stat info {};
    return ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dir = ::open(NativePath(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Owner and group are kept where the platform lets the user keep them.
void KeepOwner(const std::string& path, const struct stat& info) {
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
        [[maybe_unused]] const int ignored = ::chown(NativePath(path), info.st_uid, info.st_gid);
    }
}

// The failures of link() that say that the file cannot have a second name here: a file system
// without hard links (FAT, exFAT), another device, a file with as many links as it may have, or
// links to it refused to this user.
bool LinksImpossible(int error) {
    constexpr std::array<int, 6> kImpossible = {EPERM, EXDEV, EMLINK, ENOTSUP, EOPNOTSUPP, ENOSYS};
    return std::find(kImpossible.begin(), kImpossible.end(), error) != kImpossible.end();
}

}  // namespace

// Opening a FIFO for reading would wait for a writer, so the file is opened without waiting, and
// waiting is switched back on for what is read from it.
FileId OpenForReading(const std::string& path) {
    FileId file = OpenOrThrow(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    const int flags = ::fcntl(Descriptor(file), F_GETFL);
    if (flags < 0 || ::fcntl(Descriptor(file), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(Descriptor(file));
        throw EInOutError::FromErrno(error);
    }
    return file;
}

// O_EXCL fails on any name that is taken, a link included, whether or not it leads anywhere.
std::optional<FileId> CreateNewFile(const std::string& path) {
    if (Injected(Operation::Create)) {
        ThrowErrno();
    }
    const int fd = OpenRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0 && errno == EEXIST) {
        return std::nullopt;
    }
    if (fd < 0) {
        ThrowErrno();
    }
    return fd;
}

void RemoveFileIgnoringFailure(const std::string& path) noexcept {
    if (!Injected(Operation::Remove)) {
        ::unlink(path.c_str());
    }
}

std::string BesideFile(const std::string& path, std::string_view name) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    return folder + std::string(name);
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::size_t ReadAt(FileId file, char* buffer, std::size_t size, std::int64_t offset) {
    ssize_t count = 0;
    do {
        count = ::pread(Descriptor(file), buffer, size, static_cast<off_t>(offset));
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        ThrowErrno();
    }
    return static_cast<std::size_t>(count);
}

void Write(FileId file, std::string_view bytes) {
    if (!bytes.empty() && Injected(Operation::Write)) {
        ThrowErrno();
    }
    WriteAll(Descriptor(file), bytes);
}

void Sync(FileId file) {
    if (Injected(Operation::Sync) || ::fsync(Descriptor(file)) != 0) {
        ThrowErrno();
    }
}

void Close(FileId file) {
    if (Injected(Operation::Close)) {
        ::close(Descriptor(file));
        ThrowErrno();
    }
    if (::close(Descriptor(file)) != 0 && errno != EINTR) {
        ThrowErrno();
    }
}

void CloseIgnoringFailure(FileId file) noexcept {
    ::close(Descriptor(file));
}

void ReplaceKeepingPermissions(const std::string& source, const std::string& target) {
    ReplaceWithPermissionsOf(source, target, target);
}

void ReplaceWithPermissionsOf(const std::string& source, const std::string& target,
                              const std::string& model) {
    struct stat info {};
    if (::stat(NativePath(model), &info) == 0) {
        KeepOwner(source, info);
        if (Injected(Operation::CopyPermissions) ||
            ::chmod(NativePath(source), info.st_mode & 07777) != 0) {
            ThrowErrno();
        }
    } else if (errno != ENOENT) {
        ThrowErrno();
    }
    if (Injected(Operation::Rename) || ::rename(NativePath(source), NativePath(target)) != 0) {
        ThrowErrno();
    }
    SyncFolderOf(target);
}

bool AddHardLink(const std::string& path, const std::string& link) {
    if (Injected(Operation::Link) || ::link(NativePath(path), NativePath(link)) != 0) {
        if (LinksImpossible(errno)) {
            return false;
        }
        ThrowErrno();
    }
    return true;
}

// A limit that pathconf does not tell is the system's own.
bool NameFitsBeside(const std::string& path, std::string_view name) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    errno = 0;
    const long longest = ::pathconf(NativePath(folder), _PC_NAME_MAX);
    const bool unlimited = longest < 0 && errno == 0;
    const std::size_t nameMax = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
    return (unlimited || name.size() <= nameMax) && BesideFile(path, name).size() < PATH_MAX;
}

FileKind KindOf(const std::string& path) {
    struct stat info {};
    if (::stat(NativePath(path), &info) == 0) {
        return KindOfMode(info.st_mode);
    }
    if (errno == ENOENT || errno == ENOTDIR) {
        return FileKind::Missing;
    }
    ThrowErrno();
}

FileKind KindOf(FileId file) {
    struct stat info {};
    if (::fstat(Descriptor(file), &info) != 0) {
        ThrowErrno();
    }
    return KindOfMode(info.st_mode);
}

bool MayWrite(const std::string& path) {
    struct stat info {};
    return ::stat(NativePath(path), &info) == 0 && (info.st_mode & 0222) != 0 &&
           ::access(NativePath(path), W_OK) == 0;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat info {};
    return ::lstat(NativePath(path), &info) == 0 && S_ISLNK(info.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(NativePath(a), &first) == 0 && ::stat(NativePath(b), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string FinalPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(NativePath(path), nullptr), &std::free);
    if (!resolved) {
        ThrowErrno();
    }
    return resolved.get();
}

void ThrowAccessDenied() {
    throw EInOutError::FromErrno(EACCES);
}

void ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& onEntry) {
    const DirHandle dir(::opendir(NativePath(folder)));
    if (!dir) {
        return;
    }
    // readdir returns null both at the end and on a failure; either ends the listing.
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsDotEntry(entry->d_name)) {
            onEntry(FolderEntry{entry->d_name, IsFolder(dir.get(), *entry)});
        }
    }
}

std::string ExecutableFolder() {
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0) {
        return ".";
    }
    const std::string path(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void PrepareStandardStreams() {
    ::signal(SIGPIPE, SIG_IGN);
}

void WriteStandardOutput(std::string_view bytes) {
    WriteAll(STDOUT_FILENO, bytes);
}

}  // namespace platform
}  // namespace scenario
