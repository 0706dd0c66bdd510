#include "crop/current_line.hpp"

#include <utility>

#include "scenario/scenario_keys.hpp"

namespace crop {

namespace {

void AppendText(std::string& block, std::string_view line) {
    if (line.empty()) {
        return;
    }
    if (!block.empty()) {
        block += scenario::keys::kLineBreak;
    }
    block += line;
}

}  // namespace

const std::string& CurrentLine::Normalised() {
    if (!normalised_) {
        normalised_ = scenario::Normalised(text_);
    }
    return *normalised_;
}

void CurrentLine::Replace(std::string text) {
    Normalised();
    text_ = std::move(text);
}

void CurrentLine::BecomeClosedBlock(std::string block) {
    Replace(std::move(block));
    closedBlock_ = true;
}

std::string CurrentLine::Take() {
    return std::exchange(text_, std::string());
}

void BlockBuffer::Start(LineSink& out) {
    Flush(out);
    open = true;
    dropped = false;
}

void BlockBuffer::Append(CurrentLine& line) {
    AppendText(text, line.Take());
}

bool BlockBuffer::Close(CurrentLine& line) {
    std::string block = std::exchange(text, std::string());
    AppendText(block, line.Text());
    const bool wasDropped = std::exchange(dropped, false);
    open = false;
    line.BecomeClosedBlock(wasDropped ? std::string() : std::move(block));
    return wasDropped;
}

void BlockBuffer::Flush(LineSink& out) {
    if (!text.empty()) {
        out.WriteLine(std::exchange(text, std::string()));
    }
    open = false;
    dropped = false;
}

}  // namespace crop
