#pragma once
// The one place where the tool turns a command line into output and an exit status.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Takes the whole report of a command. Throws scenario::EInOutError when it cannot be written.
using ReportWriter = std::function<void(std::string_view report)>;

// Runs the command that args (the arguments after the program name) name, and hands its report
// to out. Every failure is one line on err, "scenario-crop: " and the message with the full stop
// of the failure display; a failure of an output file names that output first, and a command
// line that the tool does not understand names the help to read. Returns the exit status.
int RunCommandLine(const std::vector<std::string>& args, const ReportWriter& out,
                   std::ostream& err);

}  // namespace cli
