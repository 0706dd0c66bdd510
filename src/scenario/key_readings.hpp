#pragma once
// Readings of keys that are more than a key and a number, shared by every reader that takes them:
// the player number inside a culture key, and the settler that a unit line holds.

#include <cstdint>
#include <optional>
#include <string_view>

namespace scenario {

// The player of a culture key, "Player3Culture": the number between its prefix and its suffix,
// as the game writes it (decimal digits without sign or blanks, no leading zero but in "0").
// Nothing for any other key.
std::optional<std::int32_t> CulturePlayer(std::string_view key);

// Whether line holds an entry with a culture key; from as for HoldsEntry, for the suffix.
bool HoldsCultureKey(std::string_view line, std::size_t from = 0);

// The owner text of the settler that line holds: the value of its UnitOwner entry, on a line
// whose UnitType entry names a settler. Nothing for any other line.
std::optional<std::string_view> SettlerOwner(std::string_view line);

}  // namespace scenario
