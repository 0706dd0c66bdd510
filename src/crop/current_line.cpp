#include "crop/current_line.hpp"

#include <utility>

#include "scenario/scenario_keys.hpp"
#include "scenario/text.hpp"

namespace crop {

void CurrentLine::Reset(std::string_view read) {
    read_ = read;
    text_ = read;
    hasNormalised_ = false;
    closedBlock_ = false;
    keys_ = LineKeys::Of(read);
}

const std::string& CurrentLine::Normalised() {
    if (!hasNormalised_) {
        normalised_ = scenario::Normalised(read_);
        hasNormalised_ = true;
    }
    return normalised_;
}

void CurrentLine::Replace(std::string text) {
    owned_ = std::move(text);
    text_ = owned_;
    keys_ = closedBlock_ ? LineKeys() : LineKeys::Of(text_);
}

void CurrentLine::MoveInto(std::string& block) {
    if (!text_.empty()) {
        if (!block.empty()) {
            block += scenario::keys::kLineBreak;
        }
        block += text_;
    }
    text_ = {};
    keys_ = {};
}

void CurrentLine::BecomeClosedBlock(std::string& block) {
    owned_.swap(block);
    block.clear();
    text_ = owned_;
    keys_ = {};
    closedBlock_ = true;
}

void BlockBuffer::Start(LineSink& out) {
    Flush(out);
    open = true;
    dropped = false;
}

void BlockBuffer::Append(CurrentLine& line) {
    line.MoveInto(text);
}

bool BlockBuffer::Close(CurrentLine& line) {
    line.MoveInto(text);
    const bool wasDropped = std::exchange(dropped, false);
    open = false;
    if (wasDropped) {
        text.clear();
    }
    line.BecomeClosedBlock(text);
    return wasDropped;
}

void BlockBuffer::Flush(LineSink& out) {
    if (!text.empty()) {
        out.WriteLine(text);
        text.clear();
    }
    open = false;
    dropped = false;
}

}  // namespace crop
