#pragma once
// The line a pass is handling, the block buffers that collect whole blocks, and where a pass's
// lines go.

#include <optional>
#include <string>
#include <string_view>

#include "scenario/text.hpp"

namespace crop {

// Where a pass writes: a work file, the scenario, or the next pass of a dry run.
class LineSink {
  public:
    virtual ~LineSink() = default;
    // Writes text and a line break; a text holding CR LF becomes several lines.
    virtual void WriteLine(std::string_view text) = 0;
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

// A block being collected: its lines joined by CR LF, and whether it is to be dropped. Once one
// line has marked the block for dropping, no later line brings it back.
struct BlockBuffer {
    bool open = false;
    bool dropped = false;
    std::string text;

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
