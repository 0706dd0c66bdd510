#pragma once
// The one place where the tool turns a command line into output and an exit status.

#include <ostream>
#include <string>
#include <vector>

namespace cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the command that args (the arguments after the program name) name. Results go to out;
// a failure's message, with the full stop of the failure display, goes to err, and so does the
// usage after a command line that the tool does not understand. Returns the exit status.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cli
