// libFuzzer's entry point over a target's check: a finding stops the run like a crash, so that
// libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        fuzz::CheckInput(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const fuzz::Finding& finding) {
        std::cerr << "FINDING: " << finding.what() << '\n';
        std::abort();
    }
    return 0;
}
