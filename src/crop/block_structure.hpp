#pragma once
// The block structure that the later passes rely on: every team, player, plot and unit block is
// closed by its end marker before another block of its kind starts and before the file ends, a
// player block before a plot block starts, and a unit block before its plot block ends.
// Otherwise a block buffer would swallow or discard lines.

#include <cstdint>
#include <optional>
#include <string>

namespace crop {

class CurrentLine;

class BlockStructureCheck {
  public:
    // Takes the next line of the scenario. Throws CropError naming the block left open.
    void Take(CurrentLine& line);
    // Throws CropError when a block is still open at the end of the file.
    void Finish() const;

  private:
    struct OpenBlock {
        const char* marker = nullptr;
        std::optional<std::int64_t> startLine;
    };

    void Open(OpenBlock& block);
    static void Close(OpenBlock& block);
    [[noreturn]] static void Fail(const OpenBlock& block);

    std::int64_t lineNumber_ = 0;
    OpenBlock team_{"BeginTeam", {}};
    OpenBlock player_{"BeginPlayer", {}};
    OpenBlock plot_{"BeginPlot", {}};
    OpenBlock unit_{"BeginUnit", {}};
};

}  // namespace crop
