/*
 * Checks how the words of a command line become a cli::Command, and what a refused line prints.
 * Tests of good lines build the expected Command with small builders, which start from the default
 * one and set just the fields the words should set, and compare the two with ==. Refused lines and
 * requests for help or the version go through cli::RunCommandLine instead, where RunLine gathers
 * the status and both outputs into an Outcome. Help texts are also searched directly for phrases
 * they must hold. Joined labels a failing row with its words.
 */
#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command.hpp"

namespace {

using cli::Command;
using cli::CommandKind;
using crop::CropEdge;
using Args = std::vector<std::string>;

// Base of the builders that take a file: they call it and then overwrite kind, so a field set here
// reaches crop, preview and undo as well. Fields it does not touch, such as counts, cut and
// keepBackup, stay at Command's defaults, and the comparison then expects those of the parser too.
Command Summary(std::string file, bool json) {
    Command command;
    command.kind = CommandKind::Summary;
    command.json = json;
    command.file = std::move(file);
    return command;
}

// The tiles go in as given, with no range check, because the parser is expected to pass -1 on. The
// cut flag is set beside the counts: it tells a line that asks for a cut from one that does not,
// as a preview may be either.
Command Crop(CropEdge edge, std::int32_t tiles, bool json, std::string file) {
    Command command = Summary(std::move(file), json);
    command.kind = CommandKind::Crop;
    command.counts = crop::CropCounts(edge, tiles);
    command.cut = true;
    return command;
}

// Takes a finished Command by value and hands back the changed copy, so it can wrap another
// builder inside a table row.
Command WithOutput(Command command, std::string output) {
    command.outputPath = std::move(output);
    return command;
}

// An empty png stands for a line without --png. It cannot be confused with an empty value, since
// "--png=" is refused as a usage error.
Command Preview(bool json, std::string png, std::string file) {
    Command command = Summary(std::move(file), json);
    command.kind = CommandKind::Preview;
    command.pngPath = std::move(png);
    return command;
}

// Sets the same counts and cut as Crop does, under the preview kind; json is fixed to false.
Command PreviewOfCut(CropEdge edge, std::int32_t tiles, std::string png, std::string file) {
    Command command = Preview(false, std::move(png), std::move(file));
    command.counts = crop::CropCounts(edge, tiles);
    command.cut = true;
    return command;
}

// Wraps a crop or a preview alike, as both take --no-backup; the other builders leave keepBackup
// at its default.
Command WithoutBackup(Command command) {
    command.keepBackup = false;
    return command;
}

// The all argument comes last and has a default, so that rows without --all can leave it out.
Command Undo(bool json, std::string file, bool all = false) {
    Command command = Summary(std::move(file), json);
    command.kind = CommandKind::Undo;
    command.undoAll = all;
    return command;
}

// Leaves kind alone: the default Command is already the request for general help, as the bare
// Command{} rows for "--help" and "help" show, and a topic narrows it to one command.
Command HelpOn(CommandKind topic) {
    Command command;
    command.topic = topic;
    return command;
}

// Sets nothing but kind, since --version takes neither a file nor options.
Command Version() {
    Command command;
    command.kind = CommandKind::Version;
    return command;
}

// Puts each word in brackets so that empty words and blanks at the ends stay visible in a failure:
// {"summary", ""} becomes [summary][], and the value "1 " becomes [1 ].
std::string Joined(const Args& args) {
    std::string text;
    for (const std::string& arg : args) {
        text += "[" + arg + "]";
    }
    return text;
}

TEST(CommandLine, ReadsEveryFormOfAGoodCommandLine) {
    // The rows cover both ways to give a value (two words, or one joined by =) and options before
    // and after FILE. After -- even --json is a file name, so {"summary", "--", "--json"} expects
    // the file "--json" and json false. A help option wins over an unfinished command: {"crop",
    // "m", "-h", "--edge", "top"} has no --tiles and still asks for the crop help. A count may be
    // hexadecimal with a dollar sign, so $A gives 10.
    const struct {
        Args args;
        Command expected;
    } cases[] = {
        {{"summary", "map.txt"}, Summary("map.txt", false)},
        {{"summary", "--json", "map.txt"}, Summary("map.txt", true)},
        {{"summary", "map.txt", "--json"}, Summary("map.txt", true)},
        {{"summary", "--", "--json"}, Summary("--json", false)},
        {{"summary", "-"}, Summary("-", false)},
        {{"crop", "--edge", "bottom", "--tiles", "2", "m"}, Crop(CropEdge::Bottom, 2, false, "m")},
        {{"crop", "m", "--json", "--tiles=3", "--edge=top"}, Crop(CropEdge::Top, 3, true, "m")},
        {{"crop", "--edge", "left", "--tiles", "1", "m"}, Crop(CropEdge::Left, 1, false, "m")},
        // The range of a count is the crop run's to check; it converts as the window does.
        {{"crop", "--edge", "right", "--tiles", "-1", "m"}, Crop(CropEdge::Right, -1, false, "m")},
        {{"crop", "--edge", "right", "--tiles", "$A", "m"}, Crop(CropEdge::Right, 10, false, "m")},
        {{"crop", "--edge", "top", "--tiles", "1", "--output", "new", "m"},
         WithOutput(Crop(CropEdge::Top, 1, false, "m"), "new")},
        {{"crop", "--no-backup", "--edge", "top", "--tiles", "1", "m"},
         WithoutBackup(Crop(CropEdge::Top, 1, false, "m"))},
        {{"undo", "m"}, Undo(false, "m")},
        {{"undo", "m", "--json"}, Undo(true, "m")},
        {{"undo", "--all", "m"}, Undo(false, "m", true)},
        {{"preview", "m"}, Preview(false, "", "m")},
        {{"preview", "--json", "--png=p.png", "m"}, Preview(true, "p.png", "m")},
        {{"preview", "--edge", "bottom", "--tiles", "4", "--png", "p.png", "m"},
         PreviewOfCut(CropEdge::Bottom, 4, "p.png", "m")},
        {{"preview", "--no-backup", "--edge", "bottom", "--tiles", "4", "m"},
         WithoutBackup(PreviewOfCut(CropEdge::Bottom, 4, "", "m"))},
        {{"--help"}, Command{}},
        {{"-h"}, Command{}},
        {{"help"}, Command{}},
        {{"help", "crop"}, HelpOn(CommandKind::Crop)},
        {{"--help", "preview"}, HelpOn(CommandKind::Preview)},
        {{"summary", "--help"}, HelpOn(CommandKind::Summary)},
        {{"crop", "m", "-h", "--edge", "top"}, HelpOn(CommandKind::Crop)},
        {{"preview", "--", "--help"}, Preview(false, "", "--help")},
        {{"--version"}, Version()},
    };
    // The whole Command is compared, not just the fields a row is about, so an option that also
    // changes another field that == looks at fails its row.
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(Joined(args));
        EXPECT_EQ(cli::ParseCommandLine(args), expected);
    }
}

