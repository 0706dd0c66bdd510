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

// Where the program's standard output goes: a file that the result holds, a full disk, or a
// pipe that nobody reads.
enum class StandardOutput { File, FullDisk, ClosedPipe };

// The words that start this build's scenario-crop.
std::vector<std::string> BuiltProgram();

// Runs the words of program followed by args, in folder (the current folder where it is
// empty), with nothing on its standard input. Throws std::runtime_error when it cannot be
// started or does not exit normally.
ProgramResult RunCommand(const std::vector<std::string>& program, std::vector<std::string> args,
                         const std::string& folder = {},
                         StandardOutput output = StandardOutput::File);

// Runs this build's scenario-crop with args (after the program name).
ProgramResult RunProgram(std::vector<std::string> args,
                         StandardOutput output = StandardOutput::File);

}  // namespace cli_testing
