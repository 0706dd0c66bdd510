#pragma once
// The scenario summary: reads one scenario once, line by line, and reports what it finds to a
// sink. It is the one place where the size of the map is learned.

#include <cstdint>
#include <string>
#include <string_view>

namespace scenario {

// The value labels of the summary, in the order of the window's value column.
enum class SummaryLabel {
    Era,
    Speed,
    Calendar,
    GameTurn,
    MaxTurns,
    MaxCityElimination,
    NumAdvancedStartPoints,
    TargetScore,
    StartYear,
    ModPath,
    Teams,
    Width,
    Height,
};
inline constexpr int kSummaryLabelCount = 13;
inline constexpr int kVictoryCount = 7;

// What a label shows before any summary, and the prefix that goes before a value (UTF-8).
struct LabelTexts {
    std::string_view caption;
    std::string_view prefix;
};
const LabelTexts& TextsOf(SummaryLabel label);

// What a summary writes. The window implements it; the command line and tests record it.
class SummarySink {
  public:
    virtual ~SummarySink() = default;
    virtual void ClearDescription() = 0;
    virtual void ClearOptions() = 0;
    // Every victory box unchecked, every value label back to its caption.
    virtual void ResetToCaptions() = 0;
    // box counts from 0: time, conquest, domination, cultural, religious, space race, diplomatic.
    virtual void CheckVictory(int box) = 0;
    // The label shows its prefix followed by value (scenario bytes).
    virtual void ShowValue(SummaryLabel label, std::string_view value) = 0;
    virtual void AddDescription(std::string_view line) = 0;
    virtual void AddOption(std::string_view line) = 0;
};

// The map's width and height in plots, as the last summary read them.
struct MapSize {
    std::int32_t GridWidth = 0;
    std::int32_t GridHeight = 0;
};

// Summarises the scenario at path into sink and size. A failure half-way leaves sink and size
// with everything the summary had set before it.
// Throws EInOutError (the file) and EConvertError (a size or team ID that is no integer).
void RunSummary(const std::string& path, SummarySink& sink, MapSize& size);

// The map size alone, as a summary of the scenario at path reads it.
// Throws EInOutError and EConvertError.
MapSize ReadMapSize(const std::string& path);

}  // namespace scenario
