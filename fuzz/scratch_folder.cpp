/*
 * Gives the checks one temporary folder per process and helpers for the files in it. The first
 * call of ScratchFolder makes the folder; writing, listing, emptying and entering it all go
 * through that call. Files stay from one input to the next until EmptyScratchFolder runs, so a
 * check calls it before it writes.
 */
#include "scratch_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "fuzz_target.hpp"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

class OwnFolder {
  public:
    OwnFolder() {
        std::string pattern = (fs::temp_directory_path() / "cropper-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~OwnFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

void Require(bool condition, std::string_view what) {
    if (!condition) {
        throw Finding(std::string(what));
    }
}

const std::string& ScratchFolder() {
    static const OwnFolder folder;
    return folder.Path();
}

void EmptyScratchFolder() {
    for (const auto& entry : fs::directory_iterator(ScratchFolder())) {
        fs::remove_all(entry.path());
    }
}

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
    const std::string path = ScratchFolder() + "/" + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out a write error still held in the buffer before the path is handed on.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

std::vector<std::string> ScratchEntries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ScratchFolder())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

InScratchFolder::InScratchFolder() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (previous_ >= 0 && ::chdir(ScratchFolder().c_str()) == 0) {
        return;
    }
    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    if (previous_ >= 0) {
        ::close(previous_);
    }
    throw std::runtime_error("cannot enter the scratch folder");
}

InScratchFolder::~InScratchFolder() {
    // A destructor must not throw, and going on would leave later relative paths resolving in the
    // wrong folder.
    if (::fchdir(previous_) != 0) {
        std::abort();
    }
    ::close(previous_);
}

}  // namespace fuzz
