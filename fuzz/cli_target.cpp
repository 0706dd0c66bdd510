// The command line of scenario-crop on any arguments: the first line of the input holds the
// arguments, split at blanks and TABs, and the rest is the scenario file "m" in the current
// folder, which is the scratch folder while the command runs. An argument holding a "/" stands
// for the scenario's full path, so that no command reaches a file outside the scratch folder.
// Beyond not crashing, the exit status is one of the three the tool declares, a failure says
// why, and a failed command leaves the scenario as it was.

#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command.hpp"
#include "fuzz_target.hpp"
#include "scratch_folder.hpp"

namespace fuzz {

namespace {

constexpr std::string_view kScenarioName = "m";

std::vector<std::string> ArgumentsOf(std::string_view line, const std::string& scenarioPath) {
    std::vector<std::string> args;
    std::string current;
    for (const char c : std::string(line) + ' ') {
        if (c != ' ' && c != '\t') {
            current += c;
        } else if (!current.empty()) {
            args.push_back(current.find('/') == std::string::npos ? current : scenarioPath);
            current.clear();
        }
    }
    return args;
}

bool OnlyScenarioAndWorkFiles() {
    for (const std::string& name : ScratchEntries()) {
        const std::string scenario(kScenarioName);
        if (name != scenario && name != scenario + ".tmp1" && name != scenario + ".tmp") {
            return false;
        }
    }
    return true;
}

}  // namespace

void CheckInput(std::string_view input) {
    EmptyScratchFolder();
    const std::size_t lf = input.find('\n');
    const std::string_view scenarioBytes =
        lf == std::string_view::npos ? std::string_view() : input.substr(lf + 1);
    const std::string path = WriteScratchFile(kScenarioName, scenarioBytes);
    const std::vector<std::string> args = ArgumentsOf(input.substr(0, lf), path);
    std::ostringstream out;
    std::ostringstream err;
    int status = 0;
    {
        const InScratchFolder inScratch;
        status = cli::RunCommandLine(args, out, err);
    }
    Require(status == cli::kExitSuccess || status == cli::kExitFailure || status == cli::kExitUsage,
            "an exit status the tool does not declare: " + std::to_string(status));
    Require(OnlyScenarioAndWorkFiles(), "a file other than the scenario's work files appeared");
    if (status == cli::kExitSuccess) {
        Require(!out.str().empty(), "a command succeeded without output");
        return;
    }
    Require(!err.str().empty(), "a command failed without a message");
    Require(ReadWholeFile(path) == scenarioBytes,
            "a failed command changed the scenario: " + err.str());
}

}  // namespace fuzz
