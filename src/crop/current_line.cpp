/*
 * Moves text between a pass's current line, the block being collected and the sink. Lines gather
 * in a buffer until the block's end line, which then takes over the whole text, or nothing if the
 * block was dropped. Keys and lengths travel beside the text, so that a receiver need not find
 * them again. The current line only views its text, which lies in the caller's bytes, in its own
 * replacement string or in the closed block.
 */
#include "crop/current_line.hpp"

#include <utility>

#include "crop/written_pair.hpp"
#include "scenario/scenario_keys.hpp"

namespace crop {

namespace {

constexpr std::size_t kLineBreakSize = scenario::keys::kLineBreak.size();

}  // namespace

std::span<const LineEntry> JoinedLines::Lines() const {
    if (!linesKnown_) {
        return {};
    }
    return lines_;
}

// Most texts appended are one line, to a block that has room for it. A block that has no room
// for a long line takes room for it and for a few lines more at once, so that the lines after it
// do not copy it again.
void JoinedLines::Append(std::string_view text, std::span<const LineEntry> lines) {
    constexpr std::size_t kRoomAfterLongLine = 4096;
    if (text.size() > kRoomAfterLongLine &&
        text_.size() + kLineBreakSize + text.size() > text_.capacity()) {
        text_.reserve(text_.size() + kLineBreakSize + text.size() + kRoomAfterLongLine);
    }
    if (!text_.empty()) {
        text_ += scenario::keys::kLineBreak;
    }
    text_ += text;
    // One text of unknown lines, or one too many entries, makes the entries of the whole block
    // unknown until Clear; the text itself stays complete.
    if (lines.empty() || lines_.size() + lines.size() > kMaxEntries) {
        linesKnown_ = false;
        lines_.clear();
    }
    if (!linesKnown_) {
        return;
    }
    if (lines.size() == 1) {
        lines_.push_back(lines.front());
    } else {
        lines_.insert(lines_.end(), lines.begin(), lines.end());
    }
}

void JoinedLines::Clear() {
    text_.clear();
    lines_.clear();
    linesKnown_ = true;
}

void JoinedLines::Swap(JoinedLines& other) noexcept {
    text_.swap(other.text_);
    lines_.swap(other.lines_);
    std::swap(linesKnown_, other.linesKnown_);
}

void CurrentLine::Reset(std::string_view read, BlockKind block) {
    Take(read, block, readings_.Keys(read, block));
    // Set after Take, which resets it: from here Reading can fetch what Keys has just stored for
    // these same bytes.
    readingKept_ = true;
}

void CurrentLine::Reset(std::string_view read, BlockKind block, const LineKeys& keys) {
    // Keys was not called here, so readings_ still describes an earlier line; readingKept_ stays
    // false and Reading reads the text itself.
    Take(read, block, keys);
}

void CurrentLine::Take(std::string_view read, BlockKind block, const LineKeys& keys) {
    ForgetReading();
    block_ = block;
    text_ = read;
    closedBlock_ = false;
    textIsBlock_ = false;
    linesKnown_ = true;
    keys_ = keys;
    entry_ = {text_.size(), keys_};
}

std::span<const LineEntry> CurrentLine::Lines() const {
    if (textIsBlock_) {
        return closed_.Lines();
    }
    if (text_.empty() || !linesKnown_) {
        return {};
    }
    return {&entry_, 1};
}

const scenario::LineReading& CurrentLine::Reading() {
    if (!reading_) {
        reading_ = readingKept_ ? readings_.Reading(text_) : scenario::ReadingOf(text_, block_);
    }
    return *reading_;
}

void CurrentLine::ForgetReading() {
    reading_.reset();
    readingKept_ = false;
}

std::optional<std::pair<std::int32_t, std::int32_t>> CurrentLine::WrittenCoordinates() const {
    if (readingKept_) {
        return readings_.WrittenCoordinates();
    }
    return block_ == BlockKind::Plot ? WrittenPlotCoordinates(text_) : std::nullopt;
}

void CurrentLine::Replace(std::string text) {
    owned_ = std::move(text);
    ForgetReading();
    TakeReplacement(readings_.Keys(owned_, block_));
    readingKept_ = true;
}

void CurrentLine::Replace(std::string text, const LineKeys& found) {
    owned_ = std::move(text);
    ForgetReading();
    TakeReplacement(found);
}

void CurrentLine::TakeReplacement(const LineKeys& found) {
    text_ = owned_;
    textIsBlock_ = false;
    // After the line has closed a block, later steps must find no key in it, even in a
    // replacement. The entry still carries the found keys for whoever receives the line.
    keys_ = closedBlock_ ? LineKeys() : found;
    entry_ = {text_.size(), found};
    // A text that holds a line break is several lines, found again where it is written.
    linesKnown_ = text_.find('\r') == std::string_view::npos;
}

void CurrentLine::MoveInto(JoinedLines& block) {
    // An empty text is skipped, since Append would add a line break for it to a block that already
    // has text.
    if (!text_.empty()) {
        block.Append(text_, Lines());
    }
    text_ = {};
    textIsBlock_ = false;
    keys_ = {};
    ForgetReading();
}

void CurrentLine::BecomeClosedBlock(JoinedLines& block) {
    // The swap leaves the earlier closed block's storage to the buffer for reuse. The view is
    // taken only afterwards, from the string that now owns the text.
    closed_.Swap(block);
    block.Clear();
    text_ = closed_.Text();
    textIsBlock_ = true;
    keys_ = {};
    ForgetReading();
    closedBlock_ = true;
}

void BlockBuffer::Start(LineSink& out) {
    Flush(out);
    open = true;
    dropped = false;
}

void BlockBuffer::Append(CurrentLine& line) {
    line.MoveInto(lines);
}

bool BlockBuffer::Close(CurrentLine& line) {
    line.MoveInto(lines);
    const bool wasDropped = std::exchange(dropped, false);
    open = false;
    if (wasDropped) {
        lines.Clear();
    }
    line.BecomeClosedBlock(lines);
    return wasDropped;
}

// The drop mark takes effect only in Close: a block that never met its end line is written even if
// it was marked.
void BlockBuffer::Flush(LineSink& out) {
    if (!lines.Text().empty()) {
        out.WriteLines(lines.Text(), lines.Lines());
        lines.Clear();
    }
    open = false;
    dropped = false;
}

}  // namespace crop
