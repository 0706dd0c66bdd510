#pragma once
// The command line of scenario-crop: which command, on which file, with which options.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "crop/crop_edge.hpp"

namespace cli {

enum class CommandKind { Help, Summary, Crop, Preview };

struct Command {
    CommandKind kind = CommandKind::Help;
    bool json = false;
    std::string file;
    crop::CropEdge edge = crop::CropEdge::Left;
    // Passed to the crop run as given; the run converts it and checks its range.
    std::string tileCountText;
    // A preview with no edge and tile count draws the map alone.
    bool cut = false;
    // Where a preview writes the picture; empty for none.
    std::string pngPath;
    // Where a crop writes the cropped scenario; empty for in its place.
    std::string outputPath;

    bool operator==(const Command&) const = default;
};

// A command line that the tool does not understand; the message says what is wrong with it.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How to call the tool, one line per form, ending with a line break.
std::string_view UsageText();

// args are the arguments after the program name. Options may stand anywhere after the command
// name, as "--name value" or "--name=value"; "--" ends the options.
// Throws UsageError.
Command ParseCommandLine(const std::vector<std::string>& args);

}  // namespace cli
