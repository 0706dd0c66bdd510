#include "scenario/map_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "scenario/text.hpp"

namespace scenario {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

// Only entries that the platform reports as folders are left out; a link counts as what it
// points to.
bool IsFolder(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_DIR) {
        return true;
    }
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) {
        return false;
    }
    struct stat info {};
    return ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

void EnumerateFiles(const std::string& folder, MapListSink& sink) {
    const DirHandle dir(::opendir(folder.c_str()));
    if (!dir) {
        return;
    }
    // readdir returns null both at the end and on a failure; either ends the listing.
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (IsDotEntry(name)) {
            continue;
        }
        if (!IsFolder(dir.get(), *entry)) {
            sink.AddMap(name);
        }
        sink.ProcessPendingEvents();
    }
}

std::string ExecutableFolder() {
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0) {
        return ".";
    }
    const std::string path(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

void RunListing(const std::string& folder, MapListSink& sink) {
    sink.ClearMaps();
    EnumerateFiles(folder, sink);
    if (sink.MapCount() == 0) {
        return;
    }
    sink.SelectFirstMap();
    sink.ShowMapCount(IntegerText(static_cast<std::int32_t>(sink.MapCount())));
    sink.SummariseSelectedMap();
}

std::string MapFolderPath() {
    return ExecutableFolder() + "/Maps/";
}

std::string ScenarioPath(std::string_view mapName) {
    return MapFolderPath() + std::string(mapName);
}

}  // namespace scenario
