#pragma once
// The crop run: cuts N plot rows or columns off one edge of a scenario and rewrites the file in
// three passes, the scenario itself being replaced only once the new text is complete. The first
// pass reads the scenario and plans the crop; the second reads it again and hands its lines
// straight to the third, which writes the new text.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "crop/crop_report.hpp"
#include "scenario/summary.hpp"
#include "scenario/text_file.hpp"

namespace crop {

enum class CropEdge { Bottom, Top, Left, Right };

// What a run keeps between its passes, and what stays for the window after the run: decimal
// integer texts, one entry each.
struct WorkLists {
    std::vector<std::string> droppedTeams;
    std::vector<std::string> settlerOwners;
    std::vector<std::string> settlerX;
    std::vector<std::string> settlerY;
};

// A run refused: a tile count out of range, an unknown map size, a malformed block structure, a
// scenario changed since it was summarised, a result that could not be read back.
class CropError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A failure to read a scenario back after a crop has replaced it: the message says that the
// crop itself was done.
class ReadBackError : public std::runtime_error {
  public:
    explicit ReadBackError(const std::string& failure)
        : std::runtime_error("The scenario was cropped, but reading it back failed: " + failure) {}
};

// The file services through which a run creates and replaces files; tests override them to
// make a run fail at a chosen point.
class WorkFileServices {
  public:
    virtual ~WorkFileServices() = default;
    // Creates a new regular file, never through a link. Throws scenario::EInOutError.
    virtual scenario::LineWriter Create(const std::string& path);
    // Puts the complete file source in the place of target in one step, keeping the
    // permissions, owner and group of a target that exists. Throws scenario::EInOutError.
    virtual void Replace(const std::string& source, const std::string& target);
};

struct CropRequest {
    std::string scenarioPath;
    std::string tileCountText;
    CropEdge edge = CropEdge::Left;
    scenario::MapSize size;
    // Where the cropped scenario goes; empty means in the place of the scenario itself.
    std::string outputPath = {};
};

// Empties the work lists, then crops the scenario and tells what the crop dropped. Returns
// nothing, having opened nothing, when the tile count text is empty. A scenario that is a
// symbolic link is cropped where it points, and stays a link. The new scenario is written to a
// work file, the path of the file written followed by ".tmp1", which then takes the file's
// place; a failed run leaves the scenario as it was and the work file where it is.
// Throws scenario::EConvertError, scenario::EInOutError and CropError.
std::optional<CropReport> RunCrop(const CropRequest& request, WorkLists& lists);
std::optional<CropReport> RunCrop(const CropRequest& request, WorkLists& lists,
                                  WorkFileServices& files);

}  // namespace crop
