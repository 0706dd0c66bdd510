#include "scenario/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace scenario {

namespace {

constexpr std::size_t kCountingChunk = 64 * 1024;

struct KnownFailure {
    std::int32_t code;
    const char* message;
};

// The kinds of failure that keep a message of their own; every other failure is reported with
// the platform's own error number.
std::optional<KnownFailure> KnownKind(int errnum) {
    switch (errnum) {
        case ENOENT:
        case ENOTDIR:
            return KnownFailure{2, "File not found"};
        case ENAMETOOLONG:
        case EILSEQ:
            return KnownFailure{3, "Invalid filename"};
        case EMFILE:
        case ENFILE:
            return KnownFailure{4, "Too many open files"};
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return KnownFailure{5, "File access denied"};
        case ENOSPC:
        case EDQUOT:
            return KnownFailure{101, "Disk full"};
        default:
            return std::nullopt;
    }
}

[[noreturn]] void ThrowErrno() {
    throw EInOutError::FromErrno(errno);
}

int OpenOrThrow(const std::string& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        ThrowErrno();
    }
    return fd;
}

// Opening a FIFO for reading would wait for a writer, so the file is opened without waiting,
// and waiting is switched back on once it is known to be a regular file.
FileHandle OpenRegularFile(const std::string& path) {
    FileHandle file(OpenOrThrow(path, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        ThrowErrno();
    }
    if (!S_ISREG(info.st_mode)) {
        throw EInOutError::FromErrno(EACCES);
    }
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ThrowErrno();
    }
    return file;
}

// The number of LF bytes among the first length bytes of the file.
std::int64_t CountLineBreaks(int fd, std::int64_t length) {
    std::vector<char> chunk(kCountingChunk);
    std::int64_t count = 0;
    std::int64_t offset = 0;
    while (offset < length) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size()), length - offset));
        const ssize_t got = ::pread(fd, chunk.data(), wanted, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ThrowErrno();
        }
        if (got == 0) {
            break;
        }
        count += std::count(chunk.data(), chunk.data() + got, '\n');
        offset += got;
    }
    return count;
}

// Drops every CR of the line where it stands and gives what is left.
std::string_view WithoutCrs(char* first, std::size_t length) {
    char* const last = first + length;
    auto* kept = static_cast<char*>(std::memchr(first, '\r', length));
    if (kept == nullptr) {
        return {first, length};
    }
    for (const char* byte = kept; byte != last; ++byte) {
        if (*byte != '\r') {
            *kept++ = *byte;
        }
    }
    return {first, static_cast<std::size_t>(kept - first)};
}

}  // namespace

LineTooLongError::LineTooLongError(std::int64_t lineNumber)
    : ScenarioFailure("Line " + std::to_string(lineNumber) + " is too long: more than " +
                      std::to_string(kMaxLineLength) + " bytes"),
      lineNumber_(lineNumber) {}

EInOutError::EInOutError(std::int32_t code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

EInOutError EInOutError::FromErrno(int errnum) {
    if (const auto known = KnownKind(errnum)) {
        return EInOutError(known->code, known->message);
    }
    return EInOutError(errnum, "I/O error " + std::to_string(errnum));
}

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void FileHandle::Close() {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        ThrowErrno();
    }
}

LineReader::LineReader(const std::string& path)
    : file_(OpenRegularFile(path)),
      buffer_(std::make_unique_for_overwrite<char[]>(kFileBlockSize)),
      capacity_(kFileBlockSize) {}

// Moves the unread bytes to the front of the buffer, and grows it when they fill it, up to one
// byte more than the longest line: a buffer of that size full of one line holds no LF.
void LineReader::MakeRoom() {
    if (start_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
        bufferOffset_ += static_cast<std::int64_t>(start_);
        end_ -= start_;
        start_ = 0;
    }
    if (end_ < capacity_) {
        return;
    }
    if (capacity_ > kMaxLineLength) {
        ThrowLineTooLong();
    }
    const std::size_t grown = std::min(capacity_ * 2, kMaxLineLength + 1);
    auto larger = std::make_unique_for_overwrite<char[]>(grown);
    std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
    capacity_ = grown;
}

void LineReader::ThrowLineTooLong() {
    const std::int64_t lineStart = bufferOffset_ + static_cast<std::int64_t>(start_);
    throw LineTooLongError(CountLineBreaks(file_.Get(), lineStart) + 1);
}

bool LineReader::Refill() {
    MakeRoom();
    ssize_t count = 0;
    do {
        count = ::read(file_.Get(), buffer_.get() + end_, capacity_ - end_);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        ThrowErrno();
    }
    end_ += static_cast<std::size_t>(count);
    return count > 0;
}

bool LineReader::AtEnd() {
    return start_ == end_ && !Refill();
}

std::size_t LineReader::LineEnd() {
    for (;;) {
        const char* from = buffer_.get() + start_ + searched_;
        const auto* lf =
            static_cast<const char*>(std::memchr(from, '\n', end_ - start_ - searched_));
        if (lf != nullptr) {
            searched_ = 0;
            return static_cast<std::size_t>(lf - buffer_.get());
        }
        searched_ = end_ - start_;
        if (!Refill()) {
            searched_ = 0;
            return end_;
        }
    }
}

std::string_view LineReader::ReadLine() {
    const std::size_t lineEnd = LineEnd();
    char* const first = buffer_.get() + start_;
    const std::size_t length = lineEnd - start_;
    start_ = std::min(lineEnd + 1, end_);
    return WithoutCrs(first, length);
}

void LineReader::ReadLine(std::string& line) {
    line.assign(ReadLine());
}

std::string_view LineReader::ReadStoredLines() {
    const std::size_t firstEnd = LineEnd();
    const std::string_view held(buffer_.get() + start_, end_ - start_);
    const std::size_t taken = firstEnd == end_ ? held.size() : held.rfind('\n') + 1;
    start_ += taken;
    return held.substr(0, taken);
}

void LineReader::Close() {
    file_.Close();
}

LineWriter::LineWriter(const std::string& path)
    : LineWriter(FileHandle(OpenOrThrow(path, O_WRONLY | O_CREAT | O_TRUNC))) {}

LineWriter::LineWriter(FileHandle file) : file_(std::move(file)) {
    buffer_.reserve(kFileBlockSize);
}

LineWriter LineWriter::CreateNew(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        ThrowErrno();
    }
    return LineWriter(FileHandle(OpenOrThrow(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW)));
}

void LineWriter::WriteLine(std::string_view text) {
    Append(text);
    Append("\r\n");
}

void LineWriter::Append(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > kFileBlockSize) {
        Flush();
    }
    if (bytes.size() > kFileBlockSize) {
        WriteAll(bytes);
    } else {
        buffer_.append(bytes);
    }
}

void LineWriter::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(file_.Get(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ThrowErrno();
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void LineWriter::Flush() {
    WriteAll(buffer_);
    buffer_.clear();
}

void LineWriter::Sync() {
    Flush();
    if (::fsync(file_.Get()) != 0) {
        ThrowErrno();
    }
}

void LineWriter::Close() {
    Flush();
    file_.Close();
}

}  // namespace scenario
