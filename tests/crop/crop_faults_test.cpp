// A crop run that fails at each file operation of the run in turn: every failure reaches the
// caller with its message, the scenario is left byte for byte as it was, and no work file stays.
// The run keeps no backup here; backup_faults_test.cpp fails the runs that keep one.

#include <string>

#include <gtest/gtest.h>

#include "crop_fixture.hpp"
#include "file_faults.hpp"
#include "scenario/io_error.hpp"

namespace {

using crop::CropEdge;
using scenario::platform::fault_seam::Operation;
using testing_support::FileFault;
namespace fault_seam = scenario::platform::fault_seam;

class CropRunFault : public testing::TestWithParam<FileFault> {};

// Two players; the one starting in the cut column is dropped, so every pass changes the text.
const std::string kScenario = crop_testing::SmallScenario({0, 3}, 4, 3);
const std::string kScenarioName = "map.CivBeyondSwordWBSave";

// Crops a fresh copy of the scenario with the seam armed; the failure's code and message, or
// nothing when the run succeeds. After a failure the folder holds the scenario as it was.
std::string CropFailingAt(Operation operation, int call, int error) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Write(kScenarioName, kScenario);
    fault_seam::Arm(operation, call, error);
    crop::WorkLists lists;
    try {
        crop::CropRequest request{path, crop::CropCounts(CropEdge::Left, 1), {4, 3}};
        request.keepBackup = false;
        crop::RunCrop(request, lists);
    } catch (const scenario::EInOutError& failure) {
        EXPECT_EQ(testing_support::ReadBytes(path), kScenario) << "call " << call;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{kScenarioName}) << "call " << call;
        return std::to_string(failure.Code()) + " " + failure.what();
    }
    EXPECT_NE(testing_support::ReadBytes(path), kScenario) << "call " << call;
    return "";
}

TEST_P(CropRunFault, EachCallFailsWithItsMessageAndLeavesTheScenarioIntact) {
    testing_support::ExpectEachCallToFail(GetParam(), CropFailingAt);
}

// The scenario's reader is closed besides the work file.
INSTANTIATE_TEST_SUITE_P(Operations, CropRunFault,
                         testing::ValuesIn(testing_support::OutputFaults(2)),
                         crop_testing::CaseName());

}  // namespace
