// The command line of scenario-crop on any arguments: the first line of the input holds the
// arguments, split at blanks and TABs, and the rest is the scenario file "m" in the current
// folder, which is the scratch folder while the command runs. An argument holding a "/" stands
// for the scenario's full path, so that no command reaches a file outside the scratch folder.
// Beyond not crashing, the exit status is one of the three the tool declares, a failure says why
// in one line, a failed command leaves the scenario as it was and no file, and a command that
// succeeds leaves no file but the outputs it names and the backup of a crop in place.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command.hpp"
#include "fuzz_target.hpp"
#include "scenario/backup_names.hpp"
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

// The values of the output options, --output and --png, in either form.
std::vector<std::string> OutputsNamed(const std::vector<std::string>& args) {
    std::vector<std::string> outputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        for (const std::string option : {"--output", "--png"}) {
            if (args[i] == option && i + 1 < args.size()) {
                outputs.push_back(args[i + 1]);
            } else if (args[i].starts_with(option + "=")) {
                outputs.push_back(args[i].substr(option.size() + 1));
            }
        }
    }
    return outputs;
}

// Whether the scratch folder holds the scenario and none but the given other names, and the
// backups of the scenario where they are allowed.
bool OnlyScenarioAnd(const std::vector<std::string>& others, bool backups = false) {
    for (const std::string& name : ScratchEntries()) {
        if (name != kScenarioName &&
            std::find(others.begin(), others.end(), name) == others.end() &&
            !(backups && scenario::ParseBackupFileName(name, kScenarioName))) {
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
    std::string out;
    std::ostringstream err;
    int status = 0;
    {
        const InScratchFolder inScratch;
        status = cli::RunCommandLine(
            args, [&](std::string_view text) { out += text; }, err);
    }
    Require(status == cli::kExitSuccess || status == cli::kExitFailure || status == cli::kExitUsage,
            "an exit status the tool does not declare: " + std::to_string(status));
    if (status == cli::kExitSuccess) {
        Require(OnlyScenarioAnd(OutputsNamed(args), true), "a file that no option names appeared");
        Require(!out.empty(), "a command succeeded without output");
        return;
    }
    Require(OnlyScenarioAnd({}), "a failed command left a file: " + err.str());
    Require(err.str().starts_with("scenario-crop: ") && err.str().ends_with("\n") &&
                err.str().find('\n') == err.str().size() - 1,
            "a failure's message is not one line: " + err.str());
    Require(ReadWholeFile(path) == scenarioBytes,
            "a failed command changed the scenario: " + err.str());
}

}  // namespace fuzz
