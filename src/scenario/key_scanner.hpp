#pragma once
// The key scanners of the summary and of the players: the few lines of a block of stored text
// that may hold one of their keys or words, found in one scan of the block.

#include <array>
#include <bitset>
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
    bool MayEndName(char beforeLast, char last) const {
        return mayEndIn_[static_cast<unsigned char>(beforeLast) * 256u +
                         static_cast<unsigned char>(last)];
    }
    bool NameEndsAt(std::string_view stored, std::size_t equals) const;

    // Names reversed, so that they are compared from the "=" backwards.
    std::vector<std::string> reversedNames_;
    // For each byte, the names whose last byte it is, one bit per name.
    std::array<std::uint32_t, 256> namesEndingIn_{};
    // For each two bytes before an "=", whether a name may end in them: they are a name's last
    // two, or a skipped byte stands among them. Most "=" of a scenario are passed over by this
    // one look.
    std::bitset<256 * 256> mayEndIn_;
};

// Finds, in one scan of stored lines, the few lines that may hold a word without "=" (a block
// marker), by a pair of bytes that stands in a row in the word and seldom in a scenario. A line
// whose text as read holds the word holds the pair in its stored text, or the pair's second byte
// right after a CR (the reader drops a CR inside a line): only such lines are found. Every line
// that holds the word is found; a line found may still not hold it.
class PairScanner {
  public:
    // The pair: two bytes, neither of them a CR or an LF.
    explicit PairScanner(std::string_view pair);

    // Appends to lines the start of each line of stored that may hold the word, in order.
    void FindLines(std::string_view stored, std::vector<std::size_t>& lines) const;

  private:
    bool PairEndsAt(std::string_view stored, std::size_t at) const;

    char first_ = 0;
    char second_ = 0;
};

}  // namespace scenario
