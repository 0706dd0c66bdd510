#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command.hpp"

namespace {

using cli::Command;
using cli::CommandKind;
using crop::CropEdge;
using Args = std::vector<std::string>;

Command Summary(std::string file, bool json) {
    Command command;
    command.kind = CommandKind::Summary;
    command.json = json;
    command.file = std::move(file);
    return command;
}

Command Crop(CropEdge edge, std::string tiles, bool json, std::string file) {
    Command command = Summary(std::move(file), json);
    command.kind = CommandKind::Crop;
    command.edge = edge;
    command.tileCountText = std::move(tiles);
    command.cut = true;
    return command;
}

Command WithOutput(Command command, std::string output) {
    command.outputPath = std::move(output);
    return command;
}

Command Preview(bool json, std::string png, std::string file) {
    Command command = Summary(std::move(file), json);
    command.kind = CommandKind::Preview;
    command.pngPath = std::move(png);
    return command;
}

Command PreviewOfCut(CropEdge edge, std::string tiles, std::string png, std::string file) {
    Command command = Preview(false, std::move(png), std::move(file));
    command.edge = edge;
    command.tileCountText = std::move(tiles);
    command.cut = true;
    return command;
}

std::string Joined(const Args& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += "[" + arg + "]";
    }
    return text;
}

TEST(CommandLine, ReadsEveryFormOfAGoodCommandLine) {
    const struct {
        Args args;
        Command expected;
    } cases[] = {
        {{"summary", "map.txt"}, Summary("map.txt", false)},
        {{"summary", "--json", "map.txt"}, Summary("map.txt", true)},
        {{"summary", "map.txt", "--json"}, Summary("map.txt", true)},
        {{"summary", "--", "--json"}, Summary("--json", false)},
        {{"summary", "-"}, Summary("-", false)},
        {{"crop", "--edge", "bottom", "--tiles", "2", "m"},
         Crop(CropEdge::Bottom, "2", false, "m")},
        {{"crop", "m", "--json", "--tiles=3", "--edge=top"}, Crop(CropEdge::Top, "3", true, "m")},
        {{"crop", "--edge", "left", "--tiles", "1", "m"}, Crop(CropEdge::Left, "1", false, "m")},
        // The tile count goes to the crop run as it was typed.
        {{"crop", "--edge", "right", "--tiles", "-1", "m"},
         Crop(CropEdge::Right, "-1", false, "m")},
        {{"crop", "--edge", "right", "--tiles", "abc", "m"},
         Crop(CropEdge::Right, "abc", false, "m")},
        {{"crop", "--edge", "right", "--tiles", "", "m"}, Crop(CropEdge::Right, "", false, "m")},
        {{"crop", "--tiles=", "--edge", "right", "m"}, Crop(CropEdge::Right, "", false, "m")},
        {{"crop", "--edge", "top", "--tiles", "1", "--output", "new", "m"},
         WithOutput(Crop(CropEdge::Top, "1", false, "m"), "new")},
        {{"preview", "m"}, Preview(false, "", "m")},
        {{"preview", "--json", "--png=p.png", "m"}, Preview(true, "p.png", "m")},
        {{"preview", "--edge", "bottom", "--tiles", "4", "--png", "p.png", "m"},
         PreviewOfCut(CropEdge::Bottom, "4", "p.png", "m")},
        {{"--help"}, Command{}},
        {{"-h"}, Command{}},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(Joined(args));
        EXPECT_EQ(cli::ParseCommandLine(args), expected);
    }
}

TEST(CommandLine, AWrongCommandLineGivesTheUsageAndStatusTwo) {
    const Args cases[] = {
        {},
        {"frobnicate", "m"},
        {"Summary", "m"},
        {"summary"},
        {"summary", "a", "b"},
        {"summary", "--verbose", "m"},
        {"summary", "--json=yes", "m"},
        {"summary", "--json", "--json", "m"},
        {"summary", "--edge", "left", "m"},
        {"summary", "--tiles", "2", "m"},
        {"crop", "--tiles", "2", "m"},
        {"crop", "--edge", "left", "m"},
        {"crop", "--edge", "north", "--tiles", "2", "m"},
        {"crop", "--edge", "Left", "--tiles", "2", "m"},
        {"crop", "--edge", "left", "--tiles", "2", "m", "--tiles", "3"},
        {"crop", "--edge", "left", "--edge", "top", "--tiles", "2", "m"},
        {"crop", "--edge", "left", "m", "--tiles"},
        {"crop", "--edge", "left", "--tiles", "2"},
        {"--help", "summary", "m"},
        {"summary", "--png", "p.png", "m"},
        {"crop", "--edge", "left", "--tiles", "2", "--png", "p.png", "m"},
        {"preview", "--output", "new", "m"},
        {"preview", "--edge", "left", "m"},
        {"preview", "--tiles", "2", "m"},
        {"preview", "--png", "m"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(Joined(args));
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(cli::RunCommandLine(args, out, err), cli::kExitUsage);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str().rfind("scenario-crop: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(cli::UsageText()), std::string::npos) << err.str();
    }
}

TEST(CommandLine, HelpPrintsTheUsageAsOutput) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunCommandLine({"--help"}, out, err), cli::kExitSuccess);
    EXPECT_EQ(out.str(), cli::UsageText());
    EXPECT_EQ(err.str(), "");
}

}  // namespace
