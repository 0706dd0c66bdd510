#include "scenario/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

namespace scenario {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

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

}  // namespace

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
    : file_(OpenOrThrow(path, O_RDONLY)), buffer_(kBufferSize) {
    struct stat info {};
    if (::fstat(file_.Get(), &info) != 0) {
        ThrowErrno();
    }
    if (S_ISDIR(info.st_mode)) {
        throw EInOutError::FromErrno(EISDIR);
    }
}

bool LineReader::Refill() {
    ssize_t count = 0;
    do {
        count = ::read(file_.Get(), buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        ThrowErrno();
    }
    start_ = 0;
    end_ = static_cast<std::size_t>(count);
    return end_ > 0;
}

bool LineReader::AtEnd() {
    return start_ == end_ && !Refill();
}

void LineReader::ReadLine(std::string& line) {
    line.clear();
    while (!AtEnd()) {
        const char* first = buffer_.data() + start_;
        const char* last = buffer_.data() + end_;
        const char* lf = std::find(first, last, '\n');
        // Every CR is either the first half of a CR LF line break or a lone CR, which is
        // dropped: no CR ever becomes part of a line.
        std::copy_if(first, lf, std::back_inserter(line), [](char c) { return c != '\r'; });
        if (lf != last) {
            start_ = static_cast<std::size_t>(lf - buffer_.data()) + 1;
            return;
        }
        start_ = end_;
    }
}

void LineReader::Close() {
    file_.Close();
}

LineWriter::LineWriter(const std::string& path)
    : LineWriter(FileHandle(OpenOrThrow(path, O_WRONLY | O_CREAT | O_TRUNC))) {}

LineWriter::LineWriter(FileHandle file) : file_(std::move(file)) {
    buffer_.reserve(kBufferSize);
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
    if (buffer_.size() + bytes.size() > kBufferSize) {
        Flush();
    }
    if (bytes.size() > kBufferSize) {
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
