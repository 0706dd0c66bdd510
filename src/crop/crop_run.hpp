#pragma once
// The crop run: cuts N plot rows or columns off one edge of a scenario and rewrites the file in
// three passes, the scenario itself being replaced only once the new text is complete. The first
// pass reads the scenario and plans the crop; the second reads it again and hands its lines
// straight to the third, which writes the new text.

#include <optional>
#include <string>

#include "crop/crop_edge.hpp"
#include "crop/crop_error.hpp"
#include "crop/crop_report.hpp"
#include "crop/work_lists.hpp"
#include "scenario/summary.hpp"
#include "scenario/text_file.hpp"

namespace crop {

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

// What RunCrop would do with request, computed by the same steps without writing any file: the
// cropped text is checked as RunCrop checks the file it writes. Returns nothing, having opened
// nothing, when the tile count text is empty. Throws what RunCrop throws where RunCrop would
// refuse or fail.
std::optional<CropReport> DryRunCrop(const CropRequest& request);

}  // namespace crop