// What one run of RunCommandLine left behind; the status is -1 until the run has returned one.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command line inside the test process, without starting a program. The two outputs
// arrive differently: standard output through a callback, error text through a stream.
Outcome RunLine(const Args& args) {
    Outcome outcome;
    std::ostringstream err;
    // The callback appends instead of assigning, because the output may come in more than one
    // call. It holds outcome by reference, which stays alive for the whole call.
    outcome.status = cli::RunCommandLine(
        args, [&](std::string_view text) { outcome.out += text; }, err);
    outcome.err = err.str();
    return outcome;
}

// Each wrong command line gives one line on the standard error: what is wrong, and the help to
// read.
TEST(CommandLine, AWrongCommandLineIsOneLineNamingTheHelpAndStatusTwo) {
    // Some rows settle how a word is taken or which mistake is named first. In {"preview",
    // "--png", "m"} the m is the value of --png, so FILE is what is missing. {"crop", "--all",
    // "m"} says nothing of what to cut either, yet the unknown option is reported. Case matters in
    // names, so Summary and Left are unknown.
    const struct {
        Args args;
        std::string err;
    } cases[] = {
        {{}, "no command given; see 'scenario-crop help'"},
        {{"frobnicate", "m"}, "unknown command 'frobnicate'; see 'scenario-crop help'"},
        {{"Summary", "m"}, "unknown command 'Summary'; see 'scenario-crop help'"},
        {{"help", "crop", "m"}, "help takes one command name at most; see 'scenario-crop help'"},
        {{"help", "frobnicate"}, "unknown command 'frobnicate'; see 'scenario-crop help'"},
        {{"--version", "m"}, "--version takes no arguments; see 'scenario-crop help'"},
        {{"summary"}, "FILE is missing; see 'scenario-crop help summary'"},
        {{"summary", "a", "b"}, "FILE given twice; see 'scenario-crop help summary'"},
        {{"summary", "--verbose", "m"},
         "unknown option '--verbose'; see 'scenario-crop help summary'"},
        {{"summary", "--json=yes", "m"}, "--json takes no value; see 'scenario-crop help summary'"},
        {{"summary", "--json", "--json", "m"},
         "--json given twice; see 'scenario-crop help summary'"},
        {{"summary", "--edge", "left", "m"},
         "unknown option '--edge'; see 'scenario-crop help summary'"},
        {{"summary", "--png", "p.png", "m"},
         "unknown option '--png'; see 'scenario-crop help summary'"},
        {{"summary", ""}, "FILE is empty; see 'scenario-crop help summary'"},
        {{"crop", "--tiles", "2", "m"}, "--edge is missing; see 'scenario-crop help crop'"},
        {{"crop", "--edge", "left", "m"}, "--tiles is missing; see 'scenario-crop help crop'"},
        {{"crop", "--edge", "north", "--tiles", "2", "m"},
         "unknown edge 'north'; see 'scenario-crop help crop'"},
        {{"crop", "--edge", "Left", "--tiles", "2", "m"},
         "unknown edge 'Left'; see 'scenario-crop help crop'"},
        {{"crop", "--edge", "left", "--tiles", "2", "m", "--tiles", "3"},
         "--tiles given twice; see 'scenario-crop help crop'"},
        {{"crop", "--edge", "left", "m", "--tiles"},
         "--tiles needs a value; see 'scenario-crop help crop'"},
        {{"crop", "--edge", "left", "--tiles", "2"},
         "FILE is missing; see 'scenario-crop help crop'"},
        {{"crop", "--edge", "left", "--tiles", "2", "--png", "p.png", "m"},
         "unknown option '--png'; see 'scenario-crop help crop'"},
        // an unset shell variable is no option left out
        {{"crop", "--edge", "left", "--tiles", "2", "--output", "", "m"},
         "--output is empty; see 'scenario-crop help crop'"},
        {{"crop", "--edge", "left", "--tiles", "", "m"},
         "--tiles is empty; see 'scenario-crop help crop'"},
        {{"crop", "--edge=", "--tiles", "1", "m"},
         "--edge is empty; see 'scenario-crop help crop'"},
        {{"preview", "--png=", "m"}, "--png is empty; see 'scenario-crop help preview'"},
        {{"preview", "--output", "new", "m"},
         "unknown option '--output'; see 'scenario-crop help preview'"},
        {{"preview", "--edge", "left", "m"},
         "--tiles is missing; see 'scenario-crop help preview'"},
        {{"preview", "--tiles", "2", "m"}, "--edge is missing; see 'scenario-crop help preview'"},
        {{"preview", "--png", "m"}, "FILE is missing; see 'scenario-crop help preview'"},
        {{"crop", "--no-backup=yes", "--edge", "top", "--tiles", "1", "m"},
         "--no-backup takes no value; see 'scenario-crop help crop'"},
        {{"undo"}, "FILE is missing; see 'scenario-crop help undo'"},
        {{"undo", "--edge", "left", "m"}, "unknown option '--edge'; see 'scenario-crop help undo'"},
        {{"undo", "--all=yes", "m"}, "--all takes no value; see 'scenario-crop help undo'"},
        {{"crop", "--all", "m"}, "unknown option '--all'; see 'scenario-crop help crop'"},
    };
    // The rows hold just the middle of the message; the program's name and the final full stop are
    // added below. {"summary"} must give "scenario-crop: FILE is missing; see 'scenario-crop help
    // summary'." and a line break. As the whole text is compared, a second line would fail.
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(Joined(args));
        const Outcome outcome = RunLine(args);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, cli::kExitUsage);
        EXPECT_EQ(outcome.err, "scenario-crop: " + expected + ".\n");
    }
}

