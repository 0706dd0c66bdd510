/*
 * Gives tests a scratch folder that lasts as long as its TempFolder object, helpers to write and
 * read files byte for byte, and the list of real scenarios. Paths travel as UTF-8 strings:
 * CorePath makes them and FromCorePath turns them back before a file is opened, so names outside
 * ASCII also work on Windows, where a narrow string would be read in the system's code page.
 */
#include "temp_folder.hpp"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace testing_support {

namespace {

// A new folder of a random name inside the system's temporary folder.
std::filesystem::path MadeTempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            temp / ("cropper-test-" + std::to_string(random() % 1000000000));
        std::error_code error;
        // True only where this call made the folder, so two tests never share one. A taken name
        // and a system error both use up an attempt.
        if (std::filesystem::create_directory(candidate, error)) {
            return candidate;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

}  // namespace

TempFolder::TempFolder() : path_(MadeTempFolder()) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Without write permission on the folder, POSIX systems refuse to remove its entries, so a
    // test that took it away would leave the folder behind. Errors are dropped because an
    // exception leaving a destructor ends the program.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(std::string_view name) const {
    return CorePath(path_ / FromCorePath(name));
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = File(name);
    std::ofstream out(FromCorePath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed here because the stream's destructor would hide a failed write. A file that couldn't
    // be opened is caught here too.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

std::vector<std::string> TempFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(CorePath(entry.path().filename()));
    }
    // The system lists a folder in no set order; sorting lets tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string CorePath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path FromCorePath(std::string_view path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(FromCorePath(path), std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    // Stream buffer iterators take every byte, while istream_iterator would skip blanks and line
    // ends.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path CorpusFolder() {
    const std::filesystem::path corpus = CROPPER_CORPUS_DIR;
    std::error_code ignored;
    if (std::filesystem::is_directory(corpus, ignored)) {
        return corpus;
    }
    // Being set is enough, whatever the value. Elsewhere a missing folder gives an empty path.
    if (std::getenv("CI") != nullptr) {
        throw std::runtime_error("the folder of real scenarios " + corpus.string() +
                                 " is missing, and CI runs every test that reads it");
    }
    return {};
}

std::vector<std::filesystem::path> CorpusScenarios() {
    const std::filesystem::path corpus = CorpusFolder();
    std::vector<std::filesystem::path> scenarios;
    // Iterating over an empty path would throw; callers get an empty list instead.
    if (corpus.empty()) {
        return scenarios;
    }
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (entry.path().extension() == ".CivBeyondSwordWBSave") {
            scenarios.push_back(entry.path());
        }
    }
    std::sort(scenarios.begin(), scenarios.end());
    return scenarios;
}

}  // namespace testing_support
