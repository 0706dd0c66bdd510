#pragma once
// Line-by-line text files. Reading: LF or CR LF ends a line, a lone CR is dropped, a final line
// needs no line break. Writing: every line ends with CR LF. Both are buffered and stream: a
// reader holds one block of the file, or one line where a line is longer than a block, and
// never more than kMaxLineLength + 2 bytes; a writer holds at most one block.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "scenario/content_hash.hpp"
#include "scenario/io_error.hpp"
#include "scenario/messages.hpp"
#include "scenario/platform.hpp"

namespace scenario {

// The size of the blocks in which files are read and written.
inline constexpr std::size_t kFileBlockSize = 1024 * 1024;

// The longest line that a reader holds: its stored bytes before its line break (LF or CR LF), lone
// CRs included, so that a line is as long written with either break. Real scenario lines hold at
// most a few KB. Whatever buffers lines or blocks of lines may bound itself by the same figure.
inline constexpr std::size_t kMaxLineLength = 4 * 1024 * 1024;

// A line longer than kMaxLineLength: the file is refused rather than held whole.
class LineTooLongError : public ScenarioFailure {
  public:
    explicit LineTooLongError(std::int64_t lineNumber);
    // Counts from 1.
    std::int64_t LineNumber() const { return lineNumber_; }

  private:
    std::int64_t lineNumber_;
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
    // Opens an existing regular file, or a link to one; anything else (a folder, a FIFO, a
    // device) is "File access denied" at once, without waiting for a writer.
    // Throws EInOutError.
    explicit LineReader(const std::string& path);

    // Whether no byte is left to read. Throws EInOutError.
    bool AtEnd();
    // Reads the next line into line, without its line break.
    // Throws EInOutError and LineTooLongError.
    void ReadLine(std::string& line);
    // The next line, without its line break and without any CR, read without copying. The view
    // is valid until the next read or Close. Throws EInOutError and LineTooLongError.
    std::string_view ReadLine();
    // Every whole line that the reader holds, at least one, as stored: each ends in LF, CRs are
    // not removed, and only the last line of the file may lack its LF. For a caller that looks
    // for rare bytes in the stored text and takes the few lines it needs from it. Valid until
    // the next read or Close. Throws EInOutError and LineTooLongError.
    std::string_view ReadStoredLines();
    // Reads the file again from its start, through the file opened: a file that replaced it
    // under its name in the meantime is not read. The count of LF ends starts again.
    void Rewind();
    // How many lines read by ReadLine since the start ended in LF alone, without a CR before it.
    std::int64_t LfLineEnds() const { return lfLineEnds_; }
    // Throws EInOutError.
    void Close();

  private:
    // The position of the LF that ends the line at start_, or end_ when the file ends first.
    std::size_t LineEnd();
    // Where the bytes from start_ that hold no CR end, up to lineEnd at most.
    std::size_t CrFreeEnd(std::size_t lineEnd);
    // lineEnd, after refusing a line longer than kMaxLineLength that ends there.
    std::size_t Checked(std::size_t lineEnd) {
        if (lineEnd - start_ > kMaxLineLength) {
            RefuseTooLong(lineEnd);
        }
        return lineEnd;
    }
    void RefuseTooLong(std::size_t lineEnd);
    bool Refill();
    void MakeRoom();
    [[noreturn]] void ThrowLineTooLong();

    FileHandle file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    // How far from start_ the current line is known to hold no LF.
    std::size_t searched_ = 0;
    // The bytes from start_ up to here are known to hold no CR.
    std::size_t crFreeEnd_ = 0;
    // The file offset of buffer_[0]; the file is read at offsets, not from a position it keeps.
    std::int64_t bufferOffset_ = 0;
    std::int64_t lfLineEnds_ = 0;
};

// Hands the bytes of the regular file at path (or of the file a link at path leads to) to onBlock,
// in order, a block of at most kFileBlockSize bytes at a time. Throws EInOutError.
void ReadInBlocks(const std::string& path, const std::function<void(std::string_view)>& onBlock);

// Writes to a file opened for writing; files are created through OutputFile (output_file.hpp).
class LineWriter {
  public:
    explicit LineWriter(FileHandle file);

    // Appends text and CR LF. Throws EInOutError.
    void WriteLine(std::string_view text);
    // Appends bytes as they are. Throws EInOutError.
    void Write(std::string_view bytes);
    // Hands everything held to the platform and waits until it is on the disk.
    // Throws EInOutError.
    void Sync();
    // Writes out everything held and closes the file. Throws EInOutError.
    void Close();
    // The hash of the bytes written out so far: of every byte once Sync or Close has returned.
    std::uint64_t WrittenHash() const { return written_.Value(); }

  private:
    void WriteAll(std::string_view bytes);
    void Flush();

    FileHandle file_;
    std::string buffer_;
    ContentHash written_;
};

}  // namespace scenario