// The counts come in the order left, right, bottom, top, whatever order the options had: --top=1
// --right 3 --bottom -4 is {0, 3, -4, 1}. FILE is fixed to m, so the rows that use this must name
// that file.
Command CropOfBox(CommandKind kind, std::array<std::int32_t, 4> counts) {
    Command command = Summary("m", false);
    command.kind = kind;
    command.counts = crop::CropCounts::Box(counts[0], counts[1], counts[2], counts[3]);
    command.cut = true;
    return command;
}

// Fills keep and leaves counts at their default, the reverse of CropOfBox: a kept box cannot be
// turned into counts for the right and top edges before the size of the map is known.
Command CropKeeping(CommandKind kind, crop::KeptBox box) {
    Command command = Summary("m", false);
    command.kind = kind;
    command.keep = box;
    command.cut = true;
    return command;
}

// A box by its counts (an edge not named cuts 0) or by the box it keeps; one way only.
TEST(CommandLine, ReadsABoxByItsCountsOrByTheBoxItKeeps) {
    // A kept box is X0,Y0,X1,Y1. 0,0,0,0 is accepted, as equal corners are in order, and so is
    // -1,0,200,3: the parser gets the words alone and has no map to measure the box against.
    const struct {
        Args args;
        Command expected;
    } cases[] = {
        {{"crop", "--left", "2", "m"}, CropOfBox(CommandKind::Crop, {2, 0, 0, 0})},
        {{"crop", "--top=1", "--right", "3", "--bottom", "-4", "m"},
         CropOfBox(CommandKind::Crop, {0, 3, -4, 1})},
        {{"preview", "--left", "1", "--right", "1", "--bottom", "1", "--top", "1", "m"},
         CropOfBox(CommandKind::Preview, {1, 1, 1, 1})},
        {{"crop", "--keep", "1,2,3,4", "m"}, CropKeeping(CommandKind::Crop, {1, 2, 3, 4})},
        {{"preview", "--keep=0,0,0,0", "m"}, CropKeeping(CommandKind::Preview, {0, 0, 0, 0})},
        {{"crop", "--keep", "-1,0,200,3", "m"}, CropKeeping(CommandKind::Crop, {-1, 0, 200, 3})},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(Joined(args));
        EXPECT_EQ(cli::ParseCommandLine(args), expected);
    }
    // Left open after "help " so that each row adds its own command and the closing quote.
    const std::string oneWay =
        "say what to cut one way: --edge and --tiles, --left, --right, --bottom and --top, or "
        "--keep; see 'scenario-crop help ";
    // One option from a second way is enough for a refusal, even when the first way is incomplete:
    // --tiles 1 with --keep gets this message, not the one about a missing --edge. The box 3,0,2,4
    // is refused because 3 is greater than 2.
    const struct {
        Args args;
        std::string message;
    } refused[] = {
        {{"crop", "--edge", "left", "--tiles", "1", "--left", "1", "m"}, oneWay + "crop'"},
        {{"preview", "--tiles", "1", "--keep", "0,0,1,1", "m"}, oneWay + "preview'"},
        {{"crop", "--top", "1", "--keep", "0,0,1,1", "m"}, oneWay + "crop'"},
        {{"crop", "--keep", "3,0,2,4", "m"},
         "--keep needs X0 <= X1 and Y0 <= Y1; see 'scenario-crop help crop'"},
        {{"crop", "--left", "", "m"}, "--left is empty; see 'scenario-crop help crop'"},
        {{"summary", "--top", "1", "m"},
         "unknown option '--top'; see 'scenario-crop help summary'"},
    };
    for (const auto& [args, message] : refused) {
        SCOPED_TRACE(Joined(args));
        const Outcome outcome = RunLine(args);
        EXPECT_EQ(outcome.status, cli::kExitUsage);
        EXPECT_EQ(outcome.err, "scenario-crop: " + message + ".\n");
    }
}

