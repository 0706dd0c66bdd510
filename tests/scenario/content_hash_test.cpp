// The hash of written bytes: the published values of the algorithm, however the bytes are split.

#include "scenario/content_hash.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace scenario {
namespace {

// Checks ContentHash against fixed values, with the input added in two parts and byte by byte, and
// then the hash's text form. Pattern makes the long input: byte i is (i * 7 + 3) % 256, so it
// begins 3, 10, 17 and repeats after 256 bytes.
std::string Pattern(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>((i * 7 + 3) % 256);
    }
    return bytes;
}

// Short inputs take the tail's paths only, longer ones the stripes and a tail of each length.
TEST(ContentHash, GivesTheKnownValueWholeOrSplitAnywhere) {
    const struct {
        std::string bytes;
        std::uint64_t hash;
    } cases[] = {
        {"", 0xef46db3751d8e999},
        {"a", 0xd24ec4f1a98c6e5b},
        {"abc", 0x44bc2cf5ad770999},
        {"BeginMap\r\n\tgrid width=3\r\n", 0x37ddb76c0eed632e},
        {"0123456789abcdef0123456789abcdef0123456789", 0xa76190c3acf08a1c},
        {Pattern(1000), 0x5f235fa033f1a3fb},
    };
    for (const auto& [bytes, hash] : cases) {
        SCOPED_TRACE(bytes.size());
        // Runs from 0 to the full size inclusive, so one of the two parts is empty at either end
        // and an empty Add must change nothing.
        for (std::size_t split = 0; split <= bytes.size(); ++split) {
            ContentHash parts;
            parts.Add(std::string_view(bytes).substr(0, split));
            parts.Add(std::string_view(bytes).substr(split));
            ASSERT_EQ(parts.Value(), hash) << "split at " << split;
        }
        ContentHash bytewise;
        for (const char byte : bytes) {
            bytewise.Add(std::string_view(&byte, 1));
        }
        EXPECT_EQ(bytewise.Value(), hash);
    }
}

TEST(ContentHash, TextIsSixteenLowercaseHexDigitsAndNothingElse) {
    EXPECT_EQ(HashText(0x0123456789abcdef), "0123456789abcdef");
    EXPECT_EQ(ParseHashText("0123456789abcdef"), 0x0123456789abcdefULL);
    // Zero is a valid hash: its text keeps the leading zeros, and the parsed 0 differs from no
    // result.
    EXPECT_EQ(ParseHashText(HashText(0)), 0u);
    // The last text has sixteen characters, so only its sign makes it wrong.
    for (const char* text : {"0123456789ABCDEF", "0123456789abcde", "0123456789abcdef0",
                             "0123456789abcdeg", "", "-123456789abcdef"}) {
        EXPECT_EQ(ParseHashText(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace scenario
