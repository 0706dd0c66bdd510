// The failures of file operations: the system's numbers that keep a message of their own, and
// the numbers that do not.

#include "scenario/io_error.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace scenario {
namespace {

struct SystemNumber {
    long number;
    std::string shown;
};

void PrintTo(const SystemNumber& row, std::ostream* out) {
    *out << row.number;
}

std::string Shown(const EInOutError& failure) {
    return std::to_string(failure.Code()) + " " + failure.what();
}

class SystemNumbers : public testing::TestWithParam<SystemNumber> {};

#ifdef _WIN32

TEST_P(SystemNumbers, WindowsErrorCodesMapToTheMessagesOfTheirKind) {
    EXPECT_EQ(Shown(EInOutError::FromWindowsError(static_cast<std::uint32_t>(GetParam().number))),
              GetParam().shown);
}

// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_NAME, ERROR_TOO_MANY_OPEN_FILES,
// ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, then
// codes without a kind of their own (ERROR_INVALID_HANDLE, ERROR_FILE_EXISTS).
INSTANTIATE_TEST_SUITE_P(
    Codes, SystemNumbers,
    testing::Values(SystemNumber{2, "2 File not found"}, SystemNumber{3, "2 File not found"},
                    SystemNumber{123, "3 Invalid filename"},
                    SystemNumber{4, "4 Too many open files"},
                    SystemNumber{5, "5 File access denied"},
                    SystemNumber{32, "5 File access denied"}, SystemNumber{112, "101 Disk full"},
                    SystemNumber{39, "101 Disk full"}, SystemNumber{6, "6 I/O error 6"},
                    SystemNumber{80, "80 I/O error 80"}));

#else

TEST_P(SystemNumbers, ErrnoNumbersMapToTheMessagesOfTheirKind) {
    EXPECT_EQ(Shown(EInOutError::FromErrno(static_cast<int>(GetParam().number))), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SystemNumbers,
    testing::Values(
        SystemNumber{ENOENT, "2 File not found"}, SystemNumber{ENOTDIR, "2 File not found"},
        SystemNumber{ENAMETOOLONG, "3 Invalid filename"},
        SystemNumber{EMFILE, "4 Too many open files"}, SystemNumber{EACCES, "5 File access denied"},
        SystemNumber{EISDIR, "5 File access denied"}, SystemNumber{ENOSPC, "101 Disk full"},
        // numbers that coincide with codes of the table keep their own message
        SystemNumber{EIO, "5 I/O error 5"}, SystemNumber{ESRCH, "3 I/O error 3"},
        SystemNumber{ENETUNREACH, "101 I/O error 101"}, SystemNumber{ELOOP, "40 I/O error 40"}));

#endif

}  // namespace
}  // namespace scenario