// Every count passes one gate before FILE is opened: a value that is no integer is a usage error
// naming its option, whatever the command, and "m" is never looked for.
TEST(CommandLine, ACountThatIsNoIntegerIsAUsageErrorNamingItsOption) {
    // Ends with the opening quote; each row appends the value as typed and the closing quote.
    const std::string keep = "--keep needs X0,Y0,X1,Y1, four integers, not '";
    // The whole value has to be a number, so the blank in "1 " and the missing digits after 0x and
    // + are refused. 2147483648 is one more than the largest signed 32-bit integer and is refused
    // too, not wrapped round. A line break inside a value is shown as a backslash and an n, which
    // keeps the message on one line.
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"crop", "--edge", "left", "--tiles", "abc", "m"}, "--tiles needs an integer, not 'abc'"},
        {{"preview", "--edge", "top", "--tiles", "1 ", "m"}, "--tiles needs an integer, not '1 '"},
        {{"crop", "--edge", "top", "--tiles", "1\n2", "m"},
         "--tiles needs an integer, not '1\\n2'"},
        {{"crop", "--left", "1.5", "m"}, "--left needs an integer, not '1.5'"},
        {{"crop", "--right", "2147483648", "m"}, "--right needs an integer, not '2147483648'"},
        {{"preview", "--left", "1", "--bottom=0x", "m"}, "--bottom needs an integer, not '0x'"},
        {{"crop", "--top", "+", "m"}, "--top needs an integer, not '+'"},
        {{"crop", "--keep", "1,2,3", "m"}, keep + "1,2,3'"},
        {{"crop", "--keep", "1,2,3,4,5", "m"}, keep + "1,2,3,4,5'"},
        {{"preview", "--keep", "1,a,3,4", "m"}, keep + "1,a,3,4'"},
        {{"crop", "--keep", ",,,", "m"}, keep + ",,,'"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(Joined(args));
        const Outcome outcome = RunLine(args);
        EXPECT_EQ(outcome.status, cli::kExitUsage);
        EXPECT_EQ(outcome.out, "");
        // args.front() is the command, so the help named must be that of the command typed.
        EXPECT_EQ(outcome.err, "scenario-crop: " + message + "; see 'scenario-crop help " +
                                   args.front() + "'.\n");
    }
}

