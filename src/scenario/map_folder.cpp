/*
 * Fills the sink's map list from a folder in one pass, then selects and summarises the first map,
 * and builds the path that a listed name stands for.
 */
#include "scenario/map_folder.hpp"

#include "scenario/backup_names.hpp"
#include "scenario/output_file.hpp"
#include "scenario/platform.hpp"
#include "scenario/text.hpp"

namespace scenario {

namespace {

// The files that the program itself keeps beside the maps are no maps.
bool IsMap(const platform::FolderEntry& entry) {
    return !entry.isFolder && !IsBackupFileName(entry.name) && !IsWorkFileName(entry.name);
}

void EnumerateFiles(const std::string& folder, MapListSink& sink) {
    platform::ListFolder(folder, [&sink](const platform::FolderEntry& entry) {
        if (IsMap(entry)) {
            sink.AddMap(entry.name);
        }
        // Runs for skipped entries too, so a long run of backups does not hold up the window.
        sink.ProcessPendingEvents();
    });
}

}  // namespace

void RunListing(const std::string& folder, MapListSink& sink) {
    sink.ClearMaps();
    EnumerateFiles(folder, sink);
    // Without maps there is nothing to select, and no count of 0 is shown.
    if (sink.MapCount() == 0) {
        return;
    }
    sink.SelectFirstMap();
    sink.ShowMapCount(IntegerText(static_cast<std::int32_t>(sink.MapCount())));
    // Needs the selection made above, and comes last because it may throw: the list and count are
    // already shown by then.
    sink.SummariseSelectedMap();
}

std::string MapFolderPath() {
    return platform::ExecutableFolder() + "/Maps/";
}

std::string ScenarioPath(std::string_view mapName) {
    return MapFolderPath() + std::string(mapName);
}

}  // namespace scenario
