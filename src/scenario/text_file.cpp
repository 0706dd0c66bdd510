#include "scenario/text_file.hpp"

#include <algorithm>
#include <utility>

namespace scenario {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

EInOutError::EInOutError(std::int32_t code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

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
    : file_(platform::OpenForReading(path)), buffer_(kBufferSize) {
    if (platform::KindOf(file_.Get()) == platform::FileKind::Folder) {
        platform::ThrowAccessDenied();
    }
}

bool LineReader::Refill() {
    start_ = 0;
    end_ = platform::Read(file_.Get(), buffer_.data(), buffer_.size());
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
    : LineWriter(FileHandle(platform::CreateOrEmpty(path))) {}

LineWriter::LineWriter(FileHandle file) : file_(std::move(file)) {
    buffer_.reserve(kBufferSize);
}

LineWriter LineWriter::CreateNew(const std::string& path) {
    return LineWriter(FileHandle(platform::CreateNewRegularFile(path)));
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
    platform::Write(file_.Get(), bytes);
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
