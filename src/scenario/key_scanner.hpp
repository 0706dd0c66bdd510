#pragma once
// The key scanner of the summary: the few lines of a block of stored text that may hold one of
// its keys, found in one scan of the block.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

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
