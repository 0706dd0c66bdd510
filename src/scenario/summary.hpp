#pragma once
// The scenario summary: reads one scenario once, line by line, and reports what it finds to a
// sink. It is the one place where the size of the map is learned.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// The value labels of the summary, in the order of the window's value column and of both
// reports of the command line.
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

// How a value label's value is read and reported.
enum class ValueKind {
    // A text: the normalised line less the key.
    Text,
    // The number of teams, the decimal text of an integer.
    TeamCount,
    // The map's width or height, converted to an integer when it is read.
    MapSize,
};

// Everything about one value label: the pattern that a line is tested for (on the line as read
// where asRead, else on the normalised line), the key that the value is the normalised line
// less, what the window shows before any summary and before a value (UTF-8), and the names
// that the JSON and the text report give it.
struct SummaryField {
    SummaryLabel label;
    std::string_view test;
    bool asRead;
    std::string_view key;
    ValueKind kind;
    std::string_view caption;
    std::string_view prefix;
    std::string_view jsonName;
    std::string_view textName;
};

// Every value label's field, in the order of SummaryLabel.
const std::array<SummaryField, kSummaryLabelCount>& SummaryFields();
const SummaryField& FieldOf(SummaryLabel label);

// Everything about one victory kind: the text that checks its box when a line as read holds it,
// the box's caption (UTF-8), and the names that the JSON and the text report give it.
struct VictoryField {
    std::string_view key;
    std::string_view caption;
    std::string_view jsonName;
    std::string_view textName;
};

// Every victory kind, in the order of the boxes: time, conquest, domination, cultural,
// religious, space race, diplomatic.
const std::array<VictoryField, kVictoryCount>& VictoryFields();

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

// Takes everything a summary reports and keeps nothing: for readers of the map size alone.
class IgnoringSummarySink : public SummarySink {
  public:
    void ClearDescription() override {}
    void ClearOptions() override {}
    void ResetToCaptions() override {}
    void CheckVictory(int) override {}
    void ShowValue(SummaryLabel, std::string_view) override {}
    void AddDescription(std::string_view) override {}
    void AddOption(std::string_view) override {}
};

// The map's width and height in plots, as the last summary read them.
struct MapSize {
    std::int32_t GridWidth = 0;
    std::int32_t GridHeight = 0;
};

// Whether line (as read or normalised, without CRs) states the map's width or height, label
// Width or Height, as the summary reads it: its normalised form holds the key of the label's
// field. Every reader of a scenario's size reads its lines so: the summary, the crop and the map
// model.
bool StatesMapSize(std::string_view line, SummaryLabel label);

// The size that such a line states, before it is converted: its normalised form less every key
// of the label's field.
std::string MapSizeText(std::string_view line, SummaryLabel label);

class KeyScanner;

// A reader that takes, along with a summary, the lines of a scenario that may hold keys of its own:
// they are found in the summary's own scan of each block of stored lines, so that the file is
// read once for both.
class ReaderBesideSummary {
  public:
    virtual ~ReaderBesideSummary() = default;
    // Its key patterns, as KeyScanner takes them: with the summary's, at most 32 names.
    virtual std::span<const std::string_view> Patterns() const = 0;
    // Takes a block of stored lines (LineReader::ReadStoredLines) after the summary has taken
    // it, with the starts of the block's lines that may hold one of its patterns, in order.
    virtual void TakeStored(std::string_view stored, const std::vector<std::size_t>& keyLines) = 0;
};

// Reads lines handed one by one, each without its line break and CRs, as RunSummary reads the
// lines of a file, into sink and size. Throws EConvertError as RunSummary does.
class SummaryLines {
  public:
    SummaryLines(SummarySink& sink, MapSize& size) : sink_(sink), size_(size) {}
    void Take(std::string_view line);
    // Takes every line of a stored text, lines ended by LF, CRs anywhere dropped, as
    // LineReader::ReadStoredLines gives them.
    void TakeStored(std::string_view stored);
    // Takes every line of a stored text as TakeStored does, found with keys, which finds the
    // patterns of the summary and those of besideKeys; the starts of the lines that may hold
    // one of the latter are appended to besideLines.
    void TakeStored(std::string_view stored, const KeyScanner& keys, const KeyScanner& besideKeys,
                    std::vector<std::size_t>& besideLines);

  private:
    // Takes a line as stored, its CRs dropped.
    void TakeCandidate(std::string_view stored);
    void CheckVictories(std::string_view line);
    void TakeMapSize(std::string_view normalised, SummaryLabel label, std::int32_t& target);
    void TakeTeamId(const std::string& normalised);

    SummarySink& sink_;
    MapSize& size_;
    std::int32_t teamIdMaximum_ = 0;
    // The line in hand, without CRs; kept to reuse its storage.
    std::string line_;
};

// Summarises the scenario at path into sink and size, and hands each block of the file's lines
// to beside where one is given. A failure half-way leaves sink and size with everything the
// summary had set before it.
// Throws EInOutError (the file) and EConvertError (a size or team ID that is no integer).
void RunSummary(const std::string& path, SummarySink& sink, MapSize& size,
                ReaderBesideSummary* beside = nullptr);

// The map size alone, as a summary of the scenario at path reads it.
// Throws EInOutError and EConvertError.
MapSize ReadMapSize(const std::string& path);

}  // namespace scenario
