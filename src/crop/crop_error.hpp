#pragma once
// The failures of a crop run beyond those of its files and numbers.

#include <stdexcept>
#include <string>

namespace crop {

// A run refused: a tile count out of range, an unknown map size, a malformed block structure, a
// scenario changed since it was summarised, a result that could not be read back.
class CropError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A failure to read a scenario back after a crop has replaced it: the message says that the
// crop itself was done.
class ReadBackError : public std::runtime_error {
  public:
    explicit ReadBackError(const std::string& failure)
        : std::runtime_error("The scenario was cropped, but reading it back failed: " + failure) {}
};

}  // namespace crop
