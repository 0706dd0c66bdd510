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
    // How often one run does the operation before its work is done: each of these calls fails it.
    int callsPerRun;
    // How often it does the operation after that: the run is done all the same where one fails.
    int callsAfterDone = 0;
};

inline void PrintTo(const FileFault& fault, std::ostream* out) {
    *out << fault.name;
}

// The system's numbers that the rows fail with.
#ifdef _WIN32
inline constexpr int kDiskFull = 112;           // ERROR_DISK_FULL
inline constexpr int kAccessDenied = 5;         // ERROR_ACCESS_DENIED
inline constexpr int kDeviceError = 1117;       // ERROR_IO_DEVICE
inline constexpr int kSharing = 32;             // ERROR_SHARING_VIOLATION
inline constexpr int kNotSameDevice = 17;       // ERROR_NOT_SAME_DEVICE
inline constexpr int kReplacementStays = 1176;  // ERROR_UNABLE_TO_MOVE_REPLACEMENT
// What a file system without hard links answers.
inline constexpr int kNoLinks = 50;  // ERROR_NOT_SUPPORTED
#else
inline constexpr int kDiskFull = ENOSPC;
inline constexpr int kAccessDenied = EPERM;
inline constexpr int kDeviceError = EIO;
inline constexpr int kSharing = EACCES;
inline constexpr int kNotSameDevice = EXDEV;
inline constexpr int kReplacementStays = EIO;
inline constexpr int kNoLinks = EPERM;
#endif

inline std::string OtherError(int error) {
    return "I/O error " + std::to_string(error);
}

// How often one run does each file operation of the outputs it writes.
struct OutputCalls {
    int creates = 1;
    int writes = 1;
    int syncs = 1;
    int closes = 1;
    int permissionCopies = 1;
    int renames = 1;
    // The renames after the output took its target's place.
    int renamesAfterDone = 0;
};

// The rows of the operations of outputs written as OutputFile writes them, for those that the
// run does.
inline std::vector<FileFault> OutputFaults(const OutputCalls& calls) {
    using Operation = scenario::platform::fault_seam::Operation;
    const std::vector<FileFault> rows = {
        {"create", Operation::Create, kDiskFull, 101, "Disk full", calls.creates},
        {"write", Operation::Write, kDeviceError, kDeviceError, OtherError(kDeviceError),
         calls.writes},
        {"sync", Operation::Sync, kDiskFull, 101, "Disk full", calls.syncs},
        {"close", Operation::Close, kDeviceError, kDeviceError, OtherError(kDeviceError),
         calls.closes},
        {"permission_copy", Operation::CopyPermissions, kAccessDenied, 5, "File access denied",
         calls.permissionCopies},
        {"rename", Operation::Rename, kSharing, 5, "File access denied", calls.renames,
         calls.renamesAfterDone},
        {"rename_across_devices", Operation::Rename, kNotSameDevice, kNotSameDevice,
         OtherError(kNotSameDevice), calls.renames, calls.renamesAfterDone},
    };
    std::vector<FileFault> done;
    for (const FileFault& row : rows) {
        if (row.callsPerRun > 0) {
            done.push_back(row);
        }
    }
    return done;
}

// The rows of an output written over an existing file: it is created, written once, synced and
// closed (closes counts the closes of the whole run), its permissions copied and renamed once.
inline std::vector<FileFault> OutputFaults(int closes) {
    return OutputFaults(OutputCalls{.closes = closes});
}

// The rows of the step that keeps a replaced file under a second name: the hard link on POSIX
// systems, ReplaceFileW on Windows.
inline std::vector<FileFault> BackupLinkFaults() {
    using Operation = scenario::platform::fault_seam::Operation;
    return {
        {"link_disk_full", Operation::Link, kDiskFull, 101, "Disk full", 1},
        {"link_failed", Operation::Link, kReplacementStays, kReplacementStays,
         OtherError(kReplacementStays), 1},
    };
}

// What a run gives with call number `call` (from 1) of an operation failing with the system's
// number error: "code message" of its failure, or "" where it succeeds.
using FailingRun = std::function<std::string(scenario::platform::fault_seam::Operation operation,
                                             int call, int error)>;

// The run succeeds unarmed, does the operation as often as the row says, and fails with the
// row's code and message at each of the calls before its work is done; it succeeds where a later
// call fails. The seam is disarmed afterwards, whatever happened.
inline void ExpectEachCallToFail(const FileFault& fault, const FailingRun& run) {
    namespace fault_seam = scenario::platform::fault_seam;
    struct Disarm {
        ~Disarm() { fault_seam::Arm(fault_seam::Operation::Create, 0, 0); }
    } disarm;
    EXPECT_EQ(run(fault.operation, 0, 0), "");
    ASSERT_EQ(fault_seam::Calls(fault.operation), fault.callsPerRun + fault.callsAfterDone);
    for (int call = 1; call <= fault.callsPerRun; ++call) {
        EXPECT_EQ(run(fault.operation, call, fault.error),
                  std::to_string(fault.code) + " " + fault.message)
            << "call " << call;
    }
    for (int call = fault.callsPerRun + 1; call <= fault.callsPerRun + fault.callsAfterDone;
         ++call) {
        EXPECT_EQ(run(fault.operation, call, fault.error), "") << "call " << call;
    }
}

}  // namespace testing_support
