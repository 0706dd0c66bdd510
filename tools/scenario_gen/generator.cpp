/*
 * Checks the options, then writes the scenario's blocks in a fixed order: game, teams, players,
 * map, plots. The layout is built before the first line and handed to both the player blocks and
 * the plot blocks, so that they work from the same starts. All text passes through one sink that
 * holds some of it back, so the closing Finish is needed to bring out the last lines and to report
 * a failed stream.
 */
#include "generator.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "header_blocks.hpp"
#include "line_sink.hpp"
#include "map_layout.hpp"
#include "plot_blocks.hpp"

namespace scenario_gen {

namespace {

void Require(bool holds, const char* message) {
    if (!holds) {
        throw std::invalid_argument(message);
    }
}

// Widened before multiplying: 50000 x 50000 is 2500000000, which does not fit in 32 bits.
std::int64_t PlotCount(const GeneratorOptions& options) {
    return std::int64_t{options.width} * options.height;
}

}  // namespace

std::int32_t SlotCount(const GeneratorOptions& options) {
    return std::max(options.slots, options.players);
}

void CheckOptions(const GeneratorOptions& options) {
    // Both sides are checked before their product is used, as two negative sides would give a
    // positive plot count.
    Require(options.width >= 1, "the width must be at least 1");
    Require(options.height >= 1, "the height must be at least 1");
    // The plot count line holds a 32-bit number.
    Require(PlotCount(options) <= std::numeric_limits<std::int32_t>::max(),
            "the map has more plots than a scenario can count");
    Require(options.players >= 0, "the number of players must not be negative");
    Require(options.players <= PlotCount(options), "there are more players than plots");
    Require(options.slots >= 0, "the number of slots must not be negative");
    Require(options.settlers >= 0, "the number of settlers must not be negative");
    Require(options.otherUnits >= 0, "the number of other units must not be negative");
}

void WriteScenario(const GeneratorOptions& options, std::ostream& out) {
    CheckOptions(options);
    const MapLayout layout(options);
    LineSink sink(out, options.lineEnd);
    WriteGameBlock(sink, options);
    WriteTeamBlocks(sink, options);
    WritePlayerBlocks(sink, options, layout);
    WriteMapBlock(sink, options);
    WritePlotBlocks(sink, options, layout);
    sink.Finish();
}

void WriteScenarioFile(const GeneratorOptions& options, const std::string& path) {
    // Checked before the file is opened, because opening empties an existing file; bad options
    // thus leave it untouched.
    CheckOptions(options);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    }
    try {
        WriteScenario(options, out);
        // Closing writes out what the stream still holds. A failure there sets the stream's state
        // instead of throwing, which is why the state is tested once more below.
        out.close();
    } catch (const std::runtime_error&) {
        // Replaces the sink's message, which names no file. A std::invalid_argument is not a
        // runtime error and passes through unchanged.
        throw std::runtime_error("cannot write " + path);
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace scenario_gen
