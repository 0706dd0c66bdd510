#include "cli/run_command.hpp"

#include <exception>
#include <optional>

#include "cli/command_line.hpp"
#include "cli/json_report.hpp"
#include "cli/summary_record.hpp"
#include "cli/text_report.hpp"
#include "crop/crop_report.hpp"
#include "crop/crop_run.hpp"
#include "picture/map_picture.hpp"
#include "picture/png.hpp"
#include "scenario/cp1251.hpp"
#include "scenario/map_model.hpp"
#include "scenario/messages.hpp"
#include "scenario/text.hpp"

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

// The first summary gives the crop run the map size, the second one shows the cropped file: the
// output where one is given, else the scenario itself.
// What a crop with an empty tile count tells: it does nothing, and the file is still what the
// summary read.
std::string NothingCroppedOutput(const Command& command, const ScenarioSummary& before) {
    return command.json ? CropJson(crop::CropReport{before.size, before.size}, crop::WorkLists{},
                                   before, false) +
                              "\n"
                        : NothingCroppedText();
}

std::string CropOutput(const Command& command) {
    const ScenarioSummary before = SummaryOf(command.file);
    crop::WorkLists lists;
    const crop::CropRequest request{command.file, command.tileCountText, command.edge, before.size,
                                    command.outputPath};
    const std::optional<crop::CropReport> report = crop::RunCrop(request, lists);
    if (!report) {
        return NothingCroppedOutput(command, before);
    }
    const ScenarioSummary after =
        SummaryAfterCrop(command.outputPath.empty() ? command.file : command.outputPath);
    return command.json ? CropJson(*report, lists, after, true) + "\n" : CropText(*report);
}

// Called once the dry run has accepted the tile count, so the picture shows a cut that the crop
// would make.
picture::Cut CutOf(const Command& command) {
    return {command.edge, scenario::ParseInteger(command.tileCountText)};
}

void WritePicture(const Command& command, const std::optional<picture::Cut>& cut) {
    if (!command.pngPath.empty()) {
        picture::WritePng(picture::DrawMap(scenario::ReadMapModel(command.file), cut),
                          command.pngPath);
    }
}

// The report of a dry run (or the size alone without a cut), and the picture where asked for.
std::string PreviewOutput(const Command& command) {
    const ScenarioSummary summary = SummaryOf(command.file);
    if (!command.cut) {
        WritePicture(command, std::nullopt);
        return command.json ? MapPreviewJson(summary) + "\n" : MapSizeText(summary.size);
    }
    const crop::CropRequest request{command.file, command.tileCountText, command.edge,
                                    summary.size};
    const std::optional<crop::CropReport> report = crop::DryRunCrop(request);
    if (!report) {
        WritePicture(command, std::nullopt);
        return NothingCroppedOutput(command, summary);
    }
    WritePicture(command, CutOf(command));
    if (command.json) {
        return CropJson(*report, crop::WorkLists{}, summary, false) + "\n";
    }
    return CropText(*report);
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
        err << scenario::Cp1251ToUtf8(scenario::WithFullStop(scenario::MessageOf(error))) << "\n";
        return kExitFailure;
    }
}

}  // namespace cli
