#pragma once
// Runs the built scenario-crop, or another command that stands for it (the Windows program
// under Wine), as a program and collects what it prints.

#include <string>
#include <vector>

namespace cli_testing {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
    long peakKibibytes = 0;  // the program's peak resident memory
};

// The words that start this build's scenario-crop.
std::vector<std::string> BuiltProgram();

// Runs the words of program followed by args, in folder (the current folder where it is
// empty), with nothing on its standard input. Throws std::runtime_error when it cannot be
// started or does not exit normally.
ProgramResult RunCommand(const std::vector<std::string>& program, std::vector<std::string> args,
                         const std::string& folder = {});

// Runs this build's scenario-crop with args (after the program name).
ProgramResult RunProgram(std::vector<std::string> args);

}  // namespace cli_testing
