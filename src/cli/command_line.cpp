/*
 * Turns the program's arguments into a Command, or throws UsageError, and writes the help texts.
 * Both work from one table of commands and their options, so an option listed for a command is
 * accepted by the parser and shown in that command's help. ArgumentParser first collects all
 * arguments by name and only then checks how they fit together, which lets options come in any
 * order. Opening or checking files is left to the code that receives the Command.
 */
#include "cli/command_line.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "scenario/text.hpp"

namespace cli {

namespace {

// The longer help texts below spell this name out themselves, so a new name has to be put there
// too.
constexpr std::string_view kProgram = "scenario-crop";
// The help's lines are shorter than this.
constexpr std::size_t kHelpWidth = 92;

// A spelling that --edge accepts, with the edge it stands for; EdgeNamed compares it exactly, so
// "Left" is refused.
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

// An option, and what its help says about it; a switch has no value.
struct Option {
    // With its dashes, as typed. It is also the key under which the parser stores the option's
    // value.
    std::string_view name;
    // The placeholder that the help shows for the value. An empty one is what marks a switch:
    // TakeOption then refuses any "=".
    std::string_view value;
    // Written as one long line; Wrapped breaks it to fit the column it lands in.
    std::string_view text;
};

constexpr Option kEdge{"--edge", "EDGE", "the edge to cut: bottom, top, left or right"};
constexpr Option kTiles{"--tiles", "N",
                        "how many rows (bottom, top) or columns (left, right) to cut; one at "
                        "least must remain"};
constexpr Option kLeft{"--left", "L", "how many plot columns to cut off the left edge"};
constexpr Option kRight{"--right", "R", "how many plot columns to cut off the right edge"};
constexpr Option kBottom{"--bottom", "B", "how many plot rows to cut off the bottom edge"};
constexpr Option kTop{"--top", "T", "how many plot rows to cut off the top edge"};
constexpr Option kKeep{"--keep", "X0,Y0,X1,Y1",
                       "keep the box of plots from X0,Y0 (its lower left corner) to X1,Y1 (its "
                       "upper right corner), corners included, and cut the rest; the box must lie "
                       "on the map"};
// The options of a box crop by counts, in the order of crop::kCropEdges.
constexpr std::array<const Option*, 4> kBoxCounts = {&kLeft, &kRight, &kBottom, &kTop};
constexpr Option kOutput{"--output", "NEW",
                         "write the cropped scenario to NEW instead, replacing a file of that "
                         "name; NEW may not be FILE itself, however it is named"};
constexpr Option kPng{"--png", "PICTURE",
                      "also write a PNG picture of the map to PICTURE, the strip that the crop "
                      "would cut shaded in red, replacing a file of that name; PICTURE may not "
                      "be FILE itself, however it is named"};
constexpr Option kJson{"--json", "", "print the same as one JSON object"};
constexpr Option kKeepWrap{"--keep-wrap", "",
                           "keep the map's wrap lines as FILE has them (a crop switches east-west "
                           "wrapping off)"};
constexpr Option kKeepStarts{"--keep-starts", "",
                             "keep each start where FILE puts it, moved with the map, and drop a "
                             "player whose start lies in the cut (a crop takes a player's start "
                             "from its own last settler)"};
// Bears the same name as kNoBackup and differs in its help only. The parser stores options by
// name, so Finished can look up kNoBackup for both commands.
constexpr Option kPreviewNoBackup{"--no-backup", "",
                                  "answer for a crop with --no-backup, which needs no room "
                                  "beside FILE for a backup"};
constexpr Option kAll{"--all", "",
                      "undo every crop that has a backup in one step: put FILE back as it was "
                      "before its first crop"};
constexpr Option kNoBackup{"--no-backup", "",
                           "keep no backup of FILE, so that undo cannot take this crop back (a "
                           "crop with --output keeps none: FILE stays as it is)"};

// A command: its name, its arguments as the usage shows them, a line for the tool's help, what
// its own help says, and the options it takes.
struct CommandHelp {
    // Copied to the Command that parsing returns, and the key by which CommandOf finds this entry.
    CommandKind kind;
    std::string_view name;
    // One line for each form of the command.
    std::vector<std::string_view> arguments;
    // Printed behind two spaces and a name padded to ten, so a second line in it must bring its
    // own twelve spaces.
    std::string_view purpose;
    // Printed as it stands, unlike an option's text: its line breaks are set by hand.
    std::string_view text;
    // The options that the parser accepts for this command, in the order of its help. One that is
    // missing here is refused as unknown, even if Finished reads it.
    std::vector<Option> options;
};

// Built at the first call and never changed after it. CommandNamed, CommandOf and the parser hand
// out or hold references and pointers into this vector, which a later change could leave dangling.
// The order here is the order in the tool's help.
const std::vector<CommandHelp>& Commands() {
    static const std::vector<CommandHelp> commands{
        {CommandKind::Summary,
         "summary",
         {"[--json] FILE"},
         "print what the scenario FILE sets, as the window shows it",
         "Prints what the scenario FILE sets, as the window shows it: the victory kinds enabled,\n"
         "the starting era, speed, calendar, game turn and turn limit, four numeric settings, the\n"
         "mod path, the number of teams, the map's width and height, the description and the game\n"
         "options, then the players: number, civilization, leader, team, start, cities and units,\n"
         "empty slots and placeholders marked. FILE is only read. A file that holds no map\n"
         "header does not look like a scenario, and is refused.\n",
         {kJson}},
        {CommandKind::Crop,
         "crop",
         {"--edge EDGE --tiles N [--keep-wrap] [--keep-starts] [--output NEW] [--no-backup] "
          "[--json] FILE",
          "BOX [--keep-wrap] [--keep-starts] [--output NEW] [--no-backup] [--json] FILE"},
         "cut plot rows or columns off one edge of the map, or off several to keep a box;\n"
         "            rewrites FILE in place unless --output is given",
         "Cuts N plot rows or columns off one edge of the map of the scenario FILE, or keeps BOX:\n"
         "the rows and columns outside it go off all four edges in one run. The crop rewrites\n"
         "FILE in place, unless --output is given: the cropped scenario then goes to NEW, and "
         "FILE\n"
         "stays as it is. The plots and signs outside the kept map go, and so do the players who\n"
         "start there, with their units, cities and teams; the others are renumbered, and the map\n"
         "header gets the new size. Each line is read as the game reads it: what the game does\n"
         "not read stays as written. The new file takes the old one's place only once it is\n"
         "complete and on the disk: a crop that is refused or fails leaves every file as it was,\n"
         "and a crop that would change no byte of FILE leaves it untouched. FILE as it was is\n"
         "kept beside it as a backup, for the last 10 crops of FILE and the first, which\n"
         "'scenario-crop undo FILE' puts back; a backup that cannot be made, its name too long\n"
         "included, refuses the crop. A crop switches east-west wrapping off and takes each\n"
         "player's start from its own last settler, unless --keep-wrap or --keep-starts keeps\n"
         "them as FILE has them. Prints the size before and after, the players dropped and why,\n"
         "the teams dropped, the players and teams renumbered, the starts moved to a last\n"
         "settler, the cities of dropped players outside the cut, the kept players that lose\n"
         "cities, how many cities, units and signs went, whether east-west wrap went off, the\n"
         "plot and sign counts written where they differ from the map's plots and the signs\n"
         "written, and how many team-reveal lines, LF line ends and empty lines the rewrite\n"
         "changed; with --json also what each player has and keeps.\n",
         {kEdge, kTiles, kLeft, kRight, kBottom, kTop, kKeep, kKeepWrap, kKeepStarts, kOutput,
          kNoBackup, kJson}},
        {CommandKind::Preview,
         "preview",
         {"[--edge EDGE --tiles N | BOX] [--keep-wrap] [--keep-starts] [--no-backup] "
          "[--png PICTURE] [--json] FILE"},
         "print what the same crop would do, and draw the map; changes no scenario",
         "Prints what crop with the same --edge and --tiles, or the same BOX, and the same\n"
         "--keep-wrap, --keep-starts and --no-backup, would do, in the same form, or refuses as\n"
         "the crop would, its files included: it makes and removes a work file beside FILE as the\n"
         "crop would, and checks that the name of FILE leaves room for its backup's. Without a\n"
         "cut it prints the map's size. No scenario changes.\n",
         {kEdge, kTiles, kLeft, kRight, kBottom, kTop, kKeep, kKeepWrap, kKeepStarts,
          kPreviewNoBackup, kPng, kJson}},
        {CommandKind::Undo,
         "undo",
         {"[--all] [--json] FILE"},
         "put FILE back as it was before its last crop, or its first with --all",
         "Puts the scenario FILE back as it was before its last crop, from the newest of the\n"
         "backups that crops keep beside it, in one step; a second undo goes one crop further\n"
         "back. The backups of the last 10 crops are kept, and that of the first: after the\n"
         "tenth undo the next goes straight back to FILE as it was before its first crop, the\n"
         "original, past the crops whose backups went. With --all, undo puts the original back\n"
         "at once. It refuses, changing nothing, a FILE without a backup, and a FILE that has\n"
         "changed since its last crop, whose changes the undo would lose. Prints the size of the\n"
         "map put back, how many crops are left to undo, and whether the next undo goes back to\n"
         "the original.\n",
         {kAll, kJson}},
    };
    return commands;
}

constexpr std::string_view kExitStatus =
    "Exit status: 0 done; 1 the command failed or was refused, its message on the standard\n"
    "error; 2 a command line that scenario-crop does not understand, a count that is no integer\n"
    "among them.\n";

constexpr std::string_view kConventions =
    "EDGE is bottom, top, left or right. BOX is any of --left, --right, --bottom and --top, an\n"
    "edge not named losing no plots, or else --keep; x counts from the left edge, y from the\n"
    "bottom, both from 0, as the game counts them. Options may stand anywhere after the\n"
    "command, as \"--name value\" or \"--name=value\"; \"--\" ends them. No value may be empty,\n"
    "and every count must be an integer.\n";

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

// A lone "-" is no option and so counts as a FILE. An empty argument does too, which lets Set
// refuse it as an empty FILE.
bool IsOption(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

// The error carries no command kind, since at this point no command has been recognised.
const CommandHelp& CommandNamed(std::string_view name) {
    for (const CommandHelp& command : Commands()) {
        if (command.name == name) {
            return command;
        }
    }
    throw UsageError("unknown command '" + std::string(name) + "'");
}

// The command of that kind; none for Help and Version, which are the tool's own.
const CommandHelp* CommandOf(CommandKind kind) {
    // A null result is how HelpText and HelpCommandLine know to answer for the tool as a whole.
    const auto command =
        std::find_if(Commands().begin(), Commands().end(),
                     [kind](const CommandHelp& known) { return known.kind == kind; });
    return command == Commands().end() ? nullptr : &*command;
}

// text in lines that end before kHelpWidth, each after the first starting at column indent.
std::string Wrapped(std::string_view text, std::size_t indent) {
    std::string lines;
    std::size_t column = indent;
    while (!text.empty()) {
        // The next word's length: up to the next space, or all that is left when find gives npos.
        const std::size_t end = std::min(text.find(' '), text.size());
        // Breaks only behind a word already on the line, so a word too long for any line still
        // gets one and the loop goes on. The 1 is the space before the word: at column 80 a word
        // of 20 would end at 101, past 92, and starts a new line.
        if (column > indent && column + 1 + end > kHelpWidth) {
            lines += '\n';
            lines.append(indent, ' ');
            column = indent;
        } else if (column > indent) {
            lines += ' ';
            ++column;
        }
        lines += text.substr(0, end);
        column += end;
        // Drops the word and the space behind it. The last word has no such space, and
        // remove_prefix past the end would be undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// The command's forms, each on lines of its own that start at column indent after the first, a
// long form going on under its arguments.
std::string UsageOf(const CommandHelp& command, std::size_t indent) {
    std::string lines;
    // The trailing space is part of the width, so that wrapped lines start right under the first
    // argument: "scenario-crop undo " is 19 long, which with an indent of 7 puts them at column
    // 26.
    const std::string name = std::string(kProgram) + " " + std::string(command.name) + " ";
    for (const std::string_view form : command.arguments) {
        if (!lines.empty()) {
            lines += '\n';
            lines.append(indent, ' ');
        }
        lines += name + Wrapped(form, indent + name.size());
    }
    return lines;
}

// A switch shows its bare name, another option its name and placeholder, such as "--tiles N".
std::string OptionForm(const Option& option) {
    return option.value.empty() ? std::string(option.name)
                                : std::string(option.name) + " " + std::string(option.value);
}

// Each option's form, padded to one column, then its text.
std::string OptionLines(const std::vector<Option>& options) {
    // Starts from the help line's own form, which is not in options. The width then covers every
    // form printed, and the unsigned subtraction below cannot wrap around.
    std::size_t width = std::string_view("-h, --help").size();
    for (const Option& option : options) {
        width = std::max(width, OptionForm(option).size());
    }
    std::string lines;
    const auto line = [&](const std::string& form, std::string_view text) {
        // The text starts at width + 4: two spaces, the padded form and two more. With a width of
        // 10, "--json" gets 6 spaces behind it and the text begins at column 14.
        lines += "  " + form + std::string(width + 2 - form.size(), ' ') +
                 Wrapped(text, width + 4) + "\n";
    };
    for (const Option& option : options) {
        line(OptionForm(option), option.text);
    }
    line("-h, --help", "print this help");
    return lines;
}

std::string ToolHelp() {
    std::string text = "usage: ";
    // As wide as "usage: ", so that the usage lines stand under one another.
    const std::string indent = "       ";
    for (const CommandHelp& command : Commands()) {
        // Each entry ends with the indent for the one after it; the last indent serves the "help"
        // line added below.
        text += UsageOf(command, indent.size()) + "\n" + indent;
    }
    text += std::string(kProgram) + " help [COMMAND]\n" + indent + std::string(kProgram) +
            " --version\n\n"
            "Summary, crop, preview and undo of the scenario files of Civilization 4 BTS\n"
            "(WorldBuilder saves).\n\n";
    for (const CommandHelp& command : Commands()) {
        const std::string name(command.name);
        // Names must stay within ten characters: the subtraction is unsigned, and a longer name
        // would ask for an enormous string. "summary" gets 3 spaces.
        text +=
            "  " + name + std::string(10 - name.size(), ' ') + std::string(command.purpose) + "\n";
    }
    text += "\n" + std::string(kConventions) +
            "'scenario-crop help COMMAND' explains a command.\n\n" + std::string(kExitStatus);
    return text;
}

// The indent given to UsageOf is the length of "usage: ", which lines up a command's second form
// with its first.
std::string CommandHelpText(const CommandHelp& command) {
    return "usage: " + UsageOf(command, std::string_view("usage: ").size()) + "\n\n" +
           std::string(command.text) + "\nOptions:\n" + OptionLines(command.options) + "\n" +
           std::string(kConventions) + "\n" + std::string(kExitStatus);
}

// Takes the command's kind only to put it into the error, as this function stands outside the
// parser and cannot use its Error.
crop::CropEdge EdgeNamed(std::string_view name, CommandKind command) {
    for (const EdgeName& known : kEdgeNames) {
        if (known.name == name) {
            return known.edge;
        }
    }
    throw UsageError("unknown edge '" + std::string(name) + "'", command);
}

// "help", "--help" or "-h", then a command's name or nothing.
Command HelpCommand(const std::vector<std::string>& args) {
    // The word for help itself is args[0], so two arguments mean one topic.
    if (args.size() > 2) {
        throw UsageError("help takes one command name at most");
    }
    // The kind is left at its default, as Finished also leaves it when a command's own help is
    // asked for; topic alone tells which help is wanted.
    Command command;
    if (args.size() == 2) {
        // An unknown topic throws from CommandNamed, so "help foo" is an error and does not print
        // the general help.
        command.topic = CommandNamed(args[1]).kind;
    }
    return command;
}

Command VersionCommand(const std::vector<std::string>& args) {
    // Nothing may follow, not even --help.
    if (args.size() > 1) {
        throw UsageError("--version takes no arguments");
    }
    Command command;
    command.kind = CommandKind::Version;
    return command;
}

// Collects the arguments that follow the command name.
class ArgumentParser {
  public:
    // Keeps references to both arguments, so they must outlive the parser. ParseCommandLine uses
    // it as a temporary within one expression.
    ArgumentParser(const CommandHelp& command, const std::vector<std::string>& args)
        : command_(command), args_(args) {}

    // The index moves on before Take runs, so that ValueOf finds the option's value at next_ and
    // can step over it in turn. Checks that involve several options wait for Finished, when all of
    // them are known.
    Command Parse() {
        while (next_ < args_.size()) {
            Take(args_[next_++]);
        }
        return Finished();
    }

  private:
    // The order of the tests matters. What follows "--" is a FILE whatever it looks like, so a
    // file named "-x" can be given; "--" and the help words must be caught before TakeOption,
    // which would call them unknown.
    void Take(const std::string& arg) {
        if (optionsEnded_ || !IsOption(arg)) {
            Set("FILE", arg);
        } else if (arg == "--") {
            optionsEnded_ = true;
        } else if (IsHelp(arg)) {
            // Only noted, so the arguments after it are still read: an unknown option behind
            // --help is refused all the same.
            helpAsked_ = true;
        } else {
            TakeOption(arg);
        }
    }

    void TakeOption(const std::string& arg) {
        // Splits at the first "=", so "--output=a=b" names --output with the value "a=b". Without
        // one, substr up to npos takes the whole argument as the name.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        // Searches this command's options only, by full name: "--png" is known to preview and
        // unknown to crop, and shortened names are not accepted.
        const auto option = std::find_if(command_.options.begin(), command_.options.end(),
                                         [&](const Option& known) { return known.name == name; });
        if (option == command_.options.end()) {
            throw Error("unknown option '" + arg + "'");
        }
        if (!option->value.empty()) {
            Set(name, ValueOf(arg, equals));
        } else if (equals == std::string::npos) {
            // Goes straight to Record, since Set would refuse the empty value that stands for a
            // switch.
            Record(name, std::string());
        } else {
            // Reached for "--json=" as well: the sign alone is enough, whatever follows it.
            throw Error(name + " takes no value");
        }
    }

    // The text behind "=", or else the next argument, whatever it looks like.
    std::string ValueOf(const std::string& arg, std::size_t equals) {
        if (equals != std::string::npos) {
            return arg.substr(equals + 1);
        }
        // "--left -3" therefore hands "-3" on as the value, not as an unknown option. Only the end
        // of the arguments counts as a missing value.
        if (next_ == args_.size()) {
            throw Error(arg + " needs a value");
        }
        // Moves past the value, or Parse would take it for FILE next.
        return args_[next_++];
    }

    // An empty value is refused: an unset shell variable must not read as no option.
    void Set(std::string_view what, std::string value) {
        if (value.empty()) {
            throw Error(std::string(what) + " is empty");
        }
        Record(what, std::move(value));
    }

    // The one place that adds to given_. A repeat is refused rather than replacing the earlier
    // value, and as FILE is stored here too, a second file name is reported as "FILE given twice".
    void Record(std::string_view what, std::string value) {
        if (given_.contains(what)) {
            throw Error(std::string(what) + " given twice");
        }
        given_.emplace(what, std::move(value));
    }

    Command Finished() const {
        Command command;
        // Comes before any check for what is missing, so that "crop --help" works without a FILE
        // or a cut.
        if (helpAsked_) {
            command.topic = command_.kind;
            return command;
        }
        command.kind = command_.kind;
        command.json = given_.contains(kJson.name);
        command.file = Required("FILE");
        // Either of the two chooses this way of cutting; if the other is absent, Required names it
        // below.
        const bool byEdge = given_.contains(kEdge.name) || given_.contains(kTiles.name);
        const bool byCounts = std::any_of(kBoxCounts.begin(), kBoxCounts.end(),
                                          [this](const Option* count) { return Given(*count); });
        const bool byKeep = Given(kKeep);
        // Counts ways, not options: "--left 2 --top 3" is one way and passes, "--left 2 --keep
        // 0,0,5,5" is two and is refused.
        if (int{byEdge} + int{byCounts} + int{byKeep} > 1) {
            throw Error(
                "say what to cut one way: --edge and --tiles, --left, --right, --bottom and "
                "--top, or --keep");
        }
        // A crop must cut, so one that names no way still goes to the edge branch and fails there
        // with "--edge is missing". A preview that names none leaves this false and skips all
        // three branches.
        command.cut = command.kind == CommandKind::Crop || byEdge || byCounts || byKeep;
        if (byCounts) {
            command.counts = BoxCounts();
        } else if (byKeep) {
            command.keep = KeptBoxOf(Required(kKeep.name));
        } else if (command.cut) {
            // Read before the count, so when both are wrong it is the edge that is reported.
            const crop::CropEdge edge = EdgeNamed(Required(kEdge.name), command_.kind);
            command.counts = crop::CropCounts(edge, CountOf(kTiles, Required(kTiles.name)));
        }
        // An option that was not given leaves an empty path. That cannot be mistaken for a given
        // one, because Set lets no empty value in.
        command.pngPath = ValueOr(kPng.name);
        command.outputPath = ValueOr(kOutput.name);
        // The switch turns a default off, so this is also true for commands that do not take the
        // option.
        command.keepBackup = !given_.contains(kNoBackup.name);
        command.options = {.keepWrap = Given(kKeepWrap), .keepStarts = Given(kKeepStarts)};
        command.undoAll = Given(kAll);
        return command;
    }

    bool Given(const Option& option) const { return given_.contains(option.name); }

    // The counts of the edges named, 0 for the others.
    crop::CropCounts BoxCounts() const {
        // Slots follow kBoxCounts, left, right, bottom, top, whatever order the options were typed
        // in: "--top 3 --left 2" gives 2, 0, 0, 3. The call of Box below relies on that order.
        std::array<std::int32_t, 4> counts{};
        for (std::size_t edge = 0; edge < kBoxCounts.size(); ++edge) {
            const Option& option = *kBoxCounts[edge];
            counts[edge] = Given(option) ? CountOf(option, ValueOr(option.name)) : 0;
        }
        return crop::CropCounts::Box(counts[0], counts[1], counts[2], counts[3]);
    }

    // Four integers X0,Y0,X1,Y1, the first corner at the left of and below the second or on it.
    // Whether the box lies on the map is the crop's to say, which knows the map.
    crop::KeptBox KeptBoxOf(std::string_view value) const {
        constexpr std::string_view kNeeds = "X0,Y0,X1,Y1, four integers";
        std::array<std::int32_t, 4> numbers{};
        std::string_view rest = value;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // The first three numbers must end at a comma, and the last takes all the rest.
            // "2,3,10" fails for want of a third comma, while "2,3,10,8,9" reaches IntegerOf with
            // "8,9" as its fourth number.
            const std::size_t comma = i + 1 < numbers.size() ? rest.find(',') : rest.size();
            if (comma == std::string_view::npos) {
                throw NotIntegers(kKeep, value, kNeeds);
            }
            // The whole value goes along with the part, so that the message quotes what was typed
            // and not a fragment of it.
            numbers[i] = IntegerOf(kKeep, rest.substr(0, comma), value, kNeeds);
            // Steps over the number and its comma; behind the last number there is no comma, and
            // min keeps the step within the text.
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
        const crop::KeptBox box{numbers[0], numbers[1], numbers[2], numbers[3]};
        // Equal corners pass, because both belong to the box: "4,4,4,4" keeps a single plot.
        if (box.x1 < box.x0 || box.y1 < box.y0) {
            throw Error("--keep needs X0 <= X1 and Y0 <= Y1");
        }
        return box;
    }

    // Here the number is the whole value, so the same text is both parsed and quoted.
    std::int32_t CountOf(const Option& option, std::string_view value) const {
        return IntegerOf(option, value, value, "an integer");
    }

    // The one gate of every count of the command line: number, part of the value given to
    // option, is an integer, or the command line is refused naming the option, what it needs and
    // the value given.
    std::int32_t IntegerOf(const Option& option, std::string_view number, std::string_view value,
                           std::string_view needs) const {
        // Only the conversion error is turned into a usage error; any other exception passes
        // through unchanged.
        try {
            return scenario::ParseInteger(number);
        } catch (const scenario::EConvertError&) {
            throw NotIntegers(option, value, needs);
        }
    }

    // Returns the error for the caller to throw. For "--left x" it reads "--left needs an integer,
    // not 'x'".
    UsageError NotIntegers(const Option& option, std::string_view value,
                           std::string_view needs) const {
        return Error(std::string(option.name) + " needs " + std::string(needs) + ", not '" +
                     std::string(value) + "'");
    }

    // The reference points into given_ and holds only while the parser lives; Finished copies what
    // it puts into the Command.
    const std::string& Required(std::string_view what) const {
        const auto given = given_.find(what);
        if (given == given_.end()) {
            throw Error(std::string(what) + " is missing");
        }
        return given->second;
    }

    // Gives an empty string where the option is absent. BoxCounts calls it only behind Given, so
    // no empty text is parsed as a count.
    std::string ValueOr(std::string_view name) const {
        const auto given = given_.find(name);
        return given == given_.end() ? std::string() : given->second;
    }

    // Adds the command's kind to the message, so that whoever catches the error knows which
    // command it concerns.
    UsageError Error(const std::string& message) const {
        return UsageError(message, command_.kind);
    }

    const CommandHelp& command_;
    const std::vector<std::string>& args_;
    // The next argument to read. It starts at 1 because args_[0] is the command's name.
    std::size_t next_ = 1;
    // Set by "--" and never cleared.
    bool optionsEnded_ = false;
    bool helpAsked_ = false;
    // The value of each option given, and of "FILE"; a switch's value is empty.
    std::map<std::string, std::string, std::less<>> given_;
};

}  // namespace

// Help and Version have no entry in the table, so both get the tool's help.
std::string HelpText(CommandKind command) {
    const CommandHelp* known = CommandOf(command);
    return known ? CommandHelpText(*known) : ToolHelp();
}

// The command line that prints the text of HelpText for the same kind: "scenario-crop help undo"
// for Undo, "scenario-crop help" where there is no entry.
std::string HelpCommandLine(CommandKind command) {
    const std::string tool = std::string(kProgram) + " help";
    const CommandHelp* known = CommandOf(command);
    return known ? tool + " " + std::string(known->name) : tool;
}

std::string VersionText() {
    return std::string(kProgram) + " " + CROPPER_VERSION + "\n";
}

// Expects the arguments without the program's own name, the command first. The words for help and
// version are tested before CommandNamed, which would refuse them as unknown commands.
Command ParseCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) {
        throw UsageError("no command given");
    }
    const std::string& first = args.front();
    if (first == "help" || IsHelp(first)) {
        return HelpCommand(args);
    }
    if (first == "--version") {
        return VersionCommand(args);
    }
    return ArgumentParser(CommandNamed(first), args).Parse();
}

}  // namespace cli
