// A crop run that fails at each file operation of the run in turn: every failure reaches the
// caller with its message, and the scenario is left byte for byte as it was.

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "crop_fixture.hpp"
#include "scenario/platform_fault_seam.hpp"

namespace {

using crop::CropEdge;
using scenario::platform::fault_seam::Operation;
namespace fault_seam = scenario::platform::fault_seam;

struct Fault {
    std::string name;
    Operation operation;
    // The system's error number that the operation fails with, and what the caller sees.
    int error;
    std::int32_t code;
    std::string message;
    // How often a run of the test scenario does the operation.
    int callsPerRun;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class CropRunFault : public testing::TestWithParam<Fault> {
  protected:
    void TearDown() override { fault_seam::Arm(Operation::Create, 0, 0); }
};

// Two players; the one starting in the cut column is dropped, so every pass changes the text.
const std::string kScenario = crop_testing::SmallScenario({0, 3}, 4, 3);

// Crops a fresh copy of the scenario with the seam armed; the failure's code and message, or
// nothing when the run succeeds. The scenario must be as it was after a failure.
std::string CropFailingAt(Operation operation, int call, int error) {
    const testing_support::TempFolder folder;
    const std::string path = folder.Write("map.CivBeyondSwordWBSave", kScenario);
    fault_seam::Arm(operation, call, error);
    crop::WorkLists lists;
    try {
        crop::RunCrop({path, "1", CropEdge::Left, {4, 3}}, lists);
    } catch (const scenario::EInOutError& failure) {
        EXPECT_EQ(testing_support::ReadBytes(path), kScenario) << "call " << call;
        return std::to_string(failure.Code()) + " " + failure.what();
    }
    EXPECT_NE(testing_support::ReadBytes(path), kScenario) << "call " << call;
    return "";
}

TEST_P(CropRunFault, EachCallFailsWithItsMessageAndLeavesTheScenarioIntact) {
    const Fault& fault = GetParam();
    EXPECT_EQ(CropFailingAt(fault.operation, 0, 0), "");
    ASSERT_EQ(fault_seam::Calls(fault.operation), fault.callsPerRun);
    for (int call = 1; call <= fault.callsPerRun; ++call) {
        EXPECT_EQ(CropFailingAt(fault.operation, call, fault.error),
                  std::to_string(fault.code) + " " + fault.message)
            << "call " << call;
    }
}

#ifdef _WIN32
constexpr int kDiskFull = 112;      // ERROR_DISK_FULL
constexpr int kAccessDenied = 5;    // ERROR_ACCESS_DENIED
constexpr int kDeviceError = 1117;  // ERROR_IO_DEVICE
constexpr int kSharing = 32;        // ERROR_SHARING_VIOLATION
constexpr int kNotSameDevice = 17;  // ERROR_NOT_SAME_DEVICE
#else
constexpr int kDiskFull = ENOSPC;
constexpr int kAccessDenied = EPERM;
constexpr int kDeviceError = EIO;
constexpr int kSharing = EACCES;
constexpr int kNotSameDevice = EXDEV;
#endif

// One work file is created, written once (the scenario is small), synced and closed; the
// scenario's reader is closed; the permissions are copied and the file renamed once.
INSTANTIATE_TEST_SUITE_P(
    Operations, CropRunFault,
    testing::Values(Fault{"create", Operation::Create, kDiskFull, 101, "Disk full", 1},
                    Fault{"write", Operation::Write, kDeviceError, kDeviceError,
                          "I/O error " + std::to_string(kDeviceError), 1},
                    Fault{"sync", Operation::Sync, kDiskFull, 101, "Disk full", 1},
                    Fault{"close", Operation::Close, kDeviceError, kDeviceError,
                          "I/O error " + std::to_string(kDeviceError), 2},
                    Fault{"permission_copy", Operation::CopyPermissions, kAccessDenied, 5,
                          "File access denied", 1},
                    Fault{"rename", Operation::Rename, kSharing, 5, "File access denied", 1},
                    Fault{"rename_across_devices", Operation::Rename, kNotSameDevice,
                          kNotSameDevice, "I/O error " + std::to_string(kNotSameDevice), 1}),
    crop_testing::CaseName());

}  // namespace
