// The PNG file written failing at each of its file operations in turn: the old picture stays as
// it was and no work file stays beside it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_faults.hpp"
#include "picture/png.hpp"
#include "scenario/io_error.hpp"
#include "temp_folder.hpp"

namespace {

using scenario::platform::fault_seam::Operation;
using testing_support::FileFault;
namespace fault_seam = scenario::platform::fault_seam;

// Overwrites an existing picture through WritePng while one chosen file operation is made to fail.
// PngFailingAt does one such run in a fresh folder and returns the error's code and message, or an
// empty string if the write succeeded. ExpectEachCallToFail receives that function and is run once
// for each row of OutputFaults.
const std::string kScenarioName = "map.CivBeyondSwordWBSave";
const std::string kPictureName = "map.png";
const std::string kOldPicture = "the old picture";

picture::Picture TwoPixels() {
    picture::Picture picture;
    picture.width = 2;
    picture.height = 1;
    picture.pixels = {0, 1};
    return picture;
}

std::string PngFailingAt(Operation operation, int call, int error) {
    const testing_support::TempFolder folder;
    const std::string scenario = folder.Write(kScenarioName, "BeginMap\nEndMap\n");
    const std::string png = folder.Write(kPictureName, kOldPicture);
    // Armed only after both files are written, so the fault meets WritePng and not the
    // preparation.
    fault_seam::Arm(operation, call, error);
    try {
        picture::WritePng(TwoPixels(), png, scenario);
    } catch (const scenario::EInOutError& failure) {
        EXPECT_EQ(testing_support::ReadBytes(png), kOldPicture) << "call " << call;
        // The exact list of entries is compared, so a leftover work file of whatever name fails
        // the check.
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{kScenarioName, kPictureName}))
            << "call " << call;
        return std::to_string(failure.Code()) + " " + failure.what();
    }
    // Reached when nothing was thrown; the new picture must then have replaced the old one
    // completely.
    EXPECT_EQ(testing_support::ReadBytes(png), picture::EncodePng(TwoPixels()));
    return "";
}

class PngFault : public testing::TestWithParam<FileFault> {};

TEST_P(PngFault, EachCallFailsWithItsMessageAndLeavesTheOldPicture) {
    testing_support::ExpectEachCallToFail(GetParam(), PngFailingAt);
}

INSTANTIATE_TEST_SUITE_P(Operations, PngFault, testing::ValuesIn(testing_support::OutputFaults(1)),
                         [](const testing::TestParamInfo<FileFault>& row) {
                             return row.param.name;
                         });

}  // namespace