TEST(CommandLine, HelpAndVersionAreOutput) {
    // The expected texts come from HelpText and VersionText themselves, so this checks which text
    // a line leads to, not its wording. Two spellings may share one text: "help crop" and "crop
    // --help" both give the crop help.
    const struct {
        Args args;
        std::string out;
    } cases[] = {
        {{"help"}, cli::HelpText(CommandKind::Help)},
        {{"--help"}, cli::HelpText(CommandKind::Help)},
        {{"help", "crop"}, cli::HelpText(CommandKind::Crop)},
        {{"crop", "--help"}, cli::HelpText(CommandKind::Crop)},
        {{"--version"}, cli::VersionText()},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(Joined(args));
        const Outcome outcome = RunLine(args);
        EXPECT_EQ(outcome.out, expected);
        // Help that was asked for ends in success, unlike the usage errors that merely point to
        // it.
        EXPECT_EQ(outcome.status, cli::kExitSuccess);
        EXPECT_EQ(outcome.err, "");
    }
}

// Each help names every option its command takes and what the tool's exit codes mean; the
// crop's says that it rewrites FILE unless told otherwise.
TEST(CommandLine, EachHelpExplainsItsCommand) {
    // The phrases are searched for as they stand, line breaks included: "rewrites\nFILE in place,
    // unless" is no longer found if the crop help is wrapped at another word.
    const struct {
        CommandKind command;
        std::vector<std::string> parts;
    } cases[] = {
        {CommandKind::Help,
         {"scenario-crop summary [--json] FILE", "scenario-crop crop --edge EDGE --tiles N",
          "scenario-crop preview", "scenario-crop undo [--all] [--json] FILE",
          "scenario-crop help [COMMAND]", "--version", "bottom, top, left or right"}},
        {CommandKind::Summary, {"--json", "does not look like a"}},
        {CommandKind::Crop,
         {"--edge EDGE", "--tiles N", "--output NEW", "--no-backup", "--json",
          "rewrites\nFILE in place, unless", "'scenario-crop undo FILE'", "keeps none", "too long",
          "bottom, top, left or right"}},
        {CommandKind::Preview,
         {"--edge EDGE", "--tiles N", "--no-backup", "--png PICTURE", "--json", "work file"}},
        {CommandKind::Undo,
         {"--all", "--json", "before its last crop", "changed since", "the original"}},
    };
    for (const auto& [command, parts] : cases) {
        const std::string help = cli::HelpText(command);
        for (const std::string& part : parts) {
            EXPECT_NE(help.find(part), std::string::npos) << part << " in\n" << help;
        }
        EXPECT_NE(help.find("Exit status: 0"), std::string::npos) << help;
        std::istringstream lines(help);
        // getline drops the line break, so a help line may hold 92 bytes at most. Bytes are
        // counted, not letters, so a letter outside ASCII would count more than once in UTF-8.
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LT(line.size(), 93u) << line;
        }
    }
    // CROPPER_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(cli::VersionText(), "scenario-crop " CROPPER_VERSION "\n");
}

}  // namespace
