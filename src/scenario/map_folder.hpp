#pragma once
// The map folder listing: every entry of the map folder that is not a folder, nor a backup or a
// work file of the program, is offered as a scenario, in the order the platform enumerates them.

#include <cstddef>
#include <string>
#include <string_view>

namespace scenario {

// The map list and what the listing does with it. The window implements it.
class MapListSink {
  public:
    virtual ~MapListSink() = default;
    virtual void ClearMaps() = 0;
    // name is the entry's name as the file system stores it (bytes).
    virtual void AddMap(std::string_view name) = 0;
    // Lets the window handle what is pending; a handler may run nested in the listing.
    virtual void ProcessPendingEvents() = 0;
    virtual std::size_t MapCount() const = 0;
    virtual void SelectFirstMap() = 0;
    virtual void ShowMapCount(std::string_view count) = 0;
    // Summarises the selected map. May throw what the summary throws.
    virtual void SummariseSelectedMap() = 0;
};

// Lists folder into sink, selects the first map and summarises it. A missing or empty folder
// leaves the list empty and changes nothing else; a failing enumeration ends the listing
// quietly. Throws what the summary throws.
void RunListing(const std::string& folder, MapListSink& sink);

// The folder of the running executable, then "/Maps/".
std::string MapFolderPath();

// The map folder path followed by the map name: the scenario a map name stands for.
std::string ScenarioPath(std::string_view mapName);

}  // namespace scenario
