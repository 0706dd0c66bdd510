#pragma once
// What scenario-crop prints for people: one item a line, scenario texts decoded from
// Windows-1251.

#include <string>

#include "cli/summary_record.hpp"
#include "crop/crop_run.hpp"

namespace cli {

std::string SummaryText(const ScenarioSummary& summary);

// The map size before and after a crop run, and the team numbers that the run dropped.
std::string CropText(const scenario::MapSize& before, const scenario::MapSize& after,
                     const crop::WorkLists& lists);

// What a crop run with an empty tile count leaves: nothing done.
std::string NothingCroppedText();

}  // namespace cli
