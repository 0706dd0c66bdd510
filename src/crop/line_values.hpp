#pragma once
// Numbers taken out of scenario lines, and lines rewritten with a new number in their place.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "crop/current_line.hpp"

namespace crop {

// x and y of a coordinate text "x,y": y from the text after the first comma, then x from the
// text before it. Nothing is taken from a text without a comma.
// Throws scenario::EConvertError.
bool SplitCoordinatePair(std::string_view text, std::int32_t& x, std::int32_t& y);

// The coordinates of a plot line ("\tx=3,y=7"): the line as read, normalised, less every "x="
// and then every "y=", split as SplitCoordinatePair does. Nothing is taken from a line without
// a comma. Throws scenario::EConvertError.
bool PlotCoordinates(CurrentLine& line, std::int32_t& x, std::int32_t& y);

// A number standing in a line, and where its text stands.
struct NumberInLine {
    std::int32_t value = 0;
    std::size_t begin = 0;  // the number's text is line[begin, end)
    std::size_t end = 0;
};

// The number behind the first key in line, up to the next comma or the end of the line, blanks
// and TABs around it ignored: "\tAtWar=3", "\tAttitudePlayer=2, AttitudeExtra=1". Nothing where
// the line holds no key. Throws scenario::EConvertError.
std::optional<NumberInLine> NumberAfterKey(std::string_view line, std::string_view key);

// The player number of a culture line, "\tPlayer3Culture=120": the digits between "Player" and
// "Culture=". Nothing where the line holds no such key. Throws scenario::EConvertError.
std::optional<NumberInLine> CulturePlayer(std::string_view line);

// Whether the normalised form of line (no blanks, no TABs) contains pattern, without making it.
bool ContainsIgnoringBlanks(std::string_view line, std::string_view pattern);

// A line written in the form xForm, x, yForm, y: "\tx=3,y=7".
std::string PairLine(std::string_view xForm, std::int32_t x, std::string_view yForm,
                     std::int32_t y);

// line with number's text replaced by value; everything else stays as read.
std::string WithNumber(std::string_view line, const NumberInLine& number, std::int32_t value);

}  // namespace crop
