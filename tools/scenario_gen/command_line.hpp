#pragma once
// The arguments of scenario-gen.

#include <span>
#include <string>
#include <string_view>

#include "generator.hpp"

namespace scenario_gen {

struct Arguments {
    GeneratorOptions options;
    std::string outputPath;
    bool helpWanted = false;
};

// Throws std::invalid_argument naming the argument that could not be taken.
Arguments ParseArguments(std::span<const std::string_view> arguments);

std::string_view UsageText();

}  // namespace scenario_gen
