#include "cli/command_line.hpp"

#include <array>
#include <optional>
#include <utility>

namespace cli {

namespace {

constexpr std::string_view kUsage =
    "usage: scenario-crop summary [--json] FILE\n"
    "       scenario-crop crop --edge bottom|top|left|right --tiles N [--output NEW] [--json] "
    "FILE\n"
    "       scenario-crop preview [--edge bottom|top|left|right --tiles N] [--png PICTURE] "
    "[--json]\n"
    "                             FILE\n"
    "       scenario-crop --help\n";

struct EdgeName {
    std::string_view name;
    crop::CropEdge edge;
};
constexpr std::array<EdgeName, 4> kEdgeNames = {{
    {"bottom", crop::CropEdge::Bottom},
    {"top", crop::CropEdge::Top},
    {"left", crop::CropEdge::Left},
    {"right", crop::CropEdge::Right},
}};

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

bool IsOption(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

CommandKind KindNamed(std::string_view name) {
    if (name == "summary") {
        return CommandKind::Summary;
    }
    if (name == "crop") {
        return CommandKind::Crop;
    }
    if (name == "preview") {
        return CommandKind::Preview;
    }
    throw UsageError("unknown command '" + std::string(name) + "'");
}

crop::CropEdge EdgeNamed(std::string_view name) {
    for (const EdgeName& known : kEdgeNames) {
        if (known.name == name) {
            return known.edge;
        }
    }
    throw UsageError("unknown edge '" + std::string(name) + "'");
}

// Collects the arguments that follow the command name.
class ArgumentParser {
  public:
    ArgumentParser(CommandKind kind, const std::vector<std::string>& args)
        : kind_(kind), args_(args) {}

    Command Parse() {
        while (next_ < args_.size()) {
            Take(args_[next_++]);
        }
        return Finished();
    }

  private:
    void Take(const std::string& arg) {
        if (optionsEnded_ || !IsOption(arg)) {
            SetOnce(file_, arg, "FILE");
        } else if (arg == "--") {
            optionsEnded_ = true;
        } else {
            TakeOption(arg);
        }
    }

    void TakeOption(const std::string& arg) {
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const bool takesCut = kind_ == CommandKind::Crop || kind_ == CommandKind::Preview;
        if (name == "--json" && equals == std::string::npos) {
            SetOnce(json_, std::string(), name);
        } else if (name == "--edge" && takesCut) {
            SetOnce(edgeName_, ValueOf(arg, equals), name);
        } else if (name == "--tiles" && takesCut) {
            SetOnce(tileCountText_, ValueOf(arg, equals), name);
        } else if (name == "--output" && kind_ == CommandKind::Crop) {
            SetOnce(outputPath_, ValueOf(arg, equals), name);
        } else if (name == "--png" && kind_ == CommandKind::Preview) {
            SetOnce(pngPath_, ValueOf(arg, equals), name);
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }

    // The text behind "=", or else the next argument, whatever it looks like.
    std::string ValueOf(const std::string& arg, std::size_t equals) {
        if (equals != std::string::npos) {
            return arg.substr(equals + 1);
        }
        if (next_ == args_.size()) {
            throw UsageError(arg + " needs a value");
        }
        return args_[next_++];
    }

    static void SetOnce(std::optional<std::string>& slot, std::string value,
                        std::string_view what) {
        if (slot) {
            throw UsageError(std::string(what) + " given twice");
        }
        slot = std::move(value);
    }

    Command Finished() const {
        Command command;
        command.kind = kind_;
        command.json = json_.has_value();
        command.file = Required(file_, "FILE");
        command.cut = kind_ == CommandKind::Crop || edgeName_ || tileCountText_;
        if (command.cut) {
            command.edge = EdgeNamed(Required(edgeName_, "--edge"));
            command.tileCountText = Required(tileCountText_, "--tiles");
        }
        command.pngPath = pngPath_.value_or(std::string());
        command.outputPath = outputPath_.value_or(std::string());
        return command;
    }

    static const std::string& Required(const std::optional<std::string>& slot,
                                       std::string_view what) {
        if (!slot) {
            throw UsageError(std::string(what) + " is missing");
        }
        return *slot;
    }

    CommandKind kind_;
    const std::vector<std::string>& args_;
    std::size_t next_ = 1;
    bool optionsEnded_ = false;
    std::optional<std::string> json_;
    std::optional<std::string> file_;
    std::optional<std::string> edgeName_;
    std::optional<std::string> tileCountText_;
    std::optional<std::string> outputPath_;
    std::optional<std::string> pngPath_;
};

}  // namespace

std::string_view UsageText() {
    return kUsage;
}

Command ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw UsageError("no command given");
    }
    if (IsHelp(args.front()) && args.size() == 1) {
        return Command{};
    }
    return ArgumentParser(KindNamed(args.front()), args).Parse();
}

}  // namespace cli
