#pragma once
// Line-by-line text files. Reading: LF or CR LF ends a line, a lone CR is dropped, a final line
// needs no line break. Writing: every line ends with CR LF. Both are buffered and stream: neither
// ever holds more than one buffer of the file.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/platform.hpp"

namespace scenario {

// The failure of a file operation: an I/O code and the message that the code stands for.
class EInOutError : public std::runtime_error {
  public:
    EInOutError(std::int32_t code, const std::string& message);
    std::int32_t Code() const { return code_; }

    // The failure that the platform's error number errnum stands for (errno on POSIX systems,
    // the system error code on Windows).
    static EInOutError FromErrno(int errnum);

  private:
    std::int32_t code_;
};

// Owns one open file; closes it (ignoring errors) when destroyed.
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(platform::FileId file) : fd_(file) {}
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    platform::FileId Get() const { return fd_; }
    bool IsOpen() const { return fd_ != platform::kNoFile; }
    // Closes the file. Throws EInOutError if the platform reports a failure.
    void Close();

  private:
    platform::FileId fd_ = platform::kNoFile;
};

class LineReader {
  public:
    // Opens an existing file; a folder counts as a file that may not be read.
    // Throws EInOutError.
    explicit LineReader(const std::string& path);

    // Whether no byte is left to read. Throws EInOutError.
    bool AtEnd();
    // Reads the next line into line, without its line break. Throws EInOutError.
    void ReadLine(std::string& line);
    // Throws EInOutError.
    void Close();

  private:
    bool Refill();

    FileHandle file_;
    std::vector<char> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

class LineWriter {
  public:
    // Creates the file, or empties an existing one. Throws EInOutError.
    explicit LineWriter(const std::string& path);
    // Creates a new regular file at path: an existing file or link of that name is removed
    // first, and the new one is created exclusively, never through a link. Throws EInOutError.
    static LineWriter CreateNew(const std::string& path);

    // Appends text and CR LF. Throws EInOutError.
    void WriteLine(std::string_view text);
    // Hands everything held to the platform and waits until it is on the disk.
    // Throws EInOutError.
    void Sync();
    // Writes out everything held and closes the file. Throws EInOutError.
    void Close();

  private:
    explicit LineWriter(FileHandle file);
    void Append(std::string_view bytes);
    void WriteAll(std::string_view bytes);
    void Flush();

    FileHandle file_;
    std::string buffer_;
};

}  // namespace scenario
