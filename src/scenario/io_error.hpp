#pragma once
// The failure of a file operation: its kinds, their codes and messages, and the system numbers
// that stand for each kind.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace scenario {

// The failure of a file operation: an I/O code and the message that the code stands for.
class EInOutError : public std::runtime_error {
  public:
    EInOutError(std::int32_t code, const std::string& message);
    std::int32_t Code() const { return code_; }

    // The kinds of failure that keep a message of their own, whatever the system.
    enum class Kind {
        FileNotFound,
        FolderNotFound,
        InvalidFilename,
        TooManyOpenFiles,
        AccessDenied,
        DiskFull
    };
    static EInOutError Of(Kind kind);
    // A failure of no known kind: "I/O error N", N the system's own number.
    static EInOutError Other(std::int32_t number);

#ifdef _WIN32
    // The failure that a Windows system error code (GetLastError) stands for.
    static EInOutError FromWindowsError(std::uint32_t code);
#else
    // The failure that a POSIX errno number stands for.
    static EInOutError FromErrno(int errnum);
#endif

  private:
    std::int32_t code_;
};

}  // namespace scenario
