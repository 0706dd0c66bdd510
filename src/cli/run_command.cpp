#include "cli/run_command.hpp"

#include <exception>
#include <optional>

#include "cli/command_line.hpp"
#include "cli/json_report.hpp"
#include "cli/summary_record.hpp"
#include "cli/text_report.hpp"
#include "crop/crop_run.hpp"
#include "scenario/cp1251.hpp"
#include "scenario/messages.hpp"

namespace cli {

namespace {

std::string SummaryOutput(const Command& command) {
    const ScenarioSummary summary = SummaryOf(command.file);
    return command.json ? SummaryJson(summary) + "\n" : SummaryText(summary);
}

// The summary of a scenario that the crop has already rewritten: a failure says so.
ScenarioSummary SummaryAfterCrop(const std::string& path) {
    try {
        return SummaryOf(path);
    } catch (const std::exception& error) {
        throw crop::ReadBackError(error.what());
    }
}

// The first summary gives the crop run the map size, the second one shows the cropped file.
// With an empty tile count the run does nothing, and the file is still what the first one read.
std::string CropOutput(const Command& command) {
    const ScenarioSummary before = SummaryOf(command.file);
    crop::WorkLists lists;
    const crop::CropRequest request{command.file, command.tileCountText, command.edge, before.size};
    const std::optional<crop::CropReport> report = crop::RunCrop(request, lists);
    if (!report) {
        return command.json
                   ? CropJson(crop::CropReport{before.size, before.size}, lists, before, false) +
                         "\n"
                   : NothingCroppedText();
    }
    const ScenarioSummary after = SummaryAfterCrop(command.file);
    return command.json ? CropJson(*report, lists, after, true) + "\n" : CropText(*report);
}

// The whole output is made before any of it is written, so a failure prints no part of it.
std::string OutputOf(const Command& command) {
    switch (command.kind) {
        case CommandKind::Summary:
            return SummaryOutput(command);
        case CommandKind::Crop:
            return CropOutput(command);
        case CommandKind::Help:
            break;
    }
    return std::string(UsageText());
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        out << OutputOf(ParseCommandLine(args));
        return kExitSuccess;
    } catch (const UsageError& error) {
        err << "scenario-crop: " << error.what() << "\n" << UsageText();
        return kExitUsage;
    } catch (const std::exception& error) {
        // Messages may quote scenario bytes.
        err << scenario::Cp1251ToUtf8(scenario::WithFullStop(error.what())) << "\n";
        return kExitFailure;
    }
}

}  // namespace cli
