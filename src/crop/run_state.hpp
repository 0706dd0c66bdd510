#pragma once
// What the passes of one crop run share: the crop settings, the run state, the line being
// handled, and the block buffer and coordinate rules they all follow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "crop/crop_run.hpp"
#include "scenario/text.hpp"

namespace crop {

struct CropSettings {
    CropEdge edge = CropEdge::Left;
    std::int32_t tiles = 0;
    scenario::MapSize size;
};

struct RunState {
    bool PlotOpen = false;
    bool PlotDropped = false;
    bool BlockOpen = false;
    bool BlockDropped = false;
    std::string BlockBuffer;
    std::int32_t CoordX = 0;
    std::int32_t CoordY = 0;
    std::int32_t DroppedCount = 0;
    std::int32_t CurrentTeam = 0;
    std::int32_t LastNewTeam = 0;
    std::int32_t MatchedTeams = 0;
    bool TeamsInserted = false;
    // Player blocks opened in pass 2; placeholders keep the number, so an owner at or above it
    // is the barbarians'.
    std::int32_t PlayerBlocks = 0;
    // The unit block being collected in pass 3.
    bool UnitOpen = false;
    bool UnitDropped = false;
    std::string UnitBuffer;
};

// The line a pass is handling. Its normalised form is that of the line as read: it is made at
// first use and kept when a step replaces the text.
class CurrentLine {
  public:
    explicit CurrentLine(std::string& text) : text_(text) {}

    const std::string& Text() const { return text_; }
    // Whether the line contains pattern. A block closed by this line is written as it stands:
    // no later step finds anything in it, so a marker or key inside a block never acts twice.
    bool Contains(std::string_view pattern) const {
        return !closedBlock_ && scenario::Contains(text_, pattern);
    }
    const std::string& Normalised();
    void Replace(std::string text);
    void Clear() { Replace(std::string()); }
    // Hands the text over to a block buffer and leaves the line empty; no later step of the
    // line finds anything in it.
    std::string Take();
    // The line becomes the whole text of a block that it closes.
    void BecomeClosedBlock(std::string block);

  private:
    std::string& text_;
    std::optional<std::string> normalised_;
    bool closedBlock_ = false;
};

// Appends line to a block's text; the lines of a block are joined by CR LF, and an empty line
// (one that a step removed) adds nothing.
void AppendLine(std::string& block, std::string_view line);

// Ends a block at its end line: the line becomes the whole block from its start line, or
// nothing where the block is dropped. The buffer is left empty.
void CloseBlock(std::string& buffer, bool dropped, CurrentLine& line);

// x and y of a coordinate text "x,y": y from the text after the first comma, then x from the
// text before it. Nothing is taken from a text without a comma.
// Throws scenario::EConvertError.
bool SplitCoordinatePair(std::string_view text, std::int32_t& x, std::int32_t& y);

// 32-bit arithmetic that wraps instead of overflowing.
std::int32_t WrappingPlus(std::int32_t a, std::int32_t b);
std::int32_t WrappingMinus(std::int32_t a, std::int32_t b);
std::int32_t WrappingTimes(std::int32_t a, std::int32_t b);

// Whether a cut at edge removes rows (bottom, top) rather than columns (left, right).
bool CutsRows(CropEdge edge);

// The map's extent along the cut axis: its height for a row cut, its width for a column cut.
std::int32_t ExtentAlongCut(CropEdge edge, scenario::MapSize size);

// Whether a plot or start at (x, y) lies in the cut strip.
bool InCutStrip(const CropSettings& crop, std::int32_t x, std::int32_t y);

// Moves (x, y) by the cut: a bottom cut lowers y, a left cut lowers x, the others keep both.
void ShiftByCut(const CropSettings& crop, std::int32_t& x, std::int32_t& y);

}  // namespace crop
