#pragma once
// A folder of its own for each test, removed with everything in it when the test ends.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of name inside the folder, as the core takes paths.
    std::string File(std::string_view name) const;
    // Writes bytes to name inside the folder and returns its path.
    std::string Write(std::string_view name, std::string_view bytes) const;
    // The names of the folder's entries, sorted, as the core takes names.
    std::vector<std::string> Entries() const;

  private:
    std::filesystem::path path_;
};

// A path as the core takes it: bytes on POSIX systems, UTF-8 on Windows.
std::string CorePath(const std::filesystem::path& path);
std::filesystem::path FromCorePath(std::string_view path);

// The whole content of the file at path, as bytes.
std::string ReadBytes(const std::string& path);

// The folder of real scenario files shared with the project, or an empty path where it is absent
// (the test then skips). Throws std::runtime_error where it is absent and the environment
// variable CI is set, so that CI cannot pass without the tests that read it.
std::filesystem::path CorpusFolder();

// The scenario files of the corpus folder, in name order; none where the folder is absent.
// Throws as CorpusFolder does.
std::vector<std::filesystem::path> CorpusScenarios();

}  // namespace testing_support
