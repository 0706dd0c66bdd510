#include "scenario/text_file.hpp"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "scenario/byte_search.hpp"

namespace scenario {

namespace {

constexpr std::size_t kCountingChunk = 64 * 1024;

// Only a regular file is read; a FIFO or a device is refused at once.
FileHandle OpenRegularFile(const std::string& path) {
    FileHandle file(platform::OpenForReading(path));
    if (platform::KindOf(file.Get()) != platform::FileKind::Regular) {
        platform::ThrowAccessDenied();
    }
    return file;
}

// The number of LF bytes among the first length bytes of the file.
std::int64_t CountLineBreaks(platform::FileId file, std::int64_t length) {
    std::vector<char> chunk(kCountingChunk);
    std::int64_t count = 0;
    std::int64_t offset = 0;
    while (offset < length) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size()), length - offset));
        const std::size_t got = platform::ReadAt(file, chunk.data(), wanted, offset);
        if (got == 0) {
            break;
        }
        count += std::count(chunk.data(), chunk.data() + got, '\n');
        offset += static_cast<std::int64_t>(got);
    }
    return count;
}

// Drops every CR of the line where it stands and gives what is left.
// The line of length bytes at first without its CRs, the first crFree of which hold none; the
// bytes after a CR move up in place.
std::string_view WithoutCrs(char* first, std::size_t length, std::size_t crFree) {
    if (crFree >= length) {
        return {first, length};
    }
    if (crFree + 1 == length) {
        return {first, crFree};
    }
    char* const last = first + length;
    char* kept = first + crFree;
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

FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, platform::kNoFile)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (IsOpen()) {
            platform::CloseIgnoringFailure(fd_);
        }
        fd_ = std::exchange(other.fd_, platform::kNoFile);
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (IsOpen()) {
        platform::CloseIgnoringFailure(fd_);
    }
}

void FileHandle::Close() {
    const platform::FileId file = std::exchange(fd_, platform::kNoFile);
    if (file != platform::kNoFile) {
        platform::Close(file);
    }
}

LineReader::LineReader(const std::string& path)
    : file_(OpenRegularFile(path)),
      buffer_(std::make_unique_for_overwrite<char[]>(kFileBlockSize)),
      capacity_(kFileBlockSize) {}

// Moves the unread bytes to the front of the buffer, and grows it when they fill it to the
// longest line with a CR LF line break, at once: a line longer than a block is seldom, and one
// step takes less memory to copy and to map than several. A buffer of that size full of one
// line holds a line too long.
void LineReader::MakeRoom() {
    if (start_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
        bufferOffset_ += static_cast<std::int64_t>(start_);
        end_ -= start_;
        crFreeEnd_ = crFreeEnd_ > start_ ? crFreeEnd_ - start_ : 0;
        start_ = 0;
    }
    if (end_ < capacity_) {
        return;
    }
    if (capacity_ > kMaxLineLength) {
        ThrowLineTooLong();
    }
    const std::size_t grown = kMaxLineLength + 2;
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
    const std::size_t count = platform::ReadAt(file_.Get(), buffer_.get() + end_, capacity_ - end_,
                                               bufferOffset_ + static_cast<std::int64_t>(end_));
    end_ += count;
    return count > 0;
}

bool LineReader::AtEnd() {
    return start_ == end_ && !Refill();
}

std::size_t LineReader::LineEnd() {
    for (;;) {
        const char* from = buffer_.get() + start_ + searched_;
        const char* const end = buffer_.get() + end_;
        const char* const lf = FindByte(from, end, '\n');
        if (lf != end) {
            searched_ = 0;
            return Checked(static_cast<std::size_t>(lf - buffer_.get()));
        }
        searched_ = end_ - start_;
        if (!Refill()) {
            searched_ = 0;
            return Checked(end_);
        }
    }
}

// The limit applies to the line's bytes before its line break: a CR right before its LF is part
// of the break.
void LineReader::RefuseTooLong(std::size_t lineEnd) {
    const bool crLf = lineEnd < end_ && buffer_[lineEnd - 1] == '\r';
    if (lineEnd - start_ - (crLf ? 1 : 0) > kMaxLineLength) {
        ThrowLineTooLong();
    }
}

std::string_view LineReader::ReadLine() {
    const std::size_t lineEnd = LineEnd();
    char* const first = buffer_.get() + start_;
    const std::size_t length = lineEnd - start_;
    if (lineEnd < end_ && (length == 0 || first[length - 1] != '\r')) {
        ++lfLineEnds_;
    }
    const std::size_t crFree = CrFreeEnd(lineEnd) - start_;
    start_ = std::min(lineEnd + 1, end_);
    return WithoutCrs(first, length, crFree);
}

// One search over the bytes held finds the next CR, so that lines without CRs are not searched
// one by one.
std::size_t LineReader::CrFreeEnd(std::size_t lineEnd) {
    crFreeEnd_ = std::max(crFreeEnd_, start_);
    if (crFreeEnd_ < lineEnd) {
        const auto* cr = static_cast<const char*>(
            std::memchr(buffer_.get() + crFreeEnd_, '\r', end_ - crFreeEnd_));
        crFreeEnd_ = cr != nullptr ? static_cast<std::size_t>(cr - buffer_.get()) : end_;
    }
    return std::min(crFreeEnd_, lineEnd);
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

void LineReader::Rewind() {
    start_ = 0;
    end_ = 0;
    crFreeEnd_ = 0;
    searched_ = 0;
    bufferOffset_ = 0;
    lfLineEnds_ = 0;
}

void LineReader::Close() {
    file_.Close();
}

void ReadInBlocks(const std::string& path, const std::function<void(std::string_view)>& onBlock) {
    const FileHandle file = OpenRegularFile(path);
    const auto block = std::make_unique_for_overwrite<char[]>(kFileBlockSize);
    std::int64_t offset = 0;
    while (const std::size_t got =
               platform::ReadAt(file.Get(), block.get(), kFileBlockSize, offset)) {
        onBlock(std::string_view(block.get(), got));
        offset += static_cast<std::int64_t>(got);
    }
}

LineWriter::LineWriter(FileHandle file) : file_(std::move(file)) {
    buffer_.reserve(kFileBlockSize);
}

void LineWriter::WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void LineWriter::Write(std::string_view bytes) {
    if (buffer_.size() + bytes.size() > kFileBlockSize) {
        Flush();
    }
    if (bytes.size() > kFileBlockSize) {
        WriteAll(bytes);
    } else {
        buffer_.append(bytes);
    }
}

// The hash is taken here, where the bytes go out in blocks, rather than line by line.
void LineWriter::WriteAll(std::string_view bytes) {
    platform::Write(file_.Get(), bytes);
    written_.Add(bytes);
}

void LineWriter::Flush() {
    WriteAll(buffer_);
    buffer_.clear();
}

void LineWriter::Sync() {
    Flush();
    platform::Sync(file_.Get());
}

void LineWriter::Close() {
    Flush();
    file_.Close();
}

}  // namespace scenario
