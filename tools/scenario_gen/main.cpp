// scenario-gen: writes a generated scenario to a file.

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "command_line.hpp"
#include "generator.hpp"

namespace {

// Also returned for options that parse but give no valid map, such as a width of 0.
constexpr int kUsageError = 2;

int Generate(const std::vector<std::string_view>& arguments) {
    const scenario_gen::Arguments parsed = scenario_gen::ParseArguments(arguments);
    if (parsed.helpWanted) {
        std::cout << scenario_gen::UsageText();
        return 0;
    }
    scenario_gen::WriteScenarioFile(parsed.options, parsed.outputPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The views point into argv, which lasts as long as the program; the program's own name is
    // skipped.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    try {
        return Generate(arguments);
    } catch (const std::invalid_argument& error) {
        // This handler must come before the general one, which would otherwise take these errors
        // too and return 1 without the usage text.
        std::cerr << "scenario-gen: " << error.what() << "\n" << scenario_gen::UsageText();
        return kUsageError;
    } catch (const std::exception& error) {
        std::cerr << "scenario-gen: " << error.what() << "\n";
        return 1;
    }
}
