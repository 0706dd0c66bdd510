#pragma once
// The block structure that the later passes can carry through without losing a line: team,
// player, plot and sign blocks stand one after the other, each closed by its end marker before
// another block starts; unit and city blocks stand inside plot blocks (or alone) and are closed
// before their plot ends; a marker line holds one marker and mentions none of the keys that a
// pass rewrites or removes; there is at most one map header, and no key of the header stands
// inside a block; the team blocks stand before the player blocks, and these before the map header,
// where the placeholders of dropped blocks are written; no block grows beyond a bound.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "crop/crop_error.hpp"
#include "crop/line_keys.hpp"

namespace crop {

enum class BlockKind { None, Team, Player, Plot, Sign, Unit, City };

// A block marker: the key of its text, the kind of block, and whether it begins or ends one.
struct BlockMarker {
    LineKey key;
    BlockKind kind;
    bool begins;
};

// The largest block a crop holds in memory; real blocks are a few kilobytes.
inline constexpr std::int64_t kMaxBlockBytes = 16 * 1024 * 1024;

class BlockStructureCheck {
  public:
    // Takes the next line of the scenario, which holds keys. Throws CropError naming the line
    // that breaks the structure. Most lines hold no marker and no key of the header: only the
    // bytes of their block grow.
    void Take(std::string_view line, const LineKeys& keys) {
        ++lineNumber_;
        if (keys.Among(kMarkerOrHeaderKeys).Empty()) {
            CountBytes(line);
        } else {
            TakeMarkerOrHeaderLine(line, keys);
        }
    }
    // Throws CropError when a block is still open at the end of the file.
    void Finish() const;

    // The block that the last line taken stands in (its begin line included, its end line not):
    // a team, player, plot or sign block, or none; unit and city blocks count as their plot.
    BlockKind Outer() const { return outer_.kind; }
    // Whether a map header was taken.
    bool SawMapHeader() const { return mapLine_ > 0; }

  private:
    struct OpenBlock {
        BlockKind kind = BlockKind::None;
        std::int64_t startLine = 0;
        std::int64_t bytes = 0;
    };

    static const LineKeys kMarkerOrHeaderKeys;

    void TakeMarkerOrHeaderLine(std::string_view line, const LineKeys& keys);
    BlockMarker MarkerAlone(const LineKeys& markers, const LineKeys& keys) const;
    void Open(const BlockMarker& marker);
    void Begin(BlockKind kind);
    void RefuseOutOfOrder(BlockKind kind);
    void End(BlockKind kind);
    void BeginMap();
    void RefuseHeaderKeyInBlock(const LineKeys& keys) const;
    void CountBytes(std::string_view line) {
        if (outer_.kind != BlockKind::None) {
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
