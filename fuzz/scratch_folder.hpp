#pragma once
// A folder of the fuzz program's own in the system's temporary folder, made at the first use and
// removed when the program ends; every input writes its files into it afresh.

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The folder's path, without a trailing slash.
const std::string& ScratchFolder();

// Removes everything in the folder.
void EmptyScratchFolder();

// Writes bytes to name inside the folder and returns its path. Throws std::runtime_error.
std::string WriteScratchFile(std::string_view name, std::string_view bytes);

// The names of the entries of the folder, sorted.
std::vector<std::string> ScratchEntries();

// The whole content of the file at path. Throws std::runtime_error.
std::string ReadWholeFile(const std::string& path);

// Runs the current folder as the scratch folder while it lives, and goes back to the folder it
// found when it ends.
class InScratchFolder {
  public:
    // Throws std::runtime_error.
    InScratchFolder();
    ~InScratchFolder();
    InScratchFolder(const InScratchFolder&) = delete;
    InScratchFolder& operator=(const InScratchFolder&) = delete;

  private:
    int previous_;
};

}  // namespace fuzz
