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

// Where the program's standard output goes: a file that the result holds, a full disk, or a
// pipe that nobody reads.
enum class StandardOutput { File, FullDisk, ClosedPipe };

// Runs scenario-crop with args (after the program name). Throws std::runtime_error when it
// cannot be started or does not exit normally.
ProgramResult RunProgram(std::vector<std::string> args,
                         StandardOutput output = StandardOutput::File);

}  // namespace cli_testing
