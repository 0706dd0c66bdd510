/*
 * Holds the line that a pass edits, the joining of block text and the coordinate rules of a cut.
 * CurrentLine changes the caller's string in place, so a later step sees an earlier one's edits.
 * Lines gather through AppendLine until CloseBlock turns the end line into the whole block.
 * InCutStrip judges coordinates from before the cut, so it must run before ShiftByCut moves them.
 */
#include "crop/run_state.hpp"

#include <utility>

#include "scenario/scenario_keys.hpp"

namespace crop {

const std::string& CurrentLine::Normalised() {
    if (!normalised_) {
        normalised_ = scenario::Normalised(text_);
    }
    return *normalised_;
}

void CurrentLine::Replace(std::string text) {
    // Fills the cache from the old text; otherwise a later call would normalise the replacement.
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

void AppendLine(std::string& block, std::string_view line) {
    if (line.empty()) {
        return;
    }
    if (!block.empty()) {
        block += scenario::keys::kLineBreak;
    }
    block += line;
}

void CloseBlock(std::string& buffer, bool dropped, CurrentLine& line) {
    std::string block = std::exchange(buffer, std::string());
    AppendLine(block, line.Text());
    // A dropped block leaves an empty line, which AppendLine skips.
    line.BecomeClosedBlock(dropped ? std::string() : std::move(block));
}

bool SplitCoordinatePair(std::string_view text, std::int32_t& x, std::int32_t& y) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    // "5,7" gives x 5 and y 7; where x fails to parse, y has already changed.
    y = scenario::ParseInteger(text.substr(comma + 1));
    x = scenario::ParseInteger(text.substr(0, comma));
    return true;
}

std::int32_t WrappingPlus(std::int32_t a, std::int32_t b) {
    // Unsigned sums wrap where signed overflow is undefined: 2147483647 plus 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingMinus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrappingTimes(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

bool CutsRows(CropEdge edge) {
    return edge == CropEdge::Bottom || edge == CropEdge::Top;
}

std::int32_t ExtentAlongCut(CropEdge edge, scenario::MapSize size) {
    return CutsRows(edge) ? size.GridHeight : size.GridWidth;
}

bool InCutStrip(const CropSettings& crop, std::int32_t x, std::int32_t y) {
    const std::int64_t tiles = crop.tiles;
    switch (crop.edge) {
        case CropEdge::Bottom:
            return y < tiles;
        case CropEdge::Top:
            // With height 40 and 3 tiles, rows from 37 up are cut; 64 bits keep the subtraction
            // from overflowing.
            return y >= std::int64_t{crop.size.GridHeight} - tiles;
        case CropEdge::Left:
            return x < tiles;
        case CropEdge::Right:
            return x >= std::int64_t{crop.size.GridWidth} - tiles;
    }
    return false;
}

void ShiftByCut(const CropSettings& crop, std::int32_t& x, std::int32_t& y) {
    // Only bottom and left cuts move the origin: 3 tiles take y 10 to 7.
    if (crop.edge == CropEdge::Bottom) {
        y = WrappingMinus(y, crop.tiles);
    } else if (crop.edge == CropEdge::Left) {
        x = WrappingMinus(x, crop.tiles);
    }
}

}  // namespace crop
