#pragma once
// How often a text holds a pattern, for tests that count blocks and keys in scenarios and
// reports.

#include <cstddef>
#include <string_view>

namespace testing_support {

// The places of text where pattern starts, overlapping ones included.
inline std::size_t Occurrences(std::string_view text, std::string_view pattern) {
    std::size_t count = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos;
         at = text.find(pattern, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace testing_support
