#pragma once
// Text primitives that every reader and writer of scenario lines uses. Scenario text is bytes:
// nothing here decodes or converts a code page.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/messages.hpp"

namespace scenario {

// A text that is no integer. The message names the whole text as given, whatever bytes it holds.
class EConvertError : public ScenarioFailure {
  public:
    using ScenarioFailure::ScenarioFailure;
};

// 1-based position of the first occurrence of pattern in line, 0 when there is none.
// Case-sensitive; an empty pattern never matches.
std::size_t TextPos(std::string_view line, std::string_view pattern);

// Whether line contains pattern (TextPos greater than 0).
inline bool Contains(std::string_view line, std::string_view pattern) {
    return TextPos(line, pattern) > 0;
}

// line with every occurrence of pattern removed; after each removal the search starts again
// from the beginning, so an occurrence that a removal creates is removed too ("xx==" less "x="
// is empty). An empty pattern leaves the line unchanged. Time linear in the line's length.
std::string RemoveAll(std::string_view line, std::string_view pattern);

// line with every blank and then every TAB removed.
std::string Normalised(std::string_view line);

// Leading blanks, one sign, then decimal digits or hexadecimal digits behind "$", "x", "X",
// "0x" or "0X". Decimal values must fit 32 bits; hexadecimal ones may have up to eight
// significant digits and are read as a two's complement pattern.
// Throws EConvertError "'<text>' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

// Decimal text of n: no plus sign, no leading zeros, no grouping.
std::string IntegerText(std::int32_t n);

// Tells, in one scan of a line, which of a set of up to 64 patterns the line contains, each as
// Contains would find it. Each pattern is looked for at one byte of it, its anchor: the first of
// the anchor bytes given, in order of preference, that the pattern holds, else its first byte.
// Anchors rare in the text scanned make the scan fast; the result is the same whatever they are.
class PatternSet {
  public:
    using Mask = std::uint64_t;

    PatternSet(std::span<const std::string_view> patterns, std::string_view anchors);

    // Bit i is set when line contains pattern i. Time linear in the line's length.
    Mask Find(std::string_view line) const;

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
    Mask MatchesAt(std::string_view line, std::size_t at, Mask candidates) const;

    std::vector<Pattern> patterns_;
    std::vector<AnchorSlot> slots_;
    // For each byte, 1 + the index of its slot, or 0 where no pattern is anchored at it.
    std::array<std::uint8_t, 256> slotOf_{};
};

// Finds, in one scan of stored lines (LineReader::ReadStoredLines), the few lines that may hold
// one of a set of key patterns, so that only those are looked at line by line. Each pattern
// holds an "="; its name is what stands before its first "=", blanks and TABs aside. A line whose
// text as read or whose normalised line contains a pattern has, at some "=", bytes before it
// that spell the pattern's name once blanks, TABs and CRs are skipped: only such lines are found.
// Every line that contains a pattern is found; a line found may still contain none.
class KeyScanner {
  public:
    // At most 32 distinct names.
    explicit KeyScanner(std::span<const std::string_view> patterns);

    // The next line at or after offset from of stored (a line start) that may hold a pattern,
    // as stored but without its LF; from moves past it. Nothing when no line is left.
    std::optional<std::string_view> NextLine(std::string_view stored, std::size_t& from) const;

  private:
    bool NameEndsAt(std::string_view stored, std::size_t equals) const;

    // Names reversed, so that they are compared from the "=" backwards.
    std::vector<std::string> reversedNames_;
    // For each byte, the names whose last byte it is, one bit per name.
    std::array<std::uint32_t, 256> namesEndingIn_{};
};

}  // namespace scenario
