#pragma once
// The form in which this program writes a pair of numbers on a line of their own, as the game
// writes a plot's coordinates ("\tx=3,y=7") and a player's start, and its reading without
// looking for the line's entries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace crop {

// x and y of a line in the form that PairLine writes, read without looking for its entries;
// nothing for any other line, or where a number is longer than nine digits. Such a line holds
// the two entries alone, with these numbers.
std::optional<std::pair<std::int32_t, std::int32_t>> WrittenPair(std::string_view line,
                                                                 std::string_view xForm,
                                                                 std::string_view yForm);

// The coordinates of a plot line in the form that the game writes them: a line that holds the
// plot's coordinates and nothing else.
std::optional<std::pair<std::int32_t, std::int32_t>> WrittenPlotCoordinates(std::string_view line);

// A line written in the form xForm, x, yForm, y: "\tx=3,y=7".
std::string PairLine(std::string_view xForm, std::int32_t x, std::string_view yForm,
                     std::int32_t y);

}  // namespace crop
