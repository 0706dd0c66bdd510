#include "cli/run_command.hpp"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "cli/command_line.hpp"
#include "cli/json_report.hpp"
#include "cli/summary_record.hpp"
#include "cli/text_report.hpp"
#include "crop/backups.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_run.hpp"
#include "picture/map_picture.hpp"
#include "picture/png.hpp"
#include "scenario/cp1251.hpp"
#include "scenario/map_model.hpp"
#include "scenario/messages.hpp"
#include "scenario/output_file.hpp"
#include "scenario/text.hpp"

namespace cli {

namespace {

// A failure of an output that the command line names: the output as the command line named it,
// and the failure's message.
class NamedOutputFailure : public std::runtime_error {
  public:
    NamedOutputFailure(std::string output, const std::string& message)
        : std::runtime_error(message), output_(std::move(output)) {}
    const std::string& Output() const { return output_; }

  private:
    std::string output_;
};

// Runs action; a failure of the file it writes to output names output. Where output is empty
// the file written is the scenario itself, whose failures keep their own messages.
template <class Action>
auto NamingOutput(const std::string& output, Action action) -> decltype(action()) {
    try {
        return action();
    } catch (const scenario::OutputError& failure) {
        if (output.empty()) {
            throw;
        }
        throw NamedOutputFailure(output, failure.what());
    }
}

using ReadBackAfter = crop::ReadBackError::After;

// A file in which the summary finds no map size has no map header: it is no scenario, however
// well it reads.
void RefuseNoScenario(const ScenarioSummary& summary) {
    if (!summary.ValueOf(scenario::SummaryLabel::Width) &&
        !summary.ValueOf(scenario::SummaryLabel::Height)) {
        throw std::runtime_error("The file holds no map header; it does not look like a scenario");
    }
}

// The summary with the players of the map.
std::string SummaryOutput(const Command& command) {
    ScenarioSummary summary = SummaryOf(command.file);
    RefuseNoScenario(summary);
    summary.players = scenario::ReadMapPlayers(command.file);
    return command.json ? SummaryJson(summary) + "\n" : SummaryText(summary);
}

// The summary of a scenario that a crop or an undo has already rewritten: a failure says so.
ScenarioSummary SummaryAfter(const std::string& path, crop::ReadBackError::After after) {
    try {
        return SummaryOf(path);
    } catch (const std::exception&) {
        throw crop::ReadBackError(std::current_exception(), after);
    }
}

// The crop that command asks for on a map of size: of its counts, or of the box to keep, which
// must lie on the map.
crop::CropRequest RequestOf(const Command& command, scenario::MapSize size) {
    crop::CropRequest request{
        command.file, command.keep ? crop::CountsKeeping(*command.keep, size) : command.counts,
        size, command.outputPath, command.keepBackup};
    request.options = command.options;
    return request;
}

// The summary gives the crop run the map size; the run tells what a summary of the file it
// writes reads (the output where one is given, else the scenario itself), as it checks the text
// on its way to the file. The command line holds a cut, so the run always crops.
std::string CropOutput(const Command& command) {
    const ScenarioSummary before = SummaryOf(command.file);
    crop::WorkLists lists;
    const crop::CropRequest request = RequestOf(command, before.size);
    ScenarioSummary after;
    SummaryRecord record(after);
    const crop::CropReport report = NamingOutput(command.outputPath, [&] {
        return crop::RunCrop(request, lists, {record, after.size});
    });
    return command.json ? CropJson(report, lists, after, crop::CropWrites(request, report)) + "\n"
                        : CropText(report);
}

// The undo of the last crop or of all, and the summary of the scenario that it put back.
std::string UndoOutput(const Command& command) {
    const crop::UndoReport report =
        command.undoAll ? crop::UndoAllCrops(command.file) : crop::UndoCrop(command.file);
    const ScenarioSummary after = SummaryAfter(command.file, ReadBackAfter::Undo);
    return command.json ? UndoJson(report, after) + "\n" : UndoText(report, after.size);
}

// The cities that go with their owners although their plots stay are framed.
void WritePicture(const Command& command, const std::optional<picture::Cut>& cut,
                  const std::vector<crop::OwnerlessCity>& cities = {}) {
    if (command.pngPath.empty()) {
        return;
    }
    std::vector<scenario::PlotPlace> marked;
    for (const crop::OwnerlessCity& city : cities) {
        marked.push_back({city.place.x, city.place.y});
    }
    const picture::Picture picture =
        picture::DrawMap(scenario::ReadMapModel(command.file), cut, marked);
    NamingOutput(command.pngPath,
                 [&] { picture::WritePng(picture, command.pngPath, command.file); });
}

// The report of a dry run (or the size alone without a cut), and the picture where asked for. Its
// JSON is what the crop's would be, the summary of the text it would write included, except
// that it writes nothing.
std::string PreviewOutput(const Command& command) {
    const ScenarioSummary summary = SummaryOf(command.file);
    if (!command.cut) {
        WritePicture(command, std::nullopt);
        return command.json ? MapPreviewJson(summary) + "\n" : MapSizeText(summary.size);
    }
    const crop::CropRequest request = RequestOf(command, summary.size);
    crop::WorkLists lists;
    ScenarioSummary after;
    SummaryRecord record(after);
    const crop::CropReport report = crop::DryRunCrop(request, lists, {record, after.size});
    // The dry run has accepted the cut, so the picture shows a cut that the crop would make.
    WritePicture(command, request.counts, report.citiesOfDroppedPlayers);
    if (command.json) {
        return CropJson(report, lists, after, false) + "\n";
    }
    return CropText(report);
}

// The whole output is made before any of it is written, so a failure prints no part of it.
std::string OutputOf(const Command& command) {
    switch (command.kind) {
        case CommandKind::Summary:
            return SummaryOutput(command);
        case CommandKind::Crop:
            return CropOutput(command);
        case CommandKind::Preview:
            return PreviewOutput(command);
        case CommandKind::Undo:
            return UndoOutput(command);
        case CommandKind::Version:
            return VersionText();
        case CommandKind::Help:
            break;
    }
    return HelpText(command.topic);
}

void WriteReport(const std::string& report, const ReportWriter& out) {
    try {
        out(report);
    } catch (const scenario::EInOutError& failure) {
        throw NamedOutputFailure("standard output", failure.what());
    }
}

// The tool's name and text, on one line: a line break inside text is shown as \n or \r.
std::string ErrorLine(std::string_view text) {
    std::string line = "scenario-crop: ";
    for (const char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    return line + "\n";
}

std::string UsageLine(const UsageError& error) {
    return ErrorLine(std::string(error.what()) + "; see '" + HelpCommandLine(error.Command()) +
                     "'.");
}

std::string FailureLine(const std::exception& failure) {
    if (const auto* named = dynamic_cast<const NamedOutputFailure*>(&failure)) {
        return ErrorLine(named->Output() + ": " + scenario::WithFullStop(named->what()));
    }
    // Messages may quote scenario bytes.
    return ErrorLine(scenario::Cp1251ToUtf8(scenario::WithFullStop(scenario::MessageOf(failure))));
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const ReportWriter& out,
                   std::ostream& err) {
    try {
        WriteReport(OutputOf(ParseCommandLine(args)), out);
        return kExitSuccess;
    } catch (const UsageError& error) {
        err << UsageLine(error);
        return kExitUsage;
    } catch (const std::exception& error) {
        err << FailureLine(error);
        return kExitFailure;
    }
}

}  // namespace cli
