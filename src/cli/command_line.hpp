#pragma once
// The command line of scenario-crop: which command, on which file, with which options, and the
// help that explains them.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "crop/crop_settings.hpp"

namespace cli {

enum class CommandKind { Help, Version, Summary, Crop, Preview, Undo };

struct Command {
    CommandKind kind = CommandKind::Help;
    // The command that a Help command explains; Help for the tool as a whole.
    CommandKind topic = CommandKind::Help;
    bool json = false;
    std::string file;
    // The tiles cut at each edge: one edge by --edge and --tiles, or a box by --left, --right,
    // --bottom and --top, an edge not named cut by 0 tiles. Their range is the crop run's to check.
    crop::CropCounts counts;
    // A box crop by --keep: the kept box, its corners in order, which the map's size turns into
    // counts.
    std::optional<crop::KeptBox> keep;
    // A preview with no cut draws the map alone.
    bool cut = false;
    // Where a preview writes the picture; empty for none.
    std::string pngPath;
    // Where a crop writes the cropped scenario; empty for in its place.
    std::string outputPath;
    // Whether a crop in the scenario's place keeps a backup for undo.
    bool keepBackup = true;
    // What a crop or preview leaves as the scenario states it: the wrap lines, the starts.
    crop::CropOptions options = {};
    // Whether an undo puts back the scenario as it was before its first crop.
    bool undoAll = false;

    bool operator==(const Command&) const = default;
};

// A command line that the tool does not understand; the message says what is wrong with it.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& message, CommandKind command = CommandKind::Help)
        : std::runtime_error(message), command_(command) {}
    // The command whose help explains the right command line; Help for the tool's own.
    CommandKind Command() const { return command_; }

  private:
    CommandKind command_;
};

// The help of command (Help: of the tool as a whole), ending with a line break.
std::string HelpText(CommandKind command);
// How to ask for that help: "scenario-crop help" or "scenario-crop help crop".
std::string HelpCommandLine(CommandKind command);
// The tool's name and version, ending with a line break.
std::string VersionText();

// args are the arguments after the program name: "help [COMMAND]", "--version", or a command
// and its arguments. Options may stand anywhere after the command name, as "--name value" or
// "--name=value"; "--" ends the options, and "--help" among them asks for the command's help.
// No value may be empty, and every count must be an integer. Throws UsageError.
Command ParseCommandLine(const std::vector<std::string>& args);

}  // namespace cli
