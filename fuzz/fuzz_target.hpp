#pragma once
// What every fuzz target provides: one check of one input, run by libFuzzer in the fuzz build and
// by the regression test over the inputs that once failed.

#include <stdexcept>
#include <string_view>

namespace fuzz {

// A check that failed on an input: the program did something wrong without crashing.
class Finding : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Runs the target's code on input and checks what it did. Throws Finding.
void CheckInput(std::string_view input);

// Throws Finding with what when condition is false.
void Require(bool condition, std::string_view what);

}  // namespace fuzz
