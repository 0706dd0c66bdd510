#pragma once
// The one way the program writes a file: the new content goes to a work file of its own beside
// the target, created under a name that no file has, and takes the target's place in one step
// only once it is complete and on the disk. Until then the target is as it was; a work file that
// never took the target's place is removed. The program removes no file that it did not create.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scenario/io_error.hpp"
#include "scenario/text_file.hpp"

namespace scenario {

// A failure of the file that an output goes to, rather than of the file it is made from: a
// failed file operation, or an output refused before anything was written.
class OutputError : public EInOutError {
  public:
    using EInOutError::EInOutError;
    explicit OutputError(const EInOutError& failure) : EInOutError(failure) {}
};

// The file that an output to path replaces: the file that a symbolic link at path leads to, else
// path itself. Refused before anything is written ("File access denied"): a folder, a device or
// anything else that is no regular file, and a file that may not be written; where source is
// given, an output that is the file source itself however either path spells it ("The output
// file is the scenario itself"). A target that does not exist yet is accepted.
// Throws OutputError.
std::string OutputTarget(const std::string& path, const std::string& source);

// The name of the work file tried at attempt (from 1) in the target's folder; a name that is
// taken is passed over for the next attempt's.
std::string WorkFileName(int attempt);
// Whether name is the name of a work file, as WorkFileName makes them.
bool IsWorkFileName(std::string_view name);

class OutputFile {
  public:
    // Creates the work file beside target, a path that OutputTarget gave. A missing folder is
    // "Folder not found". Throws OutputError.
    explicit OutputFile(std::string target);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Closes and removes the work file unless it has taken the target's place.
    ~OutputFile();

    // Appends bytes as they are. Throws OutputError.
    void Write(std::string_view bytes);
    // Appends text and CR LF. Throws OutputError.
    void WriteLine(std::string_view text);
    // Writes out everything held, waits until it is on the disk and closes the work file, which
    // may then be read at WorkPath. Throws OutputError.
    void Close();
    const std::string& WorkPath() const { return work_; }
    // Closes the work file where it is still open and puts it in the target's place, keeping
    // the permissions (attributes), owner and group of a target that exists. Throws OutputError.
    void Commit();
    // Commits as Commit does, the new file taking the permissions (attributes), owner and group
    // of the existing file model instead: a copy of model. Throws OutputError.
    void CommitWithPermissionsOf(const std::string& model);
    // Commits as Commit does, the target as it was then staying, uncopied, under the path
    // backup, a free name in the target's folder. Returns false, having left the target as it
    // was and the work file uncommitted, where the file system cannot keep the target so (it
    // has no hard links). Throws OutputError, leaving the target as it was and no backup.
    bool CommitKeepingBackup(const std::string& backup);
    // The hash (ContentHash) of every byte written, once the work file is closed.
    std::uint64_t WrittenHash() const { return writtenHash_; }

  private:
    std::string target_;
    std::string work_;
    std::optional<LineWriter> writer_;
    std::uint64_t writtenHash_ = 0;
    bool committed_ = false;
};

// Creates the work file that an output to target would write, and removes it: whether the
// target's folder takes a new file, tried as an output tries it. Throws what OutputFile's
// constructor throws.
void TryOutputFolder(const std::string& target);

}  // namespace scenario
