#pragma once
// The block structure that the later passes can carry through without losing a line: team,
// player, plot and sign blocks stand one after the other, each closed by its end marker before
// another block starts; unit and city blocks stand inside plot blocks (or alone) and are closed
// before their plot ends; a marker line holds one marker and none of the keys that a pass
// rewrites or removes; there is at most one map header; no block grows beyond a bound.

#include <cstdint>
#include <string>
#include <string_view>

#include "crop/line_keys.hpp"

namespace crop {

enum class BlockKind { None, Team, Player, Plot, Sign, Unit, City };

// The largest block a crop holds in memory; real blocks are a few kilobytes.
inline constexpr std::int64_t kMaxBlockBytes = 16 * 1024 * 1024;

class BlockStructureCheck {
  public:
    // Takes the next line of the scenario, which holds keys. Throws CropError naming the line
    // that breaks the structure.
    void Take(std::string_view line, const LineKeys& keys);
    // Throws CropError when a block is still open at the end of the file.
    void Finish() const;

    // The block that the last line taken stands in (its begin line included, its end line not):
    // the innermost one.
    BlockKind Innermost() const {
        return inner_.kind != BlockKind::None ? inner_.kind : outer_.kind;
    }

  private:
    struct OpenBlock {
        BlockKind kind = BlockKind::None;
        std::int64_t startLine = 0;
        std::int64_t bytes = 0;
    };

    void Begin(BlockKind kind);
    void End(BlockKind kind);
    void BeginMap();
    void CountBytes(std::string_view line);
    [[noreturn]] static void Unterminated(const OpenBlock& block);
    [[noreturn]] void Fail(const std::string& what) const;

    std::int64_t lineNumber_ = 0;
    std::int64_t mapLine_ = 0;
    OpenBlock outer_;
    OpenBlock inner_;
};

}  // namespace crop
