// Runs every input of a target's regression folder, inputs that once failed, through the
// target's check.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz_target.hpp"
#include "scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> RegressionInputs() {
    std::vector<fs::path> inputs;
    // Subfolders are not entered and the order is unspecified. A missing folder throws here,
    // whereas an empty one gives no inputs and the test passes.
    for (const auto& entry : fs::directory_iterator(CROPPER_REGRESSION_DIR)) {
        if (entry.is_regular_file() && entry.path().filename() != "README.md") {
            inputs.push_back(entry.path());
        }
    }
    return inputs;
}

TEST(FuzzRegressions, EveryInputThatOnceFailedPassesTheCheck) {
    for (const fs::path& input : RegressionInputs()) {
        SCOPED_TRACE(input.filename().string());
        const std::string bytes = fuzz::ReadWholeFile(input.string());
        // Any std::exception counts, not just a Finding. ADD_FAILURE does not end the test, so the
        // remaining inputs still run.
        try {
            fuzz::CheckInput(bytes);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
        }
    }
}

}  // namespace
