#pragma once
// Writing an output made to fail at each of its file operations in turn, through the platform
// layer's fault seam: the table of failures, with the system's own numbers, and the loop that
// fails each call of an operation. Only test programs that link the seam's platform layer
// include it.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "scenario/platform_fault_seam.hpp"

namespace testing_support {

struct FileFault {
    std::string name;
    scenario::platform::fault_seam::Operation operation;
    // The system's number that the operation fails with, and what the caller sees.
    int error;
    std::int32_t code;
    std::string message;
    // How often one run does the operation.
    int callsPerRun;
};

inline void PrintTo(const FileFault& fault, std::ostream* out) {
    *out << fault.name;
}

// The rows of an output written over an existing file: it is created, written once, synced and
// closed (closes counts the closes of the whole run), its permissions copied and renamed once.
inline std::vector<FileFault> OutputFaults(int closes) {
    using Operation = scenario::platform::fault_seam::Operation;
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
    const auto other = [](int error) { return "I/O error " + std::to_string(error); };
    return {
        {"create", Operation::Create, kDiskFull, 101, "Disk full", 1},
        {"write", Operation::Write, kDeviceError, kDeviceError, other(kDeviceError), 1},
        {"sync", Operation::Sync, kDiskFull, 101, "Disk full", 1},
        {"close", Operation::Close, kDeviceError, kDeviceError, other(kDeviceError), closes},
        {"permission_copy", Operation::CopyPermissions, kAccessDenied, 5, "File access denied", 1},
        {"rename", Operation::Rename, kSharing, 5, "File access denied", 1},
        {"rename_across_devices", Operation::Rename, kNotSameDevice, kNotSameDevice,
         other(kNotSameDevice), 1},
    };
}

// What a run gives with call number `call` (from 1) of an operation failing with the system's
// number error: "code message" of its failure, or "" where it succeeds.
using FailingRun = std::function<std::string(scenario::platform::fault_seam::Operation operation,
                                             int call, int error)>;

// The run succeeds unarmed, does the operation as often as the row says, and fails with the
// row's code and message at each of those calls.
// The seam is disarmed afterwards, whatever happened.
inline void ExpectEachCallToFail(const FileFault& fault, const FailingRun& run) {
    namespace fault_seam = scenario::platform::fault_seam;
    struct Disarm {
        ~Disarm() { fault_seam::Arm(fault_seam::Operation::Create, 0, 0); }
    } disarm;
    EXPECT_EQ(run(fault.operation, 0, 0), "");
    ASSERT_EQ(fault_seam::Calls(fault.operation), fault.callsPerRun);
    for (int call = 1; call <= fault.callsPerRun; ++call) {
        EXPECT_EQ(run(fault.operation, call, fault.error),
                  std::to_string(fault.code) + " " + fault.message)
            << "call " << call;
    }
}

}  // namespace testing_support
