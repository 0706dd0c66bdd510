#pragma once
// The many-pattern matcher of the crop: which of a set of key texts a line contains, in one scan
// of the line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace scenario {

// Tells, in one scan of a line, which of a set of up to 64 patterns the line contains, each as
// Contains would find it. Each pattern is looked for at one byte of it, its anchor: the first of
// the anchor bytes given, in order of preference, that the pattern holds, else its first byte.
// Anchors rare in the text scanned make the scan fast; the result is the same whatever they are.
class PatternSet {
  public:
    using Mask = std::uint64_t;

    PatternSet(std::span<const std::string_view> patterns, std::string_view anchors);

    // Bit i is set when line contains pattern i. Time linear in the line's length. Where starts
    // is given, starts[i] is set to where the first occurrence of each pattern found begins.
    Mask Find(std::string_view line, std::uint32_t* starts = nullptr) const;

  private:
    // How many bytes around an anchor are looked at before any pattern is compared.
    static constexpr std::size_t kProbes = 3;

    struct Pattern {
        std::string_view text;
        std::size_t anchor = 0;
    };
    // The patterns anchored at one byte, and for each probe, a byte at a fixed distance from the
    // anchor: the patterns that the byte there leaves possible. A pattern that does not reach as
    // far as a probe is possible whatever stands there, or where the line ends before it.
    struct AnchorSlot {
        Mask patterns = 0;
        std::array<int, kProbes> distance{};
        std::array<std::array<Mask, 256>, kProbes> possibleWith{};
        std::array<Mask, kProbes> notReaching{};
    };

    void AddToSlot(std::size_t index);
    void ChooseProbes(AnchorSlot& slot) const;
    Mask Candidates(const AnchorSlot& slot, std::string_view line, std::size_t at) const;
    Mask MatchesAt(std::string_view line, std::size_t at, Mask candidates,
                   std::uint32_t* starts) const;

    std::vector<Pattern> patterns_;
    std::vector<AnchorSlot> slots_;
    // For each byte, 1 + the index of its slot, or 0 where no pattern is anchored at it.
    std::array<std::uint8_t, 256> slotOf_{};
};

}  // namespace scenario
