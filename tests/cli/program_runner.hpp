#pragma once
// Runs the built scenario-crop as a program and collects what it prints.

#include <string>
#include <vector>

namespace cli_testing {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs scenario-crop with args (after the program name). Throws std::runtime_error when it
// cannot be started or does not exit normally.
ProgramResult RunProgram(std::vector<std::string> args);

}  // namespace cli_testing
