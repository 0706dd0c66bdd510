/*
 * Turns the argument list into generator options and an output path in one pass from left to
 * right. A word that starts with two dashes must be a known option and takes the next argument as
 * its value; any other word is the output path. Options that hold a count go through a table
 * pairing each name with the member it sets, while the rest are told apart by name. What cannot be
 * taken is thrown as std::invalid_argument, but whether the numbers make a valid map is not judged
 * here.
 */
#include "command_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace scenario_gen {

namespace {

template <typename Number>
Number NumberFrom(std::string_view option, std::string_view text) {
    // std::from_chars skips no blanks, takes no plus sign and stops at the first character that
    // does not fit. The end pointer is therefore compared as well: "12x" parses as 12 but leaves
    // the x, and is refused. Empty text and numbers too large for Number set an error, so
    // 3000000000 is refused for a count but taken as a seed.
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        throw std::invalid_argument(std::string(option) + " takes a number, not '" +
                                    std::string(text) + "'");
    }
    return value;
}

LineEnd LineEndFrom(std::string_view text) {
    if (text == "lf") {
        return LineEnd::Lf;
    }
    if (text == "crlf") {
        return LineEnd::CrLf;
    }
    throw std::invalid_argument("--line-end takes lf or crlf, not '" + std::string(text) + "'");
}

// The options that take a count, and the member of the options that each sets.
struct CountOption {
    std::string_view name;
    std::int32_t GeneratorOptions::*member;
};

constexpr std::array<CountOption, 6> kCountOptions{{
    {"--width", &GeneratorOptions::width},
    {"--height", &GeneratorOptions::height},
    {"--players", &GeneratorOptions::players},
    {"--slots", &GeneratorOptions::slots},
    {"--settlers", &GeneratorOptions::settlers},
    {"--units", &GeneratorOptions::otherUnits},
}};
// A name added here also needs a branch of its own in TakeOption, whose last branch takes what is
// left as the description.
constexpr std::array<std::string_view, 3> kOtherOptions{"--seed", "--line-end", "--description"};

const CountOption* CountOptionNamed(std::string_view name) {
    const auto found =
        std::find_if(kCountOptions.begin(), kCountOptions.end(),
                     [name](const CountOption& option) { return option.name == name; });
    return found == kCountOptions.end() ? nullptr : &*found;
}

bool IsOption(std::string_view name) {
    return CountOptionNamed(name) != nullptr ||
           std::find(kOtherOptions.begin(), kOtherOptions.end(), name) != kOtherOptions.end();
}

// Expects a name that IsOption has accepted, since no branch here refuses an unknown one.
void TakeOption(std::string_view name, std::string_view value, GeneratorOptions& options) {
    if (const CountOption* count = CountOptionNamed(name)) {
        options.*(count->member) = NumberFrom<std::int32_t>(name, value);
    } else if (name == "--seed") {
        options.seed = NumberFrom<std::uint32_t>(name, value);
    } else if (name == "--line-end") {
        options.lineEnd = LineEndFrom(value);
    } else {
        options.description = value;
    }
}

void TakeOutputPath(std::string_view argument, Arguments& parsed) {
    // An empty path stands for "none yet", so an empty argument counts as no output file.
    if (!parsed.outputPath.empty()) {
        throw std::invalid_argument("more than one output file: " + std::string(argument));
    }
    parsed.outputPath = argument;
}

// With the default sizes this gives "Generated map, 40 x 24 plots, 4 players".
std::string DefaultDescription(const GeneratorOptions& options) {
    return "Generated map, " + std::to_string(options.width) + " x " +
           std::to_string(options.height) + " plots, " + std::to_string(options.players) +
           " players";
}

bool Mentions(std::span<const std::string_view> arguments, std::string_view option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

}  // namespace

Arguments ParseArguments(std::span<const std::string_view> arguments) {
    Arguments parsed;
    // Looked for before anything is parsed, so help is given even beside arguments that would be
    // refused.
    if (Mentions(arguments, "--help")) {
        parsed.helpWanted = true;
        return parsed;
    }
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        if (!arguments[n].starts_with("--")) {
            TakeOutputPath(arguments[n], parsed);
            continue;
        }
        const std::string_view name = arguments[n];
        if (!IsOption(name)) {
            throw std::invalid_argument("unknown option " + std::string(name));
        }
        // Steps on to the value, and the loop's own step then passes it. The value is not checked
        // for leading dashes, so "--width --height" fails as a bad number rather than as a missing
        // value.
        if (++n == arguments.size()) {
            throw std::invalid_argument(std::string(name) + " needs a value");
        }
        TakeOption(name, arguments[n], parsed.options);
    }
    if (parsed.outputPath.empty()) {
        throw std::invalid_argument("no output file given");
    }
    // Done after the loop because the text needs the final sizes, wherever they stood among the
    // arguments. Asking for the option rather than for an empty text keeps a description that was
    // deliberately given as empty.
    if (!Mentions(arguments, "--description")) {
        parsed.options.description = DefaultDescription(parsed.options);
    }
    return parsed;
}

// The defaults in brackets repeat the initial values in GeneratorOptions and have to be changed
// together with them.
std::string_view UsageText() {
    return "usage: scenario-gen [options] OUTPUT\n"
           "Writes a scenario of the game's WorldBuilder text format to OUTPUT.\n"
           "  --width N           plots across (40)\n"
           "  --height N          plots up (24)\n"
           "  --players N         players with a civilisation, a start and units (4)\n"
           "  --slots N           team and player blocks in all, at least the players (18)\n"
           "  --settlers N        settlers per player (1)\n"
           "  --units N           further units per player (2)\n"
           "  --seed N            the same seed gives the same file (1)\n"
           "  --line-end lf|crlf  line ends (lf)\n"
           "  --description TEXT  the Description line (default: a sentence naming the size)\n";
}

}  // namespace scenario_gen
