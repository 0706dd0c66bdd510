#pragma once
// The line a pass is handling, the block buffers that collect whole blocks, and where a pass's
// lines go.

#include <string>
#include <string_view>

#include "crop/line_keys.hpp"

namespace crop {

// Where a pass writes: a work file, the scenario, or the next pass of a dry run.
class LineSink {
  public:
    virtual ~LineSink() = default;
    // Writes text and a line break; a text holding CR LF becomes several lines.
    virtual void WriteLine(std::string_view text) = 0;
};

// The line a pass is handling. Its keys are found once, when it is read or replaced; its
// normalised form is that of the line as read, made at first use.
class CurrentLine {
  public:
    // The line becomes the one read, which must stay valid until the line is done.
    void Reset(std::string_view read);

    std::string_view Text() const { return text_; }
    std::string_view AsRead() const { return read_; }
    // Whether the line contains the key's text. A block closed by this line is written as it
    // stands: no later step finds anything in it, so a marker or key inside a block never acts
    // twice.
    bool Contains(LineKey key) const { return keys_.Holds(key); }
    const LineKeys& Keys() const { return keys_; }
    const std::string& Normalised();
    void Replace(std::string text);
    void Clear() { Replace(std::string()); }
    // Appends the text to block, after a line break where block holds text already, and leaves
    // the line empty; no later step of the line finds anything in it.
    void MoveInto(std::string& block);
    // The line becomes the whole text of a block that it closes; block is left empty.
    void BecomeClosedBlock(std::string& block);

  private:
    std::string_view read_;
    std::string_view text_;
    std::string owned_;
    std::string normalised_;
    bool hasNormalised_ = false;
    bool closedBlock_ = false;
    LineKeys keys_;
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
