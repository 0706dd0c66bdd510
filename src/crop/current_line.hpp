#pragma once
// The line a pass is handling, the block buffers that collect whole blocks, and where a pass's
// lines go.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "crop/line_keys.hpp"
#include "crop/line_readings.hpp"

namespace crop {

// One line of a text that joins lines by CR LF: its length and the keys it holds.
struct LineEntry {
    std::size_t length = 0;
    LineKeys keys;
};

// Where a pass writes: a work file, or the next pass.
class LineSink {
  public:
    virtual ~LineSink() = default;
    // Writes text and a line break; a text holding CR LF becomes several lines.
    virtual void WriteLine(std::string_view text) = 0;
    // The same, for a text whose lines are known with their keys: lines holds an entry for each,
    // or nothing where they are not known.
    virtual void WriteLines(std::string_view text, std::span<const LineEntry> /*lines*/) {
        WriteLine(text);
    }
};

// Lines joined by CR LF, with the entry of each line while they are few enough to keep.
class JoinedLines {
  public:
    std::string_view Text() const { return text_; }
    // The entry of every line, or nothing where they are not all known.
    std::span<const LineEntry> Lines() const;
    // Appends a text that is not empty, and the entries of its lines (nothing: not known).
    void Append(std::string_view text, std::span<const LineEntry> lines);
    void Clear();
    void Swap(JoinedLines& other) noexcept;

  private:
    // Real blocks hold a few dozen lines; beyond this many, entries are not kept.
    static constexpr std::size_t kMaxEntries = 16384;

    std::string text_;
    std::vector<LineEntry> lines_;
    bool linesKnown_ = true;
};

// The line a pass is handling, where it stands in a block. Its keys are found once, when it is
// read or replaced.
class CurrentLine {
  public:
    // The line becomes the one read in a block of kind block, which must stay valid until the
    // line is done.
    void Reset(std::string_view read, BlockKind block);
    // The same, for a line whose keys are known.
    void Reset(std::string_view read, BlockKind block, const LineKeys& keys);

    std::string_view Text() const { return text_; }
    BlockKind Block() const { return block_; }
    // What the game reads from the line where it stands.
    const scenario::LineReading& Reading();
    // The line's coordinates where it is a plot's coordinates in the form that the game writes
    // them (WrittenPlotCoordinates), known without reading the line again.
    std::optional<std::pair<std::int32_t, std::int32_t>> WrittenCoordinates() const;
    // The entries of the lines of the text: one for a line, those of the block it closes.
    std::span<const LineEntry> Lines() const;
    // Whether the line holds the key (line_keys.hpp). A block closed by this line is written as
    // it stands: no later step finds anything in it, so a marker or key inside a block never acts
    // twice.
    bool Contains(LineKey key) const { return keys_.Holds(key); }
    const LineKeys& Keys() const { return keys_; }
    void Replace(std::string text);
    // The same, for a text whose keys are known.
    void Replace(std::string text, const LineKeys& keys);
    void Clear() { Replace(std::string()); }
    // Appends the text to block and leaves the line empty; no later step of the line finds
    // anything in it.
    void MoveInto(JoinedLines& block);
    // The line becomes the whole text of a block that it closes; block is left empty.
    void BecomeClosedBlock(JoinedLines& block);

  private:
    void Take(std::string_view read, BlockKind block, const LineKeys& keys);
    void TakeReplacement(const LineKeys& found);
    // The reading of the text before it changed is no longer the line's.
    void ForgetReading();

    LineReadings readings_;
    std::string_view text_;
    BlockKind block_ = BlockKind::None;
    // What the game reads from the line, once asked for; readings_ holds it until then where
    // readingKept_.
    std::optional<scenario::LineReading> reading_;
    bool readingKept_ = false;
    std::string owned_;
    JoinedLines closed_;
    bool closedBlock_ = false;
    bool textIsBlock_ = false;
    bool linesKnown_ = true;
    LineKeys keys_;
    LineEntry entry_;
};

// A block being collected: its lines, and whether it is to be dropped. Once one line has marked
// the block for dropping, no later line brings it back.
struct BlockBuffer {
    bool open = false;
    bool dropped = false;
    JoinedLines lines;

    // The block starts at this line; whatever an earlier block left is written first, so no
    // line is ever lost.
    void Start(LineSink& out);
    // Takes the line into the block; an empty line (one that a step removed) adds nothing.
    void Append(CurrentLine& line);
    // Ends the block at its end line: the line becomes the whole block from its start line, or
    // nothing where the block is dropped. Returns whether it was dropped.
    bool Close(CurrentLine& line);
    // Writes a block still open at the end of the input as it stands.
    void Flush(LineSink& out);
};

}  // namespace crop
