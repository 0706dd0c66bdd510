// The arguments of scenario-gen.

#include "command_line.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace scenario_gen {
namespace {

// The vector is gone after the return, but its views point to string literals, which last for the
// whole run.
Arguments Parsed(std::vector<std::string_view> arguments) {
    return ParseArguments(arguments);
}

TEST(GeneratorArguments, TakesEveryOptionAndTheOutput) {
    // The seed is above 2147483647, the largest signed 32-bit value, so this fails if seeds are
    // parsed as signed. The zero for units shows that zero is accepted as a value.
    const Arguments parsed =
        Parsed({"--width", "120", "--height", "80", "--players", "7", "--slots", "20", "--settlers",
                "2", "--units", "0", "--seed", "4000000000", "--line-end", "crlf", "--description",
                "Big map", "out.CivBeyondSwordWBSave"});

    EXPECT_EQ(parsed.outputPath, "out.CivBeyondSwordWBSave");
    EXPECT_EQ(parsed.options.width, 120);
    EXPECT_EQ(parsed.options.height, 80);
    EXPECT_EQ(parsed.options.players, 7);
    EXPECT_EQ(parsed.options.slots, 20);
    EXPECT_EQ(parsed.options.settlers, 2);
    EXPECT_EQ(parsed.options.otherUnits, 0);
    EXPECT_EQ(parsed.options.seed, 4000000000u);
    EXPECT_EQ(parsed.options.lineEnd, LineEnd::CrLf);
    EXPECT_EQ(parsed.options.description, "Big map");
}

TEST(GeneratorArguments, DescribesTheMapWhenNoDescriptionIsGiven) {
    EXPECT_EQ(
        Parsed({"--width", "9", "--height", "7", "--players", "3", "out"}).options.description,
        "Generated map, 9 x 7 plots, 3 players");
    // An empty description that was given is kept, and does not count as one left out.
    EXPECT_EQ(Parsed({"--description", "", "out"}).options.description, "");
}

TEST(GeneratorArguments, HelpNeedsNoOutput) {
    // The same call without --help and without an output path is refused in the test below.
    EXPECT_TRUE(Parsed({"--help"}).helpWanted);
}

TEST(GeneratorArguments, RefusesWhatItCannotTake) {
    // In order: no arguments, no output path, a word for a number, a number with trailing text, a
    // negative seed, an unknown line end, an unknown option, an option without its value, and two
    // output paths. Each list should have a single fault, so that another check can't hide the one
    // meant.
    const std::vector<std::vector<std::string_view>> refused = {
        {},
        {"--width", "10"},
        {"--width", "ten", "out"},
        {"--width", "10x", "out"},
        {"--seed", "-1", "out"},
        {"--line-end", "cr", "out"},
        {"--colour", "red", "out"},
        {"out", "--height"},
        {"one", "two"},
    };
    for (const auto& arguments : refused) {
        EXPECT_THROW(Parsed(arguments), std::invalid_argument) << testing::PrintToString(arguments);
    }
}

}  // namespace
}  // namespace scenario_gen
