/*
 * Prepares the standard streams, then hands the platform's argument list to RunCommandLine, whose
 * result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/run_command.hpp"
#include "scenario/platform.hpp"

int main(int argc, char** argv) {
    scenario::platform::PrepareStandardStreams();
    const std::vector<std::string> args = scenario::platform::ProgramArguments(argc, argv);
    return cli::RunCommandLine(args, scenario::platform::WriteStandardOutput, std::cerr);
}
