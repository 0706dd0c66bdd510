#pragma once
// Timing for tests that bound how an operation's time grows.

#include <algorithm>
#include <chrono>

namespace testing_support {

// The least wall time of five runs of work: a busy machine rarely slows all five.
template <typename Work>
std::chrono::steady_clock::duration Fastest(Work work) {
    auto fastest = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
    }
    return fastest;
}

}  // namespace testing_support
