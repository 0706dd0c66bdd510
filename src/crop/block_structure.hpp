#pragma once
// The block structure that the later passes can carry through without losing a line: the game
// settings, team, player, map header, plot and sign blocks stand one after the other, each closed
// by its end marker before another block starts; unit and city blocks stand inside plot blocks
// (or outside every block, where the game reads neither) and are closed before their plot ends; a
// marker stands alone on its line; there is at most one map header, and no size of the map stands
// inside a block but the map header and the game settings; the team blocks stand before the
// player blocks, and these before the map header, where the placeholders of dropped blocks are
// written; no block grows beyond a bound.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "crop/crop_error.hpp"
#include "crop/line_keys.hpp"

namespace crop {

// The largest block a crop holds in memory; real blocks are a few kilobytes.
inline constexpr std::int64_t kMaxBlockBytes = 16 * 1024 * 1024;

class BlockStructureCheck {
  public:
    // Takes the next line of the scenario, which holds keys where it stands (in Current()).
    // Throws CropError naming the line that breaks the structure. Most lines hold no marker and
    // no size: only the bytes of their block grow.
    void Take(std::string_view line, const LineKeys& keys) {
        ++lineNumber_;
        if (keys.Among(kMarkerOrSizeKeys).Empty()) {
            CountBytes(line);
        } else {
            TakeMarkerOrSizeLine(line, keys);
        }
    }
    // Throws CropError when a block is still open at the end of the file.
    void Finish() const;

    // The block that the next line stands in: a unit or city block inside its plot, or else the
    // outer block.
    BlockKind Current() const { return inner_.kind != BlockKind::None ? inner_.kind : outer_.kind; }
    // Whether a map header was taken.
    bool SawMapHeader() const { return mapLine_ > 0; }
    // The number of the last line taken, from 1.
    std::int64_t LineNumber() const { return lineNumber_; }

  private:
    struct OpenBlock {
        BlockKind kind = BlockKind::None;
        std::int64_t startLine = 0;
        std::int64_t bytes = 0;
    };

    static const LineKeys kMarkerOrSizeKeys;

    void TakeMarkerOrSizeLine(std::string_view line, const LineKeys& keys);
    const scenario::BlockMarker& MarkerAlone(const LineKeys& markers, const LineKeys& keys) const;
    void Begin(BlockKind kind);
    void BeginInPlot(BlockKind kind);
    void RefuseOutOfOrder(BlockKind kind);
    void End(BlockKind kind);
    void RefuseSizeInBlock(const LineKeys& keys) const;
    // The bytes of a block that a pass collects whole: a team, player, plot or sign block.
    void CountBytes(std::string_view line) {
        if (outer_.kind != BlockKind::None && outer_.kind != BlockKind::Game &&
            outer_.kind != BlockKind::Map) {
            outer_.bytes += static_cast<std::int64_t>(line.size()) + 2;
            if (outer_.bytes > kMaxBlockBytes) {
                TooLong(outer_);
            }
        }
    }
    [[noreturn]] static void TooLong(const OpenBlock& block);
    [[noreturn]] static void Unterminated(const OpenBlock& block);
    // A refusal of kind naming the line taken last before values.
    [[noreturn]] void Fail(CropError::Kind kind, std::vector<std::string> values = {}) const;

    std::int64_t lineNumber_ = 0;
    std::int64_t mapLine_ = 0;
    std::int64_t firstPlayerLine_ = 0;
    OpenBlock outer_;
    OpenBlock inner_;
};

}  // namespace crop
