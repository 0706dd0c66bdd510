#pragma once
// The failures of a crop run beyond those of its files and numbers.

#include <stdexcept>
#include <string>

namespace crop {

// A run refused: a tile count out of range, an unknown map size, a malformed block structure, a
// scenario changed since it was summarised, a result that could not be read back. An undo
// refused: no crop to undo, a scenario changed since its last crop.
class CropError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A failure to read a scenario back after a crop or an undo has replaced it: the message says
// that the crop or the undo itself was done.
class ReadBackError : public std::runtime_error {
  public:
    enum class After { Crop, Undo };
    explicit ReadBackError(const std::string& failure, After after = After::Crop)
        : std::runtime_error(std::string(after == After::Crop ? "The scenario was cropped"
                                                              : "The crop was undone") +
                             ", but reading it back failed: " + failure) {}
};

}  // namespace crop
