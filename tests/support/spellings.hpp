#pragma once
// Every way to name one existing file: the tests of outputs that must never be the scenario
// name it each of these ways.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "temp_folder.hpp"

namespace testing_support {

struct Spelling {
    std::string name;
    std::string path;
};

#ifdef _WIN32
// The file's short 8.3 name as the system makes it; the path itself where it has none.
inline std::string ShortPath(const std::string& path) {
    const std::wstring wide = FromCorePath(path).wstring();
    std::wstring shortName(MAX_PATH, L'\0');
    shortName.resize(
        ::GetShortPathNameW(wide.c_str(), shortName.data(), static_cast<DWORD>(shortName.size())));
    return CorePath(std::filesystem::path(shortName));
}
#endif

// The ways to name the file called name in folder, which makes the links and folders that
// they need in it.
inline std::vector<Spelling> SpellingsOf(const TempFolder& folder, const std::string& name) {
    namespace fs = std::filesystem;
    const std::string path = folder.File(name);
    const std::string base = CorePath(folder.Path());
    fs::create_directory(folder.Path() / "sub");
    std::vector<Spelling> spellings = {
        {"same_path", path},
        {"dot_folder", base + "/./" + name},
        {"double_slash", base + "//" + name},
        {"sub_folder_and_back", base + "/sub/../" + name},
    };
#ifdef _WIN32
    std::string upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    spellings.push_back({"other_letter_case", upper});
    spellings.push_back({"short_name", ShortPath(path)});
#else
    fs::create_symlink(FromCorePath(name), folder.Path() / "symbolic.link");
    fs::create_hard_link(FromCorePath(path), folder.Path() / "hard.link");
    fs::create_directory_symlink(folder.Path(), folder.Path() / "linked");
    spellings.push_back({"symbolic_link", folder.File("symbolic.link")});
    spellings.push_back({"hard_link", folder.File("hard.link")});
    spellings.push_back({"linked_folder", base + "/linked/" + name});
#endif
    return spellings;
}

}  // namespace testing_support
